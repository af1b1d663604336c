// The record form's search dialog (130) over a small data view, as the form
// opens it from an entry: the entry's text to find, the field in the caption.
#include "tools/screens/ScreenRegistry.h"

#ifdef SCREENS_COLUMNLINK_SEARCH
#include "Applikationen/Kestrum/Datenbank/DB/CProjectDatabase.h"
#include "Applikationen/Kestrum/Datenbank/DataView/CDataView.h"
#include "Applikationen/Kestrum/Manager/Columnlink/CDataSearchDlg.h"
#include "Applikationen/Kestrum/Manager/Columnlink/CFieldEntryCallback.h"
#include "Platform/Dao/CDaoDatabase.h"
#include "Platform/Dao/CDaoWorkspace.h"

#include <QDir>
#include <QUuid>

namespace {

// The records the dialog searches, made before the dialog that uses them.
struct CColumnlinkSearchRecords : CFieldEntryCallback {
    // The table is created and filled before the record set is opened on it. The file name is a
    // fresh UUID, so CREATE TABLE does not meet a Kunden table left by an earlier picture in the
    // same scratch folder.
    explicit CColumnlinkSearchRecords(const Screens::SScreenFixture& clFixture)
    {
        CProjectDatabase::vOpen(m_clDatabase, QDir(clFixture.clStrScratchDir).filePath(QUuid::createUuid().toString(QUuid::Id128) + ".mdb"));
        m_clDatabase.Execute(QStringLiteral("CREATE TABLE Kunden (ID INTEGER PRIMARY KEY, Name TEXT, Ort TEXT)"));
        m_clDatabase.Execute(QStringLiteral("INSERT INTO Kunden VALUES (1, 'Erika Muster', 'Köln'), (2, 'Max Beispiel', 'Jena')"));
        // The record set gets its database by hand, which has to happen before Open.
        m_clSearchedRecords.m_pDatabase = &m_clDatabase;
        m_clSearchedRecords.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM [Kunden]"));
    }
    void vShowFieldPage(int) override {}
    // The callbacks are there because the dialog requires them; with no form behind the picture, a
    // search in the record reports no hit.
    bool fFindInRecord(bool, long, const QString&, int, int, bool) override { return false; }
    void vShowLastHit() override {}

    // Construction order: the database takes the workspace's address, and the record set uses the
    // database. Destruction runs backwards, so the record set goes first.
    CDaoWorkspace m_clWorkspace;
    CDaoDatabase m_clDatabase{&m_clWorkspace};
    CDataView m_clSearchedRecords{true};
};

// The records are the first base because the dialog's constructor receives a reference to the
// record set and this object as its callback. As the second base they would not be constructed
// yet.
class CColumnlinkSearchScreen : private CColumnlinkSearchRecords, public CDataSearchDlg {
public:
    // "Ort" leads the list and appears again after "ID" and "Name", so four entries stand for
    // three columns.
    explicit CColumnlinkSearchScreen(const Screens::SScreenFixture& clFixture)
        : CColumnlinkSearchRecords(clFixture),
          CDataSearchDlg(m_clSearchedRecords, {{QStringLiteral("Ort"), false}, {QStringLiteral("ID"), false}, {QStringLiteral("Name"), false},
                                       {QStringLiteral("Ort"), false}},
                         QStringLiteral("Köln"), *this, nullptr)
    {
        setObjectName(QStringLiteral("ColumnlinkSuche"));
    }
};

const Screens::CScreenRegistration s_clColumnlinkSearchScreen([](const Screens::SScreenFixture& clFixture) -> std::unique_ptr<QWidget> {
    return std::make_unique<CColumnlinkSearchScreen>(clFixture);
});

} // namespace
#endif
