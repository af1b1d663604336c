// The page properties of templates on a real project database: the three
// states of each colour, a colour turned on without choosing, the mixed
// state left alone, the background image as a resource name, and the
// titles of the modes.
#include "UiTools/Dialoge/CTemplateLayoutDlg.h"

#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"
#include "Applikationen/Kestrum/Datenbank/DB/CProjectDatabase.h"
#include "BasicTools/CScriptedInteraction.h"
#include "Platform/Dao/CDaoDatabase.h"
#include "Platform/Dao/CDaoWorkspace.h"
#include "Platform/System/MessageBoxTypes.h"
#include "UiTools/Dialoge/CColorSampleStatic.h"

#include "support/TempDirFixture.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using CProps = CInteraction::CPageProperties;

// Drives the page property dialog with real clicks against a temporary database that holds one
// image resource. Each test fills a CPageProperties with states and values, hands it to the dialog
// together with the database, works the controls through their numeric object names and then reads
// clGetProperties. A state of 0 stands for absent, 1 for set and 2 for mixed. The resource row is
// what lets the dialog turn a stored image path into a name and back.
class CTemplateLayoutDlgTest : public TempDirFixture {
protected:
    void SetUp() override
    {
        CProjectDatabase::vOpen(m_clDatabase, path(QStringLiteral("Kestrum.mdb")));
        std::unique_ptr<CDB> pclResources = CDB::GetInstanceFromId(DBD_Resource, &m_clDatabase, nullptr);
        pclResources->Open(dbOpenDynaset);
        // AddNew opens an empty record buffer; the fields set below reach the table only with
        // Update, so that call has to come last.
        pclResources->AddNew();
        pclResources->SetFieldValue(QStringLiteral("Name"), COleVariant(QStringLiteral("Logo Übersicht")));
        pclResources->SetFieldValue(QStringLiteral("Source"), COleVariant(QStringLiteral("logo.gif")));
        pclResources->SetFieldValue(QStringLiteral("Type"), COleVariant(1L));
        pclResources->Update();
    }
    // gtest calls this before the fixture is destroyed, so the database is closed while it and its
    // workspace still exist.
    void TearDown() override { m_clDatabase.Close(); }

    CScriptedInteraction m_clUser;
    CApplikationInterface m_clInterface;
    CDaoWorkspace m_clWorkspace;
    // Has to stay below m_clWorkspace: members are built in declaration order and this one takes
    // the workspace's address. It is also destroyed first.
    CDaoDatabase m_clDatabase{&m_clWorkspace};
};

} // namespace

