// DOCUMENT: registered beside COMMON for every page; it has no members of
// its own and holds the document being generated.
#pragma once

#include "Applikationen/Kestrum/Datenbank/DBDocument/ScriptObjects/CScriptObject.h"

namespace ScriptObjects {

class CScriptObject_Document : public CScriptObject {
public:
    QString cStrTypeName() const override { return QStringLiteral("DOCUMENT"); }
    // Once per page: the dependent chain goes and the document is kept.
    void vSetDocument(CDBDocument* pclDocument);

    CDBDocument* m_pclDocumentRecord = nullptr;
};

} // namespace ScriptObjects
