/*
 * Paints one colour over the whole widget and turns colours into HTML texts and back, through
 * static converters that need no widget.
 */
#include "UiTools/Dialoge/CColorSampleStatic.h"

#include <QPainter>

CColorSampleStatic::CColorSampleStatic(QWidget* pclParent) : QWidget(pclParent)
{
    setMinimumSize(24, 16);
}

void CColorSampleStatic::vSetColor(const QColor& clColor)
{
    m_clColor = clColor;
    update();
}

void CColorSampleStatic::vSetColorText(const QString& clStrText)
{
    if (const std::optional<QColor> oclColor = oclParseColorText(clStrText))
        vSetColor(*oclColor);
}

std::optional<QColor> CColorSampleStatic::oclParseColorText(const QString& clStrText)
{
    const QString clStrDigits = clStrText.startsWith(u'#') ? clStrText.mid(1) : clStrText;
    if (clStrDigits.isEmpty() || clStrDigits.size() > 6)
        return std::nullopt;
    // The digits are checked one by one because toUInt would also take a "0x" prefix.
    for (const QChar c : clStrDigits) {
        if (!QStringLiteral("0123456789ABCDEFabcdef").contains(c))
            return std::nullopt;
    }
    // At least one digit is left here, so five zeros are enough to fill up to six: "1a2b" becomes
    // "1a2b00", that is 26, 43, 0.
    const uint uiValue = (clStrDigits + QStringLiteral("00000")).left(6).toUInt(nullptr, 16);
    return QColor(int(uiValue >> 16), int((uiValue >> 8) & 0xFF), int(uiValue & 0xFF));
}

QString CColorSampleStatic::cStrColorText(const QColor& clColor)
{
    // The mask drops the alpha byte, which would make eight digits.
    return QStringLiteral("#%1").arg(clColor.rgb() & 0xFFFFFF, 6, 16, QLatin1Char('0'));
}

void CColorSampleStatic::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), m_clColor);
}
