/*
 * Holds the navigation tree: each item inserted through hInsertEntry gets a CTreeViewEntry in
 * m_clMapEntries, keyed by the item's handle, that carries its record, links, pictures and
 * managers. vInit comes before the inserts, since it empties the picture list and prepares the
 * lists from which the managers of an entry are worked out. Changes of the current item pass
 * through CNavigationSelectionGate to fAllowCurrentChange, which may refuse them, and are
 * announced by sigSelChanged once made. m_fSilentChange turns off these questions and signals
 * while the tree rearranges itself.
 */
#include "Applikationen/Kestrum/Applikation/TreeView/CTrCtrlNavigation.h"

#include "Applikationen/Kestrum/Applikation/TreeView/CKnotenHandlerInterface.h"
#include "Applikationen/Kestrum/Applikation/TreeView/CLazyChildrenSource.h"
#include "Applikationen/Kestrum/Applikation/TreeView/CNavigationMenuSide.h"
#include "Applikationen/Kestrum/Applikation/TreeView/CNavigationSelectionGate.h"
#include "Applikationen/Kestrum/Applikation/TreeView/NavigationClock.h"
#include "Applikationen/Kestrum/RecordSetClasses/KnotenAndManager/CAllKnotenHandlerAndManagerHandling.h"
#include "BasicTools/CPathTools.h"
#include "Controls/Tintkit/SchemedWindows.h"
#include "Controls/Tintkit/TintkitMarks.h"
#include "Exception/CKestrumException.h"
#include "Exception/CheckReport.h"

#include <QBitmap>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPixmap>

#include <cstdarg>

namespace {

constexpr int s_iNavigationImageSize = 20;
// Lowest byte red, then green, then blue: 255, 0, 255, the magenta that iAddBitmap makes
// transparent.
constexpr std::uint32_t s_dwNavigationTransparent = 0xFF00FF;

// Reads int values up to the first 0, which ends the list and is not stored. A call without that 0
// would read beyond its arguments. The va_end stays with the caller.
DWordArray clNavigationTypesFromVaList(va_list clArgs)
{
    DWordArray clTypes;
    for (int iType = va_arg(clArgs, int); iType != 0; iType = va_arg(clArgs, int))
        clTypes.append(static_cast<std::uint32_t>(iType));
    return clTypes;
}

// The position among the siblings where a caption belongs alphabetically
// (after the equal ones).
int iNavigationSortedPosition(QTreeWidgetItem* pclParent, const QString& clStrCaption)
{
    // Binary search that needs the siblings in case-insensitive order already. For "Bert" among
    // Anna, Bert, bert, Carl it tests bert (position 2, equal, low becomes 3), then Carl (greater,
    // high stays 3 after the step) and returns 3, behind both equal captions.
    int iLow = 0;
    int iHigh = pclParent->childCount();
    while (iLow < iHigh) {
        const int iMiddle = (iLow + iHigh) / 2;
        if (QString::compare(pclParent->child(iMiddle)->text(0), clStrCaption, Qt::CaseInsensitive) <= 0)
            iLow = iMiddle + 1;
        else
            iHigh = iMiddle;
    }
    return iLow;
}

} // namespace

CTrCtrlNavigation::CTrCtrlNavigation(QWidget* pclParent) : QTreeWidget(pclParent)
{
    setObjectName(QStringLiteral("1000"));
    setHeaderHidden(true);
    setColumnCount(1);
    // As in the platform's tree, an entry is never cut short: the tree scrolls sideways.
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    setRootIsDecorated(true);
    setUniformRowHeights(true);
    setIconSize(QSize(s_iNavigationImageSize, s_iNavigationImageSize));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setDragDropMode(QAbstractItemView::NoDragDrop);
    setExpandsOnDoubleClick(true);
    // The gate must be in place before the connect below, which binds to the selection model the
    // tree has at that moment.
    setSelectionModel(new CNavigationSelectionGate(model(), *this));
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& clNew, const QModelIndex& clOld) {
                // Qt passes the new index first, while vOnCurrentChanged takes the old item first.
                vOnCurrentChanged(itemFromIndex(clOld), itemFromIndex(clNew));
            });
    connect(this, &QTreeWidget::itemExpanded, this, &CTrCtrlNavigation::vOnItemExpanded);
    connect(this, &QTreeWidget::itemCollapsed, this, &CTrCtrlNavigation::vOnItemCollapsed);
}

CTrCtrlNavigation::~CTrCtrlNavigation()
{
    // The items go before the entries, without telling anyone.
    m_fSilentChange = true;
    clear();
}

// ---- Initialising and the manager lists

void CTrCtrlNavigation::vInit(CAllKnotenHandlerAndManagerHandling* pclTableAccess, CNavigationMenuSide* pclMenuHandler)
{
    // The navigation tree is marked: the scheme draws it in the marked tree's colours.
    if (!property(Tintkit::pszMarkedProperty).toBool()) {
        // Marked once: a second vInit finds the property set and does not scheme the control
        // again.
        setProperty(Tintkit::pszMarkedProperty, true);
        Tintkit::vSchemeLateControl(this);
    }
    m_pclMenuHandler = pclMenuHandler;
    // Picture numbers and remembered help files hold until the next vInit: pictures must be added
    // again before new entries refer to them, or iClampImage turns their numbers into 0.
    m_clImageList.clear();
    m_clMapHelpFileExists.clear();
    m_pclTableAccess = pclTableAccess;
    // Empty lists make vBuildTypeManagerMap read the table again, and handler 0 makes the next
    // node handler with another ID fetch its managers.
    m_clDwAryManagerIds.clear();
    m_clDwAryManagerTypes.clear();
    m_lCurrentKnotenHandlerId = 0;
    m_clDwAryHandlerManagerIds.clear();
    vBuildTypeManagerMap();
}

