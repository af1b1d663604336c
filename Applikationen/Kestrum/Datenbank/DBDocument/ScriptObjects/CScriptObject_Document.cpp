// The DOCUMENT script object: the page's document.
#include "Applikationen/Kestrum/Datenbank/DBDocument/ScriptObjects/CScriptObject_Document.h"

namespace ScriptObjects {

void CScriptObject_Document::vSetDocument(CDBDocument* pclDocument)
{
    vReset();
    m_pclDocumentRecord = pclDocument;
}

} // namespace ScriptObjects
