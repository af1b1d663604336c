// Folder listings as a browser receives them from a port that allows them.
#include "Portwarden/WebServer/CFolderListing.h"
#include "Portwarden/support/EngineFixture.h"
#include "Portwarden/support/HttpClient.h"

#include "Platform/System/CCodePage.h"

#include <QDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::HasSubstr;
using ::testing::Not;

class CFolderListingTest : public EngineFixture {
protected:
    // Opens a port of its own for each call, so one test can compare several records. The body is
    // turned from the ANSI code page into a QString, which lets the tests compare umlauts with
    // their UTF-8 literals.
    QString listing(const CPortRecord& clRec, const QString& clStrPath)
    {
        const CurlResult clResult = runCurl({url(openPort(clRec), clStrPath)});
        EXPECT_EQ(clResult.clStatusLine(), "HTTP/1.0 200 OK");
        // The page's code page is named, so a browser shows its umlauts as written.
        EXPECT_EQ(clResult.clHeader("Content-type"), "text/html; charset=windows-1252");
        return CCodePage::clStrFromAnsi(clResult.clBody());
    }
    CPortRecord clListingRecord() const
    {
        CPortRecord clRec = clRecord();
        clRec.m_fListing = true;
        return clRec;
    }
};

TEST_F(CFolderListingTest, ListsEntriesWithSizeAndLinks)
{
    writeFile("root/docs/my page.htm", QByteArray(1023, 'x'));
    writeFile("root/docs/two.bin", QByteArray(2048, 'y'));
    // Only the upper case spelling is left out of the listing. The two names differ in case alone,
    // so the test needs a file system that keeps them apart.
    writeFile("root/docs/@UPLOADINFO_12", "state");
    writeFile("root/docs/@uploadinfo_12", "kept");
    writeFile("root/docs/" + QString(60, 'n') + ".txt", "long");
    QDir().mkpath(path("root/docs/folder"));
    const QString clStrPage = listing(clListingRecord(), "/docs");
    EXPECT_THAT(clStrPage.toStdString(), HasSubstr("<h1>http://testhost/docs</h1><p>\n<pre><a>Name"));
    // The link carries the blank as %20, the visible name keeps it. The name is filled up to 50
    // characters, then the number follows right-aligned in 9 places: five blanks and 1023.
    EXPECT_THAT(clStrPage.toStdString(),
                HasSubstr("<a href=\"/docs/my%20page.htm\">" + QString("my page.htm").leftJustified(50).toStdString()
                          + "     1023  b"));
    EXPECT_THAT(clStrPage.toStdString(), HasSubstr("        2 KB"));
    EXPECT_THAT(clStrPage.toStdString(), HasSubstr(" Verzeichnis"));
    EXPECT_THAT(clStrPage.toStdString(), Not(HasSubstr("@UPLOADINFO_12")));
    EXPECT_THAT(clStrPage.toStdString(), HasSubstr("@uploadinfo_12"));
    // A long name is written whole, the columns behind it move.
    EXPECT_THAT(clStrPage.toStdString(), HasSubstr(QString(60, 'n').toStdString() + ".txt        4  b"));
    EXPECT_THAT(clStrPage.toStdString(), HasSubstr("<hr><a href=\"..\"> Übergeordnetes Verzeichnis</a>\n"));
    EXPECT_TRUE(clStrPage.endsWith("<hr>\r\n</pre>\n"));
}

TEST_F(CFolderListingTest, RequestTextAndNamesCannotCarryMarkup)
{
    // The name holds the characters that matter in HTML: ampersand, angle brackets and quotes.
    writeFile("root/a&<b>\"x\".htm", "a");
    // The backslashes and dots of the path lead back to the site root after decoding.
    const QString clStrPage =
        listing(clListingRecord(), "/%3Cscript%3Ealert(1)%3C%2Fscript%3E%5C..%5C..%5C");
    EXPECT_THAT(clStrPage.toStdString(), Not(HasSubstr("<script>")));
    // %5C is a backslash and %2F a slash. Decoded, the path goes down two steps,
    // "<script>alert(1)<" and "script>", and the two ".." lead up again. The heading shows this
    // decoded path with its brackets escaped.
    EXPECT_THAT(clStrPage.toStdString(), HasSubstr("<h1>http://testhost/&lt;script&gt;alert(1)&lt;/script&gt;"));
    // The same name is written in two ways: percent-encoded in the address and with HTML entities
    // in the visible text. The slashes of the path stay as separators, so the %2F of the request
    // comes back as a plain slash.
    EXPECT_THAT(clStrPage.toStdString(), HasSubstr("<a href=\"/%3Cscript%3Ealert%281%29%3C/script%3E%5C..%5C..%5C/"
                                                    "a%26%3Cb%3E%22x%22.htm\">a&amp;&lt;b&gt;&quot;x&quot;.htm "));
    EXPECT_THAT(clStrPage.toStdString(), Not(HasSubstr("<b>")));
}

