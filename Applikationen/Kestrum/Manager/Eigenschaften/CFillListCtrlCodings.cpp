/*
 * Builds the action list from a record list, one row per name, with the position in the record
 * list as the row's id. The groups are counted before the columns are added, since the count
 * decides whether the group column appears.
 */
#include "Applikationen/Kestrum/Manager/Eigenschaften/CFillListCtrlCodings.h"

#include "Applikationen/Kestrum/Datenbank/DB/RecordInfoBlocks.h"
#include "UiTools/CListCtrlManager.h"

CFilledList CFillListCtrlCodings::clMakeList(const CRecordListInfo* pclInfo)
{
    vReset(pclInfo);
    CFilledList clList;
    // Without manufacturers the result has no columns, even when there are names, and vApplyTo
    // then leaves the control untouched.
    if (!pclInfo || pclInfo->aclStrManufacturers.isEmpty())
        return clList;
    for (int i = 0; i < pclInfo->aclStrNames.size(); ++i) {
        clList.aiIds.append(i);
        if (!pclInfo->aclStrGroups.isEmpty())
            vCountGroup(i);
    }
    using L = CListCtrlManager;
    clList.vAddColumn(QStringLiteral("Bezeichnung"), L::LVCFMT_LEFT, L::ColumnText, pclInfo->aclStrNames);
    clList.vAddColumn(QStringLiteral("Hersteller"), L::LVCFMT_LEFT, L::ColumnText, pclInfo->aclStrManufacturers);
    clList.vAddColumn(QStringLiteral("Versionsstand"), L::LVCFMT_LEFT, L::ColumnFileVersion, pclInfo->aclStrVersions);
    if (m_fSeveralGroups)
        clList.vAddColumn(QStringLiteral("Gruppe"), L::LVCFMT_LEFT, L::ColumnText, pclInfo->aclStrGroups);
    return clList;
}
