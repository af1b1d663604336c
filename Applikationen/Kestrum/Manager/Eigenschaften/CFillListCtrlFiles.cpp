/*
 * Builds the file list from a record list, one row per path. A single loop collects the ids, the
 * size texts and the counts; the columns come afterwards, because vAddColumn fits each one to the
 * number of ids and the group and type columns depend on the counts.
 */
#include "Applikationen/Kestrum/Manager/Eigenschaften/CFillListCtrlFiles.h"

#include "Applikationen/Kestrum/Datenbank/DB/RecordInfoBlocks.h"
#include "UiTools/CListCtrlManager.h"

namespace {

// Sizes padded to one width sort as text in the order of their values.
constexpr int s_iSizeWidth = 13;

} // namespace

CFilledList CFillListCtrlFiles::clMakeList(const CRecordListInfo* pclInfo)
{
    vReset(pclInfo);
    CFilledList clList;
    if (!pclInfo || pclInfo->aclStrPaths.isEmpty())
        return clList;
    const int iRows = static_cast<int>(pclInfo->aclStrPaths.size());
    // Not const, because the loop rewrites the size texts in place. It indexes them by row, so
    // there has to be one per path.
    CFileFacts clFacts = clGetFileFacts(pclInfo->aclStrPaths);
    for (int j = 0; j < iRows; ++j) {
        clList.aiIds.append(j);
        QString& clStrSize = clFacts.clStrArySizes[j];
        // A row without a size shows its error text there, unpadded. A size text of four
        // characters gets nine blanks in front to reach the width of 13.
        clStrSize = clStrSize.isEmpty() ? clFacts.clStrAryErrors.value(j) : QStringLiteral("%1").arg(clStrSize, s_iSizeWidth);
        if (!pclInfo->aclStrGroups.isEmpty())
            vCountGroup(j);
        if (!pclInfo->aclStrTypes.isEmpty())
            vCountType(j);
    }
    using L = CListCtrlManager;
    if (!pclInfo->aclStrNames.isEmpty())
        clList.vAddColumn(QStringLiteral("Bezeichnung"), L::LVCFMT_LEFT, L::ColumnText, pclInfo->aclStrNames);
    clList.vAddColumn(QStringLiteral("Dateiname"), L::LVCFMT_LEFT, L::ColumnText, clFileNames(pclInfo->aclStrPaths));
    if (m_fSeveralGroups)
        clList.vAddColumn(QStringLiteral("Gruppe"), L::LVCFMT_LEFT, L::ColumnText, pclInfo->aclStrGroups);
    if (m_fSeveralTypes)
        clList.vAddColumn(QStringLiteral("Typ"), L::LVCFMT_LEFT, L::ColumnText, pclInfo->aclStrTypes);
    clList.vAddColumn(QStringLiteral("Größe"), L::LVCFMT_RIGHT, L::ColumnNumber, clFacts.clStrArySizes);
    clList.vAddColumn(QStringLiteral("Angelegt"), L::LVCFMT_CENTER, L::ColumnDateTime, clFacts.clStrAryCreated);
    clList.vAddColumn(QStringLiteral("Geändert"), L::LVCFMT_CENTER, L::ColumnDateTime, clFacts.clStrAryModified);
    clList.vAddColumn(QStringLiteral("Attribute"), L::LVCFMT_CENTER, L::ColumnText, clFacts.clStrAryAttributes);
    return clList;
}
