// The update with its installation on a small file system filled so that the
// update runs out of room at each of its steps: a refused update leaves the
// installation as it was before the refusal is shown.
#include "UpdateFixture.h"

#include "support/GermanSystemMessages.h"
#include "support/SmallTmpfs.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

class CUpdateFullDiskTest : public UpdateFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_clTmpfs.cStrError().isEmpty()) << m_clTmpfs.cStrError().toStdString();
        m_clStrRoot = m_clTmpfs.cStrPath() + QStringLiteral("/install");
        UpdateFixture::SetUp();
    }

    CSmallTmpfs m_clTmpfs{48 << 20};
};

} // namespace

TEST_F(CUpdateFullDiskTest, AnUpdateRefusedOnAFullDiskLeavesTheInstallationAsItWas)
{
    const CGermanSystemMessages clGerman;
    vPublish(clStandardUpdate());
    const QMap<QString, QByteArray> clBefore = clTree();
    // More room each time, until the update fits: so it runs out of room at
    // each of its steps once (download, backups, unpacking, database copy).
    int iRefused = 0;
    for (qint64 llFree = 0; llFree < (4 << 20); llFree += 16 * 1024) {
        SCOPED_TRACE(llFree);
        ASSERT_TRUE(m_clTmpfs.fLeaveFree(llFree));
        const QString clStrError = cStrRunUpdate();
        m_clTmpfs.vUnfill();
        if (clStrError.isEmpty())
            break;
        ++iRefused;
        // The cause in the system's words, as the users read them.
        EXPECT_TRUE(clStrError.contains(QStringLiteral("Der Datenträger ist voll")) || clStrError.contains(QStringLiteral("kein Speicherplatz")))
            << clStrError.toStdString();
        // Putting back needs no room: nothing is left for the next start.
        EXPECT_FALSE(clStrError.contains(QStringLiteral("Nicht alles ließ sich zurücksetzen"))) << clStrError.toStdString();
        EXPECT_EQ(clTree(), clBefore);
        EXPECT_EQ(clDatabaseRows(), QStringList{"vorher"});
        EXPECT_FALSE(QFile::exists(cStrRoot() + "/Temp/Update/_journal.json"));
        EXPECT_FALSE(QFile::exists(cStrDatabase() + '_'));
        if (HasFailure())
            return;
    }
    EXPECT_GT(iRefused, 10);
    EXPECT_EQ(readFile(cStrRoot() + "/SharedDll/Patchaid.so"), "neues Patchaid") << "the update never fitted";
}
