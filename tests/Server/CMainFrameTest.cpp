// The main window in-process with the fake application bound: the status-bar
// fields the application creates, writes and deletes, the animation in a
// field, the navigation bar's toggle and splitter with the width stored at
// close, the title and the document template, and the container's part of the
// application's menu: the status bar's check mark and the items' prompts.
#include "Applikationen/Kestrum/Applikation/MenuHandler/CApplicationMenu.h"
#include "Server/ApplicationHandler/CApplicationHandler.h"
#include "Server/ApplicationHandler/CDlgBarNavigation.h"
#include "Server/CAnimation.h"
#include "Server/CHttpSvrDoc.h"
#include "Server/CSplashWindow.h"
#include "Server/CMainFrame.h"
#include "Server/RegisterDatenbank/CWindowSettingsRegistry.h"
#include "support/RegistryDirFixture.h"

#include "BasicTools/CMenu.h"
#include "BasicTools/CRegistry.h"
#include "BasicTools/CScriptedInteraction.h"
#include "BasicTools/CVarDatumArray.h"
#include "Platform/System/CMessageChannel.h"

#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QStatusTipEvent>
#include <QPointer>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Counts the mouse presses that reach a widget.
class CPressCounter : public QObject {
public:
    // Returning false lets the event go on to the widget, so counting does not change what the
    // test observes.
    bool eventFilter(QObject*, QEvent* pclEvent) override
    {
        m_iPresses += pclEvent->type() == QEvent::MouseButtonPress;
        return false;
    }
    int m_iPresses = 0;
};

// Gives each test a shown main window with its handler attached and the fake application bound.
// The helpers send the handler the same numbered commands an application would and read the result
// from the window's widgets.
class CMainFrameTest : public RegistryDirFixture {
protected:
    void SetUp() override
    {
        RegistryDirFixture::SetUp();
        // Set before the library is bound and removed in TearDown, so that later tests in the same
        // process do not inherit it.
        qputenv("BORVANE_FAKE_APPLICATION", "accept");
        m_pclFrame = std::make_unique<CMainFrame>(true);
        m_pclHandler = std::make_unique<CApplicationHandler>();
        // Frame and handler are connected in both directions before the library is bound, so the
        // handler already has its window when the application starts to work with it.
        m_pclHandler->vAttach(*m_pclFrame, m_clCommandLine);
        m_pclFrame->vSetApplicationHandler(m_pclHandler.get());
        ASSERT_EQ(m_pclHandler->lBindLibrary(QStringLiteral(FAKE_APPLICATION), true), 0);
        m_pclFrame->vRestoreAndShow();
        // Visibility, widths and mouse positions are checked in the tests, and they need a window
        // that is really on the screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_pclFrame.get()));
    }
    void TearDown() override
    {
        // The frame was given a plain pointer to the handler. It is cleared before the handler is
        // destroyed, and the frame goes last because the handler was attached to it.
        m_pclFrame->vSetApplicationHandler(nullptr);
        m_pclHandler.reset();
        m_pclFrame.reset();
        qunsetenv("BORVANE_FAKE_APPLICATION");
        RegistryDirFixture::TearDown();
    }

