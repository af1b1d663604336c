// The node handler Archiv as the program uses it: staged with Presentation
// into the node-handler folder of a temporary installation, loaded by the
// real navigation pane over a fixture project database, its levels opened
// in the tree.
#include "../support/KnotenHandlerFixture.h"

#include "Applikationen/Kestrum/Applikation/Registry/RegistryNameIds.h"
#include "Applikationen/Kestrum/Applikation/TreeView/CTreeViewEntry.h"
#include "Applikationen/Kestrum/Datenbank/DB/CProjectDatabase.h"
#include "BasicTools/CMenu.h"
#include "Platform/Dao/CDaoRecordset.h"
#include "Platform/System/MessageBoxTypes.h"

#include <gtest/gtest.h>

namespace {

class ArchivKnotenHandlerTest : public KnotenHandlerFixture {
protected:
    void SetUp() override
    {
        m_clSettingsCache.vSetDWord(RNI_Ansicht, 1);
        vSetUpInstallation({{PRESENTATION_PLUGIN_PATH, "Presentation", "Präsentationen"},
                            {ARCHIV_PLUGIN_PATH, "Archiv", "Archiv"}});
    }

    // Two data views (one valid, one with an invalid command), two action
    // groups, a resource group of images (the logo's file named otherwise
    // than the logo) and one of mixed types, a template
    // group with a style sheet and a file without extension.
    void vFillProject() override
    {
        m_lKunden = lAdd(DBD_SourceTable, {{"Name", "Kunden"}, {"DBValid", 1}, {"SQLValid", 1}});
        m_lArtikel = lAdd(DBD_SourceTable, {{"Name", "Artikel"}, {"DBValid", 1}, {"SQLValid", 0}});
        m_lMenues = lAdd(DBD_CodingGroup, {{"Name", "Menüs"}});
        m_lFormulare = lAdd(DBD_CodingGroup, {{"Name", "Formulare"}});
        m_lLeiste = lAdd(DBD_Coding, {{"Name", "Leiste"}, {"CodingGroupId", m_lMenues}});
        lAdd(DBD_Coding, {{"Name", "Baum"}, {"CodingGroupId", m_lMenues}});
        m_lBilder = lAdd(DBD_ResourceGroup, {{"Name", "Bilder"}});
        m_lGemischt = lAdd(DBD_ResourceGroup, {{"Name", "Gemischt"}});
        m_lLogo = lAdd(DBD_Resource, {{"Name", "logo.PNG"}, {"Source", "firmenlogo.png"}, {"Type", 1}, {"ResourceGroupId", m_lBilder}});
        lAdd(DBD_Resource, {{"Name", "kopf.gif"}, {"Source", "kopf.gif"}, {"Type", 1}, {"ResourceGroupId", m_lBilder}});
        lAdd(DBD_Resource, {{"Name", "fuss.jpg"}, {"Source", "fuss.jpg"}, {"Type", 1}, {"ResourceGroupId", m_lBilder}});
        lAdd(DBD_Resource, {{"Name", "data.xyz"}, {"Source", "data.xyz"}, {"Type", 3}, {"ResourceGroupId", m_lGemischt}});
        lAdd(DBD_Resource, {{"Name", "page.htm"}, {"Source", "page.htm"}, {"Type", 3}, {"ResourceGroupId", m_lGemischt}});
        lAdd(DBD_Resource, {{"Name", "Applet.class"}, {"Source", "Applet.class"}, {"Type", 2}, {"ResourceGroupId", m_lGemischt}});
        m_lLayout = lAdd(DBD_TemplateGroup, {{"Name", "Layout"}});
        m_lStil = lAdd(DBD_Template, {{"Name", "Stil"}, {"Source", "x.CSS"}, {"TemplateGroupId", m_lLayout}});
        lAdd(DBD_Template, {{"Name", "Roh"}, {"Source", "roh"}, {"TemplateGroupId", m_lLayout}});
    }

