// The tag link manager staged into the installation and bound by the real
// manager host in the manager pane, as the program shows it: a label chosen
// in the navigation shows its action, and another action picked and applied
// through the pane's tool bar binds the label to it with that action's
// defaults; shown again without a new label, the view shows its restore and
// apply buttons in the pane.
#include "Applikationen/Kestrum/Applikation/ManagerHandler/CManagerCommand.h"
#include "Applikationen/Kestrum/Datenbank/DB/CProjectDatabase.h"
#include "Applikationen/Kestrum/Datenbank/support/AddedRecord.h"
#include "Applikationen/Kestrum/Manager/Actiondesk/ActiondeskApplication.h"
#include "Applikationen/Kestrum/Manager/support/StagedManagerHost.h"
#include "Applikationen/Kestrum/RecordSetClasses/KnotenAndManager/CAllKnotenHandlerAndManagerHandling.h"
#include "Applikationen/Kestrum/RecordSetClasses/PresentationAndChilds/CAllPresentationsHandling.h"
#include "Applikationen/Kestrum/Datenbank/BOD/CBOD.h"
#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"
#include "Applikationen/Kestrum/Datenbank/DB/CMixedRecordList.h"
#include "BasicTools/CKestrumPathHandler.h"
#include "BasicTools/CScriptedInteraction.h"
#include "Platform/Dao/CDaoRecordset.h"
#include "support/RegistryDirFixture.h"
#include "support/RowClick.h"

