// Reading and writing field values by DAO type.
#include "Platform/Dao/DaoFieldValue.h"

#include "Platform/Dao/CDaoException.h"
#include "Platform/Dao/CDaoWriteSet.h"
#include "Platform/Dao/DaoConstants.h"
#include "Platform/Dao/DaoNumberText.h"

#include <cmath>

namespace {

// Turns stored row cells into typed variants and checked variants back into cells. Text and blob
// contents lie in a byte buffer beside the cells, which hold only offset and length, so a cell can
// be read only with the buffer it was stored into. On reading, the column's DAO type picks the
// variant, and a value that does not suit that type may come back by the cell's own kind instead.
// On writing, attribute and null checks come first, then conversion to the column type, then the
// cell is filled.
QString cStrCellText(const CDaoCell& clCell, const char* pcBytes)
{
    switch (clCell.m_eType) {
    case CDaoCell::Integer: return QString::number(clCell.m_lInt);
    case CDaoCell::Real: return DaoNumberText::cStrFromDouble(clCell.m_dReal);
    case CDaoCell::Text:
    case CDaoCell::Blob: return QString::fromUtf8(pcBytes + clCell.m_uOffset, clCell.m_uLength);
    default: return QString();
    }
}

// Text and blob contents are read as a number through the variant's own text conversion. clVariant
// returns early on a Null cell, so none arrives here from it.
double dCellNumber(const CDaoCell& clCell, const char* pcBytes)
{
    switch (clCell.m_eType) {
    case CDaoCell::Integer: return static_cast<double>(clCell.m_lInt);
    case CDaoCell::Real: return clCell.m_dReal;
    default: return COleVariant(cStrCellText(clCell, pcBytes)).dGetDouble();
    }
}

// Chooses the variant from the cell alone. It serves columns without a known type, and typed
// columns whose cell holds something the type cannot express.
COleVariant clByKind(const CDaoCell& clCell, const char* pcBytes)
{
    switch (clCell.m_eType) {
    case CDaoCell::Integer:
        // The variant's long is a 32-bit value here, so 2147483647 comes back as a Long and
        // 2147483648 as a Double.
        if (clCell.m_lInt >= INT32_MIN && clCell.m_lInt <= INT32_MAX)
            return COleVariant(static_cast<long>(clCell.m_lInt));
        return COleVariant(static_cast<double>(clCell.m_lInt));
    case CDaoCell::Real: return COleVariant(clCell.m_dReal);
    case CDaoCell::Text: return COleVariant(cStrCellText(clCell, pcBytes));
    case CDaoCell::Blob: return COleVariant(QByteArray(pcBytes + clCell.m_uOffset, clCell.m_uLength));
    default: return COleVariant::Null();
    }
}

// A value for a 64-bit whole-number column that a Long could not hold: a
// text digit for digit, a number while a double holds it exactly. False for
// anything else, which the Long conversion then reads or refuses.
bool fWideWhole(const COleVariant& clValue, int64_t& lValue)
{
    // Text is parsed straight to an integer, without a double in between, so "9007199254740993"
    // keeps its last digit. "12,5" fails here and is left to the Long conversion.
    if (clValue.vt == VT_BSTR) {
        bool fOk = false;
        lValue = clValue.bstrVal.trimmed().toLongLong(&fOk);
        return fOk;
    }
    if (clValue.vt != VT_R8 && clValue.vt != VT_R4 && clValue.vt != VT_CY)
        return false;
    const double dValue = clValue.dGetDouble();
    // The limit is 2^53. The comparison is negated so that NaN, which fails every comparison, is
    // turned away as well; 12.5 fails the second test.
    if (!(std::fabs(dValue) <= 9007199254740992.0) || dValue != std::trunc(dValue))
        return false;
    lValue = static_cast<int64_t>(dValue);
    return true;
}

} // namespace

