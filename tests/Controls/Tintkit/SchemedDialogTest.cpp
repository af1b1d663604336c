// Dialogs put into the scheme, grabbed and looked at pixel by pixel: what
// each control paints, and how the mouse and the focus change it.
#include "Controls/Tintkit/CTintkitStyle.h"
#include "Controls/Tintkit/SchemedWindows.h"
#include "Controls/Tintkit/TintkitColors.h"
#include "Controls/Tintkit/TintkitMarks.h"
#include "Controls/Tintkit/SchemedDialogFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QFontMetrics>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

TEST_F(SchemedDialogTest, PushButtonIsDrawnNormalHotAndPressedByTheMouse)
{
    QPushButton* pclOther = pclAdd<QPushButton>(QStringLiteral("Andere"));
    QPushButton* pclButton = pclAdd<QPushButton>(QStringLiteral("OK"));
    pclButton->setDefault(true);
    pclButton->setMinimumHeight(30);
    vShowSchemed();
    // Hot and pressed get colours of their own, to tell them apart.
    vSetBkColorEx_Crf(4, 2, 0x0000FF);
    vSetBkColorEx_Crf(4, 3, 0x00FF00);
    const QPoint clFace(3, 3);

    EXPECT_EQ(clPixel(pclButton, clFace), clRef(0xC0C0C0));
    EXPECT_EQ(clPixel(pclButton, QPoint(0, 0)), clRef(0x000000));
    // The default button has a second frame, the other none.
    EXPECT_EQ(clPixel(pclButton, QPoint(1, 10)), clRef(0x000000));
    EXPECT_EQ(clPixel(pclOther, QPoint(1, 10)), clRef(0xC0C0C0));

    QTest::mouseMove(pclButton, pclButton->rect().center());
    QApplication::processEvents();
    EXPECT_EQ(clPixel(pclButton, clFace), clRef(0x0000FF)) << "hot";
    QTest::mousePress(pclButton, Qt::LeftButton, Qt::NoModifier, pclButton->rect().center());
    EXPECT_EQ(clPixel(pclButton, clFace), clRef(0x00FF00)) << "pressed";
    QTest::mouseRelease(pclButton, Qt::LeftButton, Qt::NoModifier, pclButton->rect().center());
    QTest::mouseMove(pclOther, pclOther->rect().center());
    QApplication::processEvents();
    EXPECT_EQ(clPixel(pclButton, clFace), clRef(0xC0C0C0)) << "left again";
    EXPECT_EQ(clPixel(pclOther, clFace), clRef(0x0000FF));
}

