// Resource groups on a real project database: the automatic group's menu
// offers only the export, used groups cannot be deleted from the menu,
// groups without resources cannot be exported, deleting a group makes the
// next request look the automatic group up again, and an imported group of
// a taken name gives way silently.
#include "Applikationen/Kestrum/Datenbank/DBResource/CDBResourceGroup.h"

#include "Applikationen/Kestrum/Datenbank/DB/DBPopUpIds.h"
#include "Applikationen/Kestrum/Datenbank/DBResource/CDBResource.h"
#include "Applikationen/Kestrum/Datenbank/QKArchive/CImportIdMap.h"
#include "Applikationen/Kestrum/Datenbank/support/ProjectFixture.h"
#include "Applikationen/Kestrum/Datenbank/support/ReimportedTable.h"
#include "BasicTools/CScriptedInteraction.h"

namespace {

// Asks resource groups for their context menu, their use and their replacement on import, on rows
// the tests add themselves. group() opens a new record object for each question, so an answer does
// not rest on fields read earlier, and aiEnabled() reduces a menu to the ids that can be chosen.
// The id of the automatic group is always asked from the record class and not assumed.
class CDBResourceGroupTest : public ProjectFixture {
protected:
    std::unique_ptr<CDBResourceGroup> group(long lId)
    {
        auto pclGroup = std::make_unique<CDBResourceGroup>(&m_clDatabase);
        pclGroup->vInit(&m_clDatabase, &m_clInterface);
        pclGroup->vOpen(QStringLiteral("SELECT * FROM RESOURCEGROUP WHERE ID = %1").arg(lId));
        return pclGroup;
    }
    static QList<unsigned> aiEnabled(const CMenu& clMenu)
    {
        // The ids keep the order of the menu. Separators and greyed entries are left out, so an id
        // missing here may be greyed or not in the menu at all.
        QList<unsigned> aiIds;
        for (int i = 0; i < clMenu.GetMenuItemCount(); ++i)
            if (const CMenu::CItem* pclItem = clMenu.pclGetItem(i); pclItem && !pclItem->fSeparator && pclItem->fEnabled)
                aiIds << pclItem->uiId;
        return aiIds;
    }

    const CDBRecordClassRegistration<CDBResourceGroup> m_clGroups{DBD_ResourceGroup};
    const CDBRecordClassRegistration<CDBResource> m_clResources{DBD_Resource};
    CScriptedInteraction m_clDialogs;
};

} // namespace

TEST_F(CDBResourceGroupTest, TheAutomaticGroupOffersOnlyItsExport)
{
    const long lAutomatic = group(0)->lGetAutomaticResourceGroupId();
    // Gives the automatic group one resource, since a group without any could not be exported.
    lAdd(DBD_Resource, {{"Name", "Bild"}, {"Source", "bild.gif"}, {"Type", 1}, {"ResourceGroupId", lAutomatic}, {"SystemVersion", 0}});
    std::unique_ptr<CMenu> pclMenu = group(lAutomatic)->GetContextMenu(false);
    int iCommands = 0;
    // Counts greyed entries too, so a result of 1 shows that the other commands are absent and not
    // merely disabled.
    for (int i = 0; i < pclMenu->GetMenuItemCount(); ++i)
        iCommands += pclMenu->pclGetItem(i)->fSeparator ? 0 : 1;
    EXPECT_EQ(iCommands, 1);
    EXPECT_EQ(aiEnabled(*pclMenu), QList<unsigned>{DB_PopUpId_Export});
}

TEST_F(CDBResourceGroupTest, UsedGroupsCannotBeDeletedAndEmptyOnesNotExported)
{
    const long lEmpty = lAdd(DBD_ResourceGroup, {{"Name", "Leer"}});
    const long lNamed = lAdd(DBD_ResourceGroup, {{"Name", "Benannt"}});
    lAdd(DBD_Resource, {{"Name", "Bild"}, {"Source", "bild.gif"}, {"Type", 1}, {"ResourceGroupId", lNamed}, {"SystemVersion", 0}});
    // A parameter that refers to the group is the use that the text below names first.
    lAdd(DBD_VariableParameter, {{"ResourceGroupId", lNamed}, {"VariableId", 0}, {"CodingParameterId", 0}});

    // The two groups mirror each other: the empty one can be deleted but not exported, the filled
    // one exported but not deleted.
    const QList<unsigned> aiEmpty = aiEnabled(*group(lEmpty)->GetContextMenu(false));
    EXPECT_TRUE(aiEmpty.contains(DB_PopUpId_Delete));
    EXPECT_FALSE(aiEmpty.contains(DB_PopUpId_Export));
    const QList<unsigned> aiNamed = aiEnabled(*group(lNamed)->GetContextMenu(false));
    EXPECT_FALSE(aiNamed.contains(DB_PopUpId_Delete));
    EXPECT_TRUE(aiNamed.contains(DB_PopUpId_Export));
    QString clStrUsage;
    EXPECT_TRUE(group(lNamed)->fIsUsed(lNamed, clStrUsage, false));
    EXPECT_TRUE(clStrUsage.startsWith(QStringLiteral("\r\nAktionsparameter :")));
}

TEST_F(CDBResourceGroupTest, DeletingAGroupLooksTheAutomaticGroupUpAgain)
{
    const long lAutomatic = group(0)->lGetAutomaticResourceGroupId();
    group(lAutomatic)->vDeleteWithDependents();
    const long lAgain = group(0)->lGetAutomaticResourceGroupId();
    // An id remembered from before the deletion would come back unchanged and point to a row that
    // is gone.
    EXPECT_NE(lAgain, lAutomatic);
    EXPECT_EQ(lScalar(QStringLiteral("SELECT Count(*) FROM RESOURCEGROUP WHERE ID = %1").arg(lAgain)), 1);
}

TEST_F(CDBResourceGroupTest, AnImportedGroupOfATakenNameGivesWaySilently)
{
    const long lExisting = lAdd(DBD_ResourceGroup, {{"Name", "Bilder"}});
    // Exporting the table and reading it back gives a second group named "Bilder" with an id of
    // its own.
    std::unique_ptr<CDB> pclImported = pclReimportedTable(m_clDatabase, &m_clInterface, DBD_ResourceGroup, path(QStringLiteral("g.qkr")));
    const long lImported = pclImported->GetID();
    pclImported->vDecideAbout(pclRecordById(m_clDatabase, DBD_ResourceGroup, lExisting).get());
    // The map leads from the imported id to the existing one, so references to the imported group
    // can follow.
    EXPECT_EQ(pclImported->pcGetImportIdMap()->lGetFinalReplacementId(lImported), lExisting);
    // A null text means that there is nothing to tell the user about this replacement.
    EXPECT_EQ(pclImported->pcGetImportIdMap()->pcGetReplacementText(lImported, lExisting), nullptr);
}
