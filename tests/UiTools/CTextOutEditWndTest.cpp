// The protocol window: it follows the end while the caret is on the last
// line, keeps the view and selection once the user moved up, and shows the
// bounded protocol.
#include "UiTools/CTextOutEditWnd.h"

#include "UiTestPrinters.h"

#include "BasicTools/CTextOutEdit.h"

#include <QApplication>
#include <QScrollBar>
#include <QTextBlock>
#include <gtest/gtest.h>

namespace {

// Numbers the lines from iFrom on, so a test can tell by the last number how far the window has
// followed. Each line ends with a break, which leaves the window's last block empty.
void vAddProtocolLines(CTextOutEdit& clProtocol, int iFrom, int iCount)
{
    for (int i = iFrom; i < iFrom + iCount; ++i)
        clProtocol.vAddFormattedText("Prüfe Tabelle %d\r\n", i);
}

} // namespace

TEST(CTextOutEditWnd, FollowsTheEndUntilTheUserMovesUpThenKeepsViewAndSelection)
{
    CTextOutEdit clProtocol;
    CTextOutEditWnd clWindow(&clProtocol);
    clWindow.resize(300, 120);
    clWindow.show();
    QApplication::processEvents();
    vAddProtocolLines(clProtocol, 0, 40);
    QApplication::processEvents();
    QScrollBar* pclBar = clWindow.verticalScrollBar();
    // Following takes both: the caret in the last block and that block scrolled into view.
    const auto fnCaretAtTheEndInView = [&clWindow] {
        return clWindow.textCursor().block() == clWindow.document()->lastBlock()
               && clWindow.viewport()->rect().contains(clWindow.cursorRect());
    };
    // Forty lines do not fit into a height of 120, so the view has to have moved from the top.
    EXPECT_GT(pclBar->value(), 0);
    EXPECT_TRUE(fnCaretAtTheEndInView());
    EXPECT_TRUE(clWindow.toPlainText().startsWith(QStringLiteral("Prüfe Tabelle 0\nPrüfe Tabelle 1\n")));

    // The user goes to the top and selects the first word.
    clWindow.setFocus();
    QTest::keyClick(&clWindow, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(&clWindow, Qt::Key_Right, Qt::ShiftModifier | Qt::ControlModifier);
    const QString clStrSelected = clWindow.textCursor().selectedText();
    // With an empty selection the comparison further down would prove nothing.
    ASSERT_FALSE(clStrSelected.isEmpty());
    const int iTop = pclBar->value();
    vAddProtocolLines(clProtocol, 40, 10);
    QApplication::processEvents();
    EXPECT_EQ(pclBar->value(), iTop);
    EXPECT_EQ(clWindow.textCursor().selectedText(), clStrSelected);
    // The new lines do arrive; only the view and the selection stay where they are.
    EXPECT_TRUE(clWindow.toPlainText().endsWith(QStringLiteral("Prüfe Tabelle 49\n")));

    // Back at the end, it follows again.
    QTest::keyClick(&clWindow, Qt::Key_End, Qt::ControlModifier);
    vAddProtocolLines(clProtocol, 50, 5);
    QApplication::processEvents();
    EXPECT_TRUE(fnCaretAtTheEndInView());
    EXPECT_TRUE(clWindow.toPlainText().endsWith(QStringLiteral("Prüfe Tabelle 54\n")));
}

TEST(CTextOutEditWnd, ShowsTheBoundedProtocolAndEmptiesOnANewStart)
{
    CTextOutEdit clProtocol;
    CTextOutEditWnd clWindow(&clProtocol);
    const QString clStrChunk = QString(1000, QLatin1Char('x'));
    for (int i = 0; i < 40; ++i)
        clProtocol.vAddText(clStrChunk);
    // 40 * 1000 characters are offered, and the window keeps exactly the limit. The text has no
    // line breaks, so its length is the same in the window and in the protocol.
    EXPECT_EQ(clWindow.toPlainText().size(), CTextOutEdit::s_iMaxProtocol);
    // Starting the protocol anew empties the attached window too, with no call to the window.
    clProtocol.vStartProtocol();
    EXPECT_TRUE(clWindow.toPlainText().isEmpty());
}

TEST(CTextOutEditWnd, DetachesFromTheProtocolWhenItGoes)
{
    CTextOutEdit clProtocol;
    {
        // The inner scope destroys the window while the protocol lives on.
        CTextOutEditWnd clWindow(&clProtocol);
        clProtocol.vAddText(QStringLiteral("erste Zeile\r\n"));
        EXPECT_EQ(clWindow.toPlainText(), QStringLiteral("erste Zeile\n"));
    }
    // If the protocol still held the destroyed window, this text would be sent to it.
    clProtocol.vAddText(QStringLiteral("zweite Zeile\r\n"));
    EXPECT_EQ(clProtocol.cStrGetProtocol(), QStringLiteral("erste Zeile\r\nzweite Zeile\r\n"));
}
