// The message dialog: button sets and their answers by mouse and keyboard,
// default buttons and icons, the Details toggle with its indentation and the
// growth of the window to what the text needs.
#include "UiTools/CPellmoorExceptionDlg.h"
#include "UiTools/WindowTools.h"

#include "UiTestPrinters.h"

#include "Exception/CKestrumException.h"
#include "Platform/System/MessageBoxTypes.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Builds an outer message around an inner exception with a position. Unfolded, that gives three
// levels: the outer text, the inner text and the position. The inner text has two lines, so that
// the indentation of a following line is tested too.
CKestrumException clThreeMemberChain()
{
    CKestrumException clInner(QStringLiteral("Die Tabelle Dokumente ist gesperrt.\r\nZweite Zeile"),
                              std::make_unique<CExceptionPosition>(QStringLiteral("Datenbank/DB/CDBImport.cpp"), 28));
    return CKestrumException(QStringLiteral("Der Import ist fehlgeschlagen."), clInner);
}

// The dialog's widgets carry their control ids as object names: 1, 2 and 4 are the answer buttons,
// 7001 is Details, 7002 the text and 7003 the icon. An unknown id gives null.
QPushButton* pclDlgButton(QDialog& clDlg, const char* pszId)
{
    return clDlg.findChild<QPushButton*>(QString::fromLatin1(pszId));
}

// The captions of the shown buttons from left to right.
QStringList clStrAryShownCaptions(QDialog& clDlg)
{
    QList<QPushButton*> apclButtons;
    // isHidden tells whether a button was hidden on purpose. isVisible would not do, since it is
    // false for all buttons until the dialog itself is shown.
    for (QPushButton* pcl : clDlg.findChildren<QPushButton*>())
        if (!pcl->isHidden())
            apclButtons << pcl;
    // findChildren follows the object tree, not the layout, so the buttons are sorted by their x
    // position.
    std::sort(apclButtons.begin(), apclButtons.end(), [](QPushButton* a, QPushButton* b) { return a->x() < b->x(); });
    QStringList clStrAry;
    for (QPushButton* pcl : apclButtons)
        clStrAry << pcl->text();
    return clStrAry;
}

// Runs the dialog and acts on it once it shows.
int iRunExceptionDlg(CPellmoorExceptionDlg& clDlg, const std::function<void()>& fnAct)
{
    // DoModal blocks, so the action is queued first and runs in the dialog's event loop. With the
    // dialog as context, the action is dropped if the dialog is destroyed before the timer fires.
    // The action has to end the dialog, or DoModal does not return.
    QTimer::singleShot(0, &clDlg, fnAct);
    return clDlg.DoModal();
}

} // namespace