TEST_F(SchemedDialogTest, ReportListHasRowColoursGridSelectionAndHeader)
{
    QTreeWidget* pclList = pclAdd<QTreeWidget>();
    pclList->setRootIsDecorated(false);
    pclList->setColumnCount(2);
    pclList->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Farbe")});
    pclList->setMinimumHeight(200);
    pclList->header()->setStretchLastSection(false);
    pclList->setColumnWidth(0, 80);
    pclList->setColumnWidth(1, 120);
    for (const char* pszName : {"Eins", "Zwei", "Drei"})
        pclList->addTopLevelItem(new QTreeWidgetItem({QString::fromLatin1(pszName), QStringLiteral("\x01" "FF0000")}));
    QLineEdit* pclOther = pclAdd<QLineEdit>();
    vShowSchemed();

    QWidget* pclViewport = pclList->viewport();
    const QRect clRow0 = pclList->visualItemRect(pclList->topLevelItem(0));
    const QRect clRow1 = pclList->visualItemRect(pclList->topLevelItem(1));
    const int iHeight = clRow0.height();
    const int iX = pclList->header()->sectionSize(0) + pclList->header()->sectionSize(1) + 10;
    struct SRow {
        const char* pszWhat;
        QPoint clPoint;
        COLORREF crExpected;
    };
    const SRow aRows[] = {
        {"even row", QPoint(40, clRow0.center().y()), 0xDEEBEF},
        {"odd row", QPoint(40, clRow1.center().y()), 0xE7FBFF},
        // The first row holds the focus frame, which covers its lines.
        {"grid line under the second row", QPoint(40, clRow1.bottom()), 0xC0C0C0},
        {"grid line at the first cell's right", QPoint(pclList->header()->sectionSize(0) - 2, clRow0.top() + 2), 0xC0C0C0},
        {"right of the last column", QPoint(iX, clRow1.center().y()), 0xE7FBFF},
        {"fifth row, below the items", QPoint(40, clRow0.top() + 4 * iHeight + iHeight / 2), 0xDEEBEF},
        {"sixth row, below the items", QPoint(40, clRow0.top() + 5 * iHeight + iHeight / 2), 0xE7FBFF},
        {"colour cell swatch", QPoint(pclList->header()->sectionPosition(1) + 3 + 10, clRow0.center().y()), 0x0000FF},
    };
    for (const SRow& clRow : aRows)
        EXPECT_EQ(clPixel(pclViewport, clRow.clPoint), clRef(clRow.crExpected)) << clRow.pszWhat;

    // A selection shows only while the list has the focus.
    pclList->setCurrentItem(pclList->topLevelItem(1));
    pclOther->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(clPixel(pclViewport, QPoint(40, clRow1.center().y() - 3)), clRef(0xE7FBFF)) << "without focus";
    QTest::mouseClick(pclViewport, Qt::LeftButton, Qt::NoModifier, QPoint(60, clRow1.center().y()));
    ASSERT_TRUE(pclList->hasFocus());
    EXPECT_EQ(clPixel(pclViewport, QPoint(40, clRow1.center().y() - 3)), clRef(0x999966)) << "with focus";

    QHeaderView* pclHeader = pclList->header();
    EXPECT_EQ(clPixel(pclHeader, QPoint(20, 2)), clRef(0x808080));
    EXPECT_EQ(clPixel(pclHeader, QPoint(pclHeader->width() - 3, 2)), clRef(0x808080)) << "beyond the sections";
}

TEST_F(SchemedDialogTest, TheCurrentCellOfATableListWithTheFocusIsFramedEvenWhenNoRowIsSelected)
{
    QTableWidget* pclTable = pclAdd<QTableWidget>(3, 2);
    pclTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    pclTable->setMinimumHeight(150);
    QLineEdit* pclOther = pclAdd<QLineEdit>();
    vShowSchemed();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_pclDialog.get()));
    pclTable->selectionModel()->setCurrentIndex(pclTable->model()->index(1, 0), QItemSelectionModel::NoUpdate);
    ASSERT_FALSE(pclTable->selectionModel()->hasSelection());
    const QRect clCell = pclTable->visualRect(pclTable->model()->index(1, 0));
    const QColor clText = clRef(Crf_GetTextColor(Tintkit::TK_ReportList));
    // The pixels along the cell's top and left edges that are drawn in the list's text colour.
    const auto fnFramePixels = [&] {
        const QImage clImage = pclTable->window()->grab().toImage();
        int iPixels = 0;
        for (int iX = clCell.left(); iX < clCell.right(); ++iX)
            iPixels += clImage.pixelColor(pclTable->viewport()->mapTo(pclTable->window(), QPoint(iX, clCell.top()))) == clText;
        for (int iY = clCell.top(); iY < clCell.bottom(); ++iY)
            iPixels += clImage.pixelColor(pclTable->viewport()->mapTo(pclTable->window(), QPoint(clCell.left(), iY))) == clText;
        return iPixels;
    };

    pclOther->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(fnFramePixels(), 0) << "without focus";
    // Shift+Tab from the edit brings the focus to the list, and its current cell shows it.
    QTest::keyClick(pclOther, Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_TRUE(pclTable->hasFocus());
    EXPECT_EQ(pclTable->currentIndex(), pclTable->model()->index(1, 0));
    EXPECT_GT(fnFramePixels(), (clCell.width() + clCell.height()) / 4) << "with focus";
}

