// Pictures of the data-view dialogs: a new data view over a small project,
// the name of a copy, a suppressible warning of a generation pass, the data
// basis change of a document with one field already mapped, and the list
// of where a field is used.
#include "tools/screens/ScreenRegistry.h"

#include "Applikationen/Kestrum/Datenbank/support/AddedRecord.h"
#include "UiTools/Dialoge/DataView/CChangeDataBasisDlg.h"
#include "UiTools/Dialoge/DataView/CDuplicateDataViewDlg.h"
#include "UiTools/Dialoge/DataView/CEditDataViewDlg.h"
#include "UiTools/Dialoge/DataView/CFieldUsageDlg.h"
#include "UiTools/Dialoge/DataView/CSuppressibleWarningDlg.h"

#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"
#include "Applikationen/Kestrum/Datenbank/DB/CProjectDatabase.h"
#include "Platform/Dao/CDaoDatabase.h"
#include "Platform/Dao/CDaoRecordset.h"
#include "Platform/Dao/CDaoWorkspace.h"

#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QTreeWidget>
#include <QUuid>

#include <initializer_list>
#include <utility>

namespace {

// A project with two data views over shop data, used in one document's action label.
struct SDataViewScreensProject {
    // Builds the whole project before the dialog of a screen exists. Parent rows go in before the
    // rows that point to them, because the ids returned by lAdd are used as SourceTableId,
    // DocumentId, CodingId and the like further down.
    explicit SDataViewScreensProject(const QString& clStrFolder)
    {
        // A new UUID names the file on every construction, so several screens can share one
        // scratch folder without opening each other's database.
        CProjectDatabase::vOpen(m_clDatabase, QDir(clStrFolder).filePath(QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".mdb")));
        m_lArtikel = lAdd(DBD_SourceTable, {{"Name", QStringLiteral("Artikel")}, {"DatabasePath", QStringLiteral("artikel.db")}});
        m_lBestand = lAdd(DBD_SourceTable, {{"Name", QStringLiteral("Bestände Süd")}, {"DatabasePath", QStringLiteral("lager.db")}});
        // The names stand as narrow UTF-8 text and become QStrings only when inserted. Position is
        // the zero-based index, so "Preis" gets Position 1, and it is the one field here with Type
        // 3.
        const char* apszArtikel[] = {"Bezeichnung", "Preis", "Größe"};
        const char* apszRemarks[] = {"Name im Katalog", "Endpreis in Euro", "Topfgröße in cm"};
        for (long i = 0; i < 3; ++i)
            lAdd(DBD_FieldBinding, {{"SourceTableId", m_lArtikel}, {"Name", QString::fromUtf8(apszArtikel[i])}, {"Position", i},
                                    {"Type", i == 1 ? 3L : 1L}, {"Remark", QString::fromUtf8(apszRemarks[i])}});
        // The second table repeats the three field names of the first and adds "Menge" at index 1,
        // which moves "Preis" to 2 and "Größe" to 3. The nested condition gives the types 1, 2, 3,
        // 1, so fields with equal names also have equal types in both tables.
        const char* apszBestand[] = {"Bezeichnung", "Menge", "Preis", "Größe"};
        for (long i = 0; i < 4; ++i)
            lAdd(DBD_FieldBinding, {{"SourceTableId", m_lBestand}, {"Name", QString::fromUtf8(apszBestand[i])}, {"Position", i},
                                    {"Type", i == 1 ? 2L : i == 2 ? 3L : 1L}});
        const long lPresentation = lAdd(DBD_Presentation, {{"Name", QStringLiteral("Gärtnerei")}});
        const long lTemplate = lAdd(DBD_Template, {{"Name", QStringLiteral("Übersicht")}, {"Source", QStringLiteral("u.htm")}});
        const long lCoding = lAdd(DBD_Coding, {{"Name", QStringLiteral("Tabelle")}, {"HelpDir", QStringLiteral("tabelle")}});
        m_lDocument = lAdd(DBD_Document, {{"Name", QStringLiteral("Preisliste")}, {"PresentationId", lPresentation}, {"TemplateId", lTemplate}});
        const long lLabel = lAdd(DBD_Variable, {{"Name", QStringLiteral("Preise")}, {"DocumentId", m_lDocument}, {"CodingId", lCoding}});
        // The two parameters belong to the same action, and the second names the first in
        // RelatedTo, so the first id has to be known before the second row is written.
        const long lView = lAdd(DBD_CodingParameter, {{"Name", QStringLiteral("Datensicht")}, {"Type", 6L}, {"CodingId", lCoding}});
        const long lMask = lAdd(DBD_CodingParameter, {{"Name", QStringLiteral("Spalten")}, {"Type", 11L}, {"RelatedTo", lView}, {"CodingId", lCoding}});
        // The label stores one value for each parameter. This one refers to the table "Artikel"
        // through SourceTableId, while the next keeps its content as text in Value; the Type
        // repeats that of the parameter, 6 and 11.
        lAdd(DBD_VariableParameter, {{"VariableId", lLabel}, {"CodingParameterId", lView}, {"SourceTableId", m_lArtikel}, {"Type", 6L}});
        lAdd(DBD_VariableParameter, {{"VariableId", lLabel}, {"CodingParameterId", lMask}, {"Value", QStringLiteral("7")}, {"Type", 11L}});
    }
    // Returns the id of the new row, which callers either keep for later references or drop. Every
    // column is named by its database name, so a renamed column has to be followed here.
    long lAdd(En_DbDataType eTable, std::initializer_list<std::pair<const char*, COleVariant>> aclValues)
    {
        return lAddRecord(m_clDatabase, eTable, aclValues);
    }
    // The workspace must stay declared before the database, which receives its address on
    // construction. Members are destroyed in reverse, so the database goes first.
    CDaoWorkspace m_clWorkspace;
    CDaoDatabase m_clDatabase{&m_clWorkspace};
    long m_lArtikel = 0;
    long m_lBestand = 0;
    long m_lDocument = 0;
};