// Escape gives the answer of the second button where there is one, so Ja/Nein/Abbrechen answers
// IDNO and not IDCANCEL. A set with just OK answers IDCANCEL, which none of its buttons gives.
TEST(CPellmoorExceptionDlg, EachButtonSetShowsItsCaptionsAndAnswersPerButtonAndEscape)
{
    struct Row {
        unsigned uiType;
        QStringList clStrAryCaptions;   // left to right
        int aiAnswers[3];               // buttons 1, 2, 4 (0: hidden)
        int iEscapeAnswer;
    };
    // The last row, 0xE, is no defined button set and is treated like MB_OK.
    const Row aRows[] = {
        {MB_OK, {"&Details", "OK"}, {IDOK, 0, 0}, IDCANCEL},
        {MB_OKCANCEL, {"&Details", "OK", "Abbrechen"}, {IDOK, IDCANCEL, 0}, IDCANCEL},
        {MB_ABORTRETRYIGNORE, {"&Details", "&Abbrechen", "&Wiederholen", "&Ignorieren"}, {IDABORT, IDRETRY, IDIGNORE}, IDRETRY},
        {MB_YESNOCANCEL, {"&Details", "&Ja", "&Nein", "&Abbrechen"}, {IDYES, IDNO, IDCANCEL}, IDNO},
        {MB_YESNO, {"&Details", "&Ja", "&Nein"}, {IDYES, IDNO, 0}, IDNO},
        {MB_RETRYCANCEL, {"&Details", "&Wiederholen", "&Abbrechen"}, {IDRETRY, IDCANCEL, 0}, IDCANCEL},
        {0xE, {"&Details", "OK"}, {IDOK, 0, 0}, IDCANCEL},
    };
    const CKestrumException clError(QStringLiteral("Fehler"));
    for (const Row& r : aRows) {
        SCOPED_TRACE(r.uiType);
        const char* apszIds[] = {"1", "2", "4"};
        for (int i = 0; i < 3; ++i) {
            // An answer ends the dialog, so each button gets a new one.
            CPellmoorExceptionDlg clDlg(clError, r.uiType);
            EXPECT_EQ(clStrAryShownCaptions(clDlg), r.clStrAryCaptions);
            QPushButton* pcl = pclDlgButton(clDlg, apszIds[i]);
            // All three buttons exist in each set; those without an answer are merely hidden.
            // Hence the check for null comes before the row's answer is looked at.
            ASSERT_TRUE(pcl);
            EXPECT_EQ(!pcl->isHidden(), r.aiAnswers[i] != 0);
            if (r.aiAnswers[i] == 0)
                continue;
            EXPECT_EQ(iRunExceptionDlg(clDlg, [pcl] { QTest::mouseClick(pcl, Qt::LeftButton); }), r.aiAnswers[i]);
        }
        CPellmoorExceptionDlg clDlg(clError, r.uiType);
        // The key goes to the dialog itself, so the answer does not depend on which button has the
        // focus.
        EXPECT_EQ(iRunExceptionDlg(clDlg, [&clDlg] { QTest::keyClick(&clDlg, Qt::Key_Escape); }), r.iEscapeAnswer);
    }
}

TEST(CPellmoorExceptionDlg, ButtonsSitRightAlignedInARowAboveTheBottom)
{
    const CKestrumException clError(QStringLiteral("Fehler"));
    CPellmoorExceptionDlg clDlg(clError, MB_ABORTRETRYIGNORE);
    clDlg.show();
    clDlg.resize(700, 300);
    QApplication::processEvents();
    const char* apszRightToLeft[] = {"4", "2", "1", "7001"};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(apszRightToLeft[i]);
        // Buttons are 100 wide with gaps of 6, a step of 106. In the 700 by 300 window the
        // rightmost starts at 594 and ends 6 before the edge, Details starts at 700 - 424 = 276.
        // The top is at 271, and with a height of 23 that leaves 6 below.
        EXPECT_EQ(pclDlgButton(clDlg, apszRightToLeft[i])->geometry(), QRect(700 - 106 * (i + 1), 300 - 29, 100, 23));
    }
    // Both corners belong to the rectangle: it runs from 6 to 693 across and from 6 to 264 down,
    // which leaves 6 pixels to the right and 6 above the buttons at 271.
    EXPECT_EQ(clDlg.findChild<QPlainTextEdit*>("7002")->geometry(), QRect(QPoint(6, 6), QPoint(700 - 7, 300 - 36)));
    // Room for four buttons even if fewer are shown: 4 * 106 + 12 = 436.
    EXPECT_EQ(clDlg.clGetMinTrackSize(), QSize(4 * 106 + 12, 104));
}

TEST(CPellmoorExceptionDlg, DefaultButtonAndIconFollowTheTypeBits)
{
    struct Row {
        unsigned uiType;
        const char* pszDefault;   // null: none
        bool fIcon;
    };
    // MB_DEFBUTTON4 means Details, although buttons 2 and 4 are hidden in the OK set. The value
    // after it, 0x400, names no button and leaves the dialog without a default. In the last row
    // the icon bits 0x50 match none of the defined icons, so none is shown.
    const Row aRows[] = {
        {MB_ABORTRETRYIGNORE, "1", false},   // the consistency check's report
        {MB_YESNOCANCEL | MB_DEFBUTTON2 | MB_ICONQUESTION, "2", true},
        {MB_YESNOCANCEL | MB_DEFBUTTON3 | MB_ICONHAND, "4", true},
        {MB_OK | MB_DEFBUTTON4 | MB_ICONEXCLAMATION, "7001", true},
        {MB_OK | 0x400 | MB_ICONASTERISK, nullptr, true},
        {MB_OK | 0x50, "1", false},
    };
    for (const Row& r : aRows) {
        SCOPED_TRACE(r.uiType);
        const CKestrumException clError = clThreeMemberChain();
        CPellmoorExceptionDlg clDlg(clError, r.uiType);
        // Collects all default buttons, so that a second one would be noticed as well.
        QStringList clStrAryDefaults;
        for (QPushButton* pcl : clDlg.findChildren<QPushButton*>())
            if (pcl->isDefault())
                clStrAryDefaults << pcl->objectName();
        EXPECT_EQ(clStrAryDefaults, r.pszDefault ? QStringList{r.pszDefault} : QStringList{});
        auto* pclIcon = clDlg.findChild<QLabel*>("7003");
        EXPECT_EQ(!pclIcon->isHidden(), r.fIcon);
        // The text starts 12 right of the icon's width, else at 6.
        EXPECT_EQ(clDlg.findChild<QPlainTextEdit*>("7002")->x(), r.fIcon ? pclIcon->width() + 12 : 6);
    }
}

