// The colour scheme a program's start-up gives its dialogs: a real dialog
// shows the scheme's colours when it opens and the new ones after a scheme
// change, while its source editor keeps its own colours and the message
// dialog keeps the platform's look. The data model's dialogs are in the scheme
// as soon as they are built and show a scheme loaded from its file.
#include "UiTools/CPellmoorExceptionDlg.h"
#include "UiTools/CWindowInteraction.h"
#include "UiTools/Dialoge/CBoundVariableWarningDlg.h"
#include "UiTools/Dialoge/CColorPickerDlg.h"
#include "UiTools/Dialoge/CExtPrgOutputDlg.h"
#include "UiTools/Dialoge/CImportCompletedDlg.h"
#include "UiTools/Dialoge/CTextEditDlg.h"
#include "UiTools/Dialoge/DataView/CSuppressibleWarningDlg.h"

#include "BasicTools/CScriptedInteraction.h"
#include "Controls/Tintkit/CSchemedWindowFilter.h"
#include "Controls/Tintkit/SchemedWindows.h"
#include "Controls/Tintkit/TintkitColors.h"
#include "Exception/CPellmoorException.h"
#include "Platform/System/MessageBoxTypes.h"
#include "Syntaxpane/CHtmlCodeView.h"
#include "Syntaxpane/CSyntaxColors.h"
#include "support/DarkScheme.h"
#include "support/TempDirFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

// Colours are judged by the pixels a window really paints. This helper renders the whole top-level
// window and reads the point mapped from the widget into it, so a child is seen together with what
// its parents paint behind it. The fixture sets the default colours before each test, then starts
// the window interaction, and afterwards removes the scheme filter and resets the colours. In
// between, the tests build dialogs, change or load colours and compare single pixels chosen to lie
// clear of text.
QColor clSchemeShown(QWidget* pclWidget, const QPoint& clPoint)
{
    QWidget* pclWindow = pclWidget->window();
    return pclWindow->grab().toImage().pixelColor(pclWidget->mapTo(pclWindow, clPoint));
}

class CWindowInteractionSchemeTest : public TempDirFixture {
protected:
    void SetUp() override
    {
        vSetDefaultColors();
        // As each program with windows starts.
        fInstallWindowInteraction();
    }
    // findChild gives null when the application has no such filter, and deleting null does
    // nothing. Otherwise the delete also detaches the filter from the application.
    void TearDown() override
    {
        // The scheme stays with this test, not with the ones after it.
        delete QCoreApplication::instance()->findChild<Tintkit::CSchemedWindowFilter*>();
        vSetDefaultColors();
    }

    // As a member it exists before SetUp runs and until after TearDown, so it spans the whole
    // test.
    CScriptedInteraction m_clUser;
};

} // namespace

TEST_F(CWindowInteractionSchemeTest, TheTextEditDialogOpensInTheSchemeAndFollowsASchemeChangeItsEditorKeepsItsColours)
{
    CTextEditDlg clDialog(QStringLiteral("<p>Text</p>"));
    clDialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&clDialog));
    auto* pclOk = clDialog.findChild<QPushButton*>(QStringLiteral("1"));
    auto* pclView = clDialog.findChild<CHtmlCodeView*>();
    ASSERT_TRUE(pclOk && pclView);
    // Four pixels in from the lower right corner the short text does not reach, so the pixel there
    // is plain editor background.
    const QPoint clEmptyEditorPlace(pclView->viewport()->width() - 4, pclView->viewport()->height() - 4);
    // The expected colour is read from the editor itself, so the test does not depend on the value
    // of its default.
    const QColor clEditorBackground = CSyntaxColors::clToQColor(pclView->clColors().GetColor(0));
    ASSERT_NE(clEditorBackground, Tintkit::clColorFromRef(0xE7FBFF));

    EXPECT_EQ(clSchemeShown(&clDialog, QPoint(2, 2)), Tintkit::clColorFromRef(0xC0C0C0));
    EXPECT_EQ(clSchemeShown(pclOk, QPoint(0, 0)), Tintkit::clColorFromRef(0x000000)) << "the button's frame";
    EXPECT_EQ(clSchemeShown(pclView->viewport(), clEmptyEditorPlace), clEditorBackground);

    // The colours change while the dialog is open, which is the case to prove: nothing is built or
    // shown again before the next pixels are read.
    vSetBkColor_Crf(4, 0x00FF00);
    vSetBrushColor_Crf(1, 0x663322);
    // Delivers whatever events the colour change has queued for the open dialog.
    QApplication::processEvents();
    EXPECT_EQ(clSchemeShown(&clDialog, QPoint(2, 2)), Tintkit::clColorFromRef(0x663322));
    // The point lies near the button's lower edge, under the caption and inside the frame. With a
    // height of 24 the centre is row 11, and 11 + 12 - 3 gives row 20, three above the last row,
    // 23.
    EXPECT_EQ(clSchemeShown(pclOk, pclOk->rect().center() + QPoint(0, pclOk->height() / 2 - 3)), Tintkit::clColorFromRef(0x00FF00));
    EXPECT_EQ(clSchemeShown(pclView->viewport(), clEmptyEditorPlace), clEditorBackground);
}