    // The entry's picture number: the pane's two pictures and Presentation's
    // twelve come before the archive's, which follow in number order without
    // number 5, which has none.
    int iPicture(HTREEITEM hItem)
    {
        const int iIndex = clTree().pclFindEntry(hItem)->m_iImage - 2 - 12;
        return iIndex < 4 ? iIndex + 1 : iIndex + 2;
    }
    HTREEITEM hArchiv()
    {
        for (HTREEITEM hItem : clTree().clGetChildren(nullptr))
            if (clTree().pclFindEntry(hItem)->m_lTableId == DBD_Archiv)
                return hItem;
        return nullptr;
    }
    HTREEITEM hChild(HTREEITEM hParent, const QString& clStrText)
    {
        for (HTREEITEM hItem : clTree().clGetChildren(hParent))
            if (hItem->text(0) == clStrText)
                return hItem;
        return nullptr;
    }
    HTREEITEM hRoot(const char* pszText) { return hChild(hArchiv(), QString::fromUtf8(pszText)); }
    // The subtree as "text picture" lines indented by level, every level opened.
    QStringList clOutline(HTREEITEM hParent, int iLevel = 0)
    {
        QStringList clLines;
        for (HTREEITEM hItem : clTree().clGetChildren(hParent)) {
            clLines.append(QString(iLevel * 2, u' ') + hItem->text(0) + u' ' + QString::number(iPicture(hItem)));
            hItem->setExpanded(true);
            clLines += clOutline(hItem, iLevel + 1);
        }
        return clLines;
    }
    // The outline below a root entry without the rows the new project ships.
    QStringList clOwnOutline(const char* pszRoot, const QStringList& clShipped)
    {
        QStringList clLines = clOutline(hRoot(pszRoot));
        for (const QString& clStrShipped : clShipped)
            clLines.removeAll(clStrShipped);
        return clLines;
    }

    long m_lKunden = 0, m_lArtikel = 0, m_lMenues = 0, m_lFormulare = 0, m_lLeiste = 0;
    long m_lBilder = 0, m_lGemischt = 0, m_lLogo = 0, m_lLayout = 0, m_lStil = 0;
};

} // namespace

