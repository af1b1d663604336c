// Failures of the tray icon: setting it, loading an icon, an unknown icon id.
#pragma once

#include "Exception/CPellmoorException.h"

class CShellNotifyError : public CPellmoorException {
public:
    enum class Kind { Notify, LoadIcon, UnknownId };
    explicit CShellNotifyError(Kind eKind = Kind::Notify, unsigned uiId = 0);
    BORVANE_EXCEPTION_CLASS(CShellNotifyError)
};
