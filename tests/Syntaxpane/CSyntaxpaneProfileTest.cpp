/*
 * Checks how the editor takes colours, font and keywords from files in a temporary folder. A test
 * prepares or damages those files before vCreate, which hands over the paths and attaches the
 * editor to its host window. Results are then read from the view, and messages from the records of
 * the scripted interaction. A profile chosen after creation is taken up through ReadSettings.
 */
#include "SyntaxpaneFixture.h"

#include "Syntaxpane/CSyntaxColors.h"

namespace {

using CSyntaxpaneProfileTest = CSyntaxpaneFixture;

TEST_F(CSyntaxpaneProfileTest, ValidSettingsAreTaken)
{
    // Colours are decimal numbers with red in the lowest byte, so 255 is pure red. Text=-1 stands
    // for the default colour and is no error, and the negative FontHeight -20 gives 20 pixels.
    vWriteIni("[CrystalEdit\\SyntaxColoring]\r\nHTML-Elementname=255\r\nText=-1\r\n"
              "[CrystalEdit\\Font]\r\nFontHeight=-20\r\nFontFace=Monospace\r\n");
    vCreate();
    EXPECT_EQ(clView().clColors().GetColor(5), CSyntaxColors::uiColorRef(255, 0, 0));
    EXPECT_EQ(clView().clColors().GetColor(2), CSyntaxColors::GetDefaultColor(2));
    EXPECT_EQ(clView().font().pixelSize(), 20);
    EXPECT_EQ(clView().font().family(), QStringLiteral("Monospace"));
    QApplication::processEvents();
    EXPECT_TRUE(m_clInteraction.m_aclReports.isEmpty());
}

TEST_F(CSyntaxpaneProfileTest, DamagedValuesGiveTheDefaultsAndOneReport)
{
    // Each value fails differently: no number, too large for 32 bits, negative but not -1, a zero
    // height and an empty font name.
    vWriteIni("[CrystalEdit\\SyntaxColoring]\r\nHTML-Elementname=blau\r\nText=99999999999\r\nKTS-String=-7\r\n"
              "\x01\x02garbage without equals\r\n[CrystalEdit\\Font]\r\nFontHeight=0\r\nFontFace=\r\n");
    vCreate();
    for (const int i : {2, 5, 18})
        EXPECT_EQ(clView().clColors().GetColor(i), CSyntaxColors::GetDefaultColor(i)) << i;
    EXPECT_EQ(clView().font().pixelSize(), 12);
    QApplication::processEvents();
    // The damaged entries are gathered into a single message instead of one each.
    ASSERT_EQ(m_clInteraction.m_aclReports.size(), 1);
    const QString& clStrReport = m_clInteraction.m_aclReports[0].clStrText;
    EXPECT_TRUE(clStrReport.contains(QStringLiteral("HTML-Elementname=blau"))) << clStrReport.toStdString();
    EXPECT_TRUE(clStrReport.contains(QStringLiteral("KTS-String=-7")));
    EXPECT_TRUE(clStrReport.contains(QStringLiteral("FontHeight=0")));
    EXPECT_TRUE(clStrReport.contains(QStringLiteral("Standardwerte")));
}

TEST_F(CSyntaxpaneProfileTest, UnreadableFileGivesTheDefaultsAndAReport)
{
    // A folder where the file should be cannot be read as one.
    ASSERT_TRUE(QDir().mkpath(m_clStrIni));
    vCreate();
    EXPECT_EQ(clView().clColors().GetColor(5), CSyntaxColors::GetDefaultColor(5));
    EXPECT_EQ(clView().font().pixelSize(), 12);
    QApplication::processEvents();
    ASSERT_EQ(m_clInteraction.m_aclReports.size(), 1);
    EXPECT_TRUE(m_clInteraction.m_aclReports[0].clStrText.contains(QStringLiteral("nicht gelesen werden")));
}

TEST_F(CSyntaxpaneProfileTest, MissingKeywordFileIsReportedAndNamesStayUnknown)
{
    // SetUp has already written the keyword file, so it has to go before vCreate reads it.
    QFile::remove(m_clDir.filePath(QStringLiteral("Keywords.txt")));
    vCreate();
    ASSERT_EQ(m_clInteraction.m_aclReports.size(), 1);
    EXPECT_TRUE(m_clInteraction.m_aclReports[0].fException);
    EXPECT_FALSE(clView().clKeywords().fFindKeyword(u"a", CSyntaxKeywords::Elements));
}

TEST_F(CSyntaxpaneProfileTest, LastIniPathHoldsForEveryEditor)
{
    vCreate();
    // This editor is never attached to a window; it only serves to set the path.
    CSyntaxpane clSecond;
    const QString clStrOther = m_clDir.filePath(QStringLiteral("Anderes.ini"));
    clSecond.SetIniPath(clStrOther);
    QFile clFile(clStrOther);
    ASSERT_TRUE(clFile.open(QIODevice::WriteOnly));
    clFile.write("[CrystalEdit\\SyntaxColoring]\r\nHTML-Elementname=65280\r\n");
    clFile.close();
    // The first editor was given Syntaxpane.ini, yet it now reads the second one's file, because
    // the path is shared. 65280 is 0xFF00, which is pure green.
    m_pclPane->ReadSettings();
    EXPECT_EQ(clView().clColors().GetColor(5), CSyntaxColors::uiColorRef(0, 255, 0));
}

} // namespace
