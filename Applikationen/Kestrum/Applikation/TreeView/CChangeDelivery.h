// Delivery of the queued change reports to the node handlers and managers:
// the record-set collections catch up first, then every node handler gets
// the refresh command, then the managers of the selection hear of it while
// the queue still holds the delivered reports — or, when the selected record
// itself was changed, they are told of the selection again once the
// delivered reports are gone. Reports that arrive while a delivery runs (a
// node handler or manager that writes records) stay queued and get one more
// round at once, never dropped; what that round brings waits for the next
// delivery. The navigation pane supplies the parts through
// CChangeDeliveryTargets.
#pragma once

class CApplikationInterface;

class CChangeDeliveryTargets {
public:
    virtual ~CChangeDeliveryTargets() = default;

    // The selected entry's table and record ids; false when none is selected.
    virtual bool fGetSelectedIds(long& lTableId, long& lRecordId) = 0;
    // The presentations collection and the plug-in lists requery what the queue names.
    virtual void vRequeryCollections() = 0;
    // Wait cursor, tree locked, bulk operation; the ids of the entry selected
    // at the start (0, 0 for none) are kept for reselection.
    virtual void vBeginDelivery(long lReselectTableId, long lReselectRecordId) = 0;
    // The refresh command to every loaded node handler, in load order.
    virtual void vSendToNodeHandlers() = 0;
    // Ends the bulk operation; true when it selected an item kept back meanwhile.
    virtual bool fSelectPendingItem() = 0;
    virtual void vNotifySelection() = 0;
    virtual void vSendToActiveManagers() = 0;
    // Tree unlocked, wait cursor gone; also after a failure.
    virtual void vEndDelivery() = 0;
};

class CChangeDelivery {
public:
    // Delivers the queue of the interface; does nothing while a delivery runs
    // (its reports follow it) or when the queue is empty. A node handler's
    // exception ends the delivery with the queue kept, and passes on.
    void vDeliver(CApplikationInterface& clQueue, CChangeDeliveryTargets& clTargets);

    bool fIsDelivering() const { return m_fDelivering; }
    // Whether the last delivery found a change of the selected record.
    bool fSelectedEntryChanged() const { return m_fSelectedEntryChanged; }

private:
    void vDeliverOnce(CApplikationInterface& clQueue, CChangeDeliveryTargets& clTargets);

    bool m_fDelivering = false;
    bool m_fSelectedEntryChanged = false;
};
