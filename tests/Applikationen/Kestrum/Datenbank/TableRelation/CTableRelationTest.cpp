// The related-records query of one relation on a real project database.
#include "Applikationen/Kestrum/Datenbank/TableRelation/CTableRelation.h"

#include "Applikationen/Kestrum/Datenbank/DB/CMixedRecordList.h"
#include "Applikationen/Kestrum/Datenbank/support/ProjectFixture.h"
#include "Exception/CKestrumException.h"

#include <gtest/gtest.h>

// Works on a small project whose documents A and C refer to the same template, while B refers to
// none and the template "Andere" is not used.
class CTableRelationTest : public ProjectFixture {
protected:
    // Documents 5-A, 0-B, 5-C pointing to templates; returns the template ids.
    void SetUp() override
    {
        // The base class has to set up the project first, because lAdd needs it.
        ProjectFixture::SetUp();
        m_lTemplate = lAdd(DBD_Template, {{"Name", "Vorlage"}});
        m_lOther = lAdd(DBD_Template, {{"Name", "Andere"}});
        lAdd(DBD_Document, {{"Name", "A"}, {"TemplateId", m_lTemplate}});
        lAdd(DBD_Document, {{"Name", "B"}, {"TemplateId", 0}});
        lAdd(DBD_Document, {{"Name", "C"}, {"TemplateId", m_lTemplate}});
    }

    long m_lTemplate = 0;
    long m_lOther = 0;
    // Leads from a document's TemplateId to the ID of its template. The tests build the opposite
    // direction themselves where they need it.
    const CTableRelation m_clToTemplate{QStringLiteral("TemplateId"), DBD_Template, QStringLiteral("ID")};
};

TEST_F(CTableRelationTest, OneQueryForTheWholeSetLeavesZerosOutAndKeepsThePosition)
{
    auto pclDocuments = pclOpen(DBD_Document);
    // Moves on to B, so that the check of the position at the end would notice a jump back to the
    // first record.
    pclDocuments->MoveNext();
    // A preset value shows that the call really overwrites the condition.
    QString clStrCondition = QStringLiteral("alt");
    // The third argument asks for the references of the whole set instead of the current record
    // alone; the last one is the list of records to leave out, none here.
    auto pclTemplates = m_clToTemplate.GetRelatingRecords(pclDocuments.get(), &clStrCondition, true, nullptr);
    ASSERT_NE(pclTemplates, nullptr);
    // The same value stands once per record; each template comes once.
    EXPECT_EQ(clStrCondition, QStringLiteral("ID IN (%1,%1").arg(m_lTemplate));
    EXPECT_EQ(pclTemplates->GetRecordCount(), 1);
    EXPECT_EQ(pclTemplates->GetName(), QStringLiteral("Vorlage"));
    EXPECT_EQ(pclTemplates->pcGetApplicationInterfaceOfRecord(), &m_clInterface);
    EXPECT_TRUE(pclTemplates->CanUpdate());
    EXPECT_EQ(pclDocuments->GetName(), QStringLiteral("B")) << "the source keeps its position";
}

TEST_F(CTableRelationTest, OnlyZerosMakeNoQuery)
{
    auto pclDocuments = pclOpen(DBD_Document, QStringLiteral("SELECT * FROM DOCUMENT WHERE Name = 'B'"));
    QString clStrCondition = QStringLiteral("alt");
    // Without a usable reference the result is null, not an empty record set, and the condition is
    // emptied instead of keeping "alt".
    EXPECT_EQ(m_clToTemplate.GetRelatingRecords(pclDocuments.get(), &clStrCondition, true, nullptr), nullptr);
    EXPECT_EQ(clStrCondition, QString());
    EXPECT_EQ(m_clToTemplate.GetRelatingRecords(pclDocuments.get(), nullptr, false, nullptr), nullptr);
}

TEST_F(CTableRelationTest, TheCurrentRecordAloneAndTheExclusionList)
{
    auto pclTemplates = pclOpen(DBD_Template);
    const CTableRelation clToDocuments(QStringLiteral("ID"), DBD_Document, QStringLiteral("TemplateId"));
    auto pclDocuments = clToDocuments.GetRelatingRecords(pclTemplates.get(), nullptr, false, nullptr);
    ASSERT_NE(pclDocuments, nullptr);
    // The ids are separated by commas, so one comma stands for two documents.
    EXPECT_EQ(pclDocuments->cStrEnumerateIds().count(u',') + 1, 2) << "A and C";

    CMixedRecordList clListed;
    // Only the current record goes into the list, here A, which is why C is still returned below.
    clListed.vAddDBObject(pclDocuments.get());
    auto pclRest = clToDocuments.GetRelatingRecords(pclTemplates.get(), nullptr, false, &clListed);
    ASSERT_NE(pclRest, nullptr);
    EXPECT_EQ(pclRest->GetName(), QStringLiteral("C"));
    // With C listed as well nothing is left, and the result is null again.
    clListed.vAddDBObject(pclRest.get());
    EXPECT_EQ(clToDocuments.GetRelatingRecords(pclTemplates.get(), nullptr, false, &clListed), nullptr) << "all listed";

    pclTemplates->MoveNext();
    EXPECT_EQ(clToDocuments.GetRelatingRecords(pclTemplates.get(), nullptr, false, nullptr), nullptr) << "Andere is unused";
}

TEST_F(CTableRelationTest, AnOwnColumnThatIsNoLongIsRefused)
{
    auto pclDocuments = pclOpen(DBD_Document);
    // Name is a text column and cannot supply ids, so the query is refused with an error naming
    // table and column.
    const CTableRelation clByName(QStringLiteral("Name"), DBD_Template, QStringLiteral("ID"));
    try {
        clByName.GetRelatingRecords(pclDocuments.get(), nullptr, true, nullptr);
        FAIL() << "no exception";
    } catch (const CKestrumException& e) {
        EXPECT_EQ(e.cStrGetMessage(), QStringLiteral("CTableRelation::GetRelatingRecords : [DOCUMENT].Name ist kein LONG-Feld"));
    }
    // An empty reference is no reference.
    m_clDatabase.Execute(QStringLiteral("UPDATE DOCUMENT SET TemplateId = NULL"));
    // The record set was opened before the update and has to be queried again to see the NULL
    // values.
    pclDocuments->Requery();
    EXPECT_EQ(m_clToTemplate.GetRelatingRecords(pclDocuments.get(), nullptr, true, nullptr), nullptr);
}