TEST_F(SchemedDialogTest, SchemeLoadedLaterRepaintsTheDialog)
{
    QPushButton* pclButton = pclAdd<QPushButton>(QStringLiteral("OK"));
    QLineEdit* pclEdit = pclAdd<QLineEdit>();
    vShowSchemed();
    EXPECT_EQ(clPixel(m_pclDialog.get(), QPoint(1, 1)), clRef(0xC0C0C0));
    EXPECT_EQ(clPixel(pclEdit, QPoint(4, 4)), clRef(0xE7FBFF));

    QByteArray baScheme(0x40, '\0');
    auto vPut = [&baScheme](int iOffset, COLORREF cr) {
        for (int i = 0; i < 4; ++i)
            baScheme[iOffset + i] = char(cr >> (8 * i));
    };
    vPut(0x004, 0x00FFFF); // edit background
    vPut(0x020, 0x400000); // dialog fill
    vPut(0x034, 0x008000); // push button background
    vLoadColors(writeFile(QStringLiteral("Dunkel.col"), baScheme));
    QApplication::processEvents();

    EXPECT_EQ(clPixel(m_pclDialog.get(), QPoint(1, 1)), clRef(0x400000));
    EXPECT_EQ(clPixel(pclButton, QPoint(3, 3)), clRef(0x008000));
    EXPECT_EQ(clPixel(pclEdit, QPoint(4, 4)), clRef(0x00FFFF));
}

TEST_F(SchemedDialogTest, EditFieldsShowTheirStateAndAFlatFrame)
{
    QLineEdit* pclNormal = pclAdd<QLineEdit>();
    QLineEdit* pclReadOnly = pclAdd<QLineEdit>();
    pclReadOnly->setReadOnly(true);
    QLineEdit* pclMarked = pclAdd<QLineEdit>();
    pclMarked->setProperty(Tintkit::pszMarkedProperty, true);
    QLineEdit* pclDisabled = pclAdd<QLineEdit>();
    pclDisabled->setEnabled(false);
    vShowSchemed();
    vSetBkColorEx_Crf(2, 9, 0x303030);

    EXPECT_EQ(clPixel(pclNormal, QPoint(0, 0)), clRef(0xC0C0C0)) << "outer line in the dialog background";
    EXPECT_EQ(clPixel(pclNormal, QPoint(1, 5)), clRef(0x000000)) << "inner line in the edit border";
    EXPECT_EQ(clPixel(pclNormal, QPoint(3, 3)), clRef(0xE7FBFF));
    EXPECT_EQ(clPixel(pclMarked, QPoint(3, 3)), clRef(0xFFFFD0));
    EXPECT_EQ(clPixel(pclDisabled, QPoint(3, 3)), clRef(0x303030));
    EXPECT_EQ(clPixel(pclReadOnly, QPoint(3, 3)), clRef(0x303030));
}

TEST_F(SchemedDialogTest, CheckBoxWithTheFocusIsDrawnPushed)
{
    QCheckBox* pclFirst = pclAdd<QCheckBox>(QStringLiteral("Erste"));
    QCheckBox* pclSecond = pclAdd<QCheckBox>(QStringLiteral("Zweite"));
    vShowSchemed();
    vSetBkColorEx_Crf(6, 3, 0x0000FF);
    vSetBkColorEx_Crf(6, 2, 0x00FF00);
    const QPoint clInBox(3, pclFirst->height() / 2 + 5);

    pclSecond->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(clPixel(pclFirst, clInBox), clRef(0xFFFFFF));
    EXPECT_EQ(clPixel(pclSecond, clInBox), clRef(0x0000FF));
    QTest::mouseMove(pclFirst, QPoint(30, pclFirst->height() / 2));
    QApplication::processEvents();
    EXPECT_EQ(clPixel(pclFirst, clInBox), clRef(0x00FF00)) << "hot";
    QTest::mouseClick(pclFirst, Qt::LeftButton, Qt::NoModifier, QPoint(30, pclFirst->height() / 2));
    EXPECT_TRUE(pclFirst->isChecked());
    EXPECT_EQ(clPixel(pclFirst, clInBox), clRef(0x0000FF)) << "focused after the click";
}

