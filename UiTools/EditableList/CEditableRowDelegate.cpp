#include "UiTools/EditableList/CEditableRowDelegate.h"

#include <QPainter>

void CEditableRowDelegate::paint(QPainter* pclPainter, const QStyleOptionViewItem& clOption, const QModelIndex& clIndex) const
{
    const QPalette& clPalette = clOption.palette;
    const bool fEnabled = clOption.state & QStyle::State_Enabled;
    QColor crBackground;
    QColor crText;
    if (clOption.state & QStyle::State_Selected) {
        crBackground = clPalette.color(QPalette::Active, QPalette::Highlight);
        crText = clPalette.color(QPalette::Active, QPalette::HighlightedText);
    } else if (fEnabled) {
        crBackground = clIndex.row() % 2 == 0 ? m_crRowEven : m_crRowOdd;
        crText = clPalette.color(QPalette::Active, QPalette::WindowText);
    } else {
        crBackground = clPalette.color(QPalette::Active, QPalette::Button);
        crText = clPalette.color(QPalette::Disabled, QPalette::Text);
    }
    const QRect& clCell = clOption.rect;
    pclPainter->save();
    pclPainter->fillRect(clCell, crBackground);
    pclPainter->setPen(crText);
    pclPainter->setFont(clOption.font);
    const QRect clText = clCell.adjusted(6, 0, 0, -1);
    const auto eAlignment = Qt::Alignment(clIndex.data(Qt::TextAlignmentRole).toInt());
    pclPainter->setClipRect(clCell);
    pclPainter->drawText(clText, int((eAlignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter | Qt::TextSingleLine),
                         clIndex.data().toString());
    pclPainter->setPen(m_crGrid);
    pclPainter->drawLine(clCell.left(), clCell.bottom(), clCell.right(), clCell.bottom());
    pclPainter->restore();
}
