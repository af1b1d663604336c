// A list object without members of its own: nothing creates it, it only
// completes the family of script objects.
#pragma once

#include "Applikationen/Kestrum/Datenbank/DBDocument/ScriptObjects/CScriptObject.h"

namespace ScriptObjects {

class CScriptObject_List : public CScriptObject {};

} // namespace ScriptObjects
