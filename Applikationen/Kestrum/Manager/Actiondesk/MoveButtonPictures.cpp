#include "Applikationen/Kestrum/Manager/Actiondesk/MoveButtonPictures.h"

#include <QAbstractButton>
#include <QColor>
#include <QEvent>
#include <QPainter>
#include <QPixmap>
#include <QPolygonF>

namespace MoveButtonPictures {

namespace {

// Draws the button's picture anew when a colour scheme gives it another palette.
class CPictureRefresh : public QObject {
public:
    CPictureRefresh(QAbstractButton* pclButton, EMovePicture ePicture) : QObject(pclButton), m_ePicture(ePicture)
    {
        pclButton->installEventFilter(this);
        vRefresh(pclButton);
    }
    bool eventFilter(QObject* pclWatched, QEvent* pclEvent) override
    {
        if (pclEvent->type() == QEvent::PaletteChange)
            vRefresh(static_cast<QAbstractButton*>(pclWatched));
        return false;
    }

private:
    void vRefresh(QAbstractButton* pclButton) const
    {
        pclButton->setIcon(clPicture(m_ePicture, pclButton->palette().color(QPalette::Active, QPalette::ButtonText)));
    }

    EMovePicture m_ePicture;
};

} // namespace

void vSetPicture(QAbstractButton* pclButton, EMovePicture ePicture)
{
    new CPictureRefresh(pclButton, ePicture);
}

QIcon clPicture(EMovePicture ePicture, const QColor& clColor)
{
    // 16 x 16 pixels, drawn pointing up and turned over for the downward moves.
    constexpr int s_iSize = 16;
    QPixmap clPixmap(s_iSize, s_iSize);
    clPixmap.fill(Qt::transparent);
    QPainter clPainter(&clPixmap);
    clPainter.setRenderHint(QPainter::Antialiasing);
    if (ePicture == Down || ePicture == ToBottom) {
        clPainter.translate(0, s_iSize);
        clPainter.scale(1, -1);
    }
    clPainter.setPen(Qt::NoPen);
    clPainter.setBrush(clColor);
    const bool fToTheEnd = ePicture == ToTop || ePicture == ToBottom;
    // The end of the list is a bar the arrow stands under.
    if (fToTheEnd)
        clPainter.drawRect(QRectF(3, 2, 10, 2));
    const qreal dTip = fToTheEnd ? 5 : 3;
    clPainter.drawPolygon(QPolygonF({QPointF(8, dTip), QPointF(14, dTip + 6), QPointF(2, dTip + 6)}));
    clPainter.drawRect(QRectF(6, dTip + 6, 4, 13 - dTip - 6 + (fToTheEnd ? 0 : 1)));
    return QIcon(clPixmap);
}

} // namespace MoveButtonPictures
