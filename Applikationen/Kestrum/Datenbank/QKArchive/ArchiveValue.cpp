// Payloads: VT_I4 a DWORD, VT_DATE the 8-byte day number, VT_BSTR a DWORD byte
// count and the Windows-1252 bytes, VT_BOOL a WORD (0xFFFF true), VT_NULL none.
#include "Applikationen/Kestrum/Datenbank/QKArchive/ArchiveValue.h"

#include "Applikationen/Kestrum/Datenbank/QKArchive/CArchiveStream.h"
#include "Exception/CKestrumException.h"
#include "Platform/System/CCodePage.h"

void vWriteValue(CArchiveStream& clArchive, const COleVariant& clValue)
{
    switch (clValue.vt) {
    case VT_NULL:
        clArchive.vWriteWord(VT_NULL);
        return;
    case VT_I4:
        clArchive.vWriteWord(VT_I4);
        clArchive.vWriteDword(static_cast<std::uint32_t>(clValue.lVal));
        return;
    case VT_DATE:
        clArchive.vWriteWord(VT_DATE);
        clArchive.vWriteDouble(clValue.date);
        return;
    case VT_BSTR: {
        const QByteArray baText = CCodePage::baToAnsi(clValue.bstrVal);
        clArchive.vWriteWord(VT_BSTR);
        clArchive.vWriteDword(static_cast<std::uint32_t>(baText.size()));
        clArchive.Write(baText.constData(), static_cast<unsigned>(baText.size()));
        return;
    }
    case VT_BOOL:
        clArchive.vWriteWord(VT_BOOL);
        clArchive.vWriteWord(clValue.boolVal ? 0xFFFF : 0x0000);
        return;
    default:
        THROW_KESTRUM(QStringLiteral("Ein Wert des Typs %1 kann nicht archiviert werden").arg(clValue.vt));
    }
}

COleVariant clReadValue(CArchiveStream& clArchive)
{
    const std::uint16_t wType = clArchive.wReadWord();
    switch (wType) {
    case VT_NULL:
        return COleVariant::Null();
    case VT_I4:
        return COleVariant(static_cast<long>(static_cast<std::int32_t>(clArchive.dwReadDword())));
    case VT_DATE:
        return COleVariant(clArchive.dReadDouble(), VT_DATE);
    case VT_BSTR:
        return COleVariant(CCodePage::clStrFromAnsi(clArchive.baReadBytes(clArchive.dwReadDword())));
    case VT_BOOL:
        return COleVariant(clArchive.wReadWord() != 0);
    default:
        THROW_KESTRUM(QStringLiteral("Unbekannter Werttyp (%1) im Archiv").arg(wType));
    }
}
