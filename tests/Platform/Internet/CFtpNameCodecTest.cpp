/*
 * Checks how names become bytes for an FTP server and how remote paths become the path of a URL.
 * The codec encodes a name in UTF-8 or Windows-1252 or refuses it, and the remote path uses it to
 * percent-encode each part.
 */
#include "Platform/Internet/CFtpNameCodec.h"
#include "Platform/Internet/CFtpRemotePath.h"

#include <gtest/gtest.h>

TEST(CFtpNameCodec, NamesOnTheWire)
{
    struct Case {
        const char* pszName;
        bool fUtf8;
        bool fSendable;
        QByteArray baBytes;
    };
    // A line break would end the FTP command and start another one ("DELE b"), so it is refused in
    // both encodings. The euro sign is the single byte 0x80 in Windows-1252, while the last
    // character has no byte there and is sendable only as UTF-8.
    const Case aCases[] = {
        {"Übersicht.html", true, true, "\xc3\x9c" "bersicht.html"},
        {"Übersicht.html", false, true, "\xdc" "bersicht.html"},
        {"a\r\nDELE b", true, false, {}},
        {"zeile\n", false, false, {}},
        {"ein\rname", true, false, {}},
        {"\xe2\x82\xac", false, true, "\x80"},
        {"\xe6\x97\xa5", false, false, {}},
        {"\xe6\x97\xa5", true, true, "\xe6\x97\xa5"},
    };
    for (const Case& c : aCases) {
        QByteArray baOut;
        EXPECT_EQ(CFtpNameCodec(c.fUtf8).fEncode(QString::fromUtf8(c.pszName), baOut), c.fSendable) << c.pszName;
        if (c.fSendable) {
            EXPECT_EQ(baOut, c.baBytes) << c.pszName;
        }
    }
    // The name is joined from pieces because a NUL inside a plain C string would end it.
    QByteArray baNul;
    EXPECT_FALSE(CFtpNameCodec(true).fEncode(QStringLiteral("a") + QChar(0) + QStringLiteral("b"), baNul));
}

TEST(CFtpRemotePath, EachPartIsEncodedOnItsOwnBelowTheCurrentFolderOrTheRoot)
{
    struct Case {
        const char* pszFrom;
        const char* pszName;
        bool fAsFolder;
        QByteArray baUrlPath;
    };
    // A leading slash becomes %2F, which in an FTP URL means the server's root instead of the
    // login folder. Empty parts vanish: "/abs//ordner/" gives "/%2Fabs/ordner/".
    const Case aCases[] = {
        {"", "a#b%c.txt", false, "/a%23b%25c.txt"},
        {"web", "neu/Über uns.html", false, "/web/neu/%C3%9Cber%20uns.html"},
        {"web", "/abs//ordner/", true, "/%2Fabs/ordner/"},
        {"web", "/", true, "/%2F"},
        {"", "", true, "/"},
        {"/root", "x", false, "/%2Froot/x"},
    };
    const CFtpNameCodec clUtf8(true);
    for (const Case& c : aCases) {
        const CFtpRemotePath clFrom = CFtpRemotePath().clResolve(QString::fromUtf8(c.pszFrom));
        QByteArray baUrlPath;
        ASSERT_TRUE(clFrom.clResolve(QString::fromUtf8(c.pszName)).fUrlPath(clUtf8, c.fAsFolder, baUrlPath)) << c.pszName;
        EXPECT_EQ(baUrlPath, c.baUrlPath) << c.pszName;
    }
}
