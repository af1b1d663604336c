// Pictures of the data model's further windows: the output window with the
// output of a run, the constants manager on a small project with its
// information, the new-constant dialog, the text-edit sheet on its source
// page, the group-name dialog for a template with its group and for a taken
// group name, and the template dialogs: new template, duplicate, exchange,
// action label, page properties and the warning before saving; and the
// one-window text editor.
#include "tools/screens/ScreenRegistry.h"

#include "Applikationen/Kestrum/Datenbank/support/AddedRecord.h"
#include "UiTools/Dialoge/CActionLabelDlg.h"
#include "UiTools/Dialoge/CBoundVariableWarningDlg.h"
#include "UiTools/Dialoge/CConstantsDlg.h"
#include "UiTools/Dialoge/CDuplicateTemplateDlg.h"
#include "UiTools/Dialoge/CExchangeTemplateDlg.h"
#include "UiTools/Dialoge/CNewTemplateDlg.h"
#include "UiTools/Dialoge/CTemplateLayoutDlg.h"
#include "UiTools/Dialoge/CTextEditDlg.h"
#include "UiTools/Dialoge/CEditTextSheet.h"
#include "UiTools/Dialoge/CExtPrgOutputDlg.h"
#include "UiTools/Dialoge/CGroupNameDlg.h"
#include "UiTools/Dialoge/CNewConstantDlg.h"

#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"
#include "Applikationen/Kestrum/Datenbank/DB/CProjectDatabase.h"
#include "Applikationen/Kestrum/Datenbank/DBSystem/CDBSystem.h"
#include "Applikationen/Kestrum/Datenbank/DBTemplate/CDBTemplate.h"
#include "BasicTools/CKestrumPathHandler.h"
#include "Platform/Dao/CDaoDatabase.h"
#include "Platform/Dao/CDaoWorkspace.h"

#include <QDir>
#include <QLineEdit>
#include <QUuid>

#include <initializer_list>
#include <utility>
#include <QPlainTextEdit>
#include <QTabWidget>

namespace {

const Screens::CScreenRegistration s_clDialoge2OutputScreen([](const Screens::SScreenFixture&) -> std::unique_ptr<QWidget> {
    // The dialog wants a function to call. No program runs behind this picture, so it gets one
    // that does nothing.
    auto pclDialog = std::make_unique<CExtPrgOutputDlg>([] {});
    pclDialog->vShowText(QStringLiteral("Prüfe Übersicht.htm …\r\n3 Verweise geprüft, 1 Fehler:\r\n"
                                        "Übersicht.htm, Zeile 12: Bild \"Straßenkarte.gif\" fehlt\r\nFertig.\r\n"));
    return pclDialog;
});

// The project the constants manager shows lives as long as its picture's dialog.
struct SDialoge2ConstantsProject {
    // Fills the project in a fixed order: the database is opened first, then the constants are
    // initialised on it and opened, and only then are records added.
    explicit SDialoge2ConstantsProject(const QString& clStrFolder)
    {
        // The file name is fixed, unlike the generated names of the template projects below, so a
        // second project in the same folder would meet the same file.
        CProjectDatabase::vOpen(m_clDatabase, QDir(clStrFolder).filePath(QStringLiteral("Konstanten.mdb")));
        m_clShownConstants.vInit(&m_clDatabase, nullptr);
        m_clShownConstants.vOpen();
        // One constant of each of three types, text, number and colour, so the list shows how they
        // differ.
        m_clShownConstants.lNewConstant(QStringLiteral("Firmenname"), CDBSystem::TypeText);
        m_clShownConstants.lNewConstant(QStringLiteral("Seitenbreite"), CDBSystem::TypeNumber);
        m_clShownConstants.lNewConstant(QStringLiteral("Grundfarbe"), CDBSystem::TypeColor);
        // Runs the query again, so that the record set the dialog is about to show takes in the
        // three constants just added.
        m_clShownConstants.Requery();
    }
    // The order of these members is part of the design: the database takes the address of the
    // workspace, and the constants take that of the database. Destruction goes the other way, so
    // the record set goes before its database and the database before its workspace.
    CDaoWorkspace m_clWorkspace;
    CDaoDatabase m_clDatabase{&m_clWorkspace};
    CDBSystem m_clShownConstants{&m_clDatabase};
};

// The project is the first base, so it is open and filled before the dialog's constructor receives
// the constants, and it is closed only after the dialog is gone.
class CDialoge2ConstantsScreen : private SDialoge2ConstantsProject, public CConstantsDlg {
public:
    explicit CDialoge2ConstantsScreen(const QString& clStrFolder)
        : SDialoge2ConstantsProject(clStrFolder), CConstantsDlg(m_clShownConstants)
    {
    }
};

const Screens::CScreenRegistration s_clDialoge2ConstantsScreen([](const Screens::SScreenFixture& clFixture) -> std::unique_ptr<QWidget> {
    return std::make_unique<CDialoge2ConstantsScreen>(clFixture.clStrScratchDir);
});

const Screens::CScreenRegistration s_clDialoge2NewConstantScreen([](const Screens::SScreenFixture&) -> std::unique_ptr<QWidget> {
    // The second argument gives the type the dialog starts with, here text.
    return std::make_unique<CNewConstantDlg>(QStringLiteral("Neue Konstante"), CDBSystem::TypeText, nullptr);
});

const Screens::CScreenRegistration s_clDialoge2EditTextScreen([](const Screens::SScreenFixture&) -> std::unique_ptr<QWidget> {
    // The second argument picks the page to open on. The third is a set of flags joined with |,
    // naming the pages the sheet offers, and must include that page.
    auto pclSheet = std::make_unique<CEditTextSheet>(
        QStringLiteral("<p>Willkommen bei <b>Müller &amp; Söhne</b></p>\r\n<p>Öffnungszeiten: Mo–Fr 9–18 Uhr</p>\r\n"),
        CEditTextSheet::PageSource, CEditTextSheet::PagePlain | CEditTextSheet::PageSource, nullptr);
    return pclSheet;
});

// A template's name dialog over the groups of a small project, shown as DoModal would set it up.
struct SDialoge2TemplateGroups {
    // Shared by the two group-name pictures. Each of them builds its own project, with the same
    // three template groups in it.
    explicit SDialoge2TemplateGroups(const QString& clStrFolder)
    {
        // Each picture its own project file.
        CProjectDatabase::vOpen(m_clDatabase, QDir(clStrFolder).filePath(QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".mdb")));
        // Every pass opens a record set of its own and lets the unique_ptr release it at the end
        // of the pass, before the next one is opened.
        for (const char* pszName : {"Startseiten", "Produktseiten", "Über uns"}) {
            std::unique_ptr<CDB> pclGroups = CDB::GetInstanceFromId(DBD_TemplateGroup, &m_clDatabase, nullptr);
            pclGroups->Open(dbOpenDynaset);
            // AddNew only prepares a record and SetFieldValue fills it in. It is Update that
            // writes it; without that call the new group would be dropped.
            pclGroups->AddNew();
            // The names are plain char literals and one of them starts with an umlaut, so they
            // have to be converted as UTF-8.
            pclGroups->SetFieldValue(QStringLiteral("Name"), COleVariant(QString::fromUtf8(pszName)));
            pclGroups->Update();
        }
    }
    // Declared before the database, which keeps its address, and so destroyed after it.
    CDaoWorkspace m_clWorkspace;
    CDaoDatabase m_clDatabase{&m_clWorkspace};
};