TEST_F(ArchivKnotenHandlerTest, TheArchiveShowsTheProjectsObjectsWithPicturesInOrder)
{
    clStartPane();
    ASSERT_TRUE(clReports().isEmpty()) << clReports().join(u'\n').toStdString();
    HTREEITEM hTop = hArchiv();
    ASSERT_NE(hTop, nullptr);
    EXPECT_EQ(clTopTexts().last(), QStringLiteral("Archiv"));
    EXPECT_TRUE(hTop->font(0).bold());
    EXPECT_EQ(iPicture(hTop), 2);
    EXPECT_EQ(clChildTexts(hTop), (QStringList{"Datensicht", "Aktion", "Ressource", "Vorlage"}));
    for (const char* pszRoot : {"Datensicht", "Aktion", "Ressource", "Vorlage"})
        ASSERT_NE(hRoot(pszRoot), nullptr) << pszRoot;
    // The first level is read at the start; the groups' members when opened.
    EXPECT_EQ(hChild(hRoot("Vorlage"), QStringLiteral("Layout"))->childCount(), 0);

    EXPECT_EQ(clOutline(hRoot("Datensicht")), (QStringList{"Artikel 8", "Kunden 6"}));
    const QStringList clActions = clOwnOutline("Aktion", {});
    EXPECT_TRUE(clActions.contains(QStringLiteral("Formulare 15")));
    const qsizetype iMenues = clActions.indexOf(QStringLiteral("Menüs 15"));
    ASSERT_GE(iMenues, 0) << clActions.join(u'\n').toStdString();
    EXPECT_EQ(clActions.mid(iMenues, 3), (QStringList{"Menüs 15", "  Baum 11", "  Leiste 11"}));
    const QStringList clResources = clOutline(hRoot("Ressource"));
    const qsizetype iBilder = clResources.indexOf(QStringLiteral("Bilder 15"));
    ASSERT_GE(iBilder, 0) << clResources.join(u'\n').toStdString();
    EXPECT_EQ(clResources.mid(iBilder, 10), (QStringList{
                                                "Bilder 15",
                                                "  fuss.jpg 19",
                                                "  kopf.gif 19",
                                                "  logo.PNG 19",
                                                "Gemischt 15",
                                                "  Javaprogramm (Applet) 17",
                                                "    Applet.class 28",
                                                "  Sonstiges 17",
                                                "    data.xyz 18",
                                                "    page.htm 24",
                                            }));
    const QStringList clTemplates = clOutline(hRoot("Vorlage"));
    const qsizetype iLayout = clTemplates.indexOf(QStringLiteral("Layout 15"));
    ASSERT_GE(iLayout, 0) << clTemplates.join(u'\n').toStdString();
    EXPECT_EQ(clTemplates.mid(iLayout, 3), (QStringList{"Layout 15", "  Roh 37", "  Stil 35"}));

    // What the entries tell the manager pane.
    const CTreeViewEntry* pclRoot = clTree().pclFindEntry(hRoot("Datensicht"));
    EXPECT_EQ(pclRoot->m_lTableId, DBD_SourceTable);
    EXPECT_EQ(pclRoot->m_clDwAryIds, (DWordArray{std::uint32_t(m_lKunden), std::uint32_t(m_lArtikel)}));
    EXPECT_EQ(pclRoot->m_clStrHelpTopic, QStringLiteral("archiv.chm::/hlp_extern/area_archiv/daten/daten_4.htm"));
    const CTreeViewEntry* pclStil = clTree().pclFindEntry(hEntry(DBD_Template, m_lStil));
    EXPECT_EQ(pclStil->m_clStrLink, QStringLiteral("//localhostT/x.CSS"));
    EXPECT_EQ(pclStil->m_clStrHelpTopic, QStringLiteral("Archiv.chm::/hlp_extern/area_archiv/vorlagen/template_15.htm"));
    // The preview asks the resource server for the file, whatever the resource is called.
    EXPECT_EQ(clTree().pclFindEntry(hEntry(DBD_Resource, m_lLogo))->m_clStrLink, QStringLiteral("//localhostR/firmenlogo.png"));
    EXPECT_TRUE(clReports().isEmpty()) << clReports().join(u'\n').toStdString();
}

TEST_F(ArchivKnotenHandlerTest, AResourcesPictureFollowsItsTypeAndItsFileExtension)
{
    clStartPane();
    struct {
        const char* pszName;
        long lType;
        int iPicture;
    } aclCases[] = {
        {"bild.PNG", 1, 19},  {"daten.xyz", 3, 18}, {"seite.htm", 3, 24}, {"skript.js", 5, 25}, {"Prog.class", 2, 28},
        {"liesmich", 6, 20},  {"film.MPEG", 4, 22}, {"paket.jar", 2, 29}, {"ton.au", 4, 19},    {"stil.css", 5, 26},
    };
    for (const auto& clCase : aclCases) {
        const long lGroup = lAddReported(DBD_ResourceGroup, {{"Name", clCase.pszName}});
        const long lId = lAddReported(DBD_Resource, {{"Name", clCase.pszName}, {"Source", clCase.pszName}, {"Type", clCase.lType}, {"ResourceGroupId", lGroup}});
        vDeliver();
        HTREEITEM hGroup = hEntry(DBD_ResourceGroup, lGroup);
        ASSERT_NE(hGroup, nullptr) << clCase.pszName;
        hGroup->setExpanded(true);
        HTREEITEM hItem = hEntry(DBD_Resource, lId);
        ASSERT_NE(hItem, nullptr) << clCase.pszName;
        EXPECT_EQ(clTree().hGetParentItem(hItem), hGroup) << clCase.pszName;
        EXPECT_EQ(iPicture(hItem), clCase.iPicture) << clCase.pszName;
    }
    EXPECT_TRUE(clReports().isEmpty()) << clReports().join(u'\n').toStdString();
}

