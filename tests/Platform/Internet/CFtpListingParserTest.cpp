/*
 * Feeds literal FTP directory listings to the parser and compares the resulting entries field by
 * field. One helper does the comparison for the tests, which cover the machine-readable MLSD form,
 * Unix and DOS LIST lines, and a listing that was cut off in its last line. The parser gets
 * today's date as an argument, so LIST lines without a year give the same result on whatever day
 * the tests run.
 */
#include "Platform/Internet/CFtpListingParser.h"
#include "Platform/Internet/CFtpNameCodec.h"

#include <gtest/gtest.h>

namespace {

// Decides the year of LIST lines that name none: seen from 10 March 2026, "Mar 02 10:30" is 2026,
// while "Dec 24 18:00" would lie ahead and so becomes 2025.
const QDate s_dtToday(2026, 3, 10);

struct Expected {
    const char* pszName;
    qint64 iSize;
    QDateTime clTime;
    bool fDirectory;
    bool fHidden;
};

QDateTime clUtc(int iYear, int iMonth, int iDay, int iHour, int iMinute, int iSecond = 0)
{
    return QDateTime(QDate(iYear, iMonth, iDay), QTime(iHour, iMinute, iSecond), Qt::UTC);
}

void vExpectEntries(const QList<CFtpFileEntry>& aclEntries, const std::vector<Expected>& aclExpected, const char* pszWhat)
{
    // Leaves the helper when the sizes differ, so the loop below can't index past the end of
    // aclEntries. The calling test goes on.
    ASSERT_EQ(aclEntries.size(), qsizetype(aclExpected.size())) << pszWhat;
    for (size_t i = 0; i < aclExpected.size(); ++i) {
        const CFtpFileEntry& cl = aclEntries[qsizetype(i)];
        EXPECT_EQ(cl.clStrName, QString::fromUtf8(aclExpected[i].pszName)) << pszWhat << " " << i;
        EXPECT_EQ(cl.iSize, aclExpected[i].iSize) << pszWhat << " " << i;
        EXPECT_EQ(cl.clTime, aclExpected[i].clTime) << pszWhat << " " << i;
        EXPECT_EQ(cl.fDirectory, aclExpected[i].fDirectory) << pszWhat << " " << i;
        EXPECT_EQ(cl.fHidden, aclExpected[i].fHidden) << pszWhat << " " << i;
    }
}

} // namespace

TEST(CFtpListingParser, ReadsTheMlsdFormAndSkipsTheFolderItself)
{
    // The facts may come in any order and in any case, and a fraction of a second is dropped
    // (064915.123 gives 06:49:15). The name starts after the first blank, so its double blank
    // survives. The last line has no facts and yields nothing.
    const QByteArray baListing =
        "type=cdir;modify=20260101000000; .\r\n"
        "type=pdir;modify=20260101000000; ..\r\n"
        "modify=20260216064920;perm=el;size=4096;type=dir;unique=fe00g; Bilder\r\n"
        "modify=20260216064915.123;perm=r;size=6;type=file; mit  zwei Leerzeichen.txt\r\n"
        "Type=File;Size=12;Modify=20251231235959; \xc3\x9c" "bersicht.html\r\n"
        "size=1;type=file; .htaccess\r\n"
        "kein Eintrag\r\n";
    // The first flag selects the MLSD form. The entry without a modify fact is expected with an
    // invalid QDateTime, not with today's date.
    vExpectEntries(CFtpListingParser::clParse(baListing, true, false, CFtpNameCodec(true), s_dtToday),
                   {{"Bilder", 4096, clUtc(2026, 2, 16, 6, 49, 20), true, false},
                    {"mit  zwei Leerzeichen.txt", 6, clUtc(2026, 2, 16, 6, 49, 15), false, false},
                    {"Übersicht.html", 12, clUtc(2025, 12, 31, 23, 59, 59), false, false},
                    {".htaccess", 1, QDateTime(), false, true}},
                   "mlsd");
}

TEST(CFtpListingParser, ReadsUnixAndDosListLines)
{
    struct Case {
        const char* pszWhat;
        QByteArray baLine;
        std::vector<Expected> aclExpected;
    };
    // DOS dates run month-day-year: "03-01-26 01:15PM" is 1 March 2026, 13:15, 12:00AM is 00:00,
    // and the year 99 is 1999. The Unix folder line has one column fewer, yet 4096 must still be
    // found as its size.
    const Case aCases[] = {
        {"unix file with time, this year", "-rw-r--r--   1 owner    group        1234 Mar 02 10:30 a b.txt\r\n",
         {{"a b.txt", 1234, clUtc(2026, 3, 2, 10, 30), false, false}}},
        {"unix time later than today is last year", "-rw-r--r-- 1 owner group 5 Dec 24 18:00 alt.txt\r\n",
         {{"alt.txt", 5, clUtc(2025, 12, 24, 18, 0), false, false}}},
        {"unix folder with a year, without a group", "drwxr-xr-x 2 owner 4096 Jan  5  2019 Archiv\n",
         {{"Archiv", 4096, clUtc(2019, 1, 5, 0, 0), true, false}}},
        {"unix link loses its target", "lrwxrwxrwx 1 0 0 7 Mar 01 09:00 start.html -> index.html\r\n",
         {{"start.html", 7, clUtc(2026, 3, 1, 9, 0), false, false}}},
        {"unix dot entries", "drwxr-xr-x 2 o g 4096 Mar 01 09:00 .\r\ndrwxr-xr-x 2 o g 4096 Mar 01 09:00 ..\r\n", {}},
        {"unix hidden file", "-rw------- 1 o g 10 Mar 01 09:00 .versteckt\r\n",
         {{".versteckt", 10, clUtc(2026, 3, 1, 9, 0), false, true}}},
        {"dos file after noon", "03-01-26  01:15PM                 2048 Seite 1.htm\r\n",
         {{"Seite 1.htm", 2048, clUtc(2026, 3, 1, 13, 15), false, false}}},
        {"dos folder at midnight", "12-31-99  12:00AM       <DIR>          Alt\r\n",
         {{"Alt", 0, clUtc(1999, 12, 31, 0, 0), true, false}}},
        {"lines of no known form", "total 12\r\n\r\nbla bla\r\n", {}},
    };
    for (const Case& c : aCases)
        vExpectEntries(CFtpListingParser::clParse(c.baLine, false, false, CFtpNameCodec(false), s_dtToday), c.aclExpected,
                       c.pszWhat);
}

TEST(CFtpListingParser, ACutListingLosesItsIncompleteLastLineAndWindows1252NamesDecode)
{
    // The byte 0xDC is "Ü" in Windows-1252. The literal is split after it because the compiler
    // would otherwise read the following "be" as more hex digits.
    const QByteArray baListing = "-rw-r--r-- 1 o g 3 Mar 01 09:00 \xdc" "bersicht.htm\r\n"
                                 "-rw-r--r-- 1 o g 3 Mar 01 09:00 halb";
    // With the cut flag set, "halb" is dropped, since it could be the first half of a longer name.
    vExpectEntries(CFtpListingParser::clParse(baListing, false, true, CFtpNameCodec(false), s_dtToday),
                   {{"Übersicht.htm", 3, clUtc(2026, 3, 1, 9, 0), false, false}}, "cut");
    EXPECT_EQ(CFtpListingParser::clParse(baListing, false, false, CFtpNameCodec(false), s_dtToday).size(), 2)
        << "a listing that was not cut keeps a last line without line end";
}