TEST_F(SchemedDialogTest, SkippedControlsAndEmbeddedDialogsAreLeftAlone)
{
    QPushButton* pclSkipped = pclAdd<QPushButton>(QStringLiteral("Eigen"));
    pclSkipped->setObjectName(QStringLiteral("1006"));
    QPushButton* pclSchemed = pclAdd<QPushButton>(QStringLiteral("Schema"));
    pclSchemed->setObjectName(QStringLiteral("1007"));
    QDialog* pclPage = new QDialog(m_pclDialog.get(), Qt::Widget);
    QPushButton* pclOnPage = new QPushButton(QStringLiteral("Seite"), pclPage);
    m_pclLayout->addWidget(pclPage);
    vShowSchemed({1006});

    EXPECT_EQ(pclSchemed->style(), Tintkit::CTintkitStyle::pclInstance());
    EXPECT_NE(pclSkipped->style(), Tintkit::CTintkitStyle::pclInstance());
    EXPECT_NE(pclOnPage->style(), Tintkit::CTintkitStyle::pclInstance());
    vSubclassWindow(pclPage);
    EXPECT_EQ(pclOnPage->style(), Tintkit::CTintkitStyle::pclInstance());
}

TEST_F(SchemedDialogTest, GroupBoxFrameOpensForItsCaption)
{
    QGroupBox* pclGroup = pclAdd<QGroupBox>(QStringLiteral("Gruppe"));
    pclGroup->setMinimumSize(200, 80);
    QGroupBox* pclEmpty = pclAdd<QGroupBox>();
    pclEmpty->setMinimumSize(200, 60);
    vShowSchemed();
    vSetBorderColor_Crf(5, 0x0000FF);
    const int iTop = pclGroup->fontMetrics().height() / 2;
    const int iCaptionEnd = pclGroup->fontMetrics().horizontalAdvance(QStringLiteral("Gruppe")) + 6;

    EXPECT_EQ(clPixel(pclGroup, QPoint(2, iTop)), clRef(0x0000FF));
    EXPECT_EQ(clPixel(pclGroup, QPoint(iCaptionEnd + 3, iTop)), clRef(0x0000FF));
    EXPECT_EQ(clPixel(pclGroup, QPoint(0, 50)), clRef(0x0000FF));
    EXPECT_EQ(clPixel(pclGroup, QPoint(pclGroup->width() - 1, 50)), clRef(0x0000FF));
    EXPECT_EQ(clPixel(pclGroup, QPoint(100, pclGroup->height() - 1)), clRef(0x0000FF));
    EXPECT_EQ(clPixel(pclGroup, QPoint(100, 40)), clRef(0xC0C0C0)) << "transparent inside";
    // Without caption the top line is whole, half a line below the top.
    EXPECT_EQ(clPixel(pclEmpty, QPoint(30, iTop)), clRef(0x0000FF));
    EXPECT_EQ(clPixel(pclEmpty, QPoint(30, 0)), clRef(0xC0C0C0));
}

