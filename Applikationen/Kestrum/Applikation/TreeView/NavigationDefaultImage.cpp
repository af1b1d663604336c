#include "Applikationen/Kestrum/Applikation/TreeView/NavigationDefaultImage.h"

#include <QPainter>

QPixmap clNavigationDefaultImage()
{
    QPixmap clPicture(20, 20);
    clPicture.fill(QColor(255, 0, 255));
    QPainter clPainter(&clPicture);
    // A grey cog-like square with a darker frame: "settings and nodes".
    clPainter.setPen(QColor(64, 64, 64));
    clPainter.setBrush(QColor(176, 176, 176));
    clPainter.drawRect(4, 4, 11, 11);
    clPainter.setBrush(QColor(255, 255, 255));
    clPainter.drawRect(8, 8, 3, 3);
    return clPicture;
}
