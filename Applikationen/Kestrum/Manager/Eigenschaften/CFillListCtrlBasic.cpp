/*
 * Counts the rows of a record list per group and per type, and supplies the file facts and file
 * names that the file lists show. A filler calls vReset first, because the counting methods read
 * the record list it remembers, and then counts row by row. vFillList runs the derived class's
 * clMakeList and hands the result to the list control.
 */
#include "Applikationen/Kestrum/Manager/Eigenschaften/CFillListCtrlBasic.h"

#include "Applikationen/Kestrum/Datenbank/DB/RecordInfoBlocks.h"
#include "BasicTools/CPathTools.h"
#include "Exception/CheckReport.h"

#include <algorithm>

namespace {

// To be called once per row, since each call raises that name's count. For the names A, B, A the
// flag turns true at the second row and the counts end at A 2 and B 1; a tenth A would raise
// iWidth from 1 to 2.
void vCount(const QStringList& clStrAryNames, int iRow, bool& fSeveral, QMap<QString, int>& clCounts, int& iWidth)
{
    const QString& clStrName = clStrAryNames.at(iRow);
    if (clStrName != clStrAryNames.first())
        fSeveral = true;
    const int iCount = ++clCounts[clStrName];
    iWidth = std::max(iWidth, static_cast<int>(QString::number(iCount).size()));
}

} // namespace

void CFillListCtrlBasic::vFillList(CListCtrlManager& clList, const CRecordListInfo* pclInfo)
{
    clMakeList(pclInfo).vApplyTo(clList);
}

void CFillListCtrlBasic::vReset(const CRecordListInfo* pclInfo)
{
    m_fSeveralGroups = false;
    m_fSeveralTypes = false;
    m_clMapTypeNameToEntrys.clear();
    m_clMapGruppeNameToEntrys.clear();
    m_iTypeCountWidth = 1;
    m_iGroupCountWidth = 1;
    m_pclAktRecordFileInfo = pclInfo;
}

void CFillListCtrlBasic::vCountGroup(int iRow)
{
    // The name list may be shorter than the rows; the surplus rows are then left uncounted.
    if (KESTRUM_CHECK(m_pclAktRecordFileInfo != NULL) && iRow < m_pclAktRecordFileInfo->aclStrGroups.size())
        vCount(m_pclAktRecordFileInfo->aclStrGroups, iRow, m_fSeveralGroups, m_clMapGruppeNameToEntrys, m_iGroupCountWidth);
}

void CFillListCtrlBasic::vCountType(int iRow)
{
    if (KESTRUM_CHECK(m_pclAktRecordFileInfo != NULL) && iRow < m_pclAktRecordFileInfo->aclStrTypes.size())
        vCount(m_pclAktRecordFileInfo->aclStrTypes, iRow, m_fSeveralTypes, m_clMapTypeNameToEntrys, m_iTypeCountWidth);
}

CFillListCtrlBasic::CFileFacts CFillListCtrlBasic::clGetFileFacts(const QStringList& clStrAryPaths)
{
    CFileFacts clFacts;
    CPathTools::vGetFileInfoList(clStrAryPaths, &clFacts.clStrAryErrors, &clFacts.clStrAryAttributes, nullptr, &clFacts.clStrArySizes,
                                 nullptr, &clFacts.clStrAryCreated, nullptr, &clFacts.clStrAryModified, nullptr);
    return clFacts;
}

QStringList CFillListCtrlBasic::clFileNames(const QStringList& clStrAryPaths)
{
    QStringList clStrAryNames;
    clStrAryNames.reserve(clStrAryPaths.size());
    for (const QString& clStrPath : clStrAryPaths)
        clStrAryNames.append(CPathTools::cStrGetFileName(clStrPath));
    return clStrAryNames;
}
