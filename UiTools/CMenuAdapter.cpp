// The menu model shown as a QMenu.
#include "UiTools/CMenuAdapter.h"

#include "BasicTools/CMenu.h"

#include <QCoreApplication>
#include <QFont>
#include <QMenu>

// The action's object name is its id in decimal, so id 57 can be found as "57". It becomes
// checkable only when it starts out checked.
QAction* pclCreateCommandAction(QObject* pclParent, unsigned uiId, const QString& clStrText, bool fEnabled, bool fChecked,
                                const FnMenuCommand& fnCommand)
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
    QObject::connect(pclAction, &QAction::triggered, pclAction, [fnCommand, uiId] {
        // The application object is the context of the queued call, and id and function are
        // captured by value. The command therefore still runs if a refill or the end of the menu
        // deletes the action first.
        QMetaObject::invokeMethod(QCoreApplication::instance(), [fnCommand, uiId] { fnCommand(uiId); }, Qt::QueuedConnection);
    });
    return pclAction;
}

// The record is completed before fnUpdate runs and pclItem is not used afterwards, because the
// update may remove the very item it points to.
void vUpdateModel(CMenu& clModel, const FnMenuUpdate& fnUpdate)
{
    if (!fnUpdate)
        return;
    // An update may remove or add items: positions are re-read each time.
    for (int i = 0; i < clModel.GetMenuItemCount(); ++i) {
        const CMenu::CItem* pclItem = clModel.pclGetItem(i);
        if (pclItem->fSeparator)
            continue;
        CCmdUI clUpdate;
        clUpdate.m_nID = pclItem->uiId;
        clUpdate.m_nIndex = i;
        clUpdate.m_pMenu = &clModel;
        clUpdate.m_pSubMenu = pclItem->pclSubMenu.get();
        clUpdate.m_nIndexMax = clModel.GetMenuItemCount();
        fnUpdate(clUpdate);
    }
}

// Old sub-menus are collected before the loop adds new ones, otherwise the new ones would be
// deleted too. clear() alone leaves them behind as children of the target.
void vFillFromModel(QMenu& clTarget, CMenu& clModel, const FnMenuCommand& fnCommand, const FnMenuUpdate& fnUpdate)
{
    // The sub-menus of the previous filling go with their actions.
    const QList<QMenu*> aclOldSubMenus = clTarget.findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly);
    clTarget.clear();
    for (QMenu* pclOld : aclOldSubMenus)
        pclOld->deleteLater();
    for (int i = 0; i < clModel.GetMenuItemCount(); ++i) {
        const CMenu::CItem& clItem = *clModel.pclGetItem(i);
        if (clItem.fSeparator) {
            clTarget.addSeparator();
        } else if (clItem.pclSubMenu) {
            // Sub-menus are tested before id 0, so a sub-menu item with id 0 does not turn into a
            // title line. fnFilled is not passed on: it runs for the outer menu only.
            QMenu* pclSub = pclCreateModelMenu(*clItem.pclSubMenu, clItem.clStrText, &clTarget, fnCommand, fnUpdate);
            pclSub->setEnabled(clItem.fEnabled);
            clTarget.addMenu(pclSub);
        } else if (clItem.uiId == 0) {
            QAction* pclTitle = clTarget.addAction(clItem.clStrText);
            QFont clFont = pclTitle->font();
            clFont.setBold(true);
            pclTitle->setFont(clFont);
            pclTitle->setEnabled(false);
            pclTitle->setObjectName(QStringLiteral("0"));
        } else {
            QAction* pclAction = pclCreateCommandAction(&clTarget, clItem.uiId, clItem.clStrText, clItem.fEnabled, clItem.fChecked, fnCommand);
            pclAction->setStatusTip(clItem.clStrPrompt);
            clTarget.addAction(pclAction);
        }
    }
}

QMenu* pclCreateModelMenu(CMenu& clModel, const QString& clStrTitle, QWidget* pclParent, const FnMenuCommand& fnCommand,
                          const FnMenuUpdate& fnUpdate, const FnMenuFilled& fnFilled)
{
    auto* pclMenu = new QMenu(clStrTitle, pclParent);
    vFillFromModel(*pclMenu, clModel, fnCommand, fnUpdate);
    if (fnFilled)
        fnFilled(*pclMenu);
    // The first filling happens at once. Without fnUpdate nothing is connected, and the menu keeps
    // the states the model had at creation. With it, each showing updates the model first and
    // refills second; the other order would show the previous states.
    if (fnUpdate) {
        CMenu* pclModel = &clModel;
        QObject::connect(pclMenu, &QMenu::aboutToShow, pclMenu, [pclMenu, pclModel, fnCommand, fnUpdate, fnFilled] {
            vUpdateModel(*pclModel, fnUpdate);
            vFillFromModel(*pclMenu, *pclModel, fnCommand, fnUpdate);
            if (fnFilled)
                fnFilled(*pclMenu);
        });
    }
    return pclMenu;
}
