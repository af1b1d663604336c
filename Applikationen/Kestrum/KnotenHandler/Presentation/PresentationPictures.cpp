/*
 * Paints the small tree pictures in code instead of loading them. clPresentationPicture checks the
 * number, fills a square image with magenta and picks the shapes: a book for 1 and 2, two
 * overlapping pages for 9 and 10, and one page with an optional glyph for the rest. The helpers
 * paint with the caller's painter and set their own pen and brush, so none depends on what an
 * earlier one left behind.
 */
#include "Applikationen/Kestrum/KnotenHandler/Presentation/PresentationPictures.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <cmath>

namespace {

const QColor s_clPresentationPictureOutline(64, 64, 64);

// The page is a rectangle whose top right corner is cut off by 4 pixels. For QRectF(3, 1, 14, 18)
// the right edge is 17, so the cut runs from (13, 1) to (17, 5).
void vDrawPresentationPage(QPainter& clPainter, const QRectF& clRect, const QColor& clFill)
{
    clPainter.setPen(s_clPresentationPictureOutline);
    clPainter.setBrush(clFill);
    QPolygonF clPage;
    clPage << clRect.topLeft() << QPointF(clRect.right() - 4, clRect.top()) << QPointF(clRect.right(), clRect.top() + 4)
           << clRect.bottomRight() << clRect.bottomLeft();
    clPainter.drawPolygon(clPage);
}

void vDrawPresentationGlyph(QPainter& clPainter, int iPicture)
{
    switch (iPicture) {
    case 4:
    case 5:
        clPainter.setPen(QColor(0, 90, 160));
        clPainter.setBrush(QColor(90, 170, 230));
        clPainter.drawEllipse(QRectF(6, 6, 9, 9));
        clPainter.drawLine(QPointF(6, 10.5), QPointF(15, 10.5));
        // Picture 4 ends with the globe; 5 goes on to get the gear painted over its lower right
        // part.
        if (iPicture == 4)
            break;
        [[fallthrough]];
    case 6:
    case 7:
    case 8: {
        // 5 and 6 share the yellow gear; only 7 and 8 have their own colours.
        const QColor clGear = iPicture == 7 ? QColor(40, 80, 220) : iPicture == 8 ? QColor(210, 30, 30) : QColor(230, 190, 0);
        clPainter.setPen(s_clPresentationPictureOutline);
        clPainter.setBrush(clGear);
        clPainter.drawEllipse(QRectF(10, 11, 7, 7));
        clPainter.setBrush(Qt::white);
        clPainter.drawEllipse(QRectF(12.5, 13.5, 2, 2));
        break;
    }
    case 11:
    case 12: {
        QPainterPath clStar;
        for (int i = 0; i < 10; ++i) {
            // Ten corners, 36 degrees apart, alternate between the outer radius 5.5 and the inner
            // 2.3. The first angle is -90 degrees, and as y grows downwards the star starts with
            // its tip up, at (11, 6.5).
            const double dRadius = i % 2 == 0 ? 5.5 : 2.3;
            const double dAngle = -M_PI / 2 + i * M_PI / 5;
            const QPointF clPoint(11 + dRadius * std::cos(dAngle), 12 + dRadius * std::sin(dAngle));
            i == 0 ? clStar.moveTo(clPoint) : clStar.lineTo(clPoint);
        }
        clStar.closeSubpath();
        clPainter.setPen(s_clPresentationPictureOutline);
        clPainter.setBrush(iPicture == 11 ? QColor(240, 200, 0) : QColor(210, 30, 30));
        clPainter.drawPath(clStar);
        break;
    }
    default:
        break;
    }
}

void vDrawPresentationBook(QPainter& clPainter, bool fOpen)
{
    clPainter.setPen(s_clPresentationPictureOutline);
    if (fOpen) {
        clPainter.setBrush(Qt::white);
        clPainter.drawPolygon(QPolygonF{{1, 5}, {10, 7}, {10, 17}, {1, 15}});
        clPainter.drawPolygon(QPolygonF{{19, 5}, {10, 7}, {10, 17}, {19, 15}});
        clPainter.setBrush(QColor(40, 90, 170));
        clPainter.drawRect(QRectF(9.5, 7, 1, 10));
        return;
    }
    clPainter.setBrush(QColor(40, 90, 170));
    clPainter.drawRect(QRectF(4, 2, 12, 16));
    clPainter.setBrush(Qt::white);
    clPainter.drawRect(QRectF(14, 3, 2, 14));
}

} // namespace

QPixmap clPresentationPicture(int iPicture)
{
    // Refuses 0 and everything from 13 on, so the unused slot 0 gets no picture.
    if (iPicture < 1 || iPicture >= g_iPresentationPictureCount)
        return QPixmap();
    // The format has no alpha channel, so the magenta background is what marks the transparent
    // part.
    QImage clImage(20, 20, QImage::Format_RGB32);
    clImage.fill(QColor(255, 0, 255));
    QPainter clPainter(&clImage);
    if (iPicture <= 2) {
        vDrawPresentationBook(clPainter, iPicture == 1);
    } else if (iPicture == 9 || iPicture == 10) {
        vDrawPresentationPage(clPainter, QRectF(6, 1, 11, 14), Qt::white);
        // Painted second so that it covers the back page; only this front page turns red for 10.
        vDrawPresentationPage(clPainter, QRectF(3, 5, 11, 14), iPicture == 10 ? QColor(230, 60, 60) : Qt::white);
    } else {
        vDrawPresentationPage(clPainter, QRectF(3, 1, 14, 18), Qt::white);
        // Picture 3 has no case in the glyph switch and stays a plain page.
        vDrawPresentationGlyph(clPainter, iPicture);
    }
    // The painter has to let go of the image before it is converted.
    clPainter.end();
    return QPixmap::fromImage(clImage);
}
