// Centring a window over another and the zero-separated filter list.
#include "UiTools/WindowTools.h"

#include "UiTestPrinters.h"

#include <QApplication>
#include <QFontMetrics>
#include <QScreen>
#include <gtest/gtest.h>

// Checks the window helpers by their results: where a window ends up, what a filter text turns
// into and how many pixels a text needs. The tests show real windows and change or read the
// application's font, so they need a running QApplication.
TEST(WindowTools, CenterWindowPutsTheMiddleOnTheReferenceAndKeepsItOnTheScreen)
{
    QWidget clReference;
    clReference.setGeometry(100, 100, 400, 300);
    clReference.show();
    QWidget clWindow;
    clWindow.resize(200, 100);
    clWindow.show();
    QApplication::processEvents();
    vCenterWindow(&clWindow, &clReference);
    EXPECT_EQ(clWindow.frameGeometry().center(), clReference.frameGeometry().center());
    EXPECT_EQ(clWindow.size(), QSize(200, 100));

    // Wider than the screen: the left edge stays 8 inside it.
    const QRect clScreen = clWindow.screen()->geometry();
    // Put in the middle of the screen, a window 100 wider would begin 50 to the left of it.
    clWindow.resize(clScreen.width() + 100, 100);
    QApplication::processEvents();
    vCenterWindow(&clWindow, nullptr);
    EXPECT_EQ(clWindow.frameGeometry().left(), clScreen.left() + 8);
}

TEST(WindowTools, TheLastCharacterSeparatesTheFilterFields)
{
    struct Row {
        QString clStrText;
        bool fResult;
        QString clStrFilter;
    };
    // The last character, | or #, becomes a zero wherever it stands. The lengths 20 and 10 are
    // given because fromLatin1 would otherwise stop at the first zero.
    const Row aRows[] = {
        {"Bilder|*.gif;*.jpg||", true, QString::fromLatin1("Bilder\0*.gif;*.jpg\0\0", 20)},
        {"Alle#*.*##", true, QString::fromLatin1("Alle\0*.*\0\0", 10)},
        {"", false, ""},
    };
    for (const Row& r : aRows) {
        QString clStrFilter;
        EXPECT_EQ(fLoadFilterString(clStrFilter, r.clStrText), r.fResult);
        EXPECT_EQ(clStrFilter, r.clStrFilter);
        EXPECT_EQ(clStrFilter.size(), r.clStrText.size());
    }
}

TEST(WindowTools, PlatformWidthsHoldAsManyCharactersInTheApplicationsFont)
{
    const QFont clSaved = QGuiApplication::font();
    QFont clLarge = clSaved;
    clLarge.setPixelSize(30);
    QGuiApplication::setFont(clLarge);
    const int iLarge = iWidthInApplicationFont(156);
    QFont clSmall = clSaved;
    clSmall.setPixelSize(6);
    QGuiApplication::setFont(clSmall);
    const int iSmall = iWidthInApplicationFont(156);
    // The font belongs to the whole application, so it goes back before later tests run.
    QGuiApplication::setFont(clSaved);
    // About 26 average characters in each font, and never narrower than given.
    const int iLargeCharacter = QFontMetrics(clLarge).horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) / 52;
    // The tolerance of 26 allows one pixel of rounding per character.
    EXPECT_NEAR(iLarge, 26 * iLargeCharacter, 26);
    // At 6 pixels, 26 characters need less than 156, so the given width stands.
    EXPECT_EQ(iSmall, 156);
}

TEST(WindowTools, ATitleNeedsMoreThanItsOwnWidth)
{
    QFont clBold = QGuiApplication::font();
    clBold.setBold(true);
    const QString clStrTitle = QStringLiteral("BORVANE Telluvo! - Meldung");
    EXPECT_GT(iTitleBarWidth(clStrTitle), QFontMetrics(clBold).horizontalAdvance(clStrTitle) + 60);
}
