/*
 * Checks a protocol that either keeps its text for a window or appends it to a log file. In window
 * mode each change is passed to the attached view, and starting a protocol empties the text.
 * fOpenLogFile switches to file mode, where starting writes a time-stamped line and the window
 * text stays untouched. The switch holds even if opening fails, and the failure then surfaces as
 * an exception at the first text.
 */
#include "BasicTools/CTextOutEdit.h"
#include "BasicTools/CTextOutView.h"
#include "Exception/CGetLastErrorException.h"
#include "support/TempDirFixture.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cerrno>

namespace {

// A view that keeps every text it was shown.
class CRecordingView : public CTextOutView {
public:
    // Each entry is the complete text handed over, not just the added part, so the last entry is
    // what a window would show.
    void vShowProtocol(const QString& clStrProtocol) override { m_aclShown.append(clStrProtocol); }
    QStringList m_aclShown;
};

// Only the form of the time stamp is checked, as its value depends on the clock. The line has to
// end in CR LF.
const QRegularExpression s_clStartLine(QStringLiteral("^\\*\\*\\* Protokoll-Start \\(\\d\\d\\.\\d\\d\\. \\d{4} - \\d\\d:\\d\\d:\\d\\d\\) \\*\\*\\*\r\n$"));

class CTextOutEditTest : public TempDirFixture {};

} // namespace

TEST_F(CTextOutEditTest, WindowModeKeepsTheLast32767CharactersAndShowsThem)
{
    CTextOutEdit clProtocol;
    CRecordingView clView;
    // Attaching shows the current text at once, which gives the one extra entry beside the 400
    // appends.
    clProtocol.vAttachView(&clView);
    QString clStrAll;
    for (int i = 0; i < 400; ++i) {
        // 98 characters and CR LF make 100 per line, 40000 in all. The first 7233 are dropped, so
        // the kept text begins in the middle of a line.
        const QString clStrLine = QStringLiteral("Zeile %1: ").arg(i, 3, 10, QLatin1Char('0')).leftJustified(98, QLatin1Char('.')) + QStringLiteral("\r\n");
        clStrAll += clStrLine;
        clProtocol.vAddText(clStrLine);
    }
    ASSERT_EQ(clStrAll.size(), 40000);
    EXPECT_EQ(clProtocol.cStrGetProtocol(), clStrAll.right(32767));
    EXPECT_EQ(clView.m_aclShown.size(), 401) << "the attach and every append";
    EXPECT_EQ(clView.m_aclShown.last(), clStrAll.right(32767));
    EXPECT_FALSE(clProtocol.fIsFileMode());

    clProtocol.vStartProtocol();
    EXPECT_EQ(clProtocol.cStrGetProtocol(), QString());
    EXPECT_EQ(clView.m_aclShown.last(), QString());

    // Without a view the text is still collected, only no longer shown.
    clProtocol.vAttachView(nullptr);
    clProtocol.vAddText(QStringLiteral("ohne Ansicht\r\n"));
    EXPECT_EQ(clProtocol.cStrGetProtocol(), QStringLiteral("ohne Ansicht\r\n"));
}

TEST_F(CTextOutEditTest, FileModeAppendsStartLinesAndTextsAsWindows1252)
{
    const QString clStrLog = writeFile(QStringLiteral("Prüfung.log"), "alter Lauf\r\n");
    // Each run opens the same file with a new object. The line written beforehand and the first
    // run must survive the second.
    for (int iRun = 0; iRun < 2; ++iRun) {
        CTextOutEdit clProtocol;
        CRecordingView clView;
        clProtocol.vAttachView(&clView);
        ASSERT_TRUE(clProtocol.fOpenLogFile(clStrLog));
        EXPECT_TRUE(clProtocol.fIsFileMode());
        clProtocol.vStartProtocol();
        clProtocol.vAddText(QStringLiteral("Tabelle Größe geprüft: 5 €\r\n"));
        EXPECT_EQ(clProtocol.cStrGetProtocol(), QString()) << "file mode leaves the window alone";
        EXPECT_EQ(clView.m_aclShown.size(), 1);
    }

    const QByteArray baLog = readFile(clStrLog);
    // One old line and two lines per run make five, and the end of line after the last one leaves
    // an empty sixth piece.
    const QList<QByteArray> aclLines = baLog.split('\n');
    ASSERT_EQ(aclLines.size(), 6) << baLog.toStdString();
    EXPECT_EQ(aclLines[0], "alter Lauf\r");
    for (int i : {1, 3}) {
        EXPECT_TRUE(s_clStartLine.match(QString::fromLatin1(aclLines[i] + '\n')).hasMatch()) << aclLines[i].toStdString();
        // The literals are split because a hex escape would otherwise swallow the following e or f
        // as a further digit. The euro sign is 0x80 in Windows-1252.
        EXPECT_EQ(aclLines[i + 1], "Tabelle Gr\xF6\xDF" "e gepr\xFC" "ft: 5 \x80\r");
    }
    EXPECT_EQ(aclLines[5], "");
}

