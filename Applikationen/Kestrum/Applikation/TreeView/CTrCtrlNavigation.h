// The tree control of the navigation pane (object name "1000"). Every item
// carries a CTreeViewEntry; the node handlers build the tree only through
// CTreeCtrlNavigationInterface. The control also knows the manager plug-ins
// (every row of table Manager with its type) and the managers linked to the
// node handler that is inserting, and from them computes the managers each
// new item offers. The item the control reports as selected is its current
// item; a change of it can be refused (see CNavigationSelectionGate).
#pragma once

#include "Applikationen/Kestrum/Applikation/TreeView/CTreeCtrlNavigationInterface.h"
#include "Applikationen/Kestrum/Applikation/TreeView/CTreeViewEntry.h"

#include <QHash>
#include <QTreeWidget>

#include <QIcon>

#include <functional>
#include <memory>
#include <unordered_map>

class CAllKnotenHandlerAndManagerHandling;
class CNavigationMenuSide;
class TreeStateEntry;

class CTrCtrlNavigation : public QTreeWidget, public CTreeCtrlNavigationInterface {
    Q_OBJECT
public:
    explicit CTrCtrlNavigation(QWidget* pclParent = nullptr);
    ~CTrCtrlNavigation() override;

    // ---- The node handlers' operations.
    HTREEITEM hInsertChildItem(HTREEITEM hParent, HTREEITEM hAfter, const QString& clStrCaption, int iImage,
                               int iOpenImage, const QString& clStrHelpPath, const QString& clStrHelpTopic) override;
    HTREEITEM hInsertChildItemImg(HTREEITEM hParent, HTREEITEM hAfter, const QString& clStrCaption, int iImage,
                                  const QString& clStrHelpPath, const QString& clStrHelpTopic) override;
    HTREEITEM hInsertItemTypesV(HTREEITEM hParent, HTREEITEM hAfter, const QString& clStrCaption, int iImage,
                                int iOpenImage, const QString& clStrHelpPath, const QString& clStrHelpTopic,
                                const QString& clStrLink, long lTableId, long lRecordId,
                                CKnotenHandlerInterface* pclOwner, ...) override;
    HTREEITEM hInsertItemImgTypesV(HTREEITEM hParent, HTREEITEM hAfter, const QString& clStrCaption, int iImage,
                                   const QString& clStrHelpPath, const QString& clStrHelpTopic,
                                   const QString& clStrLink, long lTableId, long lRecordId,
                                   CKnotenHandlerInterface* pclOwner, ...) override;
    HTREEITEM hInsertItem(HTREEITEM hParent, HTREEITEM hAfter, const QString& clStrCaption, int iImage,
                          int iOpenImage, const QString& clStrHelpPath, const QString& clStrHelpTopic,
                          const QString& clStrLink, long lTableId, long lRecordId, CKnotenHandlerInterface* pclOwner,
                          const DWordArray& clTypes) override;
    HTREEITEM hInsertItemImg(HTREEITEM hParent, HTREEITEM hAfter, const QString& clStrCaption, int iImage,
                             const QString& clStrHelpPath, const QString& clStrHelpTopic, const QString& clStrLink,
                             long lTableId, long lRecordId, CKnotenHandlerInterface* pclOwner,
                             const DWordArray& clTypes) override;
    HTREEITEM hInsertItemType(HTREEITEM hParent, HTREEITEM hAfter, const QString& clStrCaption, int iImage,
                              int iOpenImage, const QString& clStrHelpPath, const QString& clStrHelpTopic,
                              const QString& clStrLink, long lTableId, long lRecordId,
                              CKnotenHandlerInterface* pclOwner, std::uint32_t dwType) override;
    HTREEITEM hInsertItemImgType(HTREEITEM hParent, HTREEITEM hAfter, const QString& clStrCaption, int iImage,
                                 const QString& clStrHelpPath, const QString& clStrHelpTopic,
                                 const QString& clStrLink, long lTableId, long lRecordId,
                                 CKnotenHandlerInterface* pclOwner, std::uint32_t dwType) override;
    void vModifyItem(HTREEITEM hItemIdIn, const QString* pclStrCaption, const QString* pclStrHelpPath,
                     const QString* pclStrHelpTopic, const QString* pclStrLink, const DWordArray* pclIds,
                     long lPosition, int iImage, int iOpenImage) override;
    HTREEITEM hFindChildItem(HTREEITEM hParent, long lTableId, long lRecordId) override;
    void vDeleteItem(HTREEITEM hItem) override;
    int iAddBitmapMasked(const QPixmap& clBitmap, std::uint32_t dwMaskColor) override;
    int iAddBitmap(const QPixmap& clBitmap) override;
    HTREEITEM hGetSelectedTopItem() override;
    QList<HTREEITEM> clGetDescendants(HTREEITEM hItem) override;
    QList<HTREEITEM> clGetChildren(HTREEITEM hItem) override;
    bool fIsSelectionBelow(HTREEITEM hItem) override;
    bool fIsBelow(HTREEITEM hItem, HTREEITEM hAncestor) override;
    HTREEITEM hGetNewItem() override { return m_hNewItem; }
    void vSetTreeReady(bool fReady) override { m_fTreeReady = fReady; }
    CTreeViewEntry* pclFindEntry(HTREEITEM hItem) override;
    QString cStrGetItemText(HTREEITEM hItem) override;
    HTREEITEM hGetParentItem(HTREEITEM hItem) override;
    void vSetItemBold(HTREEITEM hItem, bool fBold) override;
    void vSetLazyChildren(HTREEITEM hItem, CLazyChildrenSource* pclSource) override;

