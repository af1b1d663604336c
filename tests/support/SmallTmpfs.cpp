// A small tmpfs in a helper process's mount namespace, for full-disk tests.
#include "support/SmallTmpfs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <vector>

namespace {

const QString s_clStrTmpfsFiller = QStringLiteral("/.filler");

// Mounts the tmpfs over the folder ($0) with the size ($1), says so, and keeps
// the namespace alive until stdin closes.
// The namespace's mounts are made private first, so the tmpfs shows nowhere
// else; in a chroot the root is no mount, and the mount holding the folder is
// made private instead.
const QString s_clStrTmpfsScript = QStringLiteral(
    "{ mount --make-rprivate / 2>/dev/null || mount --make-rprivate \"$(stat -c %m \"$0\")\"; } && "
    "mount -t tmpfs -o size=\"$1\" tmpfs \"$0\" && chmod 0777 \"$0\" && echo mounted && exec cat >/dev/null");

} // namespace

CSmallTmpfs::CSmallTmpfs(qint64 llSize)
{
    if (QStandardPaths::findExecutable(QStringLiteral("unshare")).isEmpty()) {
        m_clStrError = QStringLiteral("The tool unshare (package util-linux) is missing.");
        return;
    }
    m_clHolder.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Root mounts in a mount namespace of its own; a user needs a user
    // namespace for it, which a chroot or a container may not allow root.
    QStringList clStrAryArguments{QStringLiteral("--mount"), QStringLiteral("--propagation"), QStringLiteral("unchanged"),
                                  QStringLiteral("sh"), QStringLiteral("-c"), s_clStrTmpfsScript, m_clMountPoint.path(),
                                  QString::number(llSize)};
    if (::geteuid() != 0)
        clStrAryArguments = QStringList{QStringLiteral("--user"), QStringLiteral("--map-root-user")} + clStrAryArguments;
    m_clHolder.start(QStringLiteral("unshare"), clStrAryArguments);
    while (m_clHolder.state() != QProcess::NotRunning && !m_clHolder.canReadLine())
        m_clHolder.waitForReadyRead(30000);
    if (m_clHolder.readLine().trimmed() != "mounted") {
        m_clStrError = QStringLiteral("unshare --mount could not mount a tmpfs (mount or user namespaces not allowed?)");
        return;
    }
    m_clStrPath = QStringLiteral("/proc/%1/root%2").arg(QString::number(m_clHolder.processId()), m_clMountPoint.path());
}

CSmallTmpfs::~CSmallTmpfs()
{
    m_clHolder.closeWriteChannel();
    if (!m_clHolder.waitForFinished(10000))
        m_clHolder.kill();
    m_clHolder.waitForFinished(10000);
}

qint64 llFreeOn(const QString& clStrFolder)
{
    struct statvfs clStat {};
    if (::statvfs(QFile::encodeName(clStrFolder).constData(), &clStat) != 0)
        return -1;
    return static_cast<qint64>(clStat.f_bavail) * static_cast<qint64>(clStat.f_frsize);
}

void vUnfillOn(const QString& clStrFolder)
{
    QFile::remove(clStrFolder + s_clStrTmpfsFiller);
}

