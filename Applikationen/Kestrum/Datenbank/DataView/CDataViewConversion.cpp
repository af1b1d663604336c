// Field values as the texts of the field kinds: by the value's variant type
// and the kind, numbers in the C format ("%d", "%f"), amounts with a decimal
// comma, booleans "Ja"/"Nein"; a pair without a text gives the
// conversion-error text as the value.
#include "Applikationen/Kestrum/Datenbank/DataView/CDataView.h"

#include "Applikationen/Kestrum/Datenbank/DataFiles/CAnsiValues.h"
#include "Platform/Dao/CDaoRowBuffer.h"
#include "Platform/Dao/DaoFieldValue.h"
#include "Platform/System/CCodePage.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// Turns database values into display texts by three routes that must agree. cStrOleVariant2Kestrum
// holds the full table of variant types against kinds, cStrCell2Kestrum answers the common pairs
// from the stored cell, and vAppendCellAnsi writes bytes straight into the value list. What a
// faster route does not handle falls through to the next: from vAppendCellAnsi to
// cStrCell2Kestrum, and from there through DaoFieldValue::clVariant to the table. A rule changed
// in one route therefore needs the same change in the others, except where they share a helper. No
// state is kept between calls.
QString cStrDataViewVariantTypeName(VARTYPE vt)
{
    // These flags are combined with an element type, as in VT_ARRAY | VT_I4, and the switch
    // compares the whole number, so they must be tested first.
    if (vt & VT_ARRAY)
        return QStringLiteral("VT_ARRAY");
    if (vt & VT_BYREF)
        return QStringLiteral("VT_BYREF");
    switch (vt) {
    case VT_EMPTY: return QStringLiteral("VT_EMPTY");
    case VT_NULL: return QStringLiteral("VT_NULL");
    case VT_I2: return QStringLiteral("VT_I2");
    case VT_I4: return QStringLiteral("VT_I4");
    case VT_R4: return QStringLiteral("VT_R4");
    case VT_R8: return QStringLiteral("VT_R8");
    case VT_CY: return QStringLiteral("VT_CY");
    case VT_DATE: return QStringLiteral("VT_DATE");
    case VT_BSTR: return QStringLiteral("VT_BSTR");
    case VT_DISPATCH: return QStringLiteral("VT_DISPATCH");
    case VT_ERROR: return QStringLiteral("VT_ERROR");
    case VT_BOOL: return QStringLiteral("VT_BOOL");
    case VT_UNKNOWN: return QStringLiteral("VT_UNKNOWN");
    case VT_UI1: return QStringLiteral("VT_UI1");
    default: return QStringLiteral("Unbekannter Varianttyp");
    }
}

QString cStrDataViewKindName(OP_FIELDVALUETYPE eType)
{
    switch (eType) {
    case FVT_Text: return QStringLiteral("Text");
    case FVT_Number: return QStringLiteral("Zahl");
    case FVT_Amount: return QStringLiteral("Betrag");
    case FVT_Image: return QStringLiteral("Grafik");
    case FVT_Link: return QStringLiteral("Link");
    case FVT_HtmlText: return QStringLiteral("HtmlSafeText");
    default: return QStringLiteral("Unbekannter Telluvo!-Datentyp");
    }
}

QString cStrDataViewConversionError(const COleVariant& clValue, OP_FIELDVALUETYPE eType)
{
    return QStringLiteral("??? Fehler beim Konvertieren von '%1' nach '%2'").arg(cStrDataViewVariantTypeName(clValue.vt), cStrDataViewKindName(eType));
}

// Whole units and hundredths, "%d,%02d"; the sign stays also when the
// whole units are 0 ("-0,05").
QString cStrDataViewHundredths(long long llHundredths)
{
    const long long llUnits = llHundredths / 100;
    // Division cuts toward zero and the remainder carries the sign, so -1234 splits into -12 and
    // 34, giving "-12,34". For -5 the units are 0 and have no sign of their own, which is why it
    // is put in front separately.
    const long long llCents = std::llabs(llHundredths % 100);
    const QString clStrSign = (llHundredths < 0 && llUnits == 0) ? QStringLiteral("-") : QString();
    return clStrSign + QString::asprintf("%lld,%02lld", llUnits, llCents);
}

