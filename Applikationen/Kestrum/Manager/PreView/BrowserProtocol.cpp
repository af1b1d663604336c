/*
 * Converts addresses with flags, status texts, keys and window numbers into byte records or
 * command line switches, and back. An address is escaped to plain ASCII, cut to a maximum length
 * and placed in a record of fixed size with the flags behind it. Keys travel as text through the
 * status text functions and are checked again on arrival. The readers that return an optional
 * answer nothing for input they cannot accept. No state is kept between calls.
 */
#include "Applikationen/Kestrum/Manager/PreView/BrowserProtocol.h"

#include "Platform/System/CCodePage.h"

#include <QKeySequence>
#include <QtEndian>

#include <cstring>
#include <limits>

namespace BrowserProtocol {

namespace {

bool fIsHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// The byte a "%XX" at the position stands for; -1 when there is none.
int iEscapedByte(const QByteArray& ba, qsizetype i)
{
    // The length test must come first: baCutWhole also asks at the position just past the end.
    if (i + 2 >= ba.size() || ba[i] != '%' || !fIsHexDigit(ba[i + 1]) || !fIsHexDigit(ba[i + 2]))
        return -1;
    return QByteArray(ba.constData() + i + 1, 2).toInt(nullptr, 16);
}

// The longest prefix of at most iMax characters that ends between two whole
// characters: neither inside a "%XX" nor between the escapes of one UTF-8 sequence.
QByteArray baCutWhole(const QByteArray& baEncoded, qsizetype iMax)
{
    // iCut trails i and moves up only at whole characters. For "a%C3%A4" and iMax 6, i reaches 4,
    // but "%A4" continues the sequence, so iCut stays 1 and "a" is returned; with iMax 7
    // everything fits.
    qsizetype iCut = 0;
    for (qsizetype i = 0; i < baEncoded.size();) {
        const int iByte = iEscapedByte(baEncoded, i);
        const qsizetype iNext = i + (iByte >= 0 ? 3 : 1);
        if (iNext > iMax)
            break;
        i = iNext;
        // A continuation byte may follow: the character is whole only before the next non-continuation.
        const int iFollowing = iEscapedByte(baEncoded, i);
        if (iFollowing < 0 || (iFollowing & 0xC0) != 0x80)
            iCut = i;
    }
    return baEncoded.left(iCut);
}

// The number after the first switch anywhere in the command line (its digits
// up to the first other character); nothing without the switch or a digit.
std::optional<quint64> ouiParseNumberArgument(const QStringList& clStrAryArguments, QLatin1String clSwitch)
{
    // Joining lets the switch stand anywhere, even inside an argument. Only its first occurrence
    // is tried.
    const QString clStrLine = clStrAryArguments.join(u' ');
    const qsizetype iAt = clStrLine.indexOf(clSwitch);
    if (iAt < 0)
        return std::nullopt;
    const qsizetype iStart = iAt + clSwitch.size();
    qsizetype iEnd = iStart;
    // isDigit also accepts digits of other scripts, hence the ASCII limit. "/w:123abc" yields 123.
    while (iEnd < clStrLine.size() && clStrLine.at(iEnd).isDigit() && clStrLine.at(iEnd).unicode() < 0x80)
        ++iEnd;
    bool fOk = false;
    const quint64 uiNumber = clStrLine.mid(iStart, iEnd - iStart).toULongLong(&fOk);
    // Conversion fails for an empty digit run and for a number beyond 64 bits.
    if (!fOk)
        return std::nullopt;
    return uiNumber;
}

} // namespace

QByteArray baEncodeAddress(const QString& clStrAddress)
{
    static const char s_szHex[] = "0123456789ABCDEF";
    const QByteArray baUtf8 = clStrAddress.toUtf8();
    QByteArray baEncoded;
    baEncoded.reserve(baUtf8.size());
    for (const char c : baUtf8) {
        const auto uc = static_cast<unsigned char>(c);
        // A '%' passes unchanged, so escapes already in the address are not escaped twice. Blanks,
        // control characters and non-ASCII bytes are escaped: "ä" becomes "%C3%A4".
        if (uc > 0x20 && uc < 0x7F) {
            baEncoded.append(c);
        } else {
            baEncoded.append('%');
            baEncoded.append(s_szHex[uc >> 4]);
            baEncoded.append(s_szHex[uc & 0x0F]);
        }
    }
    return baCutWhole(baEncoded, s_iMaxAddressChars);
}

QByteArray baPackUrlData(const QString& clStrAddress, std::int32_t iFlags)
{
    // The zero fill supplies the terminator and clears the unused address bytes.
    QByteArray baRecord(s_iUrlDataSize, '\0');
    const QByteArray baAddress = baEncodeAddress(clStrAddress);
    // Copies without a length check: this relies on s_iMaxAddressChars staying below
    // s_iAddressBytes. Keep that when changing either constant.
    std::memcpy(baRecord.data(), baAddress.constData(), size_t(baAddress.size()));
    qToLittleEndian(iFlags, baRecord.data() + s_iAddressBytes);
    return baRecord;
}

std::optional<CBrowserUrlData> oclUnpackUrlData(const QByteArray& baData)
{
    // Requires the exact record size, which also keeps the flag read below within the data.
    if (baData.size() != s_iUrlDataSize)
        return std::nullopt;
    // A record without its terminator still ends at its last address byte.
    const qsizetype iLength = qstrnlen(baData.constData(), s_iAddressBytes - 1);
    CBrowserUrlData clData;
    // The escapes are not undone here: an address packed as "a b" comes back as "a%20b".
    clData.clStrAddress = CCodePage::clStrFromAnsi(baData.constData(), iLength);
    clData.iFlags = qFromLittleEndian<std::int32_t>(baData.constData() + s_iAddressBytes);
    return clData;
}

QByteArray baPackStatusText(const QString& clStrText)
{
    QByteArray baText = CCodePage::baToAnsi(clStrText);
    baText.append('\0');
    return baText;
}

QString clStrUnpackStatusText(const QByteArray& baData)
{
    // The length is bounded by the data, so a missing terminator or empty data is fine; text after
    // the first zero byte is dropped.
    return CCodePage::clStrFromAnsi(baData.constData(), qstrnlen(baData.constData(), size_t(baData.size())));
}

bool fIsContainerKey(QKeyCombination clKey)
{
    // The keypad flag is ignored so that Alt with a keypad digit counts like Alt with the digit
    // row. The other modifiers must match exactly.
    const Qt::KeyboardModifiers clModifiers = clKey.keyboardModifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier);
    const int iKey = clKey.key();
    if (clModifiers == Qt::AltModifier)
        return (iKey >= Qt::Key_A && iKey <= Qt::Key_Z) || (iKey >= Qt::Key_0 && iKey <= Qt::Key_9);
    if (iKey == Qt::Key_F6)
        return clModifiers == Qt::NoModifier || clModifiers == Qt::ShiftModifier;
    // Qt reports Tab with Shift as Key_Backtab, so both codes are accepted.
    if (iKey == Qt::Key_Tab || iKey == Qt::Key_Backtab)
        return clModifiers == Qt::ControlModifier || clModifiers == (Qt::ControlModifier | Qt::ShiftModifier);
    return false;
}

