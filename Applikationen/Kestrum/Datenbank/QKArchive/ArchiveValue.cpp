// Payloads: VT_I4 a DWORD, VT_DATE the 8-byte day number, VT_BSTR a DWORD byte
// count and the Windows-1252 bytes, VT_BOOL a WORD (0xFFFF true), VT_NULL none.
#include "Applikationen/Kestrum/Datenbank/QKArchive/ArchiveValue.h"

#include "Applikationen/Kestrum/Datenbank/QKArchive/CArchiveStream.h"
#include "Exception/CKestrumException.h"
#include "Platform/System/CCodePage.h"

// The type word goes first because clReadValue chooses the payload by it. A value that is refused
// raises before its type word is written, so nothing of it enters the stream.
void vWriteValue(CArchiveStream& clArchive, const COleVariant& clValue)
{
    switch (clValue.vt) {
    case VT_NULL:
        clArchive.vWriteWord(VT_NULL);
        return;
    case VT_I4:
        clArchive.vWriteWord(VT_I4);
        // The cast keeps the bit pattern, so -1 travels as 0xFFFFFFFF and the reader gets its sign
        // back.
        clArchive.vWriteDword(static_cast<std::uint32_t>(clValue.lVal));
        return;
    case VT_DATE:
        clArchive.vWriteWord(VT_DATE);
        clArchive.vWriteDouble(clValue.date);
        return;
    case VT_BSTR: {
        // Encoded before the check because both the limit and the stored count are in bytes of the
        // encoded text.
        const QByteArray baText = CCodePage::baToAnsi(clValue.bstrVal);
        // No archive is written that no import would read.
        if (baText.size() > static_cast<qsizetype>(s_dwMaxArchiveTextBytes))
            THROW_KESTRUM(QStringLiteral("Ein Text von %1 Bytes ist zu lang für ein Archiv (höchstens %2 Bytes)")
                              .arg(QString::number(baText.size()), QString::number(s_dwMaxArchiveTextBytes)));
        clArchive.vWriteWord(VT_BSTR);
        clArchive.vWriteDword(static_cast<std::uint32_t>(baText.size()));
        clArchive.Write(baText.constData(), static_cast<unsigned>(baText.size()));
        return;
    }
    case VT_BOOL:
        clArchive.vWriteWord(VT_BOOL);
        // Any non-zero boolVal is stored as 0xFFFF; the reader in turn takes any non-zero word as
        // true.
        clArchive.vWriteWord(clValue.boolVal ? 0xFFFF : 0x0000);
        return;
    default:
        THROW_KESTRUM(QStringLiteral("Ein Wert des Typs %1 kann nicht archiviert werden").arg(clValue.vt));
    }
}

// After a value the stream stands right behind its payload, where the next one begins. An unknown
// type has to raise, since its payload length is unknown and it cannot be skipped.
COleVariant clReadValue(CArchiveStream& clArchive, std::uint32_t dwMaxTextBytes, const FnTextTooLong& fnTooLong)
{
    const std::uint16_t wType = clArchive.wReadWord();
    switch (wType) {
    case VT_NULL:
        return COleVariant::Null();
    case VT_I4:
        // Going through int32 restores the sign where long has 64 bits: 0xFFFFFFFF becomes -1, not
        // 4294967295.
        return COleVariant(static_cast<long>(static_cast<std::int32_t>(clArchive.dwReadDword())));
    case VT_DATE:
        return COleVariant(clArchive.dReadDouble(), VT_DATE);
    case VT_BSTR: {
        const std::uint32_t dwBytes = clArchive.dwReadDword();
        // The limit itself is still allowed: by default 16777216 bytes pass and 16777217 are
        // refused. If fnTooLong is empty or returns without raising, the damage report below still
        // stops the read.
        if (dwBytes > dwMaxTextBytes) {
            if (fnTooLong)
                fnTooLong(dwBytes);
            clArchive.vThrowDamaged(QStringLiteral("Ein Text von %1 Bytes ist länger als die erlaubten %2 Bytes.")
                                        .arg(QString::number(dwBytes), QString::number(dwMaxTextBytes)));
        }
        // The count must be met in full: baReadBytes raises when the stream ends inside the text,
        // so no shortened value is returned.
        return COleVariant(CCodePage::clStrFromAnsi(clArchive.baReadBytes(dwBytes)));
    }
    case VT_BOOL:
        return COleVariant(clArchive.wReadWord() != 0);
    default:
        THROW_KESTRUM(QStringLiteral("Unbekannter Werttyp (%1) im Archiv").arg(wType));
    }
}
