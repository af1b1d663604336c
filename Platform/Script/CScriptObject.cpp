// The default-value read shared by every kind of script object.
#include "Platform/Script/CScriptObject.h"

#include "Platform/Script/CScriptError.h"

void CScriptObject::vGetDefaultValue(CScriptValue& rResult)
{
    const int iMember = iDefaultMember();
    if (iMember < 0)
        throw CScriptError(438);
    CScriptArgs clNone;
    vInvoke(iMember, EScriptInvoke::Get, clNone, rResult);
}
