// The in-place editor over a property list's value cell: the typing check,
// the change delay and when changes are reported, the keys, the layout of
// its parts by the flags, the focus rule and the colours.
#include "PropertyListFixture.h"

#include "BasicTools/CScriptedInteraction.h"
#include "UiTools/PropertyList/CIPCEllipseButton.h"
#include "UiTools/PropertyList/CIPCListBox.h"
#include "UiTools/PropertyList/CIPCListBoxDlg.h"
#include "UiTools/PropertyList/InPlaceColors.h"

#include <QPainter>
#include <QSignalSpy>
#include <QTimer>

#include <map>

#include <gtest/gtest.h>

namespace {

// Each test gets a shown window with an empty property list, because focus, geometry and key
// handling depend on visible widgets. If the window doesn't show, the assertion in SetUp keeps the
// test body from running.
class CInPlaceControlTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_clWindow.fShow()); }
    // Adds two rows and opens the value cell (column 1) of the first. The second row gives focus
    // and keys somewhere else to go. The list owns the rows, so the returned pointer is good only
    // until DeleteAllItems.
    CTestRow* pclOpen(int iFlags = CInPlaceControl::IPC_EDIT, const CIPCValue& clValue = CIPCValue(QString()))
    {
        CTestRow* pclRow = m_clWindow.pclAdd(QStringLiteral("Anzahl"), QStringLiteral("Werte"), 1, iFlags, clValue);
        m_clWindow.pclAdd(QStringLiteral("Zweite"), QStringLiteral("Werte"), 2);
        EXPECT_TRUE(m_clWindow.m_pclList->fEditCell(1, 0));
        return pclRow;
    }
    // The changes the list has been told of, oldest first, each written as "group/name=value".
    const QStringList& clStrAryChanges() const { return m_clWindow.m_pclList->m_clStrAryChanges; }

    CPropertyListWindow m_clWindow;
};

TEST_F(CInPlaceControlTest, RefusedKeyBeepsAndKeepsTheTextAndCaret)
{
    CTestRow* pclRow = pclOpen();
    CIPCEdit* pclEdit = pclRow->pclGetEdit();
    pclEdit->vSetLegalChars(QStringLiteral("0123456789"));
    QSignalSpy clRefusals(pclEdit, &CIPCEdit::vInputRefused);
    // Three keys but one refusal: 1 and 2 are legal, x is not. The caret has to stay at 2, behind
    // the last accepted character.
    QTest::keyClicks(pclEdit, QStringLiteral("12x"));
    // Posted events are delivered before the row's value is compared with the text in the edit
    // field.
    vDeliverPosted();
    EXPECT_EQ(pclEdit->text(), QStringLiteral("12"));
    EXPECT_EQ(clRefusals.count(), 1);
    EXPECT_EQ(pclEdit->cursorPosition(), 2);
    EXPECT_EQ(pclRow->clGetValue().pcGetValue(), QStringLiteral("12"));

    // The owner's check refuses too; the caret stays inside the text.
    pclRow->m_fnValid = [](const CIPCValue& cl) { return cl.pcGetValue().size() <= 3; };
    // With the caret behind the 1, the key 3 makes "132", which the check accepts with its 3
    // characters. The key 4 would make "1342", 4 characters, so the text goes back to "132" and
    // the caret stays at 2. That is the second refusal in all.
    pclEdit->setCursorPosition(1);
    QTest::keyClicks(pclEdit, QStringLiteral("34"));
    EXPECT_EQ(pclEdit->text(), QStringLiteral("132"));
    EXPECT_EQ(clRefusals.count(), 2);
    EXPECT_EQ(pclEdit->cursorPosition(), 2);
}

// Two keys typed before the timer fires lead to a single report with the final text, so listeners
// don't see the intermediate "1". The timer is ticked by hand, which spares the test the 750 ms
// wait.
TEST_F(CInPlaceControlTest, TwoChangesWithinTheDelayAreReportedOnce)
{
    CTestRow* pclRow = pclOpen();
    EXPECT_EQ(pclRow->iGetChangeDelay(), 750);
    QTest::keyClicks(pclRow->pclGetEdit(), QStringLiteral("1"));
    vDeliverPosted();
    QTest::keyClicks(pclRow->pclGetEdit(), QStringLiteral("2"));
    vDeliverPosted();
    EXPECT_TRUE(clStrAryChanges().isEmpty());
    // The tick returns true if a timer was pending and false otherwise, which the second call
    // below relies on.
    EXPECT_TRUE(fTickChangeTimer(*pclRow));
    EXPECT_EQ(clStrAryChanges(), QStringList{QStringLiteral("Werte/Anzahl=12")});
    // The timer is done; closing reports nothing more.
    EXPECT_FALSE(fTickChangeTimer(*pclRow));
    // Moving the focus to the list closes the editor. The value was reported by the timer already,
    // so the count has to stay at 1.
    m_clWindow.m_pclList->setFocus();
    EXPECT_EQ(clStrAryChanges().size(), 1);
}

