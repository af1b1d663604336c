/*
 * Drives the HTML editor pane the way a user does, by keys, mouse clicks and dialogs, and checks
 * the text, caret, colours, profile and reports that result. Apart from the test of a bare facade,
 * the tests on the fixture call vCreate before they use the view, load text through m_pclPane and
 * then act on clView(). Text goes in and comes out with CRLF line ends, but in the document a line
 * break counts as one position. Messages to the user collect in m_clInteraction.m_aclReports,
 * where the tests check their number before reading the first. The attribute and style tests need
 * no pane, since they call static functions.
 */
#include "SyntaxpaneFixture.h"

#include "support/TypeText.h"

#include "Syntaxpane/CFindTextDlg.h"
#include "Syntaxpane/CGotoLineDlg.h"
#include "Syntaxpane/CHtmlCodeDoc.h"
#include "Syntaxpane/CReplaceTextDlg.h"
#include "Syntaxpane/CSyntaxColorDlg.h"
#include "Syntaxpane/CSyntaxColors.h"
#include "Syntaxpane/HtmlCodeCommands.h"

#include "Platform/System/CProfile.h"

#include <QAbstractButton>
#include <QFontDialog>
#include <QClipboard>
#include <QLineEdit>
#include <QListWidget>
#include <QTextBlock>
#include <QTextLayout>

