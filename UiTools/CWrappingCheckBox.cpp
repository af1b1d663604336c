/*
 * Breaks a check box's text into lines by placing line feeds in the text QCheckBox shows, while
 * m_clStrText keeps the unbroken original. The size queries wrap that original for a trial width
 * and measure the result; resizeEvent wraps it for the real width and shows it. Both start from
 * m_clStrText, so breaks of an earlier width never pile up.
 */
#include "UiTools/CWrappingCheckBox.h"

#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionButton>

namespace {

// About as wide as a line of a dialog's explanation.
constexpr int s_iPreferredCharacters = 60;

// The width of a piece of text as drawn: the mnemonic sign takes no room.
int iShownWidth(const QFontMetrics& clMetrics, const QString& clStrText)
{
    return clMetrics.horizontalAdvance(QString(clStrText).remove(u'&'));
}

} // namespace

CWrappingCheckBox::CWrappingCheckBox(const QString& clStrText, QWidget* pclParent)
    : QCheckBox(clStrText, pclParent), m_clStrText(clStrText)
{
    QSizePolicy clPolicy = sizePolicy();
    clPolicy.setHeightForWidth(true);
    setSizePolicy(clPolicy);
}

int CWrappingCheckBox::iIndicatorWidth() const
{
    return style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, this)
           + style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, this);
}

QString CWrappingCheckBox::cStrWrappedFor(int iWidth) const
{
    const QFontMetrics clMetrics = fontMetrics();
    // The 4 pixels are a reserve that sizeHint and minimumSizeHint add back, so the three places
    // must change together.
    const int iLimit = iWidth - iIndicatorWidth() - 4;
    QStringList clStrAryLines;
    QString clStrLine;
    for (const QString& clStrWord : m_clStrText.split(u' ')) {
        const QString clStrLonger = clStrLine.isEmpty() ? clStrWord : clStrLine + u' ' + clStrWord;
        // A word wider than the limit stays whole on its own line; the check for an empty line
        // keeps a blank line from going before it.
        if (!clStrLine.isEmpty() && iShownWidth(clMetrics, clStrLonger) > iLimit) {
            clStrAryLines.append(clStrLine);
            clStrLine = clStrWord;
        } else {
            clStrLine = clStrLonger;
        }
    }
    clStrAryLines.append(clStrLine);
    return clStrAryLines.join(u'\n');
}

QSize CWrappingCheckBox::clSizeFor(const QString& clStrShown) const
{
    QStyleOptionButton clOption;
    initStyleOption(&clOption);
    clOption.text = clStrShown;
    const QSize clText = fontMetrics().size(Qt::TextShowMnemonic, clStrShown);
    return style()->sizeFromContents(QStyle::CT_CheckBox, &clOption, clText, this);
}

QSize CWrappingCheckBox::sizeHint() const
{
    const int iPreferred = iIndicatorWidth() + 4 + fontMetrics().averageCharWidth() * s_iPreferredCharacters;
    return clSizeFor(cStrWrappedFor(iPreferred));
}

QSize CWrappingCheckBox::minimumSizeHint() const
{
    // The longest word on a line of its own.
    int iWord = 0;
    for (const QString& clStrWord : m_clStrText.split(u' '))
        iWord = qMax(iWord, iShownWidth(fontMetrics(), clStrWord));
    return clSizeFor(cStrWrappedFor(iIndicatorWidth() + 4 + iWord));
}

int CWrappingCheckBox::heightForWidth(int iWidth) const
{
    return clSizeFor(cStrWrappedFor(iWidth)).height();
}

void CWrappingCheckBox::resizeEvent(QResizeEvent* pclEvent)
{
    QCheckBox::resizeEvent(pclEvent);
    const QString clStrWrapped = cStrWrappedFor(width());
    // Ends the cycle of new text, new geometry and another resize as soon as the breaks stay the
    // same.
    if (clStrWrapped == text())
        return;
    setText(clStrWrapped);
    updateGeometry();
}
