// The schema check of every declaring record class at once.
#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"

#include "BasicTools/CInteraction.h"
#include "Exception/CKestrumException.h"

const QList<En_DbDataType>& CDB::clGetCheckOrder()
{
    static const QList<En_DbDataType> s_clOrder = {
        DBD_Coding,    DBD_CodingGroup,  DBD_CodingParameter,   DBD_CResource,   DBD_PResource,  DBD_SResource,
        DBD_Document,  DBD_DocumentGroup, DBD_FieldBinding,     DBD_Presentation, DBD_Resource,  DBD_ResourceGroup,
        DBD_SourceTable, DBD_TResource,  DBD_Template,          DBD_TemplateGroup, DBD_System,   DBD_TVariable,
        DBD_Variable,  DBD_VariableParameter, DBD_Publication,  DBD_SDocument,   DBD_Archiv,     DBD_DBObjectScript};
    return s_clOrder;
}

void CDB::vCheckAllTableDefinitions(CDaoDatabase* pclDatabase)
{
    // The record object lives for one pass only. The try block sits inside the loop, so a
    // CException from one table is shown to the user and the check goes on with the next table.
    for (En_DbDataType eTableId : clGetCheckOrder()) {
        try {
            // Bound without an interface: the check reports no changes.
            std::unique_ptr<CDB> pclRecord = GetInstanceFromId(eTableId, pclDatabase, nullptr);
            // A kind that yields no record object, or whose class declares no table name, has
            // nothing to check and is passed over without a message.
            if (!pclRecord || pclRecord->m_clStrTableName.isEmpty())
                continue;
            // The call may create the table as well as check it, so this run can change the
            // database.
            if (!pclRecord->fCheckAndOrCreateTable())
                THROW_KESTRUM(QStringLiteral("Fehler beim Prüfen der Datenbanktabelle %1.").arg(pclRecord->GetDefaultSQL()));
        } catch (const CException& e) {
            CInteraction::instance().iReportException(e, MB_ICONEXCLAMATION, CInteraction::ReportTitle::Kestrum);
        }
    }
}
