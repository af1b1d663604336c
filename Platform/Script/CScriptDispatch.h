// The one interface through which scripts reach host objects: members found
// by name without case, property get/let/set and method calls with
// by-reference arguments, an optional default member and collections for
// For Each. The host owns its objects; a script holds them through proxies,
// and a proxy whose object the host has destroyed raises an error instead
// of reaching freed memory.
#pragma once

#include "Platform/Script/CScriptArgs.h"
#include "Platform/Script/CScriptValue.h"

#include <QString>

#include <memory>
#include <vector>

class CScriptDispatch {
public:
    CScriptDispatch();
    virtual ~CScriptDispatch();
    CScriptDispatch(const CScriptDispatch&) = delete;
    CScriptDispatch& operator=(const CScriptDispatch&) = delete;

    // The id of the member with that name (compared without case), or -1.
    virtual int iGetMemberId(const QString& clStrName) = 0;
    // Calls a method or reads a property (Get), or assigns one (Let, Set:
    // the value is the last argument). Errors are thrown as CScriptError
    // (number and description reach the script); any other CException
    // reaches it with its message text.
    virtual void vInvoke(int iMemberId, EScriptInvoke eKind, CScriptArgs& rArgs, CScriptValue& rResult) = 0;
    // The default member's id, or -1.
    virtual int iGetDefaultMemberId() { return -1; }
    virtual QString cStrTypeName() const { return QStringLiteral("Object"); }
    // The elements of a collection for For Each; false when it is none.
    virtual bool fEnumerate(std::vector<CScriptValue>& aOut) { (void)aOut; return false; }
    // Objects with one key share their member ids (by default: one class, one table).
    virtual const void* pvMemberKey() const;

    // A script value referring to this object.
    CScriptValue clValue();

private:
    friend class CScriptHostObject;
    std::shared_ptr<CScriptDispatch*> m_pclLink;
};
