#include "BasicTools/CVarDatum.h"

#include "Exception/CheckReport.h"
#include "Platform/System/CCodePage.h"

namespace {

// Byte arithmetic on a character as the Windows-1252 byte it stands for.
signed char scByte(QChar c)
{
    return static_cast<signed char>(CCodePage::cToAnsi(c));
}

QChar cCharOf(char c)
{
    return CCodePage::cFromAnsi(static_cast<unsigned char>(c));
}

// 32-bit sum with wrap-around, as the integer kinds add.
std::int32_t lWrappedSum(std::int32_t l1, std::int32_t l2)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(l1) + static_cast<std::uint32_t>(l2));
}

// The fallback view of a read that has no text to show.
constexpr QChar s_cNoText;

void* pvMoved(void* pv, std::intptr_t iBytes)
{
    return reinterpret_cast<void*>(reinterpret_cast<std::uintptr_t>(pv) + static_cast<std::uintptr_t>(iBytes));
}

} // namespace

void CVarDatum::vFreeValue()
{
    m_clStrText = QString();
    m_cChar = QChar();
    m_lValue = 0;
    m_pvAddress = nullptr;
}

void CVarDatum::vSetCode(En_DatenTypeBezeichnung eCode)
{
    vFreeValue();
    m_eDatenTypeBezeichnung = eCode;
}

En_DatenTypeBezeichnung CVarDatum::eSetText(const QString& clStrText)
{
    // Copy first: the text may be this datum's own.
    QString clStrCopy = clStrText;
    vSetCode(Dt_String);
    m_clStrText = std::move(clStrCopy);
    return m_eDatenTypeBezeichnung;
}

En_DatenTypeBezeichnung CVarDatum::eSetChar(char c)
{
    vSetCode(Dt_Char);
    m_cChar = cCharOf(c);
    return m_eDatenTypeBezeichnung;
}

En_DatenTypeBezeichnung CVarDatum::eSetInt(int i)
{
    vSetCode(Dt_Int);
    m_lValue = i;
    return m_eDatenTypeBezeichnung;
}

En_DatenTypeBezeichnung CVarDatum::eSetLong(long l)
{
    vSetCode(Dt_Long);
    m_lValue = static_cast<std::int32_t>(l);
    return m_eDatenTypeBezeichnung;
}

En_DatenTypeBezeichnung CVarDatum::eSetBool(bool f)
{
    vSetCode(Dt_Bool);
    m_lValue = f ? 1 : 0;
    return m_eDatenTypeBezeichnung;
}

En_DatenTypeBezeichnung CVarDatum::eSetPointer(void* pv)
{
    vSetCode(Dt_Pointer);
    m_pvAddress = pv;
    return m_eDatenTypeBezeichnung;
}

En_DatenTypeBezeichnung CVarDatum::eSetDatum(const CVarDatum& other)
{
    *this = other;
    return m_eDatenTypeBezeichnung;
}

bool CVarDatum::fHasSameValueKind(const CVarDatum& other) const
{
    return other.m_eDatenTypeBezeichnung == m_eDatenTypeBezeichnung || (fIsInteger() && other.fIsInteger());
}

CVarDatum& CVarDatum::AppendText(const QString& clStrText)
{
    if (m_eDatenTypeBezeichnung == Dt_NotDefine)
        eSetText(clStrText);
    else if (m_eDatenTypeBezeichnung == Dt_String)
        m_clStrText += clStrText;
    else
        PELLMOOR_UNDEFINED_STATE();
    return *this;
}

CVarDatum& CVarDatum::AppendChar(char c)
{
    switch (m_eDatenTypeBezeichnung) {
    case Dt_NotDefine: eSetText(QString(cCharOf(c))); break;
    case Dt_String: m_clStrText += cCharOf(c); break;
    case Dt_Char: m_cChar = cCharOf(static_cast<char>(scByte(m_cChar) + c)); break;
    case Dt_Int:
    case Dt_Long: m_lValue = lWrappedSum(m_lValue, static_cast<signed char>(c)); break;
    case Dt_Pointer:
    case Dt_Bool: break;
    default: PELLMOOR_UNDEFINED_STATE(); break;
    }
    return *this;
}