// "%f" and "%.2f" as the C library writes them (a binary tie like 2.125
// rounds to even, "2.12").
QString cStrDataViewCFloat(const char* pszFormat, double dValue)
{
    // The largest double needs 317 characters with "%f": sign, 309 digits, point and 6 decimals.
    // The clamp below turns a negative result, snprintf's error, into an empty text.
    char acBuffer[400];
    const int iLength = std::snprintf(acBuffer, sizeof(acBuffer), pszFormat, dValue);
    return QString::fromLatin1(acBuffer, std::clamp(iLength, 0, static_cast<int>(sizeof(acBuffer)) - 1));
}

// Writes the Windows-1252 bytes of UTF-8 text at pcOut, which has room for
// one byte per byte of text, when every sequence is a well-formed character
// below U+D800 that has a byte; false at anything else, which QString::fromUtf8
// decides and the value list then keeps whole.
bool fDataViewUtf8ToAnsi(const unsigned char* pc, size_t iLength, char*& pcOut)
{
    const unsigned char* const pcEnd = pc + iLength;
    char* pcWrite = pcOut;
    while (pc < pcEnd) {
        const unsigned char c = *pc++;
        if (c < 0x80) {
            *pcWrite++ = static_cast<char>(c);
            continue;
        }
        char32_t u = 0;
        // Lead bytes C0 and C1 could only start overlong forms, so the range begins at C2.
        // Example: C3 A4 gives 3 << 6 | 24 hex = E4, the letter "ä".
        if (c >= 0xC2 && c <= 0xDF && pc < pcEnd && (pc[0] & 0xC0) == 0x80) {
            u = (char32_t{c} & 0x1F) << 6 | (pc[0] & 0x3F);
            pc += 1;
        } else if (c >= 0xE0 && c <= 0xED && pcEnd - pc >= 2 && (pc[0] & 0xC0) == 0x80 && (pc[1] & 0xC0) == 0x80) {
            // Three bytes, for example E2 82 AC: 2000 | 80 | 2C hex = U+20AC, the euro sign. Lead
            // bytes above ED, and with them all four-byte characters, end in the refusal below.
            u = (char32_t{c} & 0x0F) << 12 | (char32_t{pc[0]} & 0x3F) << 6 | (pc[1] & 0x3F);
            pc += 2;
            // The lead and continuation tests still let through overlong forms such as E0 80 80
            // and surrogates such as ED A0 80 (U+D800); both are refused here.
            if (u < 0x800 || u >= 0xD800)
                return false;
        } else {
            return false;
        }
        const char cByte = CCodePage::cToAnsi(QChar(static_cast<char16_t>(u)));
        // "?" stands for a character without a byte. A real question mark cannot be mistaken for
        // it, as it was already copied by the ASCII branch.
        if (cByte == '?')
            return false;
        *pcWrite++ = cByte;
    }
    // The caller's pointer moves only on success; after a refusal it still marks the start of the
    // value.
    pcOut = pcWrite;
    return true;
}

// Text of kind Betrag: "," becomes ".", then only digits, "-" and "." stay.
QString cStrDataViewAmountFromText(const QString& clStrText)
{
    // The text is filtered, not parsed: "12,50 EUR" gives "12.50", and a text with none of the
    // kept characters gives an empty one.
    QString clStrAmount;
    clStrAmount.reserve(clStrText.size());
    for (QChar c : clStrText) {
        if (c == u',')
            c = u'.';
        if ((c >= u'0' && c <= u'9') || c == u'-' || c == u'.')
            clStrAmount += c;
    }
    return clStrAmount;
}

} // namespace