namespace {

using CHtmlCodeViewTest = CSyntaxpaneFixture;

// Reading the text also clears the modified flag, so a test must ask IsModified before it calls
// this.
QString clStrTextOf(CSyntaxpane& clPane)
{
    QString clStr;
    clPane.GetText(clStr);
    return clStr;
}

// The button is found by its object name, which for these dialogs is a control number or a name
// like IDOK. ASSERT_NE leaves only this helper when the button is absent; the calling test runs on
// and its later checks fail as well.
void vClick(QWidget& clDialog, const char* pszName)
{
    auto* pclButton = clDialog.findChild<QAbstractButton*>(QString::fromLatin1(pszName));
    ASSERT_NE(pclButton, nullptr) << pszName;
    QTest::mouseClick(pclButton, Qt::LeftButton);
}

// Selecting everything first makes the typed text replace the old content instead of being added
// to it. The text is typed rather than set, so the field's own input checks take part.
void vSetEdit(QWidget& clDialog, const char* pszName, const QString& clStrText)
{
    auto* pclEdit = clDialog.findChild<QLineEdit*>(QString::fromLatin1(pszName));
    ASSERT_NE(pclEdit, nullptr) << pszName;
    pclEdit->selectAll();
    vTypeText(pclEdit, clStrText);
}

TEST_F(CHtmlCodeViewTest, NewFacadeHasThePartsDefaults)
{
    // This pane is never given a view, so the values are those of the constructor alone and the
    // two calls at the end run without one.
    CSyntaxpane cl;
    EXPECT_EQ(cl.clStrGetExportName(), QStringLiteral("default.html"));
    EXPECT_TRUE(cl.fGetKts());
    EXPECT_FALSE(cl.fGetContextMenu());
    EXPECT_EQ(cl.pclGetExtProgHandler(), nullptr);
    EXPECT_EQ(cl.pfnGetEditActionLabel(), nullptr);
    EXPECT_EQ(cl.cStrGetTextForHelpContext(), QString());
    // Before creation these need the view and do nothing.
    cl.SetSyntaxColoring(false);
    cl.SetParameterMarker(QStringLiteral("##"));
}

TEST_F(CHtmlCodeViewTest, TypedGermanTextReachesTheTextAndMarksItModified)
{
    vCreate();
    m_pclPane->SetText(QString());
    // Loading text does not count as a change; only the typing below sets the flag.
    EXPECT_FALSE(m_pclPane->IsModified());
    EXPECT_EQ(clStrTextOf(*m_pclPane), QString());
    clView().setFocus();
    vTypeText(&clView(), QStringLiteral("<p>Größe & Maß</p>"));
    EXPECT_TRUE(m_pclPane->IsModified());
    EXPECT_EQ(clStrTextOf(*m_pclPane), QStringLiteral("<p>Größe & Maß</p>"));
    // GetText in the line above has reset the flag, so the order of these three checks matters.
    EXPECT_FALSE(m_pclPane->IsModified());
}

TEST_F(CHtmlCodeViewTest, ShownLinesAreColouredFromTheScanner)
{
    vCreate();
    m_pclPane->SetText(QStringLiteral("<a href=\"x\">\r\n<!-- c -->"));
    // repaint works at once rather than through the event loop, so the lines have been painted
    // when their formats are read below.
    clView().viewport()->repaint();
    const QTextBlock clFirst = clView().document()->firstBlock();
    // Maps the start column of each format to its colour. In <a href="x"> the delimiter is at 0,
    // the element name at 1, the attribute name at 3 and the quoted value at 8. A column where no
    // format starts gives an invalid QColor, which fails the comparison.
    std::map<int, QColor> clColours;
    for (const QTextLayout::FormatRange& cl : clFirst.layout()->formats())
        clColours[cl.start] = cl.format.foreground().color();
    EXPECT_EQ(clColours[0], QColor(0, 0, 255));
    EXPECT_EQ(clColours[1], QColor(128, 0, 128));
    EXPECT_EQ(clColours[3], QColor(255, 0, 0));
    EXPECT_EQ(clColours[8], QColor(0, 0, 255));
    EXPECT_EQ(clFirst.next().layout()->formats().value(0).format.foreground().color(), QColor(64, 128, 128));
    // Typing a comment start in line 1 recolours the next line from its new cookie.
    QTextCursor clCursor(clFirst);
    clView().setTextCursor(clCursor);
    vTypeText(&clView(), QStringLiteral("<!--"));
    // A block's user state is the cookie it hands to the next line. The first line now ends inside
    // a comment, while the second still closes it with --> and so hands on 0.
    EXPECT_EQ(clView().document()->lastBlock().userState(), 0);
    EXPECT_EQ(clFirst.userState(), int(COOKIE_HTML_COMMENT));
}

TEST_F(CHtmlCodeViewTest, GoToLineThroughItsDialog)
{
    vCreate();
    m_pclPane->SetText(QStringLiteral("a\r\nb\r\nc\r\nd"));
    struct SCase {
        QString clStrTyped;
        int iLine;
    };
    // Typed numbers count from 1 and block numbers from 0, so 3 leads to block 2. 99 is past the
    // end and stops at the last block, 3. The cases share one view and run in this order, so for 0
    // and -5 the caret is already on block 3 and must be there afterwards too.
    for (const SCase& clCase : {SCase{QStringLiteral("3"), 2}, SCase{QStringLiteral("99"), 3},
                                SCase{QStringLiteral("0"), 3}, SCase{QStringLiteral("-5"), 3}}) {
        SCOPED_TRACE(clCase.clStrTyped.toStdString());
        vWithDialog<CGotoLineDlg>([&] { QTest::keyClick(&clView(), Qt::Key_G, Qt::ControlModifier); },
                                  [&](CGotoLineDlg& clDialog) {
                                      vSetEdit(clDialog, "1201", clCase.clStrTyped);
                                      vClick(clDialog, "IDOK");
                                  });
        EXPECT_EQ(clView().textCursor().blockNumber(), clCase.iLine);
        // The caret has to land at the start of the line.
        EXPECT_EQ(clView().textCursor().positionInBlock(), 0);
    }
}

// Covers a hit, a repeat with F3 and a miss. The dialog closes itself after a hit but stays open
// after a miss, so that the user can correct the text.
TEST_F(CHtmlCodeViewTest, FindThroughItsDialogAndWithF3)
{
    vCreate();
    m_pclPane->SetText(QStringLiteral("Übung eins\r\nübung zwei"));
    vWithDialog<CFindTextDlg>([&] { QTest::keyClick(&clView(), Qt::Key_F, Qt::ControlModifier); },
                              [&](CFindTextDlg& clDialog) {
                                  vSetEdit(clDialog, "8605", QStringLiteral("übung"));
                                  vClick(clDialog, "IDOK");
                                  EXPECT_FALSE(clDialog.isVisible());
                              });
    // The lower case search text matches the capital Ü, so case is ignored here, for umlauts too.
    EXPECT_EQ(clView().textCursor().selectedText(), QStringLiteral("Übung"));
    // F3 repeats the search without a dialog and goes on behind the selected hit, which leads to
    // the second line.
    QTest::keyClick(&clView(), Qt::Key_F3);
    EXPECT_EQ(clView().textCursor().blockNumber(), 1);
    EXPECT_EQ(clView().textCursor().selectedText(), QStringLiteral("übung"));
    // Neither hit may leave a message; the count of 1 after the failed search below relies on
    // that.
    EXPECT_TRUE(m_clInteraction.m_aclReports.isEmpty());

    vWithDialog<CFindTextDlg>([&] { QTest::keyClick(&clView(), Qt::Key_F, Qt::ControlModifier); },
                              [&](CFindTextDlg& clDialog) {
                                  vSetEdit(clDialog, "8605", QStringLiteral("drei"));
                                  vClick(clDialog, "IDOK");
                                  EXPECT_TRUE(clDialog.isVisible());
                              });
    ASSERT_EQ(m_clInteraction.m_aclReports.size(), 1);
    EXPECT_EQ(m_clInteraction.m_aclReports[0].clStrText, QStringLiteral("Kann Text \"drei\" nicht finden"));
    // The search text reaches the profile even though it was not found.
    EXPECT_EQ(CProfile(m_clStrIni).GetString(QStringLiteral("CrystalEdit\\Find"), QStringLiteral("FindWhat")),
              QStringLiteral("drei"));
}

TEST_F(CHtmlCodeViewTest, ReplaceOnceAndAllThroughItsDialog)
{
    vCreate();
    m_pclPane->SetText(QStringLiteral("alt alt\r\nalt"));
    // Both buttons are clicked in one dialog session. Of the three occurrences only the first
    // changes, so the second session still has two left to replace.
    vWithDialog<CReplaceTextDlg>([&] { QTest::keyClick(&clView(), Qt::Key_H, Qt::ControlModifier); },
                                 [&](CReplaceTextDlg& clDialog) {
                                     vSetEdit(clDialog, "8605", QStringLiteral("alt"));
                                     vSetEdit(clDialog, "8609", QStringLiteral("neu"));
                                     vClick(clDialog, "8610");
                                     vClick(clDialog, "8607");
                                 });
    EXPECT_EQ(clStrTextOf(*m_pclPane), QStringLiteral("neu alt\r\nalt"));
    vWithDialog<CReplaceTextDlg>([&] { QTest::keyClick(&clView(), Qt::Key_H, Qt::ControlModifier); },
                                 [&](CReplaceTextDlg& clDialog) {
                                     vSetEdit(clDialog, "8605", QStringLiteral("alt"));
                                     vSetEdit(clDialog, "8609", QStringLiteral("Ähre"));
                                     vClick(clDialog, "8614");
                                     vClick(clDialog, "8608");
                                 });
    // Both remaining occurrences are replaced, across the line break, and the umlaut in the
    // replacement arrives unharmed.
    EXPECT_EQ(clStrTextOf(*m_pclPane), QStringLiteral("neu Ähre\r\nÄhre"));
    // All of it is one undo step.
    QTest::keyClick(&clView(), Qt::Key_Z, Qt::ControlModifier);
    // One Ctrl+Z takes back both replacements of the second session, but not the single one of the
    // first, which is a step of its own.
    EXPECT_EQ(clStrTextOf(*m_pclPane), QStringLiteral("neu alt\r\nalt"));
}

TEST_F(CHtmlCodeViewTest, EncodeSelectionIsOneUndoStepAndStaysSelected)
{
    vCreate();
    m_pclPane->SetText(QStringLiteral("a<b"));
    // With nothing selected the key leaves the text as it is.
    QTest::keyClick(&clView(), Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(clStrTextOf(*m_pclPane), QStringLiteral("a<b"));
    QTextCursor clCursor = clView().textCursor();
    // Positions 1 to 2 enclose just the < of a<b. Encoding turns this one character into the four
    // of &lt;, and the selection has to grow with it.
    clCursor.setPosition(1);
    clCursor.setPosition(2, QTextCursor::KeepAnchor);
    clView().setTextCursor(clCursor);
    QTest::keyClick(&clView(), Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(clStrTextOf(*m_pclPane), QStringLiteral("a&lt;b"));
    EXPECT_EQ(clView().textCursor().selectedText(), QStringLiteral("&lt;"));
    // Removing the character and inserting its encoded form must form one edit block, otherwise a
    // single Ctrl+Z would stop halfway.
    QTest::keyClick(&clView(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(clStrTextOf(*m_pclPane), QStringLiteral("a<b"));
}

// The limit lies between the two long lines: 1023 characters are copied, 1024 are left out and
// reported. The rest of the selection is still copied.
TEST_F(CHtmlCodeViewTest, FormattedCopyLeavesOutLinesOf1024Characters)
{
    vCreate();
    const QString clStr1023(1023, u'x');
    const QString clStr1024(1024, u'y');
    m_pclPane->SetText(QStringLiteral("<b>\r\n%1\r\n%2\r\n").arg(clStr1023, clStr1024));
    clView().selectAll();
    QTest::keyClick(&clView(), Qt::Key_C, Qt::ControlModifier | Qt::AltModifier);
    // The markup is put on the clipboard as plain text, ready to be pasted into a page source.
    const QString clStrHtml = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(clStrHtml.startsWith(QStringLiteral("<PRE>\r\n<FONT COLOR=\"#")));
    // The tag <b> becomes three coloured pieces with its angle brackets encoded, in the same
    // colours as on the screen: blue for the delimiters and purple for the name.
    EXPECT_TRUE(clStrHtml.contains(QStringLiteral("<FONT COLOR=\"#0000ff\">&lt;</FONT>"
                                                  "<FONT COLOR=\"#800080\">b</FONT>"
                                                  "<FONT COLOR=\"#0000ff\">&gt;</FONT>")));
    EXPECT_TRUE(clStrHtml.contains(clStr1023));
    // Not even the beginning of the long line may appear, so it is dropped as a whole and not cut.
    EXPECT_FALSE(clStrHtml.contains(QStringLiteral("yyyy")));
    EXPECT_TRUE(clStrHtml.endsWith(QStringLiteral("</PRE>\r\n")));
    ASSERT_EQ(m_clInteraction.m_aclReports.size(), 1);
    EXPECT_EQ(m_clInteraction.m_aclReports[0].clStrText,
              QStringLiteral("Die Zeile 3 ist zu lang zum formatierten Kopieren"));
    EXPECT_EQ(m_clInteraction.m_aclReports[0].clStrCaption, QStringLiteral("Fehler"));
}

// An entry at its default has the value -1 and shows as (Default), and that is also how it is
// stored. The rows of the list are the colour indexes that GetColor takes.
TEST_F(CHtmlCodeViewTest, ColourDialogResetAndDefaultStayDefault)
{
    vCreate();
    vWithDialog<CSyntaxColorDlg>([&] { QTest::keyClick(&clView(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier); },
                                 [&](CSyntaxColorDlg& clDialog) {
                                     auto* pclList = clDialog.findChild<QListWidget*>(QStringLiteral("1000"));
                                     auto* pclEdit = clDialog.findChild<QLineEdit*>(QStringLiteral("1001"));
                                     ASSERT_TRUE(pclList && pclEdit);
                                     // The current row decides which entry the edit field and the
                                     // reset button act on, so it is chosen before each change.
                                     pclList->setCurrentRow(5);
                                     EXPECT_EQ(pclEdit->text(), QStringLiteral("(Default)"));
                                     // The default colour itself keeps the entry at its default.
                                     pclEdit->setText(QStringLiteral("#800080"));
                                     EXPECT_EQ(clDialog.aiValues()[5], -1);
                                     pclList->setCurrentRow(6);
                                     // Unlike the setText call above, this goes through the
                                     // keyboard, so the field checks every character.
                                     vSetEdit(clDialog, "1001", QStringLiteral("#00ff00"));
                                     EXPECT_EQ(clDialog.aiValues()[6], 0x00FF00);
                                     // A letter that is no hexadecimal digit is refused.
                                     vTypeText(pclEdit, QStringLiteral("g"));
                                     EXPECT_EQ(pclEdit->text(), QStringLiteral("#00ff00"));
                                     pclList->setCurrentRow(7);
                                     // The row gets a colour of its own first, so that the click
                                     // on 1004 has something to take back to the default.
                                     vSetEdit(clDialog, "1001", QStringLiteral("123456"));
                                     vClick(clDialog, "1004");
                                     EXPECT_EQ(pclEdit->text(), QStringLiteral("(Default)"));
                                     EXPECT_EQ(clDialog.aiValues()[7], -1);
                                     vClick(clDialog, "IDOK");
                                 });
    // The view takes over the new colour once the dialog is accepted.
    EXPECT_EQ(clView().clColors().GetColor(6), CSyntaxColors::uiColorRef(0, 255, 0));
    const CProfile clProfile(m_clStrIni);
    // Colours are stored as decimal numbers: 0x00FF00 is 255 * 256 = 65280. The element name was
    // set to its own default colour and is therefore stored as -1, not as that colour.
    EXPECT_EQ(clProfile.GetString(QStringLiteral("CrystalEdit\\SyntaxColoring"), QStringLiteral("HTML-Elementbegrenzer")),
              QStringLiteral("65280"));
    EXPECT_EQ(clProfile.GetString(QStringLiteral("CrystalEdit\\SyntaxColoring"), QStringLiteral("HTML-Elementname")),
              QStringLiteral("-1"));
}

TEST_F(CHtmlCodeViewTest, ColouringSwitchedOffShowsEverythingAsText)
{
    vCreate();
    QTest::keyClick(&clView(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_FALSE(clView().fSyntaxColoring());
    // With colouring off, the entries from 5 up fall back to entry 2 for the text and entry 1 for
    // the background. The indexes below 5 are not part of the check.
    for (int i = 5; i < CSyntaxColors::s_iCount; ++i) {
        EXPECT_EQ(clView().clColors().GetColor(i), clView().clColors().GetColor(2));
        EXPECT_EQ(clView().clColors().GetBkgndColor(i), clView().clColors().GetColor(1));
    }
}

TEST_F(CHtmlCodeViewTest, LoadAndSaveKeepUndecodableBytes)
{
    vCreate();
    const QString clStrPath = m_clDir.filePath(QStringLiteral("seite.htm"));
    // FF never occurs in UTF-8, and C3 needs a continuation byte that the < does not provide. The
    // line ends are bare LF. All of this must come back from the file unchanged.
    const QByteArray baBytes("<meta charset=\"utf-8\">\n<p>\xFF\xC3</p>\n");
    {
        QFile clFile(clStrPath);
        ASSERT_TRUE(clFile.open(QIODevice::WriteOnly));
        clFile.write(baBytes);
    }
    // A missing file is reported by the return value.
    EXPECT_FALSE(m_pclPane->fLoadHtml(m_clDir.filePath(QStringLiteral("fehlt.htm"))));
    ASSERT_TRUE(m_pclPane->fLoadHtml(clStrPath));
    // The text ends with a line break, so the last block is empty and the typed letter goes to the
    // very end of the file.
    QTextCursor clCursor(clView().document()->lastBlock());
    clView().setTextCursor(clCursor);
    vTypeText(&clView(), QStringLiteral("ü"));
    EXPECT_TRUE(m_pclPane->SaveHtml(clStrPath));
    QFile clFile(clStrPath);
    ASSERT_TRUE(clFile.open(QIODevice::ReadOnly));
    // Compared byte by byte: the old content, then ü as its two UTF-8 bytes C3 BC. Saving clears
    // the modified flag as well.
    EXPECT_EQ(clFile.readAll(), baBytes + "\xC3\xBC");
    EXPECT_FALSE(m_pclPane->IsModified());
}

TEST_F(CHtmlCodeViewTest, CaretReportOnlyWhenAskedBeforeCreation)
{
    vCreate();
    // The view exists by now, so the switch comes too late: loading text and moving the caret
    // below must not emit anything.
    m_pclPane->SetReportTextPos(true);
    int iReports = 0;
    QObject::connect(m_pclPane.get(), &CSyntaxpane::vCaretPosition, [&](int, int) { ++iReports; });
    m_pclPane->SetText(QStringLiteral("ab\r\ncd"));
    clView().moveCursor(QTextCursor::End);
    EXPECT_EQ(iReports, 0);

    // For the second pane the switch is set first and the view is made afterwards, by taking the
    // place of the host's child named 1100.
    CSyntaxpane clReporting;
    clReporting.SetReportTextPos(true);
    QWidget clHost;
    (new CViewPosStatic(&clHost))->setObjectName(QStringLiteral("1100"));
    ASSERT_TRUE(clReporting.SubClassViewPosStatic(QStringLiteral("1100"), &clHost));
    // The start value is no possible position, so a signal that never comes fails the check.
    std::pair<int, int> clLast{-1, -1};
    QObject::connect(&clReporting, &CSyntaxpane::vCaretPosition, [&](int iColumn, int iLine) { clLast = {iColumn, iLine}; });
    clReporting.SetText(QStringLiteral("ab\r\ncd"));
    clReporting.pclGetView()->moveCursor(QTextCursor::End);
    EXPECT_EQ(clLast, std::make_pair(2, 1));
}

} // namespace

namespace {

// Both functions take the name in capitals but find it in the text in any case. A value that is
// missing or not properly ended gives an empty string.
TEST(CHtmlCodeViewTags, AttributeAndStyleValues)
{
    struct SCase {
        const char* pszTag;
        const char* pszName;
        const char* pszValue;
    };
    // An unquoted value ends at a blank: value=abc followed by a blank gives abc, while abc
    // directly before > gives nothing. A quoted value needs its closing quote, and a name without
    // an equals sign has no value.
    const SCase aclCases[] = {
        {"<INPUT ID=\"ATV_1\" VALUE=\"Marke 1\">", "VALUE", "Marke 1"},
        {"<input id=\"ATV_1\" value=abc >", "VALUE", "abc"},
        {"<INPUT VALUE=abc>", "VALUE", ""},
        {"<INPUT VALUE=\"offen>", "VALUE", ""},
        {"<INPUT ID=\"ATV_1\">", "VALUE", ""},
        {"<INPUT VALUE>", "VALUE", ""},
    };
    for (const SCase& cl : aclCases)
        EXPECT_EQ(CHtmlCodeView::cStrGetParamValue(QString::fromUtf8(cl.pszTag), QString::fromUtf8(cl.pszName)),
                  QString::fromUtf8(cl.pszValue))
            << cl.pszTag;
    // Blanks around a value are dropped, as for 50px and 30px, and the last entry needs no
    // semicolon.
    const QString clStrStyle = QStringLiteral("width: 50px; Height:30px ;COLOR:#fff");
    EXPECT_EQ(CHtmlCodeView::cStrGetStyleParamValue(clStrStyle, QStringLiteral("WIDTH")), QStringLiteral("50px"));
    EXPECT_EQ(CHtmlCodeView::cStrGetStyleParamValue(clStrStyle, QStringLiteral("HEIGHT")), QStringLiteral("30px"));
    EXPECT_EQ(CHtmlCodeView::cStrGetStyleParamValue(clStrStyle, QStringLiteral("COLOR")), QStringLiteral("#fff"));
    EXPECT_EQ(CHtmlCodeView::cStrGetStyleParamValue(clStrStyle, QStringLiteral("BACKGROUND")), QString());
    // The same list in braces: the opening brace must not become part of the name color, nor the
    // closing one part of the value 80%.
    const QString clStrLabelStyle = QStringLiteral("{color:#ffffff; background:#0000ff; HEIGHT:30px; WIDTH:80%}");
    EXPECT_EQ(CHtmlCodeView::cStrGetStyleParamValue(clStrLabelStyle, QStringLiteral("WIDTH")), QStringLiteral("80%"));
    EXPECT_EQ(CHtmlCodeView::cStrGetStyleParamValue(clStrLabelStyle, QStringLiteral("COLOR")), QStringLiteral("#ffffff"));
}

// Stands in for the external scripts. It ignores the text handed in, overwrites it with its result
// and reports success: script 0 gives back whatever the test has put in m_clStrText, any other
// index gives a fixed word.
class CTestScripts : public CExtProgHandler {
public:
    int iGetCount() override { return 2; }
    QString cStrGetName(int iIndex) override { return QStringLiteral("Skript %1").arg(iIndex); }
    bool fRun(int iIndex, QString& clStrText) override
    {
        clStrText = iIndex == 0 ? m_clStrText : QStringLiteral("Ergebnis");
        return true;
    }
    QString m_clStrText;
};

using CHtmlCodeViewScripts = CSyntaxpaneFixture;

TEST_F(CHtmlCodeViewScripts, ScriptResultReplacesTheTextAsOneStepAndAnUnchangedOneAddsNone)
{
    CTestScripts clScripts;
    vCreate();
    m_pclPane->vSetExtProgHandler(&clScripts);
    m_pclPane->SetText(QStringLiteral("Text"));
    // Script 0 now returns exactly the text that is loaded, like a script that changes nothing.
    clScripts.m_clStrText = QStringLiteral("Text");
    QTest::keyClick(&clView(), Qt::Key_1, Qt::ControlModifier);
    EXPECT_FALSE(clView().document()->isUndoAvailable());
    // Ctrl+1 runs index 0, so Ctrl+3 would be index 2. The handler has only two scripts and
    // nothing may run; otherwise the fixed word would replace the text.
    QTest::keyClick(&clView(), Qt::Key_3, Qt::ControlModifier);
    EXPECT_FALSE(clView().document()->isUndoAvailable());
    QTest::keyClick(&clView(), Qt::Key_2, Qt::ControlModifier);
    QString clStr;
    m_pclPane->GetText(clStr);
    EXPECT_EQ(clStr, QStringLiteral("Ergebnis"));
    // A single undo must bring back the whole former text.
    QTest::keyClick(&clView(), Qt::Key_Z, Qt::ControlModifier);
    m_pclPane->GetText(clStr);
    EXPECT_EQ(clStr, QStringLiteral("Text"));
}

} // namespace

namespace {

using CHtmlCodeViewIndent = CSyntaxpaneFixture;

TEST_F(CHtmlCodeViewIndent, TabIndentsSelectedLinesAndWriteProtectionStopsIt)
{
    vCreate();
    m_pclPane->SetText(QStringLiteral("a\r\n  b\r\nc"));
    QTextCursor clCursor = clView().textCursor();
    clCursor.setPosition(0);
    // Position 6 is the start of the third line, since a, the break, two blanks, b and the second
    // break take up 0 to 5. A line that the selection only touches at its start is not indented.
    clCursor.setPosition(6, QTextCursor::KeepAnchor);
    clView().setTextCursor(clCursor);
    QTest::keyClick(&clView(), Qt::Key_Tab);
    QString clStr;
    m_pclPane->GetText(clStr);
    EXPECT_EQ(clStr, QStringLiteral("\ta\r\n\t  b\r\nc"));
    // The first Shift+Tab takes the tab away again and the second the two blanks before b. The
    // line a has nothing left to remove by then and stays whole.
    QTest::keyClick(&clView(), Qt::Key_Backtab, Qt::ShiftModifier);
    QTest::keyClick(&clView(), Qt::Key_Backtab, Qt::ShiftModifier);
    m_pclPane->GetText(clStr);
    EXPECT_EQ(clStr, QStringLiteral("a\r\nb\r\nc"));
    // Write protection has to stop the indent key as well as typed characters.
    m_pclPane->SetReadOnly(true);
    QTest::keyClick(&clView(), Qt::Key_Tab);
    vTypeText(&clView(), QStringLiteral("ü"));
    m_pclPane->GetText(clStr);
    EXPECT_EQ(clStr, QStringLiteral("a\r\nb\r\nc"));
    // This key only brings up a message, and does so in a write-protected text too.
    QTest::keyClick(&clView(), Qt::Key_J, Qt::ControlModifier);
    ASSERT_EQ(m_clInteraction.m_aclReports.size(), 1);
    EXPECT_EQ(m_clInteraction.m_aclReports[0].clStrText, QStringLiteral("Jump matching tag not yet implemented"));
    EXPECT_EQ(m_clInteraction.m_aclReports[0].clStrCaption, QStringLiteral("Error"));
}

} // namespace

namespace {

using CHtmlCodeViewMargin = CSyntaxpaneFixture;

TEST_F(CHtmlCodeViewMargin, ClickAndShiftClickInTheMarginSelectWholeLines)
{
    vCreate();
    m_pclPane->SetText(QStringLiteral("eins\r\nzwei\r\ndrei\r\nvier"));
    auto* pclMargin = clView().findChild<QWidget*>(QStringLiteral("SelectionMargin"));
    ASSERT_NE(pclMargin, nullptr);
    // Takes the height of a line from the caret rectangle at its start, so the test does not
    // depend on the font.
    const auto iLineY = [&](int iLine) {
        const QTextBlock clBlock = clView().document()->findBlockByNumber(iLine);
        return clView().cursorRect(QTextCursor(clBlock)).center().y();
    };
    QTest::mouseClick(pclMargin, Qt::LeftButton, Qt::NoModifier, QPoint(5, iLineY(1)));
    // A whole line includes its line break, which selectedText gives as a paragraph separator
    // instead of a newline.
    EXPECT_EQ(clView().textCursor().selectedText(), QStringLiteral("zwei") + QChar::ParagraphSeparator);
    // Shift keeps the start of the first click and extends to the clicked line. vier is the last
    // line and has no break behind it, so the selection ends with its text.
    QTest::mouseClick(pclMargin, Qt::LeftButton, Qt::ShiftModifier, QPoint(5, iLineY(3)));
    EXPECT_EQ(clView().textCursor().selectedText(),
              QStringLiteral("zwei") + QChar::ParagraphSeparator + QStringLiteral("drei") + QChar::ParagraphSeparator +
                  QStringLiteral("vier"));
}

} // namespace

namespace {

using CHtmlCodeViewFont = CSyntaxpaneFixture;

TEST_F(CHtmlCodeViewFont, FontDialogWritesFaceAndHeightToTheProfile)
{
    vCreate();
    vWithDialog<QFontDialog>([&] { QTest::keyClick(&clView(), Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier); },
                             [&](QFontDialog& clDialog) {
                                 EXPECT_TRUE(clDialog.testOption(QFontDialog::MonospacedFonts));
                                 // The dialog is accepted without a choice, so the font it opened
                                 // with is what gets written.
                                 clDialog.accept();
                             });
    const CProfile clProfile(m_clStrIni);
    const QString clStrFace = clProfile.GetString(QStringLiteral("CrystalEdit\\Font"), QStringLiteral("FontFace"));
    EXPECT_FALSE(clStrFace.isEmpty());
    // The height is stored as the negative pixel size, so the view's font must be set in pixels,
    // not points. The fallback 0 makes a missing entry fail.
    EXPECT_EQ(clProfile.GetInt(QStringLiteral("CrystalEdit\\Font"), QStringLiteral("FontHeight"), 0),
              -clView().font().pixelSize());
    EXPECT_EQ(clView().font().family(), clStrFace);
}

} // namespace

namespace {

using CHtmlCodeViewKeys = CSyntaxpaneFixture;

// Qt first offers a key to the focused widget as a ShortcutOverride event. If the widget accepts
// it, the key arrives as a normal key press and does not trigger a shortcut of the window.
TEST_F(CHtmlCodeViewKeys, EditorKeysComeBeforeTheHostsShortcutsAndEscapeStaysInTheEditor)
{
    vCreate();
    // A key the editor claims in the shortcut override is not a shortcut of the window.
    QKeyEvent clOverride(QEvent::ShortcutOverride, Qt::Key_E, Qt::ControlModifier);
    // Events are created as accepted, so without this ignore the check would succeed even if the
    // editor did nothing.
    clOverride.ignore();
    QApplication::sendEvent(&clView(), &clOverride);
    EXPECT_TRUE(clOverride.isAccepted());
    QKeyEvent clEscape(QEvent::ShortcutOverride, Qt::Key_Escape, Qt::NoModifier);
    clEscape.ignore();
    QApplication::sendEvent(&clView(), &clEscape);
    EXPECT_TRUE(clEscape.isAccepted());
    // Ctrl+Q is not an editor key, so it stays unaccepted and is left to the shortcuts of the
    // window.
    QKeyEvent clPlain(QEvent::ShortcutOverride, Qt::Key_Q, Qt::ControlModifier);
    clPlain.ignore();
    QApplication::sendEvent(&clView(), &clPlain);
    EXPECT_FALSE(clPlain.isAccepted());
}

} // namespace