    // ---- The pane's operations.
    // Before every load: image list, manager lists and type map afresh.
    void vInit(CAllKnotenHandlerAndManagerHandling* pclTableAccess, CNavigationMenuSide* pclMenuHandler);
    // The folder relative help paths are joined to.
    void vSetHelpDirectory(const QString& clStrFolder) { m_clStrHelpDirectory = clStrFolder; }
    // Loads the managers linked to the node handler when it is another one.
    void vSetCurrentNodeHandler(long lKnotenHandlerId);
    // Forgets the current node handler, so that the next call reloads its links.
    void vResetCurrentNodeHandler() { m_lCurrentKnotenHandlerId = 0; }
    void vBuildTypeManagerMap();
    // Appends a manager the pane registered (configuration node).
    void vAppendManager(std::uint32_t dwManagerId, std::uint32_t dwType);
    DWordArray clGetManagersForTypes(const DWordArray& clTypes) const;
    ManagerTypeMap clGetManagerTypeMap(const DWordArray& clTypes) const;
    CTreeViewEntry* pclGetCurrentEntry();
    QList<HTREEITEM> clFindItems(HTREEITEM hParent, long lTableId, long lRecordId, long lParentTableId,
                                 long lParentRecordId);
    // 1 closed images, 2 open images.
    void vSetItemImages(HTREEITEM hItem, int iWhich);
    void vExpandAll();
    void vCollapseAll();
    // Expands (true) or collapses the descendants of the item.
    bool fExpandDescendants(HTREEITEM hItem, bool fExpand);
    // Expands or collapses the item itself.
    void vExpandItem(HTREEITEM hItem, bool fExpand);
    // Empties the tree; the entries of the removed items go with them.
    void vDeleteAllItems();
    HTREEITEM hGetSelectedItem() const;
    // Selects the item as a caret selection would; false when it was refused.
    bool fSelectItem(HTREEITEM hItem);
    int iGetImageCount() const { return static_cast<int>(m_clImageList.size()); }

    // ---- Tree state.
    void vCollectTreeState(QList<TreeStateEntry*>& clList, HTREEITEM hParent, std::uint16_t uiLevel);
    HTREEITEM hApplyTreeState(const QList<TreeStateEntry*>& clList, HTREEITEM hParent);

