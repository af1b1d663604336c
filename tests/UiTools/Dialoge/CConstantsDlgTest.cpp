// The constants manager on a real project database, opened through the
// window interaction and driven with real key and mouse events; message
// boxes and the colour picker answer through a scripted interaction.
#include "UiTools/Dialoge/CConstantsDlg.h"
#include "UiTools/Dialoge/CConstantValueEdit.h"
#include "UiTools/Dialoge/CNewConstantDlg.h"

#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/DB/CProjectDatabase.h"
#include "Applikationen/Kestrum/Datenbank/DBSystem/CDBSystem.h"
#include "BasicTools/CScriptedInteraction.h"
#include "Platform/Dao/CDaoDatabase.h"
#include "Platform/Dao/CDaoWorkspace.h"
#include "Platform/System/MessageBoxTypes.h"
#include "UiTools/CWindowInteraction.h"

#include "support/TempDirFixture.h"
#include "support/TypeText.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <functional>

namespace {

class CConstantsRenotifyCount : public CApplikationInterface {
public:
    void vRenotifyManager() override { ++m_iRenotified; }
    int m_iRenotified = 0;
};

// Answers the colour picker with a fixed colour and records what it was asked.
class CConstantsUser : public CScriptedInteraction {
public:
    bool fChooseColor(QString& clStrColor, const QString& clStrTitle) override
    {
        m_clStrColorAsked = clStrColor + u'|' + clStrTitle;
        clStrColor = QStringLiteral("#336699");
        return true;
    }
    QString m_clStrColorAsked;
};

class CConstantsDlgTest : public TempDirFixture {
protected:
    void SetUp() override
    {
        CProjectDatabase::vOpen(m_clDatabase, path(QStringLiteral("Kestrum.mdb")));
        m_clConstants.vInit(&m_clDatabase, &m_clInterface);
        m_clConstants.vOpen();
        m_clConstants.lNewConstant(QStringLiteral("Breite"), CDBSystem::TypeNumber);
        m_clConstants.lNewConstant(QStringLiteral("Firma"), CDBSystem::TypeText);
        m_clConstants.Requery();
    }
    void TearDown() override
    {
        m_clConstants.Close();
        m_clDatabase.Close();
    }

    // Opens the manager through the window interaction and runs the steps on it once it shows.
    void vRunManager(std::function<void(CConstantsDlg&)> fnSteps)
    {
        QTimer::singleShot(0, [fnSteps] {
            auto* pclDialog = qobject_cast<CConstantsDlg*>(QApplication::activeModalWidget());
            ASSERT_TRUE(pclDialog);
            fnSteps(*pclDialog);
            if (pclDialog->isVisible())
                pclDialog->done(IDCANCEL);
        });
        CWindowInteraction().vShowConstantsManager(m_clConstants, nullptr);
    }

    static QTreeWidgetItem* pclConstantsRow(CConstantsDlg& clDialog, const QString& clStrName)
    {
        const QList<QTreeWidgetItem*> aclRows = clDialog.findChild<QTreeWidget*>("1209")->findItems(clStrName, Qt::MatchExactly);
        return aclRows.value(0);
    }

    static void vClickConstants(QWidget& clDialog, const char* pszId)
    {
        auto* pclButton = clDialog.findChild<QPushButton*>(QString::fromLatin1(pszId));
        ASSERT_TRUE(pclButton);
        QTest::mouseClick(pclButton, Qt::LeftButton);
    }

    // The stored value of a constant, read again from the database.
    QString cStrStoredConstant(const QString& clStrName, bool fValue = true)
    {
        CDBSystem clRead(&m_clDatabase);
        clRead.vInit(&m_clDatabase, &m_clInterface);
        clRead.vOpen();
        for (; !clRead.IsEOF(); clRead.MoveNext())
            if (clRead.m_clStrName == clStrName)
                return fValue ? clRead.m_clStrValue : clRead.m_clStrName;
        return QString();
    }

    CConstantsUser m_clUser;
    CConstantsRenotifyCount m_clInterface;
    CDaoWorkspace m_clWorkspace;
    CDaoDatabase m_clDatabase{&m_clWorkspace};
    CDBSystem m_clConstants{&m_clDatabase};
};

} // namespace

TEST_F(CConstantsDlgTest, ANumberRefusesLettersAndBeendenWhileEditingStoresAndStaysOpen)
{
    bool fOpenAfterFirst = false, fEditorShownAfterFirst = true;
    QString clStrEdited, clStrInformation;
    vRunManager([&](CConstantsDlg& clDialog) {
        EXPECT_EQ(clDialog.windowTitle(), QStringLiteral("Konstantenverwaltung"));
        clStrInformation = clDialog.findChild<QPlainTextEdit*>("1210")->toPlainText();
        clDialog.findChild<QTreeWidget*>("1209")->setCurrentItem(pclConstantsRow(clDialog, QStringLiteral("Breite")));
        vClickConstants(clDialog, "1052");
        auto* pclEditor = clDialog.findChild<CConstantValueEdit*>("1211");
        ASSERT_TRUE(pclEditor->isVisible());
        EXPECT_FALSE(clDialog.findChild<QPushButton*>("1053")->isEnabled()) << "the commands wait for the edit";
        QTest::keyClick(pclEditor, Qt::Key_End);
        vTypeText(pclEditor, QStringLiteral("7ä"));
        clStrEdited = pclEditor->text();
        vClickConstants(clDialog, "1");
        fOpenAfterFirst = clDialog.isVisible();
        fEditorShownAfterFirst = pclEditor->isVisible();
        vClickConstants(clDialog, "1");
    });
    EXPECT_TRUE(clStrInformation.startsWith(QStringLiteral("Ganzzahl ohne Längenbeschränkung")));
    EXPECT_EQ(clStrEdited, QStringLiteral("123457")) << "the letter is refused, the digit taken";
    EXPECT_TRUE(fOpenAfterFirst);
    EXPECT_FALSE(fEditorShownAfterFirst);
    EXPECT_EQ(cStrStoredConstant(QStringLiteral("Breite")), QStringLiteral("123457"));
    EXPECT_EQ(m_clInterface.m_iRenotified, 1) << "a change shows the managers again";
}