QByteArray baPackContainerKey(QKeyCombination clKey)
{
    // Portable text does not depend on the interface language, so both sides read the same key
    // names. The key is not checked here, only when unpacked.
    return baPackStatusText(QKeySequence(clKey).toString(QKeySequence::PortableText));
}

std::optional<QKeyCombination> oclUnpackContainerKey(const QByteArray& baData)
{
    const QKeySequence clSequence = QKeySequence::fromString(clStrUnpackStatusText(baData), QKeySequence::PortableText);
    // The count is tested first so that element 0 exists; empty text and sequences of several keys
    // are refused.
    if (clSequence.count() != 1 || !fIsContainerKey(clSequence[0]))
        return std::nullopt;
    return clSequence[0];
}

QString clStrOwnerArgument(std::uint32_t hWnd)
{
    return QStringLiteral("/w:%1").arg(hWnd);
}

std::optional<std::uint32_t> ohParseOwnerArgument(const QStringList& clStrAryArguments)
{
    const std::optional<quint64> ouiNumber = ouiParseNumberArgument(clStrAryArguments, QLatin1String("/w:"));
    // A number above 4294967295 is refused, since the cast would silently shorten it: 4294967296
    // would become 0.
    if (!ouiNumber || *ouiNumber > std::numeric_limits<std::uint32_t>::max())
        return std::nullopt;
    return std::uint32_t(*ouiNumber);
}

QString clStrParentWindowArgument(quint64 uiWindow)
{
    return QStringLiteral("/p:%1").arg(uiWindow);
}

std::optional<quint64> ouiParseParentWindowArgument(const QStringList& clStrAryArguments)
{
    // Takes the full 64-bit range, unlike the owner argument.
    return ouiParseNumberArgument(clStrAryArguments, QLatin1String("/p:"));
}

} // namespace BrowserProtocol
