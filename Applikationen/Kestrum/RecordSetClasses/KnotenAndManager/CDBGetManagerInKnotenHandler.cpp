/*
 * Reads managers through queries that join them with their links, keeping only the manager's own
 * columns. The constructor describes the table to check, and DoFieldExchange moves each row into
 * the members.
 */
#include "Applikationen/Kestrum/RecordSetClasses/KnotenAndManager/CDBGetManagerInKnotenHandler.h"

#include "Applikationen/Kestrum/RecordSetClasses/KnotenAndManager/KnotenAndManagerTables.h"
#include "Platform/Dao/CDaoFieldExchange.h"

CDBGetManagerInKnotenHandler::CDBGetManagerInKnotenHandler(CDaoDatabase* pclDatabase)
    : CDBRecordSetFirstBasic(pclDatabase)
{
    // Equals the number of DFX calls in DoFieldExchange, ID included, so both change together.
    m_nFields = 5;
    // Checked against the manager table, whose columns it reads.
    m_eTableId = DBD_Manager;
    m_clStrTableName = QStringLiteral("Manager");
    vDeclareManagerColumns(*this);
}

void CDBGetManagerInKnotenHandler::DoFieldExchange(CDaoFieldExchange* pFX)
{
    pFX->SetFieldType(CDaoFieldExchange::outputColumn);
    DFX_Text(pFX, "[Bezeichnung]", m_clStrBezeichnung);
    DFX_Text(pFX, "[FileName]", m_clStrFileName);
    DFX_Long(pFX, "[ID]", m_lID);
    DFX_Long(pFX, "[Type]", m_lType);
    DFX_Long(pFX, "[Reihenfolge]", m_lReihenfolge);
}