// Loads the manager IDs of one node handler into m_clDwAryHandlerManagerIds, which limits what the
// two lookups by type return. Consecutive inserts for the same handler reuse the list; only a
// change of ID asks the tables.
void CTrCtrlNavigation::vSetCurrentNodeHandler(long lKnotenHandlerId)
{
    if (lKnotenHandlerId == m_lCurrentKnotenHandlerId)
        return;
    // Cleared even without table access, so that the managers of the previous handler are not
    // offered for the new one.
    m_clDwAryHandlerManagerIds.clear();
    if (m_pclTableAccess) {
        CAllKnotenHandlerAndManagerHandling::IdList clIds;
        m_pclTableAccess->vGetManagerIdsOfKnotenHandler(lKnotenHandlerId, &clIds, nullptr);
        for (long lId : clIds)
            m_clDwAryHandlerManagerIds.append(static_cast<std::uint32_t>(lId));
    }
    m_lCurrentKnotenHandlerId = lKnotenHandlerId;
}

// Fills the map from a type to the managers that serve it. The table is read only while the ID
// list is empty; pairs given to vAppendManager beforehand therefore keep it from being read.
void CTrCtrlNavigation::vBuildTypeManagerMap()
{
    if (m_clDwAryManagerIds.isEmpty() && m_pclTableAccess) {
        CDBManager& clManagers = m_pclTableAccess->m_clDBManager;
        if (clManagers.IsOpen()) {
            if (clManagers.GetRecordCount() == -1)
                THROW_KESTRUM(QStringLiteral("Fehler bei GetRecordCount() in Tabelle m_clDBManager"));
            // A recordset at its beginning and its end at once is empty, and MoveFirst is not
            // tried on it.
            if (!(clManagers.IsBOF() && clManagers.IsEOF())) {
                for (clManagers.MoveFirst(); !clManagers.IsEOF(); clManagers.MoveNext()) {
                    m_clDwAryManagerIds.append(static_cast<std::uint32_t>(clManagers.m_lID));
                    m_clDwAryManagerTypes.append(static_cast<std::uint32_t>(clManagers.m_lType));
                }
            }
        }
    }
    for (qsizetype i = 0; i < m_clDwAryManagerIds.size(); ++i) {
        DWordArray& clList = m_clMapTypeManagers[m_clDwAryManagerTypes[i]];
        // The whole list is walked at each call, so this check keeps a repeated call from entering
        // a manager twice under its type.
        if (!clList.contains(m_clDwAryManagerIds[i]))
            clList.append(m_clDwAryManagerIds[i]);
    }
}

// The two arrays run in parallel: the same position holds a manager and its type, so both must
// grow together. The lookups see the pair only after the next vBuildTypeManagerMap.
void CTrCtrlNavigation::vAppendManager(std::uint32_t dwManagerId, std::uint32_t dwType)
{
    m_clDwAryManagerIds.append(dwManagerId);
    m_clDwAryManagerTypes.append(dwType);
}

// The result follows the order of the types and, within a type, the order of the node handler's
// list. Types unknown to the map add nothing. With handler managers 4, 7 and 9 and one type served
// by 9 and 4, the answer is 4, 9.
DWordArray CTrCtrlNavigation::clGetManagersForTypes(const DWordArray& clTypes) const
{
    DWordArray clManagers;
    for (std::uint32_t dwType : clTypes) {
        const auto it = m_clMapTypeManagers.constFind(dwType);
        if (it == m_clMapTypeManagers.constEnd())
            continue;
        for (std::uint32_t dwManager : m_clDwAryHandlerManagerIds)
            if (it->contains(dwManager))
                clManagers.append(dwManager);
    }
    return clManagers;
}

// The same choice seen from the manager: which of the entry's types each one serves. If manager 4
// serves types 2 and 5 and the entry has both, the map holds 2, 5 under 4.
ManagerTypeMap CTrCtrlNavigation::clGetManagerTypeMap(const DWordArray& clTypes) const
{
    ManagerTypeMap clMap;
    for (std::uint32_t dwType : clTypes) {
        const auto it = m_clMapTypeManagers.constFind(dwType);
        if (it == m_clMapTypeManagers.constEnd())
            continue;
        for (std::uint32_t dwManager : m_clDwAryHandlerManagerIds)
            if (it->contains(dwManager))
                clMap[dwManager].append(dwType);
    }
    return clMap;
}

// ---- Inserting