TEST_F(CTextOutEditTest, FormattedTextEqualsFormattingBeforehand)
{
    CTextOutEdit clFormatted;
    CTextOutEdit clPlain;
    clFormatted.vAddFormattedText("%d Fehler in %s (%05.1f%%)\r\n", 3, "Tabelle Dokumente", 12.34);
    clPlain.vAddText(QString::asprintf("%d Fehler in %s (%05.1f%%)\r\n", 3, "Tabelle Dokumente", 12.34));
    EXPECT_EQ(clFormatted.cStrGetProtocol(), clPlain.cStrGetProtocol());
    // %05.1f rounds 12.34 to 12.3 and fills it with zeros to five characters, giving 012.3.
    EXPECT_EQ(clFormatted.cStrGetProtocol(), QStringLiteral("3 Fehler in Tabelle Dokumente (012.3%)\r\n"));

    // A longer result is cut to the formatting limit.
    const QString clStrLog = path(QStringLiteral("lang.log"));
    CTextOutEdit clToFile;
    // File mode is needed to see this limit, since the window would already cut the text to 32767
    // characters.
    ASSERT_TRUE(clToFile.fOpenLogFile(clStrLog));
    const QByteArray baLong(70000, 'x');
    clToFile.vAddFormattedText("%s", baLong.constData());
    // The size is read while the protocol is still open, so the text must have reached the file
    // when the call returns.
    EXPECT_EQ(QFileInfo(clStrLog).size(), 64000);
}

TEST_F(CTextOutEditTest, AFailedOpenKeepsFileModeAndTheFirstTextRaisesTheFailure)
{
    // The folder "fehlt" is not created, so opening fails with ENOENT, the code the exception must
    // carry.
    const QString clStrLog = path(QStringLiteral("fehlt/Prüfung.log"));
    CTextOutEdit clProtocol;
    EXPECT_FALSE(clProtocol.fOpenLogFile(clStrLog));
    EXPECT_TRUE(clProtocol.fIsFileMode());
    try {
        clProtocol.vAddText(QStringLiteral("Zeile\r\n"));
        FAIL() << "a protocol must not be dropped unnoticed";
    } catch (const CGetLastErrorException& e) {
        QString clStrSystem;
        // The expected system text is fetched at run time, so the comparison does not depend on
        // its wording.
        vGetSystemErrorText(clStrSystem, ENOENT);
        EXPECT_EQ(e.cStrGetMessage(), QStringLiteral("Fehler in Verbindung mit dem Verzeichnis/der Datei '%1'.\r\n%2").arg(clStrLog, clStrSystem));
        EXPECT_EQ(e.ulGetCode(), static_cast<unsigned long>(ENOENT));
    }
    // The text that could not be written must not end up in the window text instead.
    EXPECT_EQ(clProtocol.cStrGetProtocol(), QString());
}

TEST_F(CTextOutEditTest, AWriteErrorRaisesTheFileException)
{
    // On Linux this device can be opened, but writes to it fail with ENOSPC, which separates a
    // write error from a failed open.
    if (!QFileInfo::exists(QStringLiteral("/dev/full")))
        GTEST_SKIP() << "no /dev/full on this machine";
    CTextOutEdit clProtocol;
    ASSERT_TRUE(clProtocol.fOpenLogFile(QStringLiteral("/dev/full")));
    try {
        clProtocol.vAddText(QStringLiteral("Zeile\r\n"));
        FAIL() << "the write error must not be swallowed";
    } catch (const CFileException& e) {
        EXPECT_EQ(e.m_cause, CFileException::diskFull);
        EXPECT_EQ(e.m_lOsError, ENOSPC);
        EXPECT_EQ(e.m_strFileName, QStringLiteral("/dev/full"));
    }
}