TEST_F(SchemedDialogTest, ButtonLookTabsShareOneWidthAndMarkTheSelectedTab)
{
    QTabWidget* pclTabs = pclAdd<QTabWidget>();
    pclTabs->setProperty(Tintkit::pszButtonLookProperty, true);
    pclTabs->addTab(new QWidget, QStringLiteral("A"));
    pclTabs->addTab(new QWidget, QStringLiteral("Zweite Seite"));
    pclTabs->addTab(new QWidget, QStringLiteral("C"));
    vShowSchemed();
    QTabBar* pclBar = pclTabs->tabBar();

    EXPECT_EQ(pclBar->tabRect(0).width(), pclBar->tabRect(1).width());
    EXPECT_EQ(pclBar->tabRect(2).width(), pclBar->tabRect(1).width());
    const int iWidth = pclBar->tabRect(0).width();
    pclBar->setTabText(2, QStringLiteral("Eine viel längere dritte Seite"));
    QApplication::processEvents();
    EXPECT_GT(pclBar->tabRect(0).width(), iWidth);
    EXPECT_EQ(pclBar->tabRect(0).width(), pclBar->tabRect(2).width());
    pclBar->setTabText(2, QStringLiteral("C"));
    QApplication::processEvents();
    EXPECT_EQ(pclBar->tabRect(0).width(), iWidth);

    // The selected tab carries the black check mark inside its frame.
    const QImage clImage = pclBar->grab().toImage();
    const QRect clSelected = pclBar->tabRect(0).adjusted(2, 2, -2, -2);
    int iBlack = 0;
    for (int x = clSelected.left() + 1; x < clSelected.left() + 15; ++x)
        for (int y = clSelected.top() + 1; y < clSelected.bottom(); ++y)
            iBlack += clImage.pixelColor(x, y) == QColor(Qt::black) ? 1 : 0;
    EXPECT_GT(iBlack, 3);
    EXPECT_EQ(clImage.pixelColor(clSelected.topLeft()), clRef(0x000000)) << "frame";
}

TEST_F(SchemedDialogTest, OrdinaryTabsStandLowerUnlessSelected)
{
    QTabWidget* pclTabs = pclAdd<QTabWidget>();
    pclTabs->addTab(new QWidget, QStringLiteral("Erste"));
    pclTabs->addTab(new QWidget, QStringLiteral("Zweite"));
    pclTabs->setMinimumHeight(100);
    vShowSchemed();
    vSetTextColorEx_Crf(10, 2, 0xFF0000);
    QTabBar* pclBar = pclTabs->tabBar();
    const QRect clFirst = pclBar->tabRect(0);
    const QRect clSecond = pclBar->tabRect(1);

    vSetBorderColor_Crf(10, 0x0000FF);
    EXPECT_EQ(clPixel(pclBar, QPoint(clFirst.center().x(), clFirst.top())), clRef(0x000000));
    EXPECT_EQ(clPixel(pclBar, QPoint(clSecond.center().x(), clSecond.top())), clRef(0xC0C0C0)) << "dialog shows above";
    EXPECT_EQ(clPixel(pclBar, QPoint(clSecond.center().x(), clSecond.top() + 2)), clRef(0x000000));
    // The page frame runs under the unselected tab and opens under the selected one.
    EXPECT_EQ(clPixel(pclBar, QPoint(clSecond.center().x(), clSecond.bottom())), clRef(0x0000FF));
    EXPECT_EQ(clPixel(pclBar, QPoint(clFirst.center().x(), clFirst.bottom())), clRef(0xC0C0C0));

    // The hot tab writes in the hot text colour.
    auto iCountText = [pclBar](const QRect& clRect, const QColor& clColor) {
        const QImage clImage = pclBar->grab().toImage();
        int iCount = 0;
        for (int x = clRect.left() + 2; x < clRect.right() - 1; ++x)
            for (int y = clRect.top() + 3; y < clRect.bottom() - 1; ++y)
                iCount += clImage.pixelColor(x, y) == clColor ? 1 : 0;
        return iCount;
    };
    EXPECT_EQ(iCountText(clSecond, QColor(0, 0, 0xFF)), 0);
    QTest::mouseMove(pclBar, clSecond.center());
    QApplication::processEvents();
    EXPECT_GT(iCountText(clSecond, QColor(0, 0, 0xFF)), 5);
}