void CTrCtrlNavigation::vSetHelpLink(CTreeViewEntry* pclTreeViewEntryIn, const QString& clStrHelpPath,
                                     DWordArray* pclTypes)
{
    if (!KESTRUM_CHECK(pclTreeViewEntryIn != NULL))
        return;
    // An empty path is treated like a file that does not exist: it clears the link and withdraws
    // the help type.
    bool fExists = false;
    if (!clStrHelpPath.isEmpty()) {
        // The answer is remembered per path, found or not, so the disk is asked once for a path
        // until vInit empties the map.
        auto it = m_clMapHelpFileExists.constFind(clStrHelpPath);
        if (it == m_clMapHelpFileExists.constEnd()) {
            // A drive path ("C:...") and, here, a path from the root are absolute.
            const bool fRelative = clStrHelpPath.size() > 2 && clStrHelpPath.at(1) != u':'
                                   && !QDir::isAbsolutePath(clStrHelpPath);
            // For example "kap/start.htm" is looked up below m_clStrHelpDirectory, but
            // "C:/hilfe/start.htm" as it stands.
            QString clStrFile = fRelative && !m_clStrHelpDirectory.isEmpty()
                                    ? CPathTools::cStrAppendPath(m_clStrHelpDirectory, clStrHelpPath)
                                    : clStrHelpPath;
            // A relative path without a help folder names nothing here.
            const bool fFound = (!fRelative || !m_clStrHelpDirectory.isEmpty())
                                && (QFileInfo::exists(clStrFile) || CPathTools::fFindPathIgnoringCase(clStrFile));
            it = m_clMapHelpFileExists.insert(clStrHelpPath, fFound);
        }
        fExists = it.value();
    }
    if (fExists) {
        // The link is built from the path as given, not from the file found. Callers look up the
        // managers after this call, since their list of types may gain or lose NAV_TYPE_HELP here.
        pclTreeViewEntryIn->m_clStrHelpLink = QStringLiteral("//localhostH/") + clStrHelpPath;
        if (pclTypes && !pclTypes->contains(NAV_TYPE_HELP))
            pclTypes->append(NAV_TYPE_HELP);
    } else {
        pclTreeViewEntryIn->m_clStrHelpLink.clear();
        // A null list, as vModifyItem passes it, means that the link alone changes.
        if (pclTypes)
            pclTypes->removeAll(NAV_TYPE_HELP);
    }
}

int CTrCtrlNavigation::iClampImage(int iImage) const
{
    // Negative numbers and numbers beyond the list become 0, the first picture. With an empty list
    // 0 is out of range too, and vShowImage then shows none.
    return iImage < 0 || iImage >= m_clImageList.size() ? 0 : iImage;
}

void CTrCtrlNavigation::vShowImage(HTREEITEM hItem, int iImage)
{
    if (iImage >= 0 && iImage < m_clImageList.size())
        hItem->setIcon(0, m_clImageList[iImage]);
    else
        hItem->setIcon(0, QIcon());
}

QTreeWidgetItem* CTrCtrlNavigation::pclParentOrRoot(HTREEITEM hParent)
{
    // Null and TVI_ROOT both mean the top level, whose items hang below the invisible root. That
    // root has no entry in m_clMapEntries.
    return hParent == nullptr || hParent == TVI_ROOT ? invisibleRootItem() : hParent;
}

HTREEITEM CTrCtrlNavigation::hInsertItem(HTREEITEM hParent, HTREEITEM hAfter, const QString& clStrCaption, int iImage,
                                         int iOpenImage, const QString& clStrHelpPath, const QString& clStrHelpTopic,
                                         const QString& clStrLink, long lTableId, long lRecordId,
                                         CKnotenHandlerInterface* pclOwner, const DWordArray& clTypes)
{
    // Fills a template that hInsertEntry copies. The order matters: the handler's manager list
    // must be current and the help type decided before the managers are looked up.
    CTreeViewEntry clTemplate;
    clTemplate.m_lTableId = lTableId;
    clTemplate.m_lRecordId = lRecordId;
    clTemplate.m_clStrLink = clStrLink;
    clTemplate.m_clStrHelpTopic = clStrHelpTopic;
    clTemplate.m_pclOwner = pclOwner;
    if (pclOwner)
        vSetCurrentNodeHandler(pclOwner->m_lKnotenHandlerId);
    DWordArray clEntryTypes = clTypes;
    vSetHelpLink(&clTemplate, clStrHelpPath, &clEntryTypes);
    clTemplate.m_clDwAryManagerIds = clGetManagersForTypes(clEntryTypes);
    clTemplate.m_clMapManagerTypes = clGetManagerTypeMap(clEntryTypes);
    clTemplate.m_iImage = iClampImage(iImage);
    clTemplate.m_iOpenImage = iClampImage(iOpenImage);
    return hInsertEntry(hParent, hAfter, clStrCaption, clTemplate);
}

HTREEITEM CTrCtrlNavigation::hInsertChildItem(HTREEITEM hParent, HTREEITEM hAfter, const QString& clStrCaption,
                                              int iImage, int iOpenImage, const QString& clStrHelpPath,
                                              const QString& clStrHelpTopic)
{
    // Sets no table, record or owner. The handler's manager list is the one of the parent's owner,
    // if there is one, and the help type is the sole type the item can get.
    CTreeViewEntry clTemplate;
    clTemplate.m_clStrHelpTopic = clStrHelpTopic;
    if (CTreeViewEntry* pclParentEntry = pclFindEntry(hParent); pclParentEntry && pclParentEntry->m_pclOwner)
        vSetCurrentNodeHandler(pclParentEntry->m_pclOwner->m_lKnotenHandlerId);
    DWordArray clTypes;
    vSetHelpLink(&clTemplate, clStrHelpPath, &clTypes);
    clTemplate.m_clMapManagerTypes = clGetManagerTypeMap(clTypes);
    clTemplate.m_iImage = iClampImage(iImage);
    clTemplate.m_iOpenImage = iClampImage(iOpenImage);
    return hInsertEntry(hParent, hAfter, clStrCaption, clTemplate);
}

