// The one way the data model asks the user something or reports to the user.
// The user-interface library installs the implementation with the real
// dialogs at start-up; without one, the batch implementation answers every
// question with its safe default and writes reports to standard error.
#pragma once

#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class CApplikationInterface;
class CClipboard;
class CDB;
class CDaoDatabase;
class CException;
class CTextOutView;
class QObject;

class CInteraction {
public:
    // Which title the exception report shows.
    enum class ReportTitle { Pellmoor, Kestrum };

    virtual ~CInteraction() = default;

    // The message dialog for an exception with its cause chain; returns the
    // IDOK-style answer for the message-box type.
    virtual int iReportException(const CException& clException, unsigned uiType, ReportTitle eTitle) = 0;
    // A message box with the given text, type flags and caption (empty: the application's).
    virtual int iMessageBox(const QString& clStrText, unsigned uiType, const QString& clStrCaption = QString()) = 0;
    // The deletion confirmation of a record with its dependents.
    struct CDeleteConfirmation {
        QString clStrCaption;
        // What would be deleted, one line per kind of object with its count.
        QString clStrMessage;
        // Fills one type and one name per object to delete; called when the
        // details are first shown.
        std::function<void(QStringList& clStrAryTypes, QStringList& clStrAryNames)> fnDetails;
    };
    // IDOK deletes; any other answer keeps everything. Without a dialog
    // (the default) nothing is deleted.
    virtual int iConfirmDelete(const CDeleteConfirmation& clConfirmation);
    // Asks the application to quit with the exit code (posted, not immediate).
    virtual void vRequestQuit(int iExitCode) = 0;

    // The output window "Ausgabe" of programs and object scripts, opened when
    // the output thread starts. The output thread shows it the whole text
    // after every change and destroys it when it ends, both on the output
    // thread (a window hands them to its own thread). Its close button calls
    // fnClose, which ends the output thread. Null (the default): no window,
    // the text is only kept.
    virtual std::unique_ptr<CTextOutView> pclOpenOutputWindow(std::function<void()> fnClose);

    // The text-edit sheet, modal over the parent, for the text, opening on
    // the start page with the pages of the flags (1 text, 2 HTML source, 4
    // design). True and the edited text on OK; false (the default) leaves it.
    virtual bool fEditTextModal(QString& clStrText, QObject* pclParent, int iStartPage, unsigned uiPageFlags,
                                CDaoDatabase* pclDatabase, CApplikationInterface* pclApplicationInterface);
    // The colour picker with the title, starting from "#rrggbb". True and the
    // picked colour as "#rrggbb" on OK; false (the default) leaves it.
    virtual bool fChooseColor(QString& clStrColor, const QString& clStrTitle);
    // The dialog for the name and description of a group of the kind (the
    // table id of the group; a template's name, description and group go
    // through fEditTemplateName). True and the texts on OK; false (the
    // default) leaves them.
    virtual bool fEditGroupName(int iKind, QString& clStrName, QString& clStrDescription, QObject* pclParent,
                                CDaoDatabase* pclDatabase, CApplikationInterface* pclApplicationInterface);
    // "Vorlagenänderungen sichern": documents of a changed template hold
    // labels bound to actions, whose content saving may delete. IDOK saves,
    // with the flag set when the warning is not to be shown again; IDCANCEL
    // (the default) does not save.
    virtual int iBoundVariableWarning(bool& fDontShowAgain);
    // The constants manager "Konstantenverwaltung", modal over the parent, on
    // the open set of constants; the default shows nothing.
    virtual void vShowConstantsManager(CDB& clConstants, QObject* pclParent);
    // A file to open or to save, chosen in the file dialog. The filter is
    // "Name|*.ext;*.ext2|…||"; opening asks for an existing file, saving
    // asks before it overwrites one.
    struct CFileChoice {
        bool fSave = false;
        QString clStrTitle;
        QString clStrFilter;
        QString clStrDefaultExtension;   // with its dot: ".qkm"
        QString clStrFileName;
        QString clStrFolder;             // where the dialog starts
        QString clStrChosen;             // the chosen path, on OK
    };
    // True on OK; false (the default) chooses nothing.
    virtual bool fChooseFile(CFileChoice& clChoice, QObject* pclParent);
    // The help window of the compiled help. It shows the topic (a path of
    // the help folder with "file.chm::/page.htm#anchor", or an http address),
    // or with a keyword the keyword's entry of the topic's help file (the
    // index when none matches); with the title as its caption when not
    // empty, at the rectangle when one is given. True when a help window shows.
    struct CHelpRequest {
        QString clStrTopic;
        QString clStrTitle;
        QString clStrKeyword;
        std::optional<QRect> oclRect;
    };
    virtual bool fShowHelp(const CHelpRequest& clRequest);
    // The help window's rectangle; nothing when no help window is open (the default).
    virtual std::optional<QRect> oclGetHelpWindowRect();
    virtual void vCloseHelpWindow();
    // Where windows may go: the size of a maximised window and the main
    // window's rectangle (nothing without one). The default knows no screen.
    struct CScreenFacts {
        QSize clMaximized;
        std::optional<QRect> oclMainWindow;
    };
    virtual CScreenFacts clGetScreenFacts();
    // The dialog "Datenbasis ändern" for the data views of action-label
    // parameters in the scope of the four ids; the default shows nothing.
    virtual void vShowDataviewMapping(CDaoDatabase* pclDatabase, CApplikationInterface* pclApplicationInterface,
                                      QObject* pclParent, int iPresentationId, int iTemplateId, int iDocumentId,
                                      int iVariableId);