TEST_F(SchemedDialogTest, ReportRowsShowTheUnderscoresOfTheirTexts)
{
    QTreeWidget* pclList = pclAdd<QTreeWidget>();
    pclList->setRootIsDecorated(false);
    pclList->setHeaderLabels({QStringLiteral("Datei")});
    pclList->addTopLevelItem(new QTreeWidgetItem({QStringLiteral("bild_001.jpg")}));
    vShowSchemed();
    const QRect clRow = pclList->visualItemRect(pclList->topLevelItem(0));
    const QFontMetrics clMetrics(pclList->font());
    const int iX = clRow.left() + 3 + clMetrics.horizontalAdvance(QStringLiteral("bild")) + clMetrics.horizontalAdvance(u'_') / 2;
    const QImage clImage = pclList->viewport()->grab().toImage();
    // Below the baseline, above the row's last line, the underscore is drawn in the text's colour.
    const int iBaseline = clRow.top() + (clRow.height() - 1 - clMetrics.height()) / 2 + clMetrics.ascent();
    bool fDrawn = false;
    for (int iY = iBaseline + 1; iY < clRow.bottom(); ++iY)
        fDrawn = fDrawn || clImage.pixelColor(iX, iY).lightness() < 100;
    EXPECT_TRUE(fDrawn) << "row height " << clRow.height() << ", font height " << clMetrics.height();
}

TEST_F(SchemedDialogTest, TreeSelectionKeepsTheBackgroundAndProgressBarUsesItsColour)
{
    QTreeWidget* pclTree = pclAdd<QTreeWidget>();
    pclTree->setHeaderHidden(true);
    QTreeWidgetItem* pclRoot = new QTreeWidgetItem({QStringLiteral("Wurzel")});
    pclTree->addTopLevelItem(pclRoot);
    pclRoot->addChild(new QTreeWidgetItem({QStringLiteral("Kind")}));
    pclRoot->setExpanded(true);
    QProgressBar* pclProgress = pclAdd<QProgressBar>();
    pclProgress->setRange(0, 100);
    pclProgress->setValue(50);
    pclProgress->setTextVisible(false);
    vShowSchemed();
    pclTree->setFocus();
    pclTree->setCurrentItem(pclRoot);
    QApplication::processEvents();

    vSetBorderColor_Crf(8, 0x0000FF);
    EXPECT_EQ(clPixel(pclTree, QPoint(0, 20)), clRef(0xC0C0C0)) << "outer frame line";
    EXPECT_EQ(clPixel(pclTree, QPoint(1, 20)), clRef(0x0000FF)) << "inner frame line";
    const QRect clRow = pclTree->visualItemRect(pclRoot);
    EXPECT_EQ(clPixel(pclTree->viewport(), QPoint(clRow.right() - 3, clRow.center().y())), clRef(0xC0C0C0));
    // The built-in scheme's white selected text would not read on the silver
    // ground: the scheme keeps it, the tree writes in navy.
    EXPECT_EQ(Crf_GetTextColorEx(8, Tintkit::TK_Selected), COLORREF(0xFFFFFF));
    EXPECT_EQ(pclTree->palette().color(QPalette::HighlightedText), QColor(0x00, 0x00, 0x80));
    EXPECT_EQ(clPixel(pclProgress, QPoint(5, pclProgress->height() / 2)), clRef(0x660000));
    EXPECT_EQ(clPixel(pclProgress, QPoint(pclProgress->width() - 5, pclProgress->height() / 2)), clRef(0xC0C0C0));
}

TEST_F(SchemedDialogTest, TheTreesSelectedTextIsTheSchemesWhereItReadsOnTheGround)
{
    struct Case {
        COLORREF crGround;
        COLORREF crSelected;
        QColor clShown;
    } const aclCases[] = {
        {0xC0C0C0, 0xFFFFFF, QColor(0x00, 0x00, 0x80)},
        {0xC0C0C0, 0x0000FF, clRef(0x0000FF)},
        {0x202020, 0x000000, QColor(0xFF, 0xFF, 0x99)},
        {0x202020, 0xFFFFFF, clRef(0xFFFFFF)},
    };
    QTreeWidget* pclTree = pclAdd<QTreeWidget>();
    vShowSchemed();
    for (const Case& clCase : aclCases) {
        vSetBkColorEx_Crf(8, 0, clCase.crGround);
        vSetTextColorEx_Crf(8, Tintkit::TK_Selected, clCase.crSelected);
        vSubclassWindow(m_pclDialog.get());
        EXPECT_EQ(pclTree->palette().color(QPalette::HighlightedText), clCase.clShown) << std::hex << clCase.crSelected;
    }
}

} // namespace

