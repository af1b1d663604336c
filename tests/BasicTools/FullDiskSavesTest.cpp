// The data model's files on a small file system filled to 0, 4, 8 and 16 KB
// free: a template saved through its document, the build-on-demand state
// file BOD.PER, a copied page and an archive. Each is written whole and
// reported as done, or kept as it was and reported with its cause.
#include "Applikationen/Kestrum/Applikation/HTMLLexer/CHTMLDocument.h"
#include "Applikationen/Kestrum/Datenbank/BOD/CBODStatusFile.h"
#include "BasicTools/CGZipFile.h"
#include "BasicTools/CPathTools.h"
#include "BasicTools/CScriptedInteraction.h"
#include "Platform/System/CAtomicFile.h"
#include "support/SmallTmpfs.h"
#include "support/TempDirFixture.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cerrno>

namespace {

class FullDiskSavesTest : public TempDirFixture {
protected:
    void SetUp() override { ASSERT_TRUE(m_clTmpfs.cStrError().isEmpty()) << m_clTmpfs.cStrError().toStdString(); }

    CScriptedInteraction m_clInteraction;
    CSmallTmpfs m_clTmpfs{256 * 1024};
};

} // namespace

TEST_F(FullDiskSavesTest, ATemplateSavedThroughItsDocument)
{
    const QString clStrFile = m_clTmpfs.cStrPath() + QStringLiteral("/Vorlage.htm");
    vRunFullDiskCases(m_clTmpfs, clStrFile, [&](const QByteArray& baContent, QString& clStrReport) {
        CHTMLDocument clDocument(true);
        clDocument.vLoadText(baContent);
        m_clInteraction.m_aclReports.clear();
        const bool fSaved = clDocument.fSave(clStrFile);
        if (!m_clInteraction.m_aclReports.isEmpty())
            clStrReport = m_clInteraction.m_aclReports.front().clStrText;
        EXPECT_EQ(m_clInteraction.m_aclReports.size(), fSaved ? 0 : 1) << "one report per failure";
        return fSaved;
    });
}

TEST_F(FullDiskSavesTest, TheBuildOnDemandStateFile)
{
    const CBODStatusFile clStatus(m_clTmpfs.cStrPath());
    vRunFullDiskCases(m_clTmpfs, clStatus.cStrGetStatusPath(), [&](const QByteArray& baContent, QString& clStrReport) {
        try {
            clStatus.vSave({{QString::fromLatin1(baContent), 7u}});
            return true;
        } catch (const CFileException& e) {
            clStrReport = e.cStrGetErrorMessage();
            return false;
        }
    });
}

// The copy deletes the old target first, as the framework's copy does; what
// counts is that a page reported as copied is whole and a failed one is gone.
TEST_F(FullDiskSavesTest, ACopiedPageIsWholeOrNotThere)
{
    const QString clStrFile = m_clTmpfs.cStrPath() + QStringLiteral("/seite.htm");
    for (SFullDiskCase clCase : aclFullDiskCases()) {
        SCOPED_TRACE(cStrDescribe(clCase).toStdString());
        m_clTmpfs.vUnfill();
        CAtomicFile::vWriteFile(clStrFile, QByteArray(1000, 'a'));
        ASSERT_TRUE(m_clTmpfs.fLeaveFree(clCase.llFreeBytes));
        // The old page's page of room comes free before the copy.
        clCase.llFreeBytes += 4096;
        const QByteArray baNew(clCase.llSize, 'b');
        const QString clStrSource = writeFile(QStringLiteral("Ausgabe/seite.htm"), baNew);
        if (CPathTools::fCopyFile(clStrSource, clStrFile, false)) {
            EXPECT_FALSE(clCase.fMustFail());
            EXPECT_EQ(readFile(clStrFile), baNew);
            continue;
        }
        EXPECT_FALSE(clCase.fMustFit());
        EXPECT_EQ(errno, ENOSPC);
        EXPECT_FALSE(QFile::exists(clStrFile)) << "a cut copy took the page's place";
    }

    // From 51200 bytes on a failure raises.
    m_clTmpfs.vUnfill();
    const QString clStrSource = writeFile(QStringLiteral("Ausgabe/gross.htm"), QByteArray(60000, 'g'));
    ASSERT_TRUE(m_clTmpfs.fLeaveFree(16 * 1024));
    try {
        CPathTools::fCopyFile(clStrSource, clStrFile, false);
        ADD_FAILURE() << "a page of 60000 bytes copied into 16 KB";
    } catch (const CFileException& e) {
        EXPECT_TRUE(e.cStrGetErrorMessage().contains(QStringLiteral("Der Datenträger ist voll"))) << e.cStrGetErrorMessage().toStdString();
    }
    EXPECT_FALSE(QFile::exists(clStrFile));
}

TEST_F(FullDiskSavesTest, AnArchiveThatCannotBeWrittenSaysTheDiskIsFull)
{
    const QString clStrFile = m_clTmpfs.cStrPath() + QStringLiteral("/Export.qka");
    ASSERT_TRUE(m_clTmpfs.fLeaveFree(0));
    try {
        CGZipFile clArchive(clStrFile, CFile::modeCreate | CFile::modeWrite);
        clArchive.Write("Inhalt", 6);
        clArchive.Close();
        ADD_FAILURE() << "an archive written on a full disk";
    } catch (const CFileException& e) {
        EXPECT_TRUE(e.cStrGetErrorMessage().contains(QStringLiteral("Der Datenträger ist voll"))) << e.cStrGetErrorMessage().toStdString();
    }
    EXPECT_FALSE(QFile::exists(clStrFile));
}
