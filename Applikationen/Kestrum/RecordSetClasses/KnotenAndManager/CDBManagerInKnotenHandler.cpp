/*
 * Maps one link row, a pair of node-handler and manager ids with its own ID, to members.
 */
#include "Applikationen/Kestrum/RecordSetClasses/KnotenAndManager/CDBManagerInKnotenHandler.h"

#include "Applikationen/Kestrum/RecordSetClasses/KnotenAndManager/KnotenAndManagerTables.h"
#include "Platform/Dao/CDaoFieldExchange.h"

CDBManagerInKnotenHandler::CDBManagerInKnotenHandler(CDaoDatabase* pclDatabase) : CDBRecordSetFirstBasic(pclDatabase)
{
    // The two declared columns plus ID.
    m_nFields = 3;
    m_eTableId = DBD_ManagerInKnotenHandler;
    m_clStrTableName = QStringLiteral("ManagerInKnotenHandler");
    vDeclareManagerInKnotenHandlerColumns(*this);
}

void CDBManagerInKnotenHandler::DoFieldExchange(CDaoFieldExchange* pFX)
{
    // Has to come before the DFX calls, which act on the field type set here.
    pFX->SetFieldType(CDaoFieldExchange::outputColumn);
    DFX_Long(pFX, "[ID]", m_lID);
    DFX_Long(pFX, "[KnotenHandlerId]", m_lKnotenHandlerId);
    DFX_Long(pFX, "[ManagerId]", m_lManagerId);
}