TEST_F(CWindowInteractionSchemeTest, TheMessageDialogKeepsThePlatformsLook)
{
    const CPellmoorException clError(QStringLiteral("Meldung"));
    CPellmoorExceptionDlg clDialog(clError, MB_OK);
    clDialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&clDialog));
    // Only a difference can be asked for, as the platform's colour is not fixed. 0xC0C0C0 is what
    // the text edit dialog shows at this same point under the same start-up.
    EXPECT_NE(clSchemeShown(&clDialog, QPoint(2, 2)), Tintkit::clColorFromRef(0xC0C0C0));
}

TEST_F(CWindowInteractionSchemeTest, DialogsAreInTheSchemeWhenBuiltAndShowASchemeLoadedFromItsFile)
{
    // Each case holds a function that makes its dialog, so the dialogs are built in the test's
    // loop and can be handled alike as QDialog.
    struct SDialogCase {
        const char* pszWhat;
        std::function<std::unique_ptr<QDialog>()> fnMake;
        const char* pszButtonId;
    };
    // Declared before the list of dialogs and so destroyed after it: the suppressible warning is
    // given its address.
    bool fSuppress = false;
    const SDialogCase aclCases[] = {
        {"bound-variable warning", [] { return std::make_unique<CBoundVariableWarningDlg>(); }, "1"},
        {"colour picker", [] { return std::make_unique<CColorPickerDlg>(); }, "1"},
        {"output window", [] { return std::make_unique<CExtPrgOutputDlg>([] {}); }, "2"},
        {"import completed", [] { return std::make_unique<CImportCompletedDlg>(); }, "1"},
        {"suppressible warning", [&fSuppress] { return std::make_unique<CSuppressibleWarningDlg>(QStringLiteral("Text"), &fSuppress); }, "1"},
        {"text edit", [] { return std::make_unique<CTextEditDlg>(QStringLiteral("<p>Text</p>")); }, "1"},
    };
    // All dialogs stay alive together while the scheme is loaded, so each was built under the
    // default colours and has to take up the new ones.
    std::vector<std::unique_ptr<QDialog>> vecDialogs;
    for (const SDialogCase& clCase : aclCases) {
        vecDialogs.push_back(clCase.fnMake());
        EXPECT_TRUE(Tintkit::fIsSchemedWindow(vecDialogs.back().get())) << clCase.pszWhat << " before it shows";
    }

    // This must come after the loop that builds the dialogs and before any is shown. Loading
    // earlier would only prove that new dialogs start with the current colours.
    vLoadColors(DarkScheme::clStrSave(path(QStringLiteral("Dunkel.col"))));
    for (std::size_t i = 0; i < vecDialogs.size(); ++i) {
        QDialog* pclDialog = vecDialogs[i].get();
        pclDialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(pclDialog)) << aclCases[i].pszWhat;
        auto* pclButton = pclDialog->findChild<QPushButton*>(QString::fromLatin1(aclCases[i].pszButtonId));
        ASSERT_NE(pclButton, nullptr) << aclCases[i].pszWhat;
        EXPECT_EQ(clSchemeShown(pclDialog, QPoint(2, 2)), Tintkit::clColorFromRef(DarkScheme::crDialog)) << aclCases[i].pszWhat;
        // Three pixels in from the corner is past the button's frame but still short of its
        // caption.
        EXPECT_EQ(clSchemeShown(pclButton, QPoint(3, 3)), Tintkit::clColorFromRef(DarkScheme::crButton)) << aclCases[i].pszWhat;
        pclDialog->hide();
    }
}
