// The merged main menu.
#include "Server/ApplicationHandler/CMenuMerge.h"

#include "BasicTools/CMenu.h"
#include "UiTools/CMenuAdapter.h"

#include <QMenuBar>

namespace {

// Drops every "&" wherever it stands, so "&Datei" compares equal to "Datei". It works on a copy
// because remove() changes the string in place.
QString cStrWithoutMarkers(const QString& clStrText)
{
    QString clStr = clStrText;
    return clStr.remove(u'&');
}

} // namespace

// Each popup is filled first and then moved into the menu, which owns it from then on. Every
// top-level entry must be a popup: vBuildMainMenu dereferences GetSubMenu() for each without a
// check.
std::unique_ptr<CMenu> pclCreateContainerMenu()
{
    auto pclMenu = std::make_unique<CMenu>();
    auto pclFile = std::make_unique<CMenu>();
    pclFile->AppendMenu(MF_STRING, ID_APP_EXIT, QStringLiteral("&Beenden"));
    pclMenu->AppendMenu(std::move(pclFile), QStringLiteral("&Datei"));
    auto pclView = std::make_unique<CMenu>();
    pclView->AppendMenu(MF_STRING, ID_VIEW_STATUS_BAR, QStringLiteral("&Statuszeile"));
    pclMenu->AppendMenu(std::move(pclView), QStringLiteral("&Ansicht"));
    auto pclHelp = std::make_unique<CMenu>();
    pclHelp->AppendMenu(MF_STRING, ID_HELP_GENERAL, QStringLiteral("&Allgemeine Hilfe..."));
    pclHelp->AppendMenu(MF_SEPARATOR);
    pclHelp->AppendMenu(MF_STRING, ID_APP_ABOUT, QStringLiteral("&Über Pellmoor..."));
    pclMenu->AppendMenu(std::move(pclHelp), QStringLiteral("&Hilfe"));
    return pclMenu;
}

// The comparison is case-sensitive and covers only the top level; with duplicate texts the first
// position wins.
int iFindMenuItemByText(const CMenu& clMenu, const QString& clStrText)
{
    for (int i = 0; i < clMenu.GetMenuItemCount(); ++i)
        if (cStrWithoutMarkers(clMenu.pclGetItem(i)->clStrText) == clStrText)
            return i;
    return -1;
}

void vBuildMainMenu(QMenuBar& clBar, CMenu* pclApplicationMenu, CMenu& clContainerMenu, const FnMenuCommand& fnCommand,
                    const FnMenuUpdate& fnUpdate)
{
    clBar.clear();
    // clear() only takes the actions off the bar; the popups built earlier remain its children and
    // would pile up with each rebuild. Direct children suffice, since nested menus go with their
    // parents. deleteLater() keeps a popup alive until control is back in the event loop, in case
    // it is still handling an event.
    for (QMenu* pclOld : clBar.findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly))
        pclOld->deleteLater();
    if (!pclApplicationMenu) {
        for (int i = 0; i < clContainerMenu.GetMenuItemCount(); ++i)
            clBar.addMenu(
                pclCreateModelMenu(*clContainerMenu.GetSubMenu(i), clContainerMenu.pclGetItem(i)->clStrText, &clBar, fnCommand, fnUpdate));
        return;
    }
    CMenu& clApplication = *pclApplicationMenu;
    const int iAppFile = iFindMenuItemByText(clApplication, QStringLiteral("Datei"));
    const int iAppHelp = iFindMenuItemByText(clApplication, QStringLiteral("Hilfe"));
    const int iOwnFile = iFindMenuItemByText(clContainerMenu, QStringLiteral("Datei"));
    const int iOwnHelp = iFindMenuItemByText(clContainerMenu, QStringLiteral("Hilfe"));
    // Added before the loop so that it stands leftmost. This popup gets no fnUpdate, so its items
    // stay as the container's model has them.
    if (iAppFile < 0 && iOwnFile >= 0)
        clBar.addMenu(pclCreateModelMenu(*clContainerMenu.GetSubMenu(iOwnFile), QStringLiteral("&Datei"), &clBar, fnCommand));
    // The container's items are added to each filling of the application's
    // popups; the application's model stays as it came.
    const FnMenuFilled fnAddExit = [fnCommand](QMenu& clPopup) {
        // The filling can run long after vBuildMainMenu has returned, so the lambda holds its own
        // copy of fnCommand.
        clPopup.addSeparator();
        clPopup.addAction(pclCreateCommandAction(&clPopup, ID_APP_EXIT, QStringLiteral("&Beenden"), true, false, fnCommand));
    };
    const FnMenuFilled fnAddGeneralHelp = [fnCommand](QMenu& clPopup) {
        // Iterates over a copy of the action list, because insertAction() changes the popup's own
        // list.
        const QList<QAction*> aclActions = clPopup.actions();
        for (QAction* pclAction : aclActions) {
            // An action's data holds its command id. A submenu with the same id doesn't count, and
            // without a matching item nothing is inserted.
            if (pclAction->data().toUInt() == ID_HELP && !pclAction->menu()) {
                clPopup.insertAction(pclAction, pclCreateCommandAction(&clPopup, ID_HELP_GENERAL, QStringLiteral("&Allgemeine Hilfe..."),
                                                                       true, false, fnCommand));
                // One insertion is enough, even if the id occurs again.
                break;
            }
        }
    };
    for (int i = 0; i < clApplication.GetMenuItemCount(); ++i) {
        const CMenu::CItem& clItem = *clApplication.pclGetItem(i);
        // Skipped separators still count in i, so it stays comparable with iAppFile and iAppHelp.
        if (clItem.fSeparator)
            continue;
        if (!clItem.pclSubMenu) {
            clBar.addAction(pclCreateCommandAction(&clBar, clItem.uiId, clItem.clStrText, clItem.fEnabled, clItem.fChecked, fnCommand));
            continue;
        }
        // With "Datei" at 0 and "Hilfe" at 4, popup 0 gets the exit item, popup 4 the general help
        // and the others an empty function. An index of -1 never equals i.
        const FnMenuFilled fnFilled = i == iAppFile ? fnAddExit : i == iAppHelp ? fnAddGeneralHelp : FnMenuFilled();
        QMenu* pclPopup = pclCreateModelMenu(*clItem.pclSubMenu, clItem.clStrText, &clBar, fnCommand, fnUpdate, fnFilled);
        pclPopup->setEnabled(clItem.fEnabled);
        clBar.addMenu(pclPopup);
    }
    // Added after the loop so that it stands rightmost.
    if (iAppHelp < 0 && iOwnHelp >= 0)
        clBar.addMenu(pclCreateModelMenu(*clContainerMenu.GetSubMenu(iOwnHelp), QStringLiteral("&Hilfe"), &clBar, fnCommand));
}