    // Creates a field with command 20 and answers its id, read from the parameter at index 3. A
    // plain field sends three parameters, so the handler has to append the id; without one the
    // answer is -1. An animated field already sends a 0 at that place, followed by the address
    // that receives the animation.
    long lCreateField(bool fAnimation, void** ppvAnimation = nullptr)
    {
        CCoCommand clCommand;
        clCommand.m_iCode = 20;
        clCommand.m_clVDAryAllPara.iAddInt(0);
        clCommand.m_clVDAryAllPara.iAddInt(80);
        clCommand.m_clVDAryAllPara.iAddInt(0);
        if (fAnimation) {
            clCommand.m_clVDAryAllPara.iAddLong(0);
            clCommand.m_clVDAryAllPara.iAddPointer(ppvAnimation);
        }
        m_pclHandler->vCommand(&clCommand);
        return clCommand.m_clVDAryAllPara.GetSize() > 3 ? clCommand.m_clVDAryAllPara.GetAt(3)->lGetLong() : -1;
    }
    // Command 21 gives no answer that is looked at here; whether the text arrived is seen through
    // clStrAryFieldTexts.
    void vSetFieldText(long lId, const QString& clStrText)
    {
        CCoCommand clCommand;
        clCommand.m_iCode = 21;
        clCommand.m_clVDAryAllPara.iAddLong(lId);
        clCommand.m_clVDAryAllPara.iAddText(clStrText);
        m_pclHandler->vCommand(&clCommand);
    }
    void vDeleteField(long lId)
    {
        CCoCommand clCommand;
        clCommand.m_iCode = 32;
        clCommand.m_clVDAryAllPara.iAddLong(lId);
        m_pclHandler->vCommand(&clCommand);
    }
    QStringList clStrAryFieldTexts() const
    {
        // In the order the status bar shows them.
        m_pclFrame->statusBar()->layout()->activate();
        // findChildren does not follow the order on the screen, so the labels are sorted by their
        // x. That is why the pending layout is carried out first: without it, a new field could
        // still have an old position.
        QList<QLabel*> aclFields = m_pclFrame->statusBar()->findChildren<QLabel*>(QStringLiteral("StatusField"));
        std::sort(aclFields.begin(), aclFields.end(), [](const QLabel* a, const QLabel* b) { return a->x() < b->x(); });
        QStringList clStrAry;
        // isVisibleTo asks only about the way up to the frame, so the result does not depend on
        // the frame itself being shown.
        for (const QLabel* pclField : aclFields)
            if (pclField->isVisibleTo(m_pclFrame.get()))
                clStrAry << pclField->text();
        return clStrAry;
    }
    CDlgBarNavigation& clBar() const { return *m_pclFrame->pclGetNavigationBar(); }

    CScriptedInteraction m_clInteraction;
    CVarDatumArray m_clCommandLine;
    std::unique_ptr<CMainFrame> m_pclFrame;
    std::unique_ptr<CApplicationHandler> m_pclHandler;
};

} // namespace

TEST_F(CMainFrameTest, FieldsGetTheSmallestFreeIdAndKeepTheOtherTexts)
{
    EXPECT_EQ(lCreateField(false), 1);
    EXPECT_EQ(lCreateField(false), 2);
    vSetFieldText(1, QStringLiteral("eins"));
    vSetFieldText(2, QStringLiteral("zwei"));
    // There is no field 9. The write must have no effect, neither on the texts nor by creating a
    // field; deleting the unknown field 7 below is the same case.
    vSetFieldText(9, QStringLiteral("unbekannt"));
    EXPECT_EQ(clStrAryFieldTexts(), QStringList({"eins", "zwei"}));
    vDeleteField(1);
    vDeleteField(7);
    QCoreApplication::processEvents();
    EXPECT_EQ(clStrAryFieldTexts(), QStringList({"zwei"}));
    // The freed id comes back, at the freed place.
    EXPECT_EQ(lCreateField(false), 1);
    vSetFieldText(1, QStringLiteral("neu"));
    // Field 1 was created last but stands first, since its place follows from its id and not from
    // the time of its creation.
    EXPECT_EQ(clStrAryFieldTexts(), QStringList({"neu", "zwei"}));
}

TEST_F(CMainFrameTest, AnAnimatedFieldRunsSwallowsClicksAndGoesWithItsField)
{
    void* pvAnimation = nullptr;
    const long lId = lCreateField(true, &pvAnimation);
    ASSERT_EQ(lId, 1);
    // The pointer comes back as void*, so it is first cast to QWidget*, the type it is taken to
    // have been stored as. QWidget has more than one base class, and a direct cast to another type
    // could give a wrong address. The QPointer becomes null when the widget is deleted, which the
    // end of the test relies on.
    QPointer<CAnimation> pclAnimation = qobject_cast<CAnimation*>(static_cast<QObject*>(static_cast<QWidget*>(pvAnimation)));
    ASSERT_TRUE(pclAnimation);
    EXPECT_TRUE(pclAnimation->isVisible());
    EXPECT_TRUE(pclAnimation->fIsRunning());

    CPressCounter clCounter;
    m_pclFrame->statusBar()->installEventFilter(&clCounter);
    // A press that a widget ignores travels on to its parents. Counting at the direct parent and
    // at the status bar shows that the animation accepted it.
    pclAnimation->parentWidget()->installEventFilter(&clCounter);
    QTest::mouseClick(pclAnimation, Qt::LeftButton);
    EXPECT_EQ(clCounter.m_iPresses, 0);

    vDeleteField(lId);
    // The field's removal stops the animation at once, but the widget itself is deleted later and
    // has to exist still at this point.
    ASSERT_TRUE(pclAnimation);
    EXPECT_FALSE(pclAnimation->fIsRunning());
    QCoreApplication::processEvents();
    // processEvents leaves deferred deletions alone when no event loop is running, as in a test
    // body, so they are delivered explicitly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(pclAnimation);
}

