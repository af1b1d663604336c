// A new FTP location set up step by step from a provider template: the first
// step takes the name and the provider, each further step one of the
// provider's questions. "&Fertigstellen" runs the provider's script on the
// answers and adds the location it describes to the location records, where
// it becomes the current row. A script or database error adds nothing and
// ends the wizard with Cancel.
#pragma once

#include "Applikationen/Kestrum/Manager/Upload/CProviderTemplate.h"

#include <QDialog>
#include <QStringList>

#include <functional>

class CApplikationInterface;
class CDaoDatabase;
class CDBPublication;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class CFtpLocationWizard : public QDialog {
public:
    CFtpLocationWizard(CDBPublication& clLocations, CDaoDatabase* pclDatabase, CApplikationInterface* pclInterface,
                       QList<CProviderTemplate> aclProviders, const QString& clStrProposedName,
                       std::function<bool(const QString&)> fnNameTaken, QWidget* pclParent);

    // Finished on the first step: the provider asked nothing, the location wants its settings.
    bool fFinishedOnFirstStep() const { return m_iStep == 0; }

private:
    const CProviderTemplate& rProvider() const;
    int iQuestions() const { return int(rProvider().aclQuestions.size()); }
    void vShowStep();
    bool fCheckAnswer(const QString& clStrAnswer, bool fWithMessages);
    // The answer's action must exist and may be changed; it then gets its help folder.
    bool fCheckActionAnswer(const QString& clStrAnswer);
    // The step's input is acceptable (the name on the first step, else the answer, then stored).
    bool fTakeStep();
    void OnNext();
    void OnBack();
    void OnFinish();
    void vAddLocation();

    CDBPublication& m_clLocations;
    CDaoDatabase* m_pclDatabase;
    CApplikationInterface* m_pclInterface;
    QList<CProviderTemplate> m_aclProviders;
    std::function<bool(const QString&)> m_fnNameTaken;
    int m_iStep = 0;
    int m_iProvider = 0;
    QStringList m_clStrAryAnswers;
    // The help folder the last accepted action answer prepared; the script gets it as HelpDir.
    QString m_clStrActionHelpFolder;

    QLabel* m_pclNameLabel = nullptr;
    QLineEdit* m_pclName = nullptr;
    QLabel* m_pclProviderLabel = nullptr;
    QComboBox* m_pclProviders = nullptr;
    QLabel* m_pclQuestion = nullptr;
    QLineEdit* m_pclAnswer = nullptr;
    QPushButton* m_pclBack = nullptr;
    QPushButton* m_pclNext = nullptr;
    QPushButton* m_pclFinish = nullptr;
};