class CDialoge2TemplateNameScreen : private SDialoge2TemplateGroups, public CGroupNameDlg {
public:
    // The last argument makes this the dialog for a template, whereas the class further down
    // passes the document group. The database comes from the first base, which is complete by now.
    explicit CDialoge2TemplateNameScreen(const QString& clStrFolder)
        : SDialoge2TemplateGroups(clStrFolder), CGroupNameDlg(&m_clDatabase, nullptr, DBD_Template)
    {
        setObjectName(QStringLiteral("GroupNameDlgTemplate"));
        // Name and description are set before vSetup, which prepares the dialog with these values
        // in place.
        vSetName(QStringLiteral("Übersicht"));
        vSetDescription(QStringLiteral("Die Seite mit allen Produkten"));
        vSetup();
    }
};

const Screens::CScreenRegistration s_clDialoge2TemplateNameScreen([](const Screens::SScreenFixture& clFixture) -> std::unique_ptr<QWidget> {
    return std::make_unique<CDialoge2TemplateNameScreen>(clFixture.clStrScratchDir);
});

// A new document group whose name is taken: the message line holds OK back.
class CDialoge2GroupNameScreen : private SDialoge2TemplateGroups, public CGroupNameDlg {
public:
    // Takes the template groups from the shared base as well, but the dialog is opened for
    // document groups, whose table is still empty at this point.
    explicit CDialoge2GroupNameScreen(const QString& clStrFolder)
        : SDialoge2TemplateGroups(clStrFolder), CGroupNameDlg(&m_clDatabase, nullptr, DBD_DocumentGroup)
    {
        // Writes the record that the name typed below will clash with. It goes into the table of
        // document groups, the kind this dialog is made for, and is complete before vSetup runs.
        std::unique_ptr<CDB> pclGroups = CDB::GetInstanceFromId(DBD_DocumentGroup, &m_clDatabase, nullptr);
        pclGroups->Open(dbOpenDynaset);
        pclGroups->AddNew();
        pclGroups->SetFieldValue(QStringLiteral("Name"), COleVariant(QStringLiteral("Übersicht")));
        pclGroups->Update();
        vSetup();
        // Typed in after vSetup, as a user would do it, with exactly the name stored above, so the
        // clash occurs in the finished dialog. The result of findChild is not tested: the line
        // edit named 1071 must exist.
        findChild<QLineEdit*>(QStringLiteral("1071"))->setText(QStringLiteral("Übersicht"));
    }
};

