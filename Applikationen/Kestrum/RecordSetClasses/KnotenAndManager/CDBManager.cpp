/*
 * Maps one manager row to members, with the table described in the constructor and the values
 * carried by DoFieldExchange.
 */
#include "Applikationen/Kestrum/RecordSetClasses/KnotenAndManager/CDBManager.h"

#include "Applikationen/Kestrum/RecordSetClasses/KnotenAndManager/KnotenAndManagerTables.h"
#include "Platform/Dao/CDaoFieldExchange.h"

CDBManager::CDBManager(CDaoDatabase* pclDatabase) : CDBRecordSetFirstBasic(pclDatabase)
{
    // Five exchanged columns, ID among them. The declaration also adds five, but with Name instead
    // of ID.
    m_nFields = 5;
    m_eTableId = DBD_Manager;
    m_clStrTableName = QStringLiteral("Manager");
    vDeclareManagerColumns(*this);
}

void CDBManager::DoFieldExchange(CDaoFieldExchange* pFX)
{
    pFX->SetFieldType(CDaoFieldExchange::outputColumn);
    DFX_Long(pFX, "[ID]", m_lID);
    DFX_Text(pFX, "[Bezeichnung]", m_clStrBezeichnung);
    DFX_Text(pFX, "[FileName]", m_clStrFileName);
    DFX_Long(pFX, "[Type]", m_lType);
    DFX_Long(pFX, "[Reihenfolge]", m_lReihenfolge);
}
