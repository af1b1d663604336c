// A missing or unusable file or module; the message says which of folder and
// file is missing, or that the file is damaged.
#pragma once

#include "Exception/CPellmoorException.h"

class CFileAccessException : public CPellmoorException {
public:
    CFileAccessException(const QString& clStrPath, std::unique_ptr<CException> pclCause);
    BORVANE_EXCEPTION_CLASS(CFileAccessException)

private:
    void vBuildMessage(const QString& clStrPath);
};
