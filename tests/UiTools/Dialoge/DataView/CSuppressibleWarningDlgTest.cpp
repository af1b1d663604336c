// The suppressible "Warnung" through the window requests: its box silences
// the rest of its caller's pass, and Escape counts as OK.
#include "UiTools/CWindowInteractionDataViews.h"
#include "UiTools/Dialoge/DataView/CSuppressibleWarningDlg.h"

#include "Platform/System/MessageBoxTypes.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

TEST(CSuppressibleWarningDlgTest, TheBoxSilencesTheRestOfThePassAndEscapeCountsAsOk)
{
    CWindowDataViewRequests clRequests;
    bool fSuppress = false;
    int iShown = 0;
    // Queues the answer for the next warning and must be called before the warning, which blocks.
    // fTick is copied because it is gone when the timer fires; the captured locals of the test are
    // still alive then.
    const auto vAnswerNextWarning = [&](bool fTick) {
        QTimer::singleShot(0, [&, fTick] {
            auto* pclDialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_TRUE(pclDialog);
            // Counts the dialogs that really appeared, which the suppressed call must not raise.
            ++iShown;
            EXPECT_EQ(pclDialog->windowTitle(), QStringLiteral("Warnung"));
            auto* pclText = pclDialog->findChild<QPlainTextEdit*>(QStringLiteral("1283"));
            EXPECT_TRUE(pclText->isReadOnly());
            EXPECT_TRUE(pclText->toPlainText().contains(QStringLiteral("ist kein bekannter Ressourcenname")));
            if (fTick)
                QTest::mouseClick(pclDialog->findChild<QCheckBox*>(QStringLiteral("1049")), Qt::LeftButton);
            QTest::keyClick(pclDialog, Qt::Key_Escape);
        });
    };
    const QString clStrWarning = QStringLiteral("Datensicht \"Kunden\", Feld \"Bild\", Zeile 3 :\r\n\"Möwe\" ist kein bekannter Ressourcenname");
    vAnswerNextWarning(false);
    clRequests.vSuppressibleWarning(clStrWarning, fSuppress, nullptr);
    EXPECT_FALSE(fSuppress);
    // The ticked box has to set the caller's flag even though the dialog is left with Escape.
    vAnswerNextWarning(true);
    clRequests.vSuppressibleWarning(clStrWarning, fSuppress, nullptr);
    EXPECT_TRUE(fSuppress);
    // The rest of the pass shows nothing.
    clRequests.vSuppressibleWarning(clStrWarning, fSuppress, nullptr);
    // Three calls, but only two dialogs: the third found the flag set.
    EXPECT_EQ(iShown, 2);
    // With the flag already set, DoModal must answer IDOK without opening; nothing is queued that
    // could close a dialog.
    CSuppressibleWarningDlg clSilenced(clStrWarning, &fSuppress);
    EXPECT_EQ(clSilenced.DoModal(), IDOK);
    // Escape answers OK.
    bool fNextPass = false;
    CSuppressibleWarningDlg clDialog(clStrWarning, &fNextPass);
    QTimer::singleShot(0, [&] { QTest::keyClick(&clDialog, Qt::Key_Escape); });
    EXPECT_EQ(clDialog.DoModal(), IDOK);
}
