#include "Exception/CheckReport.h"

#include "BasicTools/CInteraction.h"
#include "Exception/CKestrumException.h"

namespace {

void vReport(const QString& clStrMessage, const char* pszFile, int iLine, bool fKestrum)
{
    auto pclPosition = std::make_unique<CExceptionPosition>(QString::fromUtf8(pszFile), iLine);
    int iAnswer = IDIGNORE;
    if (fKestrum)
        iAnswer = CKestrumException(clStrMessage, std::move(pclPosition)).ReportError(MB_ABORTRETRYIGNORE);
    else
        iAnswer = CPellmoorException(clStrMessage, std::move(pclPosition)).ReportError(MB_ABORTRETRYIGNORE);
    if (iAnswer == IDABORT)
        CInteraction::instance().vRequestQuit(2);
}

} // namespace

void vReportFailedCondition(const char* pszCondition, const char* pszFile, int iLine, bool fKestrum)
{
    vReport(QStringLiteral("Unerwartetes Ereignis:\r\n%1 ").arg(QString::fromUtf8(pszCondition)), pszFile, iLine, fKestrum);
}

void vReportUndefinedState(const char* pszFile, int iLine, bool fKestrum)
{
    vReport(QStringLiteral("Undefinierter Zustand:\r\n "), pszFile, iLine, fKestrum);
}
