// Draws the categories and parameters of the parameter tab's tree. The
// colour scheme gives a selected item its selected text colour on the tree's
// own background (white on grey with the built-in scheme); the selected
// parameter is marked with the system's selection colours instead, as the
// tree control of the platform marks it, so that it stays readable.
#pragma once

#include <QStyledItemDelegate>

class CParameterTreeDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* pclOption, const QModelIndex& clIndex) const override;
};
