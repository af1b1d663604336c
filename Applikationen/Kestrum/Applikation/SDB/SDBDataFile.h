// The writer of every SDB data file (blocks, offsets, byte tables and
// dictionaries): a 12-byte header, then the payload, zlib-compressed at
// level 9 when that makes it shorter. Header: "RAW!" or "ZIP!", then the
// uncompressed and the stored length as big-endian 32-bit numbers.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

class CFileWorkspace;

// The header for a payload of ulLength bytes stored in ulStoredLength bytes.
QByteArray baSDBHeader(bool fCompressed, quint32 ulLength, quint32 ulStoredLength);
struct SSDBDataFile {
    QString clStrPath;
    QByteArray baPayload;
};

// Writes the files through the workspace, in their order. Raises
// CSDBException for the first file that fails.
void vWriteSDBDataFiles(CFileWorkspace* pclWorkspace, const QList<SSDBDataFile>& clAryFiles);
