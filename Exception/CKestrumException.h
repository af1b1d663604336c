// Errors of the application and the data model; shown with the application's title.
#pragma once

#include "Exception/CPellmoorException.h"

class CKestrumException : public CPellmoorException {
public:
    using CPellmoorException::CPellmoorException;

    int ReportError(unsigned uiType = MB_OK, unsigned uiMessageId = 0) const override;
    BORVANE_EXCEPTION_CLASS(CKestrumException)
};

// Throws a CKestrumException with the message and the position of the throw.
#define THROW_KESTRUM(message) throw CKestrumException((message), BORVANE_POSITION)
// Throws a CKestrumException with the message, wrapping the caught exception as its cause.
#define THROW_KESTRUM_WRAPPED(message, cause)                                   \
    do {                                                                        \
        CKestrumException clWrapped_((message), (cause));                      \
        clWrapped_.vAddPosition(QStringLiteral(__FILE__), __LINE__);           \
        throw clWrapped_;                                                       \
    } while (false)
