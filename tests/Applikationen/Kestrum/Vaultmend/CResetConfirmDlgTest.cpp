// The reset's confirmation: OK counts only once "Ja" stands in the edit.
#include "Applikationen/Kestrum/Vaultmend/CResetConfirmDlg.h"

#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

TEST(CResetConfirmDlgTest, OkIsEnabledExactlyWhenTheEditHoldsJa)
{
    const struct {
        const char* pszTyped;
        bool fOk;
    } aclCases[] = {{"", false}, {"ja", false}, {"JA", false}, {"Ja ", false}, {"Ja", true}};
    for (const auto& clCase : aclCases) {
        CResetConfirmDlg clDialog;
        EXPECT_EQ(clDialog.windowTitle(), QStringLiteral("Alle Telluvo!-Objekte löschen?"));
        clDialog.findChild<QLineEdit*>(QStringLiteral("1001"))->setText(QString::fromUtf8(clCase.pszTyped));
        EXPECT_EQ(clDialog.findChild<QPushButton*>(QStringLiteral("1"))->isEnabled(), clCase.fOk) << clCase.pszTyped;
        clDialog.accept();
        EXPECT_EQ(clDialog.result() == QDialog::Accepted, clCase.fOk) << clCase.pszTyped;
    }
}
