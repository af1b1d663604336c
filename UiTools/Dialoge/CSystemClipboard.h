// The data model's clipboard on the system clipboard: each named format is
// a MIME type of its own ("application/x-" and the name as a web file name,
// in lower case), so that another program of the system on the same desktop
// reads what this one copied.
#pragma once

#include "Applikationen/Kestrum/Datenbank/DBVariable/CClipboard.h"

class CSystemClipboard : public CClipboard {
public:
    static QString cStrMimeType(const QString& clStrFormat);

    bool fSetData(const QString& clStrFormat, const QByteArray& baData) override;
    bool fGetData(const QString& clStrFormat, QByteArray& baData) const override;
    // The text goes through the one code page: byte 0xA0 is U+00A0 on the system clipboard.
    bool fSetText(const QByteArray& baText) override;
    bool fGetText(QByteArray& baText) const override;
};
