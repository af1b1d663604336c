// Pagepeek's browser in this process with its owner's endpoint, keys typed
// into the page's own widget: the menu keys, F6 and Ctrl+Tab go to the owner
// as the keys of its window, in order; every other key stays in the page.
#include "Applikationen/Kestrum/Manager/PreView/BrowserProtocol.h"
#include "Platform/System/CChannelEndpoint.h"
#include "Tools/Pagepeek/CBrowserApp.h"

#include <QApplication>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <gtest/gtest.h>

using namespace BrowserProtocol;

namespace {

constexpr int s_iBrowserWaitMs = 30000;

QWebEngineView* pclBrowserView()
{
    for (QWidget* pclWidget : QApplication::topLevelWidgets())
        if (auto* pclView = qobject_cast<QWebEngineView*>(pclWidget))
            return pclView;
    return nullptr;
}

} // namespace

TEST(PagepeekKeysTest, TheKeysOfTheOwnersWindowGoToItAndThePageKeepsTheOthers)
{
    QStringList clStrAryKeys;
    CChannelEndpoint clOwner(QStringLiteral("Vorschau (Test)"));
    clOwner.vSetHandler([&](const CChannelMessage& clMessage) -> CChannelAnswer {
        if (clMessage.uiMessage == WM_BROWSERWND)
            return {1, {}};
        if (clMessage.uiMessage == WM_COPYDATA && clMessage.dwData == WCP_CONTAINERKEY)
            clStrAryKeys.append(clStrUnpackStatusText(clMessage.baData));
        return {};
    });
    CBrowserApp clBrowser(clOwner.hWnd());
    ASSERT_TRUE(clBrowser.fInitInstance());
    QWebEngineView* pclView = pclBrowserView();
    ASSERT_TRUE(pclView);
    bool fLoaded = false;
    QObject::connect(pclView, &QWebEngineView::loadFinished, [&](bool fOk) { fLoaded = fOk; });
    pclView->setHtml(QStringLiteral("<html><body><input id='f' autofocus></body></html>"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return fLoaded && pclView->focusProxy(); }, s_iBrowserWaitMs));
    pclView->activateWindow();
    pclView->setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(pclView));
    QWidget* pclPage = pclView->focusProxy();

    const struct {
        Qt::Key enKey;
        Qt::KeyboardModifiers clModifiers;
        const char* pszHandedBack;
    } aclCases[] = {
        {Qt::Key_A, Qt::NoModifier, nullptr},
        {Qt::Key_Tab, Qt::NoModifier, nullptr},
        {Qt::Key_Left, Qt::AltModifier, nullptr},
        {Qt::Key_C, Qt::ControlModifier, nullptr},
        {Qt::Key_F5, Qt::NoModifier, nullptr},
        {Qt::Key_D, Qt::AltModifier, "Alt+D"},
        {Qt::Key_F6, Qt::NoModifier, "F6"},
        {Qt::Key_F6, Qt::ShiftModifier, "Shift+F6"},
        {Qt::Key_Tab, Qt::ControlModifier, "Ctrl+Tab"},
        {Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier, "Ctrl+Shift+Tab"},
    };
    QStringList clStrAryExpected;
    for (const auto& clCase : aclCases) {
        QTest::keyClick(pclPage, clCase.enKey, clCase.clModifiers);
        if (clCase.pszHandedBack)
            clStrAryExpected.append(QString::fromLatin1(clCase.pszHandedBack));
    }
    // The keys arrive in order: a key kept in the page would have come before the last.
    EXPECT_TRUE(QTest::qWaitFor([&] { return clStrAryKeys.size() >= clStrAryExpected.size(); }, s_iBrowserWaitMs));
    EXPECT_EQ(clStrAryKeys, clStrAryExpected);

    // The page got its letter.
    QString clStrValue;
    bool fAnswered = false;
    pclView->page()->runJavaScript(QStringLiteral("document.getElementById('f').value"), [&](const QVariant& clValue) {
        clStrValue = clValue.toString();
        fAnswered = true;
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return fAnswered; }, s_iBrowserWaitMs));
    EXPECT_EQ(clStrValue, QStringLiteral("a"));
}
