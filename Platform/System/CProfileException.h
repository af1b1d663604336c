// The error of a profile (ini) file that cannot be read or written, or of an
// entry that cannot be stored in one. A file exception, so callers that handle
// file errors handle it too; its message says what was being done.
#pragma once

#include "Platform/System/CException.h"

class CProfileException : public CFileException {
public:
    CProfileException(const QString& clStrMessage, int iCause, long lOsError, const QString& clStrFileName);

    bool GetErrorMessage(QString& clStrOut, int iCapacity, unsigned* puiHelpContext = nullptr) const override;
    BORVANE_EXCEPTION_CLASS(CProfileException)

private:
    QString m_clStrMessage;
};
