// The shared lists of the presentation tree on a real project database, with
// record classes standing in for those of presentations, documents,
// resources, actions and data views, and the real template classes: the
// parallel lists, the linked resources with their link ids, the templates of
// a presentation, records by id and the requery after queued changes.
#include "Applikationen/Kestrum/RecordSetClasses/PresentationAndChilds/CAllPresentationsHandling.h"

#include "Applikationen/Kestrum/Datenbank/DBTemplate/CDBTemplate.h"
#include "Applikationen/Kestrum/Datenbank/DBTemplateGroup/CDBTemplateGroup.h"
#include "Applikationen/Kestrum/Datenbank/support/ProjectFixture.h"
#include "Applikationen/Kestrum/RecordSetClasses/PresentationAndChilds/CPresentationListing.h"
#include "Applikationen/Kestrum/RecordSetClasses/PresentationAndChilds/CResourceListing.h"
#include "BasicTools/CScriptedInteraction.h"
#include "Exception/CKestrumException.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using CIdList = CAllPresentationsHandling::CIdList;

// How often each table's set was requeried.
std::map<int, int> s_aiRequeries;

// Checks the lists that CAllPresentationsHandling builds for the presentation tree. The fixture
// registers a record class for each table id it needs; a test then adds rows, calls all() to open
// the sets and reads them into containers it owns. That order matters, because a row added after
// all() stays unseen until its table is requeried. This base class counts requeries per table in a
// map shared by the tests, which is what the last test compares.
template <En_DbDataType eTableId>
class CListed : public CTestRecord {
public:
    CListed(CDaoDatabase* pclDatabase, const char* pszTable, const std::vector<CTestColumn>& aclColumns)
        : CTestRecord(pclDatabase, eTableId, pszTable, aclColumns)
    {
    }
    void Requery() override
    {
        ++s_aiRequeries[eTableId];
        CTestRecord::Requery();
    }
    // Gives a column of the current record as text, so the set must stand on a row. The listing
    // methods below build their texts from it.
    QString cStrText(const char* pszColumn) { return GetFieldValue(QString::fromUtf8(pszColumn)).cStrGetText(); }
};

// The second base supplies the upload directory and address that the list shows beside the stored
// columns. Both are built from Destination with different surroundings, so "web" becomes
// "/hoch/web" in one list while the address ends in a slash, and a mix-up of the two outputs would
// show.
class CPresentation : public CListed<DBD_Presentation>, public CPresentationListing {
public:
    explicit CPresentation(CDaoDatabase* pclDatabase)
        : CListed(pclDatabase, "PRESENTATION", {{"Name", dbText, 50}, {"Destination", dbText, 255}, {"PublicationId", dbLong, 4}})
    {
    }
    QString clGetUploadDirectory() override { return QStringLiteral("/hoch/") + cStrText("Destination"); }
    QString cStrDefaultDocumentUrl() override { return QStringLiteral("http://localhost/") + cStrText("Destination") + u'/'; }
};

// IsStartdocument is a number here: tests store -1 for true, and the lists hand it out as 1.
class CDocument : public CListed<DBD_Document> {
public:
    explicit CDocument(CDaoDatabase* pclDatabase)
        : CListed(pclDatabase, "DOCUMENT",
                  {{"Name", dbText, 50}, {"Source", dbText, 50}, {"PresentationId", dbLong, 4}, {"TemplateId", dbLong, 4},
                   {"IsStartdocument", dbLong, 4}})
    {
    }
};

// The three derived texts have different prefixes, so a Logo of type 1 in group 4 gives "erst
// Logo", "Typ 1" and "Gruppe 4". A value landing in the wrong parallel list is therefore noticed.
class CResource : public CListed<DBD_Resource>, public CResourceListing {
public:
    explicit CResource(CDaoDatabase* pclDatabase)
        : CListed(pclDatabase, "RESOURCE",
                  {{"Name", dbText, 50}, {"Source", dbText, 50}, {"Type", dbLong, 4}, {"ResourceGroupId", dbLong, 4},
                   {"Description", dbText, 50}, {"SystemVersion", dbLong, 4}})
    {
    }
    QString clGetFirstResourceName() override { return QStringLiteral("erst ") + cStrText("Name"); }
    QString clGetResourceTypeName() override { return QStringLiteral("Typ ") + cStrText("Type"); }
    QString clGetResourceGroupName() override { return QStringLiteral("Gruppe ") + cStrText("ResourceGroupId"); }
};

