// Errors of the SDB field-file store.
#include "Applikationen/Kestrum/Applikation/SDB/CSDBException.h"

namespace {
const QString s_clStrSDBExceptionHeading = QStringLiteral("SDB-Creator : \r\n");
}

CSDBException::CSDBException(const QString& clStrText, const CException& clCause)
    : CKestrumException(s_clStrSDBExceptionHeading + clStrText, clCause)
{
}

// Without a text of its own the message is the heading alone, so the reason has to be read from
// the cause.
CSDBException::CSDBException(const CException& clCause) : CKestrumException(s_clStrSDBExceptionHeading, clCause)
{
}
