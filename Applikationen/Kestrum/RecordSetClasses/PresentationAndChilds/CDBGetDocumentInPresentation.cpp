#include "Applikationen/Kestrum/RecordSetClasses/PresentationAndChilds/CDBGetDocumentInPresentation.h"

CDBGetDocumentInPresentation::CDBGetDocumentInPresentation(CDaoDatabase* pclDatabase) : CDBRecordSetFirstBasic(pclDatabase)
{
    m_nFields = 3;
    // No declaration: the joined tables are the record classes' own.
    vRemoveAllFieldsForCreate();
}

void CDBGetDocumentInPresentation::DoFieldExchange(CDaoFieldExchange* pFX)
{
    // Texts of any length fit our bindings, so no buffer callback is needed
    // whatever the engine.
    pFX->SetFieldType(CDaoFieldExchange::outputColumn);
    DFX_Text(pFX, "[Name]", m_clStrName, 255);
    DFX_Text(pFX, "[Source]", m_clStrSource, 255);
    DFX_Long(pFX, "[ID]", m_lID);
}
