// The bytes of a template as the visual editor reads and writes them: its
// encoding follows the one rule of CPageEncoding (what it declares, else UTF-8
// when its bytes are UTF-8, else Windows-1252); what it saves goes back in the
// encoding it declares then, and a character the encoding has no byte for
// becomes a numeric character reference.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace CTemplateBytes {

enum class En_Encoding { Windows1252, Utf8, Utf8WithBom };

En_Encoding eDetectEncoding(const QByteArray& baBytes);
// The encoding a text read in the given one is saved in.
En_Encoding eForSaving(const QString& clStrText, En_Encoding eRead);
// The content type the editor's URL scheme serves the bytes with.
QByteArray baContentType(En_Encoding eEncoding);
QString clStrDecode(const QByteArray& baBytes, En_Encoding eEncoding);
QByteArray baEncode(const QString& clStrText, En_Encoding eEncoding);

// The engine hands a document back with its lines ending in LF alone; a saved
// template keeps the line ends it had (CPageEncoding::fUsesCrLf).
QString clStrWithLineEnds(const QString& clStrText, bool fCrLf);

// The engine's parser would turn the action code "<**…**>" into text; before a
// template is shown each such block becomes an inert placeholder (private-use
// characters around its number) and is put back byte for byte on save. New
// blocks are added to the list, so HTML pasted later shares the numbering.
QString clStrProtectBlocks(const QString& clStrText, QStringList& clStrLstBlocks);
QString clStrRestoreBlocks(const QString& clStrText, const QStringList& clStrLstBlocks);

} // namespace CTemplateBytes