// A change still waiting for its timer must not get lost or be reported twice when the editor
// closes, whichever way it closes.
TEST_F(CInPlaceControlTest, ClosingBeforeTheDelayReportsAtOnce)
{
    struct SCase {
        const char* pszWhat;
        int iDelay;
        // Gets the window as an argument and fetches the focus widget when called, because the
        // table is built before the row and its editor exist.
        std::function<void(CPropertyListWindow&)> fnClose;
    };
    const SCase aCases[] = {
        {"focus to the list", 750, [](CPropertyListWindow& cl) { cl.m_pclList->setFocus(); }},
        {"focus outside the list", 750, [](CPropertyListWindow& cl) { cl.m_pclOutside->setFocus(); }},
        {"Enter", 750, [](CPropertyListWindow&) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); }},
        {"no delay", 0, [](CPropertyListWindow& cl) { cl.m_pclOutside->setFocus(); }},
    };
    for (const SCase& c : aCases) {
        // Every case starts with fresh rows and an empty record, so the one report expected at the
        // end can come from this case alone.
        m_clWindow.m_pclList->DeleteAllItems();
        m_clWindow.m_pclList->m_clStrAryChanges.clear();
        CTestRow* pclRow = pclOpen();
        pclRow->vSetChangeDelay(c.iDelay);
        QTest::keyClicks(pclRow->pclGetEdit(), QStringLiteral("5"));
        vDeliverPosted();
        // With a delay of 750 the typed key leaves a timer pending. With a delay of 0 no timer is
        // started, yet after closing there is still exactly one report.
        EXPECT_EQ(pclRow->iGetChangeTimerId() != 0, c.iDelay != 0) << c.pszWhat;
        c.fnClose(m_clWindow);
        EXPECT_FALSE(pclRow->fIsActive()) << c.pszWhat;
        // Closing must also stop the timer, or a later tick would find it still pending after the
        // value has been reported.
        EXPECT_EQ(pclRow->iGetChangeTimerId(), 0) << c.pszWhat;
        EXPECT_EQ(clStrAryChanges(), QStringList{QStringLiteral("Werte/Anzahl=5")}) << c.pszWhat;
    }
}

// Listeners have already heard of 78 when Escape comes, so restoring 7 silently would leave them
// with the wrong value. The way back is therefore reported as a change of its own.
TEST_F(CInPlaceControlTest, EscapeAfterAReportedChangeRestoresAndReportsTheStartValue)
{
    CTestRow* pclRow = pclOpen(CInPlaceControl::IPC_EDIT, CIPCValue("7"));
    // Puts the caret behind the 7 and drops any selection, so that the 8 is appended and the text
    // becomes 78.
    pclRow->pclGetEdit()->end(false);
    QTest::keyClicks(pclRow->pclGetEdit(), QStringLiteral("8"));
    vDeliverPosted();
    ASSERT_TRUE(fTickChangeTimer(*pclRow));
    QTest::keyClick(pclRow->pclGetEdit(), Qt::Key_Escape);
    EXPECT_FALSE(pclRow->fIsActive());
    EXPECT_EQ(pclRow->clGetValue().pcGetValue(), QStringLiteral("7"));
    EXPECT_EQ(clStrAryChanges(), (QStringList{QStringLiteral("Werte/Anzahl=78"), QStringLiteral("Werte/Anzahl=7")}));
}

