// Bound members: reading them from field values and writing them back.
#include "Platform/Dao/CDaoFieldExchange.h"

#include "Platform/Dao/CDaoRowBuffer.h"
#include "Platform/Dao/DaoFieldValue.h"

#include <cmath>

namespace {

template <typename T>
T& rMember(void* pv)
{
    return *static_cast<T*>(pv);
}

// The names are literals of the record classes: trimmed and freed of their
// brackets as bytes, they become text in one step.
QString cStrWithoutBrackets(const char* pszName)
{
    QByteArrayView clName = QByteArrayView(pszName).trimmed();
    if (clName.size() >= 2 && clName.front() == '[' && clName.back() == ']')
        clName = clName.sliced(1, clName.size() - 2);
    return QString::fromUtf8(clName);
}

// The value of a variant as a whole number (the field's type decides how the
// layer stores it; here only reading matters).
int64_t lWhole(const COleVariant& clValue)
{
    return static_cast<int64_t>(std::nearbyint(clValue.dGetDouble()));
}

} // namespace

void CDaoFieldExchange::vBind(const char* pszName, CDaoBinding::Kind eKind, void* pvMember)
{
    if (m_nOperation != BindField || m_nFieldType != outputColumn)
        return;
    // A record class binds a dozen members or two.
    if (m_clBindings.empty())
        m_clBindings.reserve(24);
    CDaoBinding clBinding;
    clBinding.m_strName = cStrWithoutBrackets(pszName);
    clBinding.m_eKind = eKind;
    clBinding.m_pvMember = pvMember;
    m_clBindings.push_back(clBinding);
}

COleVariant CDaoBinding::clValue() const
{
    switch (m_eKind) {
    case Text: {
        const QString& clStr = rMember<QString>(m_pvMember);
        return clStr.isEmpty() ? COleVariant::Null() : COleVariant(clStr);
    }
    case Long: return COleVariant(static_cast<double>(rMember<long>(m_pvMember)));
    case Int: return COleVariant(static_cast<long>(rMember<int>(m_pvMember)));
    case Short: return COleVariant(rMember<short>(m_pvMember));
    case Byte: return COleVariant(rMember<uint8_t>(m_pvMember));
    case Bool: return COleVariant(rMember<bool>(m_pvMember));
    case BoolInt: return COleVariant(rMember<int>(m_pvMember) != 0);
    case Double: return COleVariant(rMember<double>(m_pvMember));
    case Single: return COleVariant(rMember<float>(m_pvMember));
    case DateTime: return COleVariant(rMember<COleDateTime>(m_pvMember));
    case Currency: return COleVariant(rMember<COleCurrency>(m_pvMember));
    case Binary: {
        const QByteArray& ba = rMember<QByteArray>(m_pvMember);
        return ba.isEmpty() ? COleVariant::Null() : COleVariant(ba);
    }
    }
    return COleVariant::Null();
}

void CDaoBinding::vClear()
{
    switch (m_eKind) {
    case Text: rMember<QString>(m_pvMember).clear(); break;
    case Long: rMember<long>(m_pvMember) = 0; break;
    case Int:
    case BoolInt: rMember<int>(m_pvMember) = 0; break;
    case Short: rMember<short>(m_pvMember) = 0; break;
    case Byte: rMember<uint8_t>(m_pvMember) = 0; break;
    case Bool: rMember<bool>(m_pvMember) = false; break;
    case Double: rMember<double>(m_pvMember) = 0.0; break;
    case Single: rMember<float>(m_pvMember) = 0.0f; break;
    case DateTime: {
        COleDateTime clNull;
        clNull.SetStatus(COleDateTime::null);
        rMember<COleDateTime>(m_pvMember) = clNull;
        break;
    }
    case Currency: {
        COleCurrency clNull;
        clNull.SetStatus(COleCurrency::null);
        rMember<COleCurrency>(m_pvMember) = clNull;
        break;
    }
    case Binary: rMember<QByteArray>(m_pvMember).clear(); break;
    }
}

void CDaoBinding::vLoad(const COleVariant& clValue)
{
    m_fNull = clValue.vt == VT_NULL || clValue.vt == VT_EMPTY;
    if (m_fNull) {
        vClear();
        return;
    }
    switch (m_eKind) {
    case Text: rMember<QString>(m_pvMember) = clValue.vt == VT_BSTR ? clValue.bstrVal : clValue.cStrGetText(); break;
    case Long: rMember<long>(m_pvMember) = static_cast<long>(lWhole(clValue)); break;
    case Int: rMember<int>(m_pvMember) = static_cast<int>(lWhole(clValue)); break;
    case Short: rMember<short>(m_pvMember) = static_cast<short>(lWhole(clValue)); break;
    case Byte: rMember<uint8_t>(m_pvMember) = static_cast<uint8_t>(lWhole(clValue)); break;
    case Bool: rMember<bool>(m_pvMember) = clValue.dGetDouble() != 0.0; break;
    case BoolInt: rMember<int>(m_pvMember) = clValue.dGetDouble() != 0.0 ? 1 : 0; break;
    case Double: rMember<double>(m_pvMember) = clValue.dGetDouble(); break;
    case Single: rMember<float>(m_pvMember) = static_cast<float>(clValue.dGetDouble()); break;
    case DateTime: rMember<COleDateTime>(m_pvMember) = COleDateTime(clValue.dGetDouble()); break;
    case Currency:
        rMember<COleCurrency>(m_pvMember) = clValue.vt == VT_CY ? COleCurrency(clValue.cyVal) : COleCurrency::FromDouble(clValue.dGetDouble());
        break;
    case Binary: {
        COleVariant clBytes;
        clBytes.ChangeType(VT_ARRAY | VT_UI1, &clValue);
        rMember<QByteArray>(m_pvMember) = clBytes.binVal;
        break;
    }
    }
}

