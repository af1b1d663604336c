// The SDB data-file writer.
#include "Applikationen/Kestrum/Applikation/SDB/SDBDataFile.h"

#include "Applikationen/Kestrum/Applikation/SDB/CSDBException.h"
#include "Applikationen/Kestrum/Datenbank/DataFiles/CSafeFile.h"

#include <QtEndian>

#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// Turns payloads held in memory into files of header and data, with the slow compression split
// from the writing. Compression runs on several threads and leaves its result in the SSDBDataFile;
// the files are then written one by one on the calling thread. vWriteSDBDataFiles serves a list of
// finished payloads, while vPrepareAndCompressSDBDataFiles also makes the payloads in parallel and
// leaves the writing to its finish callback. A zlib failure travels as a result code and becomes
// an exception only when the file is written.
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

SSDBCompressed clCompressSDBPayload(const QByteArray& baPayload)
{
    SSDBCompressed clCompressed;
    try {
        // Room for every stream zlib may make of the payload: a payload that
        // does not shrink is then stored, never reported as a too small
        // buffer. The room is the thread's, reused for its next payloads;
        // only a stream that is kept is copied out of it.
        thread_local std::vector<unsigned char> s_clAryRoom;
        const uLong ulBound = compressBound(static_cast<uLong>(baPayload.size()));
        if (s_clAryRoom.size() < ulBound)
            s_clAryRoom.resize(ulBound);
        // In: the room available. Out: the length of the stream.
        uLongf ulLength = ulBound;
        clCompressed.iResult = compress2(s_clAryRoom.data(), &ulLength, reinterpret_cast<const Bytef*>(baPayload.constData()),
                                         static_cast<uLong>(baPayload.size()), 9);
        clCompressed.ulLength = ulLength;
        if (clCompressed.iResult == Z_OK && ulLength < static_cast<uLong>(baPayload.size()))
            clCompressed.clAryBytes.assign(s_clAryRoom.data(), s_clAryRoom.data() + ulLength);
    } catch (const std::bad_alloc&) {
        // Turned into a result code, because an exception leaving a helper thread would end the
        // program.
        clCompressed.iResult = Z_MEM_ERROR;
    }
    return clCompressed;
}

