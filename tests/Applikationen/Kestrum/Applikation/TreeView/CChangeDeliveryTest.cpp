// The delivery of queued change reports: who hears what, in which order, with
// how many reports still queued, and that reports made during a delivery are
// delivered next instead of lost.
#include "Applikationen/Kestrum/Applikation/TreeView/CChangeDelivery.h"

#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"

#include <QStringList>

#include <functional>
#include <stdexcept>

#include <gtest/gtest.h>

namespace {

// Stands in for the receivers of a delivery and writes each call as text into one list, so a test
// can compare the whole order at once. Some texts carry the number of reports queued at that
// moment.
class CRecordingTargets : public CChangeDeliveryTargets {
public:
    bool fGetSelectedIds(long& lTableId, long& lRecordId) override
    {
        lTableId = m_lSelectedTable;
        lRecordId = m_lSelectedId;
        // Table 0 stands for no selection.
        return m_lSelectedTable != 0;
    }
    void vRequeryCollections() override { m_clCalls.append(QStringLiteral("requery")); }
    void vBeginDelivery(long lTable, long lId) override { m_clCalls.append(QStringLiteral("begin %1/%2").arg(QString::number(lTable), QString::number(lId))); }
    void vSendToNodeHandlers() override
    {
        // The count is taken before the handler runs, so reports the handler adds do not appear in
        // it.
        m_clCalls.append(QStringLiteral("nodes %1").arg(m_pclQueue->m_clAryChangeId.size()));
        if (m_fnNodeHandler)
            m_fnNodeHandler();
    }
    bool fSelectPendingItem() override { return m_fPendingSelection; }
    void vNotifySelection() override { m_clCalls.append(QStringLiteral("selection %1").arg(m_pclQueue->m_clAryChangeId.size())); }
    void vSendToActiveManagers() override { m_clCalls.append(QStringLiteral("managers %1").arg(m_pclQueue->m_clAryChangeId.size())); }
    void vEndDelivery() override { m_clCalls.append(QStringLiteral("end")); }

    // Has to be set before a delivery, since the recording methods read the queue through it; the
    // fixture's constructor does so.
    CApplikationInterface* m_pclQueue = nullptr;
    QStringList m_clCalls;
    long m_lSelectedTable = 0;
    long m_lSelectedId = 0;
    bool m_fPendingSelection = false;
    std::function<void()> m_fnNodeHandler;
};

class ChangeDeliveryTest : public ::testing::Test {
protected:
    ChangeDeliveryTest() { m_clTargets.m_pclQueue = &m_clQueue; }

    CApplikationInterface m_clQueue;
    CRecordingTargets m_clTargets;
    CChangeDelivery m_clDelivery;
};

} // namespace

TEST_F(ChangeDeliveryTest, AnEmptyQueueTouchesNothing)
{
    // With nothing queued not even the requery is made.
    m_clDelivery.vDeliver(m_clQueue, m_clTargets);
    EXPECT_TRUE(m_clTargets.m_clCalls.isEmpty());
}

