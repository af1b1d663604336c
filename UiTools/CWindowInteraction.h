// How a program with windows asks and reports: exceptions in the message
// dialog, message boxes with the buttons of the message-box type, shown on
// the application's thread whichever thread asks. Requests without a dialog
// of their own yet keep the interface's defaults.
#pragma once

#include "BasicTools/CInteraction.h"

#include <memory>

class CRunProgressDlg;
class QMessageBox;
class QWidget;

class CWindowInteraction : public CInteraction {
public:
    CWindowInteraction();
    ~CWindowInteraction() override;

    int iReportException(const CException& clException, unsigned uiType, ReportTitle eTitle) override;
    int iMessageBox(const QString& clStrText, unsigned uiType, const QString& clStrCaption = QString()) override;
    void vRequestQuit(int iExitCode) override;
    int iConfirmDelete(const CDeleteConfirmation& clConfirmation) override;
    // "Ausgabe", modeless over the data model's main window; asks from any thread without waiting.
    std::unique_ptr<CTextOutView> pclOpenOutputWindow(std::function<void()> fnClose) override;
    // The picker remembers its place in setting 8 of the data model's application interface.
    bool fChooseColor(QString& clStrColor, const QString& clStrTitle) override;
    bool fShowImportReport(const QString& clStrReport, CImportReportPlacement& clPlacement, QObject* pclParent) override;
    // The primary screen's room for windows and the data model's main window:
    // stored window places are checked against them before they are used.
    CScreenFacts clGetScreenFacts() override;
    bool fChoosePresentation(CPresentationChoice& clChoice, QObject* pclParent) override;
    long lNewPresentation(QObject* pclParent, CDaoDatabase* pclDatabase, CApplikationInterface* pclApplicationInterface) override;
    // "Text editieren" with its plain and source pages (the design page is
    // not offered); its place and page live in setting 42.
    bool fEditTextModal(QString& clStrText, QObject* pclParent, int iStartPage, unsigned uiPageFlags,
                        CDaoDatabase* pclDatabase, CApplikationInterface* pclApplicationInterface) override;
    // The group-name dialog for groups and, with its template group, for templates.
    bool fEditGroupName(int iKind, QString& clStrName, QString& clStrDescription, QObject* pclParent,
                        CDaoDatabase* pclDatabase, CApplikationInterface* pclApplicationInterface) override;
    bool fEditTemplateName(QString& clStrName, QString& clStrDescription, long& lGroupId, QObject* pclParent,
                           CDaoDatabase* pclDatabase, CApplikationInterface* pclApplicationInterface) override;
    // "Vorlage austauschen" on a template set (CDBTemplate), its filters in setting 30.
    void vExchangeTemplate(CDB& clTemplate, long lDocumentId, long lPresentationId, QObject* pclParent) override;
    // The system clipboard, each format a MIME type of its own.
    CClipboard* pclGetClipboard() override;
    // "Vorlagenänderungen sichern".
    int iBoundVariableWarning(bool& fDontShowAgain) override;
    // The page properties of templates; the background image's resource is
    // looked up in the application's project database.
    bool fEditPageProperties(CPageProperties& clProperties, QObject* pclParent) override;
    // "Neue Vorlage" with the schemes of the interface's database folder.
    long lNewTemplate(long lGroupId, QObject* pclParent, CDaoDatabase* pclDatabase,
                      CApplikationInterface* pclApplicationInterface) override;
    // "Vorlage duplizieren" and the action-label dialog on a template set (CDBTemplate).
    void vDuplicateTemplate(CDB& clTemplate, QObject* pclParent) override;
    bool fEditActionLabel(CActionLabelFields& clFields, CDB& clTemplate) override;
    // "Konstantenverwaltung" on a set of constants (CDBSystem); any other set shows nothing.
    void vShowConstantsManager(CDB& clConstants, QObject* pclParent) override;

