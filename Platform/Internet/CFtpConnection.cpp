/*
 * Runs FTP operations over one shared transport, each described by a URL path, a setup step and an
 * optional check after success. Names are resolved against m_clCurrent and encoded first; then
 * fRun resets the reply log, prepares the handle, performs the transfer and records the outcome in
 * the thread's last error and reply. An idle connection that the server has closed is retried
 * once, so setup steps must be repeatable. fLogin should come first, since the features it finds
 * choose the name codec, the listing command and the size checks. While a file from pclOpenFile is
 * open, other operations are refused because they would need the same transport.
 */
#include "Platform/Internet/CFtpConnection.h"

#include "Platform/Internet/CCurlTransport.h"
#include "Platform/Internet/CFtpListingParser.h"
#include "Platform/Internet/CGetInternetException.h"
#include "Platform/Internet/CInternetFile.h"
#include "Platform/Internet/CLocalDownloadFile.h"
#include "Platform/Internet/CWildcardPattern.h"
#include "Platform/Internet/InternetErrors.h"
#include "Platform/Internet/InternetThreadState.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <optional>

namespace {

// The most of a listing that is read; a longer one fails.
constexpr qsizetype s_iListingLimit = 8 * 1024 * 1024;
// The longest path a command may carry, far below libcurl's own limit of a
// command (a name from a server's listing may be longer than any server takes).
constexpr qsizetype s_iMaxPathBytes = 4096;

// A libcurl command list that lives as long as the operation that sends it.
class CCommandList {
public:
    // curl_slist_append copies the text, but libcurl does not copy the list itself, so the object
    // must outlive the transfer that uses it.
    explicit CCommandList(const QByteArray& baCommand) : m_pList(curl_slist_append(nullptr, baCommand.constData())) {}
    ~CCommandList() { curl_slist_free_all(m_pList); }
    CCommandList(const CCommandList&) = delete;
    CCommandList& operator=(const CCommandList&) = delete;
    curl_slist* pList() const { return m_pList; }

private:
    curl_slist* m_pList;
};

// The errno of a local file operation that just failed; EIO when the library left none.
int iLastErrno()
{
    // Callers set errno to 0 before the operation, so an older failure is not reported. The answer
    // must not be 0, because the transport takes a local error of 0 as none.
    return errno != 0 ? errno : EIO;
}

// A reply whose code begins with 4 or 5.
bool fIsRefusal(const QByteArray& baReply)
{
    return baReply.size() >= 3 && (baReply[0] == '4' || baReply[0] == '5');
}

// The size a "213" reply to SIZE gives, a number however many digits it has
// ("213 00019" is 19); false for any other reply.
bool fSizeReply(const QByteArray& baReply, qint64& llSize)
{
    if (!baReply.startsWith("213 "))
        return false;
    // Only digits pass, since toLongLong alone would also take a sign: "213 -5" and "213 " give no
    // size.
    const QByteArray baNumber = baReply.mid(4).trimmed();
    if (baNumber.isEmpty() || !std::all_of(baNumber.begin(), baNumber.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    // A number too large for qint64 clears fNumber, so such a reply counts as giving no size.
    bool fNumber = false;
    llSize = baNumber.toLongLong(&fNumber);
    return fNumber;
}

// The size an MLST reply gives in its facts line (" type=file;size=19;... name").
bool fMlstSize(const QByteArray& baReply, const CFtpNameCodec& clCodec, qint64& llSize)
{
    // Only the facts line of the multi-line reply begins with a space; without that space it has
    // the form of an MLSD line, so the listing parser can read it.
    for (const QByteArray& baLine : baReply.split('\n')) {
        if (!baLine.startsWith(' '))
            continue;
        for (const CFtpFileEntry& clEntry :
             CFtpListingParser::clParse(baLine.mid(1), true, false, clCodec, QDateTime::currentDateTimeUtc().date()))
            if (!clEntry.fDirectory && clEntry.fSizeKnown) {
                llSize = clEntry.iSize;
                return true;
            }
    }
    return false;
}

} // namespace

CFtpConnection::CFtpConnection(const CTransportSettings& clSettings, const QByteArray& baServerUrl,
                               const QString& clStrUser, const QString& clStrPassword, bool fPassive)
    : m_pclTransport(std::make_shared<CCurlTransport>(clSettings)), m_baServerUrl(baServerUrl),
      m_baUser(clStrUser.toUtf8()), m_baPassword(clStrPassword.toUtf8()), m_fPassive(fPassive)
{
}

CFtpConnection::~CFtpConnection()
{
    m_baPassword.fill('\0');
}

bool CFtpConnection::fLogin()
{
    // The features come with the login, before any name is sent; a server without FEAT has none.
    const CCommandList clFeatures(QByteArrayLiteral("*FEAT"));
    // The asterisk before FEAT lets libcurl go on when the command is refused, so a server without
    // it still logs in. NOBODY keeps the operation to the control connection.
    Operation clLogin;
    clLogin.baUrlPath = QByteArrayLiteral("/");
    clLogin.fnSetup = [&](CURL* pEasy) {
        curl_easy_setopt(pEasy, CURLOPT_NOBODY, 1L);
        curl_easy_setopt(pEasy, CURLOPT_QUOTE, clFeatures.pList());
        return true;
    };
    if (!fRun(clLogin))
        return false;
    // Feature lines are indented and of either case, hence the trimming and upper case. MLST is
    // matched by its beginning because the list of facts follows it on the same line.
    for (const QByteArray& baLine : m_clLog.baFeatures().split('\n')) {
        const QByteArray baFeature = baLine.trimmed().toUpper();
        if (baFeature == "UTF8")
            m_clCodec = CFtpNameCodec(true);
        else if (baFeature.startsWith("MLST"))
            m_fMlsd = true;
        else if (baFeature == "SIZE")
            m_fSize = true;
    }
    return true;
}

bool CFtpConnection::fSetCurrentDirectory(const QString& clStrFolder)
{
    CFtpRemotePath clTarget;
    QByteArray baUrlPath;
    if (!fResolve(clStrFolder, clTarget, true, baUrlPath))
        return fRefuse(InternetErrors::ulInvalidName);
    Operation clChange;
    clChange.baUrlPath = baUrlPath;
    clChange.fnSetup = [&](CURL* pEasy) {
        curl_easy_setopt(pEasy, CURLOPT_NOBODY, 1L);
        return true;
    };
    if (!fRun(clChange))
        return false;
    // The new folder is kept only after the server accepted the change; a failed call leaves later
    // relative names resolving against the old one.
    m_clCurrent = clTarget;
    return true;
}

bool CFtpConnection::fCreateDirectory(const QString& clStrFolder)
{
    return fCommandInFolder("MKD ", clStrFolder);
}

bool CFtpConnection::fRemove(const QString& clStrFile)
{
    return fCommandInFolder("DELE ", clStrFile);
}

bool CFtpConnection::fCommandInFolder(const char* pszCommand, const QString& clStrName)
{
    CFtpRemotePath clTarget;
    Operation clCommandOperation;
    QByteArray baName;
    // The order counts: fResolve checks the full name and writes its URL path, which the parent's
    // path then replaces. For /pub/old.txt the URL leads to /pub and the command is "DELE
    // old.txt". An empty last part has already been refused, so no command goes out without a
    // name.
    if (!fResolve(clStrName, clTarget, false, clCommandOperation.baUrlPath)
        || !m_clCodec.fEncode(clTarget.cStrLastPart(), baName)
        || !clTarget.clParent().fUrlPath(m_clCodec, true, clCommandOperation.baUrlPath))
        return fRefuse(InternetErrors::ulInvalidName);
    // Sent after the change into the folder, so the name needs no path.
    const CCommandList clCommand(QByteArray(pszCommand) + baName);
    clCommandOperation.fnSetup = [&](CURL* pEasy) {
        curl_easy_setopt(pEasy, CURLOPT_NOBODY, 1L);
        curl_easy_setopt(pEasy, CURLOPT_POSTQUOTE, clCommand.pList());
        return true;
    };
    return fRun(clCommandOperation);
}

bool CFtpConnection::fPutFile(const QString& clStrLocalFile, const QString& clStrRemoteFile)
{
    // Uploads the file and then tries to learn how much the server stored. SIZE is asked on the
    // same connection right after the data; if that gives no number, fStoredSizeOtherwise looks
    // elsewhere. A size that differs fails the upload, but a size nobody can tell does not: the
    // call succeeds with m_fLastPutSizeChecked false.
    m_fLastPutSizeChecked = false;
    CFtpRemotePath clTarget;
    Operation clUpload;
    QByteArray baName;
    if (!fResolve(clStrRemoteFile, clTarget, false, clUpload.baUrlPath) || !m_clCodec.fEncode(clTarget.cStrLastPart(), baName))
        return fRefuse(InternetErrors::ulInvalidName);
    // After the transfer, in the file's folder; a refusal leaves the size to the other ways below.
    const CCommandList clSize(QByteArrayLiteral("*SIZE ") + baName);
    QFile clFile(clStrLocalFile);
    clUpload.fnSetup = [&](CURL* pEasy) {
        errno = 0;
        // On a second attempt the file is already open, so it is only rewound; otherwise the
        // repeated upload would begin where the first one stopped.
        if (!clFile.isOpen() && !clFile.open(QIODevice::ReadOnly)) {
            m_pclTransport->vSetLocalError(iLastErrno());
            return false;
        }
        clFile.seek(0);
        curl_easy_setopt(pEasy, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(pEasy, CURLOPT_INFILESIZE_LARGE, curl_off_t(clFile.size()));
        if (m_fSize)
            curl_easy_setopt(pEasy, CURLOPT_POSTQUOTE, clSize.pList());
        m_pclTransport->vSetSource([&](char* pcBuffer, size_t uiMax) -> size_t {
            errno = 0;
            const qint64 iRead = clFile.read(pcBuffer, qint64(uiMax));
            if (iRead >= 0)
                return size_t(iRead);
            m_pclTransport->vSetLocalError(iLastErrno());
            // The abort code is needed because 0 would mean the end of the file, and a read error
            // would pass for a shorter upload.
            return CURL_READFUNC_ABORT;
        });
        return true;
    };
    clUpload.fnConfirm = [&]() -> unsigned long {
        curl_off_t iSent = 0;
        curl_easy_getinfo(m_pclTransport->pEasy(), CURLINFO_SIZE_UPLOAD_T, &iSent);
        // If the file has 1000 bytes and only 900 were sent, the upload fails here even though
        // libcurl reported success.
        if (iSent != curl_off_t(clFile.size()))
            return InternetErrors::ulConnectionAborted;
        // A server may say 226 for a file it kept only part of: its SIZE answer tells.
        qint64 llStored = 0;
        if (m_fSize && fSizeReply(m_clLog.baLastReply(), llStored)) {
            if (llStored != clFile.size())
                return InternetErrors::ulStoredSizeDiffers;
            m_fLastPutSizeChecked = true;
        }
        return 0;
    };
    if (!fRun(clUpload))
        return false;
    if (m_fLastPutSizeChecked)
        return true;
    // Kept now because the further checks run operations of their own, which replace the log and
    // the thread's last reply.
    const QByteArray baUploadReply = m_clLog.baLastReply();
    qint64 llStored = 0;
    m_fLastPutSizeChecked = fStoredSizeOtherwise(clTarget, llStored);
    if (m_fLastPutSizeChecked && llStored != clFile.size()) {
        // The flag is taken back, since it stands for a size that was confirmed.
        m_fLastPutSizeChecked = false;
        InternetThreadState::vSetLastReply(
            QStringLiteral("Auf dem Server: %1 Bytes, gesendet: %2 Bytes").arg(QString::number(llStored), QString::number(clFile.size())));
        InternetThreadState::vSetLastError(InternetErrors::ulStoredSizeDiffers);
        return false;
    }
    // The checks' own replies are not the upload's.
    InternetThreadState::vSetLastReply(m_clCodec.clStrDecode(baUploadReply));
    return true;
}

bool CFtpConnection::fStoredSizeOtherwise(const CFtpRemotePath& clFile, qint64& llSize)
{
    // Asks MLST for the one file when the server has it, then falls back to listing the folder and
    // looking for the exact name. Folders and entries without a size are passed over. llSize holds
    // an answer only when the result is true.
    QByteArray baName;
    QByteArray baFolderUrlPath;
    if (!m_clCodec.fEncode(clFile.cStrLastPart(), baName) || !clFile.clParent().fUrlPath(m_clCodec, true, baFolderUrlPath))
        return false;
    if (m_fMlsd) {
        const CCommandList clFacts(QByteArrayLiteral("MLST ") + baName);
        Operation clMlst;
        clMlst.baUrlPath = baFolderUrlPath;
        clMlst.fnSetup = [&](CURL* pEasy) {
            curl_easy_setopt(pEasy, CURLOPT_NOBODY, 1L);
            curl_easy_setopt(pEasy, CURLOPT_POSTQUOTE, clFacts.pList());
            return true;
        };
        if (fRun(clMlst) && fMlstSize(m_clLog.baLastReply(), m_clCodec, llSize))
            return true;
    }
    QList<CFtpFileEntry> aclEntries;
    if (!fListFolder(baFolderUrlPath, aclEntries))
        return false;
    for (const CFtpFileEntry& clEntry : aclEntries)
        if (clEntry.clStrName == clFile.cStrLastPart() && !clEntry.fDirectory && clEntry.fSizeKnown) {
            llSize = clEntry.iSize;
            return true;
        }
    return false;
}

bool CFtpConnection::fIsGone(const QString& clStrFile)
{
    // The question runs a listing that overwrites the thread's error and reply, so both are saved
    // here and put back below; the caller still sees those of its earlier operation.
    const unsigned long ulError = InternetThreadState::ulGetLastError();
    const QString clStrReply = InternetThreadState::cStrGetLastReply();
    CFtpRemotePath clTarget;
    QByteArray baUrlPath;
    QByteArray baFolderUrlPath;
    QList<CFtpFileEntry> aclEntries;
    // A plain listing may leave out names that begin with a dot, so without MLSD their absence
    // proves nothing and the answer is false. A failed listing also gives false: the file counts
    // as gone only when a listing was read and lacks it.
    bool fGone = fResolve(clStrFile, clTarget, false, baUrlPath) && clTarget.clParent().fUrlPath(m_clCodec, true, baFolderUrlPath)
        && (m_fMlsd || !clTarget.cStrLastPart().startsWith(u'.')) && fListFolder(baFolderUrlPath, aclEntries);
    for (const CFtpFileEntry& clEntry : aclEntries)
        fGone = fGone && clEntry.clStrName != clTarget.cStrLastPart();
    InternetThreadState::vSetLastError(ulError);
    InternetThreadState::vSetLastReply(clStrReply);
    return fGone;
}

bool CFtpConnection::fGetFile(const QString& clStrRemoteFile, const QString& clStrLocalFile)
{
    CFtpRemotePath clSource;
    Operation clDownload;
    if (!fResolve(clStrRemoteFile, clSource, false, clDownload.baUrlPath))
        return fRefuse(InternetErrors::ulInvalidName);
    std::optional<CLocalDownloadFile> clTarget;
    clDownload.fnSetup = [&](CURL*) {
        // Each attempt starts a new file; the one before is discarded.
        clTarget.emplace(clStrLocalFile);
        errno = 0;
        if (!clTarget->fOpen()) {
            m_pclTransport->vSetLocalError(iLastErrno());
            return false;
        }
        m_pclTransport->vSetSink([&](const char* pcData, size_t uiLength) -> size_t {
            errno = 0;
            if (clTarget->fWrite(pcData, uiLength))
                return uiLength;
            m_pclTransport->vSetLocalError(iLastErrno());
            return 0;
        });
        return true;
    };
    // The local file is committed only after the whole transfer succeeded; a commit that fails
    // turns the download into a failure with its errno.
    clDownload.fnConfirm = [&]() -> unsigned long {
        errno = 0;
        return clTarget->fCommit() ? 0 : static_cast<unsigned long>(iLastErrno());
    };
    return fRun(clDownload);
}

std::unique_ptr<CInternetFile> CFtpConnection::pclOpenFile(const QString& clStrRemoteFile, qint64 llKnownSize)
{
    CFtpRemotePath clSource;
    QByteArray baUrlPath;
    if (m_fFileOpen || !fResolve(clStrRemoteFile, clSource, false, baUrlPath)) {
        fRefuse(m_fFileOpen ? InternetErrors::ulTransferInProgress : InternetErrors::ulInvalidName);
        throw CGetInternetException(clStrRemoteFile, nullptr, 0);
    }
    // This loop follows fRun, but the transfer goes on after the return, so its outcome is
    // recorded by the callback when the file ends instead of here.
    for (int iAttempt = 0;; ++iAttempt) {
        m_clLog = CFtpReplyLog();
        CURL* pEasy = pPrepare(baUrlPath);
        // The known size replaces the server's answer to SIZE, a round trip per file.
        if (llKnownSize >= 0)
            curl_easy_setopt(pEasy, CURLOPT_IGNORE_CONTENT_LENGTH, 1L);
        std::unique_ptr<CInternetFile> pclFile(new CInternetFile(
            m_pclTransport, clStrRemoteFile,
            [this, llKnownSize](bool fClosedEarly, qint64 llTaken) -> unsigned long {
                m_fFileOpen = false;
                // Closing early is no error, whatever the result of the transfer. A completed one
                // must also match the known size: 80 bytes taken where 100 were known gives
                // ulNotTheKnownSize. The callback uses this connection, which therefore has to
                // exist until the file has ended.
                const bool fCompleted = !fClosedEarly && m_pclTransport->eResult() == CURLE_OK && !m_pclTransport->fCancelled();
                unsigned long ulError = fClosedEarly || fCompleted ? 0 : m_pclTransport->ulErrorNumber(fServerRefused());
                if (fCompleted && llKnownSize >= 0 && llTaken != llKnownSize)
                    ulError = InternetErrors::ulNotTheKnownSize;
                fRecord(ulError == 0, ulError);
                return ulError;
            },
            llKnownSize));
        // Set before the start, so that an end callback running during vStart can clear it and the
        // flag does not stay on.
        m_fFileOpen = true;
        try {
            pclFile->vStart();
            return pclFile;
        } catch (const CGetInternetException&) {
            if (iAttempt > 0 || !fDropped())
                throw;
        }
    }
}

bool CFtpConnection::fListFiles(const QString& clStrPattern, QList<CFtpFileEntry>& aclEntries)
{
    CFtpRemotePath clPattern;
    QByteArray baUrlPath;
    // Only the folder goes to the server, since the pattern is matched here against the names it
    // returns. An empty pattern stands for all names.
    if (!fResolve(clStrPattern.isEmpty() ? QStringLiteral("*") : clStrPattern, clPattern, false, baUrlPath)
        || !clPattern.clParent().fUrlPath(m_clCodec, true, baUrlPath))
        return fRefuse(InternetErrors::ulInvalidName);
    QList<CFtpFileEntry> aclFolder;
    if (!fListFolder(baUrlPath, aclFolder))
        return false;
    const CWildcardPattern clMatch(clPattern.cStrLastPart());
    // Cleared only after the listing succeeded, so a failed call leaves the caller's list as it
    // was.
    aclEntries.clear();
    for (const CFtpFileEntry& clEntry : aclFolder)
        if (clMatch.fMatches(clEntry.clStrName))
            aclEntries.append(clEntry);
    return true;
}

bool CFtpConnection::fListFolder(const QByteArray& baFolderUrlPath, QList<CFtpFileEntry>& aclEntries)
{
    Operation clList;
    clList.baUrlPath = baFolderUrlPath;
    QByteArray baListing;
    bool fCut = false;
    clList.fnSetup = [&](CURL* pEasy) {
        // A repeated attempt must not append to what the dropped connection had already delivered.
        baListing.clear();
        fCut = false;
        if (m_fMlsd)
            curl_easy_setopt(pEasy, CURLOPT_CUSTOMREQUEST, "MLSD");
        m_pclTransport->vSetSink([&](const char* pcData, size_t uiLength) -> size_t {
            // With 8388000 bytes held, the room is 608: a chunk of 608 still fits, while one of
            // 1000 is cut to 608 and ends the transfer. Announcing the stop makes the transfer
            // count as done, so that fCut can be reported below with its own error instead of a
            // write error.
            const qsizetype iRoom = s_iListingLimit - baListing.size();
            baListing.append(pcData, qMin(iRoom, qsizetype(uiLength)));
            if (iRoom >= qsizetype(uiLength))
                return uiLength;
            fCut = true;
            m_pclTransport->vSetStoppedBySink();
            return 0;
        });
        return true;
    };
    if (!fRun(clList))
        return false;
    // The error says all there is: the server's reply to the listing that was cut off is no part of it.
    if (fCut)
        return fRefuse(InternetErrors::ulListingTooLong);
    aclEntries = CFtpListingParser::clParse(baListing, m_fMlsd, fCut, m_clCodec, QDateTime::currentDateTimeUtc().date());
    return true;
}

bool CFtpConnection::fRun(const Operation& clOperation)
{
    // Runs one operation with at most two attempts and records its outcome. Each attempt has a new
    // log and a handle set up from the beginning, because pPrepare discards the options, sink and
    // source of the one before.
    if (m_fFileOpen)
        return fRefuse(InternetErrors::ulTransferInProgress);
    for (int iAttempt = 0;; ++iAttempt) {
        m_clLog = CFtpReplyLog();
        CURL* pEasy = pPrepare(clOperation.baUrlPath);
        // A failed setup sends nothing and is not repeated; its error is the local one that the
        // setup gave to the transport.
        if (clOperation.fnSetup && !clOperation.fnSetup(pEasy))
            return fRecord(false, m_pclTransport->ulErrorNumber(false));
        const CURLcode eResult = m_pclTransport->ePerform();
        if (eResult == CURLE_OK && !m_pclTransport->fCancelled()) {
            // The check runs before the outcome is recorded, while the log still holds this
            // operation's replies; any number but 0 makes the operation fail.
            const unsigned long ulError = clOperation.fnConfirm ? clOperation.fnConfirm() : 0;
            return fRecord(ulError == 0, ulError);
        }
        if (iAttempt == 0 && fDropped())
            continue;
        return fRecord(false, m_pclTransport->ulErrorNumber(fServerRefused()));
    }
}

CURL* CFtpConnection::pPrepare(const QByteArray& baUrlPath)
{
    CURL* pEasy = m_pclTransport->pPrepare("ftp");
    curl_easy_setopt(pEasy, CURLOPT_URL, (m_baServerUrl + baUrlPath).constData());
    // The credentials go to libcurl as options only, never into a URL.
    if (!m_baUser.isEmpty()) {
        curl_easy_setopt(pEasy, CURLOPT_USERNAME, m_baUser.constData());
        curl_easy_setopt(pEasy, CURLOPT_PASSWORD, m_baPassword.constData());
    }
    // One CWD to the whole folder instead of one for each part.
    curl_easy_setopt(pEasy, CURLOPT_FTP_FILEMETHOD, long(CURLFTPMETHOD_SINGLECWD));
    // The "-" asks for active mode with the machine's default address; without this option libcurl
    // uses passive mode.
    if (!m_fPassive)
        curl_easy_setopt(pEasy, CURLOPT_FTPPORT, "-");
    // Must follow the transport's pPrepare, which clears the header function. The log then
    // collects the replies that the error handling reads.
    m_pclTransport->vSetHeaderSink([this](const char* pcLine, size_t uiLength) { m_clLog.vAddLine(pcLine, uiLength); });
    return pEasy;
}

bool CFtpConnection::fDropped() const
{
    // A greeting in the log means this attempt opened a new connection, so the failure is no stale
    // connection and a retry would not help. A reply that was too long also ends as
    // CURLE_RECV_ERROR and has to be excluded before the switch.
    if (m_pclTransport->fCancelled() || m_clLog.fGreeted() || m_pclTransport->fReplyTooLong())
        return false;
    // 421: the server closes the control connection.
    switch (m_pclTransport->eResult()) {
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
        return true;
    default:
        return m_clLog.baLastReply().startsWith("421");
    }
}

bool CFtpConnection::fServerRefused() const
{
    // After a refusal the connection may still say good-bye; the refusal counts.
    if (m_clLog.baLastRefusal().isEmpty())
        return false;
    // These results already speak of a refused request. For others, such as a connection lost
    // later, an earlier refusal counts only if the last reply is a 4xx or 5xx too.
    switch (m_pclTransport->eResult()) {
    case CURLE_REMOTE_ACCESS_DENIED:
    case CURLE_FTP_COULDNT_SET_TYPE:
    case CURLE_FTP_COULDNT_RETR_FILE:
    case CURLE_QUOTE_ERROR:
    case CURLE_UPLOAD_FAILED:
    case CURLE_FTP_PORT_FAILED:
    case CURLE_FTP_COULDNT_USE_REST:
    case CURLE_REMOTE_DISK_FULL:
    case CURLE_REMOTE_FILE_EXISTS:
    case CURLE_REMOTE_FILE_NOT_FOUND:
        return true;
    default:
        return fIsRefusal(m_clLog.baLastReply());
    }
}

bool CFtpConnection::fRecord(bool fDone, unsigned long ulError)
{
    // The reply is recorded either way, but a success leaves the thread's last error untouched, so
    // that error has meaning only after a failure.
    InternetThreadState::vSetLastReply(m_clCodec.clStrDecode(m_clLog.baReplyFor(!fDone)));
    if (!fDone)
        InternetThreadState::vSetLastError(ulError);
    return fDone;
}

bool CFtpConnection::fRefuse(unsigned long ulError)
{
    // Emptied because this error comes from the client's side; an older server reply beside it
    // would mislead.
    InternetThreadState::vSetLastReply(QString());
    InternetThreadState::vSetLastError(ulError);
    return false;
}

bool CFtpConnection::fResolve(const QString& clStrName, CFtpRemotePath& clPath, bool fAsFolder,
                              QByteArray& baUrlPath) const
{
    clPath = m_clCurrent.clResolve(clStrName);
    // A file needs a last part, while a folder may have none. The outputs are written even when
    // the answer is false, so callers use them only after true. A URL path of 4096 bytes passes,
    // one of 4097 does not.
    if (!fAsFolder && clPath.cStrLastPart().isEmpty())
        return false;
    return clPath.fUrlPath(m_clCodec, fAsFolder, baUrlPath) && baUrlPath.size() <= s_iMaxPathBytes;
}