TEST_F(CMainFrameTest, TheNavigationBarTogglesAndItsDraggedWidthIsStoredAtClose)
{
    CDlgBarNavigation& clNavigation = clBar();
    // The pair is the open width and the state: NavAuf is open, NavZu is closed.
    clNavigation.vSetExtentAndState({200, CDlgBarNavigation::NavAuf});
    QCoreApplication::processEvents();
    EXPECT_EQ(clNavigation.width(), 200);

    QTest::mouseClick(clNavigation.pclGetButton(1041), Qt::LeftButton);
    EXPECT_EQ(clNavigation.eGetState(), CDlgBarNavigation::NavZu);
    // Closed, the bar is just as wide as its toggle button plus 6 pixels; the other buttons are
    // hidden.
    EXPECT_EQ(clNavigation.width(), clNavigation.pclGetButton(1041)->width() + 6);
    EXPECT_FALSE(clNavigation.pclGetButton(1042)->isVisible());
    // The closed bar still reports the open width of 200, not its present one. The next click
    // takes the width from there.
    EXPECT_EQ(clNavigation.clGetExtentAndState(), (std::array<int, 2>{200, CDlgBarNavigation::NavZu}));
    QTest::mouseClick(clNavigation.pclGetButton(1041), Qt::LeftButton);
    EXPECT_EQ(clNavigation.width(), 200);
    EXPECT_TRUE(clNavigation.pclGetButton(1042)->isVisible());

    // Dragging the right edge, grabbed anywhere in its zone (also where the
    // tree's window lies under it), through the window as the mouse does it:
    // stopped at the narrowest width and 300 pixels before the frame's edge.
    // The application's view takes presses of its own, as its tree does.
    auto* pclView = new QTreeWidget;
    m_pclFrame->vAddNavigationView(pclView);
    m_pclFrame->vShowNavigationView(pclView);
    // The right limit counts from the parent's width: in a parent 1000 pixels wide, with 300 kept
    // free, a drag to 990 stops at 700.
    const int iFrameWidth = clNavigation.parentWidget()->width();
    // The grab is counted inwards from the bar's right edge, the target from its left edge, so an
    // unlimited drag to 250 gives the width 250. The rows build on each other: the last one grabs
    // just outside the zone and must leave the width of the row before it, not 400.
    const struct {
        int iGrabFromRight;
        int iTargetX;
        int iExpectedWidth;
    } aclDrags[] = {
        {1, 250, 250},
        {CDlgBarNavigation::s_iSplitterZone, 230, 230},
        {CDlgBarNavigation::s_iSplitterZone - 1, 5, clNavigation.iGetMinWidth()},
        {3, iFrameWidth - 10, iFrameWidth - CDlgBarNavigation::s_iMinRightSpace},
        {CDlgBarNavigation::s_iSplitterZone + 1, 400, iFrameWidth - CDlgBarNavigation::s_iMinRightSpace},
    };
    QWindow* pclWindow = m_pclFrame->windowHandle();
    for (const auto& clDrag : aclDrags) {
        // Positions are converted to the frame's coordinates because the mouse events go to its
        // window. They are worked out anew for each row, as the right edge has moved since the
        // last one.
        const QPoint clGrab = clNavigation.mapTo(m_pclFrame.get(), QPoint(clNavigation.width() - clDrag.iGrabFromRight, clNavigation.height() / 2));
        const QPoint clTarget(clNavigation.mapTo(m_pclFrame.get(), QPoint(clDrag.iTargetX, 0)).x(), clGrab.y());
        QTest::mousePress(pclWindow, Qt::LeftButton, Qt::NoModifier, clGrab);
        QTest::mouseMove(pclWindow, clTarget);
        QTest::mouseRelease(pclWindow, Qt::LeftButton, Qt::NoModifier, clTarget);
        EXPECT_EQ(clNavigation.width(), clDrag.iExpectedWidth) << clDrag.iGrabFromRight << " " << clDrag.iTargetX;
    }

    // A stored width too narrow for the buttons opens at the narrowest width; a foreign state changes nothing.
    clNavigation.vSetExtentAndState({0, CDlgBarNavigation::NavAuf});
    EXPECT_EQ(clNavigation.width(), clNavigation.iGetMinWidth());
    clNavigation.vSetExtentAndState({300, 7});
    // The state 7 is neither open nor closed, so the whole pair is refused: the width 300 that
    // came with it is not taken over either.
    EXPECT_EQ(clNavigation.width(), clNavigation.iGetMinWidth());
    EXPECT_EQ(clNavigation.eGetState(), CDlgBarNavigation::NavAuf);

    // Closed when the program ends: the open width is what is stored.
    clNavigation.vSetExtentAndState({240, CDlgBarNavigation::NavAuf});
    QTest::mouseClick(clNavigation.pclGetButton(1041), Qt::LeftButton);
    m_pclFrame->close();
    // Read back through a settings object of its own, so the values come from the registry and not
    // from the closed frame.
    const WINDOWSETTINGS clStored = CWindowSettingsRegistry().vGetWindowSettings();
    EXPECT_EQ(clStored.iNavigationExtent, 240);
    EXPECT_EQ(clStored.iNavigationState, WINDOWSETTINGS::NavZu);

    // The next start restores the bar closed; opening it gives the stored width.
    CMainFrame clNext(false);
    clNext.vRestoreAndShow();
    EXPECT_EQ(clNext.pclGetNavigationBar()->eGetState(), CDlgBarNavigation::NavZu);
    // The new frame has not been open yet, so the 240 can only come from the stored settings.
    QTest::mouseClick(clNext.pclGetNavigationBar()->pclGetButton(1041), Qt::LeftButton);
    EXPECT_EQ(clNext.pclGetNavigationBar()->width(), 240);
}