// The timer id shows whether vSetValue took a value for a change: it stays 0 for no change and
// becomes nonzero once a report is pending.
TEST_F(CInPlaceControlTest, UndefinedValuesAndDisabledControls)
{
    CTestRow* pclRow = m_clWindow.pclAdd(QStringLiteral("Leer"), QString(), 0, CInPlaceControl::IPC_EDIT, CIPCValue());
    // An undefined value set again is no change.
    pclRow->vSetValue(CIPCValue(), false);
    EXPECT_EQ(pclRow->iGetChangeTimerId(), 0);
    // An empty text over an undefined value is no change either: the texts decide.
    pclRow->vSetValue(CIPCValue(""), false);
    EXPECT_EQ(pclRow->iGetChangeTimerId(), 0);
    pclRow->vSetValue(CIPCValue("1"), false);
    EXPECT_NE(pclRow->iGetChangeTimerId(), 0);

    // The control is disabled while the report for "1" is still pending. From then on fShowAt
    // refuses to open it, and the timer still fires but reports nothing.
    pclRow->vEnable(false);
    EXPECT_FALSE(pclRow->fShowAt(QRect(0, 0, 100, 20)));
    EXPECT_FALSE(pclRow->isVisible());
    EXPECT_TRUE(fTickChangeTimer(*pclRow));
    EXPECT_TRUE(clStrAryChanges().isEmpty());
}

// Opens the popup from inside a key or click and notes what it shows; the
// popup is closed with Escape.
struct SPopupProbe {
    // True only if the popup was both visible and running when the probe looked. The fields keep
    // their start values if there was no popup.
    bool fOpened = false;
    int iSelected = -1;
    int iHeight = 0;
    // Has to be called before the key that opens the popup, because that key click may not return
    // until the popup has closed. The zero timer fires in whichever event loop runs next, be it
    // the popup's or a later processEvents.
    void vArm(CInPlaceControl& clControl)
    {
        // The lambda keeps a pointer to the probe and a reference to the control, so both must
        // live until the timer has fired.
        QTimer::singleShot(0, [this, &clControl] {
            CIPCListBoxDlg* pclPopup = clControl.pclGetListBoxDlg();
            if (!pclPopup)
                return;
            fOpened = pclPopup->isVisible() && pclPopup->fIsRunning();
            iSelected = pclPopup->pclGetListBox()->currentIndex().row();
            iHeight = pclPopup->height();
            // Closes the popup from inside, so that the key click which opened it can return and
            // the test goes on.
            QTest::keyClick(pclPopup->pclGetListBox(), Qt::Key_Escape);
        });
    }
};

// Down is taken by the editor in every case here, whether or not it opens a list. If it got
// through to the property list, the current row would move from 0 to 1 and the editor would lose
// its cell.
TEST_F(CInPlaceControlTest, DownOpensTheListOnlyWithADropDownAndGoesNoFurther)
{
    struct SCase {
        int iFlags;
        int iEntries;
        bool fOpens;
    };
    // The list opens when flag bit 4 is set and there are entries: 14 and 6 with 3 entries do, 14
    // without entries doesn't. 8 and 10 lack the bit, so their 3 entries make no difference.
    const SCase aCases[] = {{14, 3, true}, {6, 3, true}, {14, 0, false}, {8, 3, false}, {10, 3, false}};
    for (const SCase& c : aCases) {
        m_clWindow.m_pclList->DeleteAllItems();
        CTestRow* pclRow = m_clWindow.pclAdd(QStringLiteral("Wahl"), QString(), 0, c.iFlags, CIPCValue("b"));
        m_clWindow.pclAdd(QStringLiteral("Danach"));
        QList<CIPCValue> aclEntries;
        for (int i = 0; i < c.iEntries; ++i)
            aclEntries << CIPCValue(QString(QChar(u'a' + i)));
        // The entries go in before the cell is opened, because whether the drop-down button shows
        // depends on them.
        pclRow->vSetEntries(aclEntries);
        ASSERT_TRUE(m_clWindow.m_pclList->fEditCell(1, 0));
        SPopupProbe clProbe;
        clProbe.vArm(*pclRow);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        // If no popup opened, the probe's timer is still waiting. It has to fire here, while
        // clProbe exists.
        QCoreApplication::processEvents();
        EXPECT_EQ(clProbe.fOpened, c.fOpens) << c.iFlags << " with " << c.iEntries;
        if (c.fOpens) {
            // The entries are a, b and c and the row's value is b, so the popup comes up with
            // index 1 selected.
            EXPECT_EQ(clProbe.iSelected, 1) << c.iFlags;
        }
        // Handled by the editor: the list's current row stays.
        EXPECT_EQ(m_clWindow.m_pclList->currentIndex().row(), 0) << c.iFlags;
        EXPECT_TRUE(pclRow->fIsActive()) << c.iFlags;
        m_clWindow.m_pclList->setFocus();
    }
}

