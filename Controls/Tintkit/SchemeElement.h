// Which element of the scheme a widget is: the kind of control by its class
// and set-up, the element type its colours come from, and the edit state.
#pragma once

class QWidget;

namespace Tintkit {

enum class EN_ControlKind {
    Dialog,
    Edit,
    Static,
    Separator,
    PushButton,
    BitmapButton,
    PushLike,
    CheckBox,
    RadioButton,
    GroupBox,
    TreeView,
    ListBox,
    ReportList,
    Header,
    ComboBox,
    TabBar,
    TabWidget,
    ProgressBar,
    Other,
};

EN_ControlKind enControlKind(const QWidget* pclWidget);
bool fIsMarked(const QWidget* pclWidget);
// The element type of the colour rules (1 for kinds without rules of their own).
int iElementType(const QWidget* pclWidget);
// State 9 disabled, 11 read-only, 10 marked, else 0.
int iEditState(const QWidget* pclWidget);
// The report list a header or viewport belongs to, or nullptr.
const QWidget* pclReportListOf(const QWidget* pclWidget);
// Tab bars (and the tab widget around one) in the button look.
bool fIsButtonLook(const QWidget* pclTabBar);

} // namespace Tintkit