HTREEITEM CTrCtrlNavigation::hInsertChildItemImg(HTREEITEM hParent, HTREEITEM hAfter, const QString& clStrCaption,
                                                 int iImage, const QString& clStrHelpPath,
                                                 const QString& clStrHelpTopic)
{
    return hInsertChildItem(hParent, hAfter, clStrCaption, iImage, iImage, clStrHelpPath, clStrHelpTopic);
}

HTREEITEM CTrCtrlNavigation::hInsertItemTypesV(HTREEITEM hParent, HTREEITEM hAfter, const QString& clStrCaption,
                                               int iImage, int iOpenImage, const QString& clStrHelpPath,
                                               const QString& clStrHelpTopic, const QString& clStrLink, long lTableId,
                                               long lRecordId, CKnotenHandlerInterface* pclOwner, ...)
{
    va_list clArgs;
    // pclOwner is the last named argument; the types behind it are int values closed by a 0.
    va_start(clArgs, pclOwner);
    const DWordArray clTypes = clNavigationTypesFromVaList(clArgs);
    va_end(clArgs);
    return hInsertItem(hParent, hAfter, clStrCaption, iImage, iOpenImage, clStrHelpPath, clStrHelpTopic, clStrLink,
                       lTableId, lRecordId, pclOwner, clTypes);
}

HTREEITEM CTrCtrlNavigation::hInsertItemImgTypesV(HTREEITEM hParent, HTREEITEM hAfter, const QString& clStrCaption,
                                                  int iImage, const QString& clStrHelpPath,
                                                  const QString& clStrHelpTopic, const QString& clStrLink,
                                                  long lTableId, long lRecordId, CKnotenHandlerInterface* pclOwner,
                                                  ...)
{
    va_list clArgs;
    va_start(clArgs, pclOwner);
    const DWordArray clTypes = clNavigationTypesFromVaList(clArgs);
    va_end(clArgs);
    return hInsertItem(hParent, hAfter, clStrCaption, iImage, iImage, clStrHelpPath, clStrHelpTopic, clStrLink,
                       lTableId, lRecordId, pclOwner, clTypes);
}

HTREEITEM CTrCtrlNavigation::hInsertItemImg(HTREEITEM hParent, HTREEITEM hAfter, const QString& clStrCaption,
                                            int iImage, const QString& clStrHelpPath, const QString& clStrHelpTopic,
                                            const QString& clStrLink, long lTableId, long lRecordId,
                                            CKnotenHandlerInterface* pclOwner, const DWordArray& clTypes)
{
    return hInsertItem(hParent, hAfter, clStrCaption, iImage, iImage, clStrHelpPath, clStrHelpTopic, clStrLink,
                       lTableId, lRecordId, pclOwner, clTypes);
}

HTREEITEM CTrCtrlNavigation::hInsertItemType(HTREEITEM hParent, HTREEITEM hAfter, const QString& clStrCaption,
                                             int iImage, int iOpenImage, const QString& clStrHelpPath,
                                             const QString& clStrHelpTopic, const QString& clStrLink, long lTableId,
                                             long lRecordId, CKnotenHandlerInterface* pclOwner, std::uint32_t dwType)
{
    return hInsertItem(hParent, hAfter, clStrCaption, iImage, iOpenImage, clStrHelpPath, clStrHelpTopic, clStrLink,
                       lTableId, lRecordId, pclOwner, DWordArray{dwType});
}

HTREEITEM CTrCtrlNavigation::hInsertItemImgType(HTREEITEM hParent, HTREEITEM hAfter, const QString& clStrCaption,
                                                int iImage, const QString& clStrHelpPath,
                                                const QString& clStrHelpTopic, const QString& clStrLink,
                                                long lTableId, long lRecordId, CKnotenHandlerInterface* pclOwner,
                                                std::uint32_t dwType)
{
    return hInsertItemType(hParent, hAfter, clStrCaption, iImage, iImage, clStrHelpPath, clStrHelpTopic, clStrLink,
                           lTableId, lRecordId, pclOwner, dwType);
}

