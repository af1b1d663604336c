// The clipboard as the data model sees it: blocks of bytes under a named,
// registered format, and plain text. The user-interface library implements it over the
// system clipboard; the data model never talks to the system clipboard itself.
#pragma once

#include <QByteArray>
#include <QString>

class CClipboard {
public:
    virtual ~CClipboard() = default;

    // Empties the clipboard and puts the block on it under the format, as the
    // only content. False when the clipboard could not be opened or the
    // format not registered; the clipboard then keeps what it held.
    virtual bool fSetData(const QString& clStrFormat, const QByteArray& baData) = 0;
    // The block held under the format; false when there is none or the
    // clipboard could not be opened.
    virtual bool fGetData(const QString& clStrFormat, QByteArray& baData) const = 0;
    // Plain text, as other programs read and write it, in the code page's
    // bytes: the text becomes the only content. False when the clipboard
    // could not be opened, or holds no text.
    virtual bool fSetText(const QByteArray& baText) = 0;
    virtual bool fGetText(QByteArray& baText) const = 0;
};
