// The variant's copy, move and destruction of its heavy kinds (strings,
// arrays, objects); everything about numbers stays inline in the header.
#include "Platform/Script/CScriptValue.h"

#include "Platform/Script/CScriptArray.h"
#include "Platform/Script/CScriptObject.h"

#include <cstring>

// Keeps the owner counts behind string, object and array values. Makers and setters take a
// reference, vCopyFrom adds one and vDestroy gives one up: a string is deleted here at zero, while
// objects and arrays get vRelease. String counts are plain ints changed without a lock, so values
// sharing a text must stay on one thread.
CScriptValue CScriptValue::clObject(CScriptObject* pclObject)
{
    CScriptValue v;
    v.m_eType = EScriptType::Object;
    v.m_u.pObj = pclObject;
    if (pclObject)
        pclObject->vAddRef();
    return v;
}

CScriptValue CScriptValue::clArray(CScriptArray* pclArray)
{
    CScriptValue v;
    v.m_eType = EScriptType::Array;
    v.m_u.pArr = pclArray;
    pclArray->vAddRef();
    return v;
}

CScriptValue CScriptValue::clWhole(int64_t ll)
{
    // The narrowest type wins: 40000 becomes a Long, 3000000000 a Double, which is exact only up
    // to 2^53.
    if (ll >= -32768 && ll <= 32767)
        return clInteger(int(ll));
    if (ll >= INT32_MIN && ll <= INT32_MAX)
        return clLong(int32_t(ll));
    return clDouble(double(ll));
}

bool CScriptValue::fIsNumeric() const noexcept
{
    switch (m_eType) {
    case EScriptType::Integer:
    case EScriptType::Long:
    case EScriptType::Single:
    case EScriptType::Double:
    case EScriptType::Currency:
    case EScriptType::Byte:
    case EScriptType::Boolean:
        return true;
    default:
        return false;
    }
}

double CScriptValue::dNumber() const noexcept
{
    switch (m_eType) {
    case EScriptType::Single:
    case EScriptType::Double:
    case EScriptType::Date:
        return m_u.d;
    // Currency is held in 1/10000 units, so 12345 reads as 1.2345.
    case EScriptType::Currency:
        return double(m_u.l) / 10000.0;
    case EScriptType::Integer:
    case EScriptType::Long:
    case EScriptType::Byte:
    case EScriptType::Boolean:
    case EScriptType::Error:
        return double(m_u.l);
    default:
        return 0.0;
    }
}

void CScriptValue::vSetString(const QString& clStr)
{
    if (m_eType == EScriptType::String && m_u.pStr->m_iRefs == 1) {
        m_u.pStr->m_cl = clStr;
        return;
    }
    // Built before vClear, because clStr may live inside what this value holds, such as an element
    // of its array.
    auto* pcl = new CScriptStringData{1, clStr};
    vClear();
    m_u.pStr = pcl;
    m_eType = EScriptType::String;
}

void CScriptValue::vSetString(QString&& clStr)
{
    if (m_eType == EScriptType::String && m_u.pStr->m_iRefs == 1) {
        m_u.pStr->m_cl = std::move(clStr);
        return;
    }
    auto* pcl = new CScriptStringData{1, std::move(clStr)};
    vClear();
    m_u.pStr = pcl;
    m_eType = EScriptType::String;
}

void CScriptValue::vUnshareString()
{
    auto* pcl = new CScriptStringData{1, m_u.pStr->m_cl};
    // No test for zero: rString calls this only when another value still shares the text.
    --m_u.pStr->m_iRefs;
    m_u.pStr = pcl;
}

void CScriptValue::vSetObject(CScriptObject* pclObject)
{
    // The new reference is taken before the old one goes, so setting the object already held does
    // not destroy it.
    CScriptValue v = clObject(pclObject);
    *this = std::move(v);
}

void CScriptValue::vSetArray(CScriptArray* pclArray)
{
    CScriptValue v = clArray(pclArray);
    *this = std::move(v);
}

void CScriptValue::vDestroy() noexcept
{
    switch (m_eType) {
    case EScriptType::String:
        if (--m_u.pStr->m_iRefs == 0)
            delete m_u.pStr;
        break;
    case EScriptType::Object:
        if (m_u.pObj) {
            CScriptObject* p = m_u.pObj;
            // Emptied before the release: if that leads back to this value, it is found Empty and
            // not released twice.
            m_eType = EScriptType::Empty;
            m_u.l = 0;
            p->vRelease();
        }
        break;
    case EScriptType::Array: {
        CScriptArray* p = m_u.pArr;
        m_eType = EScriptType::Empty;
        m_u.l = 0;
        p->vRelease();
        break;
    }
    default:
        break;
    }
    m_eType = EScriptType::Empty;
    m_u.l = 0;
}

void CScriptValue::vCopyFrom(const CScriptValue& o)
{
    // Overwrites without releasing, so it is only for a value that owns nothing yet, as in the
    // copy constructor.
    m_eType = o.m_eType;
    switch (o.m_eType) {
    case EScriptType::String:
        m_u.pStr = o.m_u.pStr;
        ++m_u.pStr->m_iRefs;
        break;
    case EScriptType::Object:
        m_u.pObj = o.m_u.pObj;
        if (m_u.pObj)
            m_u.pObj->vAddRef();
        break;
    case EScriptType::Array:
        m_u.pArr = o.m_u.pArr;
        m_u.pArr->vAddRef();
        break;
    default:
        // Copies the whole 64-bit word, so doubles pass through unchanged too.
        m_u.l = o.m_u.l;
        break;
    }
}
