// German-only and completed texts of the DAO errors in an exception chain.
#include "Exception/EngineMessages.h"

#include "Exception/CKestrumException.h"
#include "Platform/Dao/CDaoException.h"

void vLeaveOutEngineMessages(CException& clChain)
{
    // The walk ends at the first member outside the family, so a chain holds one DAO error at most.
    if (CDaoException* pclDao = pclFirstDaoException(clChain))
        pclDao->vLeaveOutEngineMessage();
}

CDaoException* pclFirstDaoException(CException& clChain)
{
    for (CException* pcl = &clChain; pcl;) {
        if (auto* pclDao = dynamic_cast<CDaoException*>(pcl))
            return pclDao;
        if (!fIsFamilyException(pcl))
            return nullptr;
        // The chain is the caller's to change: it hands the exception itself over.
        pcl = const_cast<CException*>(static_cast<CPellmoorException*>(pcl)->pclGetCause());
    }
    return nullptr;
}

void vCompleteDaoErrorText(CException& clChain)
{
    CDaoException* pclDao = pclFirstDaoException(clChain);
    if (!pclDao || !pclDao->m_pErrorInfo)
        return;
    static const QString s_clStrSourceLabel = QStringLiteral("Quelle : ");
    // Collected once: a report that passes again keeps its text.
    if (pclDao->m_pErrorInfo->m_strDescription.startsWith(s_clStrSourceLabel))
        return;
    pclDao->m_nAfxDaoError = 0;
    QString clStrAll;
    for (int i = 0; i < pclDao->GetErrorCount(); ++i) {
        pclDao->GetErrorInfo(i);
        const CDaoErrorInfo& clError = *pclDao->m_pErrorInfo;
        clStrAll += s_clStrSourceLabel
                    + QStringLiteral("%1\r\nBeschreibung : %2 (Errorcode %3)\r\n")
                          .arg(clError.m_strSource, clError.m_strDescription, QString::number(clError.m_lErrorCode));
    }
    pclDao->GetErrorInfo(0);
    pclDao->m_pErrorInfo->m_strDescription = clStrAll;
}

int iReportWithoutEngineMessages(const QString& clStrMessage, const CException& clCause, unsigned uiType)
{
    CKestrumException clReport(clStrMessage, clCause);
    vLeaveOutEngineMessages(clReport);
    return clReport.ReportError(uiType);
}