const Screens::CScreenRegistration s_clDialoge2GroupNameScreen([](const Screens::SScreenFixture& clFixture) -> std::unique_ptr<QWidget> {
    return std::make_unique<CDialoge2GroupNameScreen>(clFixture.clStrScratchDir);
});

// A small project of templates for the template dialogs, alive as long as their picture's dialog.
struct SDialoge2TemplateProject {
    explicit SDialoge2TemplateProject(const QString& clStrFolder)
    {
        // A generated name gives each picture a file of its own. In a shared file the templates
        // would be added again for every picture, and the IDs worked out below would no longer
        // start from an empty table.
        CProjectDatabase::vOpen(m_clDatabase, QDir(clStrFolder).filePath(QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".mdb")));
        // Keeps the ID of the first template, to which the variables and the query below refer.
        m_lOld = lAdd(DBD_Template, {{"Name", "Produktseite"}, {"Source", "produkt.htm"}, {"TemplateGroupId", 1L}});
        lAdd(DBD_Template, {{"Name", "Produktseite neu"}, {"Source", "produkt_neu.htm"}, {"Description", QStringLiteral("Mit Seitenleiste für Größen")}, {"TemplateGroupId", 1L}});
        lAdd(DBD_Template, {{"Name", QStringLiteral("Übersicht")}, {"Source", "uebersicht.htm"}, {"TemplateGroupId", 1L}});
        // The variables of the first template. Only Fuss also occurs in the second one; Menue and
        // Titel have no counterpart of the same name there.
        for (const char* pszName : {"Fuss", "Menue", "Titel"})
            lAdd(DBD_TVariable, {{"Name", pszName}, {"TemplateId", m_lOld}});
        // These belong to the second template, whose ID is taken to be the next one after the
        // first. In the new file, if the first has ID 1, they go to 2. No other template may
        // therefore be added between those two.
        for (const char* pszName : {"Fuss", "Kopf", "Menue links", "Seitenleiste"})
            lAdd(DBD_TVariable, {{"Name", pszName}, {"TemplateId", m_lOld + 1}});
        // The action label picture names Navigation as its default action, so the two texts must
        // stay the same.
        lAdd(DBD_Coding, {{"Name", "Navigation"}, {"LegalContext", " HTM "}});
        // The record set is tied to the database before it is opened. The query then narrows it to
        // the first template, so the dialogs work on Produktseite.
        m_clTemplate.vInit(&m_clDatabase, nullptr);
        m_clTemplate.vOpen(QStringLiteral("SELECT * FROM TEMPLATE WHERE ID=%1").arg(m_lOld));
    }
    // Saves repeating the database in each call and passes on the new record's number, which the
    // constructor uses as the template's ID.
    long lAdd(En_DbDataType eTable, std::initializer_list<std::pair<const char*, COleVariant>> aclValues)
    {
        return lAddRecord(m_clDatabase, eTable, aclValues);
    }
    // Workspace, database and template record set each need the one before, so this order must be
    // kept; they are destroyed from the last to the first.
    CDaoWorkspace m_clWorkspace;
    CDaoDatabase m_clDatabase{&m_clWorkspace};
    CDBTemplate m_clTemplate{&m_clDatabase};
    long m_lOld = 0;
};

// Joins the small project with any dialog whose constructor takes the template as its last
// argument. The project is the first base and is therefore built before the dialog and destroyed
// after it.
template <class TDialog>
class CDialoge2TemplateScreen : private SDialoge2TemplateProject, public TDialog {
public:
    // Whatever follows the folder is passed on ahead of the template. With no further arguments
    // the dialog gets just m_clTemplate, as for the duplicate picture; the action label picture
    // passes its fields, so its dialog gets the fields and then the template.
    template <class... TArgs>
    explicit CDialoge2TemplateScreen(const QString& clStrFolder, TArgs&&... aclArgs)
        : SDialoge2TemplateProject(clStrFolder), TDialog(std::forward<TArgs>(aclArgs)..., m_clTemplate)
    {
    }
};

// The exchange dialog takes the template first: its own maker.
class CDialoge2ExchangeScreen : private SDialoge2TemplateProject, public CExchangeTemplateDlg {
public:
    // Here the template is followed by two numbers, an order the general class above cannot
    // produce.
    explicit CDialoge2ExchangeScreen(const QString& clStrFolder)
        : SDialoge2TemplateProject(clStrFolder), CExchangeTemplateDlg(m_clTemplate, 0, 0)
    {
    }
};