TEST_F(CMainFrameTest, TheToggleIsTheBarsDefaultButtonWithADoubleFrame)
{
    // The outer frame at the corner, the second frame (or the background) one pixel inside it.
    const QImage clImage = clBar().grab().toImage();
    // Compares the pixels at (1,1) and (1,4) from the button's corner with the corner pixel
    // itself, which belongs to the outer frame. With a second frame both have its colour; with a
    // single one they show the background. The button's position serves as pixel position only at
    // a device pixel ratio of 1.
    const auto fDoubleFramed = [&](int iId) {
        const QToolButton* pclButton = clBar().pclGetButton(iId);
        const QPoint clCorner = pclButton->geometry().topLeft();
        return clImage.pixelColor(clCorner + QPoint(1, 1)) == clImage.pixelColor(clCorner)
               && clImage.pixelColor(clCorner + QPoint(1, 4)) == clImage.pixelColor(clCorner);
    };
    EXPECT_TRUE(fDoubleFramed(1041));
    // The other buttons are the counter-check: without them, a frame in the background's colour
    // would pass as well.
    for (const int iId : {1042, 1043, 1044, 1046})
        EXPECT_FALSE(fDoubleFramed(iId)) << iId;
}

TEST_F(CMainFrameTest, TheTitleAndTheDocumentTemplate)
{
    m_pclFrame->vSetTitle(nullptr);
    // Without a title the text ends in a no-break space (0xA0), which stays in front of the title
    // when there is one.
    EXPECT_EQ(m_pclFrame->windowTitle(), QStringLiteral("BORVANE Telluvo!       ") + QChar(0xA0));
    CVarDatumArray clTitle;
    clTitle.iAddText(QStringLiteral("Projekt"));
    m_pclFrame->vSetTitle(&clTitle);
    EXPECT_EQ(m_pclFrame->windowTitle(), QStringLiteral("BORVANE Telluvo!       ") + QChar(0xA0) + QStringLiteral("Projekt"));

    const QStringList clStrAryParts = CHttpSvrDoc::clStrAryGetTemplateParts();
    ASSERT_EQ(clStrAryParts.size(), 9);
    // The first part carries the same no-break space at its end, so a comparison with the plain
    // name would fail.
    EXPECT_EQ(clStrAryParts.first(), QStringLiteral("BORVANE Telluvo!") + QChar(0xA0));
    EXPECT_EQ(clStrAryParts.at(4), QStringLiteral(".hsc"));
    CHttpSvrDoc clDocument;
    EXPECT_FALSE(clDocument.IsModified());
    clDocument.SetModifiedFlag();
    EXPECT_TRUE(clDocument.IsModified());
}

