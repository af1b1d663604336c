// The manager pane in the built-in colour scheme, read from the pixels of
// the real pane: its bar in the marked area's black, the manager tabs as
// marked buttons of one width in the navigation font (the selected one in
// the pressed grey, without a check mark), and the tool-bar buttons as
// marked bitmap buttons.
#include "Applikationen/Kestrum/Applikation/ManagerHandler/ManagerHostFixture.h"

#include "Controls/Tintkit/TintkitColors.h"

#include <QApplication>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

class ManagerFormViewLookTest : public ManagerHostFixture {
protected:
    QColor clPanePixel(const QWidget* pclWidget, const QPoint& clPoint) const
    {
        return m_pclPane->grab().toImage().pixelColor(pclWidget->mapTo(m_pclPane.get(), clPoint));
    }
};

} // namespace

TEST_F(ManagerFormViewLookTest, TabsAndButtonsAreMarkedOnABlackBar)
{
    vSetDefaultColors();
    const long lVorschau = lAddManager(QStringLiteral("Vorschau"), QStringLiteral("Vorschau"), 1);
    const long lEigenschaften = lAddManager(QStringLiteral("Eigenschaften"), QStringLiteral("Eigenschaften"), 2);
    vMakePane();
    CTreeViewEntry clPresentation = clEntry(2, 1, {{lVorschau, {3}}, {lEigenschaften, {3}}});
    m_pclHost->vSelectEntry(&clPresentation, 0);
    m_pclHost->vShowToolbarButtons(1 | 64, 5);
    QApplication::processEvents();
    QTabBar* pclTabs = this->pclTabs();
    ASSERT_EQ(pclTabs->count(), 2);
    const QRect clSelected = pclTabs->tabRect(0);
    const QRect clOther = pclTabs->tabRect(1);
    auto* pclRefresh = m_pclPane->findChild<QToolButton*>(QStringLiteral("1087"));
    ASSERT_TRUE(pclRefresh && pclRefresh->isVisible());

    EXPECT_EQ(clSelected.width(), clOther.width()) << "one width for all tabs";
    EXPECT_EQ(pclTabs->font().bold(), pclFnGetNavFont()->bold());
    EXPECT_EQ(pclTabs->font().pixelSize(), pclFnGetNavFont()->pixelSize());
    struct SPixel {
        const char* pszWhat;
        const QWidget* pclWidget;
        QPoint clPoint;
        QColor clExpected;
    };
    const SPixel aPixels[] = {
        {"selected tab: pressed state of the marked area", pclTabs, clSelected.topLeft() + QPoint(4, 4), QColor(0x80, 0x80, 0x80)},
        {"other tab: marked normal state", pclTabs, clOther.topLeft() + QPoint(4, 4), QColor(Qt::black)},
        {"bar beside the tabs", m_pclPane.get(), QPoint(1, pclTabs->geometry().center().y()), QColor(Qt::black)},
        {"marked bitmap button", pclRefresh, QPoint(1, 1), QColor(Qt::black)},
    };
    for (const SPixel& clCase : aPixels)
        EXPECT_EQ(clPanePixel(clCase.pclWidget, clCase.clPoint), clCase.clExpected) << clCase.pszWhat;
    // The tab texts are white; no check mark is drawn on the selected tab.
    const QImage clImage = pclTabs->grab().toImage();
    int iWhite = 0;
    int iBlackInSelected = 0;
    for (int x = clSelected.left() + 3; x < clSelected.right() - 2; ++x) {
        for (int y = clSelected.top() + 3; y < clSelected.bottom() - 2; ++y) {
            iWhite += clImage.pixelColor(x, y) == QColor(Qt::white) ? 1 : 0;
            iBlackInSelected += clImage.pixelColor(x, y) == QColor(Qt::black) ? 1 : 0;
        }
    }
    EXPECT_GT(iWhite, 5);
    EXPECT_EQ(iBlackInSelected, 0);
}
