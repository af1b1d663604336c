// The record form loaded from its built library over one data view, with
// the steps a user takes on its controls (found by their ids) and in its
// search dialog.
#pragma once

#include "support/TypeText.h"
#include "../support/ManagerPluginFixture.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

// Chooses the item of the context menu once it is open.
inline void vChooseFromMenu(const QString& clStrItem)
{
    QTimer::singleShot(0, [clStrItem] {
        auto* pclMenu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!pclMenu) {
            vChooseFromMenu(clStrItem);
            return;
        }
        for (QAction* pclAction : pclMenu->actions())
            if (pclAction->text() == clStrItem) {
                pclMenu->setActiveAction(pclAction);
                pclAction->trigger();
            }
        pclMenu->close();
    });
}

// Runs the step on the top-level widget of that name once it is shown.
inline void vWhenShown(const QString& clStrName, std::function<void(QWidget*)> fnStep)
{
    QTimer::singleShot(0, [clStrName, fnStep] {
        for (QWidget* pclWidget : QApplication::topLevelWidgets())
            if (pclWidget->isVisible() && pclWidget->objectName() == clStrName) {
                fnStep(pclWidget);
                return;
            }
        vWhenShown(clStrName, fnStep);
    });
}

class ColumnlinkFormFixture : public ManagerPluginFixture {
protected:
    // Loads the plug-in, selects the data view and shows the form.
    void vOpen(long lView)
    {
        vLoadPlugin(COLUMNLINK_PLUGIN);
        vNotify(DBD_SourceTable, lView);
        vShow();
    }
    QString cStrText(const char* pszId) const { return pclControl<QLabel>(pszId)->text(); }
    QLineEdit* pclEdit(const char* pszId) const { return pclControl<QLineEdit>(pszId); }
    void vClick(const char* pszId) { QTest::mouseClick(pclControl<QPushButton>(pszId), Qt::LeftButton); }
    void vRetype(const char* pszId, const QString& clStrText)
    {
        pclEdit(pszId)->selectAll();
        QTest::keyClick(pclEdit(pszId), Qt::Key_Delete);
        vTypeText(pclEdit(pszId), clStrText);
    }

    // Opens the search from the context menu of the entry and runs the steps in the dialog.
    void vSearch(const char* pszEntry, std::function<void(QWidget*)> fnSteps)
    {
        QWidget* pclEntry = pclControl(pszEntry);
        pclEntry->setFocus();
        bool fDone = false;
        vChooseFromMenu(QStringLiteral("&Suchen ..."));
        vWhenShown(QStringLiteral("130"), [&](QWidget* pclDialog) {
            fnSteps(pclDialog);
            static_cast<QDialog*>(pclDialog)->reject();
            fDone = true;
        });
        QContextMenuEvent clEvent(QContextMenuEvent::Mouse, QPoint(2, 2), pclEntry->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(pclEntry, &clEvent);
        ASSERT_TRUE(fWaitForDone(fDone));
    }
    static bool fWaitForDone(const bool& fDone)
    {
        for (int i = 0; i < 100000 && !fDone; ++i)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        return fDone;
    }
    // A button and the search text of the search dialog.
    static void vClick(QWidget* pclDialog, const char* pszId)
    {
        pclDialog->findChild<QAbstractButton*>(QString::fromLatin1(pszId))->click();
    }
    static void vSetText(QWidget* pclDialog, const QString& clStrText)
    {
        pclDialog->findChild<QLineEdit*>(QStringLiteral("1008"))->setText(clStrText);
    }
};