// The selected action or template moved into a group that was never opened
// shows there and stays selected, as in a group that was open.
TEST_F(ArchivKnotenHandlerTest, AMovedMemberIsSelectedInItsNewGroupAlsoWhenThatWasNeverOpened)
{
    clStartPane();
    const long lZiel = lAddReported(DBD_TemplateGroup, {{"Name", "Ziel"}});
    vDeliver();
    const struct {
        const char* pszRoot;
        long lGroupTable;
        long lFrom;
        long lTo;
        long lTable;
        long lId;
        const char* pszColumn;
    } aclCases[] = {
        {"Aktion", DBD_CodingGroup, m_lMenues, m_lFormulare, DBD_Coding, m_lLeiste, "CodingGroupId"},
        {"Vorlage", DBD_TemplateGroup, m_lLayout, lZiel, DBD_Template, m_lStil, "TemplateGroupId"},
    };
    for (const auto& c : aclCases) {
        SCOPED_TRACE(c.pszRoot);
        hRoot(c.pszRoot)->setExpanded(true);
        hEntry(c.lGroupTable, c.lFrom)->setExpanded(true);
        HTREEITEM hOld = hEntry(c.lTable, c.lId);
        ASSERT_NE(hOld, nullptr);
        clTree().setCurrentItem(hOld);
        ASSERT_EQ(clTree().currentItem(), hOld);
        vChange(static_cast<En_DbDataType>(c.lTable), c.lId, {{c.pszColumn, c.lTo}});
        vDeliver();
        HTREEITEM hNew = hEntry(c.lTable, c.lId);
        ASSERT_NE(hNew, nullptr);
        EXPECT_EQ(clTree().hGetParentItem(hNew), hEntry(c.lGroupTable, c.lTo));
        EXPECT_EQ(clTree().currentItem(), hNew);
    }
    EXPECT_TRUE(clReports().isEmpty()) << clReports().join(u'\n').toStdString();
}

