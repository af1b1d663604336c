// Reading and writing the archived variants of table template files.
#include "Applikationen/Kestrum/Rowsmith/Core/TemplateValueArchive.h"

#include "Applikationen/Kestrum/Datenbank/QKArchive/CArchiveStream.h"
#include "Exception/CKestrumException.h"
#include "Platform/System/CCodePage.h"

#include <cstring>

namespace {

// Turns one database value into a type tag with its bytes, and back. vWrite and clRead mirror each
// other case by case: the tag alone decides how many bytes follow, except for texts and binary
// values, which carry their own count. A width changed on one side only would shift everything
// read after it.
constexpr std::uint16_t s_wBinary = VT_ARRAY | VT_UI1;

// The count is that of the bytes written, so a text has to be converted before it gets here.
void vWriteBytes(CArchiveStream& clArchive, const QByteArray& baBytes)
{
    clArchive.vWriteDword(static_cast<std::uint32_t>(baBytes.size()));
    clArchive.Write(baBytes.constData(), static_cast<unsigned>(baBytes.size()));
}

// Low half first: the amount 1.5 is held as 15000 and gives 0x00003A98, then 0.
void vWriteQword(CArchiveStream& clArchive, std::uint64_t uValue)
{
    clArchive.vWriteDword(static_cast<std::uint32_t>(uValue));
    clArchive.vWriteDword(static_cast<std::uint32_t>(uValue >> 32));
}

} // namespace

namespace TemplateValueArchive {

// The tag goes out before the type is examined, so a refused type leaves its tag in the archive.
void vWrite(CArchiveStream& clArchive, const COleVariant& clValue)
{
    clArchive.vWriteWord(clValue.vt);
    switch (clValue.vt) {
    case VT_EMPTY:
    case VT_NULL: return;
    case VT_I2: clArchive.vWriteWord(static_cast<std::uint16_t>(clValue.iVal)); return;
    case VT_I4: clArchive.vWriteDword(static_cast<std::uint32_t>(clValue.lVal)); return;
    case VT_R4: {
        // The bits are copied, not converted: 1.5 is stored as 0x3FC00000, while a cast would
        // store 1.
        std::uint32_t dwBits = 0;
        std::memcpy(&dwBits, &clValue.fltVal, sizeof dwBits);
        clArchive.vWriteDword(dwBits);
        return;
    }
    case VT_R8:
    case VT_DATE: clArchive.vWriteDouble(clValue.dblVal); return;
    case VT_CY: vWriteQword(clArchive, static_cast<std::uint64_t>(clValue.cyVal.int64)); return;
    case VT_BSTR: vWriteBytes(clArchive, CCodePage::baToAnsi(clValue.bstrVal)); return;
    case VT_BOOL: clArchive.vWriteWord(clValue.boolVal ? 0xFFFF : 0x0000); return;
    case VT_UI1: clArchive.Write(&clValue.bVal, 1); return;
    case s_wBinary: vWriteBytes(clArchive, clValue.binVal); return;
    default: THROW_KESTRUM(QStringLiteral("Ein Wert des Typs %1 kann nicht in einer Tabellenvorlage stehen").arg(clValue.vt));
    }
}

COleVariant clRead(CArchiveStream& clArchive)
{
    const std::uint16_t wType = clArchive.wReadWord();
    switch (wType) {
    case VT_EMPTY: return COleVariant();
    case VT_NULL: return COleVariant::Null();
    case VT_I2: return COleVariant(static_cast<short>(clArchive.wReadWord()));
    case VT_I4: return COleVariant(static_cast<long>(static_cast<std::int32_t>(clArchive.dwReadDword())));
    case VT_R4: {
        const std::uint32_t dwBits = clArchive.dwReadDword();
        float fValue = 0;
        std::memcpy(&fValue, &dwBits, sizeof fValue);
        return COleVariant(fValue);
    }
    case VT_R8: return COleVariant(clArchive.dReadDouble());
    // Stored just like VT_R8; without the type given here a date would come back as a plain
    // number.
    case VT_DATE: return COleVariant(clArchive.dReadDouble(), VT_DATE);
    case VT_CY: {
        // Two statements fix the order of the reads, which a single expression would not. Both
        // halves are 64 bits wide so that the shift by 32 is defined.
        const std::uint64_t uLow = clArchive.dwReadDword();
        const std::uint64_t uHigh = clArchive.dwReadDword();
        return COleVariant(COleCurrency(CY{static_cast<std::int64_t>(uLow | (uHigh << 32))}));
    }
    case VT_BSTR: return COleVariant(CCodePage::clStrFromAnsi(clArchive.baReadBytes(clArchive.dwReadDword())));
    // Any word but 0 is true, though vWrite stores only 0xFFFF for it.
    case VT_BOOL: return COleVariant(clArchive.wReadWord() != 0);
    case VT_UI1: {
        std::uint8_t bValue = 0;
        clArchive.vReadExact(&bValue, 1);
        return COleVariant(bValue);
    }
    case s_wBinary: return COleVariant(clArchive.baReadBytes(clArchive.dwReadDword()));
    default: THROW_KESTRUM(QStringLiteral("Korruptes Archiv"));
    }
}

} // namespace TemplateValueArchive