HTREEITEM CTrCtrlNavigation::hInsertEntry(HTREEITEM hParent, HTREEITEM hAfter, const QString& clStrCaption,
                                          const CTreeViewEntry& clTemplate)
{
    QTreeWidgetItem* pclParent = pclParentOrRoot(hParent);
    // A parent without an entry is turned down with null. Its handle is only looked up here, not
    // followed.
    if (pclParent != invisibleRootItem() && m_clMapEntries.find(pclParent) == m_clMapEntries.end())
        return nullptr;
    // The end is the default; it also holds for null, TVI_LAST, TVI_ROOT and an item that is no
    // child of this parent. Behind a sibling at position 2 the new item gets position 3.
    int iPosition = pclParent->childCount();
    if (hAfter == TVI_FIRST)
        iPosition = 0;
    else if (hAfter == TVI_SORT)
        iPosition = iNavigationSortedPosition(pclParent, clStrCaption);
    else if (hAfter && hAfter != TVI_LAST && hAfter != TVI_ROOT) {
        const int iAfter = pclParent->indexOfChild(hAfter);
        if (iAfter >= 0)
            iPosition = iAfter + 1;
    }
    auto* pclItem = new QTreeWidgetItem(QStringList{clStrCaption});
    pclParent->insertChild(iPosition, pclItem);
    vShowImage(pclItem, clTemplate.m_iImage);
    auto pclEntry = std::make_unique<CTreeViewEntry>(clTemplate);
    // The new item starts without a last manager, whatever the template holds.
    pclEntry->m_lLastManagerId = 0;
    // The reference stays valid after the move below, because the map takes over the object
    // itself.
    CTreeViewEntry& clEntry = *pclEntry;
    m_clMapEntries[pclItem] = std::move(pclEntry);
    // Selects the record being sought as soon as its item is in the tree again; record ID 0 means
    // nothing is sought. The entry must be in the map first, as fSelectItem refuses items without
    // one.
    if (m_lReselectRecordId != 0 && clEntry.m_lRecordId == m_lReselectRecordId
        && clEntry.m_lTableId == m_lReselectTableId)
        fSelectItem(pclItem);
    return pclItem;
}

// ---- Changing and deleting

void CTrCtrlNavigation::vModifyItem(HTREEITEM hItemIdIn, const QString* pclStrCaption, const QString* pclStrHelpPath,
                                    const QString* pclStrHelpTopic, const QString* pclStrLink,
                                    const DWordArray* pclIds, long lPosition, int iImage, int iOpenImage)
{
    if (!KESTRUM_CHECK(hItemIdIn != NULL))
        return;
    // Null pointers and -1 leave their part unchanged. lPosition is a record ID, not an index: the
    // item goes behind the sibling with that ID, or to the front for 0.
    CTreeViewEntry* pclEntry = pclFindEntry(hItemIdIn);
    if (!pclEntry)
        return;
    if (pclStrCaption)
        hItemIdIn->setText(0, *pclStrCaption);
    if (pclStrLink)
        pclEntry->m_clStrLink = *pclStrLink;
    if (pclStrHelpPath)
        vSetHelpLink(pclEntry, *pclStrHelpPath, nullptr);
    if (pclStrHelpTopic)
        pclEntry->m_clStrHelpTopic = *pclStrHelpTopic;
    if (pclIds)
        pclEntry->m_clDwAryIds = *pclIds;
    if (iImage != -1) {
        pclEntry->m_iImage = iClampImage(iImage);
        vSetItemImages(hItemIdIn, 1);
    }
    if (iOpenImage != -1) {
        pclEntry->m_iOpenImage = iClampImage(iOpenImage);
        vSetItemImages(hItemIdIn, 2);
    }
    if (lPosition == -1 || lPosition == pclEntry->m_lRecordId)
        return;
    QTreeWidgetItem* pclParent = hItemIdIn->parent() ? hItemIdIn->parent() : invisibleRootItem();
    const int iOwn = pclParent->indexOfChild(hItemIdIn);
    HTREEITEM hSibling = nullptr;
    if (lPosition > 0) {
        // hFindChildItem searches whole subtrees, so the hit can be the item itself, one below it
        // or one deeper under the parent. The item is moved only behind a true sibling.
        hSibling = hFindChildItem(pclParent == invisibleRootItem() ? nullptr : pclParent, pclEntry->m_lTableId, lPosition);
        if (!hSibling || hSibling == hItemIdIn || fIsBelow(hSibling, hItemIdIn))
            return;
        if (hSibling->parent() != hItemIdIn->parent())
            return;
        // Already directly behind that sibling: nothing moves, and the selection is left alone as
        // well.
        if (pclParent->indexOfChild(hSibling) == iOwn - 1)
            return;
    } else if (iOwn == 0) {
        return;
    }
    // The item moves with its subtree, keeping its handle and its entry;
    // what was expanded stays expanded.
    QList<HTREEITEM> clExpanded;
    for (HTREEITEM hItem : clGetDescendants(hItemIdIn))
        if (hItem->isExpanded())
            clExpanded.append(hItem);
    const bool fWasExpanded = hItemIdIn->isExpanded();
    const bool fWasCurrent = currentItem() == hItemIdIn;
    // Silent, since taking the item out can change the current item and opening it again signals:
    // neither may ask the managers, fill lazy children or report a selection.
    m_fSilentChange = true;
    pclParent->takeChild(iOwn);
    // The index is read after takeChild, because siblings behind the gap have moved up. For an
    // item at 0 that goes behind the sibling at 2, the sibling is now at 1 and the target is 2.
    const int iTarget = hSibling ? pclParent->indexOfChild(hSibling) + 1 : 0;
    pclParent->insertChild(iTarget, hItemIdIn);
    hItemIdIn->setExpanded(fWasExpanded);
    for (HTREEITEM hItem : clExpanded)
        hItem->setExpanded(true);
    if (fWasCurrent)
        setCurrentItem(hItemIdIn);
    m_fSilentChange = false;
    // An item that was not current is selected now, with the usual question to the managers; one
    // that was current has been made so again silently.
    if (!fWasCurrent)
        fSelectItem(hItemIdIn);
}

