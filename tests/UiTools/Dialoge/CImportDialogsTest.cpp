// The import's two dialogs through the window interaction: the report opens
// compact the first time, and after its details were opened, resized and
// confirmed it opens with them at that size; Escape remembers nothing. The
// presentation choice answers the picked name or ends the import.
#include "Applikationen/Kestrum/Datenbank/DB/CImportRequests.h"
#include "UiTools/Dialoge/CImportCompletedDlg.h"
#include "UiTools/Dialoge/CSetPresentationDlg.h"

#include "UiTools/CWindowInteraction.h"

#include "support/TypeText.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Runs the step on the dialog once it shows.
void vInNextImportDialog(std::function<void(QDialog&)> fnStep)
{
    // The timer fires once an event loop runs, which is the modal dialog's own loop. Call this
    // before the call that opens the dialog, as that one blocks. The step is copied into the
    // timer, but what it captures by reference must live until it has run.
    QTimer::singleShot(0, [fnStep] {
        auto* pclModal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(pclModal);
        fnStep(*pclModal);
    });
}

// A missing button is a fatal failure, yet it leaves only this helper; the calling step goes on
// with its next line.
void vClickImportDialogButton(QDialog& clDialog, const char* pszId)
{
    auto* pclButton = clDialog.findChild<QPushButton*>(QString::fromLatin1(pszId));
    ASSERT_TRUE(pclButton);
    QTest::mouseClick(pclButton, Qt::LeftButton);
}

const QString s_clStrImportTestReport = QStringLiteral("<!-- Ressourcen -->\r\nLogo.gif ersetzt durch Logo_1.gif\r\n");

} // namespace

// Passes one placement through two runs: the first fills it on OK, the second opens from it and is
// left with Escape.
TEST(CImportCompletedDlg, OpensCompactFirstAndWithTheDetailsAtTheirConfirmedSizeNext)
{
    CWindowInteraction clWindows;
    // The default placement stands for a report that was never shown before.
    CInteraction::CImportReportPlacement clPlacement;
    bool fEditorShownAtStart = true;
    QString clStrShownReport;
    QSize clResized;
    vInNextImportDialog([&](QDialog& clDialog) {
        auto* pclEditorPlace = clDialog.findChild<QWidget*>("1277");
        fEditorShownAtStart = pclEditorPlace->isVisible();
        EXPECT_EQ(clDialog.width(), CImportCompletedDlg::s_iCompactWidth);
        // Button 1275 switches the details on and off, and its text changes to "<<" while they are
        // open.
        vClickImportDialogButton(clDialog, "1275");
        EXPECT_TRUE(pclEditorPlace->isVisible());
        EXPECT_EQ(clDialog.findChild<QPushButton*>("1275")->text(), QStringLiteral("&Details <<"));
        clStrShownReport = pclEditorPlace->findChild<QPlainTextEdit*>()->toPlainText();
        clDialog.resize(700, 480);
        // Keeps the size the window really took, which the next run must open with.
        clResized = clDialog.size();
        vClickImportDialogButton(clDialog, "1");
    });
    EXPECT_TRUE(clWindows.fShowImportReport(s_clStrImportTestReport, clPlacement, nullptr));
    EXPECT_FALSE(fEditorShownAtStart);
    // Looks for one line without its line end, because the report has "\r\n" while a plain text
    // edit returns "\n".
    EXPECT_TRUE(clStrShownReport.contains(QStringLiteral("Logo.gif ersetzt durch Logo_1.gif")));
    EXPECT_TRUE(clPlacement.fDetails);
    EXPECT_EQ(clPlacement.clRect.size(), QSize(700, 480));

    QSize clOpened;
    bool fEditorShown = false;
    vInNextImportDialog([&](QDialog& clDialog) {
        clOpened = clDialog.size();
        fEditorShown = clDialog.findChild<QWidget*>("1277")->isVisible();
        QTest::keyClick(&clDialog, Qt::Key_Escape);
    });
    // Copied before the call, since the dialog gets the placement by reference and could change
    // it.
    const CInteraction::CImportReportPlacement clBefore = clPlacement;
    EXPECT_FALSE(clWindows.fShowImportReport(s_clStrImportTestReport, clPlacement, nullptr));
    EXPECT_TRUE(fEditorShown);
    EXPECT_EQ(clOpened, clResized);
    EXPECT_EQ(clPlacement.fDetails, clBefore.fDetails);
    EXPECT_EQ(clPlacement.clRect, clBefore.clRect) << "Escape remembers nothing";
}

// Starts with open details at 640 x 400 and closes them before OK. The placement must then say
// that details are off and still hold 640 x 400, not the collapsed size.
TEST(CImportCompletedDlg, ClosingTheDetailsKeepsTheirSizeForNextTime)
{
    CWindowInteraction clWindows;
    CInteraction::CImportReportPlacement clPlacement{true, QRect(40, 50, 640, 400)};
    int iCollapsedHeight = 0;
    vInNextImportDialog([&](QDialog& clDialog) {
        vClickImportDialogButton(clDialog, "1275");
        iCollapsedHeight = clDialog.height();
        vClickImportDialogButton(clDialog, "1");
    });
    EXPECT_TRUE(clWindows.fShowImportReport(s_clStrImportTestReport, clPlacement, nullptr));
    // The compact height is the least height with details open, as the last check of this test
    // shows, so the window without them must be lower.
    EXPECT_LT(iCollapsedHeight, CImportCompletedDlg::s_iCompactHeight);
    EXPECT_FALSE(clPlacement.fDetails);
    EXPECT_EQ(clPlacement.clRect.size(), QSize(640, 400));

    // A placement smaller than the window without details opens at least that large.
    clPlacement = {true, QRect(40, 50, 100, 80)};
    QSize clOpened;
    vInNextImportDialog([&](QDialog& clDialog) {
        clOpened = clDialog.size();
        vClickImportDialogButton(clDialog, "1");
    });
    EXPECT_TRUE(clWindows.fShowImportReport(s_clStrImportTestReport, clPlacement, nullptr));
    // Both sides of the 100 x 80 placement are too small, so both are raised to the compact
    // measures.
    EXPECT_EQ(clOpened, QSize(CImportCompletedDlg::s_iCompactWidth, CImportCompletedDlg::s_iCompactHeight));
}

