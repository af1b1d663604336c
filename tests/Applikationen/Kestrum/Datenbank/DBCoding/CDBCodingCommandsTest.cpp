// The menus of actions and action groups through a real project database:
// what they offer and grey by what the set holds, the export's proposed name,
// a new action in the selected action's group, deleting a group with its
// actions, and the record information of a group.
#include "ActionFixture.h"

#include "Applikationen/Kestrum/Datenbank/DB/DBPopUpIds.h"
#include "Applikationen/Kestrum/Datenbank/DB/RecordInfoBlocks.h"
#include "BasicTools/CMenu.h"
#include "BasicTools/CVarDatumArray.h"
#include "Platform/System/MessageBoxTypes.h"

#include <gtest/gtest.h>

namespace {

// Answers the new-action dialog with the group it was given.
class CActionDialogs : public CScriptedInteraction {
public:
    // Notes the proposed group and returns 0 without inserting an action, so the tables stay as
    // SetUp left them.
    long lNewAction(long lGroupId, QObject*, CDaoDatabase*, CApplikationInterface*) override
    {
        m_alGroups.append(lGroupId);
        return 0;
    }
    // The groups in the order of the calls; the length of the list also shows how often the dialog
    // was asked for.
    QList<long> m_alGroups;
};

// Opens actions and groups as record sets, builds their context menus as one line of text, and
// runs menu commands without a window. SetUp supplies the contrast the tests need: a group with
// one used and one free action, and a group with none.
class ActionCommands : public ActionFixture {
protected:
    void SetUp() override
    {
        ActionFixture::SetUp();
        // The labels stand in a document of a presentation, where uses are counted.
        const long lPresentation = lInsert(DBD_Presentation, {{"Name", "Shop"}});
        m_lDocument = lInsert(DBD_Document, {{"Name", "Seite"}, {"PresentationId", lPresentation}});
        m_lGroup = lInsert(DBD_CodingGroup, {{"Name", "Bilder"}, {"Description", "Alles mit Bildern"}});
        m_lEmptyGroup = lInsert(DBD_CodingGroup, {{"Name", "Leer"}});
        m_lUsed = lNewAction("Benutzt", QString(), m_lGroup);
        m_lFree = lNewAction("Frei", QString(), m_lGroup);
        // This label is the only thing that makes Benutzt a used action; Frei stays without one.
        lLabel(m_lUsed, m_lDocument);
    }
    // Turns a menu into one comparable line: items joined by |, a leading ~ for a greyed item, a
    // single - for a separator. A greyed delete item followed by a separator reads ~&Löschen...|-.
    static QString clStrItems(const CMenu& clMenu)
    {
        QStringList clStrAry;
        for (int i = 0; i < clMenu.GetMenuItemCount(); ++i) {
            const CMenu::CItem* pcl = clMenu.pclGetItem(i);
            // The separator is tested first, so its text and enabled state never reach the result.
            clStrAry << (pcl->fSeparator ? QStringLiteral("-") : (pcl->fEnabled ? QString() : QStringLiteral("~")) + pcl->clStrText);
        }
        return clStrAry.join(u'|');
    }
    template <class T>
    QString clStrMenu(const QString& clStrCondition, bool fFolder)
    {
        // The temporary T without a database serves only to ask the class for its table name, so
        // one helper covers both actions and groups.
        auto pcl = pclOpened<T>(QStringLiteral("SELECT * FROM %1 WHERE %2").arg(T(nullptr).GetDefaultSQL(), clStrCondition));
        // Both flags have to be set before the menu is built. With the same condition, the folder
        // flag alone decides between the menu of a record and that of its folder, as the first and
        // third cases show.
        pcl->m_fFolder = fFolder;
        pcl->m_fEntryOfNodeHandler = true;
        return clStrItems(*pcl->GetContextMenu(false));
    }

    CActionDialogs m_clActionDialogs;
    long m_lDocument = 0;
    long m_lGroup = 0;
    long m_lEmptyGroup = 0;
    long m_lUsed = 0;
    long m_lFree = 0;
};

} // namespace

