// A connection to an FTP server, opened by CInternetSession. One control
// connection serves every operation (libcurl keeps it between them); one that
// proves dropped is opened again once, then the operation fails. The current
// folder is kept here: a name is relative to it, or to the root when it
// begins with "/". Operations answer true when the server confirmed them;
// on failure the thread's last internet error and last reply tell why
// (CGetInternetException with code 0). Transfers are binary. While a file
// opened with pclOpenFile is open, other operations are refused (12110).
// The connection must outlive the files it opened.
#pragma once

#include "Platform/Internet/CFtpFileEntry.h"
#include "Platform/Internet/CFtpNameCodec.h"
#include "Platform/Internet/CFtpRemotePath.h"
#include "Platform/Internet/CFtpReplyLog.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

class CCurlTransport;
class CInternetFile;
struct CTransportSettings;
typedef void CURL;

class CFtpConnection {
public:
    ~CFtpConnection();
    CFtpConnection(const CFtpConnection&) = delete;
    CFtpConnection& operator=(const CFtpConnection&) = delete;

    bool fSetCurrentDirectory(const QString& clStrFolder);
    bool fCreateDirectory(const QString& clStrFolder);
    bool fRemove(const QString& clStrFile);
    // Done only when the server confirmed the file and every byte went, and,
    // where the server tells the stored file's size (SIZE, else MLST, else
    // the folder's listing), only when that is the size that was sent.
    bool fPutFile(const QString& clStrLocalFile, const QString& clStrRemoteFile);
    // After a fPutFile that answered true: false when the server told no size.
    bool fLastPutSizeChecked() const { return m_fLastPutSizeChecked; }
    // The folder's listing shows no entry of that name. A listing that may
    // leave hidden names out (LIST) tells nothing of those; a failed one
    // tells nothing at all. The thread's last error and reply stay as they were.
    bool fIsGone(const QString& clStrFile);
    // Overwrites the local file, which changes only when the whole file came.
    bool fGetFile(const QString& clStrRemoteFile, const QString& clStrLocalFile);
    // Throws CGetInternetException naming the file when it cannot be opened.
    // With a size of 0 or more (one the caller can vouch for, as a signed
    // list's), the server is not asked for the file's size: a transfer that
    // brings fewer or more bytes fails as not of that size (12193), however
    // the server reports its end.
    std::unique_ptr<CInternetFile> pclOpenFile(const QString& clStrRemoteFile, qint64 llKnownSize = -1);
    // The entries of a folder whose names match the pattern's last part
    // ("*.*" is every entry); MLSD where the server offers it, else LIST. A
    // listing longer than the limit fails (12191): no part of it is taken.
    bool fListFiles(const QString& clStrPattern, QList<CFtpFileEntry>& aclEntries);

private:
    friend class CInternetSession;

    // What an operation does on each attempt, on the URL path: fnSetup sets
    // its own options (false: a local file failed and nothing is sent);
    // fnConfirm, after the server's success, answers 0 when it is done, else
    // the error number.
    struct Operation {
        QByteArray baUrlPath;
        std::function<bool(CURL*)> fnSetup;
        std::function<unsigned long()> fnConfirm;
    };

    CFtpConnection(const CTransportSettings& clSettings, const QByteArray& baServerUrl, const QString& clStrUser,
                   const QString& clStrPassword, bool fPassive);
    // Logs in and learns the server's features; false as any operation.
    bool fLogin();

    bool fRun(const Operation& clOperation);
    CURL* pPrepare(const QByteArray& baUrlPath);
    bool fDropped() const;
    bool fServerRefused() const;
    bool fRecord(bool fDone, unsigned long ulError);
    bool fRefuse(unsigned long ulError);
    // The URL path of a name resolved from the current folder; false when it cannot be sent.
    bool fResolve(const QString& clStrName, CFtpRemotePath& clPath, bool fAsFolder, QByteArray& baUrlPath) const;
    bool fCommandInFolder(const char* pszCommand, const QString& clStrName);
    // Every entry of the folder at the URL path (a folder's, ending in "/").
    bool fListFolder(const QByteArray& baFolderUrlPath, QList<CFtpFileEntry>& aclEntries);
    // The size of a stored file as MLST, else its folder's listing, tells it;
    // false when neither does.
    bool fStoredSizeOtherwise(const CFtpRemotePath& clFile, qint64& llSize);

    std::shared_ptr<CCurlTransport> m_pclTransport;
    QByteArray m_baServerUrl;
    QByteArray m_baUser;
    QByteArray m_baPassword;
    bool m_fPassive;
    CFtpNameCodec m_clCodec;
    bool m_fMlsd = false;
    bool m_fSize = false;
    bool m_fLastPutSizeChecked = false;
    CFtpRemotePath m_clCurrent;
    // The replies of the operation under way.
    CFtpReplyLog m_clLog;
    bool m_fFileOpen = false;
};
