// Errors of the SDB field-file store: "SDB-Creator : \r\n" followed by the
// reason, with the failure that led to it as cause.
#pragma once

#include "Exception/CKestrumException.h"

class CSDBException : public CKestrumException {
public:
    CSDBException(const QString& clStrText, const CException& clCause);
    explicit CSDBException(const CException& clCause);

    BORVANE_EXCEPTION_CLASS(CSDBException)
};

// Throws a CSDBException with the text and the position of the throw as cause.
#define THROW_SDB(text) throw CSDBException((text), BORVANE_POSITION)