TEST_F(ChangeDeliveryTest, TheManagersHearOfTheSelectionAgainOnlyWhenItsRecordChanged)
{
    // The selection is always document 7. A modification of 7 leads to a fresh selection notice
    // with the queue already emptied, hence 0. A new record, or a change to record 8, goes to the
    // managers with the report still queued, hence 1. A pending selection replaces both calls.
    const struct {
        En_KindOfChange eKind;
        long lRecord;
        bool fPending;
        const char* pszLast;
    } aclCases[] = {
        // Told of the selection afresh, nothing is left queued; a refresh reads the queue.
        {KoC_Modified, 7, false, "selection 0"},
        {KoC_New, 7, false, "managers 1"},
        {KoC_Modified, 8, false, "managers 1"},
        {KoC_Modified, 7, true, "end"},
    };
    for (const auto& clCase : aclCases) {
        m_clTargets.m_clCalls.clear();
        m_clTargets.m_lSelectedTable = DBD_Document;
        m_clTargets.m_lSelectedId = 7;
        m_clTargets.m_fPendingSelection = clCase.fPending;
        m_clQueue.vQueueChange(DBD_Document, clCase.lRecord, clCase.eKind);
        m_clDelivery.vDeliver(m_clQueue, m_clTargets);
        // The begin call names the selected record, not the reported one, so it stays 3/7 even in
        // the row that reports record 8.
        const QStringList clExpected = clCase.fPending
            ? QStringList{"requery", "begin 3/7", "nodes 1", "end"}
            : QStringList{"requery", "begin 3/7", "nodes 1", QString::fromLatin1(clCase.pszLast), "end"};
        EXPECT_EQ(m_clTargets.m_clCalls, clExpected) << clCase.lRecord << " kind " << clCase.eKind;
        EXPECT_TRUE(m_clQueue.m_clAryChangeId.isEmpty());
        EXPECT_FALSE(m_clDelivery.fIsDelivering());
    }
}

TEST_F(ChangeDeliveryTest, ReportsMadeDuringADeliveryAreDeliveredNext)
{
    int iRounds = 0;
    m_clTargets.m_fnNodeHandler = [&] {
        ++iRounds;
        if (iRounds == 1) {
            // A node handler writes a record, and deletes one that was changed.
            m_clQueue.vQueueChange(DBD_Resource, 5, KoC_New);
            // Document 1 is still in the queue as modified from the running round. Its deletion
            // must survive when that round's reports are removed.
            m_clQueue.vQueueChange(DBD_Document, 1, KoC_Deleted);
            // A nested delivery request waits for the running one.
            m_clDelivery.vDeliver(m_clQueue, m_clTargets);
        }
        if (iRounds == 2)
            m_clQueue.vQueueChange(DBD_Resource, 6, KoC_New);
    };
    m_clQueue.vQueueChange(DBD_Document, 1, KoC_Modified);
    m_clQueue.vQueueChange(DBD_Document, 2, KoC_Modified);
    m_clDelivery.vDeliver(m_clQueue, m_clTargets);
    // The nested request did not enter the handler again. The first round saw documents 1 and 2,
    // the second resource 5 and the deletion of document 1, which is why both counts are 2.
    EXPECT_EQ(iRounds, 2);
    EXPECT_EQ(m_clTargets.m_clCalls.filter(QStringLiteral("nodes")), QStringList({"nodes 2", "nodes 2"}));
    // The second round's own report waits for the next delivery.
    EXPECT_EQ(m_clQueue.m_clAryChangeId, QList<long>({6}));
    // In the third round the handler adds nothing, so the queue runs empty.
    m_clDelivery.vDeliver(m_clQueue, m_clTargets);
    EXPECT_TRUE(m_clQueue.m_clAryChangeId.isEmpty());
}

TEST_F(ChangeDeliveryTest, AFailingNodeHandlerEndsTheDeliveryAndKeepsTheQueue)
{
    // The exception passes through vDeliver to the caller, but the end call must still be made so
    // that begin and end stay paired.
    m_clTargets.m_fnNodeHandler = [] { throw std::runtime_error("Knotenhandler"); };
    m_clQueue.vQueueChange(DBD_Template, 4, KoC_New);
    EXPECT_THROW(m_clDelivery.vDeliver(m_clQueue, m_clTargets), std::runtime_error);
    EXPECT_EQ(m_clTargets.m_clCalls.last(), QStringLiteral("end"));
    // The report was not fully delivered, so it stays queued for a later delivery.
    EXPECT_EQ(m_clQueue.m_clAryChangeId, QList<long>({4}));
    // If the running mark stayed set, later requests would be taken for nested ones and wait for a
    // delivery that has already ended.
    EXPECT_FALSE(m_clDelivery.fIsDelivering());
}