HTREEITEM CTrCtrlNavigation::hFindChildItem(HTREEITEM hParent, long lTableId, long lRecordId)
{
    // Takes the first hit in the order of clGetDescendants, where deeper items come before their
    // ancestors. A null parent searches the whole tree.
    for (HTREEITEM hItem : clGetDescendants(hParent)) {
        const CTreeViewEntry* pclEntry = pclFindEntry(hItem);
        if (pclEntry && pclEntry->m_lTableId == lTableId && pclEntry->m_lRecordId == lRecordId)
            return hItem;
    }
    return nullptr;
}

void CTrCtrlNavigation::vForgetEntries(HTREEITEM hItem)
{
    // Drops what the tree remembers of the subtree, children first, while the items still exist.
    for (int i = 0; i < hItem->childCount(); ++i)
        vForgetEntries(hItem->child(i));
    m_clMapEntries.erase(hItem);
    m_clMapLazySources.remove(hItem);
    // A selection change to this item is under way: the marker tells CKestromNav::fOnSelChanging
    // that its target went while the manager was being asked, so that it refuses the change.
    if (m_hNewItem == hItem)
        m_hNewItem = HTREEITEM_DELETED;
    if (m_hActiveItem == hItem)
        m_hActiveItem = nullptr;
}

void CTrCtrlNavigation::vDeleteItem(HTREEITEM hItem)
{
    if (!hItem || m_clMapEntries.find(hItem) == m_clMapEntries.end())
        return;
    // Read before the delete, after which hItem may not be touched.
    QTreeWidgetItem* pclParent = hItem->parent();
    // Must precede the delete, which destroys the children that vForgetEntries walks through.
    vForgetEntries(hItem);
    delete hItem;
    // A parent that lost its last child has nothing left to show open and gets its closed picture.
    if (pclParent && pclParent->childCount() == 0)
        vSetItemImages(pclParent, 1);
}

void CTrCtrlNavigation::vDeleteAllItems()
{
    // Emptying the tree neither asks the managers nor reports a selection. The entries are still
    // there while clear() removes the items.
    m_fSilentChange = true;
    clear();
    m_fSilentChange = false;
    m_clMapEntries.clear();
    m_clMapLazySources.clear();
    m_hActiveItem = nullptr;
    // Only a change under way has a target to mark; null stays null.
    if (m_hNewItem)
        m_hNewItem = HTREEITEM_DELETED;
}

// ---- Pictures

int CTrCtrlNavigation::iAddBitmapMasked(const QPixmap& clBitmap, std::uint32_t dwMaskColor)
{
    // Returns the number of the first picture added, or -1 for an empty pixmap. Further pictures
    // of the strip have the numbers that follow.
    if (clBitmap.isNull())
        return -1;
    QPixmap clMasked = clBitmap;
    // The colour has red in its lowest byte: 0x0000FF means red 255, green 0, blue 0.
    const QColor clMask(dwMaskColor & 0xFF, (dwMaskColor >> 8) & 0xFF, (dwMaskColor >> 16) & 0xFF);
    clMasked.setMask(clBitmap.createMaskFromColor(clMask, Qt::MaskInColor));
    const int iFirst = static_cast<int>(m_clImageList.size());
    // A strip 60 pixels wide gives 3 pictures; one of 50 gives 2 and its last 10 columns are
    // dropped; one narrower than 20 still gives 1.
    const int iCount = qMax(1, clMasked.width() / s_iNavigationImageSize);
    for (int i = 0; i < iCount; ++i)
        m_clImageList.append(QIcon(clMasked.copy(i * s_iNavigationImageSize, 0, s_iNavigationImageSize,
                                                 qMin(clMasked.height(), s_iNavigationImageSize))));
    return iFirst;
}

int CTrCtrlNavigation::iAddBitmap(const QPixmap& clBitmap)
{
    return iAddBitmapMasked(clBitmap, s_dwNavigationTransparent);
}

void CTrCtrlNavigation::vSetItemImages(HTREEITEM hItem, int iWhich)
{
    // iWhich 2 takes the open picture, another value the closed one.
    const CTreeViewEntry* pclEntry = pclFindEntry(hItem);
    if (pclEntry)
        vShowImage(hItem, iWhich == 2 ? pclEntry->m_iOpenImage : pclEntry->m_iImage);
}

// ---- Reading the tree

CTreeViewEntry* CTrCtrlNavigation::pclFindEntry(HTREEITEM hItem)
{
    // The handle serves only as a key and is not followed, so CKestromNav::fSelectPendingItem can
    // ask here about an item that may have been deleted.
    const auto it = m_clMapEntries.find(hItem);
    return it == m_clMapEntries.end() ? nullptr : it->second.get();
}

CTreeViewEntry* CTrCtrlNavigation::pclGetCurrentEntry()
{
    return pclFindEntry(hGetSelectedItem());
}

HTREEITEM CTrCtrlNavigation::hGetSelectedItem() const
{
    // The current item stands for the selected one, since CNavigationSelectionGate keeps the
    // selection on it.
    return currentItem();
}

QString CTrCtrlNavigation::cStrGetItemText(HTREEITEM hItem)
{
    // The entry is looked up before the item is touched; a handle without one gives an empty text.
    return pclFindEntry(hItem) ? hItem->text(0) : QString();
}

HTREEITEM CTrCtrlNavigation::hGetParentItem(HTREEITEM hItem)
{
    // Null both for an item of the top level and for one without an entry.
    return pclFindEntry(hItem) ? hItem->parent() : nullptr;
}

