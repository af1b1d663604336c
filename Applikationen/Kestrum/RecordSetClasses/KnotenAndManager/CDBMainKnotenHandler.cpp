/*
 * Maps one node-handler row to members: the constructor names the table and declares its columns,
 * DoFieldExchange carries the values.
 */
#include "Applikationen/Kestrum/RecordSetClasses/KnotenAndManager/CDBMainKnotenHandler.h"

#include "Applikationen/Kestrum/RecordSetClasses/KnotenAndManager/KnotenAndManagerTables.h"
#include "Platform/Dao/CDaoFieldExchange.h"

CDBMainKnotenHandler::CDBMainKnotenHandler(CDaoDatabase* pclDatabase) : CDBRecordSetFirstBasic(pclDatabase)
{
    // Four exchanged columns: the three that vDeclareMainKnotenHandlerColumns adds, plus ID, which
    // it does not add.
    m_nFields = 4;
    m_eTableId = DBD_MainKnotenHandler;
    m_clStrTableName = QStringLiteral("MainKnotenHandler");
    vDeclareMainKnotenHandlerColumns(*this);
}

void CDBMainKnotenHandler::DoFieldExchange(CDaoFieldExchange* pFX)
{
    pFX->SetFieldType(CDaoFieldExchange::outputColumn);
    DFX_Long(pFX, "[ID]", m_lID);
    DFX_Text(pFX, "[Bezeichnung]", m_clStrBezeichnung);
    DFX_Text(pFX, "[FileName]", m_clStrFileName);
    DFX_Long(pFX, "[Reihenfolge]", m_lReihenfolge);
}
