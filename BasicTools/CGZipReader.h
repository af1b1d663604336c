// Reads a gzip file in one pass: inflates it as it is asked for and checks
// every member's check sum and length as its end goes by. The last byte of
// the data is handed out only after the end of the file has been checked, so
// a reader that takes all the data learns of any damage before it has it all.
// A file that does not start like a gzip stream is handed out as it is.
#pragma once

#include <QFile>
#include <QString>

#include <memory>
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
    // After an error every further read fails the same way.
    qint64 iRead(char* pcBuffer, unsigned uCount);
    const QString& clStrGetError() const { return m_clStrError; }

private:
    enum class State { Start, Direct, Inflating, Ended, Failed };

    // Reads the first bytes and decides between a gzip and a plain file.
    bool fStart();
    // Makes at least one more byte of data available, or reaches the end.
    bool fInflateMore();
    // After the end of a member: another member, the end of the file, or damage.
    bool fAfterMember();
    // Tops up the compressed input; false on a read error. At the end of the
    // file the input simply stays as it is.
    bool fReadInput();
    qint64 iReadDirect(char* pcBuffer, unsigned uCount);
    bool fFail(const QString& clStrError);

    QFile m_clFile;
    State m_eState = State::Start;
    bool m_fInputAtEnd = false;
    // Set up on the first gzip member.
    std::unique_ptr<z_stream_s> m_pclStream;
    // Compressed bytes read and not yet inflated: [m_uInPos, m_uInEnd).
    std::vector<unsigned char> m_aucInput;
    unsigned m_uInPos = 0;
    unsigned m_uInEnd = 0;
    // Inflated bytes not yet handed out: [m_uOutPos, m_uOutEnd).
    std::vector<unsigned char> m_aucOutput;
    unsigned m_uOutPos = 0;
    unsigned m_uOutEnd = 0;
    QString m_clStrError;
};