TEST_F(ActionCommands, TheMenusGreyByWhatTheSetHolds)
{
    // One menu to check: fGroups picks the record class, the condition fills the set, and fFolder
    // chooses between record and folder.
    struct Case {
        const char* pszName;
        bool fGroups;
        QString clStrCondition;
        bool fFolder;
        const char* pszItems;
    };
    // The cases differ in what the set holds. One used action can't be deleted; with the free one
    // added, deletion opens up but duplicating, which takes a single action, is greyed. The
    // condition ID = 0 matches no row, so a folder has nothing to export. A group is locked
    // against deletion by its used action, while the empty group can be deleted but not exported.
    const Case aCases[] = {
        {"a used action", false, QStringLiteral("ID = %1").arg(m_lUsed), false,
         "~&Löschen...|&Exportieren...|Dupli&zieren...|&Neu...|-"},
        {"two actions", false, QStringLiteral("ID IN (%1, %2)").arg(QString::number(m_lUsed), QString::number(m_lFree)), false,
         "&Löschen...|&Exportieren...|~Dupli&zieren...|&Neu...|-"},
        {"a folder of used actions only", false, QStringLiteral("ID = %1").arg(m_lUsed), true,
         "Neue &Aktion...|~&Unbenutzte Aktionen löschen...|Aktionen &exportieren..."},
        {"an empty folder", false, QStringLiteral("ID = 0"), true,
         "Neue &Aktion...|~&Unbenutzte Aktionen löschen...|~Aktionen &exportieren..."},
        {"a group with a used action", true, QStringLiteral("ID = %1").arg(m_lGroup), false,
         "~&Löschen...|&Ändern...|&Neu...|&Exportieren...|Neue &Aktion...|~&Unbenutzte Aktionen löschen..."},
        {"a group without actions", true, QStringLiteral("ID = %1").arg(m_lEmptyGroup), false,
         "&Löschen...|&Ändern...|&Neu...|~&Exportieren...|Neue &Aktion...|~&Unbenutzte Aktionen löschen..."},
        {"the folder of groups", true, QStringLiteral("ID > 0"), true,
         "~Aktionsgruppen l&öschen...|&Neue Aktionsgruppe...|Neue &Aktion...|Alle Aktionen &exportieren...|~&Unbenutzte Aktionen löschen..."},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        const QString clStrMenuItems = c.fGroups ? clStrMenu<CDBCodingGroup>(c.clStrCondition, c.fFolder)
                                                 : clStrMenu<CDBCoding>(c.clStrCondition, c.fFolder);
        EXPECT_EQ(clStrMenuItems, QString::fromUtf8(c.pszItems));
    }
}

TEST_F(ActionCommands, NewExportAndDeletionOfActionsAndGroups)
{
    // Frei is opened because it belongs to Bilder: the group passed to the dialog must come from
    // this record.
    auto pclAction = pclOpened<CDBCoding>(QStringLiteral("SELECT * FROM CODING WHERE ID = %1").arg(m_lFree));
    pclAction->DoContextMenuFunction(DB_PopUpId_New, nullptr);
    EXPECT_EQ(m_clActionDialogs.m_alGroups, QList<long>{m_lGroup}) << "the selected action's group is proposed";

    pclAction->DoContextMenuFunction(DB_PopUpId_Export, nullptr);
    // Stops the test if no file dialog was asked for, since the next lines read the first entry.
    ASSERT_EQ(m_clActionDialogs.m_aclFileChoices.size(), 1);
    // The proposal is the bare name of the action, without a file extension.
    EXPECT_EQ(m_clActionDialogs.m_aclFileChoices[0].clStrFileName, QStringLiteral("Frei"));
    EXPECT_EQ(m_clActionDialogs.m_aclFileChoices[0].clStrTitle, QStringLiteral("Aktion exportieren als :"));

    // The answer must be queued before the command runs, because the deletion asks for
    // confirmation while it is being carried out.
    m_clActionDialogs.vQueueAnswer(IDOK);
    // The command is called directly and not through the menu, so the greyed item plays no part;
    // the used action Benutzt is deleted along with Frei.
    pclOpened<CDBCodingGroup>(QStringLiteral("SELECT * FROM CODINGGROUP WHERE ID = %1").arg(m_lGroup))
        ->DoContextMenuFunction(DB_PopUpId_Delete, nullptr);
    EXPECT_EQ(clNames(QStringLiteral("SELECT Name FROM CODING ORDER BY Name")), QStringList{QStringLiteral("(Keine)")})
        << "the group's actions go with it";
    // SetUp inserted two groups; the one left is Leer.
    EXPECT_EQ(lScalar(QStringLiteral("SELECT COUNT(*) FROM CODINGGROUP")), 1);
}

TEST_F(ActionCommands, TheInformationOfOneGroupListsItsActions)
{
    // The information arrives as a pair: a number that tells the kind of block, then a pointer to
    // the block itself. The kind decides which type the pointer may be cast to.
    CVarDatumArray clInfo;
    pclOpened<CDBCodingGroup>(QStringLiteral("SELECT * FROM CODINGGROUP WHERE ID = %1").arg(m_lGroup))->vGetRecordInfo(&clInfo);
    ASSERT_EQ(clInfo.GetSize(), 2);
    EXPECT_EQ(clInfo.GetAt(0)->lGetLong(), long(RIT_CodingList));
    // The array carries the list as a plain pointer without a type, so the test takes ownership
    // here and frees it at the end.
    std::unique_ptr<CRecordListInfo> pclList(static_cast<CRecordListInfo*>(clInfo.GetAt(1)->pvGetPointer()));
    EXPECT_EQ(pclList->clStrCaption, QStringLiteral("Alle Aktionen der Gruppe 'Bilder'"));
    // Names and groups are parallel lists: the entry at one position in both describes the same
    // action.
    EXPECT_EQ(pclList->aclStrNames, (QStringList{QStringLiteral("Benutzt"), QStringLiteral("Frei")}));
    EXPECT_EQ(pclList->aclStrGroups, (QStringList{QStringLiteral("Bilder"), QStringLiteral("Bilder")}));
    // The group's description goes beside the list as the page's text, with its label.
    EXPECT_EQ(pclList->clStrUsage, QStringLiteral("Alles mit Bildern"));
    EXPECT_EQ(pclList->clStrUsageLabel, QStringLiteral("&Beschreibung der Aktionsgruppe 'Bilder':"));
}
