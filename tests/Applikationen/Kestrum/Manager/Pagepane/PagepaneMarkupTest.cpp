// The visual editor's markup from dialog values and its hide decision, as
// tables of cases: the Part's forms byte for byte, values that would break
// their tag escaped, and every answer, setting and failed save.
#include "Applikationen/Kestrum/Manager/Pagepane/PagepaneHideDecision.h"
#include "Applikationen/Kestrum/Manager/Pagepane/PagepaneMarkup.h"
#include "Platform/System/MessageBoxTypes.h"

#include <QVariant>

#include <gtest/gtest.h>

// The cases name only the values they set; the rest stay empty.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

using namespace PagepaneMarkup;

// An empty background colour still leaves its separating blank, so the markup starts with "<table"
// and two blanks unless BGCOLOR is set. In these cases TITLE, ALIGN and BACKGROUND always stand in
// quotes, while sizes and colours stay bare until a character would end the tag: 100% is written
// as it is, "50>" gets quotes.
TEST(PagepaneMarkup, TablesKeepTheAttributeOrderAndQuoteOnlyWhatWouldBreakTheTag)
{
    // Rows and columns are text too: "3" and "2" give three rows of two cells, each filled with
    // &nbsp;, while "0" or the non-number "x" gives a table without rows.
    struct {
        CTableValues clValues;
        const char* pszHtml;
    } const aclCases[] = {
        // Only the border: two blanks after "table".
        {{.clStrBorder = "1", .clStrRows = "3", .clStrColumns = "2"},
         "<table  BORDER=1><tr><td>&nbsp;</td><td>&nbsp;</td></tr><tr><td>&nbsp;</td><td>&nbsp;</td></tr>"
         "<tr><td>&nbsp;</td><td>&nbsp;</td></tr></table>"},
        {{.clStrBackgroundColor = "#ff0000", .clStrBorder = "1", .clStrRows = "1", .clStrColumns = "1"},
         "<table BGCOLOR=#ff0000 BORDER=1><tr><td>&nbsp;</td></tr></table>"},
        {{.clStrBorderColor = "#000000", .clStrTitle = "Sag \"Hallo\"", .clStrAlign = "CENTER", .clStrBackground = "FILE:///p/Ressourcen/a b.gif",
          .clStrCellSpacing = "2", .clStrCellPadding = "3", .clStrWidth = "100%", .clStrRows = "x", .clStrColumns = "1"},
         "<table  BORDERCOLOR=#000000 TITLE=\"Sag &quot;Hallo&quot;\" ALIGN=\"CENTER\" BACKGROUND=\"FILE:///p/Ressourcen/a b.gif\""
         " CELLSPACING=2 CELLPADDING=3 WIDTH=100%></table>"},
        {{.clStrWidth = "50>", .clStrRows = "0", .clStrColumns = "0"}, "<table  WIDTH=\"50>\"></table>"},
    };
    for (const auto& clCase : aclCases)
        EXPECT_EQ(clStrTableHtml(clCase.clValues).toStdString(), clCase.pszHtml);
}

// The address is always quoted and its own quotes become &quot;. The blank before the alignment
// stays when there is none, hence the blank before ">" in the first case and the two before hspace
// in the last. There "4 onclick=y" is quoted as one value, because its blank would otherwise start
// a second attribute.
TEST(PagepaneMarkup, ImagesKeepTheirFormAndEscapeTheAddress)
{
    struct {
        CImageValues clValues;
        const char* pszHtml;
    } const aclCases[] = {
        {{.clStrAddress = "FILE:///p/Ressourcen/logo.gif"}, "<img src=\"FILE:///p/Ressourcen/logo.gif\" >"},
        {{.clStrAddress = "FILE:///p/a.gif", .clStrAlign = "LEFT", .clStrHSpace = "4", .clStrVSpace = "5", .clStrBorder = "0"},
         "<img src=\"FILE:///p/a.gif\" align=LEFT hspace=4 vspace=5 border=0>"},
        {{.clStrAddress = "FILE:///p/\"x\".gif", .clStrHSpace = "4 onclick=y"},
         "<img src=\"FILE:///p/&quot;x&quot;.gif\"  hspace=\"4 onclick=y\">"},
    };
    for (const auto& clCase : aclCases)
        EXPECT_EQ(clStrImageTag(clCase.clValues).toStdString(), clCase.pszHtml);
}

TEST(PagepaneMarkup, ColoursGoBetweenTextAndTheComponentsNumber)
{
    // The number holds red in its lowest byte: 0x00336699 read from the bottom up is 99, 66, 33,
    // the order the text uses.
    EXPECT_EQ(clStrColorText(QVariant(0x00336699)), QStringLiteral("#996633"));
    EXPECT_EQ(clStrColorText(QVariant(QStringLiteral("#abcdef"))), QStringLiteral("#abcdef"));
    // A colour name is not looked up; it falls back to black.
    EXPECT_EQ(clStrColorText(QVariant(QStringLiteral("red"))), QStringLiteral("#000000"));
    EXPECT_EQ(iColorValue(QStringLiteral("#996633")), 0x00336699);
    // With only five digits the text is no colour, and -1 lies outside the range of three colour
    // bytes.
    EXPECT_EQ(iColorValue(QStringLiteral("#99663")), -1);
}

// The order of the facts matters: the label case also has automatic saving set, yet it refuses to
// hide without saving.
TEST(PagepaneHideDecision, AnswersFollowTheFactsAndASaveThatWritesNothingKeepsTheEditor)
{
    // The answer is set even where no question is expected, and chosen to expose one: IDNO under
    // automatic saving would skip the save, IDCANCEL for a fragment would keep the editor.
    struct {
        const char* pszCase;
        CPagepaneHideFacts clFacts;
        int iAnswer;
        bool fSaveWrites;
        bool fHideable;
        int iAsked;
        int iSaved;
    } const aclCases[] = {
        {"unchanged", {}, IDYES, true, true, 0, 0},
        {"label of a document with edits", {.fModified = true, .fLabelOfEditedTemplate = true, .fAutoSaving = true}, IDYES, true, false, 0, 0},
        {"stay", {.fModified = true, .fStay = true}, IDYES, true, false, 0, 0},
        {"automatic saving", {.fModified = true, .fAutoSaving = true}, IDNO, true, true, 0, 1},
        {"automatic saving fails", {.fModified = true, .fAutoSaving = true}, IDNO, false, false, 0, 1},
        {"fragment", {.fModified = true, .fFragment = true}, IDCANCEL, true, true, 0, 0},
        {"Ja", {.fModified = true}, IDYES, true, true, 1, 1},
        {"Ja, warning declined or write failed", {.fModified = true}, IDYES, false, false, 1, 1},
        {"Nein", {.fModified = true}, IDNO, true, true, 1, 0},
        {"Abbrechen", {.fModified = true}, IDCANCEL, true, false, 1, 0},
    };
    for (const auto& clCase : aclCases) {
        int iAsked = 0;
        int iSaved = 0;
        // The callbacks stand in for the message box and the save, and count their calls, so a
        // needless question or a second save fails the case even when the result is right.
        const bool fHideable = fPagepaneIsHideable(
            clCase.clFacts, [&] { ++iAsked; return clCase.iAnswer; }, [&] { ++iSaved; return clCase.fSaveWrites; });
        EXPECT_EQ(fHideable, clCase.fHideable) << clCase.pszCase;
        EXPECT_EQ(iAsked, clCase.iAsked) << clCase.pszCase;
        EXPECT_EQ(iSaved, clCase.iSaved) << clCase.pszCase;
    }
}
