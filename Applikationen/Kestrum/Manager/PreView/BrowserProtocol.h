// The browser protocol between the preview view and the small browser program
// Pagepeek, shared by both sides: the data-copy codes, the two window
// messages, the 264-byte address record and the command line "/w:<handle>".
// Everything travels over the message channel; a data copy's wParam is the
// sender's endpoint handle.
#pragma once

#include <QByteArray>
#include <QKeyCombination>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace BrowserProtocol {

// Data-copy codes (dwData).
inline constexpr std::uint32_t WCP_STATUSTEXT = 1001;  // browser to view: zero-terminated status text
inline constexpr std::uint32_t WCP_NAVIGATE = 1002;    // view to browser: one CBrowserUrlData
inline constexpr std::uint32_t WCP_STOP = 1003;
inline constexpr std::uint32_t WCP_CLOSE = 1004;
inline constexpr std::uint32_t WCP_HOME = 1005;
inline constexpr std::uint32_t WCP_REFRESH = 1006;
inline constexpr std::uint32_t WCP_FORWARD = 1007;
inline constexpr std::uint32_t WCP_BACK = 1008;
// Browser to view: a key the page does not keep (see fIsContainerKey), as
// its portable key text ("Alt+D", "Ctrl+Tab"), zero-terminated.
inline constexpr std::uint32_t WCP_CONTAINERKEY = 1009;

// Sent by the browser once its window exists: lParam is its endpoint handle,
// wParam its native window id where the platform embeds foreign windows
// (else 0); the view answers 1.
inline constexpr std::uint32_t WM_BROWSERWND = 1124;
// Posted by the browser program as it ends.
inline constexpr std::uint32_t WM_BROWSEREXIT = 1125;

// Navigation flags of the record: no history entry (2), do not read from (4)
// and do not write to (8) the cache.
inline constexpr std::int32_t s_iNavNoHistory = 2;
inline constexpr std::int32_t s_iNavFresh = 14;

// CBrowserUrlData: the address in Windows-1252, zero-terminated in 260
// bytes (at most 258 characters), then the int32 flags at offset 260.
inline constexpr int s_iUrlDataSize = 264;
inline constexpr int s_iAddressBytes = 260;
inline constexpr int s_iMaxAddressChars = 258;

struct CBrowserUrlData {
    QString clStrAddress;
    std::int32_t iFlags = 0;
};

// The address as it goes into the record: every byte of its UTF-8 form that
// is not printable ASCII becomes "%XX" (an existing "%XX" stays), so any
// path fits Windows-1252; then cut to 258 characters, never inside a "%XX"
// nor inside the escapes of one character.
QByteArray baEncodeAddress(const QString& clStrAddress);
// The 264 bytes of the record for an address and its flags.
QByteArray baPackUrlData(const QString& clStrAddress, std::int32_t iFlags);
// The record read back; nothing when the data is not 264 bytes long.
std::optional<CBrowserUrlData> oclUnpackUrlData(const QByteArray& baData);

// The status text's bytes: Windows-1252 ('?' for what it cannot hold) and the terminator.
QByteArray baPackStatusText(const QString& clStrText);
QString clStrUnpackStatusText(const QByteArray& baData);

// The keys that belong to the window around the page, wherever the focus
// is: the menu keys (Alt with a letter or digit), the pane keys F6 and
// Shift+F6, and Ctrl+Tab with or without Shift.
bool fIsContainerKey(QKeyCombination clKey);
QByteArray baPackContainerKey(QKeyCombination clKey);
// Nothing when the text names no container key.
std::optional<QKeyCombination> oclUnpackContainerKey(const QByteArray& baData);

// "/w:<handle>" in decimal.
QString clStrOwnerArgument(std::uint32_t hWnd);
// The handle after the first "/w:" anywhere in the command line (its digits
// up to the first other character); nothing when there is no "/w:" or no digit.
std::optional<std::uint32_t> ohParseOwnerArgument(const QStringList& clStrAryArguments);

// "/p:<window>" in decimal: the native window of the view's top-level window
// that the browser's window goes into, where the platform embeds foreign
// windows. The browser puts its window there before it shows it, so the
// window manager never takes it for a window of its own.
QString clStrParentWindowArgument(quint64 uiWindow);
// The window after the first "/p:", read as the owner's handle; nothing when there is none.
std::optional<quint64> ouiParseParentWindowArgument(const QStringList& clStrAryArguments);

} // namespace BrowserProtocol
