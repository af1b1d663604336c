// The text a parameter's settings travel in on the clipboard: its type,
// Properties, default value and description, each behind a key line that
// starts with the byte 0xA0, the last value closed by a lone 0xA0. The text
// is in the code page's bytes with CR LF line ends, so other programs show it.
#pragma once

#include <QByteArray>
#include <QString>

namespace ParameterClipboardText {

struct SSettings {
    int iType = 0;
    QString clStrProperties;
    QString clStrDefaultValue;
    QString clStrToolTip;
};

QByteArray baFormat(const SSettings& clSettings);
// False for a text without all four keys in order of search, a value
// without its end, or a type that is no parameter type to copy (below 1,
// above 13, data views and field masks).
bool fParse(const QByteArray& baText, SSettings& clSettings);

} // namespace ParameterClipboardText
