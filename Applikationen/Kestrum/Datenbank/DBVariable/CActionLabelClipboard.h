// The clipboard record of an action-label binding: the id of the document
// label whose action and parameter values are to be copied, as a 4-byte
// little-endian block under the format "BORVANE - Aktionsmarkenverknüpfung".
#pragma once

#include <QByteArray>
#include <QString>

class CClipboard;

class CActionLabelClipboard {
public:
    static QString cStrFormatName();

    static QByteArray baEncode(long lVariableId);
    // The first 32-bit integer of the block; 0 for a block shorter than that.
    static long lDecode(const QByteArray& baData);

    // Puts the label's id on the clipboard; false when the clipboard refused it.
    static bool fCopyBinding(CClipboard& clClipboard, long lVariableId);
    // The label id on the clipboard; 0 when it holds none.
    static long lGetIdFromClipboard(const CClipboard& clClipboard);
    // Whether a binding on the clipboard may be pasted onto the label: the id
    // there names another label. Whether that label still exists is the
    // record's question.
    static bool fIsPastableOnto(long lClipboardId, long lTargetId);
};