TEST_F(CConstantsDlgTest, ATakenNameIsRefusedAndEscapeDropsAnEdit)
{
    vRunManager([&](CConstantsDlg& clDialog) {
        clDialog.findChild<QTreeWidget*>("1209")->setCurrentItem(pclConstantsRow(clDialog, QStringLiteral("Breite")));
        vClickConstants(clDialog, "1051");
        auto* pclEditor = clDialog.findChild<CConstantValueEdit*>("1211");
        pclEditor->selectAll();
        vTypeText(pclEditor, QStringLiteral("firma"));
        QTest::keyClick(pclEditor, Qt::Key_Return);
        EXPECT_TRUE(pclConstantsRow(clDialog, QStringLiteral("Breite"))) << "the old name stays";

        vClickConstants(clDialog, "1051");
        pclEditor->selectAll();
        vTypeText(pclEditor, QStringLiteral("Höhe"));
        QTest::keyClick(pclEditor, Qt::Key_Escape);
        EXPECT_TRUE(clDialog.isVisible()) << "Escape ends only the edit";
        EXPECT_TRUE(pclConstantsRow(clDialog, QStringLiteral("Breite")));
        QTest::keyClick(&clDialog, Qt::Key_Escape);
    });
    ASSERT_EQ(m_clUser.m_aclReports.size(), 1);
    EXPECT_EQ(m_clUser.m_aclReports[0].clStrCaption, QStringLiteral("Umbenennen"));
    EXPECT_EQ(cStrStoredConstant(QStringLiteral("Breite"), false), QStringLiteral("Breite"));
    EXPECT_TRUE(cStrStoredConstant(QStringLiteral("Höhe")).isNull());
    EXPECT_EQ(m_clInterface.m_iRenotified, 0) << "cancelled without a change";
}

TEST_F(CConstantsDlgTest, ANewColourTakesTheNameCheckAndThePickedColour)
{
    QStringList clStrAryProposed;
    QString clStrCell;
    vRunManager([&](CConstantsDlg& clDialog) {
        int iStep = 0;
        std::function<void()> fnNewDialog = [&] {
            auto* pclNew = qobject_cast<CNewConstantDlg*>(QApplication::activeModalWidget());
            ASSERT_TRUE(pclNew);
            auto* pclName = pclNew->findChild<QLineEdit*>("1215");
            clStrAryProposed << pclName->text();
            if (iStep == 0) {
                EXPECT_TRUE(pclNew->findChild<QRadioButton*>("1213")->isChecked()) << "Text comes first";
            }
            pclName->selectAll();
            vTypeText(pclName, iStep++ == 0 ? QStringLiteral("breite") : QStringLiteral("Grundfarbe"));
            QTest::mouseClick(pclNew->findChild<QRadioButton*>("1214"), Qt::LeftButton);
            vClickConstants(*pclNew, "1");
            if (pclNew->isVisible())
                QTimer::singleShot(0, fnNewDialog);
        };
        QTimer::singleShot(0, fnNewDialog);
        vClickConstants(clDialog, "1053");
        QTreeWidgetItem* pclRow = pclConstantsRow(clDialog, QStringLiteral("Grundfarbe"));
        ASSERT_TRUE(pclRow);
        clStrCell = pclRow->text(CConstantsDlg::ColumnValue);
        vClickConstants(clDialog, "1");
    });
    EXPECT_EQ(clStrAryProposed, (QStringList{QStringLiteral("Neue Konstante"), QStringLiteral("breite")}))
        << "the refused name keeps the dialog open with what was typed";
    ASSERT_EQ(m_clUser.m_aclReports.size(), 1);
    EXPECT_EQ(m_clUser.m_aclReports[0].clStrCaption, QStringLiteral("Namenskonflikt"));
    EXPECT_EQ(m_clUser.m_clStrColorAsked, QStringLiteral("#0000cc|Farbwert für Konstante \"Grundfarbe\""));
    EXPECT_EQ(clStrCell, QStringLiteral("#336699"));
    EXPECT_EQ(cStrStoredConstant(QStringLiteral("Grundfarbe")), QStringLiteral("#336699"));
}

TEST_F(CConstantsDlgTest, DeletingAsksAndKeepsTheConstantOnNo)
{
    for (const int iAnswer : {IDNO, IDYES}) {
        m_clUser.vQueueAnswer(iAnswer);
        vRunManager([&](CConstantsDlg& clDialog) {
            clDialog.findChild<QTreeWidget*>("1209")->setCurrentItem(pclConstantsRow(clDialog, QStringLiteral("Firma")));
            vClickConstants(clDialog, "1050");
            EXPECT_EQ(pclConstantsRow(clDialog, QStringLiteral("Firma")) == nullptr, iAnswer == IDYES);
            vClickConstants(clDialog, "1");
        });
        EXPECT_EQ(cStrStoredConstant(QStringLiteral("Firma")).isNull(), iAnswer == IDYES) << iAnswer;
    }
    ASSERT_EQ(m_clUser.m_aclReports.size(), 2);
    EXPECT_EQ(m_clUser.m_aclReports[1].clStrText, QStringLiteral("Wollen Sie die Konstante wirklich löschen?"));
    EXPECT_EQ(m_clUser.m_aclReports[1].clStrCaption, QStringLiteral("Konstante löschen"));
}
