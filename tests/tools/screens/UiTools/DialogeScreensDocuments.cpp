// Pictures of the action and document dialogs over a small project: a new
// action among three groups, the copy of an action, a new document with a
// group and template chosen, the copy, the renaming and a template made from
// a document.
#include "tools/screens/ScreenRegistry.h"

#include "Applikationen/Kestrum/Datenbank/support/AddedRecord.h"
#include "UiTools/Dialoge/Document/CDuplicateCodingDlg.h"
#include "UiTools/Dialoge/Document/CDuplicateDocumentDlg.h"
#include "UiTools/Dialoge/Document/CNewCodingDlg.h"
#include "UiTools/Dialoge/Document/CNewDocumentDlg.h"
#include "UiTools/Dialoge/Document/CRenameDocumentDlg.h"
#include "UiTools/Dialoge/Document/CTemplateFromDocumentDlg.h"

#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"
#include "Applikationen/Kestrum/Datenbank/DB/CProjectDatabase.h"
#include "Applikationen/Kestrum/Datenbank/DBCoding/CDBCoding.h"
#include "Applikationen/Kestrum/Datenbank/DBDocument/CDBDocument.h"
#include "Platform/Dao/CDaoDatabase.h"
#include "Platform/Dao/CDaoWorkspace.h"

#include <QDir>
#include <QListWidget>
#include <QUuid>

#include <initializer_list>
#include <utility>

