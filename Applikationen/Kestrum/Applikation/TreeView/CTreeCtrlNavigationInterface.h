// The navigation tree as the node-handler plug-ins see it: the only way they
// build and read their part of the tree. A null parent means the top level;
// the insert-after argument is an item or TVI_FIRST, TVI_LAST or TVI_SORT.
// Inserts return the new item, or null when it could not be inserted. Type
// lists of the variadic inserts end with 0. The help path is looked up in the
// help folder; when the file exists the entry offers the help type 4.
#pragma once

#include "Applikationen/Kestrum/Applikation/TreeView/NavigationTreeTypes.h"

#include <QString>

class CKnotenHandlerInterface;
class CLazyChildrenSource;
class CTreeViewEntry;
class QPixmap;

class CTreeCtrlNavigationInterface {
public:
    // An item without ids, link or owner, offering at most the help type.
    virtual HTREEITEM hInsertChildItem(HTREEITEM hParent, HTREEITEM hAfter, const QString& clStrCaption,
                                       int iImage, int iOpenImage, const QString& clStrHelpPath,
                                       const QString& clStrHelpTopic) = 0;
    virtual HTREEITEM hInsertChildItemImg(HTREEITEM hParent, HTREEITEM hAfter, const QString& clStrCaption,
                                          int iImage, const QString& clStrHelpPath, const QString& clStrHelpTopic) = 0;
    virtual HTREEITEM hInsertItemTypesV(HTREEITEM hParent, HTREEITEM hAfter, const QString& clStrCaption, int iImage,
                                        int iOpenImage, const QString& clStrHelpPath, const QString& clStrHelpTopic,
                                        const QString& clStrLink, long lTableId, long lRecordId,
                                        CKnotenHandlerInterface* pclOwner, ...) = 0;
    virtual HTREEITEM hInsertItemImgTypesV(HTREEITEM hParent, HTREEITEM hAfter, const QString& clStrCaption,
                                           int iImage, const QString& clStrHelpPath, const QString& clStrHelpTopic,
                                           const QString& clStrLink, long lTableId, long lRecordId,
                                           CKnotenHandlerInterface* pclOwner, ...) = 0;
    // The full insert.
    virtual HTREEITEM hInsertItem(HTREEITEM hParent, HTREEITEM hAfter, const QString& clStrCaption, int iImage,
                                  int iOpenImage, const QString& clStrHelpPath, const QString& clStrHelpTopic,
                                  const QString& clStrLink, long lTableId, long lRecordId,
                                  CKnotenHandlerInterface* pclOwner, const DWordArray& clTypes) = 0;
    virtual HTREEITEM hInsertItemImg(HTREEITEM hParent, HTREEITEM hAfter, const QString& clStrCaption, int iImage,
                                     const QString& clStrHelpPath, const QString& clStrHelpTopic,
                                     const QString& clStrLink, long lTableId, long lRecordId,
                                     CKnotenHandlerInterface* pclOwner, const DWordArray& clTypes) = 0;
    virtual HTREEITEM hInsertItemType(HTREEITEM hParent, HTREEITEM hAfter, const QString& clStrCaption, int iImage,
                                      int iOpenImage, const QString& clStrHelpPath, const QString& clStrHelpTopic,
                                      const QString& clStrLink, long lTableId, long lRecordId,
                                      CKnotenHandlerInterface* pclOwner, std::uint32_t dwType) = 0;
    virtual HTREEITEM hInsertItemImgType(HTREEITEM hParent, HTREEITEM hAfter, const QString& clStrCaption,
                                         int iImage, const QString& clStrHelpPath, const QString& clStrHelpTopic,
                                         const QString& clStrLink, long lTableId, long lRecordId,
                                         CKnotenHandlerInterface* pclOwner, std::uint32_t dwType) = 0;
    // Every argument optional: null texts and lists, -1 for the numbers.
    // The position is the record id of the sibling to follow, 0 for first.
    virtual void vModifyItem(HTREEITEM hItemIdIn, const QString* pclStrCaption, const QString* pclStrHelpPath,
                             const QString* pclStrHelpTopic, const QString* pclStrLink, const DWordArray* pclIds,
                             long lPosition, int iImage, int iOpenImage) = 0;
    // The first item of clGetDescendants(parent) with those ids, or null.
    virtual HTREEITEM hFindChildItem(HTREEITEM hParent, long lTableId, long lRecordId) = 0;
    virtual void vDeleteItem(HTREEITEM hItem) = 0;
    // Adds the picture's 20 x 20 images (a strip of them side by side), the
    // mask colour (0x00BBGGRR) transparent; the index of the first.
    virtual int iAddBitmapMasked(const QPixmap& clBitmap, std::uint32_t dwMaskColor) = 0;
    // The same with the transparent colour of the pictures (magenta).
    virtual int iAddBitmap(const QPixmap& clBitmap) = 0;
    virtual HTREEITEM hGetSelectedTopItem() = 0;
    // For each child in order its descendants, then the children themselves.
    virtual QList<HTREEITEM> clGetDescendants(HTREEITEM hItem) = 0;
    // Direct children in order; the top-level items for null.
    virtual QList<HTREEITEM> clGetChildren(HTREEITEM hItem) = 0;
    virtual bool fIsSelectionBelow(HTREEITEM hItem) = 0;
    virtual bool fIsBelow(HTREEITEM hItem, HTREEITEM hAncestor) = 0;
    virtual HTREEITEM hGetNewItem() = 0;
    virtual void vSetTreeReady(bool fReady) = 0;

    // What a plug-in reads and marks of the items it inserted.
    virtual CTreeViewEntry* pclFindEntry(HTREEITEM hItem) = 0;
    virtual QString cStrGetItemText(HTREEITEM hItem) = 0;
    virtual HTREEITEM hGetParentItem(HTREEITEM hItem) = 0;
    virtual void vSetItemBold(HTREEITEM hItem, bool fBold) = 0;
    // The item shows an expander and asks the source for its children on
    // its first expansion; null forgets the source.
    virtual void vSetLazyChildren(HTREEITEM hItem, CLazyChildrenSource* pclSource) = 0;

protected:
    ~CTreeCtrlNavigationInterface() = default;
};