#include <QListWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Runs the tag link manager as a staged plugin inside the real manager host, against a small
// project database. SetUp first writes two actions, their parameters and a label bound to the
// first action, then stages and registers the plugin, and opens the host last. The tests select
// the label through vChooseLabel, reach the plugin's widget through pclView, and send commands
// through the host. Results are read back from the database with cStrScalar or from the state of
// the host's tool bar buttons.
class TaglinkerHostTest : public RegistryDirFixture {
protected:
    void SetUp() override
    {
        RegistryDirFixture::SetUp();
        CProjectDatabase::vOpen(m_clDatabase, path(QStringLiteral("Kestrum.mdb")));
        m_clTables.vInit(&m_clDatabase, &m_clApplication);
        m_clApplication.m_pclDatabase = &m_clDatabase;
        m_clApplication.m_pclTables = &m_clTables;
        m_clApplication.m_pclAll = &m_clAll;
        m_clApplication.m_pclPathHandler = &m_clPaths;
        CDB::pcGetBOD()->vInit(&m_clDatabase, &m_clApplication);
        // Each call returns the new record's id, which later records use as a foreign key, so
        // parents are added before their children.
        const long lGroup = lAddRecord(m_clDatabase, DBD_CodingGroup, {{"Name", "Bilder"}});
        m_lBildlink = lAddRecord(m_clDatabase, DBD_Coding, {{"Name", "Bildlink"}, {"CodingGroupId", lGroup}, {"LegalContext", " HTM "}});
        m_lTextlink = lAddRecord(m_clDatabase, DBD_Coding, {{"Name", "Textlink"}, {"CodingGroupId", lGroup}, {"LegalContext", " HTM "}});
        // The two actions have differently named parameters with different defaults, "Bild" and
        // "neu", so a stored value shows which action it came from.
        lAddRecord(m_clDatabase, DBD_CodingParameter, {{"Name", "Titel"}, {"Type", 1}, {"CodingId", m_lBildlink}, {"DefaultValue", "Bild"}});
        m_lInhalt = lAddRecord(m_clDatabase, DBD_CodingParameter,
                               {{"Name", "Inhalt"}, {"Type", 1}, {"CodingId", m_lTextlink}, {"Properties", "maxlen=20"}, {"DefaultValue", "neu"}});
        // The label belongs to a document, which in turn refers to a presentation and a template,
        // so these three come first.
        const long lTemplate = lAddRecord(m_clDatabase, DBD_Template, {{"Name", "Seite"}, {"Source", "seite.htm"}});
        const long lPresentation = lAddRecord(m_clDatabase, DBD_Presentation, {{"Name", "Web"}, {"Destination", "Web"}});
        const long lDocument = lAddRecord(m_clDatabase, DBD_Document, {{"Name", "index"}, {"PresentationId", lPresentation}, {"TemplateId", lTemplate}});
        // The label starts out bound to Bildlink and gets no VARIABLEPARAMETER records here; a
        // later one must come from the manager.
        m_lLabel = lAddRecord(m_clDatabase, DBD_Variable, {{"Name", "Kopf"}, {"CodingId", m_lBildlink}, {"DocumentId", lDocument}});
        m_clAll.vInit(&m_clDatabase, &m_clApplication);

        // A fatal failure inside a helper only leaves that helper. The wrapper makes SetUp stop as
        // well, instead of going on without the plugin.
        ASSERT_NO_FATAL_FAILURE(vStageManagerPlugin(QStringLiteral(TAGLINKER_PLUGIN), QStringLiteral("Taglinker.so")));
        m_lManager = m_clTables.lAddManager(QStringLiteral("Taglinker"), QStringLiteral("Tag-Linker"), 9, 5);
        ASSERT_NO_FATAL_FAILURE(vOpenManagerHost(m_clApplication, m_clApplication, QStringLiteral("Kopf"), m_pclHost, m_pclPane));
    }
    void TearDown() override
    {
        // The pane and the host go first, while the database and the tables they were opened with
        // still exist. The invalid records and the BOD, which are reached through CDB rather than
        // held by the fixture, are cleared before the database closes.
        m_pclPane.reset();
        m_pclHost.reset();
        CDB::clGetInvalidRecords().vRemoveDBObjects();
        CDB::pcGetBOD()->vRelease();
        m_clApplication.m_pclPathHandler = nullptr;
        // GoogleTest runs TearDown even after a fatal failure in SetUp, so the database may not be
        // open here.
        if (m_clDatabase.IsOpen())
            m_clDatabase.Close();
        RegistryDirFixture::TearDown();
    }
    // The label chosen in the navigation: the host shows its manager.
    void vChooseLabel()
    {
        CTreeViewEntry clEntry;
        clEntry.m_lTableId = DBD_Variable;
        clEntry.m_lRecordId = m_lLabel;
        // The entry names the manager twice, in the id list and as the key of the type map, and
        // both must use the id that lAddManager returned.
        clEntry.m_clDwAryManagerIds.append(std::uint32_t(m_lManager));
        clEntry.m_clMapManagerTypes.insert(std::uint32_t(m_lManager), {9});
        m_pclHost->vSelectEntry(&clEntry, 0);
    }
    // Finds the plugin's widget by the file name of its manager record. The result is null when no
    // record matches, so the tests assert on it before using it.
    QWidget* pclView() const
    {
        for (CManagerInfo* pclRecord : m_pclHost->clGetRecords())
            if (pclRecord->m_clStrFileName == QStringLiteral("Taglinker"))
                return pclRecord->m_pCWnd;
        return nullptr;
    }
    // Returns the first column of the first row as text. A query without rows gives a null
    // QString, which compares equal to an empty text, so a missing record and an empty value look
    // alike.
    QString cStrScalar(const QString& clStrSql)
    {
        CDaoRecordset clRow(&m_clDatabase);
        clRow.Open(dbOpenSnapshot, clStrSql);
        return clRow.IsEOF() ? QString() : clRow.GetFieldValue(0).cStrGetText();
    }

    CScriptedInteraction m_clUser;
    CKestrumPathHandler m_clPaths;
    CDaoWorkspace m_clWorkspace;
    // Built from the address of m_clWorkspace, which therefore has to be declared before it.
    CDaoDatabase m_clDatabase{&m_clWorkspace};
    CAllKnotenHandlerAndManagerHandling m_clTables;
    CAllPresentationsHandling m_clAll;
    CActiondeskTestApplication m_clApplication;
    std::unique_ptr<CManagerContainer> m_pclHost;
    std::unique_ptr<CManagerFormView> m_pclPane;
    long m_lManager = 0, m_lBildlink = 0, m_lTextlink = 0, m_lInhalt = 0, m_lLabel = 0;
};

} // namespace

