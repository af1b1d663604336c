// The hit list view.
#include "Portwarden/Dialoge/CHttpSvrView.h"

#include "Portwarden/Dialoge/CHttpSvrDoc.h"
#include "Portwarden/WebServer/CProgramReaper.h"

#include <QApplication>
#include <QHeaderView>
#include <QMenu>
#include <QStyle>

#include <array>

namespace {

// Shows the document's hits as a list with one row per folder and name, compared without case. A
// request first looks for its row by the exact file path; when that misses, or the row is now
// spelled differently, a full hit is built and merged by the folded key. Repeated hits change
// their row in place and wait for a timer that redraws them together, while a merge redraws at
// once. The row item makes its texts, icon and sort order from the hit on demand. Both hashes and
// the waiting list hold plain pointers to rows the tree owns, so a row must leave all three when
// it is deleted.
class CHitItem : public QTreeWidgetItem {
public:
    explicit CHitItem(const HitDocument& clHit)
        : m_clHit(clHit)
    {
    }

    // Replaces the whole hit, count included, so the caller has to add up the old count first, as
    // pclMerge does.
    void vSet(const HitDocument& clHit)
    {
        m_clHit = clHit;
        emitDataChanged();
    }
    const HitDocument& clGetHit() const { return m_clHit; }
    // Changed in place; the list learns of it with vShowChange.
    HitDocument& clChangeHit() { return m_clHit; }
    void vShowChange() { emitDataChanged(); }

    // Set while the row stands in m_aclChanged, so a burst of hits enters it just once;
    // vRedrawChanged clears it.
    bool m_fChangeWaiting = false;   // on the list of rows to redraw

    // The texts and the image are made when the list shows them, not with every hit.
    QVariant data(int iColumn, int iRole) const override
    {
        if (iRole == Qt::DisplayRole) {
            switch (iColumn) {
            case CHttpSvrView::ColName: return m_clHit.clStrName;
            case CHttpSvrView::ColFolder: return m_clHit.clStrFolder;
            case CHttpSvrView::ColHits: return QString::number(m_clHit.iHits);
            case CHttpSvrView::ColTime: return m_clHit.clTime.toString("MM/dd/yy HH:mm:ss");
            case CHttpSvrView::ColReferer: return m_clHit.clStrReferer;
            case CHttpSvrView::ColUrl: return m_clHit.clStrUrl;
            default: break;
            }
        } else if (iColumn == 0 && iRole == Qt::DecorationRole) {
            return clIcon(m_clHit.iImage());
        } else if (iColumn == 0 && iRole == Qt::UserRole) {
            return m_clHit.iImage();
        }
        return QTreeWidgetItem::data(iColumn, iRole);
    }

    bool operator<(const QTreeWidgetItem& clOther) const override
    {
        const HitDocument& a = m_clHit;
        // The cast relies on the rows of the list being CHitItem objects, as pclMerge creates
        // them.
        const HitDocument& b = static_cast<const CHitItem&>(clOther).m_clHit;
        // Qt sorts ascending by operator<; each column's order is written as "a comes first".
        switch (treeWidget() ? treeWidget()->sortColumn() : 0) {
        case CHttpSvrView::ColHits: return a.iHits > b.iHits;
        case CHttpSvrView::ColTime: return a.clTime > b.clTime;
        case CHttpSvrView::ColReferer: return a.clStrReferer.compare(b.clStrReferer, Qt::CaseInsensitive) < 0;
        case CHttpSvrView::ColUrl: return a.clStrUrl.compare(b.clStrUrl, Qt::CaseInsensitive) < 0;
        case CHttpSvrView::ColFolder: return a.clStrFolder.compare(b.clStrFolder, Qt::CaseInsensitive) < 0;
        default: break;
        }
        // The name column groups before it compares names: folders first, then status 200, then
        // the other statuses rising, so 0 comes before 304 and 304 before 404. Two rows that both
        // have status 404 count as equal here; their names are not looked at.
        if (a.fIsFolder != b.fIsFolder)
            return a.fIsFolder;
        if ((a.iStatus == 200) != (b.iStatus == 200))
            return a.iStatus == 200;
        if (a.iStatus != 200)
            return a.iStatus < b.iStatus;
        const int iName = a.clStrName.compare(b.clStrName, Qt::CaseInsensitive);
        return iName != 0 ? iName < 0 : a.clStrFolder.compare(b.clStrFolder, Qt::CaseInsensitive) < 0;
    }

private:
    // The style loads an icon from its images each time it is asked: once per image is enough.
    static const QIcon& clIcon(int iImage)
    {
        // The order is that of the numbers from HitDocument::iImage. A new image number needs its
        // entry here too, as the array is indexed without a check.
        static const QStyle::StandardPixmap s_aPixmaps[] = {
            QStyle::SP_FileIcon, QStyle::SP_DirIcon, QStyle::SP_ComputerIcon,
            QStyle::SP_MessageBoxCritical, QStyle::SP_ArrowForward, QStyle::SP_MessageBoxInformation,
        };
        // Filled at the first call and not at program start, because the style can be asked only
        // once the application exists.
        static const std::array<QIcon, std::size(s_aPixmaps)> s_aclIcons = [] {
            std::array<QIcon, std::size(s_aPixmaps)> aclIcons;
            for (std::size_t i = 0; i < aclIcons.size(); ++i)
                aclIcons[i] = QApplication::style()->standardIcon(s_aPixmaps[i]);
            return aclIcons;
        }();
        return s_aclIcons[std::size_t(iImage)];
    }

