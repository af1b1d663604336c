// The slim record base and the document-in-presentation set on a real
// project database, and the busy-indicator guard.
#include "Applikationen/Kestrum/RecordSetClasses/PresentationAndChilds/CApplikationProgressGuard.h"
#include "Applikationen/Kestrum/RecordSetClasses/PresentationAndChilds/CDBGetDocumentInPresentation.h"
#include "Applikationen/Kestrum/RecordSetClasses/PresentationAndChilds/CDBRecordSetFirstBasic.h"

#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CDefaultSettingsAccess.h"
#include "Applikationen/Kestrum/Datenbank/support/ProjectFixture.h"
#include "Exception/CKestrumException.h"

#include <gtest/gtest.h>

namespace {

// NOTIZ: an auto-increment key and one text; or, declared without the key, a plain number.
class CNotizSet : public CDBRecordSetFirstBasic {
public:
    // The field list is cleared before Nummer is added, so the two steps can't be swapped:
    // clearing last would take Nummer away too. Text is added in both forms and therefore comes
    // last.
    CNotizSet(CDaoDatabase* pclDatabase, bool fWithKey) : CDBRecordSetFirstBasic(pclDatabase)
    {
        m_eTableId = DBD_System;
        m_clStrTableName = QStringLiteral("NOTIZ");
        if (!fWithKey) {
            vRemoveAllFieldsForCreate();
            vAddField(QStringLiteral("Nummer"), dbLong, 4, 0);
        }
        vAddField(QStringLiteral("Text"), dbText, 50, 0);
    }
    QString GetDefaultSQL() override { return QStringLiteral("[NOTIZ]"); }
};

class CDao360Settings : public CDefaultSettingsAccess {
public:
    explicit CDao360Settings(std::uint32_t dwDao360) : m_dwDao360(dwDao360) {}
    void vSetString(int, const QString&) override {}
    void vSetDWord(int, std::uint32_t) override {}
    QString cStrGetString(int) override { return QString(); }
    // Id 39 answers with the constructor's value and other ids with 0, so a true flag in the test
    // can be traced to this one setting.
    std::uint32_t dwGetDWord(int iSettingId) override { return iSettingId == 39 ? m_dwDao360 : 0; }

private:
    std::uint32_t m_dwDao360;
};

class CBusyInterface : public CApplikationInterface {
public:
    // Levels are kept in call order, which lets a test compare the whole sequence of entering and
    // leaving.
    void vSetBusy(int iLevel) override { m_aiLevels.push_back(iLevel); }
    std::vector<int> m_aiLevels;
};

} // namespace

class CDBRecordSetFirstBasicTest : public ProjectFixture {};

TEST_F(CDBRecordSetFirstBasicTest, ChangesAreReportedWithTheAutoIncrementValue)
{
    CNotizSet clNotes(nullptr, true);
    // The set was constructed without a database; vInit supplies it together with the interface
    // that collects the change reports, so it has to come before the table is created or opened.
    clNotes.vInit(&m_clDatabase, &m_clInterface);
    clNotes.vCreateAndOrOpen();
    clNotes.AddNew();
    clNotes.SetFieldValue(QStringLiteral("Text"), COleVariant(QStringLiteral("erste")));
    clNotes.Update();
    const long lId = clNotes.lGetAutoIncrementId();
    EXPECT_GT(lId, 0);
    // No field is set for this second row. It is still stored, takes the next id and is reported
    // like the first.
    clNotes.AddNew();
    clNotes.Update();
    clNotes.vDelete(lId);
    // The reports are compared in order. The deletion carries the id of the deleted row, not the
    // last one handed out. Two rows added and one deleted leave the count of 1.
    const std::vector<CChangeReport> aclExpected = {
        {DBD_System, lId, KoC_New}, {DBD_System, lId + 1, KoC_New}, {DBD_System, lId, KoC_Deleted}};
    EXPECT_EQ(m_clInterface.m_aclReports, aclExpected);
    EXPECT_EQ(lScalar(QStringLiteral("SELECT Count(*) FROM NOTIZ")), 1);
}

TEST_F(CDBRecordSetFirstBasicTest, WithoutAnAutoIncrementColumnReportsCarryMinusOne)
{
    CNotizSet clNotes(nullptr, false);
    clNotes.vInit(&m_clDatabase, &m_clInterface);
    clNotes.vCreateAndOrOpen();
    clNotes.AddNew();
    clNotes.SetFieldValue(QStringLiteral("Nummer"), COleVariant(7L));
    clNotes.Update();
    // There is no counting column to read an id from, so -1 stands in, and the report of the new
    // row carries the same value.
    EXPECT_EQ(clNotes.lGetAutoIncrementId(), -1);
    const std::vector<CChangeReport> aclExpected = {{DBD_System, -1, KoC_New}};
    EXPECT_EQ(m_clInterface.m_aclReports, aclExpected);

    // This set gets its database from the constructor and is opened without vInit. The expected
    // message names the set's default SQL, [NOTIZ], and not the table FEHLT of the statement that
    // failed.
    CNotizSet clBroken(&m_clDatabase, false);
    try {
        clBroken.vOpen(QStringLiteral("SELECT * FROM FEHLT"));
        FAIL() << "no exception";
    } catch (const CKestrumException& e) {
        EXPECT_EQ(e.cStrGetMessage(), QStringLiteral("Fehler beim Öffnen der Datenbanktabelle(n) [NOTIZ].\r\n"));
    }
}

