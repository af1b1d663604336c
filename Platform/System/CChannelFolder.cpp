// Folder checks, endpoint file names and the peer checks of the message channel.
#include "Platform/System/CChannelFolder.h"

#include "Platform/System/CException.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Settles where endpoint files live and which peers count as this user's. clStrPath yields a
// checked folder, the path methods build file names from it and a handle, and clStrAddressPath
// shortens a socket path that would not fit a socket address; eProbe connects through that form.
// Handles hold the process id above the serial bits. Folder descriptors opened for long paths stay
// in a static table shared by all threads under a lock.
constexpr int s_iSerialBits = 10;

// Creates the folder with mode 0700 when it is missing, then insists that it
// is a real folder (no symbolic link) of this user that nobody else can enter.
void vEnsurePrivateFolder(const QString& clStrFolder)
{
    const QByteArray baPath = QFile::encodeName(clStrFolder);
    // A folder that already exists is no error here; whether it may be used is decided by the
    // checks below, which a fresh folder passes through as well.
    if (::mkdir(baPath.constData(), 0700) != 0 && errno != EEXIST)
        throw CFileException(CFileException::genericException, errno, clStrFolder);
    struct stat st {};
    // lstat looks at the name itself, so a symbolic link fails the S_ISDIR test instead of being
    // followed.
    if (::lstat(baPath.constData(), &st) != 0)
        throw CFileException(CFileException::genericException, errno, clStrFolder);
    // The mask 0077 covers all group and other bits: mode 0700 leaves 0 and passes, 0750 leaves
    // 0050 and is refused.
    if (!S_ISDIR(st.st_mode) || st.st_uid != ::geteuid() || (st.st_mode & 0077) != 0)
        throw CFileException(CFileException::accessDenied, EACCES, clStrFolder);
}

} // namespace

QString CChannelFolder::clStrPath()
{
    QString clStrBase = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (clStrBase.isEmpty()) {
        clStrBase = QDir::tempPath() + QStringLiteral("/borvane-runtime-%1").arg(::geteuid());
        // mkdir makes one level only, so this base must exist before the channel folder can be
        // created in it.
        vEnsurePrivateFolder(clStrBase);
    }
    const QString clStrFolder = clStrBase + QStringLiteral("/borvane-channel");
    vEnsurePrivateFolder(clStrFolder);
    return clStrFolder;
}

bool CChannelFolder::fRuntimeFolderVanished()
{
    const QString clStrBase = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !clStrBase.isEmpty() && !QFileInfo::exists(clStrBase);
}

QString CChannelFolder::clStrSocketPath(const QString& clStrFolder, quint32 hWnd)
{
    return clStrFolder + QStringLiteral("/%1.sock").arg(hWnd);
}

QString CChannelFolder::clStrTitlePath(const QString& clStrFolder, quint32 hWnd)
{
    return clStrFolder + QStringLiteral("/%1.title").arg(hWnd);
}

QString CChannelFolder::clStrNewTitlePath(const QString& clStrFolder, quint32 hWnd)
{
    return clStrTitlePath(clStrFolder, hWnd) + QStringLiteral(".new");
}

void CChannelFolder::vRemoveEndpointFiles(const QString& clStrFolder, quint32 hWnd)
{
    // The title goes before the socket, keeping the rule that an endpoint with a title has its
    // socket in place.
    QFile::remove(clStrTitlePath(clStrFolder, hWnd));
    QFile::remove(clStrNewTitlePath(clStrFolder, hWnd));
    QFile::remove(clStrSocketPath(clStrFolder, hWnd));
}

