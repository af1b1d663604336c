// Applies the scheme to a dialog's widget tree and keeps the register of
// schemed dialogs for scheme changes.
#include "Controls/Tintkit/SchemedWindows.h"

#include "Controls/Tintkit/CTintkitApp.h"
#include "Controls/Tintkit/CTintkitStyle.h"
#include "Controls/Tintkit/SchemeElement.h"
#include "Controls/Tintkit/SchemePalette.h"
#include "Controls/Tintkit/TintkitColors.h"
#include "Controls/Tintkit/TintkitMarks.h"

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QTabBar>
#include <QTreeView>
#include <QWidget>

#include <vector>

namespace Tintkit {

namespace {

struct SSchemedDialog {
    QPointer<QWidget> pclDialog;
    QList<int> clSkipIds;
};

std::vector<SSchemedDialog>& vecSchemedDialogs()
{
    static std::vector<SSchemedDialog> s_vecDialogs;
    return s_vecDialogs;
}

const SSchemedDialog* pclFindSchemedDialog(const QWidget* pclDialog)
{
    for (const SSchemedDialog& clEntry : vecSchemedDialogs()) {
        if (pclDialog && clEntry.pclDialog == pclDialog)
            return &clEntry;
    }
    return nullptr;
}

// Windows, embedded dialogs and the forms and pages that made their own call
// are put into the scheme by that call, with the controls it leaves out.
bool fIsDialogBoundary(const QWidget* pclWidget)
{
    return pclWidget->isWindow() || qobject_cast<const QDialog*>(pclWidget) || pclFindSchemedDialog(pclWidget);
}

// A control the caller named, or one that draws itself in colours of its own
// (the source editor), is left alone with everything in it.
bool fIsSkipped(const QWidget* pclWidget, const QList<int>& clSkipIds)
{
    if (pclWidget->property(pszOwnLookProperty).toBool())
        return true;
    bool fNumber = false;
    const int iId = pclWidget->objectName().toInt(&fNumber);
    return fNumber && iId != 0 && clSkipIds.contains(iId);
}

// A scheme change only renews the palettes: setting the style again would
// make every control lay itself out anew.
void vSetSchemeStyle(QWidget* pclWidget)
{
    if (pclWidget->style() != CTintkitStyle::pclInstance())
        pclWidget->setStyle(CTintkitStyle::pclInstance());
}

void vApplyToWidget(QWidget* pclWidget)
{
    vSetSchemeStyle(pclWidget);
    if (!fHasOwnSchemePalette(pclWidget))
        return;
    pclWidget->setPalette(clSchemePalette(pclWidget));
    if (enControlKind(pclWidget) == EN_ControlKind::Static)
        pclWidget->setAutoFillBackground(true);
    // The focus rectangle of a report list spans the whole row.
    if (QTreeView* pclList = qobject_cast<QTreeView*>(pclWidget); pclList && enControlKind(pclList) == EN_ControlKind::ReportList)
        pclList->setAllColumnsShowFocus(true);
    // A marked tab control writes in the navigation font.
    if (qobject_cast<QTabBar*>(pclWidget) && iElementType(pclWidget) == TK_MarkedArea && pclFnGetNavFont())
        pclWidget->setFont(*pclFnGetNavFont());
}

void vApplyToChildren(QWidget* pclParent, const QList<int>& clSkipIds)
{
    for (QObject* pclObject : pclParent->children()) {
        QWidget* pclChild = qobject_cast<QWidget*>(pclObject);
        if (!pclChild || fIsDialogBoundary(pclChild) || fIsSkipped(pclChild, clSkipIds))
            continue;
        vApplyToWidget(pclChild);
        vApplyToChildren(pclChild, clSkipIds);
    }
}

// The palette of a dialog, or of a form or page that is no QDialog but is
// the dialog here, filled like the element type.
QPalette clDialogPalette(const QWidget* pclDialog, int iType)
{
    QPalette clPalette = clSchemePalette(pclDialog);
    if (enControlKind(pclDialog) != EN_ControlKind::Dialog || iType != TK_Dialog) {
        clPalette.setColor(QPalette::All, QPalette::Window, clFillColor(iType));
        clPalette.setColor(QPalette::All, QPalette::WindowText, clTextColor(iType));
    }
    return clPalette;
}

// A marked form (a bar of the main window) answers its own colour question
// with the marked area's colours; the plain windows it holds (the host of a
// manager's view) are windows of their own and keep the dialog's colours.
void vKeepDialogColoursInside(QWidget* pclForm, const QList<int>& clSkipIds)
{
    for (QObject* pclObject : pclForm->children()) {
        QWidget* pclChild = qobject_cast<QWidget*>(pclObject);
        if (pclChild && !fIsDialogBoundary(pclChild) && !fIsSkipped(pclChild, clSkipIds) && !fHasOwnSchemePalette(pclChild))
            pclChild->setPalette(clDialogPalette(pclChild, TK_Dialog));
    }
}

void vApplyScheme(QWidget* pclDialog, const QList<int>& clSkipIds)
{
    if (!fIsSkipped(pclDialog, clSkipIds)) {
        vSetSchemeStyle(pclDialog);
        const bool fMarked = fIsMarked(pclDialog);
        pclDialog->setPalette(clDialogPalette(pclDialog, fMarked ? TK_MarkedArea : TK_Dialog));
        pclDialog->setAutoFillBackground(true);
        if (fMarked)
            vKeepDialogColoursInside(pclDialog, clSkipIds);
    }
    vApplyToChildren(pclDialog, clSkipIds);
    pclDialog->update();
}

} // namespace

bool fIsSchemedWindow(const QWidget* pclDialog)
{
    return pclFindSchemedDialog(pclDialog) != nullptr;
}

void vSchemeLateControl(QWidget* pclControl)
{
    if (!pclControl || fIsDialogBoundary(pclControl))
        return;
    QWidget* pclDialog = pclControl->parentWidget();
    while (pclDialog && !fIsDialogBoundary(pclDialog))
        pclDialog = pclDialog->parentWidget();
    const SSchemedDialog* pclEntry = pclFindSchemedDialog(pclDialog);
    if (!pclEntry)
        return;
    for (const QWidget* pcl = pclControl; pcl != pclDialog; pcl = pcl->parentWidget()) {
        if (fIsSkipped(pcl, pclEntry->clSkipIds))
            return;
    }
    vApplyToWidget(pclControl);
    vApplyToChildren(pclControl, pclEntry->clSkipIds);
}

void vRefreshSchemedWindows()
{
    std::vector<SSchemedDialog>& vecDialogs = vecSchemedDialogs();
    // A dialog destroyed since leaves the register.
    std::erase_if(vecDialogs, [](const SSchemedDialog& clEntry) { return clEntry.pclDialog.isNull(); });
    for (const SSchemedDialog& clEntry : vecDialogs)
        vApplyScheme(clEntry.pclDialog, clEntry.clSkipIds);
}

} // namespace Tintkit

void vSubclassWindow(QWidget* pclDialog, std::initializer_list<int> clSkipIds)
{
    if (!pclDialog)
        return;
    Tintkit::CTintkitImageList& clImages = Tintkit::CTintkitApp::clGet().clImageList();
    if (!clImages.fIsCreated())
        clImages.vCreate();
    const QList<int> clSkip(clSkipIds);
    std::vector<Tintkit::SSchemedDialog>& vecDialogs = Tintkit::vecSchemedDialogs();
    std::erase_if(vecDialogs, [pclDialog](const Tintkit::SSchemedDialog& clEntry) {
        return clEntry.pclDialog.isNull() || clEntry.pclDialog == pclDialog;
    });
    vecDialogs.push_back({pclDialog, clSkip});
    Tintkit::vApplyScheme(pclDialog, clSkip);
}
