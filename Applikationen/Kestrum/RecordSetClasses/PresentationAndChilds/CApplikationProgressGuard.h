// Turns the application's busy indicator on for the lifetime of a scope:
// every level entered is left again, at the latest when the guard goes,
// also when an exception leaves the scope.
#pragma once

class CApplikationInterface;
class CDBReportingRecordset;

class CApplikationProgressGuard {
public:
    // The interface may be null: the guard then does nothing.
    explicit CApplikationProgressGuard(CApplikationInterface* pclApplicationInterface);
    // The record object's application interface.
    explicit CApplikationProgressGuard(const CDBReportingRecordset* pclRecord);
    CApplikationProgressGuard(const CApplikationProgressGuard&) = delete;
    CApplikationProgressGuard& operator=(const CApplikationProgressGuard&) = delete;
    virtual ~CApplikationProgressGuard() { vLeaveAll(); }

    void vEnter();
    void vLeave();
    void vLeaveAll();

private:
    CApplikationInterface* m_pclApplicationInterface;
    int m_iLevels = 0;
};
