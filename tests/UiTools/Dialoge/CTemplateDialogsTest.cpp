// The action-label dialog and "Vorlage duplizieren" on a real project
// database through the window interaction: sizes split into number and
// unit, the refusal of a size that is no number, the placeholder action's
// binding, colours left alone; a duplicate's free name and its copy.
#include "UiTools/Dialoge/CActionLabelDlg.h"
#include "Applikationen/Kestrum/Datenbank/support/AddedRecord.h"
#include "UiTools/Dialoge/CDuplicateTemplateDlg.h"

#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"
#include "Applikationen/Kestrum/Datenbank/DB/CProjectDatabase.h"
#include "Applikationen/Kestrum/Datenbank/DBTemplate/CDBTemplate.h"
#include "BasicTools/CScriptedInteraction.h"
#include "Platform/Dao/CDaoDatabase.h"
#include "Platform/Dao/CDaoRecordset.h"
#include "Platform/Dao/CDaoWorkspace.h"
#include "Platform/System/MessageBoxTypes.h"
#include "UiTools/CWindowInteraction.h"

#include "support/TempDirFixture.h"
#include "support/NextModalDialog.h"
#include "support/TypeText.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace {

// The template record stays open during the whole test, because the dialogs are given the record
// and not an ID. Its file ending matters: uebersicht.htm decides which of the two stored actions
// the action-label dialog offers.
class CTemplateDialogsTest : public TempDirFixture {
protected:
    void SetUp() override
    {
        CProjectDatabase::vOpen(m_clDatabase, path(QStringLiteral("Kestrum.mdb")));
        m_lTemplate = lAddRow(DBD_Template, {{"Name", QStringLiteral("Übersicht")}, {"Source", QStringLiteral("uebersicht.htm")},
                                             {"TemplateGroupId", COleVariant(1L)}});
        // LegalContext lists the file kinds between blanks. "Menü" is allowed for HTM and ASP,
        // "Nur Skript" only for ASP, so an .htm template must not offer the second.
        lAddRow(DBD_Coding, {{"Name", QStringLiteral("Menü")}, {"LegalContext", QStringLiteral(" HTM ASP ")}});
        lAddRow(DBD_Coding, {{"Name", QStringLiteral("Nur Skript")}, {"LegalContext", QStringLiteral(" ASP ")}});
        // The record gets its database and interface before it is opened.
        m_clTemplate.vInit(&m_clDatabase, &m_clInterface);
        m_clTemplate.vOpen(QStringLiteral("SELECT * FROM TEMPLATE WHERE ID=%1").arg(m_lTemplate));
    }
    void TearDown() override
    {
        // The record reads from the database, so it is closed first.
        m_clTemplate.Close();
        m_clDatabase.Close();
    }

    long lAddRow(En_DbDataType eTable, std::initializer_list<std::pair<const char*, COleVariant>> aclValues)
    {
        return lAddRecord(m_clDatabase, eTable, aclValues);
    }


    // Receives the messages of the dialogs even though the tests open them through a
    // CWindowInteraction of their own.
    CScriptedInteraction m_clUser;
    CApplikationInterface m_clInterface;
    CDaoWorkspace m_clWorkspace;
    CDaoDatabase m_clDatabase{&m_clWorkspace};
    // Declared after the database because it is built with its address, and so destroyed before
    // it.
    CDBTemplate m_clTemplate{&m_clDatabase};
    long m_lTemplate = 0;
};

} // namespace