    HitDocument m_clHit;
};

// Rows changed by hits are redrawn together at most this long after.
constexpr int s_iRedrawDelayMs = 100;

} // namespace

CHttpSvrView::CHttpSvrView(CHttpSvrDoc& clDoc, QWidget* pclParent)
    : QTreeWidget(pclParent)
{
    setObjectName("HttpSvrView");
    setRootIsDecorated(false);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setHeaderLabels({"Angefordertes Objekt", "Verzeichnis", "Anforderungen", "letzte Anforderung",
                     "Zuletzt Angefordert von", "Letzte URL"});
    // One width per column, in the order of the Column enum and of the header labels above.
    const int aiWidths[] = {150, 200, 100, 140, 225, 200};
    for (int i = 0; i < 6; ++i)
        header()->resizeSection(i, aiWidths[i]);
    header()->setSectionsClickable(true);
    // Automatic sorting is not switched on here: a click sorts once, and rows added later go to
    // the top again. The order passed is the same each time, so a second click does not reverse
    // the column.
    connect(header(), &QHeaderView::sectionClicked, this, [this](int iColumn) { sortItems(iColumn, Qt::AscendingOrder); });
    connect(&clDoc, &CHttpSvrDoc::hitAdded, this,
            [this](const CRequestInfoPtr& pclRequest) { vAddRequest(*pclRequest); });
    connect(this, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* pclItem) {
        // A double click while several rows are selected opens nothing.
        if (selectedItems().size() == 1)
            vOpenRow(pclItem);
    });
    m_clRedrawTimer.setSingleShot(true);
    m_clRedrawTimer.setInterval(s_iRedrawDelayMs);
    connect(&m_clRedrawTimer, &QTimer::timeout, this, &CHttpSvrView::vRedrawChanged);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, &CHttpSvrView::vShowContextMenu);
}

// Folder "C:\Web\" with name "Index.HTM" gives the same key as "c:\web\" with "index.htm".
QString CHttpSvrView::cStrRowKey(const HitDocument& clHit)
{
    // Name and folder compare without case; a separator neither can hold keeps them apart.
    return clHit.clStrFolder.toCaseFolded() + QChar(0) + clHit.clStrName.toCaseFolded();
}

// The new hit's fields replace those of the row, its spelling of folder and name included, and the
// counts add up: a row with 4 hits that takes one more shows 5.
QTreeWidgetItem* CHttpSvrView::pclMerge(const HitDocument& clHit)
{
    const QString clStrKey = cStrRowKey(clHit);
    // For a new key the hash enters a null pointer, and the reference lets the code below fill
    // that entry without a second search. The hash must not be changed while the reference is in
    // use.
    QTreeWidgetItem*& pclRow = m_clRows[clStrKey];
    if (pclRow) {
        auto* pclItem = static_cast<CHitItem*>(pclRow);
        HitDocument clNew = clHit;
        clNew.iHits += pclItem->clGetHit().iHits;
        pclItem->vSet(clNew);
        return pclRow;
    }
    pclRow = new CHitItem(clHit);
    // From here on the tree owns the item.
    insertTopLevelItem(0, pclRow);
    return pclRow;
}