QString CChannelFolder::clStrAddressPath(const QString& clStrSocketPath)
{
    // Counts encoded bytes, not characters, and the strict comparison leaves room for the closing
    // zero.
    if (size_t(QFile::encodeName(clStrSocketPath).size()) < sizeof(sockaddr_un::sun_path))
        return clStrSocketPath;
    static QMutex s_clLock;
    static QHash<QString, int> s_clFolders;
    const qsizetype iSlash = clStrSocketPath.lastIndexOf(u'/');
    const QString clStrFolder = clStrSocketPath.left(iSlash);
    const QByteArray baFolder = QFile::encodeName(clStrFolder);
    const QMutexLocker clGuard(&s_clLock);
    int iFolder = s_clFolders.value(clStrFolder, -1);
    // A folder made anew under the same name (the session's runtime folder
    // after a new log-in) is opened anew.
    struct stat clKept {};
    struct stat clNamed {};
    // Device and inode together identify a folder; if either differs, the kept descriptor points
    // to a folder that no longer bears this name.
    if (iFolder >= 0
        && (::fstat(iFolder, &clKept) != 0 || ::stat(baFolder.constData(), &clNamed) != 0 || clKept.st_dev != clNamed.st_dev
            || clKept.st_ino != clNamed.st_ino)) {
        ::close(iFolder);
        iFolder = -1;
    }
    if (iFolder < 0)
        iFolder = ::open(baFolder.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    // A failed open stores -1, which the next call reads as not open, so it tries again.
    s_clFolders.insert(clStrFolder, iFolder);
    if (iFolder < 0)
        return clStrSocketPath;
    // With descriptor 7, a socket file "5123.sock" becomes "/proc/self/fd/7/5123.sock". The path
    // holds only within this process and while the descriptor stays open.
    return QStringLiteral("/proc/self/fd/%1/%2").arg(QString::number(iFolder), clStrSocketPath.mid(iSlash + 1));
}

// Process 5 with serial 3 gives 5 * 1024 + 3 = 5123, and iProcessOf(5123) shifts back to 5. A
// serial above 1023 would lose its upper bits.
quint32 CChannelFolder::hMakeHandle(qint64 iProcessId, quint32 uiSerial)
{
    // Linux process ids stay below 2^22, so 22 + 10 bits fill 32.
    return (quint32(iProcessId) << s_iSerialBits) | (uiSerial & s_uiMaxSerial);
}

qint64 CChannelFolder::iProcessOf(quint32 hWnd)
{
    return qint64(hWnd >> s_iSerialBits);
}

bool CChannelFolder::fPeerIsThisUser(qintptr iSocketDescriptor)
{
    struct ucred clCred {};
    socklen_t iLength = sizeof(clCred);
    // The kernel supplies these credentials, not the peer's messages; if they cannot be read, the
    // peer counts as foreign.
    if (::getsockopt(int(iSocketDescriptor), SOL_SOCKET, SO_PEERCRED, &clCred, &iLength) != 0)
        return false;
    return clCred.uid == ::geteuid();
}

CChannelFolder::EProbe CChannelFolder::eProbe(const QString& clStrSocketPath)
{
    const QByteArray baPath = QFile::encodeName(clStrAddressPath(clStrSocketPath));
    struct sockaddr_un clAddress {};
    if (baPath.size() >= qsizetype(sizeof(clAddress.sun_path)))
        return EProbe::eUnknown;
    clAddress.sun_family = AF_UNIX;
    std::memcpy(clAddress.sun_path, baPath.constData(), size_t(baPath.size()));
    const int iSocket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (iSocket < 0)
        return EProbe::eUnknown;
    // Only a refused connection or a missing file proves the endpoint gone. Other errors, such as
    // a lack of descriptors, stay eUnknown and say nothing about it.
    EProbe eResult = EProbe::eUnknown;
    if (::connect(iSocket, reinterpret_cast<const sockaddr*>(&clAddress), sizeof(clAddress)) == 0)
        eResult = fPeerIsThisUser(iSocket) ? EProbe::eAlive : EProbe::eForeign;
    else if (errno == EAGAIN)
        eResult = EProbe::eAlive;  // a listener whose backlog is full is still there
    else if (errno == ECONNREFUSED || errno == ENOENT)
        eResult = EProbe::eGone;
    ::close(iSocket);
    return eResult;
}
