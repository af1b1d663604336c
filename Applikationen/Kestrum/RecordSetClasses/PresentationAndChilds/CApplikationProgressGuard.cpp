/*
 * Sets the application interface busy on entering and idle on leaving, and counts the levels so
 * that vLeaveAll, which the destructor calls, knows when to stop.
 */
#include "Applikationen/Kestrum/RecordSetClasses/PresentationAndChilds/CApplikationProgressGuard.h"

#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/DB/CDBReportingRecordset.h"

namespace {

// The busy levels of vSetBusy.
constexpr int s_iBusyOn = 5;
constexpr int s_iBusyOff = 0;

} // namespace

CApplikationProgressGuard::CApplikationProgressGuard(CApplikationInterface* pclApplicationInterface)
    : m_pclApplicationInterface(pclApplicationInterface)
{
    vEnter();
}

// Delegates, so a null record turns into a null interface and vEnter runs just once.
CApplikationProgressGuard::CApplikationProgressGuard(const CDBReportingRecordset* pclRecord)
    : CApplikationProgressGuard(pclRecord ? pclRecord->pcGetApplicationInterfaceOfRecord() : nullptr)
{
}

void CApplikationProgressGuard::vEnter()
{
    if (!m_pclApplicationInterface)
        return;
    ++m_iLevels;
    m_pclApplicationInterface->vSetBusy(s_iBusyOn);
}

void CApplikationProgressGuard::vLeave()
{
    if (!m_pclApplicationInterface)
        return;
    m_pclApplicationInterface->vSetBusy(s_iBusyOff);
    if (m_iLevels > 0)
        --m_iLevels;
}

void CApplikationProgressGuard::vLeaveAll()
{
    // Each vLeave lowers the count by one, which ends the loop; a second call finds 0 and does
    // nothing.
    while (m_iLevels > 0 && m_pclApplicationInterface)
        vLeave();
}
