/*
 * Draws the archive's entry pictures by code instead of loading them. clArchivPicture checks the
 * number and prepares a magenta image, vDrawArchivPicture picks the motif, and small helpers paint
 * shapes that several pictures share. Later shapes cover earlier ones, so the order of the calls
 * is part of each picture. The helpers leave their pen and brush on the painter, so each drawing
 * step has to set what it needs.
 */
#include "Applikationen/Kestrum/KnotenHandler/Archiv/ArchivPictures.h"

#include <QImage>
#include <QPainter>
#include <QPolygonF>

namespace {

// Shared by the helpers below. A colour added here must not equal the magenta of the background,
// or its pixels would count as transparent.
const QColor s_clArchivOutline(64, 64, 64);
const QColor s_clArchivYellow(240, 200, 0);
const QColor s_clArchivRed(210, 30, 30);
const QColor s_clArchivBlue(40, 80, 220);
const QColor s_clArchivGrey(150, 150, 150);

// The step from (13, 1) to (17, 5) cuts off the upper right corner, which makes the sheet look
// folded.
void vDrawArchivPage(QPainter& clPainter, const QColor& clFill)
{
    clPainter.setPen(s_clArchivOutline);
    clPainter.setBrush(clFill);
    clPainter.drawPolygon(QPolygonF{{3, 1}, {13, 1}, {17, 5}, {17, 19}, {3, 19}});
}

// The default rectangle puts the gear at the lower right, over the motif drawn before it. The
// white hub is 2 x 2 around the centre: for the default the centre is (13.5, 14.5), so the hub
// starts at (12.5, 13.5).
void vDrawArchivGear(QPainter& clPainter, const QColor& clColour, const QRectF& clRect = QRectF(10, 11, 7, 7))
{
    clPainter.setPen(s_clArchivOutline);
    clPainter.setBrush(clColour);
    clPainter.drawEllipse(clRect);
    clPainter.setBrush(Qt::white);
    clPainter.drawEllipse(QRectF(clRect.center() - QPointF(1, 1), QSizeF(2, 2)));
}

void vDrawArchivGlobe(QPainter& clPainter)
{
    clPainter.setPen(QColor(0, 90, 160));
    clPainter.setBrush(QColor(90, 170, 230));
    clPainter.drawEllipse(QRectF(5, 5, 9, 9));
    clPainter.drawLine(QPointF(5, 9.5), QPointF(14, 9.5));
}

// The back with its tab is painted a little darker than the front, which then covers its lower
// part. Open, the front is a slanted flap; closed, it is an upright rectangle.
void vDrawArchivFolder(QPainter& clPainter, const QColor& clFill, bool fOpen)
{
    clPainter.setPen(s_clArchivOutline);
    clPainter.setBrush(clFill.darker(115));
    clPainter.drawPolygon(QPolygonF{{1, 4}, {7, 4}, {9, 6}, {18, 6}, {18, 17}, {1, 17}});
    clPainter.setBrush(clFill);
    if (fOpen)
        clPainter.drawPolygon(QPolygonF{{4, 9}, {19, 9}, {16, 17}, {1, 17}});
    else
        clPainter.drawRect(QRectF(1, 8, 17, 9));
}

void vDrawArchivGrid(QPainter& clPainter)
{
    clPainter.setPen(s_clArchivOutline);
    clPainter.setBrush(Qt::white);
    clPainter.drawRect(QRectF(2, 3, 16, 14));
    // The fill starts half a unit inside the frame so that the outline stays visible. It ends at
    // 6.5, exactly where the first horizontal line (3 + 1 * 3.5) closes the heading row.
    clPainter.fillRect(QRectF(2.5, 3.5, 15, 3), QColor(90, 130, 200));
    // Two lines make three columns, at about 7.33 and 12.67; the three lines below make four rows,
    // at 6.5, 10 and 13.5.
    for (int i = 1; i < 3; ++i)
        clPainter.drawLine(QPointF(2 + i * 16.0 / 3, 3), QPointF(2 + i * 16.0 / 3, 17));
    for (int i = 1; i < 4; ++i)
        clPainter.drawLine(QPointF(2, 3 + i * 3.5), QPointF(18, 3 + i * 3.5));
}

void vDrawArchivMark(QPainter& clPainter, bool fCross)
{
    QPen clPen(s_clArchivRed, 2.2);
    clPainter.setPen(clPen);
    if (fCross) {
        clPainter.drawLine(QPointF(9, 9), QPointF(17, 17));
        clPainter.drawLine(QPointF(17, 9), QPointF(9, 17));
        return;
    }
    QFont clFont = clPainter.font();
    // The size is given in pixels, not points, so that the question mark fits the small picture at
    // any screen resolution. It takes its red from the pen.
    clFont.setPixelSize(13);
    clFont.setBold(true);
    clPainter.setFont(clFont);
    clPainter.drawText(QRectF(8, 6, 11, 13), Qt::AlignCenter, QStringLiteral("?"));
}

// Works from back to front: the body, the bottom ellipse, a rectangle without outline that hides
// the bottom ellipse's upper arc, and last the lid over the body's upper edge. The hiding
// rectangle is half a unit narrower on each side, which keeps the side lines.
void vDrawArchivCylinder(QPainter& clPainter, const QColor& clFill)
{
    clPainter.setPen(s_clArchivOutline);
    clPainter.setBrush(clFill);
    clPainter.drawRect(QRectF(4, 5, 12, 11));
    clPainter.drawEllipse(QRectF(4, 13, 12, 5));
    clPainter.setPen(Qt::NoPen);
    clPainter.drawRect(QRectF(4.5, 5, 11, 10));
    clPainter.setPen(s_clArchivOutline);
    clPainter.drawEllipse(QRectF(4, 2, 12, 5));
}

void vDrawArchivLines(QPainter& clPainter)
{
    clPainter.setPen(s_clArchivOutline);
    for (int i = 0; i < 4; ++i)
        clPainter.drawLine(QPointF(2, 4 + i * 3), QPointF(14, 4 + i * 3));
}

void vDrawArchivNotePad(QPainter& clPainter, const QColor& clGear)
{
    clPainter.setPen(s_clArchivOutline);
    clPainter.setBrush(QColor(255, 250, 200));
    clPainter.drawRect(QRectF(3, 3, 13, 15));
    // Four rings at x = 4, 7, 10 and 13, each from 1.5 to 4.5 in height, so that they straddle the
    // pad's upper edge at 3.
    for (int i = 0; i < 4; ++i)
        clPainter.drawEllipse(QRectF(4 + i * 3, 1.5, 2, 3));
    vDrawArchivGear(clPainter, clGear);
}

void vDrawArchivClipboard(QPainter& clPainter, const QColor& clTick)
{
    clPainter.setPen(s_clArchivOutline);
    clPainter.setBrush(QColor(190, 140, 80));
    clPainter.drawRect(QRectF(3, 2, 14, 17));
    clPainter.setBrush(Qt::white);
    clPainter.drawRect(QRectF(5, 4, 10, 13));
    clPainter.setPen(QPen(clTick, 2));
    clPainter.drawPolyline(QPolygonF{{7, 10}, {9.5, 13}, {14, 6}});
}

// The resources (18 to 29).
void vDrawArchivResource(QPainter& clPainter, int iPicture)
{
    clPainter.setPen(s_clArchivOutline);
    switch (iPicture) {
    case 18:
        clPainter.setBrush(Qt::white);
        clPainter.drawRect(QRectF(2, 3, 16, 14));
        clPainter.fillRect(QRectF(3, 4, 7, 6), QColor(230, 60, 60));
        clPainter.fillRect(QRectF(10, 4, 7, 6), QColor(60, 180, 60));
        clPainter.fillRect(QRectF(3, 10, 7, 6), QColor(60, 100, 230));
        clPainter.fillRect(QRectF(10, 10, 7, 6), s_clArchivYellow);
        break;
    case 19:
        clPainter.setBrush(QColor(170, 120, 60));
        clPainter.drawRect(QRectF(2, 3, 16, 14));
        clPainter.setBrush(QColor(140, 200, 240));
        clPainter.drawRect(QRectF(4, 5, 12, 10));
        clPainter.setBrush(QColor(60, 150, 60));
        clPainter.drawPolygon(QPolygonF{{4, 15}, {9, 8}, {13, 15}});
        break;
    case 20:
    case 24:
        vDrawArchivPage(clPainter, Qt::white);
        vDrawArchivGlobe(clPainter);
        // The two numbers differ only in the arrow: green for 20, red for 24.
        clPainter.setPen(QPen(iPicture == 20 ? QColor(60, 160, 60) : s_clArchivRed, 1.6));
        clPainter.drawLine(QPointF(8, 16), QPointF(16, 16));
        clPainter.drawPolyline(QPolygonF{{13, 13.5}, {16, 16}, {13, 18.5}});
        break;
    case 21:
        clPainter.setBrush(s_clArchivGrey);
        clPainter.drawPolygon(QPolygonF{{3, 7}, {7, 7}, {12, 3}, {12, 17}, {7, 13}, {3, 13}});
        // Qt counts arc angles in sixteenths of a degree. The arc starts at -60 degrees and spans
        // 120, so it bulges to the right, away from the horn.
        clPainter.drawArc(QRectF(11, 6, 6, 8), -60 * 16, 120 * 16);
        break;
    case 22:
        clPainter.setBrush(QColor(60, 60, 60));
        clPainter.drawRect(QRectF(2, 7, 12, 9));
        clPainter.drawPolygon(QPolygonF{{14, 10}, {18, 7}, {18, 16}, {14, 13}});
        clPainter.setBrush(s_clArchivGrey);
        clPainter.drawEllipse(QRectF(3, 2, 5, 5));
        clPainter.drawEllipse(QRectF(8, 2, 5, 5));
        break;
    case 23:
        clPainter.setBrush(QColor(200, 160, 100));
        clPainter.drawRect(QRectF(2, 6, 16, 12));
        clPainter.drawPolygon(QPolygonF{{2, 6}, {5, 2}, {15, 2}, {18, 6}});
        clPainter.drawRect(QRectF(7, 9, 6, 3));
        break;
    case 25:
        vDrawArchivNotePad(clPainter, s_clArchivYellow);
        break;
    case 26:
        vDrawArchivNotePad(clPainter, s_clArchivBlue);
        break;
    case 27:
        vDrawArchivNotePad(clPainter, s_clArchivRed);
        break;
    case 28:
        clPainter.setBrush(s_clArchivYellow);
        clPainter.drawPolygon(QPolygonF{{10, 2}, {19, 18}, {1, 18}});
        clPainter.setBrush(Qt::white);
        clPainter.drawEllipse(QRectF(6.5, 10, 7, 5));
        clPainter.setBrush(Qt::black);
        clPainter.drawEllipse(QRectF(9, 11.5, 2, 2));
        break;
    case 29:
        clPainter.setPen(QPen(s_clArchivGrey.darker(150), 2.5));
        clPainter.drawPolyline(QPolygonF{{15, 3}, {5, 3}, {5, 17}, {15, 17}});
        clPainter.drawLine(QPointF(15, 3), QPointF(15, 7));
        clPainter.drawLine(QPointF(15, 17), QPointF(15, 13));
        break;
    default:
        break;
    }
}

// The templates (32 to 38).
void vDrawArchivTemplate(QPainter& clPainter, int iPicture)
{
    // The sheet comes first because globe, gear and lines lie on top of it. A number not listed
    // below would show as an empty page.
    vDrawArchivPage(clPainter, Qt::white);
    switch (iPicture) {
    case 32:
        vDrawArchivGlobe(clPainter);
        break;
    case 33:
        vDrawArchivGlobe(clPainter);
        vDrawArchivGear(clPainter, s_clArchivYellow);
        break;
    case 34:
        vDrawArchivGear(clPainter, s_clArchivYellow);
        break;
    case 35:
        vDrawArchivGear(clPainter, s_clArchivBlue);
        break;
    case 36:
        vDrawArchivGear(clPainter, s_clArchivRed);
        break;
    case 37:
        vDrawArchivLines(clPainter);
        break;
    case 38:
        vDrawArchivGear(clPainter, s_clArchivGrey);
        break;
    default:
        break;
    }
}

// In the paired numbers the first is the open or coloured variant and the second the closed or
// grey one; 14 is the open folder, 15 the closed one.
void vDrawArchivPicture(QPainter& clPainter, int iPicture)
{
    switch (iPicture) {
    case 1:
    case 2:
        vDrawArchivFolder(clPainter, QColor(190, 190, 190), iPicture == 1);
        break;
    case 3:
    case 4:
        vDrawArchivCylinder(clPainter, iPicture == 3 ? s_clArchivYellow : s_clArchivGrey);
        break;
    case 6:
    case 7:
    case 8:
        vDrawArchivGrid(clPainter);
        if (iPicture != 6)
            vDrawArchivMark(clPainter, iPicture == 7);
        break;
    case 9:
    case 10:
        vDrawArchivLines(clPainter);
        vDrawArchivGear(clPainter, iPicture == 9 ? s_clArchivYellow : s_clArchivGrey);
        break;
    case 11:
        vDrawArchivGear(clPainter, s_clArchivGrey, QRectF(2, 2, 10, 10));
        // The yellow gear comes second, so it covers the grey one where they overlap, between 9
        // and 12.
        vDrawArchivGear(clPainter, s_clArchivYellow, QRectF(9, 9, 9, 9));
        break;
    case 12:
    case 13:
        vDrawArchivClipboard(clPainter, iPicture == 12 ? s_clArchivRed : s_clArchivGrey);
        break;
    case 14:
    case 15:
        vDrawArchivFolder(clPainter, QColor(250, 210, 90), iPicture == 14);
        break;
    case 16:
    case 17:
        vDrawArchivFolder(clPainter, QColor(150, 200, 240), iPicture == 16);
        break;
    case 30:
    case 31:
        vDrawArchivPage(clPainter, iPicture == 30 ? QColor(245, 245, 235) : QColor(200, 200, 200));
        break;
    default:
        // With the limits set by clArchivPicture, only 18 to 29 and 32 to 38 get here. A new
        // number needs its own case, or it is drawn as a template.
        if (iPicture >= 18 && iPicture <= 29)
            vDrawArchivResource(clPainter, iPicture);
        else
            vDrawArchivTemplate(clPainter, iPicture);
        break;
    }
}

} // namespace

// Paints a new picture on every call and keeps none, so a caller that needs one often should hold
// on to it.
QPixmap clArchivPicture(int iPicture)
{
    // Valid numbers are 1 to 38 without 5; 0, 5 and 39 give the null pixmap.
    if (iPicture < 1 || iPicture >= g_iArchivPictureCount || iPicture == 5)
        return QPixmap();
    // The format has no alpha channel, so magenta marks the transparent pixels. Antialiasing stays
    // off for the shapes; blended edge pixels would no longer match that colour and would leave a
    // fringe.
    QImage clImage(20, 20, QImage::Format_RGB32);
    clImage.fill(QColor(255, 0, 255));
    QPainter clPainter(&clImage);
    vDrawArchivPicture(clPainter, iPicture);
    // The painter has to let go of the image before the pixmap is made from it.
    clPainter.end();
    return QPixmap::fromImage(clImage);
}
