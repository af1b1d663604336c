#include "Applikationen/Kestrum/ManagerFrame/ManagerGuard.h"

#include "Exception/EngineMessages.h"

void vReportManagerCallError(CModulApp& clModul, const CException& clCause)
{
    CKestrumException clReport(QStringLiteral("Fehler bei Aufruf der Interfacefunktion im Modul ") + clModul.cStrGetModulBezeichnung(),
                               clCause);
    clReport.vAddPosition(QStringLiteral(__FILE__), __LINE__);
    vLeaveOutEngineMessages(clReport);
    clReport.ReportError(MB_OK);
}
