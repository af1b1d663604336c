// The grid manager loaded from its built library over one data view, with
// the steps a user takes in its grid: moving to a row, typing into a cell
// (as the grid's editor hands the text over, or with the mouse and the keys
// in a shown window), and the cell texts shown.
#pragma once

#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/DBSettingIds.h"
#include "Applikationen/Kestrum/Manager/Viewsmith/CViewsmithGrid.h"
#include "../support/ManagerPluginFixture.h"
#include "../support/WaitFor.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

class ViewsmithGridFixture : public ManagerPluginFixture {
protected:
    void SetUp() override
    {
        ManagerPluginFixture::SetUp();
        m_clInterface.m_pclInfoLine = &m_clInfoLine;
        m_clSettings.vSetString(DBSetting::BaseCurrency, QStringLiteral("EUR"));
    }
    // Loads the plug-in, selects the data view and shows the grid.
    void vOpen(long lView)
    {
        vLoadPlugin(VIEWSMITH_PLUGIN);
        vNotify(DBD_SourceTable, lView);
        vShow();
    }
    // Opens the grid in a shown, active window, so that clicks and keys reach it.
    void vOpenShown(long lView)
    {
        vOpen(lView);
        ASSERT_TRUE(pclGrid()->isVisibleTo(m_pclView)) << cStrReports().toStdString();
        m_pclView->window()->resize(900, 400);
        m_pclView->window()->show();
        m_pclView->window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_pclView->window()));
    }
    QPoint clCellCentre(int iRow, int iColumn) const { return pclGrid()->visualRect(pclModel()->index(iRow, iColumn)).center(); }
    void vClick(int iRow, int iColumn) { QTest::mouseClick(pclGrid()->viewport(), Qt::LeftButton, {}, clCellCentre(iRow, iColumn)); }
    // Clicks the cell and opens its editor with F2 (a click into the
    // selected row opens it by itself a moment later); the editor.
    QLineEdit* pclOpenEditor(int iRow, int iColumn)
    {
        vClick(iRow, iColumn);
        QTest::keyClick(pclGrid(), Qt::Key_F2);
        fWaitFor([] { return qobject_cast<QLineEdit*>(QApplication::focusWidget()) != nullptr; });
        auto* pclEdit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        if (!pclEdit)
            ADD_FAILURE() << "no editor at " << iRow << '/' << iColumn << " current " << pclGrid()->currentIndex().row() << '/'
                          << pclGrid()->currentIndex().column() << " focus "
                          << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "none");
        return pclEdit;
    }
    // Opens the cell's editor and types the text over the old one.
    QLineEdit* pclType(int iRow, int iColumn, const QString& clStrText)
    {
        QLineEdit* pclEdit = pclOpenEditor(iRow, iColumn);
        if (!pclEdit)
            return nullptr;
        pclEdit->selectAll();
        QTest::keyClick(pclEdit, Qt::Key_Delete);
        QTest::keyClicks(pclEdit, clStrText);
        return pclEdit;
    }
    CViewsmithGrid* pclGrid() const { return pclControl<CViewsmithGrid>("1006"); }
    QAbstractItemModel* pclModel() const { return pclGrid()->model(); }
    QStringList clRow(int iRow) const
    {
        QStringList clTexts;
        for (int i = 0; i < pclModel()->columnCount(); ++i)
            clTexts << pclModel()->index(iRow, i).data().toString();
        return clTexts;
    }
    void vEdit(int iRow, int iColumn, const QString& clStrText)
    {
        pclGrid()->setCurrentIndex(pclModel()->index(iRow, iColumn));
        pclModel()->setData(pclModel()->index(iRow, iColumn), clStrText);
    }
    void vGoTo(int iRow) { pclGrid()->setCurrentIndex(pclModel()->index(iRow, 1)); }
    // The ids of the data views reported changed since the last call.
    QStringList clChangedViews()
    {
        QStringList clIds;
        for (const QString& clStrChange : m_clInterface.m_clStrAryChanges)
            if (clStrChange.startsWith(QStringLiteral("%1/").arg(long(DBD_SourceTable))))
                clIds << clStrChange.section(u'/', 1, 1);
        m_clInterface.m_clStrAryChanges.clear();
        clIds.removeDuplicates();
        clIds.sort();
        return clIds;
    }

    QLabel m_clInfoLine;
};