    // "Neue Vorlage": the user names a new template (in the group given,
    // 0 for none) and picks what it starts from; the dialog writes the row
    // and the file and reparses it. The new template's id; 0 (the default)
    // makes none.
    virtual long lNewTemplate(long lGroupId, QObject* pclParent, CDaoDatabase* pclDatabase,
                              CApplikationInterface* pclApplicationInterface);
    // The group dialog in template mode: name, description and group of a
    // template. True and the values on OK; false (the default) leaves them.
    virtual bool fEditTemplateName(QString& clStrName, QString& clStrDescription, long& lGroupId, QObject* pclParent,
                                   CDaoDatabase* pclDatabase, CApplikationInterface* pclApplicationInterface);
    // "Vorlage duplizieren" for the current template of the set; the default shows nothing.
    virtual void vDuplicateTemplate(CDB& clTemplate, QObject* pclParent);
    // "Vorlage austauschen": the documents of the presentation (or the one
    // document, when not 0) built on the current template of the set get
    // another template; the default shows nothing.
    virtual void vExchangeTemplate(CDB& clTemplate, long lDocumentId, long lPresentationId, QObject* pclParent);
    // The new-document dialog for a document of the presentation built on the
    // current template of the set; the default shows nothing.
    virtual void vNewDocument(CDB& clTemplate, long lPresentationId, QObject* pclParent);
    // "Neues Dokument" for a document of the presentation, its template
    // chosen in the dialog; the dialog creates the record. The default shows nothing.
    virtual void vNewDocumentInPresentation(long lPresentationId, QObject* pclParent, CDaoDatabase* pclDatabase,
                                            CApplikationInterface* pclApplicationInterface);
    // The document dialogs on the current document of the set: "Dokument
    // umbenennen", "Dokument duplizieren" and "Vorlage aus Dokument
    // generieren". The defaults show nothing.
    virtual void vRenameDocument(CDB& clDocument, QObject* pclParent);
    virtual void vDuplicateDocument(CDB& clDocument, QObject* pclParent);
    virtual void vTemplateFromDocument(CDB& clDocument, QObject* pclParent);
    // The new-action dialog, proposing the group (0: none); the new action's
    // id, 0 (the default) makes none.
    virtual long lNewAction(long lGroupId, QObject* pclParent, CDaoDatabase* pclDatabase, CApplikationInterface* pclApplicationInterface);
    // "Aktion duplizieren" for the current action of the set; the default shows nothing.
    virtual void vDuplicateAction(CDB& clAction, QObject* pclParent);
    // The page properties of templates: the colours, the links' colours and
    // the background picture of their BODY. Each attribute has a state: 0
    // absent or empty, 1 set to the value, 2 the templates differ (left as
    // each has it).
    struct CPageProperties {
        enum { Background, Text, Link, VisitedLink, BackgroundImage, Count };
        // 0 all templates of a presentation, 1 one template in a
        // presentation, 2 the templates of a group, 3 one template.
        int iMode = 3;
        // One line "Name (Source)" per template concerned.
        QString clStrTemplates;
        QString aclStrValues[Count];
        int aiStates[Count] = {};
    };
    // True and the chosen values and states on OK; false (the default) changes nothing.
    virtual bool fEditPageProperties(CPageProperties& clProperties, QObject* pclParent);

    // The action-label dialog of a template's editor ("Aktionsmarke
    // einfügen" or "Aktionsmarke bearbeiten" as its caption): the label's
    // name, binding, default action, size and colours. True and the values
    // on OK; false (the default) leaves them.
    struct CActionLabelFields {
        QString clStrCaption;
        QString clStrName;
        QString clStrBinding;
        QString clStrDefaultAction;
        QString clStrWidth;
        QString clStrHeight;
        QString clStrColor;
        QString clStrBackground;
    };
    virtual bool fEditActionLabel(CActionLabelFields& clFields, CDB& clTemplate);