TEST_F(CFolderListingTest, AnEmptyFolderAndTheSiteRoot)
{
    // The only entry begins with a dot. Such names are not listed, so the folder counts as empty.
    writeFile("root/empty/.hidden", "h");
    const QString clStrEmpty = listing(clListingRecord(), "/empty/");
    EXPECT_THAT(clStrEmpty.toStdString(), HasSubstr("<strong>Das Verzeichnis ist leer</strong>\n"));
    EXPECT_THAT(clStrEmpty.toStdString(), HasSubstr("Übergeordnetes Verzeichnis"));
    EXPECT_THAT(clStrEmpty.toStdString(), Not(HasSubstr(".hidden")));

    const QString clStrRoot = listing(clListingRecord(), "/");
    EXPECT_THAT(clStrRoot.toStdString(), HasSubstr("Die angegebene URL ist ein Verzeichnis"));
    // The root has no folder above it that could be offered, whereas the empty folder above still
    // gets the link.
    EXPECT_THAT(clStrRoot.toStdString(), Not(HasSubstr("Übergeordnetes Verzeichnis")));
}

TEST_F(CFolderListingTest, IconsComeFromTheFolderOrThroughThePortThatServesIt)
{
    writeFile("root/a.htm", "a");
    writeFile("help/BrowserFileListIcons/File.gif", "GIF");
    CPortRecord clRec = clListingRecord();
    clRec.m_fListingIcons = true;
    clRec.m_clStrIconFolder = path("help/BrowserFileListIcons");
    // Without m_fIconsByUrl the image source is the folder's path as it stands in the record.
    const QString clStrByFolder = listing(clRec, "/");
    EXPECT_THAT(clStrByFolder.toStdString(),
                HasSubstr("<img src=\"" + path("help/BrowserFileListIcons").toStdString()
                          + "/File.gif\" align=bottom alt=\"     \" border=0 width=16 height=16>a.htm"));

    // A port whose first root holds the icon folder serves them by address.
    CPortRecord clHelp = clRecord();
    // The root is the parent of the icon folder, so the address needs only the folder's own name
    // after the port.
    clHelp.m_clStrAryRootDirectorys = {path("help")};
    // This port has to be open before the second listing is made, because the icon address is
    // built with its number.
    const unsigned uiHelpPort = openPort(clHelp);
    clRec.m_fIconsByUrl = true;
    const QString clStrByUrl = listing(clRec, "/");
    const QString clStrIconUrl = QStringLiteral("http://localhost:%1/BrowserFileListIcons/").arg(uiHelpPort);
    EXPECT_THAT(clStrByUrl.toStdString(), HasSubstr("<img src=\"" + clStrIconUrl.toStdString() + "File.gif\""));
    // Fetches the icon itself, which shows that the address in the page leads to the file.
    EXPECT_EQ(runCurl({QStringLiteral("http://127.0.0.1:%1/BrowserFileListIcons/File.gif").arg(uiHelpPort)}).clBody(),
              "GIF");
}

TEST(CFolderListingSizes, SizeColumnTable)
{
    struct Case {
        qint64 iSize;
        const char* pszColumn;
    };
    // Sizes below 1024 are given in bytes, larger ones in whole KB, rounded down: 4294967295 /
    // 1024 is just under 4194304 and gives 4194303. From 2^32 bytes on a fixed text takes the
    // place of the number. Each text is 12 characters wide, which keeps the columns aligned.
    const Case aCases[] = {
        {0, "        0  b"}, {1023, "     1023  b"}, {1024, "        1 KB"},
        {2048, "        2 KB"}, {(qint64(1) << 32) - 1, "  4194303 KB"}, {qint64(1) << 32, "   &gt ; 4GB"},
    };
    for (const Case& c : aCases)
        EXPECT_EQ(CFolderListing::cStrSizeColumn(c.iSize), QString::fromLatin1(c.pszColumn)) << c.iSize;
}
