// PRESENTATION: registered beside COMMON for every page; it has no members
// of its own.
#pragma once

#include "Applikationen/Kestrum/Datenbank/DBDocument/ScriptObjects/CScriptObject.h"

namespace ScriptObjects {

class CScriptObject_Presentation : public CScriptObject {
public:
    QString cStrTypeName() const override { return QStringLiteral("PRESENTATION"); }
};

} // namespace ScriptObjects
