// Draws the navigation bar's pictures: boxed signs for the whole tree, bare
// signs for the branches below the current entry, and an arrow that points
// where the toggle moves the bar's edge.
#include "Server/ApplicationHandler/NavigationBarPictures.h"

#include <QPainter>
#include <QPixmap>
#include <QPolygon>

namespace {

// A minus, and a plus with its upright, centred in the rectangle.
void vDrawNavSign(QPainter& clPainter, const QRect& clRect, bool fPlus)
{
    const QPoint clCentre = clRect.center();
    const int iHalf = clRect.width() / 2 - 2;
    clPainter.fillRect(QRect(clCentre.x() - iHalf, clCentre.y() - 1, 2 * iHalf + 1, 2), Qt::black);
    if (fPlus)
        clPainter.fillRect(QRect(clCentre.x() - 1, clCentre.y() - iHalf, 2, 2 * iHalf + 1), Qt::black);
}

void vDrawNavBox(QPainter& clPainter, const QRect& clRect)
{
    clPainter.fillRect(clRect, Qt::white);
    clPainter.setPen(Qt::black);
    clPainter.drawRect(clRect.adjusted(0, 0, -1, -1));
}

} // namespace

QIcon clNavigationBarPicture(EN_NavigationBarPicture enPicture)
{
    QPixmap clPixmap(iNavigationBarPictureSize, iNavigationBarPictureSize);
    clPixmap.fill(Qt::transparent);
    QPainter clPainter(&clPixmap);
    const QRect clBox(3, 3, 14, 14);
    switch (enPicture) {
    case NBP_ExpandAll:
    case NBP_CollapseAll:
        // A second box behind the first: every branch.
        vDrawNavBox(clPainter, clBox.translated(2, -2));
        vDrawNavBox(clPainter, clBox.translated(-1, 1));
        vDrawNavSign(clPainter, clBox.translated(-1, 1), enPicture == NBP_ExpandAll);
        break;
    case NBP_ExpandBelow:
    case NBP_CollapseBelow:
        vDrawNavSign(clPainter, clBox, enPicture == NBP_ExpandBelow);
        break;
    case NBP_ToggleOpen:
    case NBP_ToggleClosed: {
        const bool fLeft = enPicture == NBP_ToggleOpen;
        clPainter.setRenderHint(QPainter::Antialiasing, true);
        clPainter.setPen(Qt::NoPen);
        clPainter.setBrush(Qt::black);
        const QPolygon clArrow = fLeft ? QPolygon({QPoint(13, 4), QPoint(13, 16), QPoint(6, 10)})
                                       : QPolygon({QPoint(7, 4), QPoint(7, 16), QPoint(14, 10)});
        clPainter.drawPolygon(clArrow);
        break;
    }
    }
    return QIcon(clPixmap);
}
