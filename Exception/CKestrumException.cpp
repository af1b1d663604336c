/*
 * Hands the exception to CInteraction for display under the Kestrum title.
 */
#include "Exception/CKestrumException.h"

#include "BasicTools/CInteraction.h"

int CKestrumException::ReportError(unsigned uiType, unsigned) const
{
    return CInteraction::instance().iReportException(*this, uiType, CInteraction::ReportTitle::Kestrum);
}