TEST_F(CTemplateDialogsTest, ActionLabelSizesSplitIntoNumberAndUnit)
{
    struct SSizeCase {
        QString clStrGiven;
        QString clStrShown;
        QString clStrUnit;
    };
    // A unit is split off only at the end: "50%" gives 50 and %. "px20" has its unit in front and
    // stays whole, to be refused on OK. An empty text and a bare number both get px.
    const SSizeCase aclCases[] = {
        {"50%", "50", "%"}, {"120px", "120", "px"}, {"px20", "px20", "px"}, {"", "", "px"}, {"30", "30", "px"},
    };
    for (const SSizeCase& clCase : aclCases) {
        CInteraction::CActionLabelFields clFields;
        clFields.clStrWidth = clCase.clStrGiven;
        // The constructor alone does the splitting; the dialog need not be shown for its fields to
        // be read.
        CActionLabelDlg clDialog(clFields, m_clTemplate);
        EXPECT_EQ(clDialog.findChild<QLineEdit*>("1209")->text(), clCase.clStrShown) << clCase.clStrGiven.toStdString();
        EXPECT_EQ(clDialog.findChild<QComboBox*>("1288")->currentText(), clCase.clStrUnit) << clCase.clStrGiven.toStdString();
    }
}

// Runs one dialog through a refused OK, a correction and an accepted OK, then two short ones for
// the placeholder action and for Cancel.
TEST_F(CTemplateDialogsTest, ActionLabelRefusesASizeThatIsNoNumberAndAnswersItsTexts)
{
    CInteraction::CActionLabelFields clFields;
    clFields.clStrCaption = QStringLiteral("Aktionsmarke bearbeiten");
    clFields.clStrName = QStringLiteral("Menue");
    clFields.clStrBinding = QStringLiteral("GROUP");
    clFields.clStrDefaultAction = QStringLiteral("men");   // the first action that begins so
    // Not a number followed by a unit, so the first OK is refused; the height is valid and must
    // come back unchanged.
    clFields.clStrWidth = QStringLiteral("px20");
    clFields.clStrHeight = QStringLiteral("20px");
    clFields.clStrColor = QStringLiteral("red");
    clFields.clStrBackground = QStringLiteral("#FFFFFF");
    QStringList clStrAryActions;
    QString clStrTitle;
    QList<bool> afBindingsEnabled;
    bool fOpenAfterRefusal = false;
    // Prepared before fEditActionLabel, which returns only after the dialog has closed. What the
    // callback sees is kept in the locals above and checked afterwards.
    vInNextDialog([&](QDialog& clDialog) {
        clStrTitle = clDialog.windowTitle();
        auto* pclActions = clDialog.findChild<QComboBox*>("1205");
        for (int i = 0; i < pclActions->count(); ++i)
            clStrAryActions << pclActions->itemText(i);
        // Taken while "Menü" is selected, found from the given "men" without regard to case, and
        // taken again after the change to "(Keine)".
        afBindingsEnabled << clDialog.findChild<QRadioButton*>("1231")->isEnabled();
        pclActions->setCurrentIndex(pclActions->findText("(Keine)"));
        afBindingsEnabled << clDialog.findChild<QRadioButton*>("1231")->isEnabled();
        // Back to a real action, so that only the width stands in the way of OK and the binding
        // can be answered.
        pclActions->setCurrentIndex(pclActions->findText(QStringLiteral("Menü")));
        QTest::mouseClick(clDialog.findChild<QPushButton*>("1"), Qt::LeftButton);
        fOpenAfterRefusal = clDialog.isVisible();
        auto* pclWidth = clDialog.findChild<QLineEdit*>("1209");
        pclWidth->selectAll();
        vTypeText(pclWidth, QStringLiteral("40"));
        // Row 1 of the unit box is the percent sign, so 40 is answered as 40%.
        clDialog.findChild<QComboBox*>("1288")->setCurrentIndex(1);
        auto* pclName = clDialog.findChild<QLineEdit*>("1017");
        pclName->setFocus();
        // Moves the cursor to the end without selecting, so the typing appends to the name.
        pclName->end(false);
        // The blanks on both sides test the trimming: "Menue" and " Ü " give "Menue Ü", where the
        // inner blank stays and the last one goes.
        vTypeText(pclName, QStringLiteral(" Ü "));
        QTest::mouseClick(clDialog.findChild<QPushButton*>("1"), Qt::LeftButton);
    });
    ASSERT_TRUE(CWindowInteraction().fEditActionLabel(clFields, m_clTemplate));
    EXPECT_EQ(clStrTitle, QStringLiteral("Aktionsmarke bearbeiten"));
    EXPECT_EQ(clStrAryActions, (QStringList{"(Keine)", QStringLiteral("Menü")})) << "only the actions the file kind allows";
    EXPECT_EQ(afBindingsEnabled, (QList<bool>{true, false})) << "the placeholder action binds to nothing";
    EXPECT_TRUE(fOpenAfterRefusal);
    // One message for two clicks on OK: the second click was accepted without a word.
    ASSERT_EQ(m_clUser.m_aclReports.size(), 1);
    EXPECT_EQ(m_clUser.m_aclReports[0].clStrText,
              QStringLiteral("Die Breiten- und Höhenangaben der Aktionsmarke sind ungültig. Korrigieren Sie diese."));
    EXPECT_EQ(m_clUser.m_aclReports[0].clStrCaption, QStringLiteral("Aktionsmarke"));
    EXPECT_EQ(clFields.clStrName, QStringLiteral("Menue Ü"));
    EXPECT_EQ(clFields.clStrWidth, QStringLiteral("40%"));
    EXPECT_EQ(clFields.clStrHeight, QStringLiteral("20px"));
    EXPECT_EQ(clFields.clStrDefaultAction, QStringLiteral("Menü"));
    // The binding survives the detour over the placeholder action, which only disabled the choice
    // for a while.
    EXPECT_EQ(clFields.clStrBinding, QStringLiteral("GROUP"));
    EXPECT_EQ(clFields.clStrColor, QStringLiteral("red")) << "colours not touched stay as given";
    EXPECT_EQ(clFields.clStrBackground, QStringLiteral("#FFFFFF"));

    // A default action the file kind does not allow gives the first allowed
    // one, here the placeholder: OK binds to nothing whatever radio is on.
    clFields.clStrDefaultAction = QStringLiteral("Nur Skript");
    // Nothing but OK is clicked. The fields hold the answers of the first dialog, so the sizes are
    // valid and the binding given is still GROUP.
    vInNextDialog([](QDialog& clDialog) { QTest::mouseClick(clDialog.findChild<QPushButton*>("1"), Qt::LeftButton); });
    ASSERT_TRUE(CWindowInteraction().fEditActionLabel(clFields, m_clTemplate));
    EXPECT_EQ(clFields.clStrDefaultAction, QStringLiteral("(Keine)"));
    EXPECT_EQ(clFields.clStrBinding, QStringLiteral("NONE"));

    // Cancel leaves the texts.
    const QString clStrBefore = clFields.clStrName;
    // Escape closes the dialog like Cancel.
    vInNextDialog([](QDialog& clDialog) { QTest::keyClick(&clDialog, Qt::Key_Escape); });
    EXPECT_FALSE(CWindowInteraction().fEditActionLabel(clFields, m_clTemplate));
    EXPECT_EQ(clFields.clStrName, clStrBefore);
}