TEST_F(ArchivKnotenHandlerTest, AChangeReportTouchesOnlyTheEntriesOfItsRecord)
{
    clStartPane();
    for (const char* pszRoot : {"Datensicht", "Aktion", "Ressource", "Vorlage"})
        clOutline(hRoot(pszRoot));
    const QList<HTREEITEM> clBefore = clTree().clGetDescendants(nullptr);
    const auto vExpectKept = [&](const char* pszCase, const QList<HTREEITEM>& clGone) {
        const QList<HTREEITEM> clNow = clTree().clGetDescendants(nullptr);
        for (HTREEITEM hItem : clBefore)
            EXPECT_TRUE(clGone.contains(hItem) || clNow.contains(hItem)) << pszCase;
    };
    const auto clChildTextsOf = [&](long lTableId, long lId) { return clChildTexts(hEntry(lTableId, lId)); };

    // A data view whose command became valid changes its picture; its text stays.
    vChange(DBD_SourceTable, m_lArtikel, {{"SQLValid", 1}});
    vDeliver();
    EXPECT_EQ(iPicture(hEntry(DBD_SourceTable, m_lArtikel)), 6);
    vChange(DBD_SourceTable, m_lArtikel, {{"DBValid", 0}});
    vDeliver();
    EXPECT_EQ(iPicture(hEntry(DBD_SourceTable, m_lArtikel)), 7);
    vExpectKept("data view", {});

    // An action moved to another group leaves the old one and joins the new one.
    HTREEITEM hLeiste = hEntry(DBD_Coding, m_lLeiste);
    vChange(DBD_Coding, m_lLeiste, {{"CodingGroupId", m_lFormulare}});
    vDeliver();
    EXPECT_EQ(clChildTextsOf(DBD_CodingGroup, m_lMenues), (QStringList{"Baum"}));
    EXPECT_EQ(clChildTextsOf(DBD_CodingGroup, m_lFormulare), (QStringList{"Leiste"}));
    vExpectKept("moved action", {hLeiste});

    // A renamed template group changes its text only; its templates stay.
    HTREEITEM hLayout = hEntry(DBD_TemplateGroup, m_lLayout);
    vChange(DBD_TemplateGroup, m_lLayout, {{"Name", "Gestaltung"}});
    vDeliver();
    EXPECT_EQ(hEntry(DBD_TemplateGroup, m_lLayout), hLayout);
    EXPECT_EQ(hLayout->text(0), QStringLiteral("Gestaltung"));
    EXPECT_EQ(clChildTexts(hLayout), (QStringList{"Roh", "Stil"}));
    vChange(DBD_Template, m_lStil, {{"Name", "Stilvorlage"}});
    vDeliver();
    EXPECT_EQ(clChildTexts(hLayout), (QStringList{"Roh", "Stilvorlage"}));
    EXPECT_EQ(iPicture(hEntry(DBD_Template, m_lStil)), 35);
    vExpectKept("template group", {hLeiste});

    // A script joins the images: both types get their entries; deleting it
    // brings the images back directly below the group.
    HTREEITEM hBilder = hEntry(DBD_ResourceGroup, m_lBilder);
    const long lSkript = lAddReported(DBD_Resource, {{"Name", "menu.js"}, {"Source", "menu.js"}, {"Type", 5}, {"ResourceGroupId", m_lBilder}});
    vDeliver();
    EXPECT_EQ(clOutline(hBilder), (QStringList{"Bibliothek (JS, VB, CSS) 17", "  menu.js 25", "Bild (Image) 17",
                                               "  fuss.jpg 19", "  kopf.gif 19", "  logo.PNG 19"}));
    EXPECT_EQ(clTree().pclFindEntry(hChild(hBilder, QStringLiteral("Bild (Image)")))->m_clDwAryIds.size(), 3);
    pclRecord(DBD_Resource, lSkript)->Delete();
    vDeliver();
    EXPECT_EQ(clOutline(hBilder), (QStringList{"fuss.jpg 19", "kopf.gif 19", "logo.PNG 19"}));

    // A resource moved to another group goes with its type entry, the last
    // of its type there, and joins the new group.
    HTREEITEM hGemischt = hEntry(DBD_ResourceGroup, m_lGemischt);
    const long lApplet = lScalar(QStringLiteral("SELECT ID FROM RESOURCE WHERE Name = 'Applet.class'"));
    vChange(DBD_Resource, lApplet, {{"ResourceGroupId", m_lBilder}});
    vDeliver();
    EXPECT_EQ(clOutline(hGemischt), (QStringList{"data.xyz 18", "page.htm 24"}));
    EXPECT_EQ(clOutline(hBilder), (QStringList{"Bild (Image) 17", "  fuss.jpg 19", "  kopf.gif 19", "  logo.PNG 19",
                                               "Javaprogramm (Applet) 17", "  Applet.class 28"}));
    // The last resource of a one-type group taking another type stays shown.
    const long lEinzeln = lAddReported(DBD_ResourceGroup, {{"Name", "Einzeln"}});
    const long lDatei = lAddReported(DBD_Resource, {{"Name", "datei.txt"}, {"Source", "datei.txt"}, {"Type", 3}, {"ResourceGroupId", lEinzeln}});
    vDeliver();
    hEntry(DBD_ResourceGroup, lEinzeln)->setExpanded(true);
    EXPECT_EQ(clOutline(hEntry(DBD_ResourceGroup, lEinzeln)), (QStringList{"datei.txt 20"}));
    vChange(DBD_Resource, lDatei, {{"Type", 6}});
    vDeliver();
    hEntry(DBD_ResourceGroup, lEinzeln)->setExpanded(true);
    EXPECT_EQ(clOutline(hEntry(DBD_ResourceGroup, lEinzeln)), (QStringList{"datei.txt 20"}));
    EXPECT_EQ(hEntry(DBD_ResourceGroup, m_lGemischt), hGemischt);
    EXPECT_EQ(hEntry(DBD_ResourceGroup, m_lBilder), hBilder);

    // A deleted group goes with its entries.
    pclRecord(DBD_CodingGroup, m_lFormulare)->Delete();
    vDeliver();
    EXPECT_EQ(hEntry(DBD_CodingGroup, m_lFormulare), nullptr);
    EXPECT_FALSE(clTree().pclFindEntry(hRoot("Aktion"))->m_clDwAryIds.contains(std::uint32_t(m_lFormulare)));
    EXPECT_TRUE(clReports().isEmpty()) << clReports().join(u'\n').toStdString();
}

