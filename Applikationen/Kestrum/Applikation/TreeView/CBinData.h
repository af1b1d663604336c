// The record stream of the stored navigation state and its stored form.
// Records follow each other in pre-order (an entry, its children, then its
// next sibling) with no header, count or padding: level (u16 little-endian),
// selected (u8), expanded (u8), the caption in Windows-1252 and one zero
// byte. The stored value is the stream's length (u32 little-endian) followed
// by the stream compressed by zlib at level 9; an empty value means no state.
#pragma once

#include "Applikationen/Kestrum/Applikation/TreeView/TreeStateEntry.h"

#include <QByteArray>
#include <QList>

class CBinData {
public:
    // Appends the record of one entry (not its children).
    void vAppendRecord(const TreeStateEntry& clEntry);

    // The data; the writer appends to it, the reader reads at dwAktUsedSize.
    QByteArray pvBinData;
    // Bytes used; the reader's read position.
    qsizetype dwAktUsedSize = 0;
};

namespace NavigationTreeState {

// The record stream of the entries and their children.
void vSerializeTreeState(const QList<TreeStateEntry*>& clList, CBinData& clBinData);
// Parses records from the read position into the list. A record cut off by
// the end of the data ends the parse; what came before it is kept.
void vParseTreeState(CBinData& clBinData, QList<TreeStateEntry*>& clList);
// The stored value of a record stream; empty for an empty stream.
QByteArray baCompress(const QByteArray& baStream);
// The record stream of a stored value. False when the value is damaged
// (shorter than its header, or not a complete zlib stream of the length its
// header gives); the stream is then empty.
bool fUncompress(const QByteArray& baValue, QByteArray& baStream);

} // namespace NavigationTreeState
