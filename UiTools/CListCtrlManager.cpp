/*
 * Keeps a list of text rows with an id each, on top of a tree widget's top-level items. Texts
 * travel column by column: list number c holds the texts of column c, and entry r of each list
 * belongs to row r. The public insert methods meet in vInsertRows, while reading and removing meet
 * in vGetEntries and vTakeEntries. vSetColumns should come first, since it empties the list and
 * sets the column count and alignments that insertion uses. Sorting compares cells by the type of
 * their column.
 */
#include "UiTools/CListCtrlManager.h"

#include "BasicTools/VersionCompare.h"
#include "Exception/CPellmoorException.h"

#include <QDateTime>
#include <QHeaderView>
#include <QLocale>

#include <optional>

namespace {

// Only the low two bits of the format choose the alignment; a value that is neither right nor
// centre falls back to left.
Qt::Alignment eListManagerAlignment(int iFormat)
{
    switch (iFormat & 3) {
    case CListCtrlManager::LVCFMT_RIGHT: return Qt::AlignRight | Qt::AlignVCenter;
    case CListCtrlManager::LVCFMT_CENTER: return Qt::AlignHCenter | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

[[noreturn]] void vThrowListManagerError(const char* pszOperation)
{
    throw CPellmoorException(QStringLiteral("Fehler bei %1 in ListControl m_clLbUsedTreeView").arg(QLatin1String(pszOperation)),
                             BORVANE_POSITION);
}

// A date and time as the user's locale writes it, with a short or a four-digit year.
std::optional<QDateTime> oclListManagerDateTime(const QString& clStrText)
{
    // Collects the locale's short and long patterns, with and without time, and tries them in
    // turn; the first that fits wins. A pattern "dd.MM.yy HH:mm" also yields "dd.MM.yyyy HH:mm"
    // and both again with ":ss". A text without a time counts as the start of its day.
    const QLocale clLocale;
    QStringList clStrAryFormats;
    for (const QLocale::FormatType eType : {QLocale::ShortFormat, QLocale::LongFormat}) {
        for (const QString& clStrFormat : {clLocale.dateTimeFormat(eType), clLocale.dateFormat(eType)}) {
            QStringList clStrAryVariants{clStrFormat};
            if (clStrFormat.contains(QLatin1String("yy")) && !clStrFormat.contains(QLatin1String("yyyy")))
                clStrAryVariants << QString(clStrFormat).replace(QLatin1String("yy"), QLatin1String("yyyy"));
            // The count is taken before the loop because the body appends to the same list; the
            // appended variants need no second look.
            for (qsizetype i = 0, iCount = clStrAryVariants.size(); i < iCount; ++i) {
                if (clStrAryVariants[i].contains(QLatin1String(":mm")) && !clStrAryVariants[i].contains(QLatin1String("ss")))
                    clStrAryVariants << QString(clStrAryVariants[i]).replace(QLatin1String(":mm"), QLatin1String(":mm:ss"));
            }
            clStrAryFormats << clStrAryVariants;
        }
    }
    const QString clStrTrimmed = clStrText.trimmed();
    for (const QString& clStrFormat : clStrAryFormats) {
        const QDateTime clDateTime = clLocale.toDateTime(clStrTrimmed, clStrFormat);
        if (clDateTime.isValid())
            return clDateTime;
    }
    return std::nullopt;
}

// An amount as the user's locale writes it, with or without its currency sign.
std::optional<double> odListManagerCurrency(const QString& clStrText)
{
    const QLocale clLocale;
    QString clStr = clStrText;
    // Symbol and code come off before parsing, and the euro sign does so under any locale. With
    // German settings "1.234,50 EUR" becomes "1.234,50" and then 1234.5.
    clStr.remove(clLocale.currencySymbol(QLocale::CurrencySymbol));
    clStr.remove(clLocale.currencySymbol(QLocale::CurrencyIsoCode));
    clStr.remove(QChar(0x20AC));
    clStr = clStr.trimmed();
    bool fOk = false;
    const double d = clLocale.toDouble(clStr, &fOk);
    return fOk ? std::optional<double>(d) : std::nullopt;
}

// A value that could not be read ranks below one that could, and two unreadable values are equal,
// so the order stays consistent for sorting.
template<typename T>
int iListManagerCompareRead(const std::optional<T>& o1, const std::optional<T>& o2)
{
    if (!o1 || !o2)
        return o1 ? 1 : (o2 ? -1 : 0);
    return *o1 < *o2 ? -1 : (*o2 < *o1 ? 1 : 0);
}

int iListManagerSign(int i)
{
    return i < 0 ? -1 : (i > 0 ? 1 : 0);
}

} // namespace

CListCtrlManager::CListCtrlManager(QWidget* pclParent)
    : COwnerDrawListCtrl(pclParent)
{
    m_clCollator.setCaseSensitivity(Qt::CaseInsensitive);
    // Until columns are set the header shows nothing, not the column's number.
    setHeaderLabels({QString()});
}

void CListCtrlManager::vSetColumns(const QStringList& clStrAryTitles, const QList<int>& aiAlignments,
                                   const QList<int>& aiColumnTypes)
{
    // An empty type list keeps the types set earlier, whereas the alignments are replaced in any
    // case.
    if (!aiColumnTypes.isEmpty())
        m_aiColumnTypes = aiColumnTypes;
    m_aiAlignments = aiAlignments;
    vDeleteAllEntries();
    setColumnCount(int(clStrAryTitles.size()));
    setHeaderLabels(clStrAryTitles);
    // The width is shared evenly, 600 over four columns giving 150 each; the test for no titles
    // avoids a division by zero.
    const int iColumnWidth = clStrAryTitles.isEmpty() ? 0 : viewport()->width() / int(clStrAryTitles.size());
    for (int i = 0; i < clStrAryTitles.size(); ++i) {
        setColumnWidth(i, iColumnWidth);
        headerItem()->setTextAlignment(i, eListManagerAlignment(i < aiAlignments.size() ? aiAlignments[i] : 0));
    }
    if (m_fAutoColumnWidth)
        vFitColumns();
}

void CListCtrlManager::vSetListEntries(const QList<qint64>* paiIds, bool fToolTips, const QList<QStringList>& aclLists)
{
    vDeleteAllEntries();
    vInsertRows(paiIds, fToolTips, aclLists);
}

void CListCtrlManager::vAddListEntries(const QList<qint64>* paiIds, bool fToolTips, const QList<QStringList>& aclLists)
{
    vInsertRows(paiIds, fToolTips, aclLists);
}

void CListCtrlManager::vAddListEntry(qint64 lId, bool fToolTip, const QStringList& clStrAryTexts)
{
    QList<QStringList> aclLists;
    // Turns one row into the column-wise form: {"a", "b"} becomes {{"a"}, {"b"}}. With a tool tip,
    // its text follows the column texts as one more entry.
    for (const QString& clStrText : clStrAryTexts)
        aclLists << QStringList{clStrText};
    const QList<qint64> aiIds{lId};
    vInsertRows(&aiIds, fToolTip, aclLists);
}

// The first list sets the number of rows; longer lists are allowed and their surplus is ignored.
// With tool tips one more list follows the columns, so three columns need four lists and the tips
// are in list 3.
void CListCtrlManager::vInsertRows(const QList<qint64>* paiIds, bool fToolTips, const QList<QStringList>& aclLists)
{
    const int iColumns = qMax(1, columnCount());
    const int iLists = iColumns + (fToolTips ? 1 : 0);
    const qsizetype iRows = aclLists.isEmpty() ? 0 : aclLists[0].size();
    // Checked before the first row goes in, so a bad call leaves the list as it was.
    if (paiIds && paiIds->size() < iRows)
        vThrowListManagerError("InsertItem");
    // Starts at 1 because list 0 defined the row count and cannot be too short.
    for (int i = 1; i < iLists; ++i) {
        if (iRows > 0 && (i >= aclLists.size() || aclLists[i].size() < iRows))
            vThrowListManagerError("SetItemText");
    }
    for (qsizetype iRow = 0; iRow < iRows; ++iRow) {
        // A position of -1 appends; another value is clamped to the range from 0 to the current
        // row count.
        const int iPosition = m_iInsertPosition == -1 ? topLevelItemCount()
                                                      : qBound(0, m_iInsertPosition, topLevelItemCount());
        auto* pclItem = new COwnerDrawListItem;
        for (int iColumn = 0; iColumn < iColumns; ++iColumn) {
            pclItem->setText(iColumn, aclLists[iColumn][iRow]);
            pclItem->setTextAlignment(iColumn, eListManagerAlignment(iColumn < m_aiAlignments.size() ? m_aiAlignments[iColumn] : 0));
            if (fToolTips)
                pclItem->setToolTip(iColumn, aclLists[iColumns][iRow]);
        }
        // Without ids, a row is given the position at which it was inserted, and it keeps that
        // number when sorting moves it.
        pclItem->setData(0, s_iItemDataRole, paiIds ? (*paiIds)[iRow] : qint64(iPosition));
        insertTopLevelItem(iPosition, pclItem);
    }
    // Sorting waits until the new rows are in, and comes before the automatic selection so that
    // row 0 is the first row in sorted order.
    if (m_fSortable && clGetSortInfo().pfnCompare)
        vSortWith(clGetSortInfo());
    if (topLevelItemCount() > 0 && iGetFirstSelected() < 0 && m_fAutoSelectFirst)
        fSelectAndFocus(0);
    if (m_fAutoColumnWidth)
        vFitColumns();
    // A set position serves one insertion; the next call appends again.
    m_iInsertPosition = -1;
}

// The states are bits that must all hold, so 0 matches any row. The row must exist, since the item
// is used without a null check.
bool CListCtrlManager::fRowMatches(int iRow, int iStates) const
{
    const QTreeWidgetItem* pclItem = topLevelItem(iRow);
    if ((iStates & LVIS_SELECTED) && !pclItem->isSelected())
        return false;
    if ((iStates & LVIS_FOCUSED) && currentItem() != pclItem)
        return false;
    return true;
}

void CListCtrlManager::vGetSelectedIds(QList<qint64>& aiIds) const
{
    vGetEntries(LVIS_SELECTED, &aiIds, {});
}

void CListCtrlManager::vGetSelectedEntries(QList<qint64>* paiIds, const QList<QStringList*>& apclLists) const
{
    vGetEntries(LVIS_SELECTED, paiIds, apclLists);
}

void CListCtrlManager::vGetAllEntries(QList<qint64>* paiIds, const QList<QStringList*>& apclLists) const
{
    vGetEntries(0, paiIds, apclLists);
}

void CListCtrlManager::vGetEntriesWithState(int iStates, QList<qint64>* paiIds, const QList<QStringList*>& apclLists) const
{
    vGetEntries(iStates, paiIds, apclLists);
}

// The targets are emptied first, so they hold just this call's rows, and ids and texts keep the
// same order. A null list skips its column, and a null id list leaves the ids out.
void CListCtrlManager::vGetEntries(int iStates, QList<qint64>* paiIds, const QList<QStringList*>& apclLists) const
{
    if (paiIds)
        paiIds->clear();
    for (QStringList* pclList : apclLists)
        if (pclList)
            pclList->clear();
    for (int iRow = 0; iRow < topLevelItemCount(); ++iRow) {
        if (!fRowMatches(iRow, iStates))
            continue;
        for (int iColumn = 0; iColumn < apclLists.size(); ++iColumn)
            if (apclLists[iColumn])
                apclLists[iColumn]->append(topLevelItem(iRow)->text(iColumn));
        if (paiIds)
            paiIds->append(lGetItemData(iRow));
    }
}

void CListCtrlManager::vTakeEntries(int iStates, QList<qint64>* paiIds, const QList<QStringList*>& apclLists, bool fRemove)
{
    vGetEntries(iStates, paiIds, apclLists);
    if (!fRemove)
        return;
    // Going from the bottom up keeps the indexes of the rows still to be visited valid.
    // takeTopLevelItem hands the item over to the caller, hence the delete.
    for (int iRow = topLevelItemCount() - 1; iRow >= 0; --iRow)
        if (fRowMatches(iRow, iStates))
            delete takeTopLevelItem(iRow);
    if (m_fAutoColumnWidth)
        vFitColumns();
}

void CListCtrlManager::vRemoveSelectedEntries(QList<qint64>* paiIds, const QList<QStringList*>& apclLists)
{
    vTakeEntries(LVIS_SELECTED, paiIds, apclLists, true);
}

void CListCtrlManager::vRemoveAllEntries(QList<qint64>* paiIds, const QList<QStringList*>& apclLists)
{
    vTakeEntries(0, paiIds, apclLists, true);
}

void CListCtrlManager::vRemoveEntriesWithState(int iStates, QList<qint64>* paiIds, const QList<QStringList*>& apclLists)
{
    vTakeEntries(iStates, paiIds, apclLists, true);
}

// False for a row that does not exist or a column out of range; nothing is changed then.
bool CListCtrlManager::fSetItemText(int iRow, const QString& clStrText, int iColumn)
{
    QTreeWidgetItem* pclItem = topLevelItem(iRow);
    if (!pclItem || iColumn < 0 || iColumn >= columnCount())
        return false;
    pclItem->setText(iColumn, clStrText);
    return true;
}

void CListCtrlManager::vGetItemText(int iRow, QString& clStrText, int iColumn) const
{
    const QTreeWidgetItem* pclItem = topLevelItem(iRow);
    clStrText = pclItem ? pclItem->text(iColumn) : QString();
}

// Finds the first row whose text is exactly equal, including case. iRow is left as it was when
// there is none, so the result must be checked.
bool CListCtrlManager::fFindRowByText(const QString& clStrText, int iColumn, int& iRow) const
{
    for (int i = 0; i < topLevelItemCount(); ++i) {
        if (topLevelItem(i)->text(iColumn) == clStrText) {
            iRow = i;
            return true;
        }
    }
    return false;
}

// The selection is kept as cell texts, separately for each column, so that it can be found again
// after the rows were refilled or reordered. An empty selection is stored too and has its own
// meaning in vRestoreSelection.
void CListCtrlManager::vRememberSelection(int iColumn)
{
    QStringList& clStrAryTexts = m_mapSelectionByColumn[iColumn];
    clStrAryTexts.clear();
    for (int i = 0; i < topLevelItemCount(); ++i)
        if (topLevelItem(i)->isSelected())
            clStrAryTexts << topLevelItem(i)->text(iColumn);
}

void CListCtrlManager::vRestoreSelection(int iColumn)
{
    // A column that was never remembered changes nothing, while one remembered with no selection
    // selects the first row.
    const auto it = m_mapSelectionByColumn.constFind(iColumn);
    if (it == m_mapSelectionByColumn.constEnd())
        return;
    if (it->isEmpty()) {
        fSelectAndFocus(0);
        return;
    }
    vClearSelection();
    for (const QString& clStrText : *it) {
        int iRow = -1;
        // Texts that are no longer in the list are passed over; among equal texts the first row is
        // taken.
        if (fFindRowByText(clStrText, iColumn, iRow))
            fSelectAndFocus(iRow);
    }
}

// Gives 0 when nothing is selected.
qint64 CListCtrlManager::lGetFirstSelectedId() const
{
    const int iRow = iGetFirstSelected();
    return iRow < 0 ? 0 : lGetItemData(iRow);
}

int CListCtrlManager::iFindItemById(qint64 lId) const
{
    for (int i = 0; i < topLevelItemCount(); ++i)
        if (lGetItemData(i) == lId)
            return i;
    return -1;
}

bool CListCtrlManager::fSetItemId(int iRow, qint64 lId)
{
    QTreeWidgetItem* pclItem = topLevelItem(iRow);
    if (!pclItem)
        return false;
    pclItem->setData(0, s_iItemDataRole, lId);
    return true;
}

void CListCtrlManager::vSetSortable(bool fOn)
{
    m_fSortable = fOn;
    // A compare function set earlier is kept. The default one is static, so this object travels
    // along as the user value, which iCompareRows casts back.
    if (fOn && !fHasCompareFunction())
        vSetCompareFunction(&CListCtrlManager::iCompareRows, reinterpret_cast<qintptr>(this));
}

void CListCtrlManager::vDeleteAllEntries()
{
    clear();
}

// The direction is a factor on the result, so -1 reverses the order, including the place of empty
// cells.
int CListCtrlManager::iCompareRows(const QTreeWidgetItem* pclRow1, const QTreeWidgetItem* pclRow2, int iColumn,
                                   int iDirection, qintptr lUser)
{
    const auto* pclManager = reinterpret_cast<const CListCtrlManager*>(lUser);
    return pclManager->iCompareTexts(pclRow1->text(iColumn), pclRow2->text(iColumn), iColumn) * iDirection;
}

int CListCtrlManager::iCompareTexts(const QString& clStr1, const QString& clStr2, int iColumn) const
{
    // Empty cells go after filled ones before the direction is applied.
    if (clStr1.isEmpty() != clStr2.isEmpty())
        return clStr1.isEmpty() ? 1 : -1;
    // Columns beyond the end of the type list compare as text.
    const int iType = iColumn < m_aiColumnTypes.size() ? m_aiColumnTypes[iColumn] : ColumnText;
    switch (iType) {
    case ColumnNumber:
        // The shorter text is the smaller number, so "9" comes before "10"; equal lengths go on to
        // the collator. This holds for whole numbers without sign, leading zeros or separators.
        if (clStr1.size() != clStr2.size())
            return clStr1.size() < clStr2.size() ? -1 : 1;
        break;
    case ColumnDateTime: return iListManagerCompareRead(oclListManagerDateTime(clStr1), oclListManagerDateTime(clStr2));
    case ColumnCurrency: return iListManagerCompareRead(odListManagerCurrency(clStr1), odListManagerCurrency(clStr2));
    case ColumnFileVersion: return iCompareVersions(clStr1, clStr2);
    default: break;
    }
    return iListManagerSign(m_clCollator.compare(clStr1, clStr2));
}

void CListCtrlManager::resizeEvent(QResizeEvent* pclEvent)
{
    COwnerDrawListCtrl::resizeEvent(pclEvent);
    // Fitting the columns may cause another resize; the flag keeps such a nested event from
    // fitting again.
    if (m_fAutoColumnWidth && !m_fFitting) {
        m_fFitting = true;
        vFitColumns();
        m_fFitting = false;
    }
}
