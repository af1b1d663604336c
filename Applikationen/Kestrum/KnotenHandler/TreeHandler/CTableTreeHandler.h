// The base of the tree handlers: one handler owns one level of the navigation
// tree below one parent entry. It inserts an entry per record of its kind,
// creates a child handler per entry for the next level, and applies the
// queued change reports to its own entries. A handler fills its entries when
// it is attached, or, attached lazily, when the user first opens its parent
// entry; until then it ignores change reports, since its fill reads the
// records as they are then.
#pragma once

#include "Applikationen/Kestrum/Applikation/TreeView/CLazyChildrenSource.h"
#include "Applikationen/Kestrum/Applikation/TreeView/NavigationTreeTypes.h"

#include <QList>
#include <QString>

#include <memory>
#include <vector>

class CAllPresentationsHandling;
class CApplikationInterface;
class CDB;
class CKnotenHandlerModule;
class CTreeCtrlNavigationInterface;

// What every handler of the plug-in shares: the record sets, the tree, the
// interface object, the base of the info-page names and the picture table.
struct CTreeHandlerParameters {
    CAllPresentationsHandling* pclAllPresentationsHandling = nullptr;
    CTreeCtrlNavigationInterface* pclTreeCtrl = nullptr;
    CKnotenHandlerModule* pclKnotenHandlerInterface = nullptr;
    QString clStrBaseName;
    const QList<int>* pclDWAryImageIndex = nullptr;
};

class CTableTreeHandler : public CLazyChildrenSource {
public:
    CTableTreeHandler() = default;
    CTableTreeHandler(const CTableTreeHandler&) = delete;
    CTableTreeHandler& operator=(const CTableTreeHandler&) = delete;
    virtual ~CTableTreeHandler();

    void vSetParameters(const CTreeHandlerParameters& clParameters) { m_clParameters = clParameters; }
    // Sets the parent entry and ids (the folder only when given); fills now,
    // or with fLazy on the parent's first expansion.
    void vAttach(HTREEITEM hParentItem, long lId, const QString* pclStrFolder, long lSecondId, bool fLazy);
    // The children first, then the handler itself; nothing before its fill.
    void vRefreshTree();
    bool fIsFilled() const { return m_fFilled; }
    // The record ids of the entries the handler shows.
    const QList<long>& clGetShownIds() const { return m_clDWAryIds; }
    HTREEITEM hGetParentItem() const { return m_hParentItem; }

    void vFillChildren(CTreeCtrlNavigationInterface& clTree, HTREEITEM hItem) override;

protected:
    virtual void vNotifyChildren() {}
    // Whether the queued changes bring an entry that must show though the
    // level was never opened (a member moved here, to be selected): the
    // level is then filled at once instead of on its first expansion.
    virtual bool fFillForChanges() { return false; }
    // Whether a level attached lazily may have entries. One that surely has
    // none is filled at once, so that its parent shows no expand mark.
    virtual bool fMayHaveEntries() { return true; }
    virtual void vFill() = 0;
    virtual void vRefresh() = 0;

    // A child handler with this handler's parameters, owned by the array.
    template <class TChild>
    TChild& clCreateChild(std::vector<std::unique_ptr<TChild>>& clChildren)
    {
        clChildren.push_back(std::make_unique<TChild>());
        clChildren.back()->vSetParameters(m_clParameters);
        return *clChildren.back();
    }
    // Deletes the child handlers attached below the entry.
    template <class TChild>
    static void vDeleteChildrenOf(std::vector<std::unique_ptr<TChild>>& clChildren, HTREEITEM hItem)
    {
        std::erase_if(clChildren, [hItem](const std::unique_ptr<TChild>& pclChild) {
            return pclChild->hGetParentItem() == hItem;
        });
    }
    template <class TChild>
    static void vRefreshChildren(std::vector<std::unique_ptr<TChild>>& clChildren)
    {
        for (const std::unique_ptr<TChild>& pclChild : clChildren)
            pclChild->vRefreshTree();
    }

    // The insertion every handler uses: its info page, help topic and owner;
    // null when the tree refused it.
    HTREEITEM hInsertEntry(HTREEITEM hAfter, const QString& clStrText, int iPicture, int iSelectedPicture,
                           const QString& clStrPreview, long lTableId, long lRecordId, const DWordArray& clManagerTypen);
    // The same; a refused insertion throws CTreeCtrlErrorExeption.
    HTREEITEM hInsert(HTREEITEM hAfter, const QString& clStrText, int iPicture, int iSelectedPicture,
                      const QString& clStrPreview, long lTableId, long lRecordId, const DWordArray& clManagerTypen);
    // The image-list index of a picture number (-1 when it did not load).
    int iImage(int iPicture) const;
    // The handler's entry of a record directly or further below its parent.
    HTREEITEM hFindEntry(long lTableId, long lRecordId) const;
    // The entry goes with its subtree.
    void vDeleteEntry(HTREEITEM hItem);
    // The entry's record list: the ids of the records listed below it.
    void vSetRecordList(HTREEITEM hItem, const QList<long>& clIds);
    // The parent entry's record list becomes the ids shown below it.
    void vPublishRecordList();
    // "//localhostP/" + folder + "/", the folder itself when absolute, empty
    // for a folder of fewer than 2 characters.
    QString cStrPreviewFolder(const QString& clStrFolder) const;
    // An address on the presentations' server as the tree keeps it: with the
    // server's letter in place of the port it has now ("//localhostP/…"), so
    // that every hand-over gives it the port open then. Other addresses stay.
    QString cStrPreviewAddress(const QString& clStrAddress) const;
    // The address joined with a file name by '/', or "/" + name after an empty one.
    static QString cStrJoinAddress(const QString& clStrFirst, const QString& clStrName);

    CTreeCtrlNavigationInterface& clTree() const { return *m_clParameters.pclTreeCtrl; }
    CAllPresentationsHandling& clAll() const { return *m_clParameters.pclAllPresentationsHandling; }
    CApplikationInterface* pclApplikationInterface() const;
    // The change queue: kind, table id and record id of each report.
    const QList<long>& clChangeKinds() const;
    const QList<long>& clChangeTables() const;
    const QList<long>& clChangeIds() const;

    // Reading a column of the current row of a shared record set.
    static long lField(CDB& clRecord, const char* pszColumn);
    static QString cStrField(CDB& clRecord, const char* pszColumn);
    // Stands the shared set on the record of the id; false when it has none.
    static bool fFindId(CDB* pclSet, long lId);

    CTreeHandlerParameters m_clParameters;
    QString m_clStrInfoPage;
    QString m_clStrHelpTopic;
    HTREEITEM m_hParentItem = nullptr;
    long m_lId = 0;
    long m_lSecondId = 0;
    QString m_clStrFolder;
    DWordArray m_clDWAryManagerTypen;
    QList<long> m_clDWAryIds;

private:
    bool m_fFilled = false;
};