void CTrCtrlNavigation::vSetItemBold(HTREEITEM hItem, bool fBold)
{
    if (!pclFindEntry(hItem))
        return;
    QFont clFont = hItem->font(0);
    clFont.setBold(fBold);
    hItem->setFont(0, clFont);
}

// The source is kept as a plain pointer until the first expansion takes it or the item is deleted,
// so it must live that long. Null withdraws it.
void CTrCtrlNavigation::vSetLazyChildren(HTREEITEM hItem, CLazyChildrenSource* pclSource)
{
    if (!pclFindEntry(hItem))
        return;
    if (pclSource) {
        m_clMapLazySources.insert(hItem, pclSource);
        hItem->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    } else {
        m_clMapLazySources.remove(hItem);
        hItem->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
    }
}

HTREEITEM CTrCtrlNavigation::hGetSelectedTopItem()
{
    HTREEITEM hItem = currentItem();
    while (hItem && hItem->parent())
        hItem = hItem->parent();
    return hItem;
}

void CTrCtrlNavigation::vCollectDescendants(HTREEITEM hItem, QList<HTREEITEM>& clOut)
{
    // Two passes: first what lies below each child, then the children themselves. For A with
    // children B and C, and D below B, the order from A is D, B, C.
    for (int i = 0; i < hItem->childCount(); ++i)
        vCollectDescendants(hItem->child(i), clOut);
    for (int i = 0; i < hItem->childCount(); ++i)
        clOut.append(hItem->child(i));
}

// The list is a copy of the handles: it does not follow later changes of the tree, and a handle in
// it must not be used once its item is deleted.
QList<HTREEITEM> CTrCtrlNavigation::clGetDescendants(HTREEITEM hItem)
{
    QList<HTREEITEM> clOut;
    vCollectDescendants(pclParentOrRoot(hItem), clOut);
    return clOut;
}

QList<HTREEITEM> CTrCtrlNavigation::clGetChildren(HTREEITEM hItem)
{
    QTreeWidgetItem* pclParent = pclParentOrRoot(hItem);
    QList<HTREEITEM> clOut;
    clOut.reserve(pclParent->childCount());
    for (int i = 0; i < pclParent->childCount(); ++i)
        clOut.append(pclParent->child(i));
    return clOut;
}

bool CTrCtrlNavigation::fIsBelow(HTREEITEM hItem, HTREEITEM hAncestor)
{
    // An item is not below itself, so collapsing the selected item does not count as hiding the
    // selection.
    if (!hItem || hItem == hAncestor)
        return false;
    // Null and the root have every item below them; the climb along parent() would meet neither.
    if (!hAncestor || hAncestor == TVI_ROOT)
        return true;
    for (QTreeWidgetItem* pclUp = hItem->parent(); pclUp; pclUp = pclUp->parent())
        if (pclUp == hAncestor)
            return true;
    return false;
}

bool CTrCtrlNavigation::fIsSelectionBelow(HTREEITEM hItem)
{
    return fIsBelow(currentItem(), hItem);
}

QList<HTREEITEM> CTrCtrlNavigation::clFindItems(HTREEITEM hParent, long lTableId, long lRecordId,
                                                long lParentTableId, long lParentRecordId)
{
    QList<HTREEITEM> clOut;
    for (HTREEITEM hItem : clGetDescendants(hParent)) {
        const CTreeViewEntry* pclEntry = pclFindEntry(hItem);
        if (!pclEntry || pclEntry->m_lTableId != lTableId || pclEntry->m_lRecordId != lRecordId)
            continue;
        // The parent filters are optional: a table ID outside 1 to 29, or a record ID of 0 or
        // less, accepts any parent. An item of the top level has no parent entry and passes
        // whatever is asked.
        const CTreeViewEntry* pclParentEntry = pclFindEntry(hItem->parent());
        if (pclParentEntry) {
            if (lParentTableId >= 1 && lParentTableId <= 29 && pclParentEntry->m_lTableId != lParentTableId)
                continue;
            if (lParentRecordId > 0 && pclParentEntry->m_lRecordId != lParentRecordId)
                continue;
        }
        clOut.append(hItem);
    }
    return clOut;
}

// ---- Expanding, collapsing and selecting

bool CTrCtrlNavigation::fCanExpand(HTREEITEM hItem) const
{
    // An item whose children are still to be filled counts as well, else vExpandItem would skip it
    // and they would not be requested.
    return hItem->childCount() > 0 || m_clMapLazySources.contains(hItem);
}

void CTrCtrlNavigation::vExpandItem(HTREEITEM hItem, bool fExpand)
{
    // An item without children has nothing to open: it never counts as expanded.
    if (hItem && (!fExpand || fCanExpand(hItem)))
        hItem->setExpanded(fExpand);
}

bool CTrCtrlNavigation::fExpandDescendants(HTREEITEM hItem, bool fExpand)
{
    for (int i = 0; i < hItem->childCount(); ++i) {
        HTREEITEM hChild = hItem->child(i);
        // Works from the bottom up: the subtree is set before the child itself, and the item
        // passed in is left to the caller.
        fExpandDescendants(hChild, fExpand);
        // Needed for items already in the wanted state: setExpanded does not signal for them, so
        // the slots that set the pictures do not run.
        if (hChild->childCount() > 0)
            vSetItemImages(hChild, fExpand ? 2 : 1);
        vExpandItem(hChild, fExpand);
    }
    return true;
}

