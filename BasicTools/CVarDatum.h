// The system's general typed value: one text, character, integer, truth value
// or bare address together with the code of its kind. Typed at run time: an
// operation that does not serve the stored kind shows the state report and
// goes on with a neutral fallback.
#pragma once

#include <QChar>
#include <QString>

#include <cstdint>

enum En_DatenTypeBezeichnung : std::int32_t {
    Dt_NotDefine = 1,
    Dt_String = 2,
    Dt_Char = 3,
    Dt_Int = 4,
    Dt_Long = 5,
    // 6 stays reserved: no operation produces it.
    Dt_Pointer = 7,
    Dt_Bool = 8,
};

// Both integer kinds hold 32 bits, as the records they travel with do; a
// value given as a (64-bit) long wraps to 32 bits.
class CVarDatum {
public:
    CVarDatum() = default;
    CVarDatum(const QString& clStrText) { eSetText(clStrText); }
    CVarDatum(const char* pszText) { eSetText(pszText); }
    CVarDatum(char c) { eSetChar(c); }
    CVarDatum(int i) { eSetInt(i); }
    CVarDatum(long l) { eSetLong(l); }
    CVarDatum(bool f) { eSetBool(f); }
    CVarDatum(void* pv) { eSetPointer(pv); }
    // A pointer to a constant object would otherwise silently become a truth value.
    CVarDatum(const void*) = delete;
    // Copies carry the kind and a copy of the value.
    CVarDatum(const CVarDatum&) = default;
    CVarDatum& operator=(const CVarDatum&) = default;
    CVarDatum(CVarDatum&&) noexcept = default;
    CVarDatum& operator=(CVarDatum&&) noexcept = default;
    ~CVarDatum() = default;

    En_DatenTypeBezeichnung eGetType() const { return m_eDatenTypeBezeichnung; }

    // Setters store a copy of the value and return the new code.
    En_DatenTypeBezeichnung eSetText(const QString& clStrText);
    En_DatenTypeBezeichnung eSetText(const char* pszText) { return eSetText(QString::fromUtf8(pszText)); }
    En_DatenTypeBezeichnung eSetChar(char c);
    En_DatenTypeBezeichnung eSetInt(int i);
    En_DatenTypeBezeichnung eSetLong(long l);
    En_DatenTypeBezeichnung eSetBool(bool f);
    En_DatenTypeBezeichnung eSetPointer(void* pv);
    En_DatenTypeBezeichnung eSetDatum(const CVarDatum& other);
    // Drops the value; the code stays until the next setter overwrites it.
    void vFreeValue();

    CVarDatum& AssignPsz(const char* pszText) { eSetText(pszText); return *this; }
    CVarDatum& AssignString(const QString& clStrText) { eSetText(clStrText); return *this; }
    CVarDatum& AssignChar(char c) { eSetChar(c); return *this; }
    CVarDatum& AssignInt(int i) { eSetInt(i); return *this; }
    CVarDatum& AssignLong(long l) { eSetLong(l); return *this; }
    CVarDatum& AssignBool(bool f) { eSetBool(f); return *this; }
    CVarDatum& AssignPointer(void* pv) { eSetPointer(pv); return *this; }
    CVarDatum& AssignDatum(const CVarDatum& other) { eSetDatum(other); return *this; }

    CVarDatum& operator=(const QString& clStrText) { return AssignString(clStrText); }
    CVarDatum& operator=(const char* pszText) { return AssignPsz(pszText); }
    CVarDatum& operator=(char c) { return AssignChar(c); }
    CVarDatum& operator=(int i) { return AssignInt(i); }
    CVarDatum& operator=(long l) { return AssignLong(l); }
    CVarDatum& operator=(bool f) { return AssignBool(f); }
    CVarDatum& operator=(void* pv) { return AssignPointer(pv); }
    CVarDatum& operator=(const void*) = delete;

    // The datum's own code chooses the rule, not the operand's.
    CVarDatum& AppendText(const QString& clStrText);
    CVarDatum& AppendChar(char c);
    CVarDatum& AppendInt(int i);
    CVarDatum& AppendLong(long l);
    CVarDatum& AppendPointer(void* pv);
    CVarDatum& AppendDatum(const CVarDatum& other);

    CVarDatum& operator+=(const QString& clStrText) { return AppendText(clStrText); }
    CVarDatum& operator+=(const char* pszText) { return AppendText(QString::fromUtf8(pszText)); }
    CVarDatum& operator+=(char c) { return AppendChar(c); }
    CVarDatum& operator+=(int i) { return AppendInt(i); }
    CVarDatum& operator+=(long l) { return AppendLong(l); }
    CVarDatum& operator+=(void* pv) { return AppendPointer(pv); }
    CVarDatum& operator+=(const CVarDatum& other) { return AppendDatum(other); }

    bool fIsEqualText(const QString& clStrText) const;
    bool fIsEqualChar(char c) const;
    bool fIsEqualInt(int i) const;
    bool fIsEqualLong(long l) const;
    bool fIsEqualBool(bool f) const;
    bool fIsEqualPointer(const void* pv) const;
    bool fIsEqualDatum(const CVarDatum& other) const;

    bool operator==(const QString& clStrText) const { return fIsEqualText(clStrText); }
    bool operator==(const char* pszText) const { return fIsEqualText(QString::fromUtf8(pszText)); }
    bool operator==(char c) const { return fIsEqualChar(c); }
    bool operator==(int i) const { return fIsEqualInt(i); }
    bool operator==(long l) const { return fIsEqualLong(l); }
    bool operator==(bool f) const { return fIsEqualBool(f); }
    bool operator==(const void* pv) const { return fIsEqualPointer(pv); }
    bool operator==(const CVarDatum& other) const { return fIsEqualDatum(other); }

    // A character view: a text's characters (valid until the datum changes),
    // the one stored character (no terminator), or the stored address.
    const QChar* pszGetText() const;
    QChar* pcGetText();
    // A text copy; for an address, the zero-terminated text stored there.
    QString cStrGetText() const;
    // A character is a Windows-1252 byte, as in the persisted formats.
    char cGetChar() const;
    int iGetInt() const;
    long lGetLong() const;
    // The address of the stored value, to read or write it in place; none
    // for a character, which is not stored as its byte.
    std::int32_t* piGetInt();
    std::int32_t* plGetLong() { return piGetInt(); }
    void* pvGetPointer();
    bool fGetBool() const;

private:
    void vSetCode(En_DatenTypeBezeichnung eCode);
    // The operand of AppendDatum and fIsEqualDatum must hold the same kind of value.
    bool fHasSameValueKind(const CVarDatum& other) const;
    bool fIsInteger() const { return m_eDatenTypeBezeichnung == Dt_Int || m_eDatenTypeBezeichnung == Dt_Long; }

    En_DatenTypeBezeichnung m_eDatenTypeBezeichnung = Dt_NotDefine;
    QString m_clStrText;           // Dt_String
    QChar m_cChar;                 // Dt_Char: the character of its Windows-1252 byte
    std::int32_t m_lValue = 0;     // Dt_Int, Dt_Long, Dt_Bool (0 false, other true)
    void* m_pvAddress = nullptr;   // Dt_Pointer: never owned
};
