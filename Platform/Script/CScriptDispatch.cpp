// Host objects and their proxies.
#include "Platform/Script/CScriptDispatch.h"

#include "Platform/Script/CScriptError.h"
#include "Platform/Script/CScriptHostObject.h"

#include <typeinfo>

// Lets scripts hold host objects they do not own. Each host object has a small shared cell with
// its own address; proxies share the cell, and the object's destructor empties it. Calls on a
// proxy go through rTarget, which turns an empty cell into a script error.
CScriptDispatch::CScriptDispatch() : m_pclLink(std::make_shared<CScriptDispatch*>(this)) {}

CScriptDispatch::~CScriptDispatch()
{
    *m_pclLink = nullptr;
}

const void* CScriptDispatch::pvMemberKey() const
{
    // This is the type of the actual derived class. A class whose objects differ in their member
    // ids has to override this method.
    return &typeid(*this);
}

CScriptValue CScriptDispatch::clValue()
{
    // Each call makes a new proxy, so comparing needs pvIdentity, which answers with the host
    // object's address.
    return CScriptValue::clObject(new CScriptHostObject(*this));
}

CScriptHostObject::CScriptHostObject(CScriptDispatch& rDispatch) : m_pclLink(rDispatch.m_pclLink) {}

CScriptDispatch& CScriptHostObject::rTarget() const
{
    if (!*m_pclLink)
        throw CScriptError(-2147417848, QStringLiteral("Das aufgerufene Objekt wurde von den Clients getrennt."),
                           CScriptError::cStrRuntimeSource());
    return **m_pclLink;
}

QString CScriptHostObject::cStrTypeName() const
{
    // Answers without rTarget, so asking for the type name raises no error after the object is
    // gone.
    return *m_pclLink ? (*m_pclLink)->cStrTypeName() : QStringLiteral("Object");
}

int CScriptHostObject::iFindMember(const QString& clStrName)
{
    return rTarget().iGetMemberId(clStrName);
}

const void* CScriptHostObject::pvMemberKey() const
{
    // A destroyed object gets a key of its own, so no cached id leads to it.
    return *m_pclLink ? (*m_pclLink)->pvMemberKey() : this;
}

const void* CScriptHostObject::pvIdentity() const
{
    return *m_pclLink ? static_cast<const void*>(*m_pclLink) : this;
}

int CScriptHostObject::iDefaultMember()
{
    return rTarget().iGetDefaultMemberId();
}

bool CScriptHostObject::fEnumerate(std::vector<CScriptValue>& aOut)
{
    return rTarget().fEnumerate(aOut);
}

void CScriptHostObject::vInvoke(int iMember, EScriptInvoke eKind, CScriptArgs& rArgs, CScriptValue& rResult)
{
    CScriptDispatch& r = rTarget();
    // The proxy stays alive for the call even if the script drops its last reference.
    CScriptRef<CScriptHostObject> clHold(this);
    // Turns host exceptions into script errors. CScriptError passes unchanged with its number;
    // bad_alloc must be caught before std::exception, its base, to become error 7.
    try {
        r.vInvoke(iMember, eKind, rArgs, rResult);
    } catch (const CScriptError&) {
        throw;
    } catch (const CException& rException) {
        throw CScriptError(440, rException.cStrGetErrorMessage(), CScriptError::cStrRuntimeSource());
    } catch (const std::bad_alloc&) {
        throw CScriptError(7);
    } catch (const std::exception& rException) {
        throw CScriptError(440, QString::fromLocal8Bit(rException.what()), CScriptError::cStrRuntimeSource());
    }
}