bool fLeaveFreeOn(const QString& clStrFolder, qint64 llBytes)
{
    vUnfillOn(clStrFolder);
    const QByteArray baFiller = QFile::encodeName(clStrFolder + s_clStrTmpfsFiller);
    const int iDescriptor = ::open(baFiller.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (iDescriptor < 0)
        return false;
    const std::vector<char> aBlock(4096, 'x');
    qint64 llWritten = 0;
    for (ssize_t llPart = 0; (llPart = ::write(iDescriptor, aBlock.data(), aBlock.size())) > 0;)
        llWritten += llPart;
    const bool fCut = ::ftruncate(iDescriptor, std::max<qint64>(0, llWritten - llBytes)) == 0;
    ::close(iDescriptor);
    return fCut && llFreeOn(clStrFolder) == llBytes;
}

qint64 CSmallTmpfs::llFree() const
{
    return llFreeOn(m_clStrPath);
}

void CSmallTmpfs::vUnfill()
{
    vUnfillOn(m_clStrPath);
}

bool CSmallTmpfs::fLeaveFree(qint64 llBytes)
{
    return fLeaveFreeOn(m_clStrPath, llBytes);
}

QStringList CSmallTmpfs::clStrAryLauncher() const
{
    // The helper's user namespace, where there is one, lets the run enter its
    // mounts. Entering a mount namespace sets the root folder to the
    // namespace's own: the run takes the helper's root and folder again, which
    // differ from it in a chroot.
    QStringList clStrAryLauncher{QStringLiteral("nsenter"), QStringLiteral("--target"), QString::number(m_clHolder.processId())};
    // The user namespace allows no change of groups: the run keeps its own.
    if (::geteuid() != 0)
        clStrAryLauncher << QStringLiteral("--user") << QStringLiteral("--preserve-credentials");
    clStrAryLauncher << QStringLiteral("--mount") << QStringLiteral("--root") << QStringLiteral("--wd");
    return clStrAryLauncher;
}

QString CSmallTmpfs::cStrRunTestInside(const QString& clStrTest, const QString& clStrVariable) const
{
    QProcess clChild;
    QProcessEnvironment clEnvironment = QProcessEnvironment::systemEnvironment();
    clEnvironment.insert(clStrVariable, cStrInnerPath());
    clChild.setProcessEnvironment(clEnvironment);
    clChild.setProcessChannelMode(QProcess::MergedChannels);
    QStringList clStrAryCommand = clStrAryLauncher();
    clStrAryCommand << QCoreApplication::applicationFilePath() << QStringLiteral("--gtest_filter=") + clStrTest;
    clChild.start(clStrAryCommand.takeFirst(), clStrAryCommand);
    if (!clChild.waitForFinished(300000)) {
        clChild.kill();
        clChild.waitForFinished();
        return QStringLiteral("the test did not end in time:\n") + QString::fromUtf8(clChild.readAll());
    }
    const QString clStrOutput = QString::fromUtf8(clChild.readAll());
    const bool fPassed = clChild.exitStatus() == QProcess::NormalExit && clChild.exitCode() == 0
                         && clStrOutput.contains(QLatin1String("[  PASSED  ] 1 test."));
    return fPassed ? QString() : clStrOutput;
}

const std::vector<SFullDiskCase>& aclFullDiskCases()
{
    static const std::vector<SFullDiskCase> s_aclCases = [] {
        std::vector<SFullDiskCase> aclCases;
        for (const qint64 llFreeKb : {0, 4, 8, 16})
            for (const qint64 llSize : {2 * 1024, 8 * 1024, 15 * 1024, 20 * 1024})
                aclCases.push_back({llFreeKb * 1024, llSize});
        return aclCases;
    }();
    return s_aclCases;
}

QString cStrDescribe(const SFullDiskCase& clCase)
{
    return QStringLiteral("%1 bytes written with %2 bytes free").arg(QString::number(clCase.llSize), QString::number(clCase.llFreeBytes));
}

void vExpectWholeOrOld(const SFullDiskCase& clCase, bool fReportedDone, const QString& clStrReport, const QString& clStrFile,
                       const QByteArray& baOld, const QByteArray& baNew)
{
    const std::string strRow = cStrDescribe(clCase).toStdString();
    QFile clFile(clStrFile);
    const QByteArray baNow = clFile.open(QIODevice::ReadOnly) ? clFile.readAll() : QByteArray();
    if (fReportedDone) {
        EXPECT_TRUE(baNow.contains(baNew)) << strRow << ": reported done, but the file holds " << baNow.size() << " bytes without the new text";
        EXPECT_FALSE(clCase.fMustFail()) << strRow << ": cannot fit, yet reported done";
    } else {
        EXPECT_EQ(baNow, baOld) << strRow << ": failed, but the old file is not kept";
        EXPECT_TRUE(clStrReport.contains(QStringLiteral("Der Datenträger ist voll"))) << strRow << ": " << clStrReport.toStdString();
        EXPECT_FALSE(clCase.fMustFit()) << strRow << ": fits, yet failed: " << clStrReport.toStdString();
    }
    const QFileInfo clInfo(clStrFile);
    const QStringList clStrAryLeft = QDir(clInfo.absolutePath()).entryList({QStringLiteral(".") + clInfo.fileName() + QStringLiteral("*")},
                                                                         QDir::Files | QDir::Hidden);
    EXPECT_TRUE(clStrAryLeft.isEmpty()) << strRow << ": left " << clStrAryLeft.join(u' ').toStdString();
}

void vRunFullDiskCases(CSmallTmpfs& clTmpfs, const QString& clStrFile,
                       const std::function<bool(const QByteArray& baContent, QString& clStrReport)>& fnWrite)
{
    const auto baRead = [&clStrFile] {
        QFile clFile(clStrFile);
        return clFile.open(QIODevice::ReadOnly) ? clFile.readAll() : QByteArray();
    };
    for (const SFullDiskCase& clCase : aclFullDiskCases()) {
        clTmpfs.vUnfill();
        QString clStrReport;
        ASSERT_TRUE(fnWrite(QByteArray(1000, 'a'), clStrReport)) << clStrReport.toStdString();
        const QByteArray baOld = baRead();
        ASSERT_TRUE(clTmpfs.fLeaveFree(clCase.llFreeBytes)) << cStrDescribe(clCase).toStdString();
        const QByteArray baNew(clCase.llSize, 'b');
        clStrReport.clear();
        const bool fDone = fnWrite(baNew, clStrReport);
        vExpectWholeOrOld(clCase, fDone, clStrReport, clStrFile, baOld, baNew);
    }
    clTmpfs.vUnfill();
}
