// A script value (variant) of 16 bytes: the language's subtypes with numbers
// stored inline (no heap for numbers); strings, arrays and objects as
// reference-counted pointers (a string is copied when a shared one is
// changed). Copying shares arrays; the engine copies an array when a shared
// one is assigned (value semantics).
#pragma once

#include <QString>

#include <cstdint>

class CScriptArray;
class CScriptObject;

// The text of a string value, shared by copies of the value.
struct CScriptStringData {
    int m_iRefs = 1;
    QString m_cl;
};

// The subtype numbers are those VarType reports.
enum class EScriptType : uint16_t {
    Empty = 0,
    Null = 1,
    Integer = 2,
    Long = 3,
    Single = 4,
    Double = 5,
    Currency = 6,
    Date = 7,
    String = 8,
    Object = 9,
    Error = 10,
    Boolean = 11,
    Byte = 17,
    Array = 8204 // an array of variants (8192 + 12)
};

class CScriptValue {
public:
    CScriptValue() noexcept : m_eType(EScriptType::Empty) { m_u.l = 0; }
    static_assert(sizeof(void*) == 8, "a value is a tag and one 64-bit word");
    CScriptValue(const CScriptValue& o) { vCopyFrom(o); }
    CScriptValue(CScriptValue&& o) noexcept { vMoveFrom(o); }
    ~CScriptValue() { if (fHeavy()) vDestroy(); }
    CScriptValue& operator=(const CScriptValue& o)
    {
        if (this != &o) {
            if (fHeavy() || o.fHeavy()) {
                CScriptValue clTmp(o);
                vClear();
                vMoveFrom(clTmp);
            } else {
                m_eType = o.m_eType;
                m_u.l = o.m_u.l;
            }
        }
        return *this;
    }
    // Inlined always: a move is a few stores, cheaper than the call GCC would keep.
    [[gnu::always_inline]] CScriptValue& operator=(CScriptValue&& o) noexcept
    {
        if (this != &o) {
            if (fHeavy())
                vDestroy();
            vMoveFrom(o);
        }
        return *this;
    }

    static CScriptValue clNull() { CScriptValue v; v.m_eType = EScriptType::Null; return v; }
    static CScriptValue clInteger(int iValue) { CScriptValue v; v.m_eType = EScriptType::Integer; v.m_u.l = int16_t(iValue); return v; }
    static CScriptValue clLong(int32_t lValue) { CScriptValue v; v.m_eType = EScriptType::Long; v.m_u.l = lValue; return v; }
    static CScriptValue clByte(int iValue) { CScriptValue v; v.m_eType = EScriptType::Byte; v.m_u.l = uint8_t(iValue); return v; }
    static CScriptValue clBoolean(bool f) { CScriptValue v; v.m_eType = EScriptType::Boolean; v.m_u.l = f ? -1 : 0; return v; }
    static CScriptValue clSingle(float fValue) { CScriptValue v; v.m_eType = EScriptType::Single; v.m_u.d = fValue; return v; }
    static CScriptValue clDouble(double dValue) { CScriptValue v; v.m_eType = EScriptType::Double; v.m_u.d = dValue; return v; }
    static CScriptValue clDate(double dValue) { CScriptValue v; v.m_eType = EScriptType::Date; v.m_u.d = dValue; return v; }
    // Currency in units of 1/10000.
    static CScriptValue clCurrency(int64_t llScaled) { CScriptValue v; v.m_eType = EScriptType::Currency; v.m_u.l = llScaled; return v; }
    static CScriptValue clError(int32_t lCode) { CScriptValue v; v.m_eType = EScriptType::Error; v.m_u.l = lCode; return v; }
    static CScriptValue clString(const QString& clStr) { CScriptValue v; v.vSetString(clStr); return v; }
    static CScriptValue clString(QString&& clStr) { CScriptValue v; v.vSetString(std::move(clStr)); return v; }
    // An object reference; null is Nothing.
    static CScriptValue clObject(CScriptObject* pclObject);
    static CScriptValue clNothing() { return clObject(nullptr); }
    static CScriptValue clArray(CScriptArray* pclArray);
    // The integer type a whole number fits: Integer, Long, else Double.
    static CScriptValue clWhole(int64_t ll);