    // The system clipboard as the data model sees it; null (the default)
    // when there is none, so that nothing is copied or pasted.
    virtual CClipboard* pclGetClipboard();
    // Between the steps of a long operation that holds a transaction open
    // (an import): repaints and keeps the progress dialog's cancel button
    // alive, and nothing else, so that no other command can run inside the
    // operation. True once the user asked to cancel; the default never does.
    virtual bool fCancelRequested();
    // The progress of a run over many items (a generation of many documents)
    // with its cancel button: begun with the title and the number of items,
    // asked before each item with how many are done and the next one's name,
    // and ended. True once the user cancelled; the default shows nothing and
    // never cancels.
    virtual void vBeginRunProgress(const QString& clStrTitle, int iSteps);
    virtual bool fRunProgressCancelled(int iDone, const QString& clStrNext);
    virtual void vEndRunProgress();
    // "Import abgeschlossen": the report of an import, "Folgende
    // Objektersetzungen …" with the replacements made, modal over the parent.
    // It opens with its details shown at the rectangle when the placement
    // says so, else compact and centred. True when closed with OK, with the
    // placement to remember; false (Escape, the close box, the default)
    // remembers nothing.
    struct CImportReportPlacement {
        bool fDetails = false;
        QRect clRect;   // the window with its details shown; empty: none known
    };
    virtual bool fShowImportReport(const QString& clStrReport, CImportReportPlacement& clPlacement, QObject* pclParent);
    // "Präsentationslose Dokumente": imported documents came without a
    // presentation, and the user picks the one they go to from the names of
    // all the project's presentations. True and the chosen name on OK; false
    // ("Import abbrechen", the default) ends the import.
    struct CPresentationChoice {
        QString clStrCaption = QStringLiteral("Präsentationslose Dokumente");
        QString clStrText = QStringLiteral("In dem zu importierenden Archiv befinden sich ein oder mehrere Dokumente, "
                                           "die keiner Präsentation zugewiesen sind.");
        QString clStrListLabel = QStringLiteral("Welcher &Präsentation sollen diese Dokumente zugewiesen werden?");
        QString clStrOk = QStringLiteral("OK");
        QString clStrCancel = QStringLiteral("Import abbrechen");
        QStringList clStrAryNames;
        QString clStrChosen;
    };
    virtual bool fChoosePresentation(CPresentationChoice& clChoice, QObject* pclParent);

    // The presentation wizard: a new presentation, empty or from a
    // presentation template. Its id; 0 (the default) makes none.
    virtual long lNewPresentation(QObject* pclParent, CDaoDatabase* pclDatabase, CApplikationInterface* pclApplicationInterface);
    // "Präsentation umbenennen": the name and description of a presentation,
    // with the names of all presentations for the dialog's name check. True
    // and the texts on OK; false (the default) leaves them.
    struct CPresentationRename {
        QString clStrName;
        QString clStrDescription;
        QStringList clStrAryNames;
        // Shows the dialog's reasons in the application's info line; may be null.
        CApplikationInterface* pclApplicationInterface = nullptr;
    };
    virtual bool fRenamePresentation(CPresentationRename& clRename, QObject* pclParent);
    // The resource edit dialog for a new (id 0) or an existing resource: it
    // copies the chosen file into the resource folder and answers the row's
    // values. True on OK; false (the default) changes nothing.
    struct CResourceEdit {
        long lId = 0;
        QString clStrName;
        QString clStrDescription;
        long lType = 0;
        long lGroupId = 0;
        QString clStrSource;   // the stored file name
    };
    virtual bool fEditResource(CResourceEdit& clResource, QObject* pclParent, CDaoDatabase* pclDatabase,
                               CApplikationInterface* pclApplicationInterface);
    // The resource selection over the resources of the type (0: all) that
    // are not left out; the chosen ids on OK. False (the default) chooses none.
    struct CResourceSelection {
        bool fMultiple = false;
        long lType = 0;
        QList<long> alLeaveOut;
        QList<long> alChosen;
    };
    virtual bool fSelectResources(CResourceSelection& clSelection, QObject* pclParent, CDaoDatabase* pclDatabase,
                                  CApplikationInterface* pclApplicationInterface);
    // The applet conflict of an import: an imported applet and an existing
    // one share a file name with different contents.
    enum class AppletConflict { Overwrite, DoNotImport, Abort };
    // The default ends the import, which changes nothing.
    virtual AppletConflict eDecideAppletConflict(const QString& clStrImportedName, const QString& clStrImportedSource,
                                                 const QString& clStrExistingName, const QString& clStrExistingSource);
    // The batch capture of resources into the group with the type; the ids
    // of the captured resources (none by default).
    virtual QList<long> alCaptureResources(long lGroupId, long lType, QObject* pclParent, CDaoDatabase* pclDatabase,
                                           CApplikationInterface* pclApplicationInterface);
    // The type correction of a resource whose type is invalid, for the row
    // described by the text. True and the chosen type; false (the default) leaves it.
    virtual bool fCorrectResourceType(const QString& clStrResource, long& lType, QObject* pclParent);

    // The installed implementation (the batch one when none is installed).
    static CInteraction& instance();
    // Installs an implementation; null restores the batch one. Returns the previous one.
    static CInteraction* pclInstall(CInteraction* pclInteraction);

    // The answer a message box of the type gives when nobody is asked:
    // the one that changes nothing (Cancel, No, Ignore, OK).
    static int iSafeDefaultAnswer(unsigned uiType);
};
