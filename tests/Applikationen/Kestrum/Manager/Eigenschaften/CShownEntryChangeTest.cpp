// Whether pending change notifications affect the node the properties
// manager shows, as a table of notifications against shown nodes over a
// small project: resources of a type within a group, resource groups,
// template groups and action groups; other nodes never are.
#include "Applikationen/Kestrum/Manager/Eigenschaften/CShownEntryChange.h"
#include "../support/ManagerPluginFixture.h"

#include <gtest/gtest.h>

// The tests build a small project in a database, describe a shown node as a CShownEntry and ask
// CShownEntryChange whether a batch of notifications touches it. CShownEntryRecords, made over
// m_clAll, gives it access to the project's records. A batch is three parallel lists of kinds,
// tables and ids, where one index stands for one notification. Both tests add their rows first and
// initialise m_clAll after that.
class ShownEntryChangeTest : public ManagerPluginFixture {};

TEST_F(ShownEntryChangeTest, EachRuleAgainstTheNodesItCanAffect)
{
    // Logo and Foto share the group "Bilder" and type 1, while Notiz is in "Texte" with type 6, so
    // a notification for Notiz differs from a node of Logo in both respects.
    const long lBilder = lAdd(DBD_ResourceGroup, {{"Name", "Bilder"}});
    const long lTexte = lAdd(DBD_ResourceGroup, {{"Name", "Texte"}});
    const long lLogo = lAdd(DBD_Resource, {{"Name", "Logo"}, {"Source", "logo.gif"}, {"Type", 1}, {"ResourceGroupId", lBilder}});
    const long lFoto = lAdd(DBD_Resource, {{"Name", "Foto"}, {"Source", "foto.gif"}, {"Type", 1}, {"ResourceGroupId", lBilder}});
    const long lNotiz = lAdd(DBD_Resource, {{"Name", "Notiz"}, {"Source", "notiz.txt"}, {"Type", 6}, {"ResourceGroupId", lTexte}});
    const long lSeiten = lAdd(DBD_TemplateGroup, {{"Name", "Seiten"}});
    const long lSeite = lAdd(DBD_Template, {{"Name", "Seite"}, {"Source", "seite.htm"}, {"TemplateGroupId", lSeiten}});
    const long lZaehler = lAdd(DBD_CodingGroup, {{"Name", "Zähler"}});
    const long lAktion = lAdd(DBD_Coding, {{"Name", "Eins"}, {"CodingGroupId", lZaehler}});
    // Counted in the table and not taken as 2, so the case stays right if the fixture's project
    // brings groups of its own.
    const long lGroups = lScalar(QStringLiteral("SELECT COUNT(*) FROM RESOURCEGROUP"));
    m_clAll.vInit(&m_clDatabase, &m_clInterface);
    // Stands for a node that showed all groups before one more was added, so it is one id short of
    // the current count. The ids are made up: with 3 groups the list holds 1000 and 1001.
    QList<long> alAllGroupsButOne;
    for (long l = 0; l < lGroups - 1; ++l)
        alAllGroupsButOne.append(l + 1000);

    struct {
        const char* pszCase;
        long lShownTable;
        // Set when the node is a single record. It is 0 for a node that covers several records or
        // all of them.
        long lShownId;
        // The records such a node covers. For a group node, an empty list together with id 0 means
        // all groups while there were none, so any new group or member changes it. For a resource
        // node the group and type are looked up from these ids; if the record is gone, as with
        // 4711, the answer is changed.
        QList<long> alClientIds;
        // The records listed under the node, which decide about deletions. Foto counts as deleted
        // from "Bilder" when the list holds it and not when the list holds only Logo, although its
        // group is the shown one in both cases.
        QList<long> alListIds;
        // The kind is 1 for added, 2 for changed and 3 for deleted.
        long lKind, lTable, lId;
        // The false cases matter as much as the true ones: an id must not match across tables, as
        // when a template group is renamed that has the id of the shown action group.
        bool fChanged;
    } const aclCases[] = {
        {"resource into the shown group", DBD_ResourceGroup, lBilder, {}, {}, 2, DBD_Resource, lFoto, true},
        {"resource of another group", DBD_ResourceGroup, lBilder, {}, {}, 2, DBD_Resource, lNotiz, false},
        {"resource of a listed group", DBD_ResourceGroup, 0, {lTexte}, {}, 1, DBD_Resource, lNotiz, true},
        {"resource of the same group and type", DBD_Resource, 0, {lLogo}, {}, 2, DBD_Resource, lFoto, true},
        {"resource of the same group, other type", DBD_Resource, 0, {lNotiz}, {}, 2, DBD_Resource, lNotiz, true},
        {"resource of another group than the node's", DBD_Resource, 0, {lLogo}, {}, 2, DBD_Resource, lNotiz, false},
        {"a client resource that no longer exists", DBD_Resource, 0, {4711}, {}, 2, DBD_Resource, lFoto, true},
        {"a resource node without client ids", DBD_Resource, lLogo, {}, {}, 2, DBD_Resource, lFoto, false},
        {"a client resource deleted", DBD_Resource, 0, {lLogo, lFoto}, {}, 3, DBD_Resource, lFoto, true},
        {"a listed resource deleted", DBD_ResourceGroup, lBilder, {}, {lLogo, lFoto}, 3, DBD_Resource, lFoto, true},
        {"an unlisted resource deleted", DBD_ResourceGroup, lBilder, {}, {lLogo}, 3, DBD_Resource, lFoto, false},
        {"template into the shown group", DBD_TemplateGroup, lSeiten, {}, {}, 2, DBD_Template, lSeite, true},
        {"a listed template deleted", DBD_TemplateGroup, lSeiten, {}, {lSeite}, 3, DBD_Template, lSeite, true},
        {"a template deleted with an empty list", DBD_TemplateGroup, lSeiten, {}, {}, 3, DBD_Template, lSeite, false},
        {"action into the shown group", DBD_CodingGroup, lZaehler, {}, {}, 1, DBD_Coding, lAktion, true},
        {"action change on a template group", DBD_TemplateGroup, lSeiten, {}, {}, 2, DBD_Coding, lAktion, false},
        {"a group added to all groups", DBD_ResourceGroup, 0, alAllGroupsButOne, {}, 1, DBD_ResourceGroup, lTexte, true},
        {"a group added beside one group", DBD_ResourceGroup, lBilder, {}, {}, 1, DBD_ResourceGroup, lTexte, false},
        {"a listed group changed", DBD_ResourceGroup, 0, {lBilder, lTexte}, {}, 2, DBD_ResourceGroup, lTexte, true},
        {"a document node", DBD_Document, 1, {}, {}, 2, DBD_Resource, lFoto, false},
        // The nodes of all groups while the project had none, and the groups themselves.
        {"a template into all groups of none", DBD_TemplateGroup, 0, {}, {}, 1, DBD_Template, lSeite, true},
        {"an action into all groups of none", DBD_CodingGroup, 0, {}, {}, 1, DBD_Coding, lAktion, true},
        {"a resource into all groups of none", DBD_ResourceGroup, 0, {}, {}, 1, DBD_Resource, lLogo, true},
        {"a resource group added to none", DBD_ResourceGroup, 0, {}, {}, 1, DBD_ResourceGroup, lTexte, true},
        {"a template group added to all", DBD_TemplateGroup, 0, {}, {}, 1, DBD_TemplateGroup, lSeiten, true},
        {"an action group added to all", DBD_CodingGroup, 0, {lZaehler}, {}, 1, DBD_CodingGroup, lZaehler + 1, true},
        {"an action group added beside one group", DBD_CodingGroup, lZaehler, {}, {}, 1, DBD_CodingGroup, lZaehler + 1, false},
        {"the shown action group renamed", DBD_CodingGroup, lZaehler, {}, {}, 2, DBD_CodingGroup, lZaehler, true},
        {"another template group renamed", DBD_TemplateGroup, lSeiten, {}, {}, 2, DBD_TemplateGroup, lSeiten + 1, false},
        {"a template group renamed on an action group", DBD_CodingGroup, lZaehler, {}, {}, 2, DBD_TemplateGroup, lZaehler, false},
    };
    for (const auto& clCase : aclCases) {
        // The last member tells whether the list mixes resource types; it is false throughout this
        // table and gets a test of its own below.
        CShownEntry clShown{clCase.lShownTable, clCase.lShownId, clCase.alClientIds, clCase.alListIds, false};
        // Made anew for each case, so nothing looked up for one case can answer the next.
        CShownEntryRecords clRecords(m_clAll);
        // An unrelated change first: it is skipped, not an answer.
        const QList<long> alKinds{2, clCase.lKind};
        // The case's own notification sits at index 1 of all three lists. An expected false
        // therefore means that both entries were passed over.
        const QList<long> alTables{DBD_Presentation, clCase.lTable};
        const QList<long> alIds{1, clCase.lId};
        EXPECT_EQ(CShownEntryChange(clShown, clRecords).fIsShownEntryChanged({alKinds, alTables, alIds}), clCase.fChanged) << clCase.pszCase;
    }
    // Some cases name records that do not exist, such as resource 4711 or the id after the last
    // action group. Looking them up must not bring a message to the user.
    EXPECT_TRUE(m_clInteraction.m_aclReports.isEmpty()) << cStrReports().toStdString();
}

