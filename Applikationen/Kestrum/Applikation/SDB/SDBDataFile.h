// The writer of every SDB data file (blocks, offsets, byte tables and
// dictionaries): a 12-byte header, then the payload, zlib-compressed at
// level 9 when that makes it shorter. Header: "RAW!" or "ZIP!", then the
// uncompressed and the stored length as big-endian 32-bit numbers.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

class CFileWorkspace;

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

// The header for a payload of ulLength bytes stored in ulStoredLength bytes.
QByteArray baSDBHeader(bool fCompressed, quint32 ulLength, quint32 ulStoredLength);

// A payload's zlib stream at level 9 and zlib's result; the stream's bytes
// are kept only when it is shorter than the payload.
struct SSDBCompressed {
    int iResult = 0;
    std::vector<unsigned char> clAryBytes;
    unsigned long ulLength = 0;
};

struct SSDBDataFile {
    QString clStrPath;
    QByteArray baPayload;
    // Made on any thread before the file is written; empty until then.
    std::optional<SSDBCompressed> clCompressed;
};

// Runs fnTask(0) ... fnTask(uCount - 1) side by side on a few threads and
// returns when all have ended. The tasks must not throw.
void vRunSDBTasks(size_t uCount, const std::function<void(size_t)>& fnTask);
// Runs fnPrepare(0) ... fnPrepare(uCount - 1) side by side; the payloads
// each returns (null: none) are compressed as soon as they are there, while
// the others are still being prepared. fnPrepare must not throw. On the
// calling thread fnFinish(0) ... fnFinish(uCount - 1) run in that order, each
// once its item's payloads are compressed; the first that throws ends the
// finishing, and its exception is raised when the other work has ended.
void vPrepareAndCompressSDBDataFiles(size_t uCount, const std::function<QList<SSDBDataFile>*(size_t)>& fnPrepare,
                                     const std::function<void(size_t)>& fnFinish);
// Compresses the payloads side by side.
void vCompressSDBDataFiles(const std::vector<SSDBDataFile*>& clAryFiles);
// Writes the files through the workspace, in their order, compressing the
// payloads not compressed yet first. Raises CSDBException for the first
// file that fails.
void vWriteSDBDataFiles(CFileWorkspace* pclWorkspace, QList<SSDBDataFile>& clAryFiles);
