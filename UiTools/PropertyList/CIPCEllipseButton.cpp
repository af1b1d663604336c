#include "UiTools/PropertyList/CIPCEllipseButton.h"

#include "UiTools/PropertyList/CInPlaceControl.h"

#include <QPainter>
#include <QStyleOption>

CIPCEllipseButton::CIPCEllipseButton(CInPlaceControl* pclOwner)
    : QAbstractButton(pclOwner), m_pclOwner(pclOwner)
{
    setObjectName(QStringLiteral("1000"));
    setFocusPolicy(Qt::StrongFocus);
}

void CIPCEllipseButton::paintEvent(QPaintEvent*)
{
    QPainter clDC(this);
    const QRect clRect = rect();
    const bool fPushed = isDown();
    const QColor clLight = palette().color(QPalette::Light);
    const QColor clShadow = palette().color(QPalette::Dark);
    clDC.fillRect(clRect, fPushed ? clShadow : clLight);
    clDC.fillRect(clRect.adjusted(1, 1, 0, 0), fPushed ? clLight : clShadow);
    clDC.fillRect(clRect.adjusted(1, 1, -1, -1), palette().color(QPalette::Button));
    if (m_pclOwner->fHasDropDown()) {
        // The arrow sits where the combo box bitmap's origin would, one pixel further while pushed.
        const int iOffset = (m_pclOwner->iGetRowHeight() - 12) / 2 + (fPushed ? 1 : 0);
        QStyleOption clOption;
        clOption.initFrom(this);
        clOption.rect = QRect(iOffset, iOffset, 12, 12);
        style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &clOption, &clDC, this);
    } else {
        clDC.setPen(palette().color(QPalette::ButtonText));
        clDC.drawText(clRect, Qt::AlignCenter | Qt::TextSingleLine, QStringLiteral("..."));
    }
}