class CCoding : public CListed<DBD_Coding> {
public:
    explicit CCoding(CDaoDatabase* pclDatabase)
        : CListed(pclDatabase, "CODING", {{"Name", dbText, 50}, {"CodingGroupId", dbLong, 4}, {"IsReadOnly", dbLong, 4}})
    {
    }
};

// No test stores a row of this table; it serves the case of a group list that is empty and returns
// 0.
class CCodingGroup : public CListed<DBD_CodingGroup> {
public:
    explicit CCodingGroup(CDaoDatabase* pclDatabase)
        : CListed(pclDatabase, "CODINGGROUP", {{"Name", dbText, 50}, {"Description", dbText, 50}})
    {
    }
};

// The two validity columns are listed as one number: a row with just DBValid set gives 1, one with
// just SQLValid set gives 2.
class CSourceTable : public CListed<DBD_SourceTable> {
public:
    explicit CSourceTable(CDaoDatabase* pclDatabase)
        : CListed(pclDatabase, "SOURCETABLE",
                  {{"Name", dbText, 50}, {"DatabasePath", dbText, 255}, {"DBValid", dbLong, 4}, {"SQLValid", dbLong, 4}})
    {
    }
};

// Derives from the real template class and so cannot use the counting base above; it repeats the
// count under its own table id.
class CCountedTemplate : public CDBTemplate {
public:
    using CDBTemplate::CDBTemplate;
    void Requery() override
    {
        ++s_aiRequeries[DBD_Template];
        CDBTemplate::Requery();
    }
};

class CAllPresentationsHandlingTest : public ProjectFixture {
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        // The map outlives a single test, so counts left by an earlier one, or made while the base
        // fixture was set up, have to go.
        s_aiRequeries.clear();
    }
    // An instance bound and opened on the fixture's database.
    std::unique_ptr<CAllPresentationsHandling> all()
    {
        // The caller owns the instance. vInit opens the sets, which fixes the rows they see: tests
        // that want their rows listed call this after adding them.
        auto pclAll = std::make_unique<CAllPresentationsHandling>();
        pclAll->vInit(&m_clDatabase, &m_clInterface);
        return pclAll;
    }

    // As members, the registrations exist before SetUp and last until the test is over, so the
    // record classes can be found whenever all() or pclGetRecordById needs one.
    const CDBRecordClassRegistration<CPresentation> m_clPresentations{DBD_Presentation};
    const CDBRecordClassRegistration<CDocument> m_clDocuments{DBD_Document};
    const CDBRecordClassRegistration<CResource> m_clResources{DBD_Resource};
    const CDBRecordClassRegistration<CCoding> m_clCodings{DBD_Coding};
    const CDBRecordClassRegistration<CCodingGroup> m_clCodingGroups{DBD_CodingGroup};
    const CDBRecordClassRegistration<CSourceTable> m_clSourceTables{DBD_SourceTable};
    const CDBRecordClassRegistration<CCountedTemplate> m_clTemplates{DBD_Template};
    const CDBRecordClassRegistration<CDBTemplateGroup> m_clTemplateGroups{DBD_TemplateGroup};
};

} // namespace

