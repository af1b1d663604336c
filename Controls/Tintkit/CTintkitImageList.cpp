// Draws the eighteen images of the library's image list.
#include "Controls/Tintkit/CTintkitImageList.h"

#include <QPainter>
#include <QPainterPath>
#include <QPoint>
#include <QPolygon>

namespace Tintkit {

namespace {

const QColor s_clImgGrey(0x80, 0x80, 0x80);
const QColor s_clImgPale(0xC0, 0xC0, 0xC0);

// The stroke runs down from (3, 6) to (5, 9) and up to (10, 3). The shift moves all three points
// to the right, so a shift of 1 starts it at (4, 6).
void vDrawImgCheck(QPainter& clPainter, const QColor& clColor, int iShift)
{
    clPainter.setPen(QPen(clColor, 2));
    clPainter.drawPolyline(QPolygon({QPoint(3 + iShift, 6), QPoint(5 + iShift, 9), QPoint(10 + iShift, 3)}));
}

void vDrawImgChecker(QPainter& clPainter, const QColor& clEdge, const QColor& clLight)
{
    // The edge colour fills 10 x 10 pixels and the pattern then covers the inner 8 x 8, which
    // leaves a border one pixel wide. Cells with an even sum of x and y are black: (0, 0) is
    // black, (1, 0) is light.
    clPainter.fillRect(QRect(2, 2, 10, 10), clEdge);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            clPainter.fillRect(QRect(3 + x, 3 + y, 1, 1), ((x + y) % 2) ? clLight : QColor(Qt::black));
}

void vDrawImgArrow(QPainter& clPainter, bool fUp, const QColor& clColor)
{
    // Without a pen the triangle has no outline and keeps to its three points. The painter is left
    // with no pen and with this brush, which matters to whatever is drawn after it.
    clPainter.setPen(Qt::NoPen);
    clPainter.setBrush(clColor);
    if (fUp)
        clPainter.drawPolygon(QPolygon({QPoint(3, 9), QPoint(10, 9), QPoint(6, 4)}));
    else
        clPainter.drawPolygon(QPolygon({QPoint(3, 4), QPoint(10, 4), QPoint(6, 9)}));
}

QImage clMakeImage(int iIndex)
{
    QImage clImage(iImageWidth, iImageHeight, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so it is cleared before anything is drawn. Indexes
    // without a drawing of their own stay fully transparent.
    clImage.fill(Qt::transparent);
    QPainter clPainter(&clImage);
    clPainter.setRenderHint(QPainter::Antialiasing, true);
    switch (iIndex) {
    case TK_ImgCheckBlack: vDrawImgCheck(clPainter, Qt::black, 0); break;
    case TK_ImgCheckGrey: vDrawImgCheck(clPainter, s_clImgGrey, 0); break;
    case TK_ImgCheckWhite: vDrawImgCheck(clPainter, Qt::white, 0); break;
    case TK_ImgCheckWhiteShifted: vDrawImgCheck(clPainter, Qt::white, 1); break;
    case TK_ImgCrossGrey:
        clPainter.setPen(QPen(s_clImgGrey, 2));
        clPainter.drawLine(3, 3, 10, 10);
        clPainter.drawLine(10, 3, 3, 10);
        break;
    case TK_ImgDotBlack:
    case TK_ImgDotGrey:
        clPainter.setPen(Qt::NoPen);
        clPainter.setBrush(iIndex == TK_ImgDotBlack ? QColor(Qt::black) : s_clImgGrey);
        clPainter.drawEllipse(QRectF(4, 4, 5, 5));
        break;
    case TK_ImgRingGrey:
    // The half-pixel offset puts the one-pixel pen on whole pixels at the outermost points. No
    // brush has been set on this painter, so the ring stays hollow.
    case TK_ImgRingPale:
        clPainter.setPen(QPen(iIndex == TK_ImgRingGrey ? s_clImgGrey : s_clImgPale, 1));
        clPainter.drawEllipse(QRectF(1.5, 1.5, 10, 10));
        break;
    case TK_ImgThirdState: vDrawImgChecker(clPainter, QColor(0, 0x80, 0), QColor(0xFF, 0xFF, 0)); break;
    case TK_ImgSilverChecker: vDrawImgChecker(clPainter, QColor(0, 0x80, 0), s_clImgPale); break;
    case TK_ImgThirdStateDisabled: vDrawImgChecker(clPainter, s_clImgGrey, s_clImgPale); break;
    case TK_ImgBadge:
        clPainter.setPen(Qt::NoPen);
        clPainter.setBrush(QColor(0xFF, 0xFF, 0));
        // Both discs have their centre at (7, 6.5): 1 + 12 / 2 and 4.5 + 5 / 2 give 7 across, 0.5
        // + 12 / 2 and 4 + 5 / 2 give 6.5 down. Change their rectangles together.
        clPainter.drawEllipse(QRectF(1, 0.5, 12, 12));
        clPainter.setBrush(Qt::black);
        clPainter.drawEllipse(QRectF(4.5, 4, 5, 5));
        break;
    case TK_ImgArrowDown: vDrawImgArrow(clPainter, false, Qt::black); break;
    case TK_ImgArrowUp: vDrawImgArrow(clPainter, true, Qt::black); break;
    case TK_ImgTriangleDown:
        clPainter.setPen(QPen(Qt::black, 1));
        // The box must come before the arrow. The arrow leaves a black brush in the painter, which
        // would fill a box drawn later and hide the arrow.
        clPainter.drawRect(QRectF(0.5, 0.5, 12, 11));
        vDrawImgArrow(clPainter, false, Qt::black);
        break;
    default:
        break; // 0 and 5 are empty
    }
    return clImage;
}

} // namespace

void CTintkitImageList::vCreate()
{
    // Clearing first lets the list be made again without doubling it. Empty images are appended
    // too, so that the position in the list equals the EN_SchemeImage value.
    m_clImages.clear();
    for (int i = 0; i < TK_ImageCount; ++i)
        m_clImages.append(clMakeImage(i));
}

void CTintkitImageList::vDraw(QPainter& clPainter, int iIndex, const QPoint& clTopLeft) const
{
    // Before vCreate has run the count is 0, so each index is refused and nothing is drawn.
    if (iIndex >= 0 && iIndex < iCount())
        clPainter.drawImage(clTopLeft, m_clImages.at(iIndex));
}

} // namespace Tintkit
