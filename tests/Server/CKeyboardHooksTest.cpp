// The keyboard hooks: Ctrl+Tab goes to the application only while the focus
// record is the main window, Alt+Tab never, and the flags follow the keys.
#include "Server/CKeyboardHooks.h"

#include "Applikationen/Kestrum/Applikation/Kestrum/ContainerCommands.h"

#include <QDialog>
#include <QKeyEvent>
#include <QTabWidget>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

// The container's flag and focus-record commands, and a log of every code.
class CFlagContainer : public CContainerCommandInterface {
public:
    // Logs the code first, also for commands it does not handle. Answers go back through the
    // command itself: 24 and 31 append the flag or the pointer to its parameters, where the sender
    // finds them.
    bool vCommand(CCoCommand* pclCoCommandIn) override
    {
        CVarDatumArray& clParameters = pclCoCommandIn->m_clVDAryAllPara;
        m_aiCodes.append(pclCoCommandIn->m_iCode);
        switch (pclCoCommandIn->m_iCode) {
        case 22: m_fCtrl = true; break;
        case 23: m_fCtrl = false; break;
        case 24: clParameters.iAddBool(m_fCtrl); break;
        case 25: m_fShift = true; break;
        case 26: m_fShift = false; break;
        // Code 30 reads its pointer from the first parameter, so the sender has to add one before
        // the call.
        case 30: m_pvFocus = clParameters.GetAt(0)->pvGetPointer(); break;
        case 31: clParameters.iAddPointer(m_pvFocus); break;
        default: break;
        }
        return false;
    }
    QList<int> m_aiCodes;
    bool m_fCtrl = false;
    bool m_fShift = false;
    void* m_pvFocus = nullptr;
};

} // namespace

// Sends key events straight into the event filter and checks two things for each: whether the
// filter swallowed the key (true) and which commands went to the application.
TEST(CKeyboardHooksTest, CtrlTabReachesTheApplicationOnlyFromTheMainWindow)
{
    CFlagContainer clContainer;
    // Only the address matters: it identifies the main window in the focus record and is compared,
    // not used as a window.
    int iMainWindow = 0;
    QList<QString> clStrArySent;
    CKeyboardHooks clHooks(clContainer, &iMainWindow, [&clStrArySent](CApCommand& clCommand) {
        // A command is noted as its code followed by its parameters as numbers: code 29 with the
        // one parameter 2 becomes "29 2".
        QString clStr = QString::number(clCommand.m_iCode);
        for (int i = 0; i < clCommand.m_clVDAryAllPara.GetSize(); ++i)
            clStr += u' ' + QString::number(clCommand.m_clVDAryAllPara.GetAt(i)->lGetLong());
        clStrArySent.append(clStr);
    });
    QWindow clWindow;
    const auto fSend = [&](QEvent::Type eType, int iKey, Qt::KeyboardModifiers eModifiers) {
        QKeyEvent clEvent(eType, iKey, eModifiers);
        return clHooks.eventFilter(&clWindow, &clEvent);
    };

    EXPECT_FALSE(fSend(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier));
    EXPECT_TRUE(clContainer.m_fCtrl);
    // The record was null before, so it was the Ctrl press that entered the main window.
    EXPECT_EQ(clContainer.m_pvFocus, &iMainWindow);
    EXPECT_TRUE(fSend(QEvent::KeyPress, Qt::Key_Tab, Qt::ControlModifier));
    // A second press without a release between them sends the command again, so holding the key
    // repeats it.
    EXPECT_TRUE(fSend(QEvent::KeyPress, Qt::Key_Tab, Qt::ControlModifier));
    // With Alt held as well, the key is passed on and nothing is sent; the list below still has
    // two entries.
    EXPECT_FALSE(fSend(QEvent::KeyPress, Qt::Key_Tab, Qt::ControlModifier | Qt::AltModifier));
    EXPECT_EQ(clStrArySent, QStringList({"29 2", "29 2"}));

    // Another focus record lets Tab through until Tab is released.
    int iOtherWindow = 0;
    CCoCommand clFocus;
    clFocus.m_iCode = 30;
    clFocus.m_clVDAryAllPara.iAddPointer(&iOtherWindow);
    clContainer.vCommand(&clFocus);
    EXPECT_FALSE(fSend(QEvent::KeyPress, Qt::Key_Tab, Qt::ControlModifier));
    EXPECT_FALSE(fSend(QEvent::KeyRelease, Qt::Key_Tab, Qt::ControlModifier));
    // Once Tab was released, the next press is swallowed again although the test did not set the
    // record back. This press adds the third "29 2" to the final list.
    EXPECT_TRUE(fSend(QEvent::KeyPress, Qt::Key_Tab, Qt::ControlModifier));

    EXPECT_FALSE(fSend(QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier));
    EXPECT_FALSE(clContainer.m_fCtrl);
    EXPECT_FALSE(fSend(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier));
    EXPECT_FALSE(fSend(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier));
    EXPECT_TRUE(clContainer.m_fShift);
    EXPECT_FALSE(fSend(QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier));
    EXPECT_FALSE(clContainer.m_fShift);
    EXPECT_FALSE(fSend(QEvent::KeyRelease, Qt::Key_F5, Qt::NoModifier));
    // Nothing after the third Ctrl+Tab added another "29 2": neither the plain Tab nor the Shift
    // keys. The one further command is 39, without parameters.
    EXPECT_EQ(clStrArySent, QStringList({"29 2", "29 2", "29 2", "39"}));
}

