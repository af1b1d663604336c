// The context menu of template groups and of the folder of all groups: what
// it offers and greys, deleting groups with their templates, new templates
// in a group, the export of a group's templates and the group's information
// for the properties pane.
#include "Applikationen/Kestrum/Datenbank/DB/DBPopUpIds.h"
#include "Applikationen/Kestrum/Datenbank/DB/RecordInfoBlocks.h"
#include "Platform/System/MessageBoxTypes.h"

#include "../DBTemplate/TemplateCommandsFixture.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

class TemplateGroupCommands : public TemplateCommandsFixture {
protected:
    void SetUp() override
    {
        TemplateCommandsFixture::SetUp();
        m_lUnusedOnly = lAdd(DBD_TemplateGroup, {{"Name", "Frei"}, {"Description", "Nur freie"}});
        m_lWithUsed = lAdd(DBD_TemplateGroup, {{"Name", "Belegt"}});
        m_lEmpty = lAdd(DBD_TemplateGroup, {{"Name", "Leer"}});
        m_lFree = lTemplate("Frei", "frei.htm", m_lUnusedOnly);
        m_lFreeToo = lTemplate("Auch frei", "auchfrei.htm", m_lWithUsed);
        m_lUsed = lTemplate("Benutzt", "benutzt.htm", m_lWithUsed);
        lAdd(DBD_Document, {{"Name", "Seite"}, {"TemplateId", qlonglong(m_lUsed)}});
    }
    std::unique_ptr<CDBTemplateGroup> pclGroups(const QString& clStrCondition, bool fFolder = false)
    {
        auto pcl = pclOpened<CDBTemplateGroup>(QStringLiteral("SELECT * FROM TEMPLATEGROUP WHERE %1").arg(clStrCondition));
        pcl->m_fFolder = fFolder;
        return pcl;
    }
    std::unique_ptr<CDBTemplateGroup> pclGroup(long lId) { return pclGroups(QStringLiteral("ID = %1").arg(lId)); }

    long m_lUnusedOnly = 0;
    long m_lWithUsed = 0;
    long m_lEmpty = 0;
    long m_lFree = 0;
    long m_lFreeToo = 0;
    long m_lUsed = 0;
};

} // namespace

TEST_F(TemplateGroupCommands, TheMenusOfferAndGreyByWhatTheGroupsHold)
{
    EXPECT_TRUE(pclGroup(m_lEmpty)->GetContextMenu(true));
    const QString clStrGroupItems = QString::fromUtf8("&Neu...|&Löschen...|&Ändern...|&Exportieren...|Neue &Vorlage...|"
                                                      "&Unbenutzte Vorlagen löschen...|&Grundeinstellung aller Vorlagen...|"
                                                      "Vorlagen &aktualisieren");
    struct Case {
        const char* pszName;
        QString clStrCondition;
        bool fFolder;
        QString clStrItems;
    };
    const Case aCases[] = {
        {"only unused templates", QStringLiteral("ID = %1").arg(m_lUnusedOnly), false, clStrGroupItems},
        {"a used template", QStringLiteral("ID = %1").arg(m_lWithUsed), false,
         QString::fromUtf8("&Neu...|~&Löschen...|&Ändern...|&Exportieren...|Neue &Vorlage...|&Unbenutzte Vorlagen löschen...|"
                           "&Grundeinstellung aller Vorlagen...|Vorlagen &aktualisieren")},
        {"no templates", QStringLiteral("ID = %1").arg(m_lEmpty), false,
         QString::fromUtf8("&Neu...|&Löschen...|&Ändern...|~&Exportieren...|Neue &Vorlage...|~&Unbenutzte Vorlagen löschen...|"
                           "~&Grundeinstellung aller Vorlagen...|~Vorlagen &aktualisieren")},
        {"no group", QStringLiteral("ID = 0"), false,
         QString::fromUtf8("&Neu...|~&Löschen...|~&Ändern...|~&Exportieren...|Neue &Vorlage...|~&Unbenutzte Vorlagen löschen...|"
                           "~&Grundeinstellung aller Vorlagen...|~Vorlagen &aktualisieren")},
        {"the folder of all groups", QStringLiteral("ID > 0"), true,
         QString::fromUtf8("&Neue Vorlagengruppe...|~Vorlagengruppen l&öschen...|Neue &Vorlage...|Alle Vorlagen &exportieren...|"
                           "&Unbenutzte Vorlagen löschen...|&Grundeinstellung aller Vorlagen...|Vorlagen &aktualisieren")},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        std::unique_ptr<CMenu> pclMenu = pclGroups(c.clStrCondition, c.fFolder)->GetContextMenu(false);
        ASSERT_TRUE(pclMenu);
        EXPECT_EQ(clItems(*pclMenu).join(u'|'), c.clStrItems);
    }
}

