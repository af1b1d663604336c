// German-only texts of the DAO errors in an exception chain.
#include "Exception/EngineMessages.h"

#include "Exception/CKestrumException.h"
#include "Platform/Dao/CDaoException.h"

void vLeaveOutEngineMessages(CException& clChain)
{
    for (CException* pcl = &clChain; pcl;) {
        if (auto* pclDao = dynamic_cast<CDaoException*>(pcl))
            pclDao->vLeaveOutEngineMessage();
        if (!fIsFamilyException(pcl))
            return;
        // The chain is the caller's to change: it hands the exception itself over.
        pcl = const_cast<CException*>(static_cast<CPellmoorException*>(pcl)->pclGetCause());
    }
}

int iReportWithoutEngineMessages(const QString& clStrMessage, const CException& clCause, unsigned uiType)
{
    CKestrumException clReport(clStrMessage, clCause);
    vLeaveOutEngineMessages(clReport);
    return clReport.ReportError(uiType);
}