    EScriptType eType() const noexcept { return m_eType; }
    bool fIsEmpty() const noexcept { return m_eType == EScriptType::Empty; }
    bool fIsNull() const noexcept { return m_eType == EScriptType::Null; }
    bool fIsString() const noexcept { return m_eType == EScriptType::String; }
    bool fIsObject() const noexcept { return m_eType == EScriptType::Object; }
    bool fIsArray() const noexcept { return m_eType == EScriptType::Array; }
    // Integer, Long, Byte, Boolean: the value is held as a whole number.
    bool fIsWhole() const noexcept
    {
        return m_eType == EScriptType::Integer || m_eType == EScriptType::Long || m_eType == EScriptType::Byte
            || m_eType == EScriptType::Boolean;
    }
    bool fIsNumeric() const noexcept;

    // Raw accessors; the caller has checked the type.
    int64_t llRaw() const noexcept { return m_u.l; }
    double dRaw() const noexcept { return m_u.d; }
    bool fBoolean() const noexcept { return m_u.l != 0; }
    const QString& cStrString() const noexcept { return m_u.pStr->m_cl; }
    // The text to change in place (a shared text is copied first).
    QString& rString()
    {
        if (m_u.pStr->m_iRefs > 1)
            vUnshareString();
        return m_u.pStr->m_cl;
    }
    CScriptObject* pclObject() const noexcept { return m_u.pObj; }
    CScriptArray* pclArray() const noexcept { return m_u.pArr; }

    void vClear() noexcept
    {
        if (fHeavy())
            vDestroy();
        m_eType = EScriptType::Empty;
        m_u.l = 0;
    }
    void vSetString(const QString& clStr);
    void vSetString(QString&& clStr);
    void vSetWhole(EScriptType eType, int64_t ll) { vClear(); m_eType = eType; m_u.l = ll; }
    void vSetReal(EScriptType eType, double d) { vClear(); m_eType = eType; m_u.d = d; }
    void vSetDouble(double d) { vSetReal(EScriptType::Double, d); }
    void vSetBoolean(bool f) { vSetWhole(EScriptType::Boolean, f ? -1 : 0); }
    void vSetObject(CScriptObject* pclObject);
    void vSetArray(CScriptArray* pclArray);

    // The numeric value of a number, date or boolean as a double (no conversion of strings).
    double dNumber() const noexcept;

private:
    // String, Object and Array own what they point at. One test instead of
    // three: of all the types' low five bits, only theirs are 8, 9 and 12.
    static constexpr unsigned s_uHeavyBits = 1u << 8 | 1u << 9 | 1u << 12;
    static_assert(unsigned(EScriptType::String) == 8 && unsigned(EScriptType::Object) == 9
                  && (unsigned(EScriptType::Array) & 31u) == 12 && unsigned(EScriptType::Byte) == 17
                  && unsigned(EScriptType::Boolean) == 11);
    bool fHeavy() const noexcept { return (s_uHeavyBits >> (unsigned(m_eType) & 31u)) & 1u; }
    void vDestroy() noexcept;
    void vCopyFrom(const CScriptValue& o);
    void vMoveFrom(CScriptValue& o) noexcept
    {
        m_eType = o.m_eType;
        m_u.l = o.m_u.l;
        o.m_eType = EScriptType::Empty;
        o.m_u.l = 0;
    }
    void vUnshareString();

    EScriptType m_eType;
    union U {
        int64_t l;
        double d;
        CScriptStringData* pStr;
        CScriptObject* pObj;
        CScriptArray* pArr;
    } m_u;
};
