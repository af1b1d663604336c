/*
 * Holds the relations between the record tables as one constant list and answers two questions
 * from it. A caller with a source table and a relation type gets the matching rows added to its
 * relation array, while the index creation in CRelationIndexes gets the distinct foreign columns
 * that records are looked up by. Both answers are computed from the same rows on each call and no
 * state is kept, so a row added to the list reaches both without further code.
 */
#include "Applikationen/Kestrum/Datenbank/TableRelation/CRelationTable.h"

#include "Applikationen/Kestrum/Datenbank/TableRelation/CTableRelationArray.h"

#include <algorithm>

namespace {

// One directed relation: the records of eForeignTable whose pszForeignField equals the pszOwnField
// of a record of eSource. The direction shows in which side holds the ID. Rows of types 1, 2 and 4
// start at the record's own ID and reach the records that refer to it; rows of type 5 start at a
// reference column and reach the ID it points to; types 0 and 3 contain both kinds. The rows are
// initialised by position, so the order of the members must not change.
struct CRelationRow {
    // The same source table appears under several types, and each type has its own complete set of
    // rows; nothing is inherited from one type to another.
    En_DbDataType eSource;
    // Compared as a number with CDBRelationTypes::RELATIONTYPE, so renumbering that enumeration
    // would silently select other rows. The list uses 0 to 5.
    int iType;
    // Points to a string literal, which lives as long as the program; nobody frees it.
    const char* pszOwnField;
    En_DbDataType eForeignTable;
    // Need not be an ID even when the own field is a reference: VariableParameter, type 0, matches
    // ResourceGroupId on both sides and so reaches all resources of the group.
    const char* pszForeignField;
};

// Column names keep the letter case in which the relations were written; the
// engine compares them without case.
constexpr CRelationRow s_aclRelations[] = {
    {DBD_Presentation, 0, "ID", DBD_PResource, "PresentationId"},
    {DBD_Presentation, 0, "ID", DBD_Document, "PresentationId"},
    {DBD_Presentation, 0, "PublicationID", DBD_Publication, "ID"},
    {DBD_Presentation, 1, "ID", DBD_Document, "PresentationId"},
    {DBD_Presentation, 1, "ID", DBD_PResource, "PresentationId"},
    {DBD_Presentation, 3, "ID", DBD_Document, "PresentationId"},
    {DBD_Presentation, 4, "ID", DBD_PResource, "PresentationId"},
    {DBD_Presentation, 4, "ID", DBD_Document, "PresentationId"},
    {DBD_Presentation, 5, "PublicationId", DBD_Publication, "ID"},

    {DBD_Document, 0, "TemplateId", DBD_Template, "ID"},
    {DBD_Document, 0, "ID", DBD_Variable, "DocumentId"},
    {DBD_Document, 0, "DocumentGroupId", DBD_DocumentGroup, "ID"},
    {DBD_Document, 1, "ID", DBD_Variable, "DocumentId"},
    {DBD_Document, 1, "ID", DBD_VariableParameter, "DocumentId"},
    {DBD_Document, 4, "ID", DBD_Variable, "DocumentID"},
    {DBD_Document, 5, "TemplateId", DBD_Template, "ID"},
    {DBD_Document, 5, "PresentationId", DBD_Presentation, "ID"},
    {DBD_Document, 5, "DocumentGroupId", DBD_DocumentGroup, "ID"},

    {DBD_DocumentGroup, 1, "ID", DBD_Document, "DocumentGroupId"},
    {DBD_DocumentGroup, 4, "ID", DBD_Document, "DocumentGroupId"},

    {DBD_PResource, 0, "ResourceId", DBD_Resource, "ID"},
    {DBD_PResource, 5, "ResourceId", DBD_Resource, "ID"},
    {DBD_PResource, 5, "PresentationId", DBD_Presentation, "ID"},

    {DBD_Resource, 0, "ResourceGroupId", DBD_ResourceGroup, "ID"},
    {DBD_Resource, 1, "ID", DBD_CResource, "ResourceId"},
    {DBD_Resource, 1, "ID", DBD_PResource, "ResourceId"},
    {DBD_Resource, 1, "ID", DBD_SResource, "ResourceId"},
    {DBD_Resource, 1, "ID", DBD_TResource, "ResourceId"},
    {DBD_Resource, 1, "ID", DBD_VariableParameter, "ResourceId"},
    {DBD_Resource, 3, "ResourceGroupId", DBD_ResourceGroup, "ID"},
    {DBD_Resource, 5, "ResourceGroupId", DBD_ResourceGroup, "ID"},

    {DBD_Variable, 0, "ID", DBD_VariableParameter, "VariableId"},
    {DBD_Variable, 0, "CodingId", DBD_Coding, "ID"},
    {DBD_Variable, 1, "ID", DBD_VariableParameter, "VariableId"},
    {DBD_Variable, 3, "DocumentID", DBD_Document, "ID"},
    {DBD_Variable, 4, "ID", DBD_VariableParameter, "VariableID"},
    {DBD_Variable, 5, "CodingId", DBD_Coding, "ID"},
    {DBD_Variable, 5, "DocumentId", DBD_Document, "ID"},

    {DBD_TVariable, 0, "DefaultCodingId", DBD_Coding, "ID"},
    {DBD_TVariable, 0, "DefaultCodingGroupId", DBD_CodingGroup, "ID"},
    {DBD_TVariable, 1, "ID", DBD_Variable, "TVariableId"},
    {DBD_TVariable, 4, "ID", DBD_Variable, "TVariableID"},

    {DBD_FieldBinding, 3, "SourceTableId", DBD_SourceTable, "ID"},
    {DBD_FieldBinding, 5, "SourceTableId", DBD_SourceTable, "ID"},

    {DBD_SourceTable, 0, "ID", DBD_FieldBinding, "SourceTableId"},
    {DBD_SourceTable, 0, "ID", DBD_SResource, "SourceTableId"},
    {DBD_SourceTable, 1, "ID", DBD_FieldBinding, "SourceTableId"},
    {DBD_SourceTable, 1, "ID", DBD_VariableParameter, "SourceTableId"},
    {DBD_SourceTable, 1, "ID", DBD_CodingParameter, "FixedSourceTableId"},
    {DBD_SourceTable, 1, "ID", DBD_SResource, "SourceTableId"},
    {DBD_SourceTable, 1, "ID", DBD_SDocument, "SourceTableId"},
    {DBD_SourceTable, 2, "ID", DBD_FieldBinding, "SourceTableId"},
    {DBD_SourceTable, 2, "ID", DBD_SResource, "SourceTableId"},
    {DBD_SourceTable, 2, "ID", DBD_SDocument, "SourceTableId"},
    {DBD_SourceTable, 3, "ID", DBD_VariableParameter, "SourceTableID"},
    {DBD_SourceTable, 4, "ID", DBD_FieldBinding, "SourceTableId"},
    {DBD_SourceTable, 4, "ID", DBD_SResource, "SourceTableId"},
    {DBD_SourceTable, 4, "ID", DBD_SDocument, "SourceTableId"},

    {DBD_Template, 0, "TemplateGroupId", DBD_TemplateGroup, "ID"},
    {DBD_Template, 0, "ID", DBD_TResource, "TemplateId"},
    {DBD_Template, 0, "ID", DBD_TVariable, "TemplateId"},
    {DBD_Template, 1, "ID", DBD_Document, "TemplateId"},
    {DBD_Template, 1, "ID", DBD_TResource, "TemplateId"},
    {DBD_Template, 1, "ID", DBD_TVariable, "TemplateId"},
    {DBD_Template, 2, "ID", DBD_TVariable, "TemplateId"},
    {DBD_Template, 2, "ID", DBD_TResource, "TemplateId"},
    {DBD_Template, 3, "ID", DBD_Document, "TemplateId"},
    {DBD_Template, 4, "ID", DBD_Document, "TemplateId"},
    {DBD_Template, 4, "ID", DBD_TResource, "TemplateId"},
    {DBD_Template, 4, "ID", DBD_TVariable, "TemplateId"},
    {DBD_Template, 5, "TemplateGroupId", DBD_TemplateGroup, "ID"},

    {DBD_TemplateGroup, 1, "ID", DBD_Template, "TemplateGroupId"},
    {DBD_TemplateGroup, 3, "ID", DBD_Template, "TemplateGroupID"},
    {DBD_TemplateGroup, 4, "ID", DBD_Template, "TemplateGroupId"},

    {DBD_System, 1, "ID", DBD_VariableParameter, "SystemId"},
    {DBD_System, 3, "ID", DBD_VariableParameter, "SystemId"},

    {DBD_SResource, 0, "ResourceID", DBD_Resource, "ID"},
    {DBD_SResource, 5, "ResourceID", DBD_Resource, "ID"},
    {DBD_SResource, 5, "SourceTableID", DBD_SourceTable, "ID"},

    {DBD_CResource, 0, "ResourceID", DBD_Resource, "ID"},
    {DBD_CResource, 5, "ResourceId", DBD_Resource, "ID"},
    {DBD_CResource, 5, "CodingId", DBD_Coding, "ID"},

    {DBD_TResource, 0, "ResourceId", DBD_Resource, "ID"},
    {DBD_TResource, 5, "TemplateId", DBD_Template, "ID"},
    {DBD_TResource, 5, "ResourceId", DBD_Resource, "ID"},

    {DBD_VariableParameter, 0, "ResourceId", DBD_Resource, "ID"},
    {DBD_VariableParameter, 0, "SourceTableId", DBD_SourceTable, "ID"},
    {DBD_VariableParameter, 0, "DocumentId", DBD_Document, "ID"},
    {DBD_VariableParameter, 0, "SystemId", DBD_System, "ID"},
    {DBD_VariableParameter, 0, "ResourceGroupId", DBD_Resource, "ResourceGroupId"},
    {DBD_VariableParameter, 3, "SourceTableId", DBD_SourceTable, "ID"},
    {DBD_VariableParameter, 3, "VariableId", DBD_Variable, "ID"},
    {DBD_VariableParameter, 3, "DocumentId", DBD_Document, "ID"},
    {DBD_VariableParameter, 5, "CodingParameterId", DBD_CodingParameter, "ID"},
    {DBD_VariableParameter, 5, "VariableId", DBD_Variable, "ID"},
    {DBD_VariableParameter, 5, "ResourceId", DBD_Resource, "ID"},
    {DBD_VariableParameter, 5, "SourceTableId", DBD_SourceTable, "ID"},
    {DBD_VariableParameter, 5, "DocumentId", DBD_Document, "ID"},
    {DBD_VariableParameter, 5, "SystemId", DBD_System, "ID"},
    {DBD_VariableParameter, 5, "ResourceGroupId", DBD_ResourceGroup, "ID"},

    {DBD_Coding, 0, "ID", DBD_CodingParameter, "CodingId"},
    {DBD_Coding, 0, "ID", DBD_CResource, "CodingId"},
    {DBD_Coding, 0, "CodingGroupId", DBD_CodingGroup, "ID"},
    {DBD_Coding, 1, "ID", DBD_CodingParameter, "CodingId"},
    {DBD_Coding, 1, "ID", DBD_CResource, "CodingId"},
    {DBD_Coding, 1, "ID", DBD_Variable, "CodingId"},
    {DBD_Coding, 1, "ID", DBD_TVariable, "DefaultCodingId"},
    {DBD_Coding, 2, "ID", DBD_CodingParameter, "CodingId"},
    {DBD_Coding, 2, "ID", DBD_CResource, "CodingId"},
    {DBD_Coding, 3, "ID", DBD_Variable, "CodingId"},
    {DBD_Coding, 4, "ID", DBD_CodingParameter, "CodingId"},
    {DBD_Coding, 4, "ID", DBD_CResource, "CodingId"},
    {DBD_Coding, 5, "CodingGroupID", DBD_CodingGroup, "ID"},

    {DBD_CodingParameter, 0, "FixedSourceTableId", DBD_SourceTable, "ID"},
    {DBD_CodingParameter, 1, "ID", DBD_VariableParameter, "CodingParameterId"},
    {DBD_CodingParameter, 1, "ID", DBD_CodingParameter, "DependsOn"},
    {DBD_CodingParameter, 1, "ID", DBD_CodingParameter, "RelatedTo"},
    {DBD_CodingParameter, 1, "ID", DBD_CodingParameter, "IndexedBy"},
    {DBD_CodingParameter, 3, "CodingID", DBD_Coding, "Id"},
    {DBD_CodingParameter, 4, "ID", DBD_VariableParameter, "CodingParameterId"},
    {DBD_CodingParameter, 5, "CodingID", DBD_Coding, "Id"},

    {DBD_CodingGroup, 1, "ID", DBD_Coding, "CodingGroupId"},
    {DBD_CodingGroup, 1, "ID", DBD_TVariable, "DefaultCodingGroupId"},
    {DBD_CodingGroup, 4, "ID", DBD_Coding, "CodingGroupId"},

    {DBD_ResourceGroup, 1, "ID", DBD_Resource, "ResourceGroupId"},
    {DBD_ResourceGroup, 1, "ID", DBD_VariableParameter, "ResourceGroupId"},
    {DBD_ResourceGroup, 3, "ID", DBD_VariableParameter, "ResourceGroupId"},
    {DBD_ResourceGroup, 4, "ID", DBD_Resource, "ResourceGroupId"},

    {DBD_Publication, 1, "ID", DBD_Presentation, "PublicationId"},

    {DBD_SDocument, 5, "DocumentID", DBD_Document, "ID"},
    {DBD_SDocument, 5, "SourceTableID", DBD_SourceTable, "ID"},
};

} // namespace