// Up and PageDown would change the current row if they were passed on to the list. They must end
// in the editor, which records them in m_aiKeysDown, and editing goes on.
TEST_F(CInPlaceControlTest, KeysTheEditorLeavesAloneStayInIt)
{
    // The second kind has no edit field, so the keys are sent to whichever widget has the focus
    // instead of to pclGetEdit.
    for (const int iFlags : {int(CInPlaceControl::IPC_EDIT), int(CInPlaceControl::IPC_BUTTON | CInPlaceControl::IPC_LIST)}) {
        m_clWindow.m_pclList->DeleteAllItems();
        m_clWindow.pclAdd(QStringLiteral("Davor"));
        CTestRow* pclRow = m_clWindow.pclAdd(QStringLiteral("Mitte"), QString(), 0, iFlags);
        m_clWindow.pclAdd(QStringLiteral("Danach"));
        // The middle row is opened so that both Up and PageDown would have a neighbour to move to.
        ASSERT_TRUE(m_clWindow.m_pclList->fEditCell(1, 1));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
        EXPECT_EQ(pclRow->m_aiKeysDown, (QList<int>{Qt::Key_Up, Qt::Key_PageDown})) << iFlags;
        EXPECT_EQ(m_clWindow.m_pclList->currentIndex().row(), 1) << iFlags;
        EXPECT_TRUE(pclRow->fIsActive()) << iFlags;
    }
}

TEST_F(CInPlaceControlTest, FlagsPlaceTheIconTheEditAndTheButton)
{
    // Read off the table, bit 8 shows the edit and bit 2 the button, bit 1 moves the edit 24
    // pixels to the right, and bit 4 hides the button while there are no entries. For 15 with 2
    // entries the edit is 200 - 24 - 20 = 156 wide. For 14 without entries the hidden button
    // leaves it the full 200.
    struct SCase {
        int iFlags;
        int iEntries;
        QRect clEdit;   // null: hidden
        QRect clButton;
    };
    // A cell of 200 x 20: the button is a square at the right, the edit
    // starts 4 pixels down and after the icon area.
    const SCase aCases[] = {
        {8, 0, QRect(0, 4, 200, 16), QRect()},
        {9, 0, QRect(24, 4, 176, 16), QRect()},
        {10, 0, QRect(0, 4, 180, 16), QRect(180, 0, 20, 20)},
        {15, 2, QRect(24, 4, 156, 16), QRect(180, 0, 20, 20)},
        {14, 0, QRect(0, 4, 200, 16), QRect()},
        {6, 0, QRect(), QRect()},
        {6, 2, QRect(), QRect(180, 0, 20, 20)},
        {2, 0, QRect(), QRect(180, 0, 20, 20)},
    };
    for (const SCase& c : aCases) {
        m_clWindow.m_pclList->DeleteAllItems();
        CTestRow* pclRow = m_clWindow.pclAdd(QStringLiteral("Feld"), QString(), 0, c.iFlags);
        pclRow->vSetEntries(QList<CIPCValue>(c.iEntries, CIPCValue("x")));
        // The cell starts at x = 10 but the expected rectangles start at 0, because the parts are
        // placed relative to the control and not to the list.
        ASSERT_TRUE(pclRow->fShowAt(QRect(10, 0, 200, 20))) << c.iFlags;
        EXPECT_EQ(pclRow->geometry(), QRect(10, 0, 200, 20));
        EXPECT_EQ(pclRow->pclGetEdit()->isVisible(), !c.clEdit.isNull()) << c.iFlags;
        if (!c.clEdit.isNull()) {
            EXPECT_EQ(pclRow->pclGetEdit()->geometry(), c.clEdit) << c.iFlags;
        }
        EXPECT_EQ(pclRow->pclGetButton()->isVisible(), !c.clButton.isNull()) << c.iFlags;
        if (!c.clButton.isNull()) {
            EXPECT_EQ(pclRow->pclGetButton()->geometry(), c.clButton) << c.iFlags;
        }
        pclRow->vHide();
    }
}

