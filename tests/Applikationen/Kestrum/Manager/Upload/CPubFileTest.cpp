// The file records: texts derived from the values, the type table, and the
// list's rules (first record of a name stays, exact names, missing names).
#include "Applikationen/Kestrum/Manager/Upload/CPubFileList.h"

#include <gtest/gtest.h>

// The texts are worked out from the numbers: thousands are grouped with dots from 1,000 upwards,
// and a publication time of 0 stands for not published and shows as a dash.
TEST(CPubFileTest, TextsFollowTheValues)
{
    CPubFile clFile;
    clFile.vSetSize(1234567);
    EXPECT_EQ(clFile.cStrSize(), QStringLiteral("1.234.567 Bytes"));
    clFile.vSetSize(999);
    EXPECT_EQ(clFile.cStrSize(), QStringLiteral("999 Bytes"));
    clFile.vSetPublished(0);
    EXPECT_EQ(clFile.cStrPublished(), QStringLiteral("-"));
    // 2024-02-29 12:34:56 UTC in local time, whatever the zone of the test.
    clFile.vSetModified(1709210096u);
    EXPECT_EQ(clFile.cStrModified(), QDateTime::fromSecsSinceEpoch(1709210096, Qt::UTC).toLocalTime().toString(QStringLiteral("dd.MM.yyyy HH:mm")));
    // Ten characters of date, a blank and five of time: leading zeros are kept and seconds are
    // left out.
    EXPECT_EQ(clFile.cStrModified().size(), 16);
}

// The last extension decides, so "a.b.Jpg" is a picture. The data view flag changes the outcome
// for the same extension: lib.js and qkDB3_1.js get different texts. An unknown extension gives
// the general data view text with the flag and nothing without it, and a name without an extension
// gives nothing either way.
TEST(CPubFileTest, TypeDescriptionByExtensionWithoutCase)
{
    struct Case {
        const char* pszName;
        bool fDataView;
        const char* pszDescription;
    };
    const Case aclCases[] = {
        {"index.HTM", false, "Präsentationsdokument"},
        {"a.b.Jpg", false, "Bilddatei"},
        {"style.css", false, "Kaskadierendes Hypertext-Stylesheet-Dokument"},
        {"lib.js", false, "Javascript-Bibliothek"},
        {"README", false, ""},
        {"archive.zip", false, ""},
        {"qkDB3_1.SDB", true, "Datensicht-Bibliothek Java"},
        {"qkDB3_1.js", true, "Datensicht-Bibliothek Javascript"},
        {"qkDB3_1.txt", true, "Datensicht-Bibliothek"},
        {"qkDB3", true, ""},
    };
    for (const Case& clCase : aclCases) {
        CPubFile clFile;
        clFile.vSetName(QString::fromUtf8(clCase.pszName), clCase.fDataView);
        EXPECT_EQ(clFile.cStrTypeDescription(), QString::fromUtf8(clCase.pszDescription)) << clCase.pszName;
    }
}

// The second record named index.htm is ignored, so the size stays 10 and not 20. "Index.htm"
// differs by case and counts as a name of its own, as on a server that tells case apart.
TEST(CPubFileTest, ListKeepsTheFirstRecordOfANameAndComparesNamesExactly)
{
    CPubFileList clList;
    CPubFile clPage;
    clPage.vSetName(QStringLiteral("index.htm"));
    clPage.vSetSize(10);
    clList.vAdd(clPage);
    clPage.vSetSize(20);
    clList.vAdd(clPage);
    CPubFile clUpper;
    clUpper.vSetName(QStringLiteral("Index.htm"));
    clList.vAdd(clUpper);
    ASSERT_EQ(clList.iGetCount(), 2);
    CPubFile clFound;
    ASSERT_TRUE(clList.fLookup(QStringLiteral("index.htm"), clFound));
    EXPECT_EQ(clFound.lSize(), 10);
    // A new record goes to the front, so the last one added is met first.
    EXPECT_EQ(clList.begin()->cStrName(), QStringLiteral("Index.htm"));

    CPubFileList clOther;
    clOther.vAdd(clUpper);
    QStringList clStrAryMissing;
    // The names come from this list and are looked up in the one passed in: clList has both
    // spellings and clOther just the upper-case one, which leaves index.htm.
    clList.vGetNamesMissingIn(clOther, clStrAryMissing);
    EXPECT_EQ(clStrAryMissing, QStringList{QStringLiteral("index.htm")});
    clList.vRemove(QStringLiteral("index.htm"));
    EXPECT_FALSE(clList.fContains(QStringLiteral("index.htm")));
    EXPECT_EQ(clList.iGetCount(), 1);
}