// The project has to remain the first base: bases are built in the order of this list, whatever
// the initializer list says, so the database is open and filled when the dialog receives its
// address. On destruction the dialog goes first and the database after it.
class CDataViewsEditScreen : private SDataViewScreensProject, public CEditDataViewDlg {
public:
    explicit CDataViewsEditScreen(const QString& clStrFolder)
        : SDataViewScreensProject(clStrFolder), CEditDataViewDlg({}, 0, &m_clDatabase, nullptr)
    {
    }
};

// The return type is written out so that the pointer to the screen converts to one to QWidget.
// Deleting it through QWidget still runs the derived destructor, and the project base goes with
// it.
const Screens::CScreenRegistration s_clDataViewsEditScreen([](const Screens::SScreenFixture& clFixture) -> std::unique_ptr<QWidget> {
    return std::make_unique<CDataViewsEditScreen>(clFixture.clStrScratchDir);
});

// Needs no project: the dialog gets its proposed name as text and a callback that answers false
// for every name.
const Screens::CScreenRegistration s_clDataViewsDuplicateScreen([](const Screens::SScreenFixture&) -> std::unique_ptr<QWidget> {
    return std::make_unique<CDuplicateDataViewDlg>(QStringLiteral("Bestände Süd (2)"), [](const QString&) { return false; });
});

const Screens::CScreenRegistration s_clDataViewsWarningScreen([](const Screens::SScreenFixture&) -> std::unique_ptr<QWidget> {
    // Static because the dialog gets the address of the flag and is still alive after this
    // function returns; an ordinary local would leave it with a dangling pointer.
    static bool s_fSuppress = false;
    return std::make_unique<CSuppressibleWarningDlg>(
        QStringLiteral("Datensicht \"Artikel\", Feld \"Bild\", Zeile 3 :\r\n\"Rosenstrauß\" ist kein bekannter Ressourcenname"), &s_fSuppress);
});

// The first field already mapped, the second current with its choices.
class CDataViewsChangeBasisScreen : private SDataViewScreensProject, public CChangeDataBasisDlg {
public:
    // The document id passed to the dialog is read from the project base, which has been filled by
    // then. The body then plays the steps of a user on the finished dialog.
    explicit CDataViewsChangeBasisScreen(const QString& clStrFolder)
        : SDataViewScreensProject(clStrFolder), CChangeDataBasisDlg(&m_clDatabase, nullptr, nullptr, 0, 0, m_lDocument, 0)
    {
        // The widgets are found by object name, which here are numbers written as text, so this
        // screen depends on the dialog keeping those names.
        auto* pclList = findChild<QTreeWidget*>(QStringLiteral("1290"));
        auto* pclChoice = findChild<QComboBox*>(QStringLiteral("1294"));
        pclList->setCurrentItem(pclList->topLevelItem(0));
        // The text has to match an entry exactly, with table, field and type in brackets. findText
        // returns -1 for an unknown text, and the combo box would then have no selection.
        pclChoice->setCurrentIndex(pclChoice->findText(QStringLiteral("Bestände Süd.Bezeichnung [Text]")));
        // The click runs its directly connected handlers before it returns, so the choice for the
        // first row is dealt with before the next line makes the second row current.
        findChild<QPushButton*>(QStringLiteral("3"))->click();
        pclList->setCurrentItem(pclList->topLevelItem(1));
    }
};

const Screens::CScreenRegistration s_clDataViewsChangeBasisScreen([](const Screens::SScreenFixture& clFixture) -> std::unique_ptr<QWidget> {
    return std::make_unique<CDataViewsChangeBasisScreen>(clFixture.clStrScratchDir);
});

// The usage rows of the second listed field, open before the dialog reads them.
struct SDataViewUsageRows {
    // The change object is needed only to produce the SQL and ends with this constructor, while
    // the recordset stays open as a member. It must be loaded before it is asked for the query.
    SDataViewUsageRows(CDaoDatabase* pclDatabase, long lDocument) : m_clUsage(pclDatabase)
    {
        CDataBasisChange clChange(pclDatabase, nullptr, 0, 0, lDocument, 0);
        clChange.vLoad();
        // The index counts from zero, so 1 is the second field. The title in CDataViewsUsageScreen
        // names 'Artikel.Preis' as fixed text and has to be changed along with this index.
        m_clUsage.Open(dbOpenSnapshot, clChange.cStrUsageSql(1), dbReadOnly);
    }
    CDaoRecordset m_clUsage;
};

// Three bases depend on each other in this order: the project supplies database and document id,
// the rows are opened on them, and the dialog takes the open recordset.
class CDataViewsUsageScreen : private SDataViewScreensProject, private SDataViewUsageRows, public CFieldUsageDlg {
public:
    explicit CDataViewsUsageScreen(const QString& clStrFolder)
        : SDataViewScreensProject(clStrFolder),
          SDataViewUsageRows(&m_clDatabase, m_lDocument),
          CFieldUsageDlg(nullptr, m_clUsage, QStringLiteral("Details zur Verwendung des Datensichtfeldes 'Artikel.Preis'"))
    {
        // Runs after the dialog's own constructor, so the rows are open to the dialog only while
        // it is being constructed; anything read from them later would meet a closed recordset.
        m_clUsage.Close();
    }
};

const Screens::CScreenRegistration s_clDataViewsUsageScreen([](const Screens::SScreenFixture& clFixture) -> std::unique_ptr<QWidget> {
    return std::make_unique<CDataViewsUsageScreen>(clFixture.clStrScratchDir);
});

} // namespace