// Editing ends when the focus leaves the control together with its parts. Moves between the
// control, its edit and its button don't count as leaving.
TEST_F(CInPlaceControlTest, FocusMovingInsideTheFamilyKeepsEditing)
{
    CTestRow* pclRow = pclOpen(CInPlaceControl::IPC_EDIT | CInPlaceControl::IPC_BUTTON);
    pclRow->pclGetButton()->setFocus();
    EXPECT_TRUE(pclRow->fIsActive());
    pclRow->setFocus();
    EXPECT_TRUE(pclRow->fIsActive());
    pclRow->pclGetEdit()->setFocus();
    EXPECT_TRUE(pclRow->fIsActive());
    // Another row's editor takes the focus: this one ends.
    ASSERT_TRUE(m_clWindow.m_pclList->fEditCell(1, 1));
    EXPECT_FALSE(pclRow->fIsActive());
    EXPECT_EQ(m_clWindow.iActiveRow(), 1);
    // A row about to open a modal window of its own keeps editing once.
    CPropertyRow* pclSecond = m_clWindow.m_pclList->pGetRow(1);
    // The skip is used up by a single loss of focus: the first move outside keeps the row active,
    // the second ends editing.
    pclSecond->vSetSkipNextFocusLoss(true);
    m_clWindow.m_pclOutside->setFocus();
    EXPECT_TRUE(pclSecond->fIsActive());
    // The focus has to come back first, since setting it again on the outside widget that already
    // has it would cause no loss of focus.
    pclSecond->pclGetEdit()->setFocus();
    m_clWindow.m_pclOutside->setFocus();
    EXPECT_FALSE(pclSecond->fIsActive());
}

TEST_F(CInPlaceControlTest, TheButtonWithoutListReportsTheClick)
{
    // Has to exist before the click, as it collects the report that the button gives.
    CScriptedInteraction clInteraction;
    CTestRow* pclRow = pclOpen(CInPlaceControl::IPC_EDIT | CInPlaceControl::IPC_BUTTON);
    pclRow->pclGetButton()->click();
    ASSERT_EQ(clInteraction.m_aclReports.size(), 1);
    EXPECT_EQ(clInteraction.m_aclReports[0].clStrText, QStringLiteral("Ellipse-Button clicked\n"));
}

QRgb rgbAt(const QImage& clImage, int iX, int iY)
{
    // QImage::pixel returns the alpha in the top byte. Masking it off lets the result be compared
    // with plain 0xRRGGBB numbers.
    return clImage.pixel(iX, iY) & 0xFFFFFF;
}

// The colour of the text: the commonest colour other than the background.
QRgb rgbText(const QImage& clImage, QRgb rgbBackground)
{
    std::map<QRgb, int> mapCounts;
    for (int iY = 0; iY < clImage.height(); ++iY)
        for (int iX = 0; iX < clImage.width(); ++iX)
            if (rgbAt(clImage, iX, iY) != rgbBackground)
                ++mapCounts[rgbAt(clImage, iX, iY)];
    // Starts as the background, so an image without any text gives the background colour back and
    // the comparison with the expected text colour fails.
    QRgb rgbFound = rgbBackground;
    int iMost = 0;
    // The map runs by ascending colour and only a greater count replaces the find, so of two
    // equally common colours the smaller number wins.
    for (const auto& [rgb, iCount] : mapCounts)
        if (iCount > iMost) {
            iMost = iCount;
            rgbFound = rgb;
        }
    return rgbFound;
}

