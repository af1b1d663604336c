// "Präsentationsassistent": creates a presentation, empty or from one of the
// presentation templates, in three or four steps. The frame holds a picture,
// the page of the current step and the buttons; each page lives from its
// step's entry to its exit.
#pragma once

#include "Applikationen/Kestrum/Datenbank/DBPresentation/CPresentationWizardRun.h"

#include <QDialog>

#include <memory>

class CApplikationInterface;
class CDaoDatabase;
class CWizardPage;
class QLabel;
class QPushButton;

class CPresentationWizard : public QDialog {
    Q_OBJECT
public:
    enum EPage { WelcomePage = 206, NamePage = 184, TemplatePage = 185, SummaryPage = 194 };
    enum EKind { EmptyPresentation = 0, FromTemplate = 1 };

    CPresentationWizard(CDaoDatabase* pclDatabase, CApplikationInterface* pclApplicationInterface,
                        QWidget* pclParent = nullptr);
    ~CPresentationWizard() override;

    // IDOK once a presentation was made (or its making ended), IDCANCEL before.
    int DoModal();
    // The new presentation's id; 0 when none was made.
    long lGetCreatedId() const { return m_lCreatedId; }

    // The state the pages read and write.
    CPresentationWizardRun& clGetRun() { return m_clRun; }
    QString m_clStrName;
    QString m_clStrDescription;
    QString m_clStrTemplate;
    int m_iKind = FromTemplate;
    const QString m_clStrTemplateFolder;

    // Caption "Schritt n von m" and the buttons, after a change of the kind.
    void vUpdateStep();
    int iGetStepCount() const { return m_iKind == EmptyPresentation ? 3 : 4; }
    int iGetStep() const { return m_iStep; }
    CWizardPage* pclGetPage() const { return m_pclPage.get(); }

    void reject() override;

protected:
    void resizeEvent(QResizeEvent* pclEvent) override;

private:
    // The picture of the current page, drawn to the picture's size.
    void vDrawPicture();
    void vChangePage(bool fForward);
    void vFinish();
    void vShowHelp();
    std::unique_ptr<CWizardPage> pclMakePage(int iPageId);

    CPresentationWizardRun m_clRun;
    int m_iStep = 1;
    // The page shown at each step, by step (1-based).
    QList<int> m_aiPageAtStep;
    std::unique_ptr<CWizardPage> m_pclPage;
    bool m_fFinished = false;
    long m_lCreatedId = 0;
    QLabel* m_pclPicture = nullptr;
    QWidget* m_pclPageArea = nullptr;
    QPushButton* m_pclBack = nullptr;
    QPushButton* m_pclNext = nullptr;
    QPushButton* m_pclFinish = nullptr;
    QPushButton* m_pclCancel = nullptr;
    QPushButton* m_pclHelp = nullptr;
};