TEST(CPellmoorExceptionDlg, DetailsUnfoldEveryCauseIndentedAndGrowTheWindowAroundItsCentre)
{
    const CKestrumException clError = clThreeMemberChain();
    CPellmoorExceptionDlg clDlg(clError, MB_OK);
    auto* pclText = clDlg.findChild<QPlainTextEdit*>("7002");
    QPushButton* pclDetails = pclDlgButton(clDlg, "7001");
    // Folded, the text is the outermost message alone, closed by an empty line.
    EXPECT_EQ(clDlg.cStrGetText(), QStringLiteral("Der Import ist fehlgeschlagen.\r\n\r\n"));
    EXPECT_TRUE(pclDetails->isEnabled());
    clDlg.show();
    QApplication::processEvents();
    const QRect clBefore = clDlg.geometry();
    // The dialog opens at exactly the size it calculates for its text.
    EXPECT_EQ(clBefore.size(), clDlg.clGetRequiredSize());

    QTest::mouseClick(pclDetails, Qt::LeftButton);
    // Each level is indented by two more spaces, and so is the second line of a message. Of the
    // path Datenbank/DB/CDBImport.cpp only the file name is shown, with the line after the #.
    EXPECT_EQ(clDlg.cStrGetText(), QStringLiteral("Der Import ist fehlgeschlagen.\r\n\r\n"
                                                  "  Die Tabelle Dokumente ist gesperrt.\r\n  Zweite Zeile\r\n\r\n"
                                                  "    [ CDBImport.cpp#28 ]\r\n\r\n"));
    // The text field keeps its line breaks as a single \n, while cStrGetText has \r\n.
    EXPECT_EQ(pclText->toPlainText(), QString(clDlg.cStrGetText()).replace("\r\n", "\n"));
    // Unfolding works in one direction: there is nothing more to show, so the button is disabled.
    EXPECT_FALSE(pclDetails->isEnabled());

    // Width: the widest line of the text in the Courier font + 24; height: its lines + 53.
    const QRect clLines = QFontMetrics(pclText->font()).boundingRect(QRect(), 0, pclText->toPlainText());
    const QRect clAfter = clDlg.geometry();
    // The minimum size wins where the text needs less.
    EXPECT_EQ(clAfter.size(), QSize(clLines.width() + 24, clLines.height() + 53).expandedTo(clDlg.clGetMinTrackSize()));
    EXPECT_GT(clAfter.height(), clBefore.height());
    // Halving an odd size rounds, so the centre may move by one pixel.
    EXPECT_LE(std::abs(clAfter.center().y() - clBefore.center().y()), 1);
    EXPECT_LE(std::abs(clAfter.center().x() - clBefore.center().x()), 1);
}

