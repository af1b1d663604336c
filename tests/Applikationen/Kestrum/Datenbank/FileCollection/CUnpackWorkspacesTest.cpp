// Unpacked copies of imports: what an owner that no longer runs left is
// removed, what a running import (this process or another) owns stays.
#include "Applikationen/Kestrum/Datenbank/FileCollection/CUnpackWorkspaces.h"

#include "support/TempDirFixture.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>

#include <memory>

#include <gtest/gtest.h>

namespace {

class CUnpackWorkspacesTest : public TempDirFixture {
protected:
    QString root() const { return CUnpackWorkspaces::cStrRoot(path(QStringLiteral("Temp"))); }
    QString kind() const { return QDir(root()).filePath(QStringLiteral("Ressourcen")); }
    void vLeave(const QString& clStrFolder) { writeFile(QDir(path()).relativeFilePath(clStrFolder) + QStringLiteral("/0"), "GIF"); }
};

TEST_F(CUnpackWorkspacesTest, CopiesWhoseOwnerNoLongerRunsGoAndThoseOfRunningOwnersStay)
{
    // Ours, made as an import makes it.
    ASSERT_TRUE(QDir().mkpath(kind()));
    const std::shared_ptr<QLockFile> pclOwn = CUnpackWorkspaces::pclOwnerLock(root());
    QTemporaryDir clOwn(CUnpackWorkspaces::cStrFolderTemplate(kind()));
    ASSERT_TRUE(clOwn.isValid());
    vLeave(clOwn.path());
    // Another running owner: its lock is held.
    QLockFile clOther(QDir(root()).filePath(QStringLiteral(".owners/lebendig0001.lock")));
    clOther.setStaleLockTime(0);
    ASSERT_TRUE(clOther.tryLock(0));
    vLeave(QDir(kind()).filePath(QStringLiteral("lebendig0001-abcdef")));
    // An owner whose process ended: its lock names a process that is gone.
    QProcess clEnded;
    clEnded.start(QStringLiteral("true"), {});
    ASSERT_TRUE(clEnded.waitForStarted());
    const qint64 lEndedPid = clEnded.processId();
    ASSERT_TRUE(clEnded.waitForFinished());
    QByteArray baLock = readFile(pclOwn->fileName());
    baLock = QByteArray::number(lEndedPid) + baLock.mid(baLock.indexOf('\n'));
    writeFile(QDir(path()).relativeFilePath(QDir(root()).filePath(QStringLiteral(".owners/beendet0001.lock"))), baLock);
    vLeave(QDir(kind()).filePath(QStringLiteral("beendet0001-abcdef")));
    // An owner that left no lock at all, and a copy of an older kind without an owner.
    vLeave(QDir(kind()).filePath(QStringLiteral("verloren0001-abcdef")));
    vLeave(QDir(root()).filePath(QStringLiteral("Vorlagen/XYZabc")));

    CUnpackWorkspaces::vRemoveUnowned(root());

    QStringList clStrAryLeft = QDir(kind()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    clStrAryLeft.removeAll(QDir(clOwn.path()).dirName());
    EXPECT_EQ(clStrAryLeft, QStringList{QStringLiteral("lebendig0001-abcdef")});
    EXPECT_TRUE(QFile::exists(QDir(clOwn.path()).filePath(QStringLiteral("0"))));
    EXPECT_TRUE(QDir(QDir(root()).filePath(QStringLiteral("Vorlagen"))).isEmpty());
    EXPECT_FALSE(QFile::exists(QDir(root()).filePath(QStringLiteral(".owners/beendet0001.lock")))) << "the dead owner's lock goes too";
    EXPECT_TRUE(QFile::exists(QDir(root()).filePath(QStringLiteral(".owners/lebendig0001.lock"))));
}

} // namespace