namespace DaoFieldValue {

COleVariant clVariant(const CDaoCell& clCell, const char* pcBytes, short nType)
{
    // Tested before the type, so an empty boolean or number column reads as Null and not as false
    // or 0.
    if (clCell.m_eType == CDaoCell::Null)
        return COleVariant::Null();
    switch (nType) {
    // Any number but zero counts as true, so a stored 1 reads the same as the -1 that vStore
    // writes.
    case dbBoolean: return COleVariant(dCellNumber(clCell, pcBytes) != 0.0);
    case dbByte: return COleVariant(static_cast<uint8_t>(dCellNumber(clCell, pcBytes)));
    case dbInteger: return COleVariant(static_cast<short>(dCellNumber(clCell, pcBytes)));
    // A whole number outside 32 bits, such as 3000000000 in an 8-byte column, is not cut off but
    // comes back as a Double through clByKind.
    case dbLong:
        if (clCell.m_eType == CDaoCell::Integer && clCell.m_lInt >= INT32_MIN && clCell.m_lInt <= INT32_MAX)
            return COleVariant(static_cast<long>(clCell.m_lInt));
        return clByKind(clCell, pcBytes);
    case dbCurrency: return COleVariant(COleCurrency::FromDouble(dCellNumber(clCell, pcBytes)));
    case dbSingle: return COleVariant(static_cast<float>(dCellNumber(clCell, pcBytes)));
    case dbDouble: return COleVariant(dCellNumber(clCell, pcBytes));
    case dbDate: {
        // A date may be stored as text or as a number. Text that does not parse as a date is
        // returned as that text, so the content is not lost.
        if (clCell.m_eType == CDaoCell::Text) {
            COleDateTime clDate;
            if (clDate.ParseDateTime(cStrCellText(clCell, pcBytes)))
                return COleVariant(clDate);
            return clByKind(clCell, pcBytes);
        }
        return COleVariant(dCellNumber(clCell, pcBytes), VT_DATE);
    }
    case dbText:
    case dbMemo: return COleVariant(cStrCellText(clCell, pcBytes));
    case dbBinary:
    case dbLongBinary:
        // The bytes are handed over undecoded, even from a text cell. Numbers have no bytes in the
        // buffer and go by their own kind.
        if (clCell.m_eType == CDaoCell::Text || clCell.m_eType == CDaoCell::Blob)
            return COleVariant(QByteArray(pcBytes + clCell.m_uOffset, clCell.m_uLength));
        return clByKind(clCell, pcBytes);
    default: return clByKind(clCell, pcBytes);
    }
}

void vStore(const CDaoColumn& clColumn, const COleVariant& clValue, CDaoCell& clCellOut, std::string& clBytes)
{
    const CDaoFieldInfo& clInfo = clColumn.m_clInfo;
    // Refused before the null check, so even a Null cannot be assigned to an auto-increment
    // column.
    if (clInfo.m_lAttributes & dbAutoIncrField)
        vThrowDao(3164, clInfo.m_strName);
    clCellOut = CDaoCell();
    // Null and Empty are stored alike, as the freshly reset cell. An empty string is not a null:
    // it passes the required check and is judged by the zero-length rule below.
    if (clValue.vt == VT_NULL || clValue.vt == VT_EMPTY) {
        if (clInfo.m_bRequired)
            vThrowDao(3314, clInfo.m_strName);
        return;
    }
    // Appends the data and notes where it begins. An offset stays valid when the buffer grows and
    // moves, which a pointer would not. With 10 bytes already there, "Öl" gets offset 10 and
    // length 3, since the length counts UTF-8 bytes and not characters.
    auto vBytes = [&](CDaoCell::Type eType, const QByteArray& baData) {
        clCellOut.m_eType = eType;
        clCellOut.m_uOffset = clBytes.size();
        clCellOut.m_uLength = static_cast<uint32_t>(baData.size());
        clBytes.append(baData.constData(), static_cast<size_t>(baData.size()));
    };
    auto vInt = [&](int64_t lValue) {
        clCellOut.m_eType = CDaoCell::Integer;
        clCellOut.m_lInt = lValue;
    };
    auto vReal = [&](double dValue) {
        clCellOut.m_eType = CDaoCell::Real;
        clCellOut.m_dReal = dValue;
    };
    COleVariant clConverted;
    // A value beyond the field's range is refused with the field's name.
    auto vConvert = [&](VARTYPE vtField) {
        try {
            clConverted.ChangeType(vtField, &clValue);
        } catch (const CDaoException& e) {
            // Only the range error is raised anew, to carry the field name; other conversion
            // errors pass through unchanged.
            if (e.lGetErrorCode() == 3349)
                vThrowDao(3349, clInfo.m_strName);
            throw;
        }
    };
    switch (clInfo.m_nType) {
    case dbText:
    case dbMemo: {
        const QString clStrText = clValue.vt == VT_BSTR ? clValue.bstrVal : clValue.cStrGetText();
        // The limit counts UTF-16 units before the conversion to UTF-8, and a size of 0 means 255.
        // Memo columns have no limit here, but the empty-text rule below holds for both types.
        if (clInfo.m_nType == dbText && clStrText.size() > (clInfo.m_lSize > 0 ? clInfo.m_lSize : 255))
            vThrowDao(3163, clInfo.m_strName);
        if (clStrText.isEmpty() && !clInfo.m_bAllowZeroLength)
            vThrowDao(3315, clInfo.m_strName);
        vBytes(CDaoCell::Text, clStrText.toUtf8());
        return;
    }
    case dbBoolean:
        vConvert(VT_BOOL);
        // True is stored as -1, the value Jet uses.
        return vInt(clConverted.boolVal ? -1 : 0);
    case dbByte:
        vConvert(VT_UI1);
        return vInt(clConverted.bVal);
    case dbInteger:
        vConvert(VT_I2);
        return vInt(clConverted.iVal);
    case dbLong: {
        int64_t lWide = 0;
        // Only 8-byte columns take the wide path. Elsewhere, and for values fWideWhole declines,
        // the Long conversion decides.
        if (clInfo.m_lSize == 8 && fWideWhole(clValue, lWide))
            return vInt(lWide);
        vConvert(VT_I4);
        return vInt(clConverted.lVal);
    }
    case dbCurrency: {
        vConvert(VT_CY);
        // The column holds a double: an amount that does not come back from it
        // to the ten-thousandth (beyond about 9·10^11, or so near the type's
        // limits that it would read back as NULL) is refused, not changed.
        const double dStored = static_cast<double>(clConverted.cyVal.int64) / 10000.0;
        const COleCurrency clBack = COleCurrency::FromDouble(dStored);
        // 12.3456 is held as 123456 ten-thousandths, becomes the double 12.3456 and must give
        // 123456 again. The status is tested first, because the amount means nothing when it is
        // not valid.
        if (clBack.GetStatus() != COleCurrency::valid || clBack.m_cur.int64 != clConverted.cyVal.int64)
            vThrowDao(3349, clInfo.m_strName);
        return vReal(dStored);
    }
    case dbSingle:
        vConvert(VT_R4);
        return vReal(clConverted.fltVal);
    case dbDouble:
        vConvert(VT_R8);
        return vReal(clConverted.dblVal);
    case dbDate:
        vConvert(VT_DATE);
        // Dates are written as their number, which clVariant wraps as VT_DATE again.
        return vReal(clConverted.date);
    case dbBinary:
    case dbLongBinary:
        vConvert(VT_ARRAY | VT_UI1);
        // Here the size counts bytes, again with 255 for a size of 0; long binary is not limited.
        if (clInfo.m_nType == dbBinary && clConverted.binVal.size() > (clInfo.m_lSize > 0 ? clInfo.m_lSize : 255))
            vThrowDao(3163, clInfo.m_strName);
        vBytes(CDaoCell::Blob, clConverted.binVal);
        return;
    default:
        // Without a known column type the value's own type decides the cell kind, the counterpart
        // of clByKind. A type not listed is stored as its double.
        switch (clValue.vt) {
        case VT_BSTR: return vBytes(CDaoCell::Text, clValue.bstrVal.toUtf8());
        case VT_ARRAY | VT_UI1: return vBytes(CDaoCell::Blob, clValue.binVal);
        case VT_UI1: return vInt(clValue.bVal);
        case VT_I2: return vInt(clValue.iVal);
        case VT_I4: return vInt(clValue.lVal);
        case VT_BOOL: return vInt(clValue.boolVal ? -1 : 0);
        default: return vReal(clValue.dGetDouble());
        }
    }
}

} // namespace DaoFieldValue