// Details is enabled only if there are causes not yet shown. A single message, an exception
// without text and one that has no chain all start with the button disabled.
TEST(CPellmoorExceptionDlg, NothingLeftToUnfoldStartsWithDetailsDisabled)
{
    struct Row {
        const char* pszName;
        // A factory for each row, because the rows make exceptions of different classes.
        std::function<std::unique_ptr<CException>()> fnMake;
        // Left empty where the wording is not compared; such a row is checked only for the closing
        // empty line.
        QString clStrText;
    };
    const Row aRows[] = {
        {"one member", [] { return std::make_unique<CPellmoorException>(QStringLiteral("Nur eine Meldung")); },
         QStringLiteral("Nur eine Meldung\r\n\r\n")},
        {"empty message", [] { return std::make_unique<CPellmoorException>(); },
         QStringLiteral("(Keine Fehlerbeschreibung)\r\n\r\n")},
        // A framework exception has no chain: nothing to show twice.
        {"framework exception", [] { return std::make_unique<CFileException>(CFileException::fileNotFound, 2, "a.txt"); },
         QString()},
    };
    for (const Row& r : aRows) {
        SCOPED_TRACE(r.pszName);
        // Held for the whole pass, so the exception outlives the dialog that was built from it.
        const std::unique_ptr<CException> pclError = r.fnMake();
        CPellmoorExceptionDlg clDlg(*pclError, MB_OK);
        EXPECT_FALSE(pclDlgButton(clDlg, "7001")->isEnabled());
        if (!r.clStrText.isEmpty()) {
            EXPECT_EQ(clDlg.cStrGetText(), r.clStrText);
        }
        EXPECT_TRUE(clDlg.cStrGetText().endsWith("\r\n\r\n"));
    }
}

