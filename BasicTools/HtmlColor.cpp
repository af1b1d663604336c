/*
 * Converts colours both ways with one helper, since exchanging red and blue twice restores the
 * value.
 */
#include "BasicTools/HtmlColor.h"

#include <cstdlib>

namespace {

// Exchanges the lowest and the third byte, leaving the others.
std::uint32_t ulSwapRedBlue(std::uint32_t ul)
{
    // For example, 0x00FF8000 becomes 0x000080FF.
    return (ul & 0xFF00FF00u) | ((ul & 0xFFu) << 16) | ((ul >> 16) & 0xFFu);
}

} // namespace

COLORREF crHtmlColorToColorRef(const QString& clStrText)
{
    const QByteArray baText = clStrText.toLatin1();
    const unsigned long ulValue = std::strtoul(baText.constData(), nullptr, 16);
    // Text without a leading hexadecimal number gives 0, which is black.
    return ulSwapRedBlue(static_cast<std::uint32_t>(ulValue & 0xFFFFFFu));
}

QString cStrColorRefToHtml(COLORREF crColor)
{
    return QString::asprintf("%06X", ulSwapRedBlue(crColor));
}
