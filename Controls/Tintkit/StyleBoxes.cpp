// Group boxes, combo boxes and progress bars in the scheme colours.
#include "Controls/Tintkit/StyleDrawing.h"

#include "Controls/Tintkit/TintkitColors.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QWidget>

namespace Tintkit {

namespace {

// The caption stands on the dialog's ground: a group-box text colour that
// cannot be told from that ground (a dark scheme that kept the black text)
// gives way to the dialog's own text colour.
QColor clGroupCaptionColour()
{
    return clReadableOn(clTextColor(TK_GroupBox), clFillColor(TK_Dialog), clTextColor(TK_Dialog));
}

} // namespace

void vDrawGroupBox(const QStyleOptionGroupBox& clOption, QPainter& clPainter, const QWidget*)
{
    const QRect clClient = clOption.rect;
    const QFontMetrics clMetrics = clPainter.fontMetrics();
    const QString clStrText = clOption.text;
    const int iTextHeight = clMetrics.height();
    // The frame's top runs through the middle of the caption line.
    const QRect clFrame = clClient.adjusted(0, iTextHeight / 2, 0, 0);
    const QColor clBorder = clBorderColor(TK_GroupBox);

    clPainter.fillRect(QRect(clFrame.left(), clFrame.top(), 1, clFrame.height()), clBorder);
    clPainter.fillRect(QRect(clFrame.left(), clClient.bottom(), clFrame.width(), 1), clBorder);
    clPainter.fillRect(QRect(clClient.right(), clFrame.top(), 1, clFrame.height()), clBorder);
    if (clStrText.isEmpty()) {
        clPainter.fillRect(QRect(clFrame.left(), clFrame.top(), clFrame.width(), 1), clBorder);
        return;
    }

    const int iWidth = clMetrics.horizontalAdvance(QString(clStrText).remove(QLatin1Char('&')));
    const int iClientWidth = clClient.width();
    int iLeft;
    int iRight;
    const Qt::Alignment enAlign = clOption.textAlignment & Qt::AlignHorizontal_Mask;
    if (enAlign & Qt::AlignRight) {
        iLeft = iClientWidth - iWidth - 6;
        iRight = iClientWidth - 4;
    } else if (enAlign & Qt::AlignHCenter) {
        const int iFree = (iClientWidth - (iWidth + 2)) / 2;
        // A caption wider than the box is not shown.
        iLeft = iWidth + 2 >= iClientWidth ? iClientWidth : iFree;
        iRight = iWidth + iFree + 2;
    } else {
        iLeft = 4;
        iRight = iWidth + 6;
    }
    const QRect clTextBox(clClient.left() + iLeft, clClient.top(), qMax(0, iRight - iLeft), iTextHeight);
    clPainter.setPen(clGroupCaptionColour());
    clPainter.drawText(clTextBox, Qt::AlignCenter | Qt::TextSingleLine | Qt::TextShowMnemonic, clStrText);
    clPainter.fillRect(QRect(clFrame.left(), clFrame.top(), qMax(0, clTextBox.left() - clFrame.left()), 1), clBorder);
    clPainter.fillRect(QRect(clTextBox.right() + 1, clFrame.top(), qMax(0, clFrame.right() - clTextBox.right()), 1), clBorder);
}

void vDrawComboBox(const QStyle& clStyle, const QStyleOptionComboBox& clOption, QPainter& clPainter, const QWidget* pclWidget)
{
    const QRect clRect = clOption.rect;
    const bool fEnabled = clOption.state & QStyle::State_Enabled;
    // Disabled, it takes the disabled edit field's background.
    const QColor clBack = fEnabled ? clBkColor(TK_ComboBox) : clBkColor(TK_Edit, TK_Disabled);
    clPainter.fillRect(clRect, clBack);
    vFrameRect(clPainter, clRect, clBack);
    vFrameRect(clPainter, clRect.adjusted(1, 1, -1, -1), clBorderColor(TK_ComboBox));

    const QRect clArrow = clStyle.subControlRect(QStyle::CC_ComboBox, &clOption, QStyle::SC_ComboBoxArrow, pclWidget);
    const QColor clText = clOption.palette.color(fEnabled ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText);
    clPainter.fillRect(QRect(clArrow.left(), clRect.top() + 2, 1, clRect.height() - 4), clBorderColor(TK_ComboBox));
    const QPoint clCentre = clArrow.center();
    clPainter.save();
    clPainter.setRenderHint(QPainter::Antialiasing, true);
    clPainter.setPen(Qt::NoPen);
    clPainter.setBrush(clText);
    clPainter.drawPolygon(QPolygon({clCentre + QPoint(-4, -2), clCentre + QPoint(4, -2), clCentre + QPoint(0, 2)}));
    clPainter.restore();
    if ((clOption.state & QStyle::State_HasFocus) && !clOption.editable)
        vDrawFocusRect(clPainter,
                       clStyle.subControlRect(QStyle::CC_ComboBox, &clOption, QStyle::SC_ComboBoxEditField, pclWidget),
                       clTextColor(TK_ComboBox));
}

void vDrawProgressGroove(const QStyleOptionProgressBar& clOption, QPainter& clPainter)
{
    clPainter.fillRect(clOption.rect, clBkColor(TK_ProgressBar));
}

void vDrawProgressContents(const QStyleOptionProgressBar& clOption, QPainter& clPainter)
{
    const qint64 iRange = qint64(clOption.maximum) - clOption.minimum;
    if (iRange <= 0)
        return;
    const qint64 iDone = qBound<qint64>(0, qint64(clOption.progress) - clOption.minimum, iRange);
    QRect clBar = clOption.rect;
    clBar.setWidth(int(clBar.width() * iDone / iRange));
    clPainter.fillRect(clBar, clTextColor(TK_ProgressBar));
}

} // namespace Tintkit
