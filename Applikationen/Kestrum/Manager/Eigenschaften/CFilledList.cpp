/*
 * Keeps titles, alignments, compare kinds and cell texts in parallel lists, one entry per column,
 * and hands them to a list control together. aiIds has to be filled before the first vAddColumn,
 * because its length fixes the number of cells.
 */
#include "Applikationen/Kestrum/Manager/Eigenschaften/CFilledList.h"

#include "UiTools/CListCtrlManager.h"

void CFilledList::vAddColumn(const QString& clStrTitle, int iAlignment, int iCompareKind, const QStringList& clStrAryTexts)
{
    clStrAryTitles.append(clStrTitle);
    aiAlignments.append(iAlignment);
    aiCompareKinds.append(iCompareKind);
    // A record list whose lists are shorter than its rows still fills every cell.
    QStringList clStrAryCells = clStrAryTexts.mid(0, aiIds.size());
    while (clStrAryCells.size() < aiIds.size())
        clStrAryCells.append(QString());
    aclColumns.append(clStrAryCells);
}

void CFilledList::vApplyTo(CListCtrlManager& clList) const
{
    if (!fHasColumns())
        return;
    clList.vSetColumns(clStrAryTitles, aiAlignments, aiCompareKinds);
    clList.vSetListEntries(&aiIds, false, aclColumns);
}
