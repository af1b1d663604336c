/*
 * Checks how reported record changes are queued and merged, and what the interface answers when
 * nothing overrides it. The queue is three parallel lists for kind, table and id, where one index
 * describes one record. vQueueChange looks for an entry with the same table and id and then
 * changes it, removes it or appends a new one. The lists are public, and the tests read and empty
 * them directly, so merging has to work from what they hold at that moment. Refused values are
 * observed through the reports a CScriptedInteraction collects.
 */
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"

#include "BasicTools/CScriptedInteraction.h"
#include "Platform/System/MessageBoxTypes.h"

#include <QLabel>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

// One queue entry as a row. The defaulted comparison lets whole queues be compared with EXPECT_EQ,
// order included.
struct CQueued {
    long lKind;
    long lTable;
    long lId;
    bool operator==(const CQueued&) const = default;
};

// Turns the three lists into rows. Their sizes are compared first, because the loop runs by the id
// list and indexes the other two with it.
std::vector<CQueued> aclQueue(const CApplikationInterface& clInterface)
{
    EXPECT_EQ(clInterface.m_clAryChangeKind.size(), clInterface.m_clAryChangeId.size());
    EXPECT_EQ(clInterface.m_clAryChangeTable.size(), clInterface.m_clAryChangeId.size());
    std::vector<CQueued> aclResult;
    for (qsizetype i = 0; i < clInterface.m_clAryChangeId.size(); ++i)
        aclResult.push_back({clInterface.m_clAryChangeKind[i], clInterface.m_clAryChangeTable[i], clInterface.m_clAryChangeId[i]});
    return aclResult;
}

} // namespace

TEST(CApplikationInterface, ReportsForOneRecordMergeIntoOneEntry)
{
    struct Case {
        const char* pszName;
        std::vector<En_KindOfChange> aeReports;
        std::vector<CQueued> aclExpected;
    };
    // Each row sends its reports for template 5 in order. In the last row New adds an entry,
    // Deleted removes it, and the second New finds none and adds it again. In "deleted is final"
    // the first report leaves a Deleted entry that the two later ones do not change.
    const Case aCases[] = {
        {"new then deleted: the record came and went", {KoC_New, KoC_Deleted}, {}},
        {"modified then new stays new", {KoC_Modified, KoC_New}, {{KoC_New, DBD_Template, 5}}},
        {"new then modified stays new", {KoC_New, KoC_Modified}, {{KoC_New, DBD_Template, 5}}},
        {"modified then deleted becomes deleted", {KoC_Modified, KoC_Deleted}, {{KoC_Deleted, DBD_Template, 5}}},
        {"deleted is final", {KoC_Deleted, KoC_New, KoC_Modified}, {{KoC_Deleted, DBD_Template, 5}}},
        {"the same kind twice is one entry", {KoC_Modified, KoC_Modified}, {{KoC_Modified, DBD_Template, 5}}},
        {"new, deleted, new again is queued anew", {KoC_New, KoC_Deleted, KoC_New}, {{KoC_New, DBD_Template, 5}}},
    };
    for (const Case& c : aCases) {
        // A fresh interface for each row, so no entry of the row before can take part in the
        // merging.
        CApplikationInterface clInterface;
        for (En_KindOfChange eKind : c.aeReports)
            clInterface.vQueueChange(DBD_Template, 5, eKind);
        EXPECT_EQ(aclQueue(clInterface), c.aclExpected) << c.pszName;
    }
}

TEST(CApplikationInterface, RecordsAreToldApartByTableAndIdAndKeepTheirOrder)
{
    CApplikationInterface clInterface;
    clInterface.vQueueChange(DBD_Document, 7, KoC_Modified);
    clInterface.vQueueChange(DBD_Template, 7, KoC_New);
    clInterface.vQueueChange(DBD_Document, 8, KoC_Deleted);
    clInterface.vQueueChange(DBD_Document, 7, KoC_Deleted);
    // Document 7 was reported first and last: its entry turns from Modified to Deleted in place
    // and stays in front. Template 7 has the same id but another table and is left alone.
    const std::vector<CQueued> aclExpected = {
        {KoC_Deleted, DBD_Document, 7}, {KoC_New, DBD_Template, 7}, {KoC_Deleted, DBD_Document, 8}};
    EXPECT_EQ(aclQueue(clInterface), aclExpected);
    clInterface.vClearChanges();
    EXPECT_TRUE(aclQueue(clInterface).empty());
}

TEST(CApplikationInterface, ParameterAndLinkTablesAreDroppedAndBadReportsAreRefused)
{
    CScriptedInteraction clAnswers;
    CApplikationInterface clInterface;
    // These tables are skipped without a report, unlike the values below, which are refused with
    // one.
    for (En_DbDataType eSilent : {DBD_VariableParameter, DBD_CodingParameter, DBD_SDocument})
        clInterface.vQueueChange(eSilent, 1, KoC_New);
    EXPECT_TRUE(clAnswers.m_aclReports.isEmpty());

    // DBD_First, DBD_Last and KoC_Last only bound their enumerations, and the checks exclude the
    // bounds themselves. Each of the three calls has one bad argument and gives one report.
    clInterface.vQueueChange(DBD_Last, 1, KoC_New);
    clInterface.vQueueChange(DBD_First, 1, KoC_New);
    clInterface.vQueueChange(DBD_Document, 1, KoC_Last);
    EXPECT_TRUE(aclQueue(clInterface).empty());
    // An ASSERT, since the lines below index into the reports.
    ASSERT_EQ(clAnswers.m_aclReports.size(), 3);
    // The text quotes the failed condition and the value. 30 is DBD_Last, so this number changes
    // when a table is added before it.
    EXPECT_THAT(clAnswers.m_aclReports[0].clStrText.toStdString(),
                ::testing::StartsWith("Unerwartetes Ereignis:\r\n( eTableIdIn > DBD_First && eTableIdIn < DBD_Last )\r\n"
                                      "Ungültiger Wert für eTableIdIn = 30. "));
    // The third report comes from the kind check: the table was valid, and 4 is KoC_Last.
    EXPECT_THAT(clAnswers.m_aclReports[2].clStrText.toStdString(),
                ::testing::HasSubstr("( eKindOfChangeIn > KoC_First && eKindOfChangeIn < KoC_Last )\r\n"
                                     "Ungültiger Wert für eKindOfChangeIn = 4."));
    // uiType also carries icon and default button bits; the mask leaves the set of buttons.
    EXPECT_EQ(clAnswers.m_aclReports[0].uiType & MB_TYPEMASK, unsigned(MB_ABORTRETRYIGNORE));
}