TEST_F(ArchivKnotenHandlerTest, TheSettingAnsichtShowsOrHidesTheActionsOnTheNextRefresh)
{
    clStartPane();
    HTREEITEM hTop = hArchiv();
    ASSERT_NE(hTop, nullptr);
    clOutline(hRoot("Aktion"));
    // The settings dialog asks the pane for a refresh when it closes.
    m_clSettingsCache.vSetDWord(RNI_Ansicht, 0);
    m_pclPane->vHandleMessage(CKestromNav::WM_NAV_REFRESH);
    EXPECT_EQ(clChildTexts(hTop), (QStringList{"Datensicht", "Ressource", "Vorlage"}));
    EXPECT_EQ(hEntry(DBD_Coding, m_lLeiste), nullptr);
    // Changes while hidden reach nothing that went.
    vChange(DBD_Coding, m_lLeiste, {{"Name", "Leiste2"}});
    vDeliver();
    m_clSettingsCache.vSetDWord(RNI_Ansicht, 1);
    m_pclPane->vHandleMessage(CKestromNav::WM_NAV_REFRESH);
    EXPECT_EQ(clChildTexts(hTop), (QStringList{"Datensicht", "Aktion", "Ressource", "Vorlage"}));
    hEntry(DBD_CodingGroup, m_lMenues)->setExpanded(true);
    EXPECT_EQ(clChildTexts(hEntry(DBD_CodingGroup, m_lMenues)), (QStringList{"Baum", "Leiste2"}));
    EXPECT_TRUE(clReports().isEmpty()) << clReports().join(u'\n').toStdString();
}

TEST_F(ArchivKnotenHandlerTest, AContextMenuCommandOfAnEntryRunsTheCommandOfItsRecord)
{
    clStartPane();
    clOutline(hRoot("Ressource"));
    HTREEITEM hGemischt = hEntry(DBD_ResourceGroup, m_lGemischt);
    ASSERT_NE(hGemischt, nullptr);
    // The menu model the menu handler shows for the entry: its record's.
    std::unique_ptr<CDB> pclRecord = pclRecordOfEntry(hGemischt);
    ASSERT_NE(pclRecord, nullptr);
    const unsigned uiDelete = uiMenuCommand(*pclRecord, QStringLiteral("&Löschen..."));
    ASSERT_NE(uiDelete, 0u);
    // The user confirms in the deletion dialog, which lists what goes; the
    // group goes with its resources, in the project and in the tree.
    m_clInteraction.vQueueAnswer(IDOK);
    pclRecord->DoContextMenuFunction(static_cast<int>(uiDelete), nullptr);
    ASSERT_EQ(m_clInteraction.m_aclReports.size(), 1) << clReports().join(u'\n').toStdString();
    EXPECT_EQ(m_clInteraction.m_aclReports[0].uiType, unsigned(MB_OKCANCEL));
    EXPECT_EQ(clReports()[0], QStringLiteral("1 Ressourcengruppe\r\n3 Ressourcen"));
    EXPECT_EQ(lScalar(QStringLiteral("SELECT Count(*) FROM RESOURCEGROUP WHERE ID = %1").arg(m_lGemischt)), 0);
    EXPECT_EQ(hEntry(DBD_ResourceGroup, m_lGemischt), nullptr);
    EXPECT_EQ(lScalar(QStringLiteral("SELECT Count(*) FROM RESOURCE WHERE Name = 'data.xyz'")), 0);
    EXPECT_NE(hEntry(DBD_ResourceGroup, m_lBilder), nullptr);
    EXPECT_TRUE(m_clInterface.m_clAryChangeId.isEmpty());
}

