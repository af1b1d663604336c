/*
 * Paints the update program's side picture and window icon at run time with QPainter. Both are
 * built from the same globe and arrow helpers, which take all their measures from the rectangle
 * passed in and set their own pen and brush. QPixmap needs a running QGuiApplication, so neither
 * function may be called before it exists.
 */
#include "Update/Program/UpdatePictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace {

const QColor s_clOutline(0, 60, 120);
const QColor s_clSea(70, 150, 225);
const QColor s_clLand(60, 160, 80);
const QColor s_clArrow(240, 170, 0);

// A globe in the square: the sea, two land masses and the lines of latitude and longitude.
void vDrawGlobe(QPainter& clPainter, const QRectF& clSquare)
{
    const qreal r = clSquare.width() / 2;
    const QPointF clCentre = clSquare.center();
    // Line widths follow the radius but stay at least 1: the 72 wide globe gets 36 / 12 = 3, the
    // 16 pixel icon's would be about 0.5 and is raised to 1.
    clPainter.setPen(QPen(s_clOutline, qMax(1.0, r / 12)));
    clPainter.setBrush(s_clSea);
    clPainter.drawEllipse(clSquare);
    // The restore at the end lifts the clip set here; otherwise an arrow painted afterwards would
    // be cut off at the globe's edge.
    clPainter.save();
    QPainterPath clClip;
    clClip.addEllipse(clSquare);
    clPainter.setClipPath(clClip);
    clPainter.setPen(Qt::NoPen);
    clPainter.setBrush(s_clLand);
    clPainter.drawEllipse(QRectF(clCentre + QPointF(-0.8 * r, -0.6 * r), QSizeF(0.8 * r, 0.9 * r)));
    clPainter.drawEllipse(QRectF(clCentre + QPointF(0.1 * r, 0.1 * r), QSizeF(0.7 * r, 0.6 * r)));
    clPainter.setPen(QPen(QColor(255, 255, 255, 150), qMax(1.0, r / 20)));
    clPainter.setBrush(Qt::NoBrush);
    clPainter.drawEllipse(QRectF(clCentre - QPointF(r / 2, r), QSizeF(r, 2 * r)));
    clPainter.drawLine(QPointF(clSquare.left(), clCentre.y()), QPointF(clSquare.right(), clCentre.y()));
    // At half the radius the circle reaches only about 0.87 r to each side, so the clip trims
    // these full-width lines to the globe.
    for (const qreal dy : {-0.5 * r, 0.5 * r})
        clPainter.drawLine(QPointF(clSquare.left(), clCentre.y() + dy), QPointF(clSquare.right(), clCentre.y() + dy));
    clPainter.restore();
}

// An arrow pointing down, its tip at the bottom middle of the rectangle.
void vDrawDownArrow(QPainter& clPainter, const QRectF& clRect)
{
    const qreal w = clRect.width();
    const qreal h = clRect.height();
    const QPointF o = clRect.topLeft();
    clPainter.setPen(QPen(s_clOutline, qMax(1.0, w / 16)));
    clPainter.setBrush(s_clArrow);
    clPainter.drawPolygon(QPolygonF{o + QPointF(0.3 * w, 0), o + QPointF(0.7 * w, 0), o + QPointF(0.7 * w, 0.5 * h),
                                    o + QPointF(w, 0.5 * h), o + QPointF(0.5 * w, h), o + QPointF(0, 0.5 * h),
                                    o + QPointF(0.3 * w, 0.5 * h)});
}

QPixmap clIconPicture(int iSize)
{
    QPixmap clPicture(iSize, iSize);
    // A new QPixmap has undefined content, so the area around the shapes must be cleared first.
    clPicture.fill(Qt::transparent);
    QPainter clPainter(&clPicture);
    clPainter.setRenderHint(QPainter::Antialiasing);
    const qreal s = iSize;
    vDrawGlobe(clPainter, QRectF(0.04 * s, 0.04 * s, 0.78 * s, 0.78 * s));
    // Painted second, so that the arrow covers the globe's lower right part.
    vDrawDownArrow(clPainter, QRectF(0.5 * s, 0.42 * s, 0.46 * s, 0.54 * s));
    return clPicture;
}

} // namespace

QPixmap clUpdateSidePicture()
{
    QPixmap clPicture(96, 200);
    QPainter clPainter(&clPicture);
    clPainter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient clSky(0, 0, 0, 200);
    clSky.setColorAt(0, QColor(20, 50, 110));
    clSky.setColorAt(1, QColor(120, 170, 230));
    clPainter.fillRect(clPicture.rect(), clSky);
    // Globe, arrow and box are each centred on x = 48: 12 + 72 / 2, 30 + 36 / 2, 18 + 60 / 2.
    vDrawGlobe(clPainter, QRectF(12, 16, 72, 72));
    vDrawDownArrow(clPainter, QRectF(30, 100, 36, 56));
    // The installation the update comes down to: a computer's box.
    clPainter.setPen(QPen(s_clOutline, 2));
    clPainter.setBrush(QColor(225, 225, 225));
    clPainter.drawRoundedRect(QRectF(18, 160, 60, 28), 3, 3);
    clPainter.setBrush(QColor(60, 200, 90));
    clPainter.drawEllipse(QRectF(64, 178, 6, 6));
    return clPicture;
}

QIcon clUpdateIcon()
{
    QIcon clIcon;
    // Each size is painted afresh rather than scaled, which keeps the minimum line width effective
    // in the small one.
    for (const int iSize : {16, 32, 48})
        clIcon.addPixmap(clIconPicture(iSize));
    return clIcon;
}