TEST(CApplikationInterface, InfoLineIsUsedOnlyOnceThePaneHasSetIt)
{
    CApplikationInterface clInterface;
    // Without a label the text is dropped: one getter returns an empty string, the other leaves
    // the caller's string as it was.
    clInterface.vSetInfoText(QStringLiteral("Aktualisiere"));
    EXPECT_EQ(clInterface.cStrGetInfoText(), QString());
    QString clStrText = QStringLiteral("unverändert");
    clInterface.vGetInfoText(clStrText);
    EXPECT_EQ(clStrText, QStringLiteral("unverändert"));

    QLabel clInfoLine;
    // Setting the pointer is what switches the info line on. The label belongs to the test, and
    // the text is then read back from it.
    clInterface.m_pclInfoLine = &clInfoLine;
    clInterface.vSetInfoText(QStringLiteral("Aktualisiere Dokument \"Start\""));
    EXPECT_EQ(clInfoLine.text(), QStringLiteral("Aktualisiere Dokument \"Start\""));
    EXPECT_EQ(clInterface.cStrGetInfoText(), clInfoLine.text());
    clInterface.vGetInfoText(clStrText);
    EXPECT_EQ(clStrText, clInfoLine.text());
}

TEST(CApplikationInterface, DefaultBodiesOfTheSubstituteObjects)
{
    CApplikationInterface clInterface;
    EXPECT_EQ(clInterface.cStrGetPortSuffix('P'), QStringLiteral("80"));
    // The port number and the port suffix are separate defaults: for the same 'P' one is 0 and the
    // other "80".
    EXPECT_EQ(clInterface.lGetPort('P'), 0);
    EXPECT_EQ(clInterface.iGetToolbarButtonState(4), 0);
    EXPECT_TRUE(clInterface.fHandleNodeKey(QKeyCombination(Qt::Key_Delete), nullptr));
    EXPECT_EQ(clInterface.pclGetNodeMenu(nullptr), nullptr);
    EXPECT_EQ(clInterface.pclOpenOdbcDatabase(0, 1), nullptr);
    EXPECT_EQ(clInterface.iRequest(nullptr), 0);
    // The base does not queue: the application decides what it keeps.
    clInterface.vNotifyChange(DBD_Document, 1, KoC_New);
    EXPECT_TRUE(clInterface.m_clAryChangeId.isEmpty());
}

TEST(CApplikationInterface, MergingFindsEntriesAfterRemovalsClearsAndRestores)
{
    CApplikationInterface clInterface;
    clInterface.vQueueChange(DBD_Document, 1, KoC_New);
    clInterface.vQueueChange(DBD_Document, 2, KoC_Modified);
    clInterface.vQueueChange(DBD_Document, 3, KoC_New);
    // With entry 1 gone, document 2 moves from index 1 to 0 and document 3 from 2 to 1. The next
    // two reports have to find them there.
    clInterface.vQueueChange(DBD_Document, 1, KoC_Deleted);   // removed: the others move up
    clInterface.vQueueChange(DBD_Document, 3, KoC_Deleted);
    clInterface.vQueueChange(DBD_Document, 2, KoC_Deleted);
    EXPECT_EQ(aclQueue(clInterface), (std::vector<CQueued>{{KoC_Deleted, DBD_Document, 2}}));

    // These copies keep the delivered entries, because the lists themselves are cleared next.
    const QList<long> clKind = clInterface.m_clAryChangeKind;
    const QList<long> clTable = clInterface.m_clAryChangeTable;
    const QList<long> clId = clInterface.m_clAryChangeId;
    // The application empties the arrays itself after delivering.
    clInterface.m_clAryChangeKind.clear();
    clInterface.m_clAryChangeTable.clear();
    clInterface.m_clAryChangeId.clear();
    // A leftover of the old Deleted entry would swallow this report, as deleted is final. The
    // expected Modified shows that the search starts from the emptied lists.
    clInterface.vQueueChange(DBD_Document, 2, KoC_Modified);
    EXPECT_EQ(aclQueue(clInterface), (std::vector<CQueued>{{KoC_Modified, DBD_Document, 2}}));

    // Restoring brings back Deleted for document 2 in place of the Modified entry queued
    // meanwhile. The New that follows merges into it without effect, while template 2 is a new
    // record and is appended.
    clInterface.vRestoreChanges(clKind, clTable, clId);
    clInterface.vQueueChange(DBD_Document, 2, KoC_New);
    clInterface.vQueueChange(DBD_Template, 2, KoC_New);
    EXPECT_EQ(aclQueue(clInterface), (std::vector<CQueued>{{KoC_Deleted, DBD_Document, 2}, {KoC_New, DBD_Template, 2}}));
}
