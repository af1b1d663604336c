// The check's dialog on the offscreen platform: the boxes show the switches,
// a run writes its protocol into the window, and the cancel button stops a
// run that is going on.
#include "DbauditProject.h"

#include "Applikationen/Kestrum/Dbaudit/CDbauditDlg.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

class CDbauditDlgTest : public CDbauditProject {
protected:
    void SetUp() override
    {
        CDbauditProject::SetUp();
        // A dangling document, so that a correction changes something.
        vExecute(QStringLiteral("UPDATE DOCUMENT SET TemplateId = 999 WHERE ID = %1").arg(m_lImpressum));
    }

    template <class T>
    T* pclControl(const char* pszId)
    {
        return m_clDialog.findChild<T*>(QString::fromUtf8(pszId));
    }
    QString cStrProtocol() { return pclControl<QPlainTextEdit>("6001")->toPlainText(); }

    CDbauditDlg m_clDialog{&m_clDatabase, &m_clInterface};
};

TEST_F(CDbauditDlgTest, TheBoxesShowTheSwitchesAndTheirClicksSetThem)
{
    m_clDialog.vSetSwitches(true, false, true);
    EXPECT_EQ(m_clDialog.windowTitle(), QStringLiteral("BORVANE Telluvo! Datenbankprüfung"));
    EXPECT_FALSE(pclControl<QCheckBox>("6000")->isChecked());
    EXPECT_FALSE(pclControl<QCheckBox>("6003")->isChecked());
    EXPECT_TRUE(pclControl<QCheckBox>("6004")->isChecked());

    // "&Fehler korrigieren" on: the run corrects and deletes.
    pclControl<QCheckBox>("6000")->click();
    pclControl<QPushButton>("6002")->click();
    EXPECT_TRUE(cStrProtocol().startsWith(QStringLiteral("BORVANE Telluvo! Datenbank-Konsistenzüberprüfung\n")));
    EXPECT_FALSE(cStrProtocol().contains(QStringLiteral("Überprüfe referenzielle Integrität")));
    EXPECT_TRUE(m_clDialog.fGetResult());
    EXPECT_EQ(pclControl<QPushButton>("2")->text(), QStringLiteral("Beenden"));
    EXPECT_TRUE(pclControl<QPushButton>("6002")->isEnabled());
}

TEST_F(CDbauditDlgTest, TheCancelButtonStopsARunningCheckWithoutClosingTheDialog)
{
    m_clDialog.vSetSwitches(true, true, true);
    m_clDialog.show();
    QPushButton* pclCancel = pclControl<QPushButton>("2");
    // The click arrives while the run keeps the dialog alive.
    QTimer::singleShot(0, pclCancel, [pclCancel] { pclCancel->click(); });
    pclControl<QPushButton>("6002")->click();

    EXPECT_TRUE(cStrProtocol().startsWith(QStringLiteral("BORVANE Telluvo! Datenbank-Konsistenzüberprüfungssimulation")));
    EXPECT_FALSE(cStrProtocol().contains(QStringLiteral("Konsistenzprüfung abgeschlossen.")));
    EXPECT_TRUE(m_clDialog.isVisible());
    EXPECT_FALSE(m_clDialog.fIsRunning());
    EXPECT_TRUE(pclCancel->isEnabled());
    EXPECT_EQ(lScalar(QStringLiteral("SELECT Count(*) FROM DOCUMENT WHERE ID = %1").arg(m_lImpressum)), 1);
    // Now the button closes it.
    pclCancel->click();
    EXPECT_FALSE(m_clDialog.isVisible());
}

} // namespace