namespace {

// The project the pictures' dialogs work on; it lives as long as its dialog.
struct SDocumentScreensProject {
    // Fills the database first and then opens one action and one document as record objects,
    // because some of the dialogs take such an object instead of an id.
    explicit SDocumentScreensProject(const QString& clStrFolder)
    {
        CProjectDatabase::vOpen(m_clDatabase, QDir(clStrFolder).filePath(QUuid::createUuid().toString(QUuid::Id128) + QStringLiteral(".mdb")));
        // Clears the groups first, so that the three added below are the only ones whatever the
        // table held after opening.
        m_clDatabase.Execute(QStringLiteral("DELETE FROM CODINGGROUP"));
        // Only this group's id is kept, as the action below belongs to it; the other two just give
        // the list more entries.
        const long lGroup = lAdd(DBD_CodingGroup, {{"Name", "Bilder"}});
        lAdd(DBD_CodingGroup, {{"Name", "Allgemein"}});
        lAdd(DBD_CodingGroup, {{"Name", QStringLiteral("Menüs")}});
        const long lAction = lAdd(DBD_Coding, {{"Name", "Galerie"}, {"CodingGroupId", COleVariant(lGroup)}, {"ParameterMarker", "%%"}});
        const long lMain = lAdd(DBD_Presentation, {{"Name", "Firmenauftritt"}, {"Destination", "Firma"}});
        lAdd(DBD_Presentation, {{"Name", "Intranet"}, {"Destination", "Intranet"}});
        // Both templates are put into this group and none into "Formulare". CNewDocumentScreen
        // selects it by the name "Seiten", so the two texts have to stay the same.
        const long lPages = lAdd(DBD_TemplateGroup, {{"Name", "Seiten"}, {"Description", QStringLiteral("Vorlagen für Inhaltsseiten")}});
        lAdd(DBD_TemplateGroup, {{"Name", "Formulare"}, {"Description", "Kontakt und Bestellung"}});
        const long lTemplate = lAdd(DBD_Template, {{"Name", "Standardseite"}, {"Source", "standard.htm"}, {"TemplateGroupId", COleVariant(lPages)},
                                                   {"Description", QStringLiteral("Kopf, Menü links, Inhalt und Fußzeile")}});
        lAdd(DBD_Template, {{"Name", QStringLiteral("Übersicht")}, {"Source", "uebersicht.htm"}, {"TemplateGroupId", COleVariant(lPages)}});
        const long lDocument = lAdd(DBD_Document, {{"Name", "Über uns"}, {"Source", "Ueber_uns.htm"}, {"PresentationId", COleVariant(lMain)},
                                                   {"TemplateId", COleVariant(lTemplate)}, {"Extension", "htm"}});
        // Each record object is initialized with the database before it is opened, and its query
        // asks for the id just returned, so it stands on the row added above.
        m_clAction.vInit(&m_clDatabase, nullptr);
        m_clAction.vOpen(QStringLiteral("SELECT * FROM CODING WHERE ID=%1").arg(lAction));
        m_clDocument.vInit(&m_clDatabase, nullptr);
        m_clDocument.vOpen(QStringLiteral("SELECT * FROM DOCUMENT WHERE ID=%1").arg(lDocument));
        // Kept as a member because CNewDocumentScreen passes the presentation on to its dialog
        // from the initializer list.
        m_lPresentation = lMain;
    }
    long lAdd(En_DbDataType eTable, std::initializer_list<std::pair<const char*, COleVariant>> aclValues)
    {
        return lAddRecord(m_clDatabase, eTable, aclValues);
    }
    // The order of declaration matters: the database takes the address of the workspace, and the
    // two record objects take that of the database. In reverse, the records are destroyed before
    // the database they use.
    CDaoWorkspace m_clWorkspace;
    CDaoDatabase m_clDatabase{&m_clWorkspace};
    CDBCoding m_clAction{&m_clDatabase};
    CDBDocument m_clDocument{&m_clDatabase};
    long m_lPresentation = 0;
};

// A dialog of the class over its own project.
template <class TDialog>
class CDocumentScreen : private SDocumentScreensProject, public TDialog {
public:
    // Takes pointers to members because no address inside the project exists before the screen is
    // built. Each is applied to this object once the project base is ready: given
    // &SDocumentScreensProject::m_clAction, the dialog is built with (&m_clDatabase, nullptr,
    // &m_clAction). Further members would follow as further arguments.
    template <class... TArgs>
    explicit CDocumentScreen(const QString& clStrFolder, TArgs SDocumentScreensProject::*... pMembers)
        : SDocumentScreensProject(clStrFolder), TDialog(&m_clDatabase, nullptr, &(this->*pMembers)...)
    {
    }
};

// CDocumentScreen does not fit here, since it can pass on only addresses of project members and
// this dialog takes a plain 0 as its third argument.
class CNewCodingScreen : private SDocumentScreensProject, public CNewCodingDlg {
public:
    explicit CNewCodingScreen(const QString& clStrFolder) : SDocumentScreensProject(clStrFolder), CNewCodingDlg(&m_clDatabase, nullptr, 0) {}
};

// Has a class of its own because the dialog takes the presentation id by value and because entries
// are selected after construction.
class CNewDocumentScreen : private SDocumentScreensProject, public CNewDocumentDlg {
public:
    explicit CNewDocumentScreen(const QString& clStrFolder)
        : SDocumentScreensProject(clStrFolder), CNewDocumentDlg(&m_clDatabase, nullptr, m_lPresentation, nullptr)
    {
        auto* pclGroups = findChild<QListWidget*>(QStringLiteral("1020"));
        // findItems returns a list, and value(0) gives a null pointer when it is empty, in which
        // case no group would be current. The text has to equal the group's name in the project.
        pclGroups->setCurrentItem(pclGroups->findItems(QStringLiteral("Seiten"), Qt::MatchExactly).value(0));
        // The template is taken by row and not by name, so the picture shows whichever one the
        // dialog lists first. The group is selected before it.
        findChild<QListWidget*>(QStringLiteral("1019"))->setCurrentRow(0);
    }
};

const Screens::CScreenRegistration s_clDocumentsNewCodingScreen([](const Screens::SScreenFixture& clFixture) -> std::unique_ptr<QWidget> {
    return std::make_unique<CNewCodingScreen>(clFixture.clStrScratchDir);
});

// The one use of the template that hands over the action; the remaining ones hand over the
// document.
const Screens::CScreenRegistration s_clDocumentsDuplicateCodingScreen([](const Screens::SScreenFixture& clFixture) -> std::unique_ptr<QWidget> {
    return std::make_unique<CDocumentScreen<CDuplicateCodingDlg>>(clFixture.clStrScratchDir, &SDocumentScreensProject::m_clAction);
});

const Screens::CScreenRegistration s_clDocumentsNewDocumentScreen([](const Screens::SScreenFixture& clFixture) -> std::unique_ptr<QWidget> {
    return std::make_unique<CNewDocumentScreen>(clFixture.clStrScratchDir);
});

// This screen and the next two start from the same document, but each builds a project of its own,
// so no change made by one dialog can show in another's picture.
const Screens::CScreenRegistration s_clDocumentsDuplicateScreen([](const Screens::SScreenFixture& clFixture) -> std::unique_ptr<QWidget> {
    return std::make_unique<CDocumentScreen<CDuplicateDocumentDlg>>(clFixture.clStrScratchDir, &SDocumentScreensProject::m_clDocument);
});

const Screens::CScreenRegistration s_clDocumentsRenameScreen([](const Screens::SScreenFixture& clFixture) -> std::unique_ptr<QWidget> {
    return std::make_unique<CDocumentScreen<CRenameDocumentDlg>>(clFixture.clStrScratchDir, &SDocumentScreensProject::m_clDocument);
});

const Screens::CScreenRegistration s_clDocumentsToTemplateScreen([](const Screens::SScreenFixture& clFixture) -> std::unique_ptr<QWidget> {
    return std::make_unique<CDocumentScreen<CTemplateFromDocumentDlg>>(clFixture.clStrScratchDir, &SDocumentScreensProject::m_clDocument);
});

} // namespace
