// What the engine calls on every object a script holds: script class
// instances, the built-in objects (Err, Dictionary, RegExp ...) and the
// proxies of host objects. Members are found by name without case; a member
// id found once may be cached by call sites under the object's member key.
#pragma once

#include "Platform/Script/CScriptArgs.h"
#include "Platform/Script/CScriptRefCounted.h"
#include "Platform/Script/CScriptValue.h"

#include <QString>

#include <vector>

class CScriptObject : public CScriptRefCounted {
public:
    // The name TypeName reports.
    virtual QString cStrTypeName() const = 0;
    // The id of the member with that name (any case), or -1.
    virtual int iFindMember(const QString& clStrName) = 0;
    // Objects with the same key give the same ids for the same names.
    virtual const void* pvMemberKey() const { return this; }
    virtual void vInvoke(int iMember, EScriptInvoke eKind, CScriptArgs& rArgs, CScriptValue& rResult) = 0;
    // The id of the default member, or -1 when there is none.
    virtual int iDefaultMember() { return -1; }
    // What Is compares: two proxies of one host object are the same object.
    virtual const void* pvIdentity() const { return this; }
    // The elements For Each walks; false when the object is no collection.
    virtual bool fEnumerate(std::vector<CScriptValue>& aOut) { (void)aOut; return false; }

    // Drops every value the object holds (a reset breaking reference cycles).
    virtual void vBreakCycles() {}

    // The value of the default member without arguments; error 438 without one.
    void vGetDefaultValue(CScriptValue& rResult);
};