// Follows one label from Bildlink to Textlink: the list first shows the stored action as current,
// then a click picks the other one and the apply command writes the binding.
TEST_F(TaglinkerHostTest, ALabelChosenInTheNavigationIsBoundToTheActionPickedAndApplied)
{
    vChooseLabel();
    ASSERT_NE(pclView(), nullptr);
    EXPECT_EQ(m_pclHost->pclGetCurrentManager()->m_clStrFileName, QStringLiteral("Taglinker"));
    // The list is looked up by its Qt object name, so renaming the control in the view breaks this
    // lookup.
    auto* pclNames = pclView()->findChild<QListWidget*>(QStringLiteral("1019"));
    ASSERT_NE(pclNames, nullptr);
    ASSERT_NE(pclNames->currentItem(), nullptr);
    EXPECT_EQ(pclNames->currentItem()->text(), QStringLiteral("Bildlink"));

    const QList<QListWidgetItem*> aclTextlink = pclNames->findItems(QStringLiteral("Textlink"), Qt::MatchExactly);
    // Exactly one match is required before aclTextlink[0] is used below.
    ASSERT_EQ(aclTextlink.size(), 1);
    // Item views receive mouse events through their viewport, so the click goes there and not to
    // the list widget itself.
    QTest::mouseClick(pclNames->viewport(), Qt::LeftButton, Qt::NoModifier, clRowClickPoint(pclNames, aclTextlink[0]));
    m_pclHost->vSendToolbarCommand(TOOLBAR_APPLY);
    EXPECT_EQ(cStrScalar(QStringLiteral("SELECT CodingId FROM VARIABLE WHERE ID = %1").arg(m_lLabel)), QString::number(m_lTextlink));
    // "neu" is the default of Inhalt, a parameter of Textlink. As SetUp stored no value for the
    // label, finding it proves that applying created the record.
    EXPECT_EQ(cStrScalar(QStringLiteral("SELECT Value FROM VARIABLEPARAMETER WHERE VariableId = %1 AND CodingParameterId = %2")
                             .arg(QString::number(m_lLabel), QString::number(m_lInhalt))),
              QStringLiteral("neu"));
    // On an empty list value(0) yields a default report instead of failing, so the message can be
    // built in either case.
    EXPECT_TRUE(m_clUser.m_aclReports.isEmpty()) << qPrintable(m_clUser.m_aclReports.value(0).clStrText);
}

TEST_F(TaglinkerHostTest, AShowWithoutALoadShowsTheRestoreAndApplyButtons)
{
    m_clApplication.m_pclToolbarHost = m_pclHost.get();
    vChooseLabel();
    ASSERT_NE(pclView(), nullptr);
    // Both buttons are put into state 0 first. Choosing the label may already have shown them, and
    // only a known starting state lets the checks below credit the show command.
    m_pclHost->vShowToolbarButtons(TOOLBAR_RESTORE | TOOLBAR_APPLY, 0);
    ASSERT_EQ(m_pclHost->iGetToolbarButtonState(TOOLBAR_RESTORE), 0);

    CManagerCommand clShow;
    clShow.iCommand = CMD_SHOW;
    // The command goes straight to the current manager with no new entry selected, so this is a
    // show without a fresh load of the label.
    m_pclHost->HR_SendCommand(&clShow, m_pclHost->pclGetCurrentManager());
    EXPECT_NE(m_pclHost->iGetToolbarButtonState(TOOLBAR_RESTORE), 0);
    EXPECT_NE(m_pclHost->iGetToolbarButtonState(TOOLBAR_APPLY), 0);
    m_clApplication.m_pclToolbarHost = nullptr;
}
