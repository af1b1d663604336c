// Template-to-resource links: a new resource with its link is made all at
// once and the set stands on the new link.
#include "Applikationen/Kestrum/Datenbank/DBTResource/CDBTResource.h"

#include "Applikationen/Kestrum/Datenbank/DBResource/CDBResource.h"
#include "Applikationen/Kestrum/Datenbank/support/ProjectFixture.h"

#include <gtest/gtest.h>

namespace {

class CDBTResourceTest : public ProjectFixture {
protected:
    const CDBRecordClassRegistration<CDBResource> m_clResources{DBD_Resource};
};

} // namespace

TEST_F(CDBTResourceTest, AddingAResourceMakesTheResourceAndItsLink)
{
    const long lTemplate = lAdd(DBD_Template, {{"Name", "Seite"}});
    CDBTResource clLinks(&m_clDatabase);
    clLinks.vInit(&m_clDatabase, &m_clInterface);
    const long lLink = clLinks.lAddResource(lTemplate, QStringLiteral("Logo"), QStringLiteral("logo.gif"));
    EXPECT_EQ(clLinks.m_lID, lLink);
    EXPECT_EQ(clLinks.m_lTemplateId, lTemplate);
    EXPECT_EQ(clNames(QStringLiteral("SELECT * FROM RESOURCE WHERE ID = %1 AND Source = 'logo.gif'").arg(clLinks.m_lResourceId)),
              QStringList{"Logo"});
    EXPECT_EQ(lScalar(QStringLiteral("SELECT Count(*) FROM TRESOURCE")), 1);
}
