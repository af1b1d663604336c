// The SDB data-file writer.
#include "Applikationen/Kestrum/Applikation/SDB/SDBDataFile.h"

#include "Applikationen/Kestrum/Applikation/SDB/CSDBException.h"
#include "Applikationen/Kestrum/Datenbank/DataFiles/CSafeFile.h"

#include <QtEndian>

#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

namespace {

QString cStrSDBZlibReason(int iResult)
{
    switch (iResult) {
    case Z_BUF_ERROR:
        return QStringLiteral("Ausgabepuffer zu klein");
    case Z_MEM_ERROR:
        return QStringLiteral("Zu wenig Speicher");
    case Z_STREAM_ERROR:
        return QStringLiteral("Ungültiger Level");
    default:
        return QString();
    }
}

// A payload's zlib stream.
struct SSDBCompressed {
    int iResult = Z_OK;
    std::vector<Bytef> clAryBytes;
    uLongf ulLength = 0;
};

SSDBCompressed clCompressSDBPayload(const QByteArray& baPayload)
{
    SSDBCompressed clCompressed;
    try {
        // Room for every stream zlib may make of the payload: a payload that
        // does not shrink is then stored, never reported as a too small buffer.
        clCompressed.clAryBytes.resize(compressBound(static_cast<uLong>(baPayload.size())));
        clCompressed.ulLength = static_cast<uLongf>(clCompressed.clAryBytes.size());
        clCompressed.iResult = compress2(clCompressed.clAryBytes.data(), &clCompressed.ulLength,
                                         reinterpret_cast<const Bytef*>(baPayload.constData()),
                                         static_cast<uLong>(baPayload.size()), 9);
    } catch (const std::bad_alloc&) {
        clCompressed.iResult = Z_MEM_ERROR;
    }
    return clCompressed;
}

void vWriteSDBPayload(CSafeFile& clFile, const QByteArray& baPayload, const SSDBCompressed& clCompressed)
{
    if (clCompressed.iResult != Z_OK)
        THROW_SDB(QStringLiteral("Fehler beim Komprimieren einer Blockdatei :\r\n") + cStrSDBZlibReason(clCompressed.iResult));
    const quint32 ulLength = static_cast<quint32>(baPayload.size());
    const bool fCompressed = clCompressed.ulLength < ulLength;
    const quint32 ulStored = fCompressed ? static_cast<quint32>(clCompressed.ulLength) : ulLength;
    try {
        const QByteArray baHeader = baSDBHeader(fCompressed, ulLength, ulStored);
        clFile.Write(baHeader.constData(), static_cast<unsigned>(baHeader.size()));
    } catch (const CException& clError) {
        throw CSDBException(QStringLiteral("Fehler beim Schreiben des RAW-Headers"), clError);
    }
    clFile.Write(fCompressed ? reinterpret_cast<const char*>(clCompressed.clAryBytes.data()) : baPayload.constData(),
                 ulStored);
}

void vWriteSDBDataFile(CFileWorkspace* pclWorkspace, const SSDBDataFile& clDataFile, const SSDBCompressed& clCompressed)
{
    const QString& clStrPath = clDataFile.clStrPath;
    try {
        CSafeFile clFile(pclWorkspace);
        CFileException clOpenError;
        if (!clFile.Open(clStrPath, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary, &clOpenError))
            throw CSDBException(QStringLiteral("Fehler beim Öffnen der BlockDatei\r\n\"%1\"").arg(clStrPath), clOpenError);
        try {
            vWriteSDBPayload(clFile, clDataFile.baPayload, clCompressed);
            clFile.Close();
        } catch (const CException& clError) {
            throw CSDBException(QStringLiteral("Fehler beim Komprimieren der BlockDatei\r\n\"%1\"").arg(clStrPath), clError);
        }
    } catch (const CException& clError) {
        throw CSDBException(QStringLiteral("Fehler beim Schreiben einer Blockdatei"), clError);
    }
}

} // namespace

QByteArray baSDBHeader(bool fCompressed, quint32 ulLength, quint32 ulStoredLength)
{
    QByteArray baHeader(12, '\0');
    std::memcpy(baHeader.data(), fCompressed ? "ZIP!" : "RAW!", 4);
    qToBigEndian(ulLength, baHeader.data() + 4);
    qToBigEndian(ulStoredLength, baHeader.data() + 8);
    return baHeader;
}

void vWriteSDBDataFiles(CFileWorkspace* pclWorkspace, const QList<SSDBDataFile>& clAryFiles)
{
    // Compressing at level 9 is the slow part: the payloads are compressed
    // side by side, then the files are written one after another, in order.
    std::vector<SSDBCompressed> clAryCompressed(static_cast<size_t>(clAryFiles.size()));
    const size_t uThreads = std::min<size_t>(std::max(1u, std::thread::hardware_concurrency()), clAryCompressed.size());
    std::atomic<size_t> uNext{0};
    auto vCompressNext = [&]() {
        for (size_t i = uNext++; i < clAryCompressed.size(); i = uNext++)
            clAryCompressed[i] = clCompressSDBPayload(clAryFiles.at(static_cast<qsizetype>(i)).baPayload);
    };
    {
        std::vector<std::jthread> clAryHelpers;
        for (size_t t = 1; t < uThreads; ++t)
            clAryHelpers.emplace_back(vCompressNext);
        vCompressNext();
    }
    for (size_t i = 0; i < clAryCompressed.size(); ++i)
        vWriteSDBDataFile(pclWorkspace, clAryFiles.at(static_cast<qsizetype>(i)), clAryCompressed[i]);
}