TEST_F(CDBRecordSetFirstBasicTest, TheEngineFlagIsAskedOnceAnInterfaceIsThere)
{
    CNotizSet clWithout(&m_clDatabase, true);
    // This false is not kept: the same object answers true further down, once another set has had
    // the flag decided. As a decided answer lasts for the process, these expectations need a
    // process in which no earlier test has had it decided.
    EXPECT_FALSE(clWithout.fUsesDao360()) << "no interface: not decided";
    CDao360Settings clDao360(1);
    m_clInterface.m_pclSettings = &clDao360;
    CNotizSet clWith(nullptr, true);
    clWith.vInit(&m_clDatabase, &m_clInterface);
    EXPECT_TRUE(clWith.fUsesDao360());
    CDao360Settings clOther(0);
    // The new settings would answer 0. That clWithout, which has no interface of its own, still
    // says true shows that the answer is shared between the sets and not read again.
    m_clInterface.m_pclSettings = &clOther;
    EXPECT_TRUE(clWithout.fUsesDao360()) << "the first answer holds for the process";
    // The interface belongs to the fixture and outlives the settings objects on this stack, so the
    // pointer is taken back before they go.
    m_clInterface.m_pclSettings = nullptr;
}

TEST_F(CDBRecordSetFirstBasicTest, DocumentsInAPresentationThroughTheCallersFilter)
{
    const long lFirma = lAdd(DBD_Presentation, {{"Name", "Firma"}});
    const long lVerein = lAdd(DBD_Presentation, {{"Name", "Verein"}});
    const long lStart = lAdd(DBD_Document, {{"Name", "Start"}, {"Source", "start.htm"}, {"PresentationId", lFirma}});
    // A document of the other presentation, there so that a filter without effect would be
    // noticed: the set would then not be at its end after one step.
    lAdd(DBD_Document, {{"Name", "Fremd"}, {"Source", "fremd.htm"}, {"PresentationId", lVerein}});

    CDBGetDocumentInPresentation clDocuments(nullptr);
    EXPECT_EQ(clDocuments.m_lID, 0);
    EXPECT_TRUE(clDocuments.m_clStrName.isEmpty());
    clDocuments.vInit(&m_clDatabase, &m_clInterface);
    clDocuments.vCreateAndOrOpen(QStringLiteral(
        "SELECT DOCUMENT.Name, DOCUMENT.Source, DOCUMENT.ID FROM [DOCUMENT],[PRESENTATION] "
        "WHERE DOCUMENT.PresentationId = PRESENTATION.ID AND PRESENTATION.Name = \"Firma\""));
    // Opening already stands on the first row and has filled the members, so they are read without
    // a move.
    ASSERT_FALSE(clDocuments.IsEOF());
    EXPECT_EQ(clDocuments.m_clStrName, QStringLiteral("Start"));
    EXPECT_EQ(clDocuments.m_clStrSource, QStringLiteral("start.htm"));
    EXPECT_EQ(clDocuments.m_lID, lStart);
    clDocuments.MoveNext();
    EXPECT_TRUE(clDocuments.IsEOF());
}

TEST(CApplikationProgressGuard, NestedGuardsEnterAndLeaveTheirLevels)
{
    CBusyInterface clInterface;
    {
        CApplikationProgressGuard clOuter(&clInterface);
        {
            CApplikationProgressGuard clInner(&clInterface);
            // Entering by hand adds to the entry made by the constructor. The inner guard now owes
            // two leaves, which its destructor pays as the two zeros expected after the block.
            clInner.vEnter();
            EXPECT_EQ(clInterface.m_aiLevels, (std::vector<int>{5, 5, 5}));
        }
        EXPECT_EQ(clInterface.m_aiLevels, (std::vector<int>{5, 5, 5, 0, 0}));
        // The outer guard has entered once, so the first leave balances it and the second is the
        // extra one.
        clOuter.vLeave();
        clOuter.vLeave();
    }
    // The extra leave is passed on; the destructor has nothing left to leave.
    EXPECT_EQ(clInterface.m_aiLevels, (std::vector<int>{5, 5, 5, 0, 0, 0, 0}));

    // The guard can be built from an interface or from a record, so a bare nullptr would not say
    // which is meant; the cast picks the interface. Without one, entering and leaving do nothing.
    CApplikationProgressGuard clNone(static_cast<CApplikationInterface*>(nullptr));
    clNone.vEnter();
    clNone.vLeave();
    CDB clRecord(nullptr);
    clRecord.vInit(nullptr, &clInterface);
    {
        CApplikationProgressGuard clFromRecord(&clRecord);
    }
    // Seven levels were there before; the guard that took its interface from the record adds one 5
    // and one 0, which makes nine.
    EXPECT_EQ(clInterface.m_aiLevels.size(), 9u);
}
