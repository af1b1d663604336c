// The merged main menu.
#include "Server/ApplicationHandler/CMenuMerge.h"

#include "BasicTools/CMenu.h"

#include <QCoreApplication>
#include <QMenuBar>

namespace {

void vAddMergeItems(QMenu& clTarget, const CMenu& clModel, const std::function<void(unsigned)>& fnCommand);

QAction* pclCommandAction(QObject* pclParent, unsigned uiId, const QString& clStrText, bool fEnabled, bool fChecked,
                          const std::function<void(unsigned)>& fnCommand)
{
    auto* pclAction = new QAction(clStrText, pclParent);
    pclAction->setData(uiId);
    pclAction->setObjectName(QString::number(uiId));
    pclAction->setEnabled(fEnabled);
    if (fChecked) {
        pclAction->setCheckable(true);
        pclAction->setChecked(true);
    }
    // Commands run after the menu has closed, never inside another command.
    QObject::connect(pclAction, &QAction::triggered, pclAction,
                     [fnCommand, uiId] { QMetaObject::invokeMethod(QCoreApplication::instance(), [fnCommand, uiId] { fnCommand(uiId); }, Qt::QueuedConnection); });
    return pclAction;
}

QMenu* pclPopupFor(QWidget* pclParent, const CMenu::CItem& clItem, const std::function<void(unsigned)>& fnCommand)
{
    auto* pclPopup = new QMenu(clItem.clStrText, pclParent);
    pclPopup->setEnabled(clItem.fEnabled);
    vAddMergeItems(*pclPopup, *clItem.pclSubMenu, fnCommand);
    return pclPopup;
}

void vAddMergeItems(QMenu& clTarget, const CMenu& clModel, const std::function<void(unsigned)>& fnCommand)
{
    for (int i = 0; i < clModel.GetMenuItemCount(); ++i) {
        const CMenu::CItem& clItem = *clModel.pclGetItem(i);
        if (clItem.fSeparator)
            clTarget.addSeparator();
        else if (clItem.pclSubMenu)
            clTarget.addMenu(pclPopupFor(&clTarget, clItem, fnCommand));
        else
            clTarget.addAction(pclCommandAction(&clTarget, clItem.uiId, clItem.clStrText, clItem.fEnabled, clItem.fChecked, fnCommand));
    }
}

QString cStrWithoutMarkers(const QString& clStrText)
{
    QString clStr = clStrText;
    return clStr.remove(u'&');
}

} // namespace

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

int iFindMenuItemByText(const CMenu& clMenu, const QString& clStrText)
{
    for (int i = 0; i < clMenu.GetMenuItemCount(); ++i)
        if (cStrWithoutMarkers(clMenu.pclGetItem(i)->clStrText) == clStrText)
            return i;
    return -1;
}

void vBuildMainMenu(QMenuBar& clBar, const CMenu* pclApplicationMenu, const CMenu& clContainerMenu,
                    const std::function<void(unsigned)>& fnCommand)
{
    clBar.clear();
    if (!pclApplicationMenu) {
        for (int i = 0; i < clContainerMenu.GetMenuItemCount(); ++i)
            clBar.addMenu(pclPopupFor(&clBar, *clContainerMenu.pclGetItem(i), fnCommand));
        return;
    }
    const CMenu& clApplication = *pclApplicationMenu;
    const int iAppFile = iFindMenuItemByText(clApplication, QStringLiteral("Datei"));
    const int iAppHelp = iFindMenuItemByText(clApplication, QStringLiteral("Hilfe"));
    const int iOwnFile = iFindMenuItemByText(clContainerMenu, QStringLiteral("Datei"));
    const int iOwnHelp = iFindMenuItemByText(clContainerMenu, QStringLiteral("Hilfe"));
    if (iAppFile < 0 && iOwnFile >= 0) {
        QMenu* pclFile = pclPopupFor(&clBar, *clContainerMenu.pclGetItem(iOwnFile), fnCommand);
        pclFile->setTitle(QStringLiteral("&Datei"));
        clBar.addMenu(pclFile);
    }
    for (int i = 0; i < clApplication.GetMenuItemCount(); ++i) {
        const CMenu::CItem& clItem = *clApplication.pclGetItem(i);
        if (clItem.fSeparator)
            continue;
        if (!clItem.pclSubMenu) {
            clBar.addAction(pclCommandAction(&clBar, clItem.uiId, clItem.clStrText, clItem.fEnabled, clItem.fChecked, fnCommand));
            continue;
        }
        QMenu* pclPopup = pclPopupFor(&clBar, clItem, fnCommand);
        if (i == iAppFile) {
            pclPopup->addSeparator();
            pclPopup->addAction(pclCommandAction(pclPopup, ID_APP_EXIT, QStringLiteral("&Beenden"), true, false, fnCommand));
        } else if (i == iAppHelp) {
            const QList<QAction*> aclActions = pclPopup->actions();
            for (QAction* pclAction : aclActions) {
                if (pclAction->data().toUInt() == ID_HELP && !pclAction->menu()) {
                    pclPopup->insertAction(pclAction, pclCommandAction(pclPopup, ID_HELP_GENERAL, QStringLiteral("&Allgemeine Hilfe..."),
                                                                       true, false, fnCommand));
                    break;
                }
            }
        }
        clBar.addMenu(pclPopup);
    }
    if (iAppHelp < 0 && iOwnHelp >= 0) {
        QMenu* pclHelp = pclPopupFor(&clBar, *clContainerMenu.pclGetItem(iOwnHelp), fnCommand);
        pclHelp->setTitle(QStringLiteral("&Hilfe"));
        clBar.addMenu(pclHelp);
    }
}
