/*
 * Feeds tables of inputs to three text functions and compares what each leaves behind. The two
 * numbering functions change the string handed to them and the splitting function appends to a
 * list, so each row starts from a fresh copy or list. The tests share no state, and the text
 * streamed after a failing check names the row.
 */
#include "Applikationen/Kestrum/Datenbank/DB/CDBNameNumbering.h"

#include <gtest/gtest.h>

TEST(CDBNameNumbering, NamesAreNumberedWithinFiftyCharacters)
{
    // Fifty characters is the limit checked in the loop. A name that already fills it loses its
    // last four characters to make room for " (2)": 46 + 4 = 50.
    const QString clStrFifty(50, u'x');
    struct Case { QString clStrName; QString clStrExpected; };
    // A closing number in brackets is counted up, and the spaces before it shrink to one. Brackets
    // that are empty, hold a letter or stand in mid-name are plain text, so " (2)" is appended.
    const Case aCases[] = {
        {QStringLiteral("Neue Vorlage"), QStringLiteral("Neue Vorlage (2)")},
        {QStringLiteral("Neue Vorlage (2)"), QStringLiteral("Neue Vorlage (3)")},
        {QStringLiteral("Neue Vorlage   (9)"), QStringLiteral("Neue Vorlage (10)")},
        {QStringLiteral("Plan (x)"), QStringLiteral("Plan (x) (2)")},
        {QStringLiteral("Plan ()"), QStringLiteral("Plan () (2)")},
        {QStringLiteral("Plan (3) alt"), QStringLiteral("Plan (3) alt (2)")},
        {QString(), QStringLiteral(" (2)")},
        {clStrFifty, QString(46, u'x') + QStringLiteral(" (2)")},
        {QString(44, u'y') + QStringLiteral(" (123)"), QString(44, u'y') + QStringLiteral(" (124)")},
    };
    for (const Case& c : aCases) {
        QString clStrName = c.clStrName;
        CDBNameNumbering::vIncrementName(clStrName);
        EXPECT_EQ(clStrName, c.clStrExpected) << c.clStrName.toStdString();
        EXPECT_LE(clStrName.size(), 50);
    }
}

TEST(CDBNameNumbering, FileNamesAreNumberedBeforeTheExtension)
{
    struct Case { const char* pszName; const char* pszExpected; };
    // The number goes before the last dot and is counted as a whole, so 9 becomes 10. A first
    // number is 2 when there is a dot, but 1 without one.
    const Case aCases[] = {
        {"seite.htm", "seite2.htm"}, {"seite2.htm", "seite3.htm"}, {"seite9.htm", "seite10.htm"},
        {"seite", "seite1"},         {"seite7", "seite8"},         {"123.htm", "124.htm"},
        {"archiv.tar.gz", "archiv.tar2.gz"}, {".htaccess", "2.htaccess"}, {"", "1"},
    };
    for (const Case& c : aCases) {
        QString clStrName = QString::fromUtf8(c.pszName);
        CDBNameNumbering::vIncrementFileName(clStrName);
        EXPECT_EQ(clStrName.toStdString(), c.pszExpected) << c.pszName;
    }
}

TEST(CDBNameNumbering, ParseStringKeepsEmptyPiecesButNoEmptyRest)
{
    struct Case { const char* pszText; QStringList clStrAryExpected; };
    // A separator closes a piece, even an empty one; text after the last separator counts if there
    // is any. So "a;;b;" gives three pieces, ";" one empty piece and "" none.
    const Case aCases[] = {
        {"a;;b;", {QStringLiteral("a"), QString(), QStringLiteral("b")}},
        {"a;b", {QStringLiteral("a"), QStringLiteral("b")}},
        {";", {QString()}},
        {"", {}},
    };
    for (const Case& c : aCases) {
        // The list starts with an entry to prove that pieces are appended and earlier content
        // survives.
        QStringList clStrAryOut{QStringLiteral("vorher")};
        CDBNameNumbering::ParseString(QString::fromUtf8(c.pszText), &clStrAryOut, ';');
        EXPECT_EQ(clStrAryOut, QStringList{QStringLiteral("vorher")} + c.clStrAryExpected) << c.pszText;
    }
}
