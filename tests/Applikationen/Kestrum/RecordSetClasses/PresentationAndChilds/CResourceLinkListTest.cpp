// The resource link list of a template on a real project database, with the
// real link class and a resource class that names types and groups.
#include "Applikationen/Kestrum/RecordSetClasses/PresentationAndChilds/CResourceLinkList.h"

#include "Applikationen/Kestrum/Datenbank/DBTResource/CDBTResource.h"
#include "Applikationen/Kestrum/Datenbank/support/ProjectFixture.h"
#include "Applikationen/Kestrum/RecordSetClasses/PresentationAndChilds/CAllPresentationsHandling.h"
#include "Applikationen/Kestrum/RecordSetClasses/PresentationAndChilds/CResourceListing.h"
#include "BasicTools/CScriptedInteraction.h"

#include <gtest/gtest.h>

namespace {

// The list needs both sides of this class: the record to read a resource by its id, and the
// listing interface to ask for its type and group names.
class CLinkedResource : public CTestRecord, public CResourceListing {
public:
    explicit CLinkedResource(CDaoDatabase* pclDatabase)
        : CTestRecord(pclDatabase, DBD_Resource, "RESOURCE",
                      {{"Name", dbText, 50}, {"Source", dbText, 50}, {"Type", dbLong, 4}, {"ResourceGroupId", dbLong, 4},
                       {"Description", dbText, 50}, {"SystemVersion", dbLong, 4}})
    {
    }
    QString clGetFirstResourceName() override { return QString(); }
    // The stored number is put into the text, so an expected name tells which record it was read
    // from: a Type of 2 gives "Typ 2". The group name works in the same way.
    QString clGetResourceTypeName() override { return QStringLiteral("Typ ") + GetFieldValue(QStringLiteral("Type")).cStrGetText(); }
    QString clGetResourceGroupName() override { return QStringLiteral("Gruppe ") + GetFieldValue(QStringLiteral("ResourceGroupId")).cStrGetText(); }
};

class CResourceLinkListTest : public ProjectFixture {
protected:
    const CDBRecordClassRegistration<CLinkedResource> m_clResources{DBD_Resource};
    const CDBRecordClassRegistration<CDBTResource> m_clLinks{DBD_TResource};
};

} // namespace

TEST_F(CResourceLinkListTest, LinksAreAddedForChosenResourcesAndDeletedForSelectedRows)
{
    const long lTemplate = lAdd(DBD_Template, {{"Name", "Seite"}});
    const long lLogo = lAdd(DBD_Resource, {{"Name", "Logo"}, {"Source", "logo.gif"}, {"Type", 1}, {"ResourceGroupId", 4}});
    const long lText = lAdd(DBD_Resource, {{"Name", "Text"}, {"Source", "text.css"}, {"Type", 2}, {"ResourceGroupId", 5}});
    const long lPicture = lAdd(DBD_Resource, {{"Name", "Bild"}, {"Source", "bild.gif"}, {"Type", 1}, {"ResourceGroupId", 5}});
    const long lLogoLink = lAdd(DBD_TResource, {{"ResourceId", lLogo}, {"TemplateId", lTemplate}});
    // This link belongs to another template id, lTemplate + 1. It must not show up in the list,
    // but it counts in the totals over the whole table below.
    lAdd(DBD_TResource, {{"ResourceId", lText}, {"TemplateId", lTemplate + 1}});
    CAllPresentationsHandling clAll;
    clAll.vInit(&m_clDatabase, &m_clInterface);
    CResourceLinkList clList;
    clList.vInit(&m_clDatabase, &m_clInterface, &clAll, DBD_TResource, lTemplate);
    clList.vLoadListEntrys();
    EXPECT_EQ(clList.m_clAryLinkIds, (CResourceLinkList::CIdList{lLogoLink}));
    EXPECT_EQ(clList.clGetLinkedResourceIds(), (CResourceLinkList::CIdList{lLogo})) << "what the selection leaves out";

    // The ids are passed in directly, so no selection dialog takes part.
    clList.vAddResources({lText, lPicture});
    ASSERT_EQ(clList.m_clAryLinkIds.size(), 3);
    EXPECT_EQ(clList.m_clStrAryNames, (QStringList{"Logo", "Text", "Bild"}));
    EXPECT_EQ(clList.m_clStrAryTypeNames, (QStringList{"Typ 1", "Typ 2", "Typ 1"}));
    EXPECT_EQ(clList.m_clStrAryGroupNames, (QStringList{"Gruppe 4", "Gruppe 5", "Gruppe 5"}));
    EXPECT_EQ(clList.m_clStrArySources, (QStringList{"logo.gif", "text.css", "bild.gif"}));
    // The third row shows the picture, so the link row with its id has to point to lPicture. A
    // resource id kept by mistake would fail here.
    EXPECT_EQ(lScalar(QStringLiteral("SELECT ResourceId FROM TRESOURCE WHERE ID = %1").arg(clList.m_clAryLinkIds[2])), lPicture)
        << "a row's id is its link row's";
    // Two links were added with a single notification: it is sent once per call and not once per
    // link. Loading the list before sent none.
    EXPECT_EQ(m_clInterface.m_iSends, 1);

    clList.vDeleteAllSelected({});
    EXPECT_EQ(m_clInterface.m_iSends, 2) << "sent also when nothing was selected";
    // Four links are left: the logo's, the one of the other template and the two just added. The
    // empty selection deleted nothing.
    EXPECT_EQ(lScalar(QStringLiteral("SELECT Count(*) FROM TRESOURCE")), 4);
    // The id is taken before the deletion, because the rows behind a deleted one move up and index
    // 1 then means the picture.
    const long lTextLink = clList.m_clAryLinkIds[1];
    clList.vDeleteAllSelected({lTextLink});
    EXPECT_EQ(clList.m_clStrAryNames, (QStringList{"Logo", "Bild"}));
    EXPECT_EQ(lScalar(QStringLiteral("SELECT Count(*) FROM TRESOURCE WHERE ID = %1").arg(lTextLink)), 0);
    EXPECT_EQ(lScalar(QStringLiteral("SELECT Count(*) FROM RESOURCE")), 3) << "the resources stay";
    // Loading again from the database gives the same rows as the list kept in memory after the
    // deletion, so the two agree.
    clList.vLoadListEntrys();
    EXPECT_EQ(clList.m_clStrAryNames, (QStringList{"Logo", "Bild"}));
}

TEST_F(CResourceLinkListTest, AnUnknownLinkTypeIsReportedAndTouchesNothing)
{
    // It has to exist before the list is used, since it collects the messages that would otherwise
    // go to a user.
    CScriptedInteraction clInteraction;
    CResourceLinkList clList;
    // DBD_Document names a table that holds no resource links, so no link class can be found for
    // it.
    clList.vInit(&m_clDatabase, &m_clInterface, nullptr, DBD_Document, 1);
    EXPECT_EQ(clList.pclGetResourceLinkClass(), nullptr);
    // 0 stands for no link made. This call reports the unknown type a second time, which is why
    // two reports are expected after it.
    EXPECT_EQ(clList.lAddResourceToLinkTable(1, 1), 0);
    ASSERT_EQ(clInteraction.m_aclReports.size(), 2);
    EXPECT_TRUE(clInteraction.m_aclReports[0].clStrText.startsWith(QStringLiteral("Undefinierter Zustand:\r\n ")));
}