CVarDatum& CVarDatum::AppendInt(int i)
{
    if (m_eDatenTypeBezeichnung == Dt_NotDefine)
        eSetInt(i);
    else if (fIsInteger())
        m_lValue = lWrappedSum(m_lValue, i);
    else
        PELLMOOR_UNDEFINED_STATE();
    return *this;
}

CVarDatum& CVarDatum::AppendLong(long l)
{
    if (m_eDatenTypeBezeichnung == Dt_NotDefine)
        eSetLong(l);
    else
        AppendInt(static_cast<std::int32_t>(l));
    return *this;
}

CVarDatum& CVarDatum::AppendPointer(void* pv)
{
    if (m_eDatenTypeBezeichnung == Dt_NotDefine)
        eSetPointer(pv);
    else if (m_eDatenTypeBezeichnung == Dt_Pointer)
        m_pvAddress = pvMoved(m_pvAddress, reinterpret_cast<std::intptr_t>(pv));
    else
        PELLMOOR_UNDEFINED_STATE();
    return *this;
}

CVarDatum& CVarDatum::AppendDatum(const CVarDatum& other)
{
    if (!PELLMOOR_CHECK(Dt_NotDefine != m_eDatenTypeBezeichnung))
        return *this;
    if (!fHasSameValueKind(other)) {
        PELLMOOR_UNDEFINED_STATE();
        return *this;
    }
    switch (m_eDatenTypeBezeichnung) {
    case Dt_String: m_clStrText += other.m_clStrText; break;
    case Dt_Char: AppendChar(static_cast<char>(scByte(other.m_cChar))); break;
    case Dt_Int:
    case Dt_Long: AppendInt(other.m_lValue); break;
    case Dt_Pointer: AppendPointer(other.m_pvAddress); break;
    case Dt_Bool: m_lValue = (m_lValue != 0 || other.m_lValue != 0) ? 1 : 0; break;
    default: PELLMOOR_UNDEFINED_STATE(); break;
    }
    return *this;
}

bool CVarDatum::fIsEqualText(const QString& clStrText) const
{
    if (m_eDatenTypeBezeichnung == Dt_String)
        return m_clStrText == clStrText;
    if (m_eDatenTypeBezeichnung == Dt_Char)
        return clStrText.size() == 1 && clStrText.at(0) == m_cChar;
    PELLMOOR_UNDEFINED_STATE();
    return false;
}

bool CVarDatum::fIsEqualChar(char c) const
{
    if (m_eDatenTypeBezeichnung == Dt_String)
        return m_clStrText.size() == 1 && m_clStrText.at(0) == cCharOf(c);
    if (m_eDatenTypeBezeichnung == Dt_Char)
        return m_cChar == cCharOf(c);
    PELLMOOR_UNDEFINED_STATE();
    return false;
}

bool CVarDatum::fIsEqualInt(int i) const
{
    if (m_eDatenTypeBezeichnung == Dt_Int)
        return m_lValue == i;
    PELLMOOR_UNDEFINED_STATE();
    return false;
}

bool CVarDatum::fIsEqualLong(long l) const
{
    if (m_eDatenTypeBezeichnung == Dt_Long)
        return m_lValue == static_cast<std::int32_t>(l);
    PELLMOOR_UNDEFINED_STATE();
    return false;
}

bool CVarDatum::fIsEqualBool(bool f) const
{
    if (m_eDatenTypeBezeichnung == Dt_Bool)
        return (m_lValue != 0) == f;
    PELLMOOR_UNDEFINED_STATE();
    return false;
}

bool CVarDatum::fIsEqualPointer(const void* pv) const
{
    if (m_eDatenTypeBezeichnung == Dt_Pointer)
        return m_pvAddress == pv;
    PELLMOOR_UNDEFINED_STATE();
    return false;
}

bool CVarDatum::fIsEqualDatum(const CVarDatum& other) const
{
    if (!fHasSameValueKind(other)) {
        PELLMOOR_UNDEFINED_STATE();
        return false;
    }
    switch (m_eDatenTypeBezeichnung) {
    case Dt_String: return m_clStrText == other.m_clStrText;
    case Dt_Char: return m_cChar == other.m_cChar;
    case Dt_Int:
    case Dt_Long: return m_lValue == other.m_lValue;
    case Dt_Bool: return (m_lValue != 0) == (other.m_lValue != 0);
    case Dt_Pointer: return m_pvAddress == other.m_pvAddress;
    default: PELLMOOR_UNDEFINED_STATE(); return false;
    }
}

