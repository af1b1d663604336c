/*
 * Maps a command number to a button picture drawn with vector calls. clIcon asks fnPainter for a
 * drawing function and, if there is one, clPainted runs it on a transparent pixmap of double
 * resolution. The drawing functions work in button units, 0 to 16 across and 0 to 17 down with y
 * growing downward, and need not know the pixel scale. They share the one QPainter of their
 * picture, and the pen, brush or font that one helper sets stays set for the next unless it is
 * saved and restored, so the order of calls matters. As with every QPixmap, the application object
 * must exist first.
 */
#include "Applikationen/Kestrum/Manager/Pagepane/FormatToolBarIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <functional>

namespace FormatToolBarIcons {

namespace {

// The buttons are 16 by 17 pixels; the pictures are painted at twice that
// and shown at the button's size.
constexpr int s_iWidth = 16;
constexpr int s_iHeight = 17;
constexpr int s_iScale = 2;

const QColor s_clInk(0x20, 0x20, 0x20);
const QColor s_clLine(0x40, 0x40, 0x40);
const QColor s_clLabelBlue(0x00, 0x00, 0xff);

using Painter = std::function<void(QPainter&)>;

QIcon clPainted(const Painter& fnPaint)
{
    QPixmap clPixmap(s_iWidth * s_iScale, s_iHeight * s_iScale);
    // The ratio has to be set before the painter opens: it makes the 32 by 34 pixels measure 16 by
    // 17 units, so coordinates are in button pixels and come out twice as fine.
    clPixmap.setDevicePixelRatio(s_iScale);
    // A new pixmap has undefined content; without this fill the parts no painter touches would
    // show it.
    clPixmap.fill(Qt::transparent);
    QPainter clDC(&clPixmap);
    clDC.setRenderHint(QPainter::Antialiasing);
    fnPaint(clDC);
    // The painter must let go of the pixmap before the icon takes it.
    clDC.end();
    return QIcon(clPixmap);
}

// The size is in button units, so 14 means 28 pixels of the pixmap. The text is centred in the
// box, so a caller moves a letter by shifting its box.
void vLetter(QPainter& clDC, const QString& clStrText, const QRectF& clBox, int iPixelSize, bool fBold, bool fItalic = false)
{
    QFont clFont(QStringLiteral("Sans Serif"));
    clFont.setPixelSize(iPixelSize);
    clFont.setBold(fBold);
    clFont.setItalic(fItalic);
    clDC.setFont(clFont);
    clDC.setPen(s_clInk);
    clDC.drawText(clBox, Qt::AlignCenter, clStrText);
}

// Filling directly with a colour leaves the painter's pen and brush alone. The default height of
// 1.5 units is 3 pixels of the pixmap.
void vBar(QPainter& clDC, qreal dLeft, qreal dTop, qreal dWidth, const QColor& clColor, qreal dHeight = 1.5)
{
    clDC.fillRect(QRectF(dLeft, dTop, dWidth, dHeight), clColor);
}

// A pointer in the pictures' blue.
void vTriangle(QPainter& clDC, const QPolygonF& clCorners)
{
    QPainterPath clPath;
    clPath.addPolygon(clCorners);
    clPath.closeSubpath();
    clDC.fillPath(clPath, QColor(0x20, 0x60, 0xc0));
}

// Four lines of text; the short ones sit left, centred or right.
void vAlignedLines(QPainter& clDC, Qt::Alignment eAlign)
{
    constexpr qreal adWidths[] = {14, 9, 14, 9};
    for (int i = 0; i < 4; ++i) {
        const qreal dWidth = adWidths[i];
        // A line of width 9 starts at 1, 6 or 3.5 for left, right or centred; one of width 14
        // starts at 1 in all three cases, so only the short lines move.
        const qreal dLeft = eAlign == Qt::AlignLeft ? 1 : eAlign == Qt::AlignRight ? 15 - dWidth : (16 - dWidth) / 2;
        vBar(clDC, dLeft, 3 + i * 3.5, dWidth, s_clLine);
    }
}

// Three list entries, each with its marker.
void vList(QPainter& clDC, bool fNumbered)
{
    for (int i = 0; i < 3; ++i) {
        const qreal dTop = 2.5 + i * 5;
        if (fNumbered) {
            QFont clFont(QStringLiteral("Sans Serif"));
            clFont.setPixelSize(6);
            clFont.setBold(true);
            clDC.setFont(clFont);
            clDC.setPen(s_clInk);
            clDC.drawText(QRectF(0, dTop - 1.5, 5, 6), Qt::AlignCenter, QString::number(i + 1));
        } else {
            // Without this the dot would also get an outline and grow beyond its 2.5 units.
            clDC.setPen(Qt::NoPen);
            clDC.setBrush(s_clInk);
            clDC.drawEllipse(QRectF(1.5, dTop, 2.5, 2.5));
        }
        // The half unit centres the 1.5 high bar on the 2.5 high dot.
        vBar(clDC, 6, dTop + 0.5, 9, s_clLine);
    }
}

// Lines moved in or out, with the arrow of the direction.
void vIndent(QPainter& clDC, bool fInward)
{
    // The first and last lines run from 1 to 15, the two between from 7 to 15, which leaves the
    // space at the left for the arrow.
    for (int i = 0; i < 4; ++i)
        vBar(clDC, i == 0 || i == 3 ? 1 : 7, 2.5 + i * 4, i == 0 || i == 3 ? 14 : 8, s_clLine);
    // Swapping the x of base and tip turns the arrow: inward it points right, from 1.5 to 5.5,
    // outward it points left.
    const qreal dBack = fInward ? 1.5 : 5.5;
    const qreal dTip = fInward ? 5.5 : 1.5;
    vTriangle(clDC, {QPointF(dBack, 6), QPointF(dTip, 8.5), QPointF(dBack, 11)});
}

// The letter A, with a triangle pointing up (bigger) or down (smaller).
void vFontStep(QPainter& clDC, bool fBigger)
{
    vLetter(clDC, QStringLiteral("A"), fBigger ? QRectF(0, 2, 11, 15) : QRectF(1, 5, 9, 11), fBigger ? 14 : 10, true);
    // With y growing downward, a tip at 2.5 over a base at 6 points up, and a tip at 6.5 under a
    // base at 3 points down.
    const qreal dBase = fBigger ? 6 : 3;
    const qreal dTip = fBigger ? 2.5 : 6.5;
    vTriangle(clDC, {QPointF(11, dBase), QPointF(13.5, dTip), QPointF(16, dBase)});
}

void vTable(QPainter& clDC)
{
    const QRectF clFrame(1.5, 2.5, 13, 12);
    // The header band is filled first so that the grid lines drawn afterwards lie on top of its
    // edges.
    clDC.fillRect(QRectF(1.5, 2.5, 13, 4), QColor(0xb8, 0xd0, 0xf0));
    clDC.setBrush(Qt::NoBrush);
    clDC.setPen(QPen(s_clLine, 1));
    clDC.drawRect(clFrame);
    clDC.drawLine(QPointF(1.5, 6.5), QPointF(14.5, 6.5));
    clDC.drawLine(QPointF(1.5, 10.5), QPointF(14.5, 10.5));
    clDC.drawLine(QPointF(6, 2.5), QPointF(6, 14.5));
    clDC.drawLine(QPointF(10.5, 2.5), QPointF(10.5, 14.5));
}

// Painted from back to front: sky, sun, hills and finally the frame, which covers the ragged edges
// of the fills.
void vPicture(QPainter& clDC)
{
    const QRectF clFrame(1.5, 2.5, 13, 12);
    clDC.fillRect(clFrame, QColor(0xc8, 0xe4, 0xff));
    clDC.setPen(Qt::NoPen);
    clDC.setBrush(QColor(0xf0, 0xc0, 0x20));
    clDC.drawEllipse(QRectF(9.5, 4, 3.5, 3.5));
    QPainterPath clHills;
    clHills.moveTo(1.5, 14.5);
    clHills.lineTo(6, 8);
    clHills.lineTo(9, 11.5);
    clHills.lineTo(11, 9.5);
    clHills.lineTo(14.5, 14.5);
    clHills.closeSubpath();
    clDC.fillPath(clHills, QColor(0x30, 0x90, 0x40));
    // The brush still holds the sun's yellow; drawRect would fill the whole frame with it and hide
    // the picture.
    clDC.setBrush(Qt::NoBrush);
    clDC.setPen(QPen(s_clLine, 1));
    clDC.drawRect(clFrame);
}

// Two links of a chain, slanted.
void vChain(QPainter& clDC, const QPointF& clCentre, qreal dSize, const QColor& clColor)
{
    // The shift and rotation would otherwise apply to whatever is drawn next with this painter.
    clDC.save();
    clDC.translate(clCentre);
    clDC.rotate(-45);
    clDC.setBrush(Qt::NoBrush);
    clDC.setPen(QPen(clColor, dSize / 6));
    // At size 14 a link is 8.68 long and 4.76 thick. The first spans -7 to 1.68 along the slanted
    // axis and the second -1.68 to 7, so together they measure exactly the size and overlap around
    // the centre.
    const qreal dLength = dSize * 0.62;
    const qreal dThick = dSize * 0.34;
    clDC.drawRoundedRect(QRectF(-dLength + dSize * 0.12, -dThick / 2, dLength, dThick), dThick / 2, dThick / 2);
    clDC.drawRoundedRect(QRectF(-dSize * 0.12, -dThick / 2, dLength, dThick), dThick / 2, dThick / 2);
    clDC.restore();
}

// An action label as the page shows it: a blue button with its name.
void vLabel(QPainter& clDC, const QRectF& clBox)
{
    clDC.setPen(QPen(QColor(0x00, 0x00, 0x80), 1));
    clDC.setBrush(s_clLabelBlue);
    clDC.drawRoundedRect(clBox, 1.5, 1.5);
    // The 0.75 is half of the default bar height and centres the bar vertically; it ends 2 units
    // short of the label at both sides.
    vBar(clDC, clBox.left() + 2, clBox.center().y() - 0.75, clBox.width() - 4, Qt::white);
}

// A label whose link leads to the documents that use it.
void vLabelLinks(QPainter& clDC)
{
    vLabel(clDC, QRectF(0.5, 1.5, 9, 5));
    clDC.setPen(QPen(s_clLine, 1));
    // The stem starts at 6.5, the label's lower edge (1.5 + 5), and its two branches end just
    // before the boxes at 9.
    clDC.drawLine(QPointF(4, 6.5), QPointF(4, 13));
    clDC.drawLine(QPointF(4, 9), QPointF(8.5, 9));
    clDC.drawLine(QPointF(4, 13), QPointF(8.5, 13));
    clDC.setBrush(Qt::white);
    clDC.drawRect(QRectF(9, 7.5, 5.5, 3.5));
    clDC.drawRect(QRectF(9, 11.5, 5.5, 3.5));
}

void vSource(QPainter& clDC)
{
    clDC.setPen(QPen(s_clInk, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    clDC.setBrush(Qt::NoBrush);
    clDC.drawPolyline(QPolygonF({QPointF(5, 4.5), QPointF(1.5, 8.5), QPointF(5, 12.5)}));
    clDC.drawPolyline(QPolygonF({QPointF(11, 4.5), QPointF(14.5, 8.5), QPointF(11, 12.5)}));
    clDC.setPen(QPen(QColor(0x20, 0x60, 0xc0), 1.6, Qt::SolidLine, Qt::RoundCap));
    clDC.drawLine(QPointF(9.5, 3.5), QPointF(6.5, 13.5));
}

// A new picture needs only a case here. The default's nullptr becomes an empty function, which
// clIcon tests for.
Painter fnPainter(int iCommand)
{
    switch (iCommand) {
    case 32783:
        return [](QPainter& clDC) { vFontStep(clDC, true); };
    case 32789:
        return [](QPainter& clDC) { vFontStep(clDC, false); };
    case 32772:
        return [](QPainter& clDC) { vLetter(clDC, QStringLiteral("F"), QRectF(0, 0, 16, 17), 14, true); };
    case 32773:
        return [](QPainter& clDC) { vLetter(clDC, QStringLiteral("K"), QRectF(0, 0, 16, 17), 14, false, true); };
    case 32774:
        return [](QPainter& clDC) {
            // The box is centred at 6.5 instead of 8.5, which raises the letter to make room for
            // the bar at 14.
            vLetter(clDC, QStringLiteral("U"), QRectF(0, -1, 16, 15), 13, false);
            vBar(clDC, 3.5, 14, 9, s_clInk, 1.2);
        };
    case 32786:
        return [](QPainter& clDC) {
            vLetter(clDC, QStringLiteral("A"), QRectF(0, -1, 16, 14), 12, true);
            vBar(clDC, 1, 13, 14, QColor(0xe0, 0x20, 0x20), 3);
        };
    case 32775:
        return [](QPainter& clDC) { vList(clDC, true); };
    case 32776:
        return [](QPainter& clDC) { vList(clDC, false); };
    case 32777:
        return [](QPainter& clDC) { vIndent(clDC, false); };
    case 32778:
        return [](QPainter& clDC) { vIndent(clDC, true); };
    case 32779:
        return [](QPainter& clDC) { vAlignedLines(clDC, Qt::AlignLeft); };
    case 32780:
        return [](QPainter& clDC) { vAlignedLines(clDC, Qt::AlignHCenter); };
    case 32781:
        return [](QPainter& clDC) { vAlignedLines(clDC, Qt::AlignRight); };
    case 32787:
        return [](QPainter& clDC) { vLabel(clDC, QRectF(0.5, 4.5, 15, 8)); };
    case 32788:
        return vTable;
    case 32791:
        return [](QPainter& clDC) { vChain(clDC, QPointF(8, 8.5), 14, QColor(0x20, 0x60, 0xc0)); };
    case 32792:
        return vPicture;
    case 32827:
        return vLabelLinks;
    case 32828:
        return vSource;
    default:
        return nullptr;
    }
}

} // namespace

QIcon clIcon(int iCommand)
{
    const Painter fnPaint = fnPainter(iCommand);
    // Calling an empty std::function would throw, hence the test. Nothing is cached: each call
    // paints anew.
    return fnPaint ? clPainted(fnPaint) : QIcon();
}

} // namespace FormatToolBarIcons