void vWriteSDBPayload(CSafeFile& clFile, const QByteArray& baPayload, const SSDBCompressed& clCompressed)
{
    if (clCompressed.iResult != Z_OK)
        THROW_SDB(QStringLiteral("Fehler beim Komprimieren einer Blockdatei :\r\n") + cStrSDBZlibReason(clCompressed.iResult));
    const quint32 ulLength = static_cast<quint32>(baPayload.size());
    // Must stay the same test as in clCompressSDBPayload, which keeps the bytes only when the
    // stream is shorter. An empty payload yields a longer stream, so it is stored raw and the file
    // is just the header.
    const bool fCompressed = clCompressed.ulLength < ulLength;
    const quint32 ulStored = fCompressed ? static_cast<quint32>(clCompressed.ulLength) : ulLength;
    try {
        // 5000 bytes compressed to 1200 give "ZIP!", 5000, 1200; if stored raw, "RAW!", 5000,
        // 5000.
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
            // Closed inside the try, so that a failure on closing is also reported with the path.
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
    // Big-endian, unlike the words in the info file: 1000 is written as 00 00 03 E8.
    qToBigEndian(ulLength, baHeader.data() + 4);
    qToBigEndian(ulStoredLength, baHeader.data() + 8);
    return baHeader;
}

void vRunSDBTasks(size_t uCount, const std::function<void(size_t)>& fnTask)
{
    // hardware_concurrency may return 0, hence the minimum of 1. With 8 cores and 3 tasks this
    // gives 3 threads: two helpers and the caller.
    const size_t uThreads = std::min<size_t>(std::max(1u, std::thread::hardware_concurrency()), uCount);
    std::atomic<size_t> uNext{0};
    auto vRunNext = [&]() {
        // The atomic increment hands out each index exactly once.
        for (size_t i = uNext++; i < uCount; i = uNext++)
            fnTask(i);
    };
    // Declared after the counter and the lambda, so the threads are joined before what they refer
    // to is destroyed.
    std::vector<std::jthread> clAryHelpers;
    for (size_t t = 1; t < uThreads; ++t)
        clAryHelpers.emplace_back(vRunNext);
    vRunNext();
}

void vPrepareAndCompressSDBDataFiles(size_t uCount, const std::function<QList<SSDBDataFile>*(size_t)>& fnPrepare,
                                     const std::function<void(size_t)>& fnFinish)
{
    // One queue of work: the items first, so every item's payloads come as
    // early as they can, then the payloads found so far. The calling thread
    // also finishes the items, in their order, each as soon as its payloads
    // are compressed, while the others still compress.
    struct SPayload {
        size_t uItem;
        // Points into the list fnPrepare returned, so that list must not change until its payloads
        // are compressed.
        SSDBDataFile* pclFile;
    };
    std::mutex clLock;
    std::condition_variable clArrived;
    std::deque<SPayload> clAryPayloads;
    // Per item: its payloads not compressed yet, or -1 while it is not prepared.
    std::vector<qsizetype> aiOpen(uCount, -1);
    size_t uNextItem = 0;
    size_t uNextFinish = 0;
    // Falls only after an item's payloads are queued, so 0 means that no more can arrive.
    size_t uItemsLeft = uCount;
    // Used by the calling thread alone: in both conditions below, helpers stop at the fFinisher
    // test before reaching it. That is why it can be set without the lock.
    std::exception_ptr clFinishError;
    auto vWork = [&](bool fFinisher) {
        std::unique_lock<std::mutex> clGuard(clLock);
        for (;;) {
            // Finishing goes first, then preparing, then compressing. The lock guards the shared
            // counters and the queue and is released around the slow calls. If item 1 is ready
            // before item 0, it waits, since only uNextFinish is looked at.
            if (fFinisher && !clFinishError && uNextFinish < uCount && aiOpen[uNextFinish] == 0) {
                const size_t i = uNextFinish++;
                clGuard.unlock();
                try {
                    fnFinish(i);
                } catch (...) {
                    // The others end their work; the error is raised once they have.
                    clFinishError = std::current_exception();
                }
                clGuard.lock();
            } else if (uNextItem < uCount) {
                const size_t i = uNextItem++;
                clGuard.unlock();
                QList<SSDBDataFile>* pclFiles = fnPrepare(i);
                clGuard.lock();
                // Goes from -1 to the number of payloads; with none, the item is at 0 and ready to
                // finish at once.
                aiOpen[i] = pclFiles ? pclFiles->size() : 0;
                if (pclFiles) {
                    for (SSDBDataFile& clFile : *pclFiles)
                        clAryPayloads.push_back({i, &clFile});
                }
                --uItemsLeft;
                // Wakes threads for the new payloads, the caller for an item without any, and,
                // after the last item, helpers that may now leave.
                clArrived.notify_all();
            } else if (!clAryPayloads.empty()) {
                const SPayload clPayload = clAryPayloads.front();
                clAryPayloads.pop_front();
                clGuard.unlock();
                // Needs no lock: once taken from the queue, the payload belongs to this thread
                // alone.
                clPayload.pclFile->clCompressed = clCompressSDBPayload(clPayload.pclFile->baPayload);
                clGuard.lock();
                // The last payload of an item wakes the caller, which may be waiting to finish it.
                if (--aiOpen[clPayload.uItem] == 0)
                    clArrived.notify_all();
            } else if (uItemsLeft == 0 && (!fFinisher || clFinishError || uNextFinish == uCount)) {
                return;
            } else {
                // Each wake-up runs through all the conditions again, so waking without work does
                // no harm.
                clArrived.wait(clGuard);
            }
        }
    };
    {
        // The block joins the helpers before the error is raised. The thread count is not limited
        // by uCount, since a single item may bring many payloads.
        const size_t uThreads = std::max(1u, std::thread::hardware_concurrency());
        std::vector<std::jthread> clAryHelpers;
        for (size_t t = 1; t < uThreads && uCount > 0; ++t)
            clAryHelpers.emplace_back(vWork, false);
        vWork(true);
    }
    if (clFinishError)
        std::rethrow_exception(clFinishError);
}

void vCompressSDBDataFiles(const std::vector<SSDBDataFile*>& clAryFiles)
{
    // Compressing at level 9 is the slow part of writing the files.
    vRunSDBTasks(clAryFiles.size(), [&clAryFiles](size_t i) {
        SSDBDataFile& clFile = *clAryFiles[i];
        clFile.clCompressed = clCompressSDBPayload(clFile.baPayload);
    });
}

void vWriteSDBDataFiles(CFileWorkspace* pclWorkspace, QList<SSDBDataFile>& clAryFiles)
{
    std::vector<SSDBDataFile*> clAryUncompressed;
    for (SSDBDataFile& clFile : clAryFiles) {
        // Results made earlier are kept; only files still without one are compressed here.
        if (!clFile.clCompressed)
            clAryUncompressed.push_back(&clFile);
    }
    vCompressSDBDataFiles(clAryUncompressed);
    // Written one at a time; after the first failure the remaining files are not written.
    for (const SSDBDataFile& clFile : clAryFiles)
        vWriteSDBDataFile(pclWorkspace, clFile, *clFile.clCompressed);
}
