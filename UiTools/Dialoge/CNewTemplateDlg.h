// "Neue Vorlage": a new template with its name, group (made when it does not
// exist yet) and description, whose file starts as a template scheme, as a
// copy of an existing template or from a local file. OK writes the row and
// the file and registers its labels, all or nothing.
#pragma once

#include "UiTools/Dialoge/CTemplateSchemes.h"

#include <QDialog>

class CApplikationInterface;
class CAutoScrollEdit;
class CDaoDatabase;
class CKestrumNameEdit;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class CNewTemplateDlg : public QDialog {
    Q_OBJECT
public:
    enum ESource { SourceScheme = 0, SourceTemplate = 1, SourceFile = 2 };

    // The schemes come from the database folder given (empty: the installation's).
    CNewTemplateDlg(CDaoDatabase* pclDatabase, CApplikationInterface* pclApplicationInterface, long lGroupId,
                    const QString& clStrDatabaseFolder, QWidget* pclParent = nullptr);

    int DoModal();
    // The new template's id after OK.
    long lGetTemplateId() const { return m_lTemplateId; }

    void accept() override;
    void reject() override;

private:
    void vFillGroups(long lSelectId);
    void vSetSource(ESource eSource);
    void vOnNewGroup();
    void vOnChooseFile();
    // False with the user told why; nothing is written then.
    bool fCreate();
    bool fRefuse(const QString& clStrMessage);

    CDaoDatabase* m_pclDatabase;
    CApplikationInterface* m_pclApplicationInterface;
    QString m_clStrDatabaseFolder;
    QList<CTemplateSchemes::SScheme> m_aclSchemes;
    ESource m_eSource = SourceScheme;
    long m_lTemplateId = 0;

    CKestrumNameEdit* m_pclName = nullptr;
    QComboBox* m_pclGroups = nullptr;
    CAutoScrollEdit* m_pclDescription = nullptr;
    QRadioButton* m_apclSources[3] = {};
    QComboBox* m_pclSchemes = nullptr;
    QComboBox* m_pclTemplates = nullptr;
    QLineEdit* m_pclFile = nullptr;
    QPushButton* m_pclChooseFile = nullptr;
};