void CDaoBinding::vLoadCell(const CDaoCell& clCell, const char* pcBytes, short nType)
{
    if (clCell.m_eType == CDaoCell::Null) {
        m_fNull = true;
        vClear();
        return;
    }
    m_fNull = false;
    const bool fInteger = clCell.m_eType == CDaoCell::Integer;
    const bool fReal = clCell.m_eType == CDaoCell::Real;
    switch (m_eKind) {
    case Text:
        if (clCell.m_eType == CDaoCell::Text) {
            rMember<QString>(m_pvMember) = QString::fromUtf8(pcBytes + clCell.m_uOffset, clCell.m_uLength);
            return;
        }
        break;
    case Long:
        if (fInteger) {
            rMember<long>(m_pvMember) = static_cast<long>(clCell.m_lInt);
            return;
        }
        break;
    case Int:
        if (fInteger) {
            rMember<int>(m_pvMember) = static_cast<int>(clCell.m_lInt);
            return;
        }
        break;
    case Double:
        if (fReal || fInteger) {
            rMember<double>(m_pvMember) = fReal ? clCell.m_dReal : static_cast<double>(clCell.m_lInt);
            return;
        }
        break;
    case DateTime:
        if (fReal || fInteger) {
            rMember<COleDateTime>(m_pvMember) = COleDateTime(fReal ? clCell.m_dReal : static_cast<double>(clCell.m_lInt));
            return;
        }
        break;
    case Bool:
    case BoolInt:
        if (fInteger) {
            if (m_eKind == Bool)
                rMember<bool>(m_pvMember) = clCell.m_lInt != 0;
            else
                rMember<int>(m_pvMember) = clCell.m_lInt != 0 ? 1 : 0;
            return;
        }
        break;
    default:
        break;
    }
    vLoad(DaoFieldValue::clVariant(clCell, pcBytes, nType));
}

void DFX_Text(CDaoFieldExchange* pFX, const char* pszName, QString& clValue, int, unsigned long)
{
    pFX->vBind(pszName, CDaoBinding::Text, &clValue);
}

void DFX_Long(CDaoFieldExchange* pFX, const char* pszName, long& lValue)
{
    pFX->vBind(pszName, CDaoBinding::Long, &lValue);
}

void DFX_Long(CDaoFieldExchange* pFX, const char* pszName, int& iValue)
{
    pFX->vBind(pszName, CDaoBinding::Int, &iValue);
}

void DFX_Short(CDaoFieldExchange* pFX, const char* pszName, short& nValue)
{
    pFX->vBind(pszName, CDaoBinding::Short, &nValue);
}

void DFX_Byte(CDaoFieldExchange* pFX, const char* pszName, uint8_t& bValue)
{
    pFX->vBind(pszName, CDaoBinding::Byte, &bValue);
}

void DFX_Bool(CDaoFieldExchange* pFX, const char* pszName, bool& fValue)
{
    pFX->vBind(pszName, CDaoBinding::Bool, &fValue);
}

void DFX_Bool(CDaoFieldExchange* pFX, const char* pszName, int& iValue)
{
    pFX->vBind(pszName, CDaoBinding::BoolInt, &iValue);
}

void DFX_Double(CDaoFieldExchange* pFX, const char* pszName, double& dValue)
{
    pFX->vBind(pszName, CDaoBinding::Double, &dValue);
}

void DFX_Single(CDaoFieldExchange* pFX, const char* pszName, float& fValue)
{
    pFX->vBind(pszName, CDaoBinding::Single, &fValue);
}

void DFX_DateTime(CDaoFieldExchange* pFX, const char* pszName, COleDateTime& clValue)
{
    pFX->vBind(pszName, CDaoBinding::DateTime, &clValue);
}

void DFX_Currency(CDaoFieldExchange* pFX, const char* pszName, COleCurrency& clValue)
{
    pFX->vBind(pszName, CDaoBinding::Currency, &clValue);
}

void DFX_Binary(CDaoFieldExchange* pFX, const char* pszName, QByteArray& baValue, int, unsigned long)
{
    pFX->vBind(pszName, CDaoBinding::Binary, &baValue);
}

void DFX_LongBinary(CDaoFieldExchange* pFX, const char* pszName, QByteArray& baValue, unsigned long)
{
    pFX->vBind(pszName, CDaoBinding::Binary, &baValue);
}