TEST_F(CMainFrameTest, TheNavigationValueOnePutsTheButtonsBelowTheView)
{
    // Each round writes the value first and then makes a new bar, so the bar finds the setting
    // when it is constructed.
    for (const bool fBottom : {false, true}) {
        CRegistry clRegistry(HKEY_CURRENT_USER);
        clRegistry.REG_vSetKey(QString::fromLatin1(CDlgBarNavigation::s_pszSettingsKey));
        clRegistry.REG_vSetDWord(QStringLiteral("Navigation"), fBottom ? 1 : 0);
        CDlgBarNavigation clNavigation(nullptr);
        clNavigation.vSetExtentAndState({200, CDlgBarNavigation::NavAuf});
        clNavigation.resize(200, 400);
        // The bar is never shown and so gets no layout pass from Qt; size and layout are set by
        // hand before positions are read.
        clNavigation.vLayout();
        const QRect clView = clNavigation.pclGetNavigationView()->geometry();
        const QRect clToggle = clNavigation.pclGetButton(1041)->geometry();
        EXPECT_EQ(clNavigation.fButtonsAtBottom(), fBottom);
        // Both placements are checked in one line: below the view the toggle starts at or after
        // its bottom, above it the toggle ends at or before its top.
        EXPECT_EQ(fBottom ? clToggle.top() >= clView.bottom() : clToggle.bottom() <= clView.top(), true) << fBottom;
        // Centred in its row; the toggle at the right end, the tree buttons from the left.
        const int iRowTop = fBottom ? 400 - clNavigation.iGetButtonRowHeight() : 0;
        // With a row 30 pixels high and a button of 20, the top is 5 in the upper row and 370 + 5
        // = 375 in the lower one.
        EXPECT_EQ(clToggle.top(), iRowTop + (clNavigation.iGetButtonRowHeight() - clToggle.height()) / 2);
        // QRect::right() is the last pixel inside, hence the extra 1: a 200 wide bar with a margin
        // of 2 gives 197.
        EXPECT_EQ(clToggle.right(), clNavigation.width() - 2 - 1);
        EXPECT_EQ(clNavigation.pclGetButton(1042)->x(), 4);
        // The toggle's width stands in for that of button 1042, so this holds only while the two
        // are equally wide.
        EXPECT_EQ(clNavigation.pclGetButton(1043)->x(), 4 + clToggle.width() + 5);
    }
}