    // The file dialog (CWindowInteractionFiles.cpp).
    bool fChooseFile(CFileChoice& clChoice, QObject* pclParent) override;
    // Presentation rename and resource dialogs (CWindowInteractionResources.cpp).
    bool fRenamePresentation(CPresentationRename& clRename, QObject* pclParent) override;
    bool fEditResource(CResourceEdit& clResource, QObject* pclParent, CDaoDatabase* pclDatabase,
                       CApplikationInterface* pclApplicationInterface) override;
    bool fSelectResources(CResourceSelection& clSelection, QObject* pclParent, CDaoDatabase* pclDatabase,
                          CApplikationInterface* pclApplicationInterface) override;
    AppletConflict eDecideAppletConflict(const QString& clStrImportedName, const QString& clStrImportedSource,
                                         const QString& clStrExistingName, const QString& clStrExistingSource) override;
    QList<long> alCaptureResources(long lGroupId, long lType, QObject* pclParent, CDaoDatabase* pclDatabase,
                                   CApplikationInterface* pclApplicationInterface) override;
    bool fCorrectResourceType(const QString& clStrResource, long& lType, QObject* pclParent) override;

    // "Datenbasis ändern" (CWindowInteractionDataViews.cpp).
    void vShowDataviewMapping(CDaoDatabase* pclDatabase, CApplikationInterface* pclApplicationInterface, QObject* pclParent,
                              int iPresentationId, int iTemplateId, int iDocumentId, int iVariableId) override;

    // The new-action, duplicate-action and document dialogs (CWindowInteractionDocuments.cpp);
    // the sets given are an action (CDBCoding), a template (CDBTemplate) or a document (CDBDocument).
    void vNewDocument(CDB& clTemplate, long lPresentationId, QObject* pclParent) override;
    void vNewDocumentInPresentation(long lPresentationId, QObject* pclParent, CDaoDatabase* pclDatabase,
                                    CApplikationInterface* pclApplicationInterface) override;
    void vRenameDocument(CDB& clDocument, QObject* pclParent) override;
    void vDuplicateDocument(CDB& clDocument, QObject* pclParent) override;
    void vTemplateFromDocument(CDB& clDocument, QObject* pclParent) override;
    long lNewAction(long lGroupId, QObject* pclParent, CDaoDatabase* pclDatabase,
                    CApplikationInterface* pclApplicationInterface) override;
    void vDuplicateAction(CDB& clAction, QObject* pclParent) override;

    // The run's progress with "Abbrechen" (CWindowInteractionProgress.cpp),
    // shown on the application's thread for a run of more than one item;
    // asked from another thread it shows nothing and never cancels.
    void vBeginRunProgress(const QString& clStrTitle, int iSteps) override;
    bool fRunProgressCancelled(int iDone, const QString& clStrNext) override;
    void vEndRunProgress() override;

    // Runs a request's dialog on the application's thread, whichever thread asks; its answer.
    static int iRunOnGuiThread(const std::function<int()>& fnAsk);

    // The help window (CHelpWindowLink): one per program, placed by the request.
    bool fShowHelp(const CHelpRequest& clRequest) override;
    std::optional<QRect> oclGetHelpWindowRect() override;
    void vCloseHelpWindow() override;

    // The message box of iMessageBox with its buttons 1, 2 and 4 as their ids,
    // and the answer of the button it was closed with.
    static std::unique_ptr<QMessageBox> pclCreateMessageBox(const QString& clStrText, unsigned uiType,
                                                            const QString& clStrCaption, QWidget* pclParent);
    static int iMessageBoxAnswer(const QMessageBox& clBox, unsigned uiType);

    // The window the dialogs are modal over: the active one, else none.
    static QWidget* pclGetDialogParent();
    // The caller's window when it is one, else pclGetDialogParent().
    static QWidget* pclGetDialogParent(QObject* pclParent);

private:
    std::unique_ptr<CRunProgressDlg> m_pclRunProgress;
};

// Called by a program with windows once its QApplication exists: installs the
// window interaction and puts every dialog and main window into the colour
// scheme the first time it shows, for the application's lifetime. On the
// offscreen and minimal platforms (tests, batch runs) nobody could answer a
// dialog, so the installed interaction stays (the scheme still applies); the
// answer says whether the window interaction was installed.
// Message boxes that name no caption get the given one (empty: the program's name).
bool fInstallWindowInteraction(const QString& clStrDefaultCaption = QString());

// The caption of the program's messages: the one installed above, else the program's name.
QString cStrApplicationCaption();

// The data views' dialogs (CWindowInteractionDataViews.cpp), installed with
// the window interaction for the application's lifetime.
void vInstallWindowDataViewRequests(QObject* pclApplication);