QString CDataView::cStrOleVariant2Kestrum(const COleVariant& clValue, OP_FIELDVALUETYPE eType)
{
    const VARTYPE vt = clValue.vt;
    // Tested before the kind, so these types give the error text even for an unknown kind, whereas
    // other values of an unknown kind give an empty text.
    if ((vt & (VT_ARRAY | VT_BYREF)) || vt == VT_DISPATCH || vt == VT_ERROR || vt == VT_UNKNOWN)
        return cStrDataViewConversionError(clValue, eType);
    if (!fIsFieldValueType(eType))
        return QString();
    const bool fTextLike = eType == FVT_Text || eType == FVT_HtmlText;
    const bool fReference = eType == FVT_Image || eType == FVT_Link;
    switch (vt) {
    case VT_EMPTY:
    case VT_NULL:
        // Missing values count as zero for the two numeric kinds and as an empty text for the
        // rest; cStrCell2Kestrum repeats this for Null cells.
        if (eType == FVT_Number)
            return QStringLiteral("0");
        if (eType == FVT_Amount)
            return QStringLiteral("0,00");
        return QString();
    case VT_UI1:
        if (eType == FVT_Amount || fReference)
            return cStrDataViewConversionError(clValue, eType);
        return QString::number(clValue.bVal);
    case VT_I2:
        if (fReference)
            return cStrDataViewConversionError(clValue, eType);
        return QString::number(clValue.iVal);
    case VT_I4:
        if (fReference)
            return cStrDataViewConversionError(clValue, eType);
        // A 32-bit amount is taken as hundredths: 1234 gives "12,34".
        if (eType == FVT_Amount)
            return cStrDataViewHundredths(clValue.lVal);
        return QString::number(clValue.lVal);
    case VT_R4:
    case VT_R8: {
        if (fReference)
            return cStrDataViewConversionError(clValue, eType);
        const double dValue = vt == VT_R4 ? static_cast<double>(clValue.fltVal) : clValue.dblVal;
        return cStrDataViewCFloat(eType == FVT_Amount ? "%.2f" : "%f", dValue);
    }
    case VT_CY:
        if (eType == FVT_Number || fReference)
            return cStrDataViewConversionError(clValue, eType);
        // A currency value is stored times 10000, so dividing by 100 leaves hundredths. Further
        // places are cut, not rounded: 12.3456 is stored as 123456, becomes 1234 and gives
        // "12,34".
        return cStrDataViewHundredths(static_cast<long long>(clValue.cyVal.int64 / 100));
    case VT_DATE:
        if (!fTextLike)
            return cStrDataViewConversionError(clValue, eType);
        return clValue.cStrGetText();
    case VT_BSTR:
        // A text is never read as a number, so even "12" gives the error text for kind Number.
        if (eType == FVT_Number)
            return cStrDataViewConversionError(clValue, eType);
        if (eType == FVT_Amount)
            return cStrDataViewAmountFromText(clValue.bstrVal);
        return clValue.bstrVal;
    case VT_BOOL:
        if (!fTextLike)
            return cStrDataViewConversionError(clValue, eType);
        return clValue.boolVal ? QStringLiteral("Ja") : QStringLiteral("Nein");
    default: return QString();
    }
}

QString CDataView::cStrCell2Kestrum(const CDaoCell& clCell, const char* pcBytes, short nType, OP_FIELDVALUETYPE eType)
{
    // Each branch gives what cStrOleVariant2Kestrum gives for the variant
    // DaoFieldValue::clVariant makes of the cell; a kind without texts, a
    // pair with a conversion error and the rarer variants take the long way,
    // which also raises what making the variant raises.
    if (!fIsFieldValueType(eType))
        return cStrOleVariant2Kestrum(DaoFieldValue::clVariant(clCell, pcBytes, nType), eType);
    const bool fReference = eType == FVT_Image || eType == FVT_Link;
    // Null is settled before the field type is looked at, with the same texts the table gives for
    // VT_NULL.
    if (clCell.m_eType == CDaoCell::Null) {
        if (eType == FVT_Number)
            return QStringLiteral("0");
        if (eType == FVT_Amount)
            return QStringLiteral("0,00");
        return QString();
    }
    switch (nType) {
    case dbLong: // VT_I4 while the value fits 32 bits
        // A larger value, such as 3000000000, is left to the variant route below, and so are the
        // reference kinds, whose error text is made there.
        if (clCell.m_eType == CDaoCell::Integer && clCell.m_lInt >= INT32_MIN && clCell.m_lInt <= INT32_MAX && !fReference)
            return eType == FVT_Amount ? cStrDataViewHundredths(clCell.m_lInt) : QString::number(clCell.m_lInt);
        break;
    case dbDouble: // VT_R8
        // A whole number stored in a double field is widened first, so 5 gives "5.000000" like any
        // other double.
        if ((clCell.m_eType == CDaoCell::Real || clCell.m_eType == CDaoCell::Integer) && !fReference) {
            const double dValue = clCell.m_eType == CDaoCell::Real ? clCell.m_dReal : static_cast<double>(clCell.m_lInt);
            return cStrDataViewCFloat(eType == FVT_Amount ? "%.2f" : "%f", dValue);
        }
        break;
    case dbText:
    case dbMemo: // VT_BSTR
        if (clCell.m_eType == CDaoCell::Text && eType != FVT_Number) {
            // Offset and length locate the text within pcBytes, so no terminator is needed.
            const QString clStrText = QString::fromUtf8(pcBytes + clCell.m_uOffset, clCell.m_uLength);
            return eType == FVT_Amount ? cStrDataViewAmountFromText(clStrText) : clStrText;
        }
        break;
    default: break;
    }
    return cStrOleVariant2Kestrum(DaoFieldValue::clVariant(clCell, pcBytes, nType), eType);
}