TEST_F(CAllPresentationsHandlingTest, ListsAreParallelAndEmptyWhatTheyAreGivenFirst)
{
    const long lWeb = lAdd(DBD_Presentation, {{"Name", "Web"}, {"Destination", "web"}, {"PublicationId", 7}});
    const long lIntranet = lAdd(DBD_Presentation, {{"Name", "Intranet"}, {"Destination", "intra"}, {"PublicationId", 8}});
    const long lLogo = lAdd(DBD_Resource, {{"Name", "Logo"}, {"Source", "logo.gif"}, {"Type", 1}, {"ResourceGroupId", 4}});
    const long lFoto = lAdd(DBD_Resource, {{"Name", "Foto"}, {"Source", "foto.jpg"}, {"Type", 1}, {"ResourceGroupId", 5}});
    const long lApplet = lAdd(DBD_Resource, {{"Name", "Uhr"}, {"Source", "uhr.class"}, {"Type", 2}, {"ResourceGroupId", 4}});
    const long lGroup = lAdd(DBD_ResourceGroup, {{"Name", "Bilder"}, {"Description", "alle Bilder"}});
    const long lEdit = lAdd(DBD_Coding, {{"Name", "Eingabe"}, {"CodingGroupId", 3}, {"IsReadOnly", -1}});
    const long lLink = lAdd(DBD_Coding, {{"Name", "Verweis"}, {"CodingGroupId", 3}, {"IsReadOnly", 0}});
    // Belongs to group 9 and has to be missing when group 3 is asked for.
    lAdd(DBD_Coding, {{"Name", "Fremd"}, {"CodingGroupId", 9}});
    const long lBase = lAdd(DBD_TemplateGroup, {{"Name", "Basis"}, {"Description", "Grundlagen"}});
    const long lPage = lAdd(DBD_Template, {{"Name", "Seite"}, {"Source", "seite.htm"}, {"TemplateGroupId", lBase}, {"Description", "d"}});
    const long lStyle = lAdd(DBD_Template, {{"Name", "Stil"}, {"Source", "stil.css"}, {"TemplateGroupId", lBase}, {"Description", "e"}});
    lAdd(DBD_SourceTable, {{"Name", "Dokumente"}, {"DatabasePath", "intern"}, {"DBValid", -1}, {"SQLValid", -1}});
    const long lKunden = lAdd(DBD_SourceTable, {{"Name", "Kunden"}, {"DatabasePath", "kunden.mdb"}, {"DBValid", -1}, {"SQLValid", 0}});
    const long lOrders = lAdd(DBD_SourceTable, {{"Name", "Aufträge"}, {"DatabasePath", "a.mdb"}, {"DBValid", 0}, {"SQLValid", -1}});
    auto pclAll = all();

    // The outputs start with stale values, so a method that appended without emptying them first
    // would be caught.
    CIdList clIds{99};
    QStringList clNames{QStringLiteral("alt")}, clTexts, clMore;
    CIdList clNumbers{99};
    pclAll->vGetPresentations(&clIds, &clNames, &clTexts, &clMore, &clNumbers);
    EXPECT_EQ(clIds, (CIdList{lWeb, lIntranet}));
    EXPECT_EQ(clNames, (QStringList{"Web", "Intranet"}));
    EXPECT_EQ(clTexts, (QStringList{"/hoch/web", "/hoch/intra"}));
    EXPECT_EQ(clMore, (QStringList{"http://localhost/web/", "http://localhost/intra/"}));
    EXPECT_EQ(clNumbers, (CIdList{7, 8}));
    // The names still hold the two entries of the previous call; the same two, not four, are
    // expected.
    pclAll->vGetPresentations(nullptr, &clNames, nullptr);
    EXPECT_EQ(clNames, (QStringList{"Web", "Intranet"})) << "outputs not wanted are null";

    // The group is handed over by pointer, null meaning any group. Type 1 alone gives Logo and
    // Foto; with group 4 added, Foto from group 5 drops out.
    const long lGroupFour = 4;
    pclAll->vGetResourcesOfType(1, nullptr, &clIds, &clNames, &clTexts);
    EXPECT_EQ(clIds, (CIdList{lLogo, lFoto}));
    EXPECT_EQ(clTexts, (QStringList{"erst Logo", "erst Foto"}));
    pclAll->vGetResourcesOfType(1, &lGroupFour, &clIds, &clNames, nullptr);
    EXPECT_EQ(clIds, (CIdList{lLogo}));
    // Filtered by group alone, this also takes in the applet, and the numbers are the types 1 and
    // 2 of the two rows.
    pclAll->vGetResourcesOfGroup(4, &clIds, &clNames, &clNumbers);
    EXPECT_EQ(clIds, (CIdList{lLogo, lApplet}));
    EXPECT_EQ(clNumbers, (CIdList{1, 2}));

    // The return value tells whether there was anything to list: non-zero with one group stored, 0
    // for the action groups below, whose outputs must lose the values left by this call.
    EXPECT_NE(pclAll->iGetResourceGroups(&clIds, &clNames, &clTexts), 0);
    EXPECT_EQ(clIds, (CIdList{lGroup}));
    EXPECT_EQ(clTexts, (QStringList{"alle Bilder"}));
    EXPECT_EQ(pclAll->iGetCodingGroups(&clIds, &clNames, &clTexts), 0) << "no action groups";
    EXPECT_TRUE(clIds.isEmpty() && clNames.isEmpty() && clTexts.isEmpty());
    pclAll->vGetCodingsOfGroup(3, &clIds, &clNames, &clNumbers);
    EXPECT_EQ(clIds, (CIdList{lEdit, lLink}));
    // The stored -1 is handed out as 1.
    EXPECT_EQ(clNumbers, (CIdList{1, 0}));

    EXPECT_NE(pclAll->iGetTemplateGroups(&clIds, &clNames, &clTexts), 0);
    EXPECT_EQ(clTexts, (QStringList{"Grundlagen"}));
    pclAll->vGetTemplatesOfGroup(lBase, &clIds, &clNames, &clTexts, &clMore, &clNumbers);
    EXPECT_EQ(clIds, (CIdList{lPage, lStyle}));
    EXPECT_EQ(clTexts, (QStringList{"seite.htm", "stil.css"}));
    EXPECT_EQ(clMore, (QStringList{"d", "e"}));
    EXPECT_EQ(clNumbers, (CIdList{1, 0})) << "only the page is HTML-conform";

    // The built-in data view over the documents is not listed.
    EXPECT_NE(pclAll->iGetSourceTables(clIds, &clNames, &clTexts, &clNumbers), 0);
    EXPECT_EQ(clIds, (CIdList{lKunden, lOrders}));
    EXPECT_EQ(clTexts, (QStringList{"kunden.mdb", "a.mdb"}));
    // Kunden has a valid database but no valid SQL and gives 1; the orders table is the reverse
    // and gives 2.
    EXPECT_EQ(clNumbers, (CIdList{1, 2}));

    // A set that is not open has no record count.
    pclAll->m_clDBResource->Close();
    try {
        pclAll->vGetResourcesOfGroup(4, &clIds, nullptr, nullptr);
        FAIL() << "a closed set raises";
    } catch (const CKestrumException& e) {
        // The message names the member that holds the set, not the database table.
        EXPECT_EQ(e.cStrGetMessage(), QStringLiteral("Fehler bei GetRecordCount() in Tabelle m_clDBResource"));
        // The ids still held the two data views, so finding them gone shows that the outputs are
        // emptied before the record count is asked for.
        EXPECT_TRUE(clIds.isEmpty()) << "emptied before";
    }
}

