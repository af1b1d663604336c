// The archive root on a real project database: its four sets, the context
// menu's states and its three commands.
#include "Applikationen/Kestrum/Datenbank/DBArchiv/CDBArchiv.h"

#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CKestrumRegistryAccess.h"
#include "Applikationen/Kestrum/Datenbank/DB/CMixedRecordList.h"
#include "Applikationen/Kestrum/Datenbank/DB/DBPopUpIds.h"
#include "Applikationen/Kestrum/Datenbank/DBArchiv/CUnusedObjects.h"
#include "Applikationen/Kestrum/Datenbank/support/ProjectFixture.h"
#include "BasicTools/CMenu.h"
#include "BasicTools/CScriptedInteraction.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// Drives the archive root on a real database in which five record classes are replaced by ones
// that log their calls. The archive creates those objects itself by table id, so they report
// through this file-wide list, which SetUp clears and the tests compare in exact order. A scripted
// file dialog and a registry in memory stand in for the user and the remembered export folder. The
// menu tests show that asking for unused objects is a dry run, while the command itself deletes.
QStringList s_clStrAryCalls;
bool s_fResourcesUnused = false;

template <En_DbDataType eTableId>
class CArchiveObject : public CTestRecordOf<eTableId>, public CUnusedObjects {
public:
    using CTestRecordOf<eTableId>::CTestRecordOf;
    bool fDeleteUnused(bool fSimulate) override
    {
        // Logs the table number and then 1 for a dry run or 0 for a real deletion, so "unbenutzt 6
        // 1" only asks.
        s_clStrAryCalls << QStringLiteral("unbenutzt %1 %2").arg(QString::number(eTableId), QString::number(fSimulate));
        // Only the resource class can report unused objects, and only while the switch is on.
        return eTableId == DBD_Resource && s_fResourcesUnused;
    }
    // The ids are logged instead of a count, so a test sees which records were selected. The call
    // needs "this->" because the base class depends on the template parameter.
    void vUpdateAll() override { s_clStrAryCalls << QStringLiteral("aktualisiert %1: %2").arg(QString::number(eTableId), this->cStrEnumerateIds()); }
};

class CFileDialog : public CScriptedInteraction {
public:
    bool fChooseFile(CFileChoice& clChoice, QObject*) override
    {
        // All values go into one arg call, which replaces the markers in a single pass; a percent
        // sign in a title or path is not taken for a marker.
        m_clStrAsked = QStringLiteral("%1|%2|%3|%4|%5|%6")
                           .arg(QString::number(clChoice.fSave), clChoice.clStrTitle, clChoice.clStrFilter, clChoice.clStrDefaultExtension, clChoice.clStrFileName,
                                clChoice.clStrFolder);
        clChoice.clStrChosen = m_clStrAnswer;
        // An empty answer, the default, plays a cancelled dialog.
        return !m_clStrAnswer.isEmpty();
    }
    QString m_clStrAsked;
    QString m_clStrAnswer;
};

class CDBArchivTest : public ProjectFixture {
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        s_clStrAryCalls.clear();
        s_fResourcesUnused = false;
        CDB::clGetInvalidRecords().vRemoveDBObjects();
        m_clInterface.m_pclRegistry = &m_clRegistry;
    }
    void TearDown() override
    {
        // The registry is a member of this class and is destroyed before the base's interface, so
        // the pointer to it is taken back first.
        m_clInterface.m_pclRegistry = nullptr;
        ProjectFixture::TearDown();
    }
    std::unique_ptr<CDB> archive() { return CDB::GetInstanceFromId(DBD_Archiv, &m_clDatabase, &m_clInterface); }
    // The command must be in the menu, grayed or not; the result of the search is used without a
    // check.
    static bool enabled(CMenu& clMenu, unsigned uiId) { return clMenu.pclFindCommand(uiId)->fEnabled; }

    // As members, the registrations are in place before SetUp runs, so the archive finds the
    // logging classes for every set it opens.
    const CDBRecordClassRegistration<CArchiveObject<DBD_Coding>> m_clCodings{DBD_Coding};
    const CDBRecordClassRegistration<CArchiveObject<DBD_Resource>> m_clResources{DBD_Resource};
    const CDBRecordClassRegistration<CArchiveObject<DBD_SourceTable>> m_clViews{DBD_SourceTable};
    const CDBRecordClassRegistration<CArchiveObject<DBD_Template>> m_clTemplates{DBD_Template};
    const CDBRecordClassRegistration<CArchiveObject<DBD_Document>> m_clDocuments{DBD_Document};
    CMemoryRegistry m_clRegistry;
    CFileDialog m_clDialog;
};

} // namespace

TEST_F(CDBArchivTest, AnEmptyArchiveGraysAllThreeCommands)
{
    auto pclArchive = archive();
    ASSERT_NE(pclArchive, nullptr);
    EXPECT_NE(pclArchive->GetContextMenu(true), nullptr);
    EXPECT_FALSE(static_cast<CDBArchiv&>(*pclArchive).IsOpen()) << "the probe opens nothing";
    auto pclMenu = pclArchive->GetContextMenu(false);
    ASSERT_EQ(pclMenu->GetMenuItemCount(), 3);
    EXPECT_EQ(pclMenu->pclGetItem(0)->clStrText, QStringLiteral("&Unbenutzte Elemente löschen..."));
    EXPECT_EQ(pclMenu->pclGetItem(1)->clStrText, QStringLiteral("Alle Elemente &aktualisieren"));
    EXPECT_EQ(pclMenu->pclGetItem(2)->clStrText, QStringLiteral("Alle Elemente &exportieren..."));
    for (const unsigned uiId : {DB_PopUpId_Child_DeleteUnused, DB_PopUpId_Child_Refresh, DB_PopUpId_Child_Export})
        EXPECT_FALSE(enabled(*pclMenu, uiId)) << uiId;
}

