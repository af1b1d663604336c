// The drawing routines of the scheme's style, one family per file; the
// style dispatches to them (CTintkitStyle.cpp).
#pragma once

#include <QColor>
#include <QRect>
#include <QSize>

class QIcon;
class QPainter;
class QStyle;
class QStyleOptionButton;
class QStyleOptionComboBox;
class QStyleOptionGroupBox;
class QStyleOptionHeader;
class QStyleOptionProgressBar;
class QStyleOptionTab;
class QStyleOptionViewItem;
class QWidget;
class QAbstractItemView;

namespace Tintkit {

// A one-pixel frame on the edge of the rectangle.
void vFrameRect(QPainter& clPainter, const QRect& clRect, const QColor& clColor);
// The dotted focus rectangle.
void vDrawFocusRect(QPainter& clPainter, const QRect& clRect, const QColor& clColor);
// The flat frame of edit fields, lists and trees: one pixel of the dialog
// background outside, one pixel of the element's border inside.
void vDrawFlatFrame(QPainter& clPainter, const QRect& clRect, int iType);

// StyleButtons.cpp
void vDrawPushButton(const QStyleOptionButton& clOption, QPainter& clPainter, const QWidget* pclWidget);
// A push button or tool button that shows a picture: the option's rectangle
// and state, the picture and its size, and whether it is the default button.
void vDrawBitmapButton(const QStyleOption& clOption, const QIcon& clIcon, const QSize& clIconSize, bool fDefault,
                       QPainter& clPainter, const QWidget* pclWidget);
void vDrawCheckRadio(const QStyleOptionButton& clOption, QPainter& clPainter, const QWidget* pclWidget, bool fRadio);

// StyleBoxes.cpp
void vDrawGroupBox(const QStyleOptionGroupBox& clOption, QPainter& clPainter, const QWidget* pclWidget);
void vDrawComboBox(const QStyle& clStyle, const QStyleOptionComboBox& clOption, QPainter& clPainter, const QWidget* pclWidget);
void vDrawProgressGroove(const QStyleOptionProgressBar& clOption, QPainter& clPainter);
void vDrawProgressContents(const QStyleOptionProgressBar& clOption, QPainter& clPainter);

// StyleItemViews.cpp
// An item of a list box: the selection in the system's selection colour with
// the text on its box of the list's background, the focused item in a red frame.
void vDrawListBoxItem(const QStyle& clBaseStyle, const QStyleOptionViewItem& clOption, QPainter& clPainter, const QWidget* pclView);
void vDrawReportCell(const QStyleOptionViewItem& clOption, QPainter& clPainter, const QWidget* pclView);
void vDrawHeaderSection(const QStyleOptionHeader& clOption, QPainter& clPainter, const QWidget* pclHeader);
// Row colours and grid lines over the whole viewport, rows beyond the last item included.
void vPaintReportBackground(QAbstractItemView& clView);

// StyleTabs.cpp
void vDrawTabShape(const QStyleOptionTab& clOption, QPainter& clPainter, const QWidget* pclTabBar);
void vDrawTabLabel(const QStyle& clStyle, const QStyleOptionTab& clOption, QPainter& clPainter, const QWidget* pclTabBar);
void vDrawTabPaneFrame(const QRect& clRect, QPainter& clPainter, const QWidget* pclTabWidget);
// The size of a tab in the button look, where all tabs share the widest width.
QSize clButtonTabSize(const QStyleOptionTab& clOption, const QSize& clBaseSize, const QWidget* pclTabBar);

} // namespace Tintkit