TEST_F(CInPlaceControlTest, ValuesAreDrawnInTheirColours)
{
    using namespace InPlaceColors;
    CTestRow* pclRow = m_clWindow.pclAdd(QStringLiteral("Farbe"));
    pclRow->vSetBkColor(0xFFFFFF);
    // Values are drawn in the list's font: large and without smoothing, the text shows its colour.
    QFont clFont = m_clWindow.m_pclList->font();
    clFont.setPixelSize(30);
    clFont.setBold(true);
    clFont.setStyleStrategy(QFont::NoAntialias);
    m_clWindow.m_pclList->setFont(clFont);
    CIPCValue clInvalid("");
    // Nothing but this display text marks the value as invalid; the value text itself stays empty
    // and no other setter is called.
    clInvalid.vSetDisplayText(cStrInvalidValue());
    struct SCase {
        const char* pszWhat;
        CIPCValue clValue;
        unsigned uiState;
        bool fEnabled;
        QRgb rgbFill;
        QRgb rgbText;
    };
    // Selection changes both colours and gives references a lighter green. The disabled case uses
    // a reference on purpose: grey has to win over the green.
    const SCase aCases[] = {
        {"literal", CIPCValue("WWWW"), 0, true, 0xFFFFFF, 0x000000},
        {"reference", clReference("1", "WWWW"), 0, true, 0xFFFFFF, 0x008000},
        {"selected", CIPCValue("WWWW"), 1, true, 0x000080, 0xFFFFFF},
        {"selected reference", clReference("1", "WWWW"), 1, true, 0x000080, 0x80FF80},
        {"invalid", clInvalid, 0, true, 0xFFFFFF, 0xFF0000},
        {"disabled", clReference("1", "WWWW"), 0, false, 0xFFFFFF, 0x808080},
    };
    for (const SCase& c : aCases) {
        pclRow->vEnable(c.fEnabled);
        QImage clImage(400, 40, QImage::Format_RGB32);
        // Grey is neither of the expected fills, so a background that vDrawValue left unpainted
        // would show up in the corner pixel.
        clImage.fill(Qt::gray);
        {
            // The painter lives in a block of its own so that painting has ended before the pixels
            // are read.
            QPainter clDC(&clImage);
            pclRow->vDrawValue(c.clValue, clDC, clImage.rect(), c.uiState, crOwnBackground);
        }
        // The top right corner lies clear of the short text and so shows the fill alone.
        EXPECT_EQ(rgbAt(clImage, 399, 0), c.rgbFill) << c.pszWhat;
        EXPECT_EQ(rgbText(clImage, c.rgbFill), c.rgbText) << c.pszWhat;
    }
    pclRow->vEnable(true);
    // A text wider than its cell ends in an ellipsis.
    const QString clStrLong = QStringLiteral("Ein Wert, der nicht in seine Zelle passt");
    QImage clCut(120, 40, QImage::Format_RGB32);
    // The expected picture is the same text shortened beforehand to 120 pixels and then drawn, so
    // both pictures must match pixel by pixel. Neither is filled first, so the comparison relies
    // on vDrawValue painting the whole rectangle.
    QImage clExpected(120, 40, QImage::Format_RGB32);
    {
        QPainter clDC(&clCut);
        pclRow->vDrawValue(CIPCValue(clStrLong), clDC, clCut.rect(), 0, crOwnBackground);
        QPainter clExpectedDC(&clExpected);
        clExpectedDC.setFont(clFont);
        pclRow->vDrawValue(CIPCValue(clExpectedDC.fontMetrics().elidedText(clStrLong, Qt::ElideRight, 120)), clExpectedDC,
                           clExpected.rect(), 0, crOwnBackground);
    }
    // Makes sure that the text really is too wide; otherwise the two pictures would match without
    // any cutting.
    EXPECT_TRUE(QFontMetrics(clFont).elidedText(clStrLong, Qt::ElideRight, 120).endsWith(QChar(0x2026)));
    EXPECT_EQ(clCut, clExpected);
    // The edit field: green for a reference, red for the invalid marker.
    pclRow->vSetValue(clReference("1", "System"), false);
    ASSERT_TRUE(m_clWindow.m_pclList->fEditCell(1, 0));
    EXPECT_EQ(pclRow->pclGetEdit()->palette().color(QPalette::Text), clColor(crReference));
    // The value changes while the editor is open, and the colour of the edit field has to follow
    // at once.
    pclRow->vSetValue(clInvalid, false);
    EXPECT_EQ(pclRow->pclGetEdit()->palette().color(QPalette::Text), clColor(crInvalid));
}

// A shown entry such as "Drei (3)" is display text for the value 3, so it can't be edited letter
// by letter. The first key clears the field and is itself dropped; typing starts with the next
// one.
TEST_F(CInPlaceControlTest, TypingOverAShownEntryClearsTheField)
{
    CTestRow* pclRow = pclOpen(CInPlaceControl::IPC_EDIT, clReference("3", "Drei (3)"));
    CIPCEdit* pclEdit = pclRow->pclGetEdit();
    EXPECT_EQ(pclEdit->text(), QStringLiteral("Drei (3)"));
    pclEdit->end(false);
    QTest::keyClicks(pclEdit, QStringLiteral("4"));
    EXPECT_EQ(pclEdit->text(), QString());
    QTest::keyClicks(pclEdit, QStringLiteral("5"));
    vDeliverPosted();
    EXPECT_EQ(pclEdit->text(), QStringLiteral("5"));
    EXPECT_EQ(pclRow->clGetValue().pcGetValue(), QStringLiteral("5"));
    // Typed text is a literal, so the reference flag has to go together with the old display text.
    EXPECT_FALSE(pclRow->clGetValue().fIsReference());
}

} // namespace