namespace {

QIcon clSolidIcon(const QColor& clColor)
{
    QPixmap clPixmap(16, 16);
    clPixmap.fill(clColor);
    return QIcon(clPixmap);
}

TEST_F(SchemedDialogTest, BitmapButtonsAndMarkedStatics)
{
    QPushButton* pclPicture = pclAdd<QPushButton>();
    pclPicture->setIcon(clSolidIcon(Qt::green));
    pclPicture->setFixedSize(40, 30);
    QPushButton* pclDisabled = pclAdd<QPushButton>();
    pclDisabled->setIcon(clSolidIcon(Qt::green));
    pclDisabled->setFixedSize(40, 30);
    pclDisabled->setEnabled(false);
    QPushButton* pclMarked = pclAdd<QPushButton>();
    pclMarked->setIcon(clSolidIcon(Qt::green));
    pclMarked->setFixedSize(40, 30);
    pclMarked->setProperty(Tintkit::pszMarkedProperty, true);
    QLabel* pclMarkedText = pclAdd<QLabel>(QStringLiteral("Navigation"));
    pclMarkedText->setProperty(Tintkit::pszMarkedProperty, true);
    QLabel* pclText = pclAdd<QLabel>(QStringLiteral("Text"));
    vShowSchemed();
    vSetBrushColor_Crf(3, 0x00FFFF);

    EXPECT_EQ(clPixel(pclPicture, QPoint(20, 15)), QColor(Qt::green));
    EXPECT_EQ(clPixel(pclPicture, QPoint(3, 3)), clRef(0xC0C0C0));
    // A disabled image is a flat silhouette in the disabled text colour.
    EXPECT_EQ(clPixel(pclDisabled, QPoint(20, 15)), clRef(0x808080));
    EXPECT_EQ(clPixel(pclMarked, QPoint(3, 3)), clRef(0x000000)) << "marked area, state 1";
    EXPECT_EQ(clPixel(pclMarkedText, QPoint(pclMarkedText->width() - 2, 2)), clRef(0x000000));
    EXPECT_EQ(pclMarkedText->palette().color(QPalette::WindowText), clRef(0xFFFFFF));
    // The brush change redraws the statics in the new fill.
    QApplication::processEvents();
    EXPECT_EQ(clPixel(pclText, QPoint(pclText->width() - 2, 2)), clRef(0x00FFFF));
}

TEST_F(SchemedDialogTest, HeaderColumnUnderTheMouseIsHot)
{
    QTreeWidget* pclList = pclAdd<QTreeWidget>();
    pclList->setRootIsDecorated(false);
    pclList->setHeaderLabels({QStringLiteral("Erste"), QStringLiteral("Zweite")});
    pclList->setColumnWidth(0, 120);
    pclList->addTopLevelItem(new QTreeWidgetItem({QStringLiteral("a"), QStringLiteral("b")}));
    vShowSchemed();
    vSetTextColorEx_Crf(13, 2, 0x0000FF);
    QHeaderView* pclHeader = pclList->header();
    const QRect clFirst(0, 0, 120, pclHeader->height());

    auto iCountRed = [pclHeader, &clFirst]() {
        const QImage clImage = pclHeader->grab().toImage();
        int iCount = 0;
        for (int x = clFirst.left(); x < clFirst.right(); ++x)
            for (int y = clFirst.top(); y < clFirst.bottom(); ++y)
                iCount += clImage.pixelColor(x, y) == QColor(0xFF, 0, 0) ? 1 : 0;
        return iCount;
    };
    EXPECT_EQ(iCountRed(), 0);
    QTest::mouseMove(pclHeader->viewport(), clFirst.center());
    QApplication::processEvents();
    EXPECT_GT(iCountRed(), 5);
    // Within 7 pixels of the divider no column is hot.
    QTest::mouseMove(pclHeader->viewport(), QPoint(clFirst.right() - 5, clFirst.center().y()));
    QApplication::processEvents();
    EXPECT_EQ(iCountRed(), 0);
}

} // namespace