void CDataView::vAppendCellAnsi(const CDaoCell& clCell, const char* pcBytes, short nType, OP_FIELDVALUETYPE eType,
                                CAnsiValues& clValues)
{
    // The branches of cStrCell2Kestrum whose texts are plain ASCII, or
    // UTF-8 that decodes without a question.
    const bool fPlainKind = eType == FVT_Text || eType == FVT_Number || eType == FVT_HtmlText;
    // Amounts are left out here because they need the split into units and hundredths;
    // cStrCell2Kestrum makes it.
    if (clCell.m_eType == CDaoCell::Integer && nType == dbLong && fPlainKind && clCell.m_lInt >= INT32_MIN
        && clCell.m_lInt <= INT32_MAX) {
        // The longest 32-bit value, -2147483648, has 11 characters, so to_chars always finds room
        // and its end pointer can close the value unchecked.
        constexpr qsizetype s_iMostDigits = 12;
        char* const pcOut = clValues.pcBeginValue(s_iMostDigits);
        clValues.vEndValue(std::to_chars(pcOut, pcOut + s_iMostDigits, clCell.m_lInt).ptr);
        return;
    }
    if (clCell.m_eType == CDaoCell::Real && nType == dbDouble && (fPlainKind || eType == FVT_Amount)) {
        char acBuffer[400];
        // Formats and buffer must match cStrDataViewCFloat, or the same cell would read
        // differently on the two routes.
        const int iLength = std::snprintf(acBuffer, sizeof(acBuffer), eType == FVT_Amount ? "%.2f" : "%f", clCell.m_dReal);
        const QByteArrayView baText(acBuffer, std::clamp(iLength, 0, static_cast<int>(sizeof(acBuffer)) - 1));
        // The decimal separator comes from the C locale and need not be ASCII. In that case the
        // bytes are not appended as they are, and the cell goes through the QString route.
        if (std::all_of(baText.begin(), baText.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
            clValues.vAppend(baText);
            return;
        }
    }
    if (clCell.m_eType == CDaoCell::Text && (nType == dbText || nType == dbMemo) && eType != FVT_Number
        && eType != FVT_Amount && fIsFieldValueType(eType)) {
        // One byte of room per UTF-8 byte suffices, as each character of one, two or three bytes
        // becomes a single Windows-1252 byte.
        char* pcOut = clValues.pcBeginValue(static_cast<qsizetype>(clCell.m_uLength));
        if (fDataViewUtf8ToAnsi(reinterpret_cast<const unsigned char*>(pcBytes + clCell.m_uOffset), clCell.m_uLength, pcOut)) {
            // The value is closed only after a full conversion. After a refusal the partly written
            // bytes are not closed as a value, and the last line converts the whole cell again.
            clValues.vEndValue(pcOut);
            return;
        }
    }
    // Reached only when no branch above has appended the value, so each call adds the cell once.
    clValues.vAppend(cStrCell2Kestrum(clCell, pcBytes, nType, eType));
}
