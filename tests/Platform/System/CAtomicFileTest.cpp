// The atomic writer and the registry and ini files written through it, on a
// small file system filled to 0, 4, 8 and 16 KB free.
#include "Platform/System/CAtomicFile.h"
#include "Platform/System/CException.h"
#include "Platform/System/CProfile.h"
#include "Platform/System/CProfileException.h"
#include "Platform/System/CRegistryStore.h"
#include "support/SmallTmpfs.h"
#include "support/TempDirFixture.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>


namespace {

// A file that cannot be opened reads as empty, so it fails a comparison with expected content.
QByteArray baRead(const QString& clStrPath)
{
    QFile clFile(clStrPath);
    return clFile.open(QIODevice::ReadOnly) ? clFile.readAll() : QByteArray();
}

class CAtomicFileTest : public TempDirFixture {
protected:
    // A fatal failure here keeps the test body from running, so no test writes to a file system
    // that could not be set up.
    void SetUp() override { ASSERT_TRUE(m_clTmpfs.cStrError().isEmpty()) << m_clTmpfs.cStrError().toStdString(); }

    CSmallTmpfs m_clTmpfs{256 * 1024};
};

} // namespace

TEST_F(CAtomicFileTest, AFileThatDoesNotFitKeepsTheOldOneAndSaysTheDiskIsFull)
{
    const QString clStrFile = m_clTmpfs.cStrPath() + QStringLiteral("/Vorlage.htm");
    // The callback makes one attempt at writing: it returns whether that went through and, if not,
    // leaves the error message in clStrReport for the helper.
    vRunFullDiskCases(m_clTmpfs, clStrFile, [&](const QByteArray& baContent, QString& clStrReport) {
        try {
            CAtomicFile::vWriteFile(clStrFile, baContent);
            return true;
        } catch (const CFileException& e) {
            clStrReport = e.cStrGetErrorMessage();
            return false;
        }
    });
}

TEST_F(CAtomicFileTest, ARegistryChangeThatDoesNotFitKeepsTheFileAndSaysTheDiskIsFull)
{
    const QByteArray baRegistryDir = qgetenv("BORVANE_REGISTRY_DIR");
    // The stores below have to be created after this, so that their file lies on the small file
    // system. The old value is kept for the end of the test.
    qputenv("BORVANE_REGISTRY_DIR", QFile::encodeName(m_clTmpfs.cStrPath()));
    // This store writes nothing; it only tells which file the stores in the callback will use.
    CRegistryStore clProbe(HKEY_CURRENT_USER);
    const QString clStrFile = clProbe.cStrGetFilePath();
    vRunFullDiskCases(m_clTmpfs, clStrFile, [&](const QByteArray& baContent, QString& clStrReport) {
        // Each attempt starts with a new store, so nothing held in memory by an earlier one takes
        // part. The value is set only when the key could be created, and either failure counts as
        // a failed write.
        CRegistryStore clStore(HKEY_CURRENT_USER);
        const bool fDone = clStore.lCreateKey(QStringLiteral("Software\\Borvane")) == ERROR_SUCCESS
                           && clStore.lSetValue(QStringLiteral("Software\\Borvane"), QStringLiteral("Text"),
                                                CRegistryValue::clString(QString::fromLatin1(baContent))) == ERROR_SUCCESS;
        clStrReport = clStore.cStrGetErrorText();
        return fDone;
    });
    qputenv("BORVANE_REGISTRY_DIR", baRegistryDir);
}

TEST_F(CAtomicFileTest, AnIniChangeThatDoesNotFitKeepsTheFileAndSaysTheDiskIsFull)
{
    const QString clStrFile = m_clTmpfs.cStrPath() + QStringLiteral("/Applikationen.ini");
    vRunFullDiskCases(m_clTmpfs, clStrFile, [&](const QByteArray& baContent, QString& clStrReport) {
        try {
            // fromLatin1 turns each byte into one character, so the text has as many characters as
            // the content has bytes.
            CProfile(clStrFile).WriteString(QStringLiteral("Kestrum"), QStringLiteral("Text"), QString::fromLatin1(baContent));
            return true;
        } catch (const CProfileException& e) {
            clStrReport = e.cStrGetErrorMessage();
            return false;
        }
    });
}

TEST_F(CAtomicFileTest, ANewFileKeepsTheTargetsModesAndALinkStaysALink)
{
    const QString clStrFile = path(QStringLiteral("Datei.txt"));
    writeFile(QStringLiteral("Datei.txt"), "alt");
    // This is mode 0640. Under the common umask 022 a newly created file would get 0644, so a lost
    // mode shows.
    QFile::setPermissions(clStrFile, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    const QString clStrLink = path(QStringLiteral("Verweis.txt"));
    ASSERT_TRUE(QFile::link(clStrFile, clStrLink));
    // The write goes through the link. Renaming a new file onto the link's own path would replace
    // the link and leave "alt" in the target, which the next two checks would notice.
    CAtomicFile::vWriteFile(clStrLink, "neu");
    EXPECT_TRUE(QFileInfo(clStrLink).isSymLink());
    EXPECT_EQ(baRead(clStrFile), "neu");
    // The mask drops Qt's separate owner bits (0x7000) and keeps those for user, group and others,
    // so the expected value is 0x0640 with ReadUser in place of ReadOwner.
    EXPECT_EQ(QFile::permissions(clStrFile) & 0x0FFF, QFile::ReadUser | QFile::WriteUser | QFile::ReadGroup);
}
