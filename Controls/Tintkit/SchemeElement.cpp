// Classifies widgets for the scheme.
#include "Controls/Tintkit/SchemeElement.h"

#include "Controls/Tintkit/TintkitMarks.h"
#include "Controls/Tintkit/TintkitTypes.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

namespace Tintkit {

namespace {

// A tree view without root decoration is a list with columns.
bool fIsFlatTree(const QTreeView* pclTree)
{
    return !pclTree->rootIsDecorated();
}

template <class T>
const T* pclAncestorOf(const QWidget* pclWidget)
{
    // The search starts at the parent, so a widget never counts as its own ancestor.
    for (const QWidget* pcl = pclWidget ? pclWidget->parentWidget() : nullptr; pcl; pcl = pcl->parentWidget()) {
        if (const T* pclFound = qobject_cast<const T*>(pcl))
            return pclFound;
    }
    return nullptr;
}

// A tab bar is marked when it or the tab widget around it is.
bool fIsMarkedTabs(const QWidget* pclWidget)
{
    if (pclWidget->property(pszMarkedProperty).toBool())
        return true;
    // Only the direct parent is asked, which is where a QTabWidget keeps its own tab bar.
    const QTabWidget* pclTabWidget = qobject_cast<const QTabWidget*>(pclWidget->parentWidget());
    return pclTabWidget && pclTabWidget->property(pszMarkedProperty).toBool();
}

} // namespace

// The first matching test decides, so the order matters wherever one Qt class derives from another
// or a widget is part of a larger control. Combo box parts must come before the edit and list
// tests, and labels before the frame test. A new kind has to go above every test that would also
// accept it.
EN_ControlKind enControlKind(const QWidget* pclWidget)
{
    if (!pclWidget)
        return EN_ControlKind::Other;
    if (qobject_cast<const QDialog*>(pclWidget))
        return EN_ControlKind::Dialog;
    // Parts of a combo box (its edit field and drop-down list) are the combo box.
    if (pclAncestorOf<QComboBox>(pclWidget) && (qobject_cast<const QLineEdit*>(pclWidget) || qobject_cast<const QAbstractItemView*>(pclWidget)))
        return EN_ControlKind::ComboBox;
    // The edit field inside a spin box is a QLineEdit as well, so the spin box and its inner field
    // both count as edit fields.
    if (qobject_cast<const QLineEdit*>(pclWidget) || qobject_cast<const QTextEdit*>(pclWidget)
        || qobject_cast<const QPlainTextEdit*>(pclWidget) || qobject_cast<const QAbstractSpinBox*>(pclWidget))
        return EN_ControlKind::Edit;
    if (qobject_cast<const QLabel*>(pclWidget))
        return EN_ControlKind::Static;
    // Item views and text edits are frames too, so only the two line shapes count here and other
    // frames go on to the later tests. A QLabel is also a QFrame, but has already been answered
    // above.
    if (const QFrame* pclFrame = qobject_cast<const QFrame*>(pclWidget);
        pclFrame && (pclFrame->frameShape() == QFrame::HLine || pclFrame->frameShape() == QFrame::VLine))
        return EN_ControlKind::Separator;
    if (const QPushButton* pclButton = qobject_cast<const QPushButton*>(pclWidget)) {
        // Checkable wins over the picture test: a checkable button with only an icon is still
        // push-like.
        if (pclButton->isCheckable())
            return EN_ControlKind::PushLike;
        // Only an icon without text makes a bitmap button; a button with both, or with neither, is
        // a push button.
        return pclButton->text().isEmpty() && !pclButton->icon().isNull() ? EN_ControlKind::BitmapButton : EN_ControlKind::PushButton;
    }
    // A picture button outside a tool bar is a bitmap button; tool bars and
    // arrow or text buttons keep the base look.
    if (const QToolButton* pclTool = qobject_cast<const QToolButton*>(pclWidget)) {
        // Only the direct parent counts, so a tool button in a container that sits in a tool bar
        // is treated as outside it.
        const bool fInToolBar = qobject_cast<const QToolBar*>(pclWidget->parentWidget());
        return !fInToolBar && !pclTool->icon().isNull() ? EN_ControlKind::BitmapButton : EN_ControlKind::Other;
    }
    if (qobject_cast<const QCheckBox*>(pclWidget))
        return EN_ControlKind::CheckBox;
    if (qobject_cast<const QRadioButton*>(pclWidget))
        return EN_ControlKind::RadioButton;
    if (qobject_cast<const QGroupBox*>(pclWidget))
        return EN_ControlKind::GroupBox;
    if (qobject_cast<const QHeaderView*>(pclWidget))
        return EN_ControlKind::Header;
    if (const QTreeView* pclTree = qobject_cast<const QTreeView*>(pclWidget))
        return fIsFlatTree(pclTree) ? EN_ControlKind::ReportList : EN_ControlKind::TreeView;
    if (qobject_cast<const QTableView*>(pclWidget))
        return EN_ControlKind::ReportList;
    if (qobject_cast<const QListView*>(pclWidget))
        return EN_ControlKind::ListBox;
    if (qobject_cast<const QComboBox*>(pclWidget))
        return EN_ControlKind::ComboBox;
    if (qobject_cast<const QTabBar*>(pclWidget))
        return EN_ControlKind::TabBar;
    if (qobject_cast<const QTabWidget*>(pclWidget))
        return EN_ControlKind::TabWidget;
    if (qobject_cast<const QProgressBar*>(pclWidget))
        return EN_ControlKind::ProgressBar;
    // Plain containers and viewports end here, and fHasOwnSchemePalette answers false for them.
    return EN_ControlKind::Other;
}

bool fIsMarked(const QWidget* pclWidget)
{
    return pclWidget && pclWidget->property(pszMarkedProperty).toBool();
}

bool fIsButtonLook(const QWidget* pclTabBar)
{
    if (!pclTabBar)
        return false;
    // The bar's own property is enough; otherwise the tab widget directly around it decides, as in
    // fIsMarkedTabs.
    if (pclTabBar->property(pszButtonLookProperty).toBool())
        return true;
    const QTabWidget* pclTabWidget = qobject_cast<const QTabWidget*>(pclTabBar->parentWidget());
    return pclTabWidget && pclTabWidget->property(pszButtonLookProperty).toBool();
}

int iElementType(const QWidget* pclWidget)
{
    // A mark changes the type only for the kinds that ask for it here. A marked push button stays
    // TK_PushButton, and a marked edit field stays TK_Edit because iEditState reports its mark as
    // a state instead.
    switch (enControlKind(pclWidget)) {
    case EN_ControlKind::Edit: return TK_Edit;
    case EN_ControlKind::Static:
    case EN_ControlKind::Separator: return fIsMarked(pclWidget) ? TK_MarkedArea : TK_Static;
    case EN_ControlKind::PushButton: return TK_PushButton;
    case EN_ControlKind::BitmapButton: return fIsMarked(pclWidget) ? TK_MarkedArea : TK_PushButton;
    // Checkable push buttons share the check box colours, not those of the push button.
    case EN_ControlKind::PushLike:
    case EN_ControlKind::CheckBox: return TK_CheckBox;
    case EN_ControlKind::RadioButton: return TK_RadioButton;
    case EN_ControlKind::GroupBox: return TK_GroupBox;
    case EN_ControlKind::TreeView: return fIsMarked(pclWidget) ? TK_MarkedTreeView : TK_TreeView;
    case EN_ControlKind::ListBox: return TK_ListBox;
    case EN_ControlKind::ReportList:
    // A header has no type of its own; it reads the report list's colours and is told apart by the
    // state the caller passes.
    case EN_ControlKind::Header: return TK_ReportList;
    case EN_ControlKind::ComboBox: return TK_ComboBox;
    case EN_ControlKind::TabBar:
    case EN_ControlKind::TabWidget: return fIsMarkedTabs(pclWidget) ? TK_MarkedArea : TK_TabControl;
    case EN_ControlKind::ProgressBar: return TK_ProgressBar;
    // Dialogs and the kind Other, which includes a null widget, both end here.
    default: return TK_Dialog;
    }
}

int iEditState(const QWidget* pclWidget)
{
    // Disabled comes first and hides the other two states. isEnabled() is also false when a parent
    // is disabled. The widget must not be null here, unlike in fIsMarked.
    if (!pclWidget->isEnabled())
        return TK_Disabled;
    bool fReadOnly = false;
    if (const QLineEdit* pclLine = qobject_cast<const QLineEdit*>(pclWidget))
        fReadOnly = pclLine->isReadOnly();
    else if (const QTextEdit* pclText = qobject_cast<const QTextEdit*>(pclWidget))
        fReadOnly = pclText->isReadOnly();
    else if (const QPlainTextEdit* pclPlain = qobject_cast<const QPlainTextEdit*>(pclWidget))
        fReadOnly = pclPlain->isReadOnly();
    else if (const QAbstractSpinBox* pclSpin = qobject_cast<const QAbstractSpinBox*>(pclWidget))
        fReadOnly = pclSpin->isReadOnly();
    // Read-only wins over the mark, so a marked field shows its marked colours only while it can
    // be edited.
    if (fReadOnly)
        return TK_ReadOnly;
    return fIsMarked(pclWidget) ? TK_MarkedEdit : TK_Normal;
}

const QWidget* pclReportListOf(const QWidget* pclWidget)
{
    // The walk begins with the widget itself, so a report list answers itself, while its header
    // and viewport reach it through their parents.
    for (const QWidget* pcl = pclWidget; pcl; pcl = pcl->parentWidget()) {
        // QHeaderView is itself an item view and has to be passed over, or a header would end the
        // search at itself. The nearest other item view decides alone: if it is a tree or a list
        // box the answer is nullptr, even when a report list lies further up.
        if (qobject_cast<const QAbstractItemView*>(pcl) && !qobject_cast<const QHeaderView*>(pcl))
            return enControlKind(pcl) == EN_ControlKind::ReportList ? pcl : nullptr;
    }
    return nullptr;
}

} // namespace Tintkit