// This dialog gets the database itself and a directory, not the opened template. The project base
// still comes first, so that the database is open and filled when the dialog is built.
class CDialoge2NewTemplateScreen : private SDialoge2TemplateProject, public CNewTemplateDlg {
public:
    // The schemes are the installation's, as the build ships them.
    explicit CDialoge2NewTemplateScreen(const QString& clStrFolder)
        : SDialoge2TemplateProject(clStrFolder),
          CNewTemplateDlg(&m_clDatabase, nullptr, 0, CKestrumPathHandler().cStrGetDatabaseDirectory())
    {
    }
};

const Screens::CScreenRegistration s_clDialoge2ExchangeScreen([](const Screens::SScreenFixture& clFixture) -> std::unique_ptr<QWidget> {
    return std::make_unique<CDialoge2ExchangeScreen>(clFixture.clStrScratchDir);
});

const Screens::CScreenRegistration s_clDialoge2NewTemplateScreen([](const Screens::SScreenFixture& clFixture) -> std::unique_ptr<QWidget> {
    return std::make_unique<CDialoge2NewTemplateScreen>(clFixture.clStrScratchDir);
});

const Screens::CScreenRegistration s_clDialoge2DuplicateScreen([](const Screens::SScreenFixture& clFixture) -> std::unique_ptr<QWidget> {
    // No arguments beyond the folder, so the dialog is built from the template alone.
    return std::make_unique<CDialoge2TemplateScreen<CDuplicateTemplateDlg>>(clFixture.clStrScratchDir);
});

const Screens::CScreenRegistration s_clDialoge2ActionLabelScreen([](const Screens::SScreenFixture& clFixture) -> std::unique_ptr<QWidget> {
    CInteraction::CActionLabelFields clFields;
    clFields.clStrCaption = QStringLiteral("Aktionsmarke bearbeiten");
    // This is also the name of a variable of the second template in the project.
    clFields.clStrName = QStringLiteral("Menue links");
    clFields.clStrBinding = QStringLiteral("GROUP");
    clFields.clStrDefaultAction = QStringLiteral("Navigation");
    // Width and height are texts that carry their unit, one in pixels and one in percent, so the
    // picture shows both forms.
    clFields.clStrWidth = QStringLiteral("120px");
    clFields.clStrHeight = QStringLiteral("50%");
    clFields.clStrColor = QStringLiteral("#ffffff");
    clFields.clStrBackground = QStringLiteral("#336699");
    // The fields are a local variable and are passed as such: the class forwards a reference to
    // them, which is valid while the dialog is being built.
    return std::make_unique<CDialoge2TemplateScreen<CActionLabelDlg>>(clFixture.clStrScratchDir, clFields);
});

const Screens::CScreenRegistration s_clDialoge2LayoutScreen([](const Screens::SScreenFixture&) -> std::unique_ptr<QWidget> {
    CInteraction::CPageProperties clProperties;
    clProperties.iMode = 0;
    // One template per line, its name followed by the file in brackets, with a line end after the
    // last one too.
    clProperties.clStrTemplates = QStringLiteral("Produktseite (produkt.htm)\r\nÜbersicht (uebersicht.htm)\r\n");
    // Values and states are two arrays with the same index, so an entry has to be set in both.
    // Background and Text get a colour and state 1.
    clProperties.aclStrValues[CInteraction::CPageProperties::Background] = QStringLiteral("#ffffcc");
    clProperties.aiStates[CInteraction::CPageProperties::Background] = 1;
    clProperties.aclStrValues[CInteraction::CPageProperties::Text] = QStringLiteral("#000080");
    clProperties.aiStates[CInteraction::CPageProperties::Text] = 1;
    // Link gets a different state, 2, and no value, so the picture shows a row unlike the two
    // above.
    clProperties.aiStates[CInteraction::CPageProperties::Link] = 2;
    return std::make_unique<CTemplateLayoutDlg>(clProperties, nullptr, nullptr);
});

const Screens::CScreenRegistration s_clDialoge2WarningScreen([](const Screens::SScreenFixture&) -> std::unique_ptr<QWidget> {
    // Made without arguments: the warning needs no project and no data from the picture.
    return std::make_unique<CBoundVariableWarningDlg>();
});

const Screens::CScreenRegistration s_clDialoge2TextEditScreen([](const Screens::SScreenFixture&) -> std::unique_ptr<QWidget> {
    // The dialog gets its text directly, so it needs no project either. The umlaut and the dashes
    // show that characters outside ASCII reach the editor.
    return std::make_unique<CTextEditDlg>(QStringLiteral("<h1>Öffnungszeiten</h1>\r\n<p>Mo–Fr 9–18 Uhr</p>\r\n"));
});

} // namespace