// Covers the proposed name, a refused name and the copy of the file in one dialog.
TEST_F(CTemplateDialogsTest, DuplicateProposesAFreeNameAndRefusesATakenOne)
{
    const QString clStrSource = m_clTemplate.cStrSourcePath();
    // The template row was added straight to the table, so neither its folder nor its file has to
    // exist yet; the duplicate needs the file to copy.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(clStrSource).absolutePath()));
    QFile clFile(clStrSource);
    ASSERT_TRUE(clFile.open(QIODevice::WriteOnly));
    clFile.write("<html><body>Übersicht</body></html>");
    // Closing writes out the buffered bytes before the dialog reads the file.
    clFile.close();
    // Makes "Kopie" a taken name.
    lAddRow(DBD_Template, {{"Name", QStringLiteral("Kopie")}, {"Source", QStringLiteral("kopie.htm")}, {"TemplateGroupId", COleVariant(1L)}});

    QString clStrProposed;
    bool fOpenAfterTaken = false;
    vInNextDialog([&](QDialog& clDialog) {
        EXPECT_EQ(clDialog.windowTitle(), QStringLiteral("Vorlage duplizieren"));
        auto* pclName = clDialog.findChild<QLineEdit*>("1017");
        clStrProposed = pclName->text();
        pclName->setFocus();
        pclName->selectAll();
        vTypeText(pclName, QStringLiteral("Kopie"));
        QTest::mouseClick(clDialog.findChild<QPushButton*>("1"), Qt::LeftButton);
        // The same dialog must stay open after the refusal, since the second name is typed into
        // it.
        fOpenAfterTaken = clDialog.isVisible();
        pclName->selectAll();
        vTypeText(pclName, QStringLiteral("Zweite Übersicht"));
        QTest::mouseClick(clDialog.findChild<QPushButton*>("1"), Qt::LeftButton);
    });
    CWindowInteraction().vDuplicateTemplate(m_clTemplate, nullptr);
    // The proposal begins with the name of the source but must differ from it, which would itself
    // be taken.
    EXPECT_NE(clStrProposed, QStringLiteral("Übersicht"));
    EXPECT_TRUE(clStrProposed.startsWith(QStringLiteral("Übersicht"))) << clStrProposed.toStdString();
    EXPECT_TRUE(fOpenAfterTaken);
    ASSERT_EQ(m_clUser.m_aclReports.size(), 1);
    EXPECT_EQ(m_clUser.m_aclReports[0].clStrCaption, QStringLiteral("Neue Vorlage"));
    CDaoRecordset clCopies(&m_clDatabase);
    clCopies.Open(dbOpenSnapshot, QStringLiteral("SELECT Source FROM TEMPLATE WHERE Name='Zweite Übersicht'"));
    // Checks that the row is there before a template record is opened on it.
    ASSERT_FALSE(clCopies.IsEOF());
    CDBTemplate clCopy(&m_clDatabase);
    clCopy.vInit(&m_clDatabase, &m_clInterface);
    clCopy.vOpen(QStringLiteral("SELECT * FROM TEMPLATE WHERE Name='Zweite Übersicht'"));
    // Read through the path of the copy, so both the stored file name and the copied bytes have to
    // be right.
    EXPECT_EQ(readFile(clCopy.cStrSourcePath()), QByteArray("<html><body>Übersicht</body></html>"));
    clCopy.Close();
}