TEST_F(TemplateGroupCommands, DeletingAGroupTakesItsTemplatesAndTheirFilesAfterOneConfirmation)
{
    pclGroup(m_lUnusedOnly)->DoContextMenuFunction(DB_PopUpId_Delete, nullptr);   // the user cancels
    EXPECT_EQ(lScalar(QStringLiteral("SELECT COUNT(*) FROM TEMPLATEGROUP WHERE ID = %1").arg(m_lUnusedOnly)), 1);
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("Vorlagen/frei.htm"))));

    m_clDialogs.vQueueAnswer(IDOK);
    const int iSends = m_clInterface.m_iSends;
    pclGroup(m_lUnusedOnly)->DoContextMenuFunction(DB_PopUpId_Delete, nullptr);
    EXPECT_EQ(lScalar(QStringLiteral("SELECT COUNT(*) FROM TEMPLATEGROUP WHERE ID = %1").arg(m_lUnusedOnly)), 0);
    EXPECT_EQ(lScalar(QStringLiteral("SELECT COUNT(*) FROM TEMPLATE WHERE ID = %1").arg(m_lFree)), 0);
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("Vorlagen/frei.htm"))));
    EXPECT_EQ(m_clInterface.m_iSends, iSends + 1);
    EXPECT_EQ(m_clDialogs.m_aclReports.size(), 2) << "one confirmation each time";
}

TEST_F(TemplateGroupCommands, UnusedTemplatesOfTheGroupsGoAndTheUsedStay)
{
    m_clDialogs.vQueueAnswer(IDOK);
    pclGroups(QStringLiteral("ID > 0"), true)->DoContextMenuFunction(DB_PopUpId_Child_DeleteUnused, nullptr);
    EXPECT_EQ(clNames(QStringLiteral("SELECT Name FROM TEMPLATE ORDER BY ID")), (QStringList{"Benutzt"}));
    EXPECT_EQ(clNames(QStringLiteral("SELECT Name FROM TEMPLATEGROUP ORDER BY ID")), (QStringList{"Frei", "Belegt", "Leer"}));
    EXPECT_EQ(m_clDialogs.m_aclReports.size(), 1);
}

TEST_F(TemplateGroupCommands, NewTemplatesLandInTheGroupAndTheFolderMakesNewGroups)
{
    m_clDialogs.m_lNewTemplateId = 99;
    pclGroup(m_lEmpty)->DoContextMenuFunction(DB_PopUpId_Child_New, nullptr);
    pclGroup(m_lEmpty)->DoContextMenuFunction(DB_PopUpId_SubChild_New, nullptr);
    pclGroups(QStringLiteral("ID = 0"))->DoContextMenuFunction(DB_PopUpId_SubChild_New, nullptr);
    EXPECT_EQ(m_clDialogs.m_alNewTemplateGroups, (QList<long>{m_lEmpty, m_lEmpty, 0}));

    pclGroups(QStringLiteral("ID > 0"), true)->DoContextMenuFunction(DB_PopUpId_Child_New, nullptr);   // the group dialog is cancelled
    EXPECT_EQ(m_clDialogs.m_alNewTemplateGroups.size(), 3) << "the folder makes a group, no template";
}

TEST_F(TemplateGroupCommands, TheExportWritesTheGroupsTemplatesAndRemembersTheFolder)
{
    m_clRegistry.vSetString(35, path(QStringLiteral("Alt")));
    pclGroup(m_lWithUsed)->DoContextMenuFunction(DB_PopUpId_Export, nullptr);   // cancelled
    m_clDialogs.m_clStrChosenFile = path(QStringLiteral("Ausgabe/Belegt.qkt"));
    QDir().mkpath(path(QStringLiteral("Ausgabe")));
    pclGroups(QStringLiteral("ID > 0"), true)->DoContextMenuFunction(DB_PopUpId_Child_Export, nullptr);

    EXPECT_EQ(m_clDialogs.m_clStrAryFileChoices,
              (QStringList{QStringLiteral("Vorlagen exportieren als :|Vorlagen|*.qkt|Alle Dateien|*.*|||.qkt|Belegt|") + path("Alt"),
                           QStringLiteral("Vorlagen exportieren als :|Vorlagen|*.qkt|Alle Dateien|*.*|||.qkt|Vorlagen|") + path("Alt")}));
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("Ausgabe/Belegt.qkt"))));
    EXPECT_EQ(m_clRegistry.cStrGetString(35), path(QStringLiteral("Ausgabe/")));
}

