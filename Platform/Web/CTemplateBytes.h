// The bytes of a template as the visual editor reads and writes them: a
// template is Windows-1252 unless it declares UTF-8 (a byte-order mark or a
// meta charset); what it saves goes back in that encoding, and a character the
// encoding has no byte for becomes a numeric character reference.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace CTemplateBytes {

enum class En_Encoding { Windows1252, Utf8, Utf8WithBom };

En_Encoding eDetectEncoding(const QByteArray& baBytes);
// The content type the editor's URL scheme serves the bytes with.
QByteArray baContentType(En_Encoding eEncoding);
QString clStrDecode(const QByteArray& baBytes, En_Encoding eEncoding);
QByteArray baEncode(const QString& clStrText, En_Encoding eEncoding);

// The engine hands a document back with its lines ending in LF alone; a saved
// template keeps the line ends it had: CR LF unless most of its lines end in
// LF alone.
bool fUsesCrLf(const QByteArray& baBytes);
QString clStrWithLineEnds(const QString& clStrText, bool fCrLf);

// The engine's parser would turn the action code "<**…**>" into text; before a
// template is shown each such block becomes an inert placeholder (private-use
// characters around its number) and is put back byte for byte on save. New
// blocks are added to the list, so HTML pasted later shares the numbering.
QString clStrProtectBlocks(const QString& clStrText, QStringList& clStrLstBlocks);
QString clStrRestoreBlocks(const QString& clStrText, const QStringList& clStrLstBlocks);

} // namespace CTemplateBytes
