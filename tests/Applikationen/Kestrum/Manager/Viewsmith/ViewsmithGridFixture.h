// The grid manager loaded from its built library over one data view, with
// the steps a user takes in its grid: moving to a row, typing into a cell
// (as the grid's editor hands the text over), and the cell texts shown.
#pragma once

#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/DBSettingIds.h"
#include "Applikationen/Kestrum/Manager/Viewsmith/CViewsmithGrid.h"
#include "../support/ManagerPluginFixture.h"

#include <QLabel>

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