void CTrCtrlNavigation::vExpandAll()
{
    for (HTREEITEM hTop : clGetChildren(nullptr)) {
        // Opening the top item first fills its lazy children, so that fExpandDescendants finds
        // them.
        vExpandItem(hTop, true);
        fExpandDescendants(hTop, true);
        if (hTop->childCount() > 0)
            vSetItemImages(hTop, 2);
    }
}

void CTrCtrlNavigation::vCollapseAll()
{
    for (HTREEITEM hTop : clGetChildren(nullptr)) {
        // Closing the top item first lets CKestromNav::vOnItemCollapsing move a selection from
        // inside onto it. Once it has, closing the descendants no longer touches the selection.
        vExpandItem(hTop, false);
        fExpandDescendants(hTop, false);
        if (hTop->childCount() > 0)
            vSetItemImages(hTop, 1);
    }
}

bool CTrCtrlNavigation::fSelectItem(HTREEITEM hItem)
{
    if (!hItem || !pclFindEntry(hItem))
        return false;
    // The change goes through the gate, which can refuse it without a word; the comparison below
    // tells the caller whether it took place.
    setCurrentItem(hItem);
    return currentItem() == hItem;
}

bool CTrCtrlNavigation::fAllowCurrentChange(HTREEITEM hOld, HTREEITEM hNew)
{
    // Without a callback every change is allowed, and during a silent one nobody is asked.
    if (m_fSilentChange || !m_fnSelChanging)
        return true;
    return m_fnSelChanging(hOld, hNew);
}

void CTrCtrlNavigation::vOnCurrentChanged(HTREEITEM hOld, HTREEITEM hNew)
{
    if (!m_fSilentChange)
        emit sigSelChanged(hOld, hNew);
}

void CTrCtrlNavigation::vOnItemExpanded(QTreeWidgetItem* pclItem)
{
    // The reopening in vOnItemCollapsed and the move in vModifyItem come through here too, and
    // must neither fill children nor change pictures.
    if (m_fSilentChange)
        return;
    // take() removes the source before it is used, so that opening the item again during the
    // filling does not request the children twice.
    if (CLazyChildrenSource* pclSource = m_clMapLazySources.take(pclItem)) {
        pclItem->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
        pclSource->vFillChildren(*this, pclItem);
    }
    vSetItemImages(pclItem, 2);
}

void CTrCtrlNavigation::vOnItemCollapsed(QTreeWidgetItem* pclItem)
{
    if (m_fSilentChange)
        return;
    // Qt reports a collapse after it has happened, so a refusal is carried out by opening the item
    // again, silently. The receiver answers through the pointer and must be connected directly,
    // since fAllow is read as soon as emit returns.
    bool fAllow = true;
    emit sigItemCollapsing(pclItem, &fAllow);
    if (!fAllow) {
        m_fSilentChange = true;
        pclItem->setExpanded(true);
        m_fSilentChange = false;
        return;
    }
    vSetItemImages(pclItem, 1);
}

// ---- Keys

bool CTrCtrlNavigation::fHookKeyDown(QKeyEvent* pclEvent)
{
    // The menu handler gets the key first; one that it takes neither moves the selection nor
    // starts the arrow-key delay.
    if (m_pclMenuHandler && m_pclMenuHandler->fOnKeyDown(pclEvent))
        return true;
    const int iKey = pclEvent->key();
    if (iKey == Qt::Key_Left || iKey == Qt::Key_Up || iKey == Qt::Key_Right || iKey == Qt::Key_Down) {
        // CKestromNav::fOnSelChanging uses the flag up at the next change and counts the delay
        // from this time. With a delay of 300 and a key at 1000, a change at 1100 leaves 200 ms to
        // wait.
        m_fKeySelect = true;
        m_dwKeyTime = NavigationClock::iNowMs();
    }
    return false;
}

bool CTrCtrlNavigation::fHookKeyUp(QKeyEvent* pclEvent)
{
    return m_pclMenuHandler && m_pclMenuHandler->fOnKeyUp(pclEvent);
}

void CTrCtrlNavigation::keyPressEvent(QKeyEvent* pclEvent)
{
    // The hook runs before the base class, which moves the current item on an arrow key: the key
    // time must be noted by then.
    if (fHookKeyDown(pclEvent)) {
        pclEvent->accept();
        return;
    }
    // Shift+F10 asks for the context menu as the Menu key does.
    if (pclEvent->key() == Qt::Key_F10 && pclEvent->modifiers() == Qt::ShiftModifier) {
        // A keyboard request has no mouse position, so the middle of the tree is used. sendEvent
        // returns only after the event is handled, which lets clMenu live on the stack.
        const QPoint clCentre = rect().center();
        QContextMenuEvent clMenu(QContextMenuEvent::Keyboard, clCentre, mapToGlobal(clCentre), pclEvent->modifiers());
        QCoreApplication::sendEvent(this, &clMenu);
        pclEvent->accept();
        return;
    }
    QTreeWidget::keyPressEvent(pclEvent);
}

void CTrCtrlNavigation::keyReleaseEvent(QKeyEvent* pclEvent)
{
    // A release that the menu handler takes does not reach the base class, as with the press.
    if (fHookKeyUp(pclEvent)) {
        pclEvent->accept();
        return;
    }
    QTreeWidget::keyReleaseEvent(pclEvent);
}
