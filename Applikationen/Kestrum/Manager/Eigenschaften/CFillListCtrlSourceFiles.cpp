/*
 * Builds the list of generated files from a record list, one row per path, with the group names in
 * the data-view column. Ids and counts have to be complete before the first column is added, since
 * vAddColumn fits its texts to the ids and the data-view column depends on the counts.
 */
#include "Applikationen/Kestrum/Manager/Eigenschaften/CFillListCtrlSourceFiles.h"

#include "Applikationen/Kestrum/Datenbank/DB/RecordInfoBlocks.h"
#include "UiTools/CListCtrlManager.h"

CFilledList CFillListCtrlSourceFiles::clMakeList(const CRecordListInfo* pclInfo)
{
    vReset(pclInfo);
    CFilledList clList;
    if (!pclInfo || pclInfo->aclStrPaths.isEmpty())
        return clList;
    CFileFacts clFacts = clGetFileFacts(pclInfo->aclStrPaths);
    for (int j = 0; j < pclInfo->aclStrPaths.size(); ++j) {
        clList.aiIds.append(j);
        // Not padded: the size column compares shorter texts first.
        if (clFacts.clStrArySizes[j].isEmpty())
            clFacts.clStrArySizes[j] = clFacts.clStrAryErrors.value(j);
        // Types are not counted here, so m_fSeveralTypes stays false and a summary made from this
        // filler has no part about types.
        if (!pclInfo->aclStrGroups.isEmpty())
            vCountGroup(j);
    }
    using L = CListCtrlManager;
    if (m_fSeveralGroups)
        clList.vAddColumn(QStringLiteral("Datensicht"), L::LVCFMT_LEFT, L::ColumnText, pclInfo->aclStrGroups);
    // Names and types are added without a test: if their lists are empty, the columns appear with
    // blank cells.
    clList.vAddColumn(QStringLiteral("für das Feld"), L::LVCFMT_LEFT, L::ColumnText, pclInfo->aclStrNames);
    clList.vAddColumn(QStringLiteral("Quelldatentyp"), L::LVCFMT_LEFT, L::ColumnText, pclInfo->aclStrTypes);
    clList.vAddColumn(QStringLiteral("Dateiname"), L::LVCFMT_LEFT, L::ColumnText, clFileNames(pclInfo->aclStrPaths));
    clList.vAddColumn(QStringLiteral("Größe"), L::LVCFMT_RIGHT, L::ColumnNumber, clFacts.clStrArySizes);
    clList.vAddColumn(QStringLiteral("Angelegt"), L::LVCFMT_CENTER, L::ColumnDateTime, clFacts.clStrAryCreated);
    clList.vAddColumn(QStringLiteral("Geändert"), L::LVCFMT_CENTER, L::ColumnDateTime, clFacts.clStrAryModified);
    clList.vAddColumn(QStringLiteral("Attribute"), L::LVCFMT_CENTER, L::ColumnText, clFacts.clStrAryAttributes);
    return clList;
}