TEST_F(TemplateGroupCommands, TheInformationListsTheGroupsTemplatesWithTheGroupsDescription)
{
    struct Case {
        const char* pszName;
        QString clStrCondition;
        QStringList clStrAryNames;
        QString clStrCaption;
        // The group's description and its label, which the properties page shows beside the list.
        QString clStrUsage;
        QString clStrUsageLabel;
        const char* pszTopic;
    };
    const Case aCases[] = {
        {"one group", QStringLiteral("ID = %1").arg(m_lUnusedOnly), {"Frei"}, "Alle Vorlagen der Gruppe 'Frei'", "Nur freie",
         "&Beschreibung der Vorlagengruppe 'Frei':", "eigen_vorlagen_10.htm"},
        {"one group without templates", QStringLiteral("ID = %1").arg(m_lEmpty), {}, "Alle Vorlagen der Gruppe 'Leer'", "",
         "&Beschreibung der Vorlagengruppe 'Leer':", "eigen_vorlagen_10.htm"},
        {"several groups", QStringLiteral("ID > 0"), {"Frei", "Auch frei", "Benutzt"}, "Alle Vorlagen", "",
         QString::fromUtf8("&Übersicht aller Vorlagen:"), "eigen_vorlagen_5.htm"},
        {"no group", QStringLiteral("ID = 0"), {}, "", "", "", ""},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CVarDatumArray clInfo;
        pclGroups(c.clStrCondition)->vGetRecordInfo(&clInfo);
        ASSERT_EQ(clInfo.GetSize(), 2);
        EXPECT_EQ(clInfo[0]->lGetLong(), RIT_FileList);
        std::unique_ptr<CRecordInfoBlock> pclOwned(static_cast<CRecordInfoBlock*>(clInfo[1]->pvGetPointer()));
        auto* pclList = dynamic_cast<CRecordListInfo*>(pclOwned.get());
        ASSERT_TRUE(pclList);
        EXPECT_EQ(pclList->aclStrNames, c.clStrAryNames);
        EXPECT_EQ(pclList->clStrCaption, c.clStrCaption);
        EXPECT_EQ(pclList->clStrUsage, c.clStrUsage);
        EXPECT_EQ(pclList->clStrUsageLabel, c.clStrUsageLabel);
        // The list's own subtitle stays the templates' (none): the description is no list label.
        EXPECT_TRUE(pclList->clStrText.isEmpty());
        EXPECT_EQ(pclList->clStrHelpTopic.section(u'/', -1), QLatin1String(c.pszTopic));
    }
}

TEST_F(TemplateGroupCommands, AskedForAKindOfInformationTheGroupAppendsOnlyItsList)
{
    // A request kind stays first and the list follows it, whatever kind the
    // templates of the group would answer to on their own.
    for (const long lKind : {long(RIT_FileList), long(RIT_DescriptionInfo)}) {
        SCOPED_TRACE(lKind);
        CVarDatumArray clInfo;
        clInfo.iAddLong(lKind);
        pclGroup(m_lUnusedOnly)->vGetRecordInfo(&clInfo);
        ASSERT_EQ(clInfo.GetSize(), 2);
        EXPECT_EQ(clInfo[0]->lGetLong(), lKind);
        std::unique_ptr<CRecordInfoBlock> pclOwned(static_cast<CRecordInfoBlock*>(clInfo[1]->pvGetPointer()));
        auto* pclList = dynamic_cast<CRecordListInfo*>(pclOwned.get());
        ASSERT_TRUE(pclList);
        EXPECT_EQ(pclList->aclStrNames, QStringList{QStringLiteral("Frei")});
        EXPECT_EQ(pclList->clStrCaption, QStringLiteral("Alle Vorlagen der Gruppe 'Frei'"));
    }
}