TEST_F(CAllPresentationsHandlingTest, LinkedResourcesCarryTheIdsOfTheirLinkRows)
{
    const long lLogo = lAdd(DBD_Resource, {{"Name", "Logo"}, {"Source", "logo.gif"}, {"Type", 1}, {"ResourceGroupId", 4}});
    const long lUhr = lAdd(DBD_Resource, {{"Name", "Uhr"}, {"Source", "uhr.class"}, {"Type", 2}, {"ResourceGroupId", 5}});
    const long lPage = lAdd(DBD_Template, {{"Name", "Seite"}, {"Source", "seite.htm"}});
    const long lOther = lAdd(DBD_Template, {{"Name", "Andere"}, {"Source", "andere.htm"}});
    // The same resource on another template; this link must not turn up among those of the page.
    lAdd(DBD_TResource, {{"ResourceId", lLogo}, {"TemplateId", lOther}});
    const long lFirst = lAdd(DBD_TResource, {{"ResourceId", lLogo}, {"TemplateId", lPage}});
    const long lSecond = lAdd(DBD_TResource, {{"ResourceId", lUhr}, {"TemplateId", lPage}});
    const long lWeb = lAdd(DBD_Presentation, {{"Name", "Web"}});
    const long lOnWeb = lAdd(DBD_PResource, {{"ResourceId", lLogo}, {"PresentationId", lWeb}});
    // No presentation with this id is stored. The link row still counts as a link of the resource,
    // but not as one of lWeb.
    const long lAgain = lAdd(DBD_PResource, {{"ResourceId", lLogo}, {"PresentationId", lWeb + 1}});
    auto pclAll = all();

    CIdList clLinks, clTypes, clGroups;
    QStringList clNames, clSources, clTypeNames, clGroupNames;
    pclAll->vGetTemplateResources(lPage, &clLinks, &clNames, &clSources, &clTypes, &clGroups, &clTypeNames, &clGroupNames);
    ASSERT_EQ(clLinks.size(), 2);
    // The order of the rows is left open, so the ids are compared as a set. Where the first link
    // landed then decides which order the parallel lists must have, and they must agree on it.
    EXPECT_EQ(QSet<long>(clLinks.begin(), clLinks.end()), (QSet<long>{lFirst, lSecond})) << "the link rows, not the resources";
    const bool fLogoFirst = clLinks[0] == lFirst;
    EXPECT_EQ(clNames, (fLogoFirst ? QStringList{"Logo", "Uhr"} : QStringList{"Uhr", "Logo"}));
    EXPECT_EQ(clSources, (fLogoFirst ? QStringList{"logo.gif", "uhr.class"} : QStringList{"uhr.class", "logo.gif"}));
    EXPECT_EQ(clTypeNames, (fLogoFirst ? QStringList{"Typ 1", "Typ 2"} : QStringList{"Typ 2", "Typ 1"}));
    EXPECT_EQ(clGroupNames, (fLogoFirst ? QStringList{"Gruppe 4", "Gruppe 5"} : QStringList{"Gruppe 5", "Gruppe 4"}));
    EXPECT_EQ(clGroups, (fLogoFirst ? CIdList{4, 5} : CIdList{5, 4}));
    // This set is opened just for the query on the linked resources and has to be free again for
    // the next one.
    EXPECT_FALSE(pclAll->m_clDBResourceInResourcLink->IsOpen()) << "closed again";

    pclAll->vGetPresentationResources(lWeb, &clLinks, &clNames, nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(clLinks, (CIdList{lOnWeb}));
    EXPECT_EQ(pclAll->lGetPresentationOfLink(DBD_PResource, lOnWeb), lWeb);
    // Two ways to get -1: a link id that has no row, and a link table whose rows hang on templates
    // and so name no presentation.
    EXPECT_EQ(pclAll->lGetPresentationOfLink(DBD_PResource, lAgain + 10), -1);
    EXPECT_EQ(pclAll->lGetPresentationOfLink(DBD_TResource, lFirst), -1);

    // With true, the given pair stays and the presentation links are appended after it; with
    // false, the lists are emptied first. The link of the logo to the other template is not added
    // in either case.
    CIdList clTables{DBD_TResource}, clLinkIds{lFirst};
    pclAll->vGetLinksOfResource(lLogo, true, &clTables, &clLinkIds);
    EXPECT_EQ(clTables, (CIdList{DBD_TResource, DBD_PResource, DBD_PResource}));
    EXPECT_EQ(clLinkIds, (CIdList{lFirst, lOnWeb, lAgain}));
    pclAll->vGetLinksOfResource(lLogo, false, &clTables, &clLinkIds);
    EXPECT_EQ(clLinkIds, (CIdList{lOnWeb, lAgain}));

    // An unknown link table is reported and lists nothing.
    CScriptedInteraction clInteraction;
    // The old entry must be gone although the table is refused. DBD_Document is a real table id,
    // but not one of a link table.
    clNames = QStringList{QStringLiteral("alt")};
    pclAll->vGetLinkedResources(DBD_Document, lPage, nullptr, &clNames, nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_TRUE(clNames.isEmpty());
    ASSERT_EQ(clInteraction.m_aclReports.size(), 1);
    EXPECT_TRUE(clInteraction.m_aclReports[0].clStrText.startsWith(QStringLiteral("Unbekannter eResourceLinkTableTypeIdIn ")));
}

TEST_F(CAllPresentationsHandlingTest, APresentationsTemplatesComeOnceInTheOrderOfFirstUse)
{
    const long lWeb = lAdd(DBD_Presentation, {{"Name", "Web"}});
    const long lOther = lAdd(DBD_Presentation, {{"Name", "Anders"}});
    const long lStyle = lAdd(DBD_Template, {{"Name", "Stil"}, {"Source", "stil.css"}});
    const long lPage = lAdd(DBD_Template, {{"Name", "Seite"}, {"Source", "seite.htm"}});
    std::vector<long> alDocuments;
    // The argument is evaluated before push_back stores its result, so the list is still empty for
    // the first document alone, and that one becomes the start document.
    for (const long lTemplate : {lPage, lStyle, lPage, lStyle, lPage})
        alDocuments.push_back(lAdd(DBD_Document, {{"Name", "D"}, {"Source", "d.htm"}, {"PresentationId", lWeb}, {"TemplateId", lTemplate},
                                                  {"IsStartdocument", alDocuments.empty() ? -1 : 0}}));
    // Uses the same template in another presentation, so a filter on the template alone would
    // wrongly pick it up.
    const long lElsewhere = lAdd(DBD_Document, {{"Name", "E"}, {"PresentationId", lOther}, {"TemplateId", lPage}});
    auto pclAll = all();

    CIdList clIds, clFlags;
    QStringList clNames, clSources;
    pclAll->vGetTemplatesOfPresentation(lWeb, &clIds, &clNames, &clSources, &clFlags);
    // The five documents use page, style, page, style, page. Each template is listed once, where
    // it was first used: the page leads although the style sheet was stored before it.
    EXPECT_EQ(clIds, (CIdList{lPage, lStyle}));
    EXPECT_EQ(clNames, (QStringList{"Seite", "Stil"}));
    EXPECT_EQ(clSources, (QStringList{"seite.htm", "stil.css"}));
    EXPECT_EQ(clFlags, (CIdList{1, 0}));

    CIdList clTemplates;
    pclAll->vGetDocumentsOfTemplate(lPage, lWeb, &clIds, &clNames, nullptr, &clTemplates, &clFlags);
    // Documents 0, 2 and 4 use the page. Just the first was stored with -1 as start document,
    // which gives the flags 1, 0, 0.
    EXPECT_EQ(clIds, (CIdList{alDocuments[0], alDocuments[2], alDocuments[4]}));
    EXPECT_EQ(clTemplates, (CIdList{lPage, lPage, lPage}));
    EXPECT_EQ(clFlags, (CIdList{1, 0, 0}));

    // Membership does not depend on the template: document 3 uses the style sheet and still
    // belongs to the presentation.
    EXPECT_TRUE(pclAll->fIsDocumentOfPresentation(lWeb, alDocuments[3]));
    EXPECT_FALSE(pclAll->fIsDocumentOfPresentation(lWeb, lElsewhere));
    // No presentation has this id; the document ids left in the output have to disappear.
    pclAll->vGetTemplatesOfPresentation(lOther + 1, &clIds, &clNames, &clSources, &clFlags);
    EXPECT_TRUE(clIds.isEmpty());
}

TEST_F(CAllPresentationsHandlingTest, RecordsByIdOpenOnTheIdOrTheList)
{
    const long lFirst = lAdd(DBD_Resource, {{"Name", "Eins"}});
    const long lSecond = lAdd(DBD_Resource, {{"Name", "Zwei"}});
    lAdd(DBD_Resource, {{"Name", "Drei"}});
    auto pclAll = all();
    // The list is optional because a missing list, passed on as null, and an empty one are
    // separate cases.
    struct Case {
        long lId;
        std::optional<CIdList> clList;
        bool fOpen;
        bool fOnList;
        QStringList clStrAryNames;
    };
    // An id of -1 without a list gives a record that is not opened. A real id wins over the list:
    // lSecond is read although the list names lFirst. With id 0 the list decides, and an empty or
    // missing list opens a set without rows instead of showing the whole table.
    const Case aclCases[] = {
        {-1, std::nullopt, false, false, {}},
        {lSecond, CIdList{lFirst}, true, false, {"Zwei"}},
        {0, CIdList{lFirst, lSecond}, true, true, {"Eins", "Zwei"}},
        {0, CIdList{}, true, true, {}},
        {0, std::nullopt, true, true, {}},
    };
    for (const Case& c : aclCases) {
        std::unique_ptr<CDB> pclRecord = pclAll->pclGetRecordById(DBD_Resource, c.lId, c.clList ? &*c.clList : nullptr);
        // Even the record that is not opened is a real object; null is kept for a table id without
        // a record class, as the last check shows.
        ASSERT_NE(pclRecord, nullptr);
        EXPECT_EQ(pclRecord->IsOpen(), c.fOpen) << c.lId;
        EXPECT_EQ(pclRecord->m_fOpenedOnIdList, c.fOnList) << c.lId;
        QStringList clStrAryNames;
        // The expected state is tested first, so a record that should be closed is never asked for
        // its position.
        for (; c.fOpen && !pclRecord->IsEOF(); pclRecord->MoveNext())
            clStrAryNames << pclRecord->GetName();
        EXPECT_EQ(clStrAryNames, c.clStrAryNames) << c.lId;
    }
    EXPECT_EQ(pclAll->pclGetRecordById(static_cast<En_DbDataType>(10), 1, nullptr), nullptr) << "no record class";
}

TEST_F(CAllPresentationsHandlingTest, TheQueuedTablesAreRequeriedOnceEach)
{
    // Opened before the rows are added, so that the sets do not know them yet. Adding them queues
    // nothing, which is why the first call finds an empty queue.
    auto pclAll = all();
    lAdd(DBD_Template, {{"Name", "Neu"}, {"Source", "neu.htm"}});
    lAdd(DBD_Resource, {{"Name", "Neu"}, {"Type", 1}});
    pclAll->vRequeryChangedTables();
    EXPECT_TRUE(s_aiRequeries.empty()) << "an empty queue requeries nothing";

    // Two reports for one table must end in a single requery. A modified document also causes one,
    // while the report for DBD_Archiv leaves no count.
    m_clInterface.vQueueChange(DBD_Template, 1, KoC_New);
    m_clInterface.vQueueChange(DBD_Template, 2, KoC_New);
    m_clInterface.vQueueChange(DBD_Document, 1, KoC_Modified);
    m_clInterface.vQueueChange(DBD_Archiv, 1, KoC_Modified);
    pclAll->vRequeryChangedTables();
    // The comparison covers the whole map, so a requery of some other counted table, such as the
    // resources, would fail it too.
    EXPECT_EQ(s_aiRequeries, (std::map<int, int>{{DBD_Template, 1}, {DBD_Document, 1}}));

    CIdList clIds;
    QStringList clNames;
    // The row was stored without a template group and is found under group 0.
    pclAll->vGetTemplatesOfGroup(0, &clIds, &clNames, nullptr, nullptr, nullptr);
    EXPECT_EQ(clNames, (QStringList{"Neu"})) << "the requeried set sees the new row";
    pclAll->vGetResourcesOfType(1, nullptr, &clIds, &clNames, nullptr);
    EXPECT_TRUE(clNames.isEmpty()) << "a table that was not queued keeps its rows";

    CIdList clTarget{3};
    // The 3 is already there and is skipped, 1 is appended, the second 1 is then known as well,
    // and 2 follows. The target keeps its own order, and additions come in the order of the
    // source.
    CAllPresentationsHandling::vAddMissing(CIdList{1, 3, 1, 2}, &clTarget);
    EXPECT_EQ(clTarget, (CIdList{3, 1, 2}));
}