TEST_F(CDBArchivTest, DeletingUnusedObjectsIsOfferedWhenAClassReportsSome)
{
    lAdd(DBD_Template, {{"Name", "T"}});
    auto pclArchive = archive();
    auto pclMenu = pclArchive->GetContextMenu(false);
    // One template is enough to enable refreshing, but no class reports unused objects yet, so all
    // four are asked in vain.
    EXPECT_FALSE(enabled(*pclMenu, DB_PopUpId_Child_DeleteUnused));
    EXPECT_TRUE(enabled(*pclMenu, DB_PopUpId_Child_Refresh));
    EXPECT_EQ(s_clStrAryCalls, (QStringList{"unbenutzt 22 1", "unbenutzt 6 1", "unbenutzt 14 1", "unbenutzt 15 1"}));

    s_fResourcesUnused = true;
    s_clStrAryCalls.clear();
    pclMenu = pclArchive->GetContextMenu(false);
    EXPECT_TRUE(enabled(*pclMenu, DB_PopUpId_Child_DeleteUnused));
    // Table 22 has none and resources, table 6, have some, so 14 and 15 are no longer asked.
    EXPECT_EQ(s_clStrAryCalls, (QStringList{"unbenutzt 22 1", "unbenutzt 6 1"})) << "asking stops at the first with some";

    s_clStrAryCalls.clear();
    pclArchive->DoContextMenuFunction(DB_PopUpId_Child_DeleteUnused, nullptr);
    // Deleting reaches all four classes, not just the one that reported, and in another order than
    // asking: templates (15) first, resources (6) last.
    EXPECT_EQ(s_clStrAryCalls, (QStringList{"unbenutzt 15 0", "unbenutzt 22 0", "unbenutzt 14 0", "unbenutzt 6 0"}));
}

TEST_F(CDBArchivTest, RefreshingRegeneratesWhatDependsOnTemplatesAndDataViews)
{
    const long lTemplate = lAdd(DBD_Template, {{"Name", "T"}});
    const long lDocument = lAdd(DBD_Document, {{"Name", "D"}, {"TemplateId", int(lTemplate)}});
    // A document without a template must stay out of the refresh; its id would otherwise appear in
    // the logged list.
    lAdd(DBD_Document, {{"Name", "ohne Vorlage"}});
    archive()->DoContextMenuFunction(DB_PopUpId_Child_Refresh, nullptr);
    EXPECT_EQ(s_clStrAryCalls, (QStringList{QStringLiteral("aktualisiert 3: %1").arg(lDocument), QStringLiteral("aktualisiert 15: %1").arg(lTemplate)}));
}

TEST_F(CDBArchivTest, CloseDropsTheSetsAndTheNextOpenMakesThemAgain)
{
    lAdd(DBD_Resource, {{"Name", "bild.gif"}, {"Source", "bild.gif"}});
    auto pclArchive = archive();
    auto& clArchive = static_cast<CDBArchiv&>(*pclArchive);
    // The text passed here does not select anything: the set of resources still finds its one
    // record.
    clArchive.vOpen(QStringLiteral("ganz egal"));
    EXPECT_TRUE(clArchive.IsOpen());
    EXPECT_TRUE(pclArchive->IsOpen()) << "open through the record base too";
    ASSERT_NE(clArchive.pclResources(), nullptr);
    EXPECT_EQ(clArchive.pclResources()->GetRecordCount(), 1);
    clArchive.Close();
    EXPECT_FALSE(clArchive.IsOpen());
    EXPECT_FALSE(pclArchive->IsOpen());
    // Close leaves null behind, so a set fetched earlier must be fetched again after the next
    // Open.
    EXPECT_EQ(clArchive.pclResources(), nullptr);
    clArchive.Open();
    EXPECT_TRUE(clArchive.IsOpen());
    EXPECT_NE(clArchive.pclTemplates(), nullptr);
}

TEST_F(CDBArchivTest, ExportingAllAsksForAFileAndRemembersItsFolder)
{
    lAdd(DBD_Template, {{"Name", "T"}, {"Source", "t.htm"}});
    m_clRegistry.vSetString(35, QStringLiteral("/alt/"));
    archive()->DoContextMenuFunction(DB_PopUpId_Child_Export, nullptr);
    // The filter ends in two bars of its own and the third is the separator, hence the "|||"
    // before the extension.
    EXPECT_EQ(m_clDialog.m_clStrAsked,
              QStringLiteral("1|Objekte exportieren als :|Verschiedene Objekte|*.qkm|Alle Dateien|*.*|||.qkm|Archiv|/alt/"));
    EXPECT_EQ(m_clRegistry.cStrGetString(35), QStringLiteral("/alt/")) << "a cancelled dialog changes nothing";

    m_clDialog.m_clStrAnswer = path(QStringLiteral("Ausgabe/Archiv.qkm"));
    // The folder has to exist before the command runs, since the export creates a file in it.
    QDir().mkpath(path(QStringLiteral("Ausgabe")));
    archive()->DoContextMenuFunction(DB_PopUpId_Child_Export, nullptr);
    // The file name is cut off and the closing slash kept, the same form as the "/alt/" stored
    // above.
    EXPECT_EQ(m_clRegistry.cStrGetString(35), path(QStringLiteral("Ausgabe/")));
    // QFileInfo gives size 0 for a missing file, so this also proves that the file was written.
    EXPECT_GT(QFileInfo(m_clDialog.m_clStrAnswer).size(), 0);
}