TEST(CPellmoorExceptionDlg, ALineWiderThanTheScreenWrapsAndALongTextScrolls)
{
    struct Case {
        const char* pszName;
        QString clStrText;
        bool fScrolls;
    };
    const QString clStrLongLine = QStringLiteral("550 /Telluvo/upd8/_update.sha256.sig is not retrievable. ").repeated(40);
    // The first text has no space to break at and so has to be broken within the word, the second
    // wraps between words. The third consists of short lines but has too many of them for the
    // screen.
    const Case aCases[] = {
        {"one word", QString(400, QLatin1Char('x')), false},
        {"words", clStrLongLine, false},
        {"many lines", QStringLiteral("Zeile\r\n").repeated(400), true},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        const CPellmoorException clWide(c.clStrText);
        CPellmoorExceptionDlg clDlg(clWide, MB_OK);
        auto* pclText = clDlg.findChild<QPlainTextEdit*>("7002");
        // The dialog takes up at most 80 percent of the screen's width, for example 1536 of 1920
        // pixels.
        EXPECT_LE(clDlg.width(), clDlg.screen()->geometry().width() * 80 / 100);
        EXPECT_EQ(pclText->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        // The vertical bar is shown only for the text with too many lines. Wrapping makes the
        // horizontal one needless.
        EXPECT_EQ(pclText->verticalScrollBarPolicy(), c.fScrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        EXPECT_EQ(pclText->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        // Shown, every line of the text fits into the field.
        clDlg.show();
        QApplication::processEvents();
        // A maximum of 0 means that there is nothing to scroll sideways.
        EXPECT_EQ(pclText->horizontalScrollBar()->maximum(), 0);
    }

    // A short text needs neither scroll bars nor a frame.
    const CPellmoorException clShort(QStringLiteral("kurz"));
    CPellmoorExceptionDlg clNarrow(clShort, MB_OK);
    auto* pclNarrowText = clNarrow.findChild<QPlainTextEdit*>("7002");
    EXPECT_EQ(pclNarrowText->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(pclNarrowText->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(pclNarrowText->frameShape(), QFrame::NoFrame);
}

TEST(CPellmoorExceptionDlg, TheTwoDialogsCarryTheirTitles)
{
    const CKestrumException clError(QStringLiteral("Fehler"));
    EXPECT_EQ(CPellmoorExceptionDlg(clError, MB_OK).windowTitle(), QStringLiteral("BORVANE Pellmoor - Meldung"));
    EXPECT_EQ(CKestrumExceptionDlg(clError, MB_OK).windowTitle(), QStringLiteral("BORVANE Telluvo! - Meldung"));
    // Without a close button in the title bar, the user answers by a button or a key.
    EXPECT_FALSE(CPellmoorExceptionDlg(clError, MB_OK).windowFlags() & Qt::WindowCloseButtonHint);
}

// The answer has to be that of the default button: MB_DEFBUTTON2 in the Ja/Nein set gives IDNO.
// Without default bits it is the first button, so the last row gives IDABORT.
TEST(CPellmoorExceptionDlg, ReturnPressesTheDefaultButton)
{
    struct Row {
        unsigned uiType;
        int iAnswer;
    };
    const Row aRows[] = {
        {MB_YESNO | MB_DEFBUTTON2, IDNO},
        {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
        {MB_ABORTRETRYIGNORE, IDABORT},
    };
    const CKestrumException clError(QStringLiteral("Fehler"));
    for (const Row& r : aRows) {
        SCOPED_TRACE(r.uiType);
        CPellmoorExceptionDlg clDlg(clError, r.uiType);
        // The key goes where a real one would, to the widget with the focus. The dialog takes it
        // if no widget has the focus.
        EXPECT_EQ(iRunExceptionDlg(clDlg, [&clDlg] { QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &clDlg, Qt::Key_Return); }),
                  r.iAnswer);
    }
}

TEST(CPellmoorExceptionDlg, AShortMessageLeavesRoomForTheWholeTitle)
{
    const CKestrumException clError(QStringLiteral("Fehler"));
    CKestrumExceptionDlg clDlg(clError, MB_OK);
    // The message is shorter than the title, so the title decides the width. It has to be kept by
    // the tracking size, by Qt's minimum and by the width the dialog really has.
    const int iTitle = iTitleBarWidth(QStringLiteral("BORVANE Telluvo! - Meldung"));
    EXPECT_GE(clDlg.clGetMinTrackSize().width(), iTitle);
    EXPECT_GE(clDlg.minimumWidth(), iTitle);
    EXPECT_GE(clDlg.width(), iTitle);
}

// A dialog centred on a small window near a screen edge, whose details need
// more room than the window gives: grown, it still lies wholly on the screen.
TEST(CPellmoorExceptionDlg, DetailsGrowingAtAnEdgeOfTheScreenKeepTheDialogOnIt)
{
    struct Case {
        const char* pszEdge;
        QPoint clOwnerCorner;   // relative to the screen's free area; negative from its right or bottom
    };
    const Case aCases[] = {
        {"left, top", QPoint(0, 0)},
        {"right, bottom", QPoint(-200, -100)},
    };
    // The wide text and the many lines belong to the cause, so they come into view only when
    // Details unfolds them.
    const QString clStrWide = QStringLiteral("Datei C:/Programme/Borvane/Telluvo/Temp/Update/Rollback_New/ nicht gefunden. ").repeated(3);
    const CKestrumException clError(QStringLiteral("Fehler während des Online-Updates"),
                                    CKestrumException(clStrWide + QStringLiteral("\r\nZeile\r\n").repeated(12)));
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszEdge);
        const QRect clRoom = QGuiApplication::primaryScreen()->availableGeometry();
        QWidget clOwner;
        clOwner.resize(200, 100);
        // QRect::right() is the last pixel inside, hence the + 1. With a free area from 0 to 1919
        // and a corner of -200, the owner starts at 1720 and its 200 pixels end exactly at the
        // edge.
        clOwner.move(QPoint(c.clOwnerCorner.x() < 0 ? clRoom.right() + 1 + c.clOwnerCorner.x() : clRoom.left() + c.clOwnerCorner.x(),
                            c.clOwnerCorner.y() < 0 ? clRoom.bottom() + 1 + c.clOwnerCorner.y() : clRoom.top() + c.clOwnerCorner.y()));
        clOwner.show();
        CPellmoorExceptionDlg clDlg(clError, MB_OK, &clOwner);
        QRect clShown;
        iRunExceptionDlg(clDlg, [&] {
            QTest::mouseClick(pclDlgButton(clDlg, "7001"), Qt::LeftButton);
            // Measured while the dialog is still open, and with its window frame, since the frame
            // has to lie on the screen as well.
            clShown = clDlg.frameGeometry();
            // Details does not end the dialog, so it is ended here for DoModal to return.
            clDlg.done(1);
        });
        EXPECT_GT(clShown.width(), clOwner.width() * 2) << "the details did not grow the dialog";
        EXPECT_TRUE(clRoom.contains(clShown)) << ::testing::PrintToString(clShown) << " outside " << ::testing::PrintToString(clRoom);
    }
}
