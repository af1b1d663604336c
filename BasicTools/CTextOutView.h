// What shows a protocol: the user interface attaches one to a protocol and
// is told its whole text after every change.
#pragma once

#include <QString>

class CTextOutView {
public:
    virtual ~CTextOutView() = default;
    // The protocol's text (at most its last 32767 characters); empty after a new start.
    virtual void vShowProtocol(const QString& clStrProtocol) = 0;
};
