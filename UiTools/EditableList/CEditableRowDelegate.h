// Paints the rows of an editable list: the selected row in the highlight
// colours, the others in the list's even and odd row colours while the list
// is enabled and in the button face with grey text while it is disabled;
// texts single-line, 6 pixels in, vertically centred; a grid line on each
// row's last pixel line.
#pragma once

#include <QColor>
#include <QStyledItemDelegate>

class CEditableRowDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* pclPainter, const QStyleOptionViewItem& clOption, const QModelIndex& clIndex) const override;

    QColor m_crRowEven;
    QColor m_crRowOdd;
    QColor m_crGrid;
};
