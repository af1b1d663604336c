/*
 * Checks the bytes of a small JavaScript library that holds one column: a variable named by two
 * numbers, set to a quoted text that is split at the no-break space. The values come first, then
 * the field name and the type number. Escaping is tested on its own, then within the whole
 * content, and last as a file written through a CFileWorkspace, which appears with the commit.
 */
#include "Applikationen/Kestrum/Datenbank/DataFiles/CJsDataLibrary.h"

#include "Applikationen/Kestrum/Datenbank/DataFiles/CFileWorkspace.h"
#include "support/TempDirFixture.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

TEST(CJsDataLibraryTest, EscapesInTheirOrder)
{
    struct SEscape {
        const char* pszName;
        QString clStrValue;
        QByteArray baExpected;
    };
    // Backslashes are doubled before quotes are escaped: a backslash and a quote become three
    // backslashes and a quote, while the reverse order would give four. The no-break space
    // separates the values, so inside a value it turns into a blank.
    const SEscape aclCases[] = {
        {"plain", "Preis 12,50", "Preis 12,50"},
        {"backslash doubled", "x\\y", "x\\\\y"},
        {"quote", "sagt \"ja\"", "sagt \\\"ja\\\""},
        {"backslash before a quote", "\\\"", "\\\\\\\""},
        {"no-break space becomes a blank", QString("a") + QChar(0xA0) + "b", "a b"},
        {"carriage return and line feed", "1\r\n2", "1\\r\\n2"},
        {"escaped letters stay", "\\r", "\\\\r"},
        {"not trimmed", "  mitte  ", "  mitte  "},
        {"Windows-1252 bytes", "Größe €", "Gr\xF6\xDF" "e \x80"},
        {"other controls kept", "a\tb", "a\tb"},
    };
    for (const SEscape& clCase : aclCases) {
        QByteArray baOut;
        CJsDataLibrary::vAppendEscaped(baOut, clCase.clStrValue);
        EXPECT_EQ(baOut, clCase.baExpected) << clCase.pszName;
    }
}

TEST(CJsDataLibraryTest, LibraryByteForByte)
{
    CJsDataLibrary clLibrary(7, 2);
    clLibrary.vAppendValue("12");
    clLibrary.vAppendValue("x\\y");
    // The literal is broken after \xA0 because a hex escape takes every hex digit that follows and
    // would swallow the 3.
    const char acExpected[] = "qkDB7_2=\"12\xA0x\\\\y\xA0Preis\xA0" "3\".split(\"\xA0\");";
    // sizeof counts the closing zero byte, which is not part of the content.
    EXPECT_EQ(clLibrary.baContent("Preis", 3), QByteArray(acExpected, sizeof acExpected - 1));

    const char acEmpty[] = "qkDB4_1=\"Leer\xA0" "1\".split(\"\xA0\");";
    EXPECT_EQ(CJsDataLibrary(4, 1).baContent("Leer", 1), QByteArray(acEmpty, sizeof acEmpty - 1));
    // A quote in the name cannot end the text.
    const char acQuoted[] = "qkDB4_1=\"a\\\"b\xA0" "1\".split(\"\xA0\");";
    EXPECT_EQ(CJsDataLibrary(4, 1).baContent("a\"b", 1), QByteArray(acQuoted, sizeof acQuoted - 1));
}

class CJsDataLibraryFileTest : public TempDirFixture {};

TEST_F(CJsDataLibraryFileTest, WrittenThroughTheWorkspaceNamedByPosition)
{
    EXPECT_EQ(CJsDataLibrary::GetJsLibFileName(12, 3), "qkDB12_3.js");
    QDir().mkpath(path("Sdb"));
    CFileWorkspace clWorkspace(path("Temp"));
    CJsDataLibrary clLibrary(12, 3);
    clLibrary.vAppendValue("eins");
    clLibrary.vWrite(&clWorkspace, path("Sdb"), "Nr", 2);
    EXPECT_FALSE(QFile::exists(path("Sdb/qkDB12_3.js")));
    ASSERT_EQ(clWorkspace.iCommit(nullptr, false), 0);
    const char acExpected[] = "qkDB12_3=\"eins\xA0Nr\xA0" "2\".split(\"\xA0\");";
    EXPECT_EQ(readFile(path("Sdb/qkDB12_3.js")), QByteArray(acExpected, sizeof acExpected - 1));
}

} // namespace
