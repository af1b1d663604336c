#include "Syntaxpane/CHtmlCodeDoc.h"

#include "BasicTools/CScriptedInteraction.h"
#include "Platform/System/MessageBoxTypes.h"

#include <QTextCursor>
#include <QTextDocument>

namespace {

QByteArray baReadFile(const QString& clStrPath)
{
    QFile clFile(clStrPath);
    return clFile.open(QIODevice::ReadOnly) ? clFile.readAll() : QByteArray();
}

void vWriteFile(const QString& clStrPath, const QByteArray& baBytes)
{
    QFile clFile(clStrPath);
    ASSERT_TRUE(clFile.open(QIODevice::WriteOnly));
    clFile.write(baBytes);
}

struct SRoundTripCase {
    const char* pszName;
    QByteArray baBytes;
    // What the editor shows of it.
    QString clStrShown;
};

TEST(CHtmlCodeDoc, FilesComeBackByteForByteAfterLoadAndSave)
{
    QByteArray baAllBytes;
    for (int i = 1; i < 256; ++i)
        if (i != '\r' && i != '\n')
            baAllBytes += char(i);
    const QByteArray baUtf8Meta("<meta charset=\"utf-8\">\r\n");
    const std::vector<SRoundTripCase> aclCases = {
        {"Windows-1252 umlauts", "<p>Gr\xFC\xDF" "e</p>\r\n", QStringLiteral("<p>Grüße</p>\n")},
        {"every Windows-1252 byte", baAllBytes, QString()},
        {"UTF-8 by byte-order mark", "\xEF\xBB\xBF<p>\xC3\xA4</p>\r\n", QStringLiteral("<p>ä</p>\n")},
        {"UTF-8 with undecodable bytes",
         baUtf8Meta + "a\xFF" "b\xC3" "c\xC0\xAF" "d\xED\xA0\x80" "e\xF4\x90\x80\x80" "f\xE2\x82",
         QString()},
        {"UTF-8 characters the editor cannot keep as such",
         baUtf8Meta + "x\xEF\x9E\x80y\xE2\x80\xA9z\xEF\xB7\x90", QString()},
        {"UTF-8 that declares nothing", "<p>Gr\xC3\xBC\xC3\x9F" "e aus K\xC3\xB6ln, Ma\xC3\x9F 5 \xE2\x82\xAC</p>\r\n",
         QStringLiteral("<p>Grüße aus Köln, Maß 5 €</p>\n")},
        {"Windows-1252 declared over bytes valid as UTF-8", "<meta charset=\"windows-1252\">\r\n<p>\xC3\xBC</p>",
         QStringLiteral("<meta charset=\"windows-1252\">\n<p>Ã¼</p>")},
        {"line feeds only", "<a>\n<b>\n", QStringLiteral("<a>\n<b>\n")},
        {"carriage returns only", "<a>\r<b>", QStringLiteral("<a>\n<b>")},
        {"no line end", "x", QStringLiteral("x")},
    };
    QTemporaryDir clDir;
    for (const SRoundTripCase& clCase : aclCases) {
        SCOPED_TRACE(clCase.pszName);
        const QString clStrIn = clDir.filePath(QStringLiteral("in.htm"));
        const QString clStrOut = clDir.filePath(QStringLiteral("out.htm"));
        vWriteFile(clStrIn, clCase.baBytes);
        CHtmlCodeDoc clDoc;
        clDoc.OnOpenDocument(clStrIn);
        EXPECT_FALSE(clDoc.IsModified());
        if (!clCase.clStrShown.isNull()) {
            EXPECT_EQ(clDoc.clDocument().toRawText().replace(QChar::ParagraphSeparator, u'\n'), clCase.clStrShown);
        }
        ASSERT_TRUE(clDoc.OnSaveDocument(clStrOut));
        EXPECT_EQ(baReadFile(clStrOut), clCase.baBytes);
    }
}

TEST(CHtmlCodeDoc, TextTypedIntoAUtf8FileIsWrittenAsUtf8)
{
    QTemporaryDir clDir;
    const QString clStrPath = clDir.filePath(QStringLiteral("seite.htm"));
    vWriteFile(clStrPath, "\xEF\xBB\xBFx\xFF");
    CHtmlCodeDoc clDoc;
    clDoc.OnOpenDocument(clStrPath);
    QTextCursor(&clDoc.clDocument()).insertText(QStringLiteral("Öl€"));
    EXPECT_TRUE(clDoc.IsModified());
    ASSERT_TRUE(clDoc.OnSaveDocument(clStrPath));
    EXPECT_EQ(baReadFile(clStrPath), QByteArray("\xEF\xBB\xBF\xC3\x96l\xE2\x82\xACx\xFF"));
    EXPECT_FALSE(clDoc.IsModified());
}

TEST(CHtmlCodeDoc, CharacterWindows1252LacksIsRefusedAndKeepsFileAndChanges)
{
    QTemporaryDir clDir;
    const QString clStrPath = clDir.filePath(QStringLiteral("alt.htm"));
    const QByteArray baOld("<P>Gr\xFC\xDF""e \x80?</P>\r\n");
    vWriteFile(clStrPath, baOld);
    CScriptedInteraction clInteraction;
    CHtmlCodeDoc clDoc;
    clDoc.OnOpenDocument(clStrPath);
    QTextCursor(&clDoc.clDocument()).insertText(QStringLiteral("Pfeil \u2192\u2192 ? "));
    EXPECT_FALSE(clDoc.OnSaveDocument(clStrPath));
    EXPECT_EQ(baReadFile(clStrPath), baOld);
    EXPECT_TRUE(clDoc.IsModified());
    ASSERT_EQ(clInteraction.m_aclReports.size(), 1);
    EXPECT_TRUE(clInteraction.m_aclReports[0].clStrText.contains(QStringLiteral("die Zeichen \"\u2192\" nicht")))
        << clInteraction.m_aclReports[0].clStrText.toStdString();
}

TEST(CHtmlCodeDoc, WriteProtectedFileIsOverwrittenOnlyOnOk)
{
    QTemporaryDir clDir;
    const QString clStrPath = clDir.filePath(QStringLiteral("geschuetzt.htm"));
    for (const int iAnswer : {IDCANCEL, IDOK}) {
        SCOPED_TRACE(iAnswer);
        vWriteFile(clStrPath, "alt");
        QFile::setPermissions(clStrPath, QFile::ReadOwner);
        CScriptedInteraction clInteraction;
        clInteraction.vQueueAnswer(iAnswer);
        CHtmlCodeDoc clDoc;
        clDoc.vSetText(QStringLiteral("neu"));
        clDoc.SetModified(true);
        EXPECT_TRUE(clDoc.OnSaveDocument(clStrPath));
        ASSERT_EQ(clInteraction.m_aclReports.size(), 1);
        EXPECT_TRUE(clInteraction.m_aclReports[0].clStrText.startsWith(
            QStringLiteral("Die Datei <%1> ist schreibgeschützt.\r\n").arg(clStrPath)));
        EXPECT_EQ(baReadFile(clStrPath), iAnswer == IDOK ? QByteArray("neu") : QByteArray("alt"));
        EXPECT_FALSE(clDoc.IsModified());
        QFile::setPermissions(clStrPath, QFile::ReadOwner | QFile::WriteOwner);
        QFile::remove(clStrPath);
    }
}

TEST(CHtmlCodeDoc, FailedWriteIsReportedAndKeepsTheChanges)
{
    QTemporaryDir clDir;
    CScriptedInteraction clInteraction;
    CHtmlCodeDoc clDoc;
    clDoc.vSetText(QStringLiteral("x"));
    clDoc.SetModified(true);
    EXPECT_FALSE(clDoc.OnSaveDocument(clDir.filePath(QStringLiteral("fehlt/seite.htm"))));
    EXPECT_EQ(clInteraction.m_aclReports.size(), 1);
    EXPECT_TRUE(clDoc.IsModified());
}

TEST(CHtmlCodeDoc, TextInMemoryKeepsItsLineEnds)
{
    CHtmlCodeDoc clDoc;
    clDoc.vSetText(QStringLiteral("a\nb\n"));
    EXPECT_EQ(clDoc.clStrGetText(), QStringLiteral("a\nb\n"));
    clDoc.vSetText(QStringLiteral("a\r\nb"));
    EXPECT_EQ(clDoc.clStrGetText(), QStringLiteral("a\r\nb"));
    // A line separator and a no-break space are characters of their line, not line ends or blanks.
    clDoc.vSetText(QStringLiteral("a\u2028b\u00A0c\r\nd"));
    EXPECT_EQ(clDoc.clStrGetText(), QStringLiteral("a\u2028b\u00A0c\r\nd"));
    clDoc.vSetText(QString());
    EXPECT_EQ(clDoc.clStrGetText(), QString());
    EXPECT_FALSE(clDoc.IsModified());
    EXPECT_FALSE(clDoc.clDocument().isUndoAvailable());
}

} // namespace
