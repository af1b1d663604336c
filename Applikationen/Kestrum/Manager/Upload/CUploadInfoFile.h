// The upload state file "@UPLOADINFO_<location id>" of a presentation folder:
// which file was published to that location when. Little-endian, no header:
// an int32 count, then per record the name (Windows-1252 with the length
// prefix: a byte below 255; 0xFF and a 16-bit length below 0xFFFE; 0xFF,
// 0xFFFF and a 32-bit length), the int32 size and the uint32 modification
// and publication times in seconds since 1970 UTC. Records read go to the
// front of the list. The file is replaced whole (a killed writer leaves the
// old one), and a count or length beyond the rest of the file is damage.
#pragma once

#include <QByteArray>
#include <QString>

class CPubFileList;

namespace CUploadInfoFile {

// "<upload folder>/@UPLOADINFO_<id>".
QString cStrPath(const QString& clStrUploadFolder, long lLocationId);
bool fIsStateFileName(const QString& clStrName);

// Empties the list and reads the records; false with the reason (German)
// when the bytes are not a whole state file, the list then empty.
bool fParse(const QByteArray& baBytes, CPubFileList& clList, QString& clStrError);
QByteArray baSerialize(const CPubFileList& clList);

// A file that does not exist is an empty list. A file that cannot be read
// or is damaged throws CKestrumException naming it; the list is then empty.
void vLoad(const QString& clStrPath, CPubFileList& clList);
// Replaces the file atomically; throws CKestrumException
// "Fehler beim Schreiben der Publikationsdaten \"<path>\"" when it cannot.
void vSave(const QString& clStrPath, const CPubFileList& clList);

} // namespace CUploadInfoFile