TEST_F(ShownEntryChangeTest, AListOfSeveralTypesLooksBeyondTheFirstClientResource)
{
    // All three resources share one group, so the type alone decides.
    const long lGruppe = lAdd(DBD_ResourceGroup, {{"Name", "Gemischt"}});
    const long lBild = lAdd(DBD_Resource, {{"Name", "Bild"}, {"Source", "b.gif"}, {"Type", 1}, {"ResourceGroupId", lGruppe}});
    const long lText = lAdd(DBD_Resource, {{"Name", "Text"}, {"Source", "t.txt"}, {"Type", 6}, {"ResourceGroupId", lGruppe}});
    const long lNeu = lAdd(DBD_Resource, {{"Name", "Neu"}, {"Source", "n.txt"}, {"Type", 6}, {"ResourceGroupId", lGruppe}});
    m_clAll.vInit(&m_clDatabase, &m_clInterface);
    // One notification: the resource "Neu" of type 6 was added.
    const QList<long> alKinds{1}, alTables{DBD_Resource}, alIds{lNeu};
    for (const bool fSeveralTypes : {false, true}) {
        // The order of the client ids matters. Bild, of type 1, comes first and does not match the
        // new type 6; Text, of type 6, would match but comes second.
        CShownEntry clShown{DBD_Resource, 0, {lBild, lText}, {}, fSeveralTypes};
        CShownEntryRecords clRecords(m_clAll);
        // The expected answer equals the flag: without it only Bild is compared and the result is
        // false, with it Text is reached and the result is true.
        EXPECT_EQ(CShownEntryChange(clShown, clRecords).fIsShownEntryChanged({alKinds, alTables, alIds}), fSeveralTypes);
    }
}
