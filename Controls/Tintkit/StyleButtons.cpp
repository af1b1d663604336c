// Push buttons, bitmap buttons, check boxes and radio buttons in the scheme
// colours, with hot (mouse over), pressed, focused and disabled looks.
#include "Controls/Tintkit/StyleDrawing.h"

#include "Controls/Tintkit/CTintkitApp.h"
#include "Controls/Tintkit/SchemeElement.h"
#include "Controls/Tintkit/TintkitColors.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QStyleOption>
#include <QWidget>

namespace Tintkit {

namespace {

struct SButtonColours {
    QColor clBack;
    QColor clText;
    QColor clBorder;
};

bool fIsButtonHot(const QStyleOption& clOption)
{
    return (clOption.state & QStyle::State_MouseOver) && (clOption.state & QStyle::State_Enabled);
}

bool fIsButtonPushed(const QStyleOption& clOption)
{
    return clOption.state & QStyle::State_Sunken;
}

// The text is measured from the text rectangle's top left; when it ends
// inside the control it is aligned in the text rectangle (half the free
// room, which may be negative, for centring), otherwise it is drawn from the
// text rectangle's top left. Answers where the text went.
QRect clDrawButtonText(QPainter& clPainter, const QRect& clControl, const QRect& clTextRect, int iAlign,
                       const QString& clStrText)
{
    // A text with a line break (a check box of two lines) keeps its lines.
    const int iFlags = Qt::TextShowMnemonic | (clStrText.contains(QLatin1Char('\n')) ? 0 : Qt::TextSingleLine);
    QRect clText = clPainter.fontMetrics().boundingRect(QRect(clTextRect.topLeft(), QSize(0, 0)), iFlags, clStrText);
    clText.moveTopLeft(clTextRect.topLeft());
    if (clText.bottom() < clControl.bottom() && clText.right() < clControl.right()) {
        const int iFreeX = clTextRect.width() - clText.width();
        const int iFreeY = clTextRect.height() - clText.height();
        clText.translate((iAlign & Qt::AlignRight) ? iFreeX : (iAlign & Qt::AlignHCenter) ? iFreeX / 2 : 0,
                         (iAlign & Qt::AlignBottom) ? iFreeY : (iAlign & Qt::AlignVCenter) ? iFreeY / 2 : 0);
        clPainter.drawText(clText, iFlags | Qt::TextDontClip, clStrText);
        return clText;
    }
    clPainter.drawText(clTextRect, iFlags | Qt::AlignLeft | Qt::AlignTop, clStrText);
    return clText.intersected(clTextRect);
}

// A disabled picture of an unmarked button: a flat silhouette in one colour.
void vFillSilhouette(QImage& clImage, const QColor& clColor)
{
    clImage = clImage.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter clTint(&clImage);
    clTint.setCompositionMode(QPainter::CompositionMode_SourceIn);
    clTint.fillRect(clImage.rect(), clColor);
}

// A disabled picture of a marked button keeps its drawing, tinted: each
// colour channel keeps only the bits the tint has.
void vTintImage(QImage& clImage, const QColor& clTint)
{
    clImage = clImage.convertToFormat(QImage::Format_ARGB32);
    const QRgb rgbTint = clTint.rgb();
    for (int y = 0; y < clImage.height(); ++y) {
        QRgb* prgbLine = reinterpret_cast<QRgb*>(clImage.scanLine(y));
        for (int x = 0; x < clImage.width(); ++x) {
            const QRgb rgb = prgbLine[x];
            prgbLine[x] = qRgba(qRed(rgb) & qRed(rgbTint), qGreen(rgb) & qGreen(rgbTint), qBlue(rgb) & qBlue(rgbTint), qAlpha(rgb));
        }
    }
}

} // namespace

void vFrameRect(QPainter& clPainter, const QRect& clRect, const QColor& clColor)
{
    if (clRect.width() <= 0 || clRect.height() <= 0)
        return;
    clPainter.fillRect(QRect(clRect.left(), clRect.top(), clRect.width(), 1), clColor);
    clPainter.fillRect(QRect(clRect.left(), clRect.bottom(), clRect.width(), 1), clColor);
    clPainter.fillRect(QRect(clRect.left(), clRect.top(), 1, clRect.height()), clColor);
    clPainter.fillRect(QRect(clRect.right(), clRect.top(), 1, clRect.height()), clColor);
}

void vDrawFocusRect(QPainter& clPainter, const QRect& clRect, const QColor& clColor)
{
    clPainter.save();
    clPainter.setRenderHint(QPainter::Antialiasing, false);
    clPainter.setBrush(Qt::NoBrush);
    clPainter.setPen(QPen(clColor, 1, Qt::DotLine));
    clPainter.drawRect(clRect.adjusted(0, 0, -1, -1));
    clPainter.restore();
}

void vDrawFlatFrame(QPainter& clPainter, const QRect& clRect, int iType)
{
    vFrameRect(clPainter, clRect, clBkColor(TK_Dialog));
    vFrameRect(clPainter, clRect.adjusted(1, 1, -1, -1), clBorderColor(iType));
}

void vDrawPushButton(const QStyleOptionButton& clOption, QPainter& clPainter, const QWidget*)
{
    const bool fEnabled = clOption.state & QStyle::State_Enabled;
    SButtonColours clColours{clBkColor(TK_PushButton), clTextColor(TK_PushButton), clBorderColor(TK_PushButton)};
    if (fIsButtonPushed(clOption) && fEnabled)
        clColours = {clBkColor(TK_PushButton, TK_Pressed), clColours.clText, clBorderColor(TK_PushButton, TK_Hot)};
    else if (fIsButtonHot(clOption))
        clColours = {clBkColor(TK_PushButton, TK_Hot), clTextColor(TK_PushButton, TK_Hot), clBorderColor(TK_PushButton, TK_Hot)};
    if (!fEnabled)
        clColours.clText = clTextColor(TK_PushButton, TK_Disabled);

    const QRect clRect = clOption.rect;
    clPainter.fillRect(clRect, clColours.clBack);
    QRect clTextRect = clRect.adjusted(5, 5, -5, -5);
    if (!clOption.icon.isNull()) {
        const QSize clIconSize = clOption.iconSize;
        const QPixmap clPixmap = clOption.icon.pixmap(clIconSize, fEnabled ? QIcon::Normal : QIcon::Disabled);
        clPainter.drawPixmap(clTextRect.left(), clRect.center().y() - clIconSize.height() / 2, clPixmap);
        clTextRect.setLeft(clTextRect.left() + clIconSize.width() + 4);
    }
    clPainter.setPen(clColours.clText);
    clDrawButtonText(clPainter, clRect, clTextRect, Qt::AlignCenter, clOption.text);
    vFrameRect(clPainter, clRect, clColours.clBorder);
    if (clOption.features & QStyleOptionButton::DefaultButton)
        vFrameRect(clPainter, clRect.adjusted(1, 1, -1, -1), clColours.clBorder);
    if (clOption.state & QStyle::State_HasFocus)
        vDrawFocusRect(clPainter, clRect.adjusted(4, 4, -4, -4), clColours.clText);
}

void vDrawBitmapButton(const QStyleOption& clOption, const QIcon& clIcon, const QSize& clIconSize, bool fDefault,
                       QPainter& clPainter, const QWidget* pclWidget)
{
    const bool fMarked = fIsMarked(pclWidget);
    const int iType = fMarked ? TK_MarkedArea : TK_PushButton;
    const int iNormal = fMarked ? TK_MarkedNormal : TK_Normal;
    const bool fEnabled = clOption.state & QStyle::State_Enabled;
    QColor clBack = clBkColor(iType, iNormal);
    QColor clBorder = clBorderColor(iType, iNormal);
    if (fIsButtonPushed(clOption)) {
        clBack = clBkColor(iType, TK_Pressed);
        clBorder = clBorderColor(iType, TK_Hot);
    } else if (fIsButtonHot(clOption)) {
        clBack = clBkColor(iType, TK_Hot);
        clBorder = clBorderColor(iType, TK_Hot);
    }
    const QRect clRect = clOption.rect;
    clPainter.fillRect(clRect, clBack);

    // The image is centred; one larger than the button shows its centre.
    QImage clImage = clIcon.pixmap(clIconSize).toImage();
    if (!fEnabled) {
        if (fMarked)
            vTintImage(clImage, clTextColor(iType, TK_Disabled));
        else
            vFillSilhouette(clImage, clTextColor(iType, TK_Disabled));
    }
    clPainter.save();
    clPainter.setClipRect(clRect);
    clPainter.drawImage(clRect.left() + (clRect.width() - clImage.width()) / 2,
                        clRect.top() + (clRect.height() - clImage.height()) / 2, clImage);
    clPainter.restore();

    vFrameRect(clPainter, clRect, clBorder);
    if (fDefault && iType == TK_PushButton)
        vFrameRect(clPainter, clRect.adjusted(1, 1, -1, -1), clBorder);
    if (clOption.state & QStyle::State_HasFocus) {
        const int iInset = fMarked ? 3 : 4;
        vDrawFocusRect(clPainter, clRect.adjusted(iInset, iInset, -iInset, -iInset), clTextColor(iType, iNormal));
    }
}

void vDrawCheckRadio(const QStyleOptionButton& clOption, QPainter& clPainter, const QWidget*, bool fRadio)
{
    const int iType = fRadio ? TK_RadioButton : TK_CheckBox;
    const bool fEnabled = clOption.state & QStyle::State_Enabled;
    // A box with the focus is drawn pushed.
    const bool fPushed = fIsButtonPushed(clOption) || (clOption.state & QStyle::State_HasFocus);
    SButtonColours clColours;
    if (fPushed)
        clColours = {clBkColor(iType, TK_Pressed), clTextColor(iType, TK_Pressed), clBorderColor(iType, TK_Pressed)};
    else if (fIsButtonHot(clOption))
        clColours = {clBkColor(iType, TK_Hot), clTextColor(iType, TK_Hot), clBorderColor(iType, TK_Hot)};
    else
        clColours = {clBkColor(iType), clTextColor(iType, fEnabled ? TK_Normal : TK_Disabled), clBorderColor(iType)};

    const QRect clRect = clOption.rect;
    const QRect clBox(clRect.left(), clRect.top() + (clRect.height() - iImageSizeY) / 2, iImageWidth, iImageSizeY);
    const QRect clTextArea = clRect.adjusted(iImageWidth + 4 + 1, 1, -1, -1);

    const int iCheck = (clOption.state & QStyle::State_On) ? 1 : (clOption.state & QStyle::State_NoChange) ? 2 : 0;
    int iImage;
    clPainter.save();
    if (fRadio) {
        clPainter.setRenderHint(QPainter::Antialiasing, true);
        clPainter.setPen(QPen(clColours.clBorder, 1));
        clPainter.setBrush(clColours.clBack);
        clPainter.drawEllipse(QRectF(clBox.left() + 0.5, clBox.top() + 0.5, 12, 12));
        iImage = TK_ImgRadioEmpty + iCheck;
        if (!fEnabled && iImage == TK_ImgDotBlack)
            iImage = TK_ImgDotGrey;
    } else {
        clPainter.fillRect(clBox, clColours.clBack);
        vFrameRect(clPainter, clBox, clColours.clBorder);
        iImage = TK_ImgEmpty + iCheck;
        if (!fEnabled && iImage == TK_ImgCheckBlack)
            iImage = TK_ImgCheckGrey;
    }
    clPainter.restore();
    CTintkitApp::clGet().clImageList().vDraw(clPainter, iImage, clBox.topLeft());

    const int iAlign = Qt::AlignLeft | Qt::AlignVCenter;
    clPainter.setPen(clColours.clText);
    const QRect clDrawn = clDrawButtonText(clPainter, clRect, clTextArea, iAlign, clOption.text);
    if ((clOption.state & QStyle::State_HasFocus) && !clOption.text.isEmpty())
        vDrawFocusRect(clPainter, clDrawn.adjusted(-1, -1, 1, 1), clColours.clText);
}

} // namespace Tintkit