TEST_F(CTemplateLayoutDlgTest, StatesOfTheColoursAndTheBackgroundImage)
{
    CProps clProperties;
    clProperties.iMode = 2;
    clProperties.clStrTemplates = QStringLiteral("Start (start.htm)\r\nKontakt (kontakt.htm)\r\n");
    clProperties.aclStrValues[CProps::Background] = QStringLiteral("#000000");
    clProperties.aiStates[CProps::Background] = 1;
    clProperties.aiStates[CProps::Link] = 2;
    // The file name matches Source of the resource row, so the dialog shows that row's Name
    // instead of the path.
    clProperties.aclStrValues[CProps::BackgroundImage] = QStringLiteral("../Ressourcen/logo.gif");
    clProperties.aiStates[CProps::BackgroundImage] = 1;
    CTemplateLayoutDlg clDialog(clProperties, &m_clDatabase, &m_clInterface);
    // show returns at once, unlike exec, so the test can go on clicking and still read result
    // after the dialog has closed.
    clDialog.show();
    EXPECT_EQ(clDialog.windowTitle(), QStringLiteral("Grundeinstellungen aller Vorlagen einer Gruppe"));
    EXPECT_EQ(clDialog.findChild<QCheckBox*>("1222")->checkState(), Qt::PartiallyChecked);
    EXPECT_FALSE(clDialog.findChild<QPushButton*>("1055")->isEnabled()) << "a mixed colour cannot be chosen";
    EXPECT_EQ(clDialog.findChild<CColorSampleStatic*>("1063")->cStrGetColor(), QStringLiteral("#c0c0c0"));
    EXPECT_EQ(clDialog.findChild<QLineEdit*>("1060")->text(), QStringLiteral("Logo Übersicht"));

    // The text colour turned on without a choice; the visited link turned on and off again.
    QTest::mouseClick(clDialog.findChild<QCheckBox*>("1220"), Qt::LeftButton);
    EXPECT_TRUE(clDialog.findChild<QPushButton*>("1038")->isEnabled());
    QCheckBox* pclVisited = clDialog.findChild<QCheckBox*>("1223");
    // Three clicks go through the whole cycle of states and end where they began; a box with only
    // two states would end checked.
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(pclVisited, Qt::LeftButton);
    EXPECT_EQ(pclVisited->checkState(), Qt::Unchecked) << "set, mixed, absent";

    // An image name that is no resource keeps the dialog open.
    auto* pclImage = clDialog.findChild<QLineEdit*>("1060");
    pclImage->setText(QStringLiteral("Unbekannt"));
    QTest::mouseClick(clDialog.findChild<QPushButton*>("1"), Qt::LeftButton);
    EXPECT_TRUE(clDialog.isVisible());
    // Stops here when there is no report, since the lines below index the first one.
    ASSERT_EQ(m_clUser.m_aclReports.size(), 1);
    EXPECT_EQ(m_clUser.m_aclReports[0].clStrText, QStringLiteral("Das angegebene Hintergrundbild kann nicht gefunden werden"));
    EXPECT_EQ(m_clUser.m_aclReports[0].clStrCaption, QStringLiteral("Ressource unbekannt"));
    pclImage->setText(QStringLiteral("Logo Übersicht"));
    QTest::mouseClick(clDialog.findChild<QPushButton*>("1"), Qt::LeftButton);
    ASSERT_EQ(clDialog.result(), IDOK);

    const CProps& clResult = clDialog.clGetProperties();
    struct SResultRow {
        int iIndex;
        int iState;
        QString clStrValue;
    };
    // Text gets #ffffff merely by being turned on, Link keeps state 2 without a value, and the
    // image name has been turned back into its path.
    const SResultRow aclRows[] = {
        {CProps::Background, 1, "#000000"},
        {CProps::Text, 1, "#ffffff"},
        {CProps::Link, 2, ""},
        {CProps::VisitedLink, 0, ""},
        {CProps::BackgroundImage, 1, "../Ressourcen/logo.gif"},
    };
    for (const SResultRow& clRow : aclRows) {
        EXPECT_EQ(clResult.aiStates[clRow.iIndex], clRow.iState) << clRow.iIndex;
        EXPECT_EQ(clResult.aclStrValues[clRow.iIndex], clRow.clStrValue) << clRow.iIndex;
    }
}

TEST_F(CTemplateLayoutDlgTest, TheModeNamesTheTitleAndCancelChangesNothing)
{
    // Indexed by iMode; modes 1 and 3 share the title for a single template.
    const QString aclStrTitles[] = {QStringLiteral("Grundeinstellungen aller Vorlagen einer Präsentation"),
                                    QStringLiteral("Grundeinstellungen einer Vorlage"),
                                    QStringLiteral("Grundeinstellungen aller Vorlagen einer Gruppe"),
                                    QStringLiteral("Grundeinstellungen einer Vorlage")};
    for (int iMode = 0; iMode < 4; ++iMode) {
        CProps clProperties;
        clProperties.iMode = iMode;
        CTemplateLayoutDlg clDialog(clProperties, &m_clDatabase, &m_clInterface);
        EXPECT_EQ(clDialog.windowTitle(), aclStrTitles[iMode]) << iMode;
        clDialog.show();
        QTest::mouseClick(clDialog.findChild<QCheckBox*>("1221"), Qt::LeftButton);
        QTest::keyClick(&clDialog, Qt::Key_Escape);
        EXPECT_EQ(clDialog.result(), IDCANCEL);
        // The box was clicked, yet the state is still the 0 passed in: a click alone does not
        // reach the returned properties.
        EXPECT_EQ(clDialog.clGetProperties().aiStates[CProps::Background], 0) << "what Cancel leaves is not handed back";
    }
}