    // ---- Keys, handed over before the tree handles them.
    bool fHookKeyDown(QKeyEvent* pclEvent);
    bool fHookKeyUp(QKeyEvent* pclEvent);

    // A selection change may be refused: the pane answers, from the old and
    // the new item, true to allow it.
    std::function<bool(HTREEITEM hOld, HTREEITEM hNew)> m_fnSelChanging;

    HTREEITEM m_hActiveItem = nullptr;
    HTREEITEM m_hNewItem = nullptr;
    int m_fTreeReady = 1;
    bool m_fKeySelect = false;
    // Milliseconds of a monotonic clock when the last arrow key came.
    qint64 m_dwKeyTime = 0;
    long m_lReselectRecordId = 0;
    long m_lReselectTableId = 0;
    DWordArray m_clDwAryManagerIds;
    DWordArray m_clDwAryManagerTypes;
    long m_lCurrentKnotenHandlerId = 0;
    CNavigationMenuSide* m_pclMenuHandler = nullptr;
    CAllKnotenHandlerAndManagerHandling* m_pclTableAccess = nullptr;
    DWordArray m_clDwAryHandlerManagerIds;
    QMap<std::uint32_t, DWordArray> m_clMapTypeManagers;

signals:
    // The current item changed (after the change was allowed).
    void sigSelChanged(HTREEITEM hOld, HTREEITEM hNew);
    // An item is about to collapse; the slot clears the flag to refuse.
    void sigItemCollapsing(HTREEITEM hItem, bool* pfAllow);

protected:
    void keyPressEvent(QKeyEvent* pclEvent) override;
    void keyReleaseEvent(QKeyEvent* pclEvent) override;

private:
    friend class CNavigationSelectionGate;

    // Help link and help type from the help path.
    void vSetHelpLink(CTreeViewEntry* pclTreeViewEntryIn, const QString& clStrHelpPath, DWordArray* pclTypes);
    HTREEITEM hInsertEntry(HTREEITEM hParent, HTREEITEM hAfter, const QString& clStrCaption,
                           const CTreeViewEntry& clTemplate);
    int iClampImage(int iImage) const;
    // Whether the item has children now or will get them on expansion.
    bool fCanExpand(HTREEITEM hItem) const;
    void vShowImage(HTREEITEM hItem, int iImage);
    HTREEITEM hCopyItem(HTREEITEM hItem, HTREEITEM hParent, HTREEITEM hAfter);
    void vCopySubtree(HTREEITEM hFrom, HTREEITEM hTo);
    // Removes the entries of the item's subtree from the map.
    void vForgetEntries(HTREEITEM hItem);
    void vCollectDescendants(HTREEITEM hItem, QList<HTREEITEM>& clOut);
    void vOnItemExpanded(QTreeWidgetItem* pclItem);
    void vOnItemCollapsed(QTreeWidgetItem* pclItem);
    bool fAllowCurrentChange(HTREEITEM hOld, HTREEITEM hNew);
    void vOnCurrentChanged(HTREEITEM hOld, HTREEITEM hNew);
    // The parent as an item of the widget (the invisible root for the top level).
    QTreeWidgetItem* pclParentOrRoot(HTREEITEM hParent);

    // One entry per item, owned; an item's entry goes with the item.
    std::unordered_map<HTREEITEM, std::unique_ptr<CTreeViewEntry>> m_clMapEntries;
    QHash<HTREEITEM, CLazyChildrenSource*> m_clMapLazySources;
    QList<QIcon> m_clImageList;
    // Whether a help file exists, per help path, for one load.
    QHash<QString, bool> m_clMapHelpFileExists;
    QString m_clStrHelpDirectory;
    // Set while an item moves or a refused collapse is undone: the current
    // item changes without asking and without telling the pane.
    bool m_fSilentChange = false;
};
