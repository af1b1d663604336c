/*
 * Replaces the selection colours of each drawn tree item with those of the application's palette.
 */
#include "Applikationen/Kestrum/Manager/Actiondesk/CParameterTreeDelegate.h"

#include <QApplication>

void CParameterTreeDelegate::initStyleOption(QStyleOptionViewItem* pclOption, const QModelIndex& clIndex) const
{
    // The base call must come first: it fills the option whose palette is changed below. The
    // disabled colour group is left as it is.
    QStyledItemDelegate::initStyleOption(pclOption, clIndex);
    const QPalette clSystem = QApplication::palette();
    for (QPalette::ColorGroup eGroup : {QPalette::Active, QPalette::Inactive}) {
        pclOption->palette.setBrush(eGroup, QPalette::Highlight, clSystem.brush(eGroup, QPalette::Highlight));
        pclOption->palette.setBrush(eGroup, QPalette::HighlightedText, clSystem.brush(eGroup, QPalette::HighlightedText));
    }
}