void CHttpSvrView::vAddRequest(const CRequestInfo& clRequest)
{
    // A file asked for again as its row last had it: the row is found by the path as it
    // stands, without the key that compares without case.
    const QString& clStrPath = clRequest.m_clStrFilePath;
    const auto it = m_clRowsByPath.constFind(clStrPath);
    if (it != m_clRowsByPath.constEnd()) {
        auto* pclItem = static_cast<CHitItem*>(*it);
        HitDocument& clHit = pclItem->clChangeHit();
        // The row may have changed its spelling since this path was entered: after "A.htm", a
        // request for "a.htm" renames the same row, and "A.htm" no longer fits it. The sizes
        // ensure that folder and name together cover the whole path. On a mismatch the merge below
        // runs and takes over the new spelling.
        if (clHit.clStrFolder.size() + clHit.clStrName.size() == clStrPath.size() && clStrPath.startsWith(clHit.clStrFolder)
            && clStrPath.endsWith(clHit.clStrName)) {
            clHit.vTakeRequest(clRequest);
            ++clHit.iHits;
            // The row holds the hit at once; the list redraws its changed rows a moment later.
            if (!pclItem->m_fChangeWaiting) {
                pclItem->m_fChangeWaiting = true;
                m_aclChanged.append(pclItem);
                // A running timer is not started again, so steady traffic cannot keep pushing the
                // redraw back.
                if (!m_clRedrawTimer.isActive())
                    m_clRedrawTimer.start();
            }
            return;
        }
    }
    // Several spellings may lead to the same row; an entry already there for this path is
    // overwritten.
    m_clRowsByPath.insert(clStrPath, pclMerge(HitDocument::clFromRequest(clRequest)));
}

void CHttpSvrView::vRedrawChanged()
{
    // The list is emptied before the loop, so a hit that comes in during the redraw can enter its
    // row anew.
    for (QTreeWidgetItem* pclRow : std::exchange(m_aclChanged, {})) {
        auto* pclItem = static_cast<CHitItem*>(pclRow);
        pclItem->m_fChangeWaiting = false;
        pclItem->vShowChange();
    }
}

void CHttpSvrView::vClearList()
{
    // The pointers go before clear() deletes the rows they lead to. A redraw timer still running
    // then finds an empty list.
    m_clRows.clear();
    m_clRowsByPath.clear();
    m_aclChanged.clear();
    clear();
}

void CHttpSvrView::vClearRow(QTreeWidgetItem* pclItem)
{
    // The key is made from the row's own hit, so this must happen while the item still exists.
    m_clRows.remove(cStrRowKey(static_cast<CHitItem*>(pclItem)->clGetHit()));
    // The row may be entered under several spellings, so the entries are searched by pointer and
    // not by its present path.
    m_clRowsByPath.removeIf([pclItem](const auto& it) { return it.value() == pclItem; });
    m_aclChanged.removeOne(pclItem);
    // Deleting the item also takes it out of the tree.
    delete pclItem;
}

// Answers null for a row number outside the list. The pointer holds only until the row is cleared,
// and later requests change the hit behind it.
const HitDocument* CHttpSvrView::pclGetHit(int iRow) const
{
    const auto* pclItem = static_cast<const CHitItem*>(topLevelItem(iRow));
    return pclItem ? &pclItem->clGetHit() : nullptr;
}

void CHttpSvrView::vOpenRow(QTreeWidgetItem* pclItem)
{
    const HitDocument& clHit = static_cast<CHitItem*>(pclItem)->clGetHit();
    // A program's row is not opened even with status 200, nor is a row with any other status.
    if (clHit.iStatus != 200 || clHit.iProgramKind != 0)
        return;
    // "Open" and "Edit" both go to the desktop's handler of the file.
    CProgramReaper::vOpenForUser(clHit.clStrFolder + clHit.clStrName);
}

void CHttpSvrView::vShowContextMenu(const QPoint& clPos)
{
    const QList<QTreeWidgetItem*> aclSelected = selectedItems();
    if (aclSelected.size() != 1)
        return;
    QTreeWidgetItem* pclItem = aclSelected.first();
    const HitDocument& clHit = static_cast<CHitItem*>(pclItem)->clGetHit();
    QMenu clMenu(this);
    // The same condition as in vOpenRow; the two must stay in step, or the menu offers entries
    // that do nothing.
    if (clHit.iStatus == 200 && clHit.iProgramKind == 0) {
        clMenu.addAction("&Open", this, [this, pclItem] { vOpenRow(pclItem); });
        clMenu.addAction("&Edit", this, [this, pclItem] { vOpenRow(pclItem); });
        clMenu.addSeparator();
    }
    clMenu.addAction("&Clear", this, [this, pclItem] { vClearRow(pclItem); });
    // The position arrives in the coordinates of the viewport, not of the whole widget with its
    // header.
    clMenu.exec(viewport()->mapToGlobal(clPos));
}
