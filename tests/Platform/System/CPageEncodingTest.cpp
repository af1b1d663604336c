// The encoding rule of templates and pages: declarations first, then the bytes.
#include "Platform/System/CPageEncoding.h"

#include <QString>

#include <gtest/gtest.h>

using CPageEncoding::En_Encoding;

// A byte-order mark wins over all else, then a META charset ahead of the body, then whether the
// bytes are valid UTF-8; what is left is Windows-1252. A declaration is believed even against the
// bytes: a page declared as windows-1252 stays so although its bytes would pass as UTF-8.
TEST(CPageEncoding, WhatTheBytesDeclareDecidesElseWhetherTheyAreUtf8)
{
    const struct {
        const char* pszCase;
        QByteArray baBytes;
        // META counts in HTML alone, while a byte-order mark counts in other files too.
        bool fHtml;
        En_Encoding eEncoding;
        bool fByteOrderMark;
        // True for a mark or a known META charset. An unknown one such as koi8-r counts as no
        // declaration, so the bytes decide.
        bool fDeclared;
    } aCases[] = {
        {"byte-order mark", "\xEF\xBB\xBF<p>\xFC</p>", true, En_Encoding::Utf8, true, true},
        {"byte-order mark outside HTML", "\xEF\xBB\xBF" "a", false, En_Encoding::Utf8, true, true},
        {"meta utf-8", "<meta charset=\"UTF-8\"><p>\xFC</p>", true, En_Encoding::Utf8, false, true},
        {"meta http-equiv utf8", "<META HTTP-EQUIV=Content-Type CONTENT='text/html; charset=utf8'>", true, En_Encoding::Utf8, false, true},
        {"meta 1252 over UTF-8 bytes", "<meta charset=windows-1252><p>\xC3\xBC</p>", true, En_Encoding::Windows1252, false, true},
        {"meta iso-8859-1", "<meta http-equiv=\"content-type\" content=\"text/html;charset=ISO-8859-1\">\xC3\xBC", true,
         En_Encoding::Windows1252, false, true},
        {"meta after the body", "<body><meta charset=utf-8>\xFC", true, En_Encoding::Windows1252, false, false},
        {"meta of an unknown charset", "<meta charset=koi8-r>\xC3\xBC", true, En_Encoding::Utf8, false, false},
        {"meta outside HTML", "<meta charset=utf-8>\xFC", false, En_Encoding::Windows1252, false, false},
        {"undeclared UTF-8", "<p>Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC</p>", true, En_Encoding::Utf8, false, false},
        {"undeclared 1252", "<p>Gr\xFC\xDF" "e \x80</p>", true, En_Encoding::Windows1252, false, false},
        {"undeclared ASCII", "<p>Hallo</p>", true, En_Encoding::Windows1252, false, false},
        {"undeclared cut UTF-8 sequence", "<p>\xC3</p>", true, En_Encoding::Windows1252, false, false},
        {"undeclared overlong form", "<p>\xC0\xAF</p>", true, En_Encoding::Windows1252, false, false},
        {"undeclared surrogate", "<p>\xED\xA0\x80</p>", true, En_Encoding::Windows1252, false, false},
        {"undeclared four bytes", "\xF0\x9F\x99\x82", false, En_Encoding::Utf8, false, false},
        {"empty", "", true, En_Encoding::Windows1252, false, false},
    };
    // Plain ASCII and empty input give Windows-1252 though they are valid UTF-8 too; it takes a
    // valid multi-byte sequence to choose UTF-8. Cut, overlong and surrogate sequences are invalid
    // and fall back to Windows-1252.
    for (const auto& c : aCases) {
        const CPageEncoding::CFacts cl = CPageEncoding::clDetect(c.baBytes, c.fHtml);
        EXPECT_EQ(cl.eEncoding, c.eEncoding) << c.pszCase;
        EXPECT_EQ(cl.fByteOrderMark, c.fByteOrderMark) << c.pszCase;
        EXPECT_EQ(cl.fDeclared, c.fDeclared) << c.pszCase;
    }
}

// Saving weighs two inputs: the text as it is now and the facts from reading. A file read as
// Windows-1252 is saved as UTF-8 once its head declares utf-8, but the same META after the body
// tag changes nothing.
TEST(CPageEncoding, ASaveKeepsAByteOrderMarkElseFollowsWhatTheTextDeclaresNow)
{
    const CPageEncoding::CFacts clUtf8{En_Encoding::Utf8, false, false};
    const CPageEncoding::CFacts clAnsi{En_Encoding::Windows1252, false, false};
    // With a mark read, a windows-1252 META in the text is overruled: the file stays UTF-8 and
    // keeps its mark.
    const CPageEncoding::CFacts clBom{En_Encoding::Utf8, true, true};
    const struct {
        const char* pszCase;
        QString clStrText;
        CPageEncoding::CFacts clRead;
        En_Encoding eEncoding;
        bool fByteOrderMark;
    } aCases[] = {
        {"undeclared stays as read (UTF-8)", QStringLiteral("<p>ä</p>"), clUtf8, En_Encoding::Utf8, false},
        {"undeclared stays as read (1252)", QStringLiteral("<p>ä</p>"), clAnsi, En_Encoding::Windows1252, false},
        {"a META added", QStringLiteral("<head><meta charset=utf-8></head><body>ä"), clAnsi, En_Encoding::Utf8, false},
        {"a META of 1252", QStringLiteral("<meta charset=windows-1252><body>ä"), clUtf8, En_Encoding::Windows1252, false},
        {"a META in the body counts not", QStringLiteral("<body><meta charset=utf-8>ä"), clAnsi, En_Encoding::Windows1252, false},
        {"the mark read stays", QStringLiteral("<meta charset=windows-1252>ä"), clBom, En_Encoding::Utf8, true},
    };
    for (const auto& c : aCases) {
        // The last argument marks the text as HTML, without which the META cases would have no
        // effect. The fDeclared of the result is not compared.
        const CPageEncoding::CFacts cl = CPageEncoding::clForSaving(c.clStrText, c.clRead, true);
        EXPECT_EQ(cl.eEncoding, c.eEncoding) << c.pszCase;
        EXPECT_EQ(cl.fByteOrderMark, c.fByteOrderMark) << c.pszCase;
    }
}
