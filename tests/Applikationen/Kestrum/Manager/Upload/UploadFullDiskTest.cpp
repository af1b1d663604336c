// The publication on a full disk: the state file is written whole or kept,
// and a page that does not fit into the target folder is neither left cut
// there nor recorded as published.
#include "UploadTransferSupport.h"

#include "Applikationen/Kestrum/Manager/Upload/CUploadInfoFile.h"
#include "support/SmallTmpfs.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

class UploadFullDiskTest : public UploadTransferFixture {
protected:
    void SetUp() override { ASSERT_TRUE(m_clTmpfs.cStrError().isEmpty()) << m_clTmpfs.cStrError().toStdString(); }

    CSmallTmpfs m_clTmpfs{256 * 1024};
};

} // namespace

TEST_F(UploadFullDiskTest, TheStateFileIsWrittenWholeOrKept)
{
    const QString clStrFile = m_clTmpfs.cStrPath() + QStringLiteral("/@UPLOADINFO_9");
    vRunFullDiskCases(m_clTmpfs, clStrFile, [&](const QByteArray& baContent, QString& clStrReport) {
        CPubFileList clList;
        CPubFile clFile;
        clFile.vSetName(QString::fromLatin1(baContent));
        clFile.vSetPublished(1);
        clList.vAdd(clFile);
        try {
            CUploadInfoFile::vSave(clStrFile, clList);
            return true;
        } catch (const CPellmoorException& e) {
            clStrReport = e.cStrGetFullText();
            return false;
        }
    });
}

TEST_F(UploadFullDiskTest, APageThatDoesNotFitIsNotPublished)
{
    vAddPage(QStringLiteral("klein.htm"), "<p>klein</p>");
    vAddPage(QStringLiteral("gross.htm"), QByteArray(60000, 'g'));
    CLocationValues clLocation;
    clLocation.lProtocol = CLocationValues::Protocol_Folder;
    clLocation.clStrServerLocalPath = m_clTmpfs.cStrPath() + QStringLiteral("/Web");
    ASSERT_TRUE(QDir().mkpath(clLocation.clStrServerLocalPath));
    ASSERT_TRUE(m_clTmpfs.fLeaveFree(16 * 1024));

    vPublish(clLocation);
    EXPECT_EQ(clStrAryStateNames(), QStringList{"klein.htm"});
    EXPECT_TRUE(m_clHost.m_clStrProtocol.contains(QStringLiteral("1 Datei(en) übertragen"))) << m_clHost.m_clStrProtocol.toStdString();
    ASSERT_EQ(m_clHost.m_clStrAryQuestions.size(), 1);
    EXPECT_TRUE(m_clHost.m_clStrAryQuestions[0].contains(QStringLiteral("Der Datenträger ist voll"))) << m_clHost.m_clStrAryQuestions[0].toStdString();
    EXPECT_FALSE(QFile::exists(clLocation.clStrServerLocalPath + QStringLiteral("/gross.htm")));
    EXPECT_EQ(readFile(clLocation.clStrServerLocalPath + QStringLiteral("/klein.htm")), "<p>klein</p>");
}
