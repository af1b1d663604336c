// The record form loaded from its built library over one data view, with
// the steps a user takes on its controls (found by their ids).
#pragma once

#include "support/TypeText.h"
#include "../support/ManagerPluginFixture.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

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
};