// Passes on the rows that match both the source table and the type, in list order. DBD_Document
// with type 1 adds two relations, from ID to DocumentId in DBD_Variable and in
// DBD_VariableParameter. A pair without rows, such as DBD_Publication with type 0, adds nothing
// and raises nothing, so the caller cannot tell a missing row from a table that has no such
// relation.
void CRelationTable::vAddRelations(En_DbDataType eSourceTable, CDBRelationTypes::RELATIONTYPE eType,
                                   CTableRelationArray* pclRelations)
{
    // A null array is accepted and makes the call do nothing.
    if (!pclRelations)
        return;
    // The scan runs to the end of the list instead of stopping after the first group, so the
    // result does not depend on the rows of a source standing together.
    for (const CRelationRow& clRow : s_aclRelations)
        if (clRow.eSource == eSourceTable && clRow.iType == eType)
            pclRelations->AddRelation(QString::fromUtf8(clRow.pszOwnField), clRow.eForeignTable,
                                      QString::fromUtf8(clRow.pszForeignField));
}

// Collects each pair of foreign table and column once, whatever source or type it comes from, in
// the order of first appearance. The first two rows give PresentationId of DBD_PResource and of
// DBD_Document; the third ends in ID and is left out; the fourth repeats the second and adds
// nothing. CRelationIndexes::vCreateAll makes its indexes from this list, so a row with a new
// foreign column brings an index with it where that table and column exist.
QList<std::pair<En_DbDataType, QString>> CRelationTable::clGetLookupColumns()
{
    QList<std::pair<En_DbDataType, QString>> clColumns;
    // The type is ignored here, since a column needs the same index whichever relation type
    // queries it.
    for (const CRelationRow& clRow : s_aclRelations) {
        const QString clStrColumn = QString::fromUtf8(clRow.pszForeignField);
        // Relations that end in the key column give no lookup column. The comparison must ignore
        // case because the rows from CodingParameter to Coding write the key as Id, which would
        // otherwise be listed as a column of its own.
        if (clStrColumn.compare(QStringLiteral("ID"), Qt::CaseInsensitive) == 0)
            continue;
        // Table and column must both match, as the same column name occurs in several tables.
        // Ignoring case matters here as well: DBD_Variable is reached by DocumentId and by
        // DocumentID, and both stand for one column. A linear search is enough for a list this
        // short, and it keeps the order that a set would lose.
        const bool fKnown = std::any_of(clColumns.cbegin(), clColumns.cend(), [&](const auto& clKnown) {
            return clKnown.first == clRow.eForeignTable && clKnown.second.compare(clStrColumn, Qt::CaseInsensitive) == 0;
        });
        // The spelling of the first row is the one kept, so DBD_Variable is listed with
        // DocumentId. CRelationIndexes puts names in upper case for the index name, so the
        // spelling does not alter it.
        if (!fKnown)
            clColumns.append({clRow.eForeignTable, clStrColumn});
    }
    return clColumns;
}