namespace {

TEST_F(SchemedDialogTest, MarkedButtonTabsUseTheNavigationFontAndBlackTabsAWhiteMark)
{
    QTabBar* pclMarked = pclAdd<QTabBar>();
    pclMarked->setProperty(Tintkit::pszButtonLookProperty, true);
    pclMarked->setProperty(Tintkit::pszMarkedProperty, true);
    pclMarked->addTab(QStringLiteral("Navigation"));
    QTabBar* pclPlain = pclAdd<QTabBar>();
    pclPlain->setProperty(Tintkit::pszButtonLookProperty, true);
    pclPlain->addTab(QStringLiteral("Erste"));
    pclPlain->addTab(QStringLiteral("Zweite"));
    vSetFont(QStringLiteral("DejaVu Sans"));
    vSetBkColor_Crf(10, 0x000000);
    vShowSchemed();

    EXPECT_EQ(pclMarked->font().family(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(pclMarked->font().pixelSize(), 11);
    EXPECT_EQ(pclMarked->font().weight(), QFont::Bold);
    const QRect clMarkedFrame = pclMarked->tabRect(0).adjusted(2, 2, -2, -2);
    EXPECT_EQ(clPixel(pclMarked, clMarkedFrame.topLeft() + QPoint(3, 3)), clRef(0x808080)) << "selected: marked area, pressed";

    const QImage clImage = pclPlain->grab().toImage();
    const QRect clSelected = pclPlain->tabRect(0).adjusted(2, 2, -2, -2);
    int iWhite = 0;
    for (int x = clSelected.left() + 1; x < clSelected.left() + 15; ++x)
        for (int y = clSelected.top() + 1; y < clSelected.bottom(); ++y)
            iWhite += clImage.pixelColor(x, y) == QColor(Qt::white) ? 1 : 0;
    EXPECT_GT(iWhite, 3);
}

TEST_F(SchemedDialogTest, SeparatorsAreNotDrawnAndSunkenStaticsGetAFlatFrame)
{
    QFrame* pclLine = pclAdd<QFrame>();
    pclLine->setFrameShape(QFrame::HLine);
    pclLine->setFrameShadow(QFrame::Sunken);
    pclLine->setFixedHeight(6);
    QLabel* pclSunken = pclAdd<QLabel>(QStringLiteral("Eingerahmt"));
    pclSunken->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    vShowSchemed();
    vSetBorderColor_Crf(3, 0x0000FF);

    for (int y = 0; y < pclLine->height(); ++y)
        EXPECT_EQ(clPixel(pclLine, QPoint(20, y)), clRef(0xC0C0C0)) << "row " << y;
    EXPECT_EQ(clPixel(pclSunken, QPoint(0, 5)), clRef(0x0000FF));
    EXPECT_EQ(clPixel(pclSunken, QPoint(1, 5)), clRef(0xC0C0C0));
}

} // namespace

namespace {

TEST_F(SchemedDialogTest, ClosedDialogsLeaveTheRegisterAndSecondCallsChangeNothing)
{
    auto pclGone = std::make_unique<QDialog>();
    new QPushButton(QStringLiteral("Weg"), pclGone.get());
    vSubclassWindow(pclGone.get());
    pclGone.reset();
    QPushButton* pclButton = pclAdd<QPushButton>(QStringLiteral("OK"));
    vShowSchemed();
    vSubclassWindow(m_pclDialog.get());

    vSetBrushColor_Crf(1, 0x123456);
    QApplication::processEvents();
    EXPECT_EQ(clPixel(m_pclDialog.get(), QPoint(1, 1)), clRef(0x123456));
    EXPECT_EQ(clPixel(pclButton, QPoint(3, 3)), clRef(0xC0C0C0));
}

} // namespace