TEST_F(CMainFrameTest, TheViewMenuChecksTheStatusBarAndAnItemsPromptShowsInIt)
{
    const std::unique_ptr<CMenu> pclApplicationMenu = pclCreateApplicationMenu();
    // The frame gets a plain pointer while the test keeps the menu. It has to be taken out again
    // at the end, because the frame lives on until TearDown and the menu does not.
    m_pclFrame->vSetMainMenu(pclApplicationMenu.get());
    const auto pclPopup = [this](const QString& clStrTitle) -> QMenu* {
        for (QAction* pclAction : m_pclFrame->menuBar()->actions())
            if (pclAction->menu() && pclAction->text() == clStrTitle)
                return pclAction->menu();
        return nullptr;
    };
    // Items are found by the command id in the action's data. Actions that open a submenu are
    // passed over, even if their data matches.
    const auto pclItem = [](QMenu* pclMenu, unsigned uiId) -> QAction* {
        for (QAction* pclAction : pclMenu->actions())
            if (pclAction->data().toUInt() == uiId && !pclAction->menu())
                return pclAction;
        return nullptr;
    };
    QMenu* pclView = pclPopup(QStringLiteral("&Ansicht"));
    ASSERT_NE(pclView, nullptr);
    // The first round starts with the status bar shown and hides it; the second finds the item
    // unchecked and brings the bar back, as the prompt check below needs it.
    for (const bool fShown : {true, false}) {
        pclView->popup(m_pclFrame->mapToGlobal(QPoint(10, 10)));
        QAction* pclStatusBar = pclItem(pclView, 59393);
        ASSERT_NE(pclStatusBar, nullptr);
        // The check mark is read only with the popup open, since opening is what brings the items'
        // states up to date.
        EXPECT_EQ(pclStatusBar->isChecked(), fShown);
        // Chosen, the item hides the status bar once the menu has closed.
        pclStatusBar->trigger();
        pclView->hide();
        QCoreApplication::processEvents();
        EXPECT_EQ(m_pclFrame->statusBar()->isVisible(), !fShown);
    }

    // Opened from the menu bar, as the user opens it: the prompt goes to the main window.
    QMenu* pclExtras = pclPopup(QStringLiteral("&Extras"));
    ASSERT_NE(pclExtras, nullptr);
    m_pclFrame->menuBar()->setActiveAction(pclExtras->menuAction());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(pclExtras));
    QAction* pclCheck = pclItem(pclExtras, 40509);
    ASSERT_NE(pclCheck, nullptr);
    EXPECT_EQ(pclCheck->statusTip(), QStringLiteral("Prüft alle Einträge der Datenbank auf fehlerhafte Verknüpfungen"));
    // Highlighted, the item tells the main window its prompt, which the status bar shows.
    QStatusTipEvent clTip(pclCheck->statusTip());
    // sendEvent delivers at once, so the message can be read on the next line without processing
    // events.
    QCoreApplication::sendEvent(m_pclFrame.get(), &clTip);
    EXPECT_EQ(m_pclFrame->statusBar()->currentMessage(),
              QStringLiteral("Prüft alle Einträge der Datenbank auf fehlerhafte Verknüpfungen"));
    pclExtras->hide();
    m_pclFrame->vSetMainMenu(nullptr);
}

// Brought back as it was before it was minimised: a maximised window maximised.
TEST_F(CMainFrameTest, ASecondStartsRequestRestoresTheMinimisedWindowAsItWas)
{
    for (const bool fMaximized : {false, true}) {
        SCOPED_TRACE(fMaximized ? "maximised" : "normal");
        if (fMaximized)
            m_pclFrame->showMaximized();
        else
            m_pclFrame->showNormal();
        // The window system may carry out a change of state later than the call, so each change is
        // waited for before the next one is asked for.
        ASSERT_TRUE(QTest::qWaitFor([&] { return m_pclFrame->isMaximized() == fMaximized; }));
        m_pclFrame->showMinimized();
        ASSERT_TRUE(QTest::qWaitFor([this] { return m_pclFrame->isMinimized(); }));
        CChannelMessage clRestore;
        clRestore.uiMessage = CMainFrame::WM_SYSCOMMAND;
        clRestore.wParam = CMainFrame::SC_RESTORE;
        // The request goes through the message channel to the frame's handle, the way another
        // process reaches it, and not as a direct call.
        const CChannelReply clReply = CMessageChannel::clSendMessage(m_pclFrame->hGetChannelHandle(), clRestore);
        EXPECT_TRUE(clReply.fOk());
        EXPECT_TRUE(QTest::qWaitFor([this] { return !m_pclFrame->isMinimized(); }));
        EXPECT_TRUE(m_pclFrame->isVisible());
        // Leaving the minimised state is not enough: a plain showNormal would pass the first round
        // and lose the maximised state in the second.
        EXPECT_EQ(m_pclFrame->isMaximized(), fMaximized);
    }
}
