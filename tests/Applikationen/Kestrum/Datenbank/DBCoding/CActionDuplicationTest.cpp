// The copy of an action: its row without the read-only flag and the help
// folder, its parameters with their links among each other pointing to the
// copy's own, its resource links; and a copy that fails half way leaves
// nothing behind.
#include "Applikationen/Kestrum/Datenbank/DBCoding/CActionDuplication.h"

#include "ActionFixture.h"

#include "../support/BlockedInserts.h"
#include "Platform/System/CException.h"

#include <gtest/gtest.h>

namespace {

// Duplicates one fully filled action through lDuplicateAction and reads the stored rows back.
// SetUp runs the base fixture first, then inserts a group, the source action, two parameters and
// one resource link, and keeps their IDs in the members that the tests query with. lDuplicate
// opens the source afresh by its ID and returns the ID of the copy. One test compares the copy
// with its source column by column, the other makes the last step fail and compares row counts.
class ActionDuplication : public ActionFixture {
protected:
    void SetUp() override
    {
        ActionFixture::SetUp();
        m_lGroup = lInsert(DBD_CodingGroup, {{"Name", "Bilder"}});
        // IsReadOnly and HelpDir are filled on purpose: if the source left them empty, a copy that
        // took them over would look the same as one that drops them.
        m_lSource = lInsert(DBD_Coding, {{"Name", "Galerie"}, {"BodyFormat", "<p>%%Bild%%</p>"}, {"ParameterMarker", "%%"},
                                         {"CodingGroupId", m_lGroup}, {"Producer", "Hersteller"}, {"LegalContext", " HTM ASP "},
                                         {"IsReadOnly", 1}, {"HelpDir", "galerie"}, {"Description", "Bilder über Bilder"}});
        m_lNr = lParameter(m_lSource, "Nr", CPT_Text, "");
        // Nr has to be inserted before Bild, because its new ID is what Bild stores as its index
        // link.
        m_lBild = lParameter(m_lSource, "Bild", CPT_Text, "maxlen=50", "leer", m_lNr);
        m_lResource = lInsert(DBD_Resource, {{"Name", "Logo"}, {"Source", "logo.gif"}});
        lInsert(DBD_CResource, {{"ResourceId", m_lResource}, {"CodingId", m_lSource}});
    }
    long lDuplicate(const char* pszName)
    {
        auto pclSource = pclOpened<CDBCoding>(QStringLiteral("SELECT * FROM CODING WHERE ID = %1").arg(m_lSource));
        return lDuplicateAction(*pclSource, QString::fromUtf8(pszName));
    }

    long m_lGroup = 0;
    long m_lSource = 0;
    long m_lNr = 0;
    long m_lBild = 0;
    long m_lResource = 0;
};

} // namespace

TEST_F(ActionDuplication, TheCopyKeepsWhatDescribesTheActionAndLinksItsParametersAmongThemselves)
{
    const long lCopy = lDuplicate("Galerie (2)");
    ASSERT_NE(lCopy, 0);
    auto pclCopy = pclOpened<CDBCoding>(QStringLiteral("SELECT * FROM CODING WHERE ID = %1").arg(lCopy));
    auto pclSource = pclOpened<CDBCoding>(QStringLiteral("SELECT * FROM CODING WHERE ID = %1").arg(m_lSource));
    EXPECT_EQ(pclCopy->m_clStrName, QStringLiteral("Galerie (2)"));
    EXPECT_EQ(pclCopy->m_clStrBodyFormat, QStringLiteral("<p>%%Bild%%</p>"));
    EXPECT_EQ(pclCopy->m_clStrDescription, QStringLiteral("Bilder über Bilder"));
    EXPECT_EQ(pclCopy->m_lCodingGroupId, m_lGroup);
    EXPECT_EQ(pclCopy->m_clStrProducer, QStringLiteral("Hersteller"));
    EXPECT_EQ(pclCopy->m_clStrLegalContext, QStringLiteral(" HTM ASP "));
    EXPECT_TRUE(pclCopy->m_clVersion == pclSource->m_clVersion);
    EXPECT_FALSE(pclCopy->m_fIsReadOnly);
    EXPECT_TRUE(pclCopy->m_clStrHelpDir.isEmpty());

    // The row IDs and the IndexedBy targets differ between the two actions, so this equality can't
    // cover them; the links are checked on their own below.
    EXPECT_EQ(clParameterRows(lCopy), clParameterRows(m_lSource));
    const long lCopyNr = lScalar(QStringLiteral("SELECT ID FROM CODINGPARAMETER WHERE CodingId = %1 AND Name = 'Nr'").arg(lCopy));
    EXPECT_EQ(lScalar(QStringLiteral("SELECT IndexedBy FROM CODINGPARAMETER WHERE CodingId = %1 AND Name = 'Bild'").arg(lCopy)), lCopyNr)
        << "Bild(Nr) of the copy is indexed by the copy's Nr";
    EXPECT_EQ(lScalar(QStringLiteral("SELECT IndexedBy FROM CODINGPARAMETER WHERE ID = %1").arg(m_lBild)), m_lNr) << "the source keeps its own";
    // The link row is copied, the resource is not: both actions point to the same Logo row.
    EXPECT_EQ(lScalar(QStringLiteral("SELECT ResourceId FROM CRESOURCE WHERE CodingId = %1").arg(lCopy)), m_lResource);
}

TEST_F(ActionDuplication, ACopyThatFailsHalfWayLeavesNothingBehind)
{
    // Counts are taken before the attempt and compared afterwards, so rows that the base fixture
    // brings along don't matter.
    const long lActions = lScalar(QStringLiteral("SELECT COUNT(*) FROM CODING"));
    const long lParameters = lScalar(QStringLiteral("SELECT COUNT(*) FROM CODINGPARAMETER"));
    // The parameters are copied, then the resource links fail.
    ASSERT_TRUE(fBlockInserts(m_clStrPath, "CRESOURCE"));
    EXPECT_THROW(lDuplicate("Galerie (2)"), CException);
    EXPECT_EQ(lScalar(QStringLiteral("SELECT COUNT(*) FROM CODING")), lActions);
    // The source has two parameters, so a copy that was not rolled back would show lParameters + 2
    // here.
    EXPECT_EQ(lScalar(QStringLiteral("SELECT COUNT(*) FROM CODINGPARAMETER")), lParameters);
}
