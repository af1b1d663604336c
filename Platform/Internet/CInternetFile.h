// A remote file opened for reading, or the body of an HTTP reply: read in
// pieces as the data arrives. At most a bounded amount waits unread; beyond
// it the transfer holds until the reader takes more. Closed before its end,
// the rest is not fetched.
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

class CCurlTransport;

class CInternetFile {
public:
    virtual ~CInternetFile();
    CInternetFile(const CInternetFile&) = delete;
    CInternetFile& operator=(const CInternetFile&) = delete;

    // Up to iMax bytes; 0 at the end. Throws CGetInternetException naming the
    // file when the transfer fails, after the bytes that came before the failure.
    qint64 iRead(char* pcBuffer, qint64 iMax);
    // Ends the transfer; what was not read is not fetched.
    void Close();

protected:
    // Called once when the transfer has ended (fClosedEarly: by Close), with
    // the bytes it brought; answers its internet error number, 0 when it completed.
    using EndHandler = std::function<unsigned long(bool fClosedEarly, qint64 llTaken)>;

    // With a limit of 0 or more, the transfer ends as soon as more bytes
    // than that came, and the end handler learns of them.
    CInternetFile(std::shared_ptr<CCurlTransport> pclTransport, const QString& clStrName, EndHandler fnEnded,
                  qint64 llLimit = -1);
    // Begins the prepared transfer and waits for its first bytes or its end;
    // throws CGetInternetException when it failed before any bytes came.
    void vStart();
    CCurlTransport& clTransport() const { return *m_pclTransport; }

private:
    friend class CFtpConnection;

    size_t uiTake(const char* pcData, size_t uiLength);
    qsizetype iUnread() const { return m_baBuffer.size() - m_iReadPos; }
    void vEnded(bool fClosedEarly);
    [[noreturn]] void vThrowError() const;

    std::shared_ptr<CCurlTransport> m_pclTransport;
    QString m_clStrName;
    EndHandler m_fnEnded;
    QByteArray m_baBuffer;
    qsizetype m_iReadPos = 0;
    qint64 m_llLimit;
    qint64 m_llTaken = 0;
    bool m_fPaused = false;
    bool m_fEnded = false;
    unsigned long m_ulError = 0;
};
