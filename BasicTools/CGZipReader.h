// Reads a gzip file in one pass: a thread of its own inflates a few blocks
// ahead of the reader (so that decompression runs beside the work done with
// the data) and checks every member's check sum and length as its end goes
// by. The last byte of the data is handed out only after the end of the file
// has been checked, so a reader that takes all the data learns of any damage
// before it has it all. A small file (its compressed data fits one input
// buffer) is inflated within the reader's calls instead: starting a thread
// and handing blocks over would cost more than the overlap gains. A file
// that does not start like a gzip stream is handed out as it is.
#pragma once

#include <QFile>
#include <QString>

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

struct z_stream_s;

class CGZipReader {
public:
    CGZipReader();
    ~CGZipReader();
    CGZipReader(const CGZipReader&) = delete;
    CGZipReader& operator=(const CGZipReader&) = delete;

    // False when the file cannot be opened for reading.
    bool fOpen(const QString& clStrPath);
    // Up to uCount bytes, fewer only at the end of the data (0 there); -1 on
    // damaged, cut-off or unreadable data, which clStrGetError then names.
    // Damage is reported where the reader reaches it, whatever the thread has
    // seen ahead; after an error every further read fails the same way.
    qint64 iRead(char* pcBuffer, unsigned uCount);
    const QString& clStrGetError() const { return m_clStrError; }

private:
    using Block = std::vector<unsigned char>;
    enum class State { Start, Direct, Inflating, Failed };

    // Reads the first bytes and decides between a gzip and a plain file;
    // starts the thread for a gzip file.
    bool fStart();
    qint64 iReadDirect(char* pcBuffer, unsigned uCount);

    // The thread: fills blocks until the end, an error, or the reader goes.
    void vInflateAhead();
    // Inflates and queues the next block, a failed allocation as damage;
    // false once the data is done.
    bool fQueueNextBlock();
    // Fills the block; false once the data has ended or failed (m_fEnded,
    // m_clStrFailure).
    bool fFillBlock(Block& clBlock);
    // After the end of a member: another member, the end of the file, or damage.
    bool fAfterMember();
    // Tops up the compressed input; false on a read error. At the end of the
    // file the input simply stays as it is.
    bool fReadInput();

    QFile m_clFile;
    State m_eState = State::Start;
    QString m_clStrError;

    // Owned by the thread once it runs (before, by fStart).
    bool m_fInputAtEnd = false;
    std::unique_ptr<z_stream_s> m_pclStream;
    // Compressed bytes read and not yet inflated: [m_uInPos, m_uInEnd).
    Block m_aucInput;
    unsigned m_uInPos = 0;
    unsigned m_uInEnd = 0;
    bool m_fEnded = false;
    QString m_clStrFailure;

    // The reader's block and the next byte of it to hand out.
    Block m_clCurrent;
    std::size_t m_uCurrentPos = 0;

    // Shared under m_clMutex: blocks inflated and not yet taken, whether the
    // thread is done (ended or failed with m_clStrFailed), and the request to stop.
    std::mutex m_clMutex;
    std::condition_variable m_clChanged;
    std::deque<Block> m_clReady;
    std::vector<Block> m_clSpare;
    bool m_fDone = false;
    bool m_fFailed = false;
    QString m_clStrFailed;
    bool m_fStop = false;
    std::thread m_clThread;
};
