#include "Applikationen/Kestrum/Applikation/TreeView/CChangeDelivery.h"

#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"

namespace {

// Clears the delivery flag however the delivery ends.
class CDeliveringFlag {
public:
    explicit CDeliveringFlag(bool& fFlag) : m_fFlag(fFlag) { m_fFlag = true; }
    ~CDeliveringFlag() { m_fFlag = false; }

private:
    bool& m_fFlag;
};

} // namespace

void CChangeDelivery::vDeliver(CApplikationInterface& clQueue, CChangeDeliveryTargets& clTargets)
{
    if (m_fDelivering)
        return;
    m_fSelectedEntryChanged = false;
    vDeliverOnce(clQueue, clTargets);
    // Reports made while it ran get one more round; what that round's own
    // handlers report waits for the next delivery, so writers cannot loop.
    if (!clQueue.m_clAryChangeId.isEmpty())
        vDeliverOnce(clQueue, clTargets);
}

void CChangeDelivery::vDeliverOnce(CApplikationInterface& clQueue, CChangeDeliveryTargets& clTargets)
{
    if (clQueue.m_clAryChangeId.isEmpty())
        return;
    const QList<long> clDeliveredKind = clQueue.m_clAryChangeKind;
    const QList<long> clDeliveredTable = clQueue.m_clAryChangeTable;
    const QList<long> clDeliveredId = clQueue.m_clAryChangeId;

    long lSelectedTable = 0;
    long lSelectedId = 0;
    if (!clTargets.fGetSelectedIds(lSelectedTable, lSelectedId))
        lSelectedTable = lSelectedId = 0;
    clTargets.vRequeryCollections();
    CDeliveringFlag clFlag(m_fDelivering);
    clTargets.vBeginDelivery(lSelectedTable, lSelectedId);
    try {
        clTargets.vSendToNodeHandlers();
        const bool fSelectedPending = clTargets.fSelectPendingItem();

        bool fSelectedChanged = false;
        if (clTargets.fGetSelectedIds(lSelectedTable, lSelectedId)) {
            for (qsizetype i = 0; i < clDeliveredId.size() && !fSelectedChanged; ++i)
                fSelectedChanged = clDeliveredKind[i] == KoC_Modified && clDeliveredTable[i] == lSelectedTable
                                   && clDeliveredId[i] == lSelectedId;
        }
        m_fSelectedEntryChanged = m_fSelectedEntryChanged || fSelectedChanged;
        const auto vTakeDelivered = [&] { clQueue.vRemoveDelivered(clDeliveredKind, clDeliveredTable, clDeliveredId); };
        if (fSelectedChanged && !fSelectedPending) {
            // Told of the selected entry afresh, the managers have nothing
            // left to read from the queue.
            vTakeDelivered();
            clTargets.vNotifySelection();
        } else {
            // The refresh carries no changes: the managers read them from
            // the queue, so it still holds them while they hear of it.
            if (!fSelectedPending)
                clTargets.vSendToActiveManagers();
            vTakeDelivered();
        }
    } catch (...) {
        clTargets.vEndDelivery();
        throw;
    }
    clTargets.vEndDelivery();
}