// The stored place of the report is checked against the screen the windows
// know: a place on it opens the report as it was left, details shown or not.
TEST(CImportCompletedDlg, AStoredPlacementOnTheScreenIsTakenAsItWasLeft)
{
    CWindowInteraction clWindows;
    // The maximized size is the primary screen's available area; the parser below gets it as the
    // bounds for a stored place.
    const CInteraction::CScreenFacts clScreen = clWindows.clGetScreenFacts();
    ASSERT_TRUE(QGuiApplication::primaryScreen());
    EXPECT_EQ(clScreen.clMaximized, QGuiApplication::primaryScreen()->availableGeometry().size());
    for (const bool fDetails : {true, false}) {
        SCOPED_TRACE(fDetails);
        // The first number of the stored text is the details flag, 1 or 0; the other four are the
        // same in both rounds.
        const std::optional<CInteraction::CImportReportPlacement> oclPlacement =
            CImportRequests::oclParsePlacement(QStringLiteral("%1,40,50,640,400").arg(fDetails ? 1 : 0), clScreen.clMaximized);
        ASSERT_TRUE(oclPlacement.has_value());
        // A copy that can be changed, because the report dialog writes its placement back on OK.
        CInteraction::CImportReportPlacement clPlacement = *oclPlacement;
        // Starts as the opposite of the expected value, so the check fails if the step never runs.
        bool fEditorShown = !fDetails;
        vInNextImportDialog([&](QDialog& clDialog) {
            fEditorShown = clDialog.findChild<QWidget*>("1277")->isVisible();
            vClickImportDialogButton(clDialog, "1");
        });
        EXPECT_TRUE(clWindows.fShowImportReport(s_clStrImportTestReport, clPlacement, nullptr));
        EXPECT_EQ(fEditorShown, fDetails);
    }
}

// Picks a name by typing and confirms, then leaves the dialog once with its cancel button and once
// with Escape.
TEST(CSetPresentationDlg, AnswersThePickedNameOrEndsTheImport)
{
    CWindowInteraction clWindows;
    CInteraction::CPresentationChoice clChoice;
    // The order tells the sorting apart: by plain character codes "Zoo" would come before "firma",
    // but case is ignored, and "Übersicht" comes after "Zoo" rather than under U.
    clChoice.clStrAryNames = {QStringLiteral("Zoo"), QStringLiteral("Übersicht"), QStringLiteral("firma")};
    QStringList clStrAryShown;
    QString clStrFirst, clStrLabel, clStrCancel, clStrTitle;
    vInNextImportDialog([&](QDialog& clDialog) {
        clStrTitle = clDialog.windowTitle();
        auto* pclCombo = clDialog.findChild<QComboBox*>("1031");
        for (int i = 0; i < pclCombo->count(); ++i)
            clStrAryShown << pclCombo->itemText(i);
        clStrFirst = pclCombo->currentText();
        clStrLabel = clDialog.findChild<QLabel*>("1033")->text();
        clStrCancel = clDialog.findChild<QPushButton*>("2")->text();
        // The box starts on "firma", so typing "Üb" has to move it to the last entry for
        // "Übersicht" to be the answer.
        vTypeText(pclCombo, QStringLiteral("Üb"));
        vClickImportDialogButton(clDialog, "1");
    });
    EXPECT_TRUE(clWindows.fChoosePresentation(clChoice, nullptr));
    EXPECT_EQ(clStrTitle, QStringLiteral("Präsentationslose Dokumente"));
    EXPECT_EQ(clStrAryShown, (QStringList{"firma", "Zoo", "Übersicht"}));
    EXPECT_EQ(clStrFirst, QStringLiteral("firma"));
    EXPECT_EQ(clStrLabel, QStringLiteral("Welcher &Präsentation sollen diese Dokumente zugewiesen werden?"));
    EXPECT_EQ(clStrCancel, QStringLiteral("Import abbrechen"));
    EXPECT_EQ(clChoice.clStrChosen, QStringLiteral("Übersicht"));

    // Removes the answer of the first run; the final check then shows that neither way of
    // cancelling writes a name.
    clChoice.clStrChosen.clear();
    vInNextImportDialog([](QDialog& clDialog) { vClickImportDialogButton(clDialog, "2"); });
    EXPECT_FALSE(clWindows.fChoosePresentation(clChoice, nullptr));
    vInNextImportDialog([](QDialog& clDialog) { QTest::keyClick(&clDialog, Qt::Key_Escape); });
    EXPECT_FALSE(clWindows.fChoosePresentation(clChoice, nullptr));
    EXPECT_TRUE(clChoice.clStrChosen.isEmpty());
}