// In a modal dialog (the settings sheet) Ctrl+Tab changes the dialog's
// pages; it is not the manager tabs' key then.
TEST(CKeyboardHooksTest, AModalDialogKeepsCtrlTabForItsPages)
{
    CFlagContainer clContainer;
    int iMainWindow = 0;
    QStringList clStrArySent;
    CKeyboardHooks clHooks(clContainer, &iMainWindow, [&clStrArySent](CApCommand& clCommand) {
        clStrArySent.append(QString::number(clCommand.m_iCode));
    });
    // Installed on the application object, the hooks see the events of all windows before their
    // receivers do, the dialog's included.
    QCoreApplication::instance()->installEventFilter(&clHooks);
    QDialog clDialog;
    auto* pclTabs = new QTabWidget(&clDialog);
    for (const char* pszPage : {"Eins", "Zwei", "Drei"})
        pclTabs->addTab(new QWidget, QString::fromLatin1(pszPage));
    clDialog.setModal(true);
    clDialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&clDialog));
    pclTabs->setFocus();
    // The tabs start at page 0: two Ctrl+Tab lead to 1 and 2, then Ctrl+Shift+Tab goes back to 1.
    // Qt reports Tab with Shift as Key_Backtab.
    const struct {
        Qt::Key eKey;
        Qt::KeyboardModifiers eModifiers;
        int iPage;
    } aclSteps[] = {{Qt::Key_Tab, Qt::ControlModifier, 1}, {Qt::Key_Tab, Qt::ControlModifier, 2},
                    {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, 1}};
    for (const auto& clStep : aclSteps) {
        // Through the window, where the hooks look at the keys.
        QTest::keyPress(clDialog.windowHandle(), Qt::Key_Control, Qt::ControlModifier);
        QTest::keyClick(clDialog.windowHandle(), clStep.eKey, clStep.eModifiers);
        QTest::keyRelease(clDialog.windowHandle(), Qt::Key_Control, Qt::NoModifier);
        EXPECT_EQ(pclTabs->currentIndex(), clStep.iPage) << clStep.eKey;
    }
    // The page changes show that the keys arrived in the dialog; the empty list shows that they
    // did not also go to the application.
    EXPECT_TRUE(clStrArySent.isEmpty()) << clStrArySent.join(u' ').toStdString();
    QCoreApplication::instance()->removeEventFilter(&clHooks);
}
