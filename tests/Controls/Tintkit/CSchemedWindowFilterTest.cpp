// The application-wide filter: which windows it puts into the scheme when they
// first show, controls that show later inside them, and what it leaves alone.
#include "Controls/Tintkit/CSchemedWindowFilter.h"
#include "Controls/Tintkit/CTintkitStyle.h"
#include "Controls/Tintkit/SchemedWindows.h"
#include "Controls/Tintkit/TintkitColors.h"
#include "Controls/Tintkit/TintkitMarks.h"

#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <memory>

namespace {

QColor clFilterPixel(QWidget* pclWidget, const QPoint& clPoint = QPoint(3, 3))
{
    QWidget* pclWindow = pclWidget->window();
    return pclWindow->grab().toImage().pixelColor(pclWidget->mapTo(pclWindow, clPoint));
}

QColor clFilterRef(COLORREF cr)
{
    return Tintkit::clColorFromRef(cr);
}

class CSchemedWindowFilterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        vSetDefaultColors();
        m_pclFilter = std::make_unique<Tintkit::CSchemedWindowFilter>(nullptr);
    }
    void TearDown() override
    {
        m_pclFilter.reset();
        vSetDefaultColors();
    }

    static void vShow(QWidget& clWindow)
    {
        clWindow.resize(240, 160);
        clWindow.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&clWindow));
    }

    std::unique_ptr<Tintkit::CSchemedWindowFilter> m_pclFilter;
};

TEST_F(CSchemedWindowFilterTest, DialogsAndMainWindowsTakeTheSchemeWhenTheyFirstShowOthersKeepTheirLook)
{
    struct SWindowCase {
        const char* pszWhat;
        std::unique_ptr<QWidget> pclWindow;
        bool fSchemed;
    };
    auto pclOwnLook = std::make_unique<QDialog>();
    pclOwnLook->setProperty(Tintkit::pszOwnLookProperty, true);
    SWindowCase aclCases[] = {
        {"dialog", std::make_unique<QDialog>(), true},
        {"main window", std::make_unique<QMainWindow>(), true},
        {"message box", std::make_unique<QMessageBox>(QMessageBox::Information, QStringLiteral("Meldung"), QStringLiteral("Text")), false},
        {"dialog with a look of its own", std::move(pclOwnLook), false},
        {"plain window", std::make_unique<QWidget>(), false},
    };
    for (SWindowCase& clCase : aclCases) {
        auto* pclButton = new QPushButton(QStringLiteral("OK"), clCase.pclWindow.get());
        pclButton->move(100, 60);
        EXPECT_FALSE(Tintkit::fIsSchemedWindow(clCase.pclWindow.get())) << clCase.pszWhat;
        vShow(*clCase.pclWindow);
        EXPECT_EQ(Tintkit::fIsSchemedWindow(clCase.pclWindow.get()), clCase.fSchemed) << clCase.pszWhat;
        EXPECT_EQ(clFilterPixel(clCase.pclWindow.get()) == clFilterRef(0xC0C0C0), clCase.fSchemed) << clCase.pszWhat;
        if (clCase.fSchemed) {
            EXPECT_EQ(clFilterPixel(pclButton, QPoint(4, 4)), clFilterRef(0xC0C0C0)) << clCase.pszWhat;
        }
    }
}

TEST_F(CSchemedWindowFilterTest, AControlShownLaterTakesTheSchemeUnlessItKeepsItsOwnLookOrTheDialogLeavesItOut)
{
    QDialog clDialog;
    auto* pclLayout = new QVBoxLayout(&clDialog);
    auto* pclKept = new QLineEdit(&clDialog);
    pclKept->setObjectName(QStringLiteral("1086"));
    pclLayout->addWidget(pclKept);
    // The dialog names the control it leaves out itself; the filter then leaves the dialog as it is.
    vSubclassWindow(&clDialog, {1086});
    vShow(clDialog);
    const QColor clQtBase = QLineEdit().palette().color(QPalette::Base);
    ASSERT_NE(clQtBase, clFilterRef(0xE7FBFF));
    EXPECT_EQ(clFilterPixel(pclKept, QPoint(5, 5)), clQtBase);

    auto* pclPage = new QWidget;
    auto* pclLater = new QLineEdit(pclPage);
    auto* pclOwnLook = new QLineEdit(pclPage);
    pclOwnLook->move(0, 40);
    pclOwnLook->setProperty(Tintkit::pszOwnLookProperty, true);
    auto* pclLaterKept = new QLineEdit(pclPage);
    pclLaterKept->setObjectName(QStringLiteral("1086"));
    pclLaterKept->move(0, 80);
    pclLayout->addWidget(pclPage);
    pclPage->show();
    QApplication::processEvents();
    EXPECT_EQ(clFilterPixel(pclLater, QPoint(5, 5)), clFilterRef(0xE7FBFF));
    EXPECT_EQ(clFilterPixel(pclOwnLook, QPoint(5, 5)), clQtBase);
    EXPECT_EQ(clFilterPixel(pclLaterKept, QPoint(5, 5)), clQtBase);

    // A scheme change reaches the control that came later.
    vSetBkColor_Crf(2, 0x00FFFF);
    vSetBrushColor_Crf(2, 0x00FFFF);
    QApplication::processEvents();
    EXPECT_EQ(clFilterPixel(pclLater, QPoint(5, 5)), clFilterRef(0x00FFFF));
    EXPECT_EQ(clFilterPixel(pclOwnLook, QPoint(5, 5)), clQtBase);
}

TEST_F(CSchemedWindowFilterTest, AFormInAMainWindowKeepsTheControlsItLeavesOut)
{
    QMainWindow clWindow;
    auto* pclForm = new QWidget;
    auto* pclLayout = new QVBoxLayout(pclForm);
    auto* pclSchemed = new QLineEdit(pclForm);
    auto* pclOwnColours = new QLineEdit(pclForm);
    pclOwnColours->setObjectName(QStringLiteral("1008"));
    QPalette clOwn = pclOwnColours->palette();
    clOwn.setColor(QPalette::Base, QColor(0x12, 0x34, 0x56));
    pclOwnColours->setPalette(clOwn);
    pclLayout->addWidget(pclSchemed);
    pclLayout->addWidget(pclOwnColours);
    vSubclassWindow(pclForm, {1008});
    clWindow.setCentralWidget(pclForm);
    vShow(clWindow);
    auto* pclLater = new QLineEdit(pclOwnColours);
    pclLater->move(0, 0);
    pclLater->show();
    QApplication::processEvents();

    ASSERT_TRUE(Tintkit::fIsSchemedWindow(&clWindow));
    EXPECT_EQ(clFilterPixel(pclForm, QPoint(1, 1)), clFilterRef(0xC0C0C0));
    EXPECT_EQ(clFilterPixel(pclSchemed, QPoint(5, 5)), clFilterRef(0xE7FBFF));
    EXPECT_EQ(pclOwnColours->palette().color(QPalette::Base), QColor(0x12, 0x34, 0x56));
    EXPECT_NE(pclLater->style(), Tintkit::CTintkitStyle::pclInstance()) << "shown later inside the control left out";

    // A scheme change renews the form and still passes the control by.
    vSetBkColor_Crf(2, 0x00FFFF);
    vSetBrushColor_Crf(2, 0x00FFFF);
    QApplication::processEvents();
    EXPECT_EQ(clFilterPixel(pclSchemed, QPoint(5, 5)), clFilterRef(0x00FFFF));
    EXPECT_EQ(pclOwnColours->palette().color(QPalette::Base), QColor(0x12, 0x34, 0x56));
}

} // namespace
