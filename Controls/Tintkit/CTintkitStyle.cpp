// Dispatches the style's drawing to the routines of each control family and
// keeps hot tracking and the report list's background going.
#include "Controls/Tintkit/CTintkitStyle.h"

#include "Controls/Tintkit/HeaderColumnClick.h"
#include "Controls/Tintkit/HeaderHotColumn.h"
#include "Controls/Tintkit/SchemeElement.h"
#include "Controls/Tintkit/StyleDrawing.h"
#include "Controls/Tintkit/TintkitColors.h"
#include "Controls/Tintkit/TintkitMarks.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHoverEvent>
#include <QMouseEvent>
#include <QHeaderView>
#include <QPainter>
#include <QPointer>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTabBar>

namespace Tintkit {

namespace {

// The report list whose viewport this is.
QAbstractItemView* pclReportListOfViewport(QObject* pclObject)
{
    QWidget* pclViewport = qobject_cast<QWidget*>(pclObject);
    // The parent alone does not prove it: a view has other child widgets, such as its header. The
    // object must be the very viewport of the view, and the view must count as a report list. Null
    // or a non-widget gives null, so callers can pass whatever object an event filter receives.
    QAbstractItemView* pclView = pclViewport ? qobject_cast<QAbstractItemView*>(pclViewport->parentWidget()) : nullptr;
    if (!pclView || pclView->viewport() != pclViewport || enControlKind(pclView) != EN_ControlKind::ReportList)
        return nullptr;
    return pclView;
}

QHeaderView* pclHeaderOfViewport(QObject* pclObject)
{
    QWidget* pclViewport = qobject_cast<QWidget*>(pclObject);
    QHeaderView* pclHeader = pclViewport ? qobject_cast<QHeaderView*>(pclViewport->parentWidget()) : nullptr;
    // As with the report list, another child of the header is turned away. Mouse and hover events
    // of a header arrive at its viewport, not at the header itself.
    return pclHeader && pclHeader->viewport() == pclViewport ? pclHeader : nullptr;
}

// Decides both who gets the flat frame in fDrawSchemeFrame and who gets the frame width of 2 in
// pixelMetric. Keeping both on this one test makes the space reserved match the frame drawn.
bool fHasFlatFrame(const QWidget* pclWidget)
{
    switch (enControlKind(pclWidget)) {
    case EN_ControlKind::Edit:
    case EN_ControlKind::TreeView:
    case EN_ControlKind::ListBox:
    case EN_ControlKind::ReportList:
        return true;
    default:
        return false;
    }
}

// The frames the scheme draws: flat ones of edit fields, lists and trees, a
// one-pixel line in the border colour around a framed static.
bool fDrawSchemeFrame(QPainter& clPainter, const QRect& clRect, const QWidget* pclWidget)
{
    // The result tells the caller whether the frame is done. On false nothing has been painted and
    // the base style has to draw it.
    if (fHasFlatFrame(pclWidget)) {
        vDrawFlatFrame(clPainter, clRect, iElementType(pclWidget));
        return true;
    }
    if (enControlKind(pclWidget) == EN_ControlKind::Static) {
        vFrameRect(clPainter, clRect, clBorderColor(iElementType(pclWidget)));
        return true;
    }
    return false;
}

bool fIsHotTracked(const QWidget* pclWidget)
{
    // The casts also accept derived classes, so push buttons, check boxes, radio buttons and tool
    // buttons all count as buttons here.
    return qobject_cast<const QAbstractButton*>(pclWidget) || qobject_cast<const QTabBar*>(pclWidget);
}

} // namespace

// The proxy takes ownership of the Fusion style. Whatever the overrides below do not draw looks
// the same on every platform, because it does not come from the platform's own style.
CTintkitStyle::CTintkitStyle()
    : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
{
}

CTintkitStyle* CTintkitStyle::pclInstance()
{
    // The guarded pointer turns null when the application deletes the style, so a later call makes
    // a new instance and does not return a dead one.
    static QPointer<CTintkitStyle> s_pclStyle;
    if (!s_pclStyle) {
        s_pclStyle = new CTintkitStyle;
        // The application owns it, so it goes before the application does.
        s_pclStyle->setParent(qApp);
    }
    return s_pclStyle;
}

void CTintkitStyle::drawPrimitive(PrimitiveElement enElement, const QStyleOption* pclOption, QPainter* pclPainter,
                                  const QWidget* pclWidget) const
{
    // A case that returns has drawn the element completely; a case that breaks hands it to the
    // base style at the end. drawControl and drawComplexControl work the same way.
    switch (enElement) {
    case PE_FrameFocusRect:
        vDrawFocusRect(*pclPainter, pclOption->rect, pclOption->palette.color(QPalette::WindowText));
        return;
    case PE_PanelLineEdit:
        if (pclWidget && enControlKind(pclWidget) == EN_ControlKind::Edit) {
            const QStyleOptionFrame* pclFrame = qstyleoption_cast<const QStyleOptionFrame*>(pclOption);
            // The whole rectangle is filled first and the frame goes over its edge. An edit field
            // without a frame has a line width of 0 and gets the fill alone.
            pclPainter->fillRect(pclOption->rect, clBkColor(TK_Edit, iEditState(pclWidget)));
            if (pclFrame && pclFrame->lineWidth > 0)
                vDrawFlatFrame(*pclPainter, pclOption->rect, TK_Edit);
            return;
        }
        break;
    case PE_FrameLineEdit:
        if (pclWidget && enControlKind(pclWidget) == EN_ControlKind::Edit) {
            vDrawFlatFrame(*pclPainter, pclOption->rect, TK_Edit);
            return;
        }
        break;
    case PE_Frame:
        if (fDrawSchemeFrame(*pclPainter, pclOption->rect, pclWidget))
            return;
        break;
    case PE_PanelItemViewRow:
        if (pclReportListOf(pclWidget))
            return; // the cells and the background paint the rows
        break;
    case PE_FrameTabWidget:
        vDrawTabPaneFrame(pclOption->rect, *pclPainter, pclWidget);
        return;
    // Drawn as nothing on purpose: falling through to the base style would add its own line under
    // the tabs.
    case PE_FrameTabBarBase:
        return;
    default:
        break;
    }
    QProxyStyle::drawPrimitive(enElement, pclOption, pclPainter, pclWidget);
}

void CTintkitStyle::drawControl(ControlElement enElement, const QStyleOption* pclOption, QPainter* pclPainter,
                                const QWidget* pclWidget) const
{
    switch (enElement) {
    case CE_PushButton:
        // qstyleoption_cast gives null when the option is not of the expected type. The element
        // then goes to the base style, so the drawing routines can rely on a valid option.
        if (const QStyleOptionButton* pclButton = qstyleoption_cast<const QStyleOptionButton*>(pclOption)) {
            const EN_ControlKind enKind = enControlKind(pclWidget);
            if (enKind == EN_ControlKind::PushButton) {
                vDrawPushButton(*pclButton, *pclPainter, pclWidget);
                return;
            }
            // A button that is neither kind leaves the inner block and is drawn by the base style
            // in its palette.
            if (enKind == EN_ControlKind::BitmapButton) {
                vDrawBitmapButton(*pclButton, pclButton->icon, pclButton->iconSize,
                                  pclButton->features & QStyleOptionButton::DefaultButton, *pclPainter, pclWidget);
                return;
            }
        }
        break;
    case CE_CheckBox:
    case CE_RadioButton:
        if (const QStyleOptionButton* pclButton = qstyleoption_cast<const QStyleOptionButton*>(pclOption)) {
            vDrawCheckRadio(*pclButton, *pclPainter, pclWidget, enElement == CE_RadioButton);
            return;
        }
        break;
    case CE_ItemViewItem:
        // The report list is tested first and has its cells drawn by the scheme. A list box
        // follows only if it carries the owner-drawn property; items of other views, and of list
        // boxes without it, go to the base style.
        if (const QStyleOptionViewItem* pclItem = qstyleoption_cast<const QStyleOptionViewItem*>(pclOption);
            pclItem && pclReportListOf(pclWidget)) {
            vDrawReportCell(*pclItem, *pclPainter, pclReportListOf(pclWidget));
            return;
        }
        if (const QStyleOptionViewItem* pclItem = qstyleoption_cast<const QStyleOptionViewItem*>(pclOption);
            pclItem && enControlKind(pclWidget) == EN_ControlKind::ListBox && pclWidget->property(pszOwnerDrawnListBoxProperty).toBool()) {
            vDrawListBoxItem(*baseStyle(), *pclItem, *pclPainter, pclWidget);
            return;
        }
        break;
    case CE_Header:
        if (const QStyleOptionHeader* pclHeader = qstyleoption_cast<const QStyleOptionHeader*>(pclOption)) {
            vDrawHeaderSection(*pclHeader, *pclPainter, pclWidget);
            return;
        }
        break;
    case CE_HeaderEmptyArea:
        // The strip behind the last section has no section to draw it, so it takes the background
        // of the column headers and the header looks continuous.
        pclPainter->fillRect(pclOption->rect, clBkColor(TK_ReportList, TK_ColumnHeader));
        return;
    case CE_TabBarTabShape:
        if (const QStyleOptionTab* pclTab = qstyleoption_cast<const QStyleOptionTab*>(pclOption)) {
            vDrawTabShape(*pclTab, *pclPainter, pclWidget);
            return;
        }
        break;
    case CE_TabBarTabLabel:
        if (const QStyleOptionTab* pclTab = qstyleoption_cast<const QStyleOptionTab*>(pclOption)) {
            vDrawTabLabel(*this, *pclTab, *pclPainter, pclWidget);
            return;
        }
        break;
    // Groove and contents are drawn separately. The bar's text is an element of its own that has
    // no case here, so the base style draws it.
    case CE_ProgressBarGroove:
        if (const QStyleOptionProgressBar* pclBar = qstyleoption_cast<const QStyleOptionProgressBar*>(pclOption)) {
            vDrawProgressGroove(*pclBar, *pclPainter);
            return;
        }
        break;
    case CE_ProgressBarContents:
        if (const QStyleOptionProgressBar* pclBar = qstyleoption_cast<const QStyleOptionProgressBar*>(pclOption)) {
            vDrawProgressContents(*pclBar, *pclPainter);
            return;
        }
        break;
    case CE_ShapedFrame:
        // Etched separator lines are not drawn; a framed static shows a flat
        // line in its border colour.
        if (enControlKind(pclWidget) == EN_ControlKind::Separator)
            return;
        // A frame shape of NoFrame skips the scheme's frame. The same happens when
        // fDrawSchemeFrame does not know the control; both end at the base style.
        if (const QStyleOptionFrame* pclFrame = qstyleoption_cast<const QStyleOptionFrame*>(pclOption);
            pclFrame && pclFrame->frameShape != QFrame::NoFrame && fDrawSchemeFrame(*pclPainter, pclOption->rect, pclWidget))
            return;
        break;
    default:
        break;
    }
    QProxyStyle::drawControl(enElement, pclOption, pclPainter, pclWidget);
}

void CTintkitStyle::drawComplexControl(ComplexControl enControl, const QStyleOptionComplex* pclOption, QPainter* pclPainter,
                                       const QWidget* pclWidget) const
{
    if (enControl == CC_GroupBox) {
        // A group box with a check box in its title is left to the base style; vDrawGroupBox gets
        // the ones without it.
        if (const QStyleOptionGroupBox* pclGroup = qstyleoption_cast<const QStyleOptionGroupBox*>(pclOption);
            pclGroup && !(pclGroup->subControls & SC_GroupBoxCheckBox)) {
            vDrawGroupBox(*pclGroup, *pclPainter, pclWidget);
            return;
        }
    }
    if (enControl == CC_ToolButton && enControlKind(pclWidget) == EN_ControlKind::BitmapButton) {
        if (const QStyleOptionToolButton* pclTool = qstyleoption_cast<const QStyleOptionToolButton*>(pclOption)) {
            // A tool button's option has no flag for the default button, unlike a push button's,
            // so the mark is read from a property of the widget.
            const bool fDefault = pclWidget && pclWidget->property(pszDefaultButtonProperty).toBool();
            vDrawBitmapButton(*pclTool, pclTool->icon, pclTool->iconSize, fDefault, *pclPainter, pclWidget);
            return;
        }
    }
    if (enControl == CC_ComboBox) {
        if (const QStyleOptionComboBox* pclCombo = qstyleoption_cast<const QStyleOptionComboBox*>(pclOption)) {
            vDrawComboBox(*this, *pclCombo, *pclPainter, pclWidget);
            return;
        }
    }
    QProxyStyle::drawComplexControl(enControl, pclOption, pclPainter, pclWidget);
}

int CTintkitStyle::pixelMetric(PixelMetric enMetric, const QStyleOption* pclOption, const QWidget* pclWidget) const
{
    switch (enMetric) {
    // Check boxes and radio buttons share one indicator size and, below, one label gap of 5
    // pixels, so their texts line up when they stand under each other.
    case PM_IndicatorWidth:
    case PM_ExclusiveIndicatorWidth:
        return nGetImageSizeX();
    case PM_IndicatorHeight:
    case PM_ExclusiveIndicatorHeight:
        return nGetImageSizeY();
    case PM_CheckBoxLabelSpacing:
    case PM_RadioButtonLabelSpacing:
        return 5;
    // Tabs neither overlap nor move when selected, so the selected tab keeps its place and size in
    // the row.
    case PM_TabBarTabOverlap:
    case PM_TabBarTabShiftHorizontal:
    case PM_TabBarTabShiftVertical:
        return 0;
    // The tab bar reaches one pixel into the pane, so the two meet without a gap.
    case PM_TabBarBaseOverlap:
        return 1;
    case PM_DefaultFrameWidth:
        // The flat frame has two lines: the dialog's background and the border.
        if (fHasFlatFrame(pclWidget))
            return 2;
        break;
    default:
        break;
    }
    return QProxyStyle::pixelMetric(enMetric, pclOption, pclWidget);
}

QSize CTintkitStyle::sizeFromContents(ContentsType enType, const QStyleOption* pclOption, const QSize& clSize,
                                      const QWidget* pclWidget) const
{
    // The base style measures first and the scheme adjusts its result. A report cell measured as
    // 16 pixels high becomes 18, with the width unchanged; a tab's size is passed on to
    // clButtonTabSize.
    const QSize clBase = QProxyStyle::sizeFromContents(enType, pclOption, clSize, pclWidget);
    // A report row keeps a pixel above and below its text, so that the
    // descenders and underscores stand clear of the row's last line.
    if (enType == CT_ItemViewItem && pclReportListOf(pclWidget))
        return clBase + QSize(0, 2);
    if (enType == CT_TabBarTab) {
        if (const QStyleOptionTab* pclTab = qstyleoption_cast<const QStyleOptionTab*>(pclOption))
            return clButtonTabSize(*pclTab, clBase, pclWidget);
    }
    return clBase;
}

int CTintkitStyle::styleHint(StyleHint enHint, const QStyleOption* pclOption, const QWidget* pclWidget,
                             QStyleHintReturn* pclReturn) const
{
    // The hint is returned as an int, so the colour travels as its 32 bits. An opaque colour such
    // as 0xFFC0C0C0 is a negative number as an int, but turns back into the same colour when Qt
    // reads it as QRgb.
    if (enHint == SH_Table_GridLineColor)
        return int(clBorderColor(TK_ReportList, TK_EvenRow).rgba());
    return QProxyStyle::styleHint(enHint, pclOption, pclWidget, pclReturn);
}

void CTintkitStyle::polish(QWidget* pclWidget)
{
    QProxyStyle::polish(pclWidget);
    if (fIsHotTracked(pclWidget)) {
        // Qt sends hover events only to widgets with this attribute; without it the hover cases of
        // eventFilter would not be reached. Polishing a widget twice does no harm, since Qt does
        // not install the same filter a second time.
        pclWidget->setAttribute(Qt::WA_Hover, true);
        pclWidget->installEventFilter(this);
    }
    // The header follows the column under the mouse on its viewport.
    if (QHeaderView* pclHeader = qobject_cast<QHeaderView*>(pclWidget)) {
        pclHeader->viewport()->setAttribute(Qt::WA_Hover, true);
        pclHeader->viewport()->installEventFilter(this);
    }
    // The viewport is polished as a widget of its own, so it is recognised here by its parent. The
    // filter is what brings its paint events to vPaintReportBackground.
    if (pclReportListOfViewport(pclWidget))
        pclWidget->installEventFilter(this);
}

void CTintkitStyle::unpolish(QWidget* pclWidget)
{
    // Removing a filter that was not installed does nothing, so the tests made in polish need not
    // be repeated. The header's viewport needs its own call because polish put a filter there as
    // well.
    pclWidget->removeEventFilter(this);
    if (QHeaderView* pclHeader = qobject_cast<QHeaderView*>(pclWidget))
        pclHeader->viewport()->removeEventFilter(this);
    QProxyStyle::unpolish(pclWidget);
}

bool CTintkitStyle::eventFilter(QObject* pclWatched, QEvent* pclEvent)
{
    // One filter serves buttons, tab bars, header viewports and report list viewports; the casts
    // in each case sort out which one sent the event. Except for the header clicks that are kept
    // back, events go on to the base class.
    switch (pclEvent->type()) {
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
    case QEvent::HoverLeave:
        // Entering and leaving change a button's hot look, moving inside it does not. Skipping the
        // moves avoids a repaint for every mouse step.
        if (QAbstractButton* pclButton = qobject_cast<QAbstractButton*>(pclWatched); pclButton && pclEvent->type() != QEvent::HoverMove)
            pclButton->update();
        if (QHeaderView* pclHeader = pclHeaderOfViewport(pclWatched)) {
            const QPoint clMouse = static_cast<QHoverEvent*>(pclEvent)->position().toPoint();
            // A null position stands for the mouse having left the header. Otherwise the position
            // is in the viewport's coordinates, as the hover event delivers it.
            vTrackHotColumn(*pclHeader, pclEvent->type() == QEvent::HoverLeave ? nullptr : &clMouse);
        }
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
        // The column header sends its own column click instead of the
        // standard one: a press and release on a hot column stay with the scheme.
        if (QHeaderView* pclHeader = pclHeaderOfViewport(pclWatched);
            pclHeader && pclHeader->orientation() == Qt::Horizontal
            && static_cast<QMouseEvent*>(pclEvent)->button() == Qt::LeftButton && iHotColumn(pclHeader) >= 0) {
            // The click is sent on release; the press is merely held back. The other mouse
            // buttons, vertical headers and places without a hot column (an index below 0) keep
            // Qt's standard handling.
            if (pclEvent->type() == QEvent::MouseButtonRelease)
                fClickHotColumn(*pclHeader);
            // Returning true stops the event here. If the press or the release got through, the
            // header would also run its own click handling beside the scheme's.
            return true;
        }
        break;
    // The filter runs before the viewport handles its own paint event, which gives the order
    // background first, items second. The event must therefore go on afterwards; returning true
    // here would leave the list without its items.
    case QEvent::Paint:
        // Row colours and grid reach below the last item and across the
        // whole width; the items are drawn over them.
        if (QAbstractItemView* pclView = pclReportListOfViewport(pclWatched))
            vPaintReportBackground(*pclView);
        break;
    default:
        break;
    }
    return QProxyStyle::eventFilter(pclWatched, pclEvent);
}

} // namespace Tintkit
