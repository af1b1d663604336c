/*
 * Checks which table relations CRelationTable supplies for a table and a kind of relation, and how
 * CTableRelationArray collects them. vAddRelations fills an array handed in by the caller, and the
 * array drops duplicates. The results are turned into short strings so that a whole set, including
 * its order, can be compared at once.
 */
#include "Applikationen/Kestrum/Datenbank/TableRelation/CRelationTable.h"
#include "Applikationen/Kestrum/Datenbank/TableRelation/CTableRelationArray.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

// Renders each relation as own column, foreign table number and foreign column: "ID>7.DocumentID"
// means that DocumentID in table 7 refers to the own ID.
QStringList clStrAryRelations(En_DbDataType eTable, CDBRelationTypes::RELATIONTYPE eType)
{
    CTableRelationArray clRelations;
    CRelationTable::vAddRelations(eTable, eType, &clRelations);
    QStringList clStrAryResult;
    for (int i = 0; i < clRelations.GetRelationCount(); ++i) {
        const CTableRelation* pclRelation = clRelations.GetRelation(i);
        clStrAryResult << QStringLiteral("%1>%2.%3").arg(pclRelation->cStrGetOwnField(), QString::number(pclRelation->GetForeignTableId()), pclRelation->cStrGetForeignField());
    }
    return clStrAryResult;
}

} // namespace

TEST(CTableRelationArray, AddRelationKeepsOneRelationPerTableAndColumnsWithoutCase)
{
    CTableRelationArray clRelations;
    // AddRelation returns the index of the relation, for a repeated one the index it already has.
    // That is why the third call gives 0 again and the fourth gives 2.
    EXPECT_EQ(clRelations.AddRelation("ID", DBD_Variable, "DocumentId"), 0);
    EXPECT_EQ(clRelations.AddRelation("ID", DBD_VariableParameter, "DocumentId"), 1);
    EXPECT_EQ(clRelations.AddRelation("id", DBD_Variable, "DOCUMENTID"), 0);
    EXPECT_EQ(clRelations.AddRelation("DocumentId", DBD_Variable, "ID"), 2) << "own and foreign column are not swapped";
    EXPECT_EQ(clRelations.GetRelationCount(), 3);
    EXPECT_EQ(clRelations.GetRelation(1)->GetForeignTableId(), DBD_VariableParameter);
    // An index outside 0 to count - 1 yields null, on either side.
    EXPECT_EQ(clRelations.GetRelation(3), nullptr);
    EXPECT_EQ(clRelations.GetRelation(-1), nullptr);
    clRelations.DeleteAllRelations();
    EXPECT_EQ(clRelations.GetRelationCount(), 0);
}

TEST(CRelationTable, EachTableAnswersItsRelationsOfAKindInOrder)
{
    struct Case { En_DbDataType eTable; CDBRelationTypes::RELATIONTYPE eType; QStringList clStrAryExpected; };
    // The order is part of the expectation: Presentation names table 5 before table 3. Several
    // columns of one foreign table remain separate relations, as the three for table 23 show. An
    // empty list means that the table has no relations of that kind.
    const Case aCases[] = {
        {DBD_Presentation, CDBRelationTypes::RELATION_DELETE, {"ID>5.PresentationId", "ID>3.PresentationId"}},
        {DBD_Document, CDBRelationTypes::RELATION_DELETE, {"ID>7.DocumentID"}},
        {DBD_Variable, CDBRelationTypes::RELATION_DELETE, {"ID>21.VariableID"}},
        {DBD_VariableParameter, CDBRelationTypes::RELATION_DELETE, {}},
        {DBD_Template, CDBRelationTypes::RELATION_EXPORT, {"TemplateGroupId>16.ID", "ID>20.TemplateId", "ID>8.TemplateId"}},
        {DBD_CodingParameter, CDBRelationTypes::RELATION_IMPORTIDCHANGE,
         {"ID>21.CodingParameterId", "ID>23.DependsOn", "ID>23.RelatedTo", "ID>23.IndexedBy"}},
        {DBD_VariableParameter, CDBRelationTypes::RELATION_EXPORT,
         {"ResourceId>6.ID", "SourceTableId>14.ID", "DocumentId>3.ID", "SystemId>17.ID", "ResourceGroupId>6.ResourceGroupId"}},
        {DBD_Publication, CDBRelationTypes::RELATION_IMPORTIDCHANGE, {"ID>2.PublicationId"}},
        {DBD_SDocument, CDBRelationTypes::RELATION_REFERENCES, {"DocumentID>3.ID", "SourceTableID>14.ID"}},
        {DBD_Archiv, CDBRelationTypes::RELATION_EXPORT, {}},
        {DBD_DBObjectScript, CDBRelationTypes::RELATION_DELETE, {}},
    };
    for (const Case& c : aCases)
        EXPECT_EQ(clStrAryRelations(c.eTable, c.eType), c.clStrAryExpected) << c.eTable << "/" << c.eType;
}
