// The source editor's save of a template on a small file system filled to 0,
// 4, 8 and 16 KB free: saved whole, or reported once with the full disk as
// its cause while the file and the editor's changes stay.
#include "Syntaxpane/CHtmlCodeDoc.h"

#include "BasicTools/CScriptedInteraction.h"
#include "support/SmallTmpfs.h"

#include <gtest/gtest.h>

TEST(CHtmlCodeDocFullDisk, ASaveThatDoesNotFitKeepsTheFileAndTheChanges)
{
    CSmallTmpfs clTmpfs(256 * 1024);
    ASSERT_TRUE(clTmpfs.cStrError().isEmpty()) << clTmpfs.cStrError().toStdString();
    CScriptedInteraction clInteraction;
    const QString clStrFile = clTmpfs.cStrPath() + QStringLiteral("/Vorlage.htm");
    vRunFullDiskCases(clTmpfs, clStrFile, [&](const QByteArray& baContent, QString& clStrReport) {
        CHtmlCodeDoc clDoc;
        clDoc.vSetText(QString::fromLatin1(baContent));
        clDoc.SetModified(true);
        clInteraction.m_aclReports.clear();
        const bool fSaved = clDoc.OnSaveDocument(clStrFile);
        EXPECT_EQ(clInteraction.m_aclReports.size(), fSaved ? 0 : 1);
        if (!clInteraction.m_aclReports.isEmpty())
            clStrReport = clInteraction.m_aclReports.front().clStrText;
        EXPECT_EQ(clDoc.IsModified(), !fSaved) << "a failed save keeps the text marked as changed";
        return fSaved;
    });
}
