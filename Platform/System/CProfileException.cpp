/*
 * Keeps the caller's message beside the base's file error data and hands it out through
 * vCopyMessage, always reporting success, with help context 0 when asked.
 */
#include "Platform/System/CProfileException.h"

CProfileException::CProfileException(const QString& clStrMessage, int iCause, long lOsError, const QString& clStrFileName)
    : CFileException(iCause, lOsError, clStrFileName), m_clStrMessage(clStrMessage)
{
}

bool CProfileException::GetErrorMessage(QString& clStrOut, int iCapacity, unsigned* puiHelpContext) const
{
    vCopyMessage(clStrOut, m_clStrMessage, iCapacity);
    if (puiHelpContext)
        *puiHelpContext = 0;
    return true;
}