const QChar* CVarDatum::pszGetText() const
{
    switch (m_eDatenTypeBezeichnung) {
    case Dt_String: return m_clStrText.constData();
    case Dt_Char: return &m_cChar;
    case Dt_Pointer: return static_cast<const QChar*>(m_pvAddress);
    default: PELLMOOR_UNDEFINED_STATE(); return &s_cNoText;
    }
}

QChar* CVarDatum::pcGetText()
{
    switch (m_eDatenTypeBezeichnung) {
    case Dt_String: return m_clStrText.data();
    case Dt_Char: return &m_cChar;
    case Dt_Pointer: return static_cast<QChar*>(m_pvAddress);
    default: PELLMOOR_UNDEFINED_STATE(); return nullptr;
    }
}

QString CVarDatum::cStrGetText() const
{
    switch (m_eDatenTypeBezeichnung) {
    case Dt_String: return m_clStrText;
    case Dt_Char: return QString(m_cChar);
    case Dt_Pointer: return m_pvAddress ? QString(static_cast<const QChar*>(m_pvAddress)) : QString();
    default: PELLMOOR_UNDEFINED_STATE(); return QString();
    }
}

char CVarDatum::cGetChar() const
{
    switch (m_eDatenTypeBezeichnung) {
    case Dt_String: return m_clStrText.isEmpty() ? '\0' : CCodePage::cToAnsi(m_clStrText.at(0));
    case Dt_Char: return CCodePage::cToAnsi(m_cChar);
    case Dt_Int:
    case Dt_Long: return static_cast<char>(m_lValue & 0xFF);
    default: PELLMOOR_UNDEFINED_STATE(); return '\0';
    }
}

int CVarDatum::iGetInt() const
{
    return static_cast<int>(static_cast<std::int32_t>(lGetLong()));
}

long CVarDatum::lGetLong() const
{
    switch (m_eDatenTypeBezeichnung) {
    case Dt_Char: return scByte(m_cChar);
    case Dt_Int:
    case Dt_Long: return m_lValue;
    case Dt_Pointer: return static_cast<long>(reinterpret_cast<std::intptr_t>(m_pvAddress));
    default: PELLMOOR_UNDEFINED_STATE(); return 0;
    }
}

std::int32_t* CVarDatum::piGetInt()
{
    switch (m_eDatenTypeBezeichnung) {
    case Dt_Int:
    case Dt_Long: return &m_lValue;
    case Dt_Pointer: return static_cast<std::int32_t*>(m_pvAddress);
    default:
        PELLMOOR_UNDEFINED_STATE();
        // Only the truth value lives in a 32-bit cell; a text or character
        // must not be written through an integer address.
        return m_eDatenTypeBezeichnung == Dt_Bool ? &m_lValue : nullptr;
    }
}

void* CVarDatum::pvGetPointer()
{
    switch (m_eDatenTypeBezeichnung) {
    case Dt_Int:
    case Dt_Long: return &m_lValue;
    case Dt_Pointer: return m_pvAddress;
    default:
        PELLMOOR_UNDEFINED_STATE();
        // A character is held as a 16-bit QChar, so a byte written through an
        // untyped address would become another character: callers read and
        // write it with cGetChar and AssignChar instead.
        if (m_eDatenTypeBezeichnung == Dt_String)
            return &m_clStrText;
        return m_eDatenTypeBezeichnung == Dt_Bool ? &m_lValue : nullptr;
    }
}

bool CVarDatum::fGetBool() const
{
    switch (m_eDatenTypeBezeichnung) {
    case Dt_Char: return !m_cChar.isNull();
    case Dt_Int:
    case Dt_Long:
    case Dt_Bool: return m_lValue != 0;
    case Dt_Pointer: return m_pvAddress != nullptr;
    default: PELLMOOR_UNDEFINED_STATE(); return true;
    }
}