// The tick counts only together with OK. Needs neither the database nor the fixture.
TEST(CBoundVariableWarningDlg, OnlyASaveTurnsTheWarningOff)
{
    struct SWarningCase {
        bool fTick;
        const char* pszButton;
        int iAnswer;
        bool fDontShowAgain;
    };
    // The third and fourth case tick the box and then leave by Cancel or by Escape, which is what
    // a null button stands for; both must answer false.
    const SWarningCase aclCases[] = {
        {true, "1", IDOK, true}, {false, "1", IDOK, false}, {true, "2", IDCANCEL, false}, {true, nullptr, IDCANCEL, false},
    };
    for (const SWarningCase& clCase : aclCases) {
        QString clStrTitle;
        // The warning blocks until it is closed, so the clicks are queued beforehand and run from
        // its own event loop, when it is the active modal widget.
        QTimer::singleShot(0, [&] {
            auto* pclDialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_TRUE(pclDialog);
            clStrTitle = pclDialog->windowTitle();
            if (clCase.fTick)
                QTest::mouseClick(pclDialog->findChild<QCheckBox*>("1049"), Qt::LeftButton);
            if (clCase.pszButton)
                QTest::mouseClick(pclDialog->findChild<QPushButton*>(clCase.pszButton), Qt::LeftButton);
            else
                QTest::keyClick(pclDialog, Qt::Key_Escape);
        });
        // Starts as the opposite of the expected value, so a flag the dialog never writes fails
        // the check. With a tick and Cancel it goes in as true and must come out as false.
        bool fDontShowAgain = !clCase.fDontShowAgain;
        EXPECT_EQ(CWindowInteraction().iBoundVariableWarning(fDontShowAgain), clCase.iAnswer);
        EXPECT_EQ(fDontShowAgain, clCase.fDontShowAgain);
        EXPECT_EQ(clStrTitle, QStringLiteral("Vorlagenänderungen sichern"));
    }
}