TEST_F(ArchivKnotenHandlerTest, ObjectsImportedFromAnArchiveAppearInTheTree)
{
    // An action group with two actions, exported from another project.
    CDaoWorkspace clSourceWorkspace;
    CDaoDatabase clSource(&clSourceWorkspace);
    CProjectDatabase::vOpen(clSource, path(QStringLiteral("Quelle.mdb")));
    const auto lAddToSource = [&](En_DbDataType eTableId, CKnotenHandlerValues aclValues) { return lAddTo(clSource, eTableId, aclValues); };
    const long lGroup = lAddToSource(DBD_CodingGroup, {{"Name", "Geholt"}});
    lAddToSource(DBD_Coding, {{"Name", "Zaehler"}, {"CodingGroupId", lGroup}});
    lAddToSource(DBD_Coding, {{"Name", "Datum"}, {"CodingGroupId", lGroup}});
    const QString clStrArchive = path(QStringLiteral("Aktionen.qka"));
    {
        // As the group's export command writes it: the group's actions, which
        // carry their group with them.
        std::unique_ptr<CDB> pclExported = CDB::GetInstanceFromId(DBD_Coding, &clSource, nullptr);
        pclExported->vOpen(QStringLiteral("SELECT * FROM CODING WHERE CodingGroupId IN (%1)").arg(lGroup));
        pclExported->vExport(clStrArchive, nullptr);
    }
    clSource.Close();

    clStartPane();
    clOutline(hRoot("Aktion"));
    const QStringList clGroupsBefore = clChildTexts(hRoot("Aktion"));
    std::unique_ptr<CDB> pclTarget = CDB::GetInstanceFromId(DBD_CodingGroup, &m_clDatabase, &m_clInterface);
    pclTarget->Open(dbOpenDynaset);
    pclTarget->vImport(clStrArchive, true);
    vDeliver();
    ASSERT_TRUE(clReports().isEmpty()) << clReports().join(u'\n').toStdString();
    HTREEITEM hGeholt = hChild(hRoot("Aktion"), QStringLiteral("Geholt"));
    ASSERT_NE(hGeholt, nullptr) << clChildTexts(hRoot("Aktion")).join(u',').toStdString();
    EXPECT_EQ(clChildTexts(hRoot("Aktion")).size(), clGroupsBefore.size() + 1);
    hGeholt->setExpanded(true);
    EXPECT_EQ(lScalar(QStringLiteral("SELECT Count(*) FROM CODING WHERE Name = 'Zaehler'")), 1);
    EXPECT_EQ(clChildTexts(hGeholt), (QStringList{"Datum", "Zaehler"}));
    EXPECT_EQ(iPicture(hGeholt), 15);
}

TEST_F(ArchivKnotenHandlerTest, AnEmptyResourceGroupShowsNoExpandMarkAndTakesItsFirstResource)
{
    clStartPane();
    const long lLeer = lAddReported(DBD_ResourceGroup, {{"Name", "Leer"}});
    vDeliver();
    HTREEITEM hLeer = hEntry(DBD_ResourceGroup, lLeer);
    ASSERT_NE(hLeer, nullptr);
    EXPECT_EQ(hLeer->childIndicatorPolicy(), QTreeWidgetItem::DontShowIndicatorWhenChildless);
    EXPECT_EQ(hLeer->childCount(), 0);
    // A group with resources still reads them when it is first opened.
    HTREEITEM hBilder = hEntry(DBD_ResourceGroup, m_lBilder);
    EXPECT_EQ(hBilder->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
    EXPECT_EQ(hBilder->childCount(), 0);

    lAddReported(DBD_Resource, {{"Name", "neu.gif"}, {"Source", "neu.gif"}, {"Type", 1}, {"ResourceGroupId", lLeer}});
    vDeliver();
    EXPECT_EQ(clOutline(hEntry(DBD_ResourceGroup, lLeer)), (QStringList{"neu.gif 19"}));
    EXPECT_TRUE(clReports().isEmpty()) << clReports().join(u'\n').toStdString();
}
