// The search of the grid (dialog 133 "Suchen in externen Daten"): each
// "Weitersuchen" selects the next record that holds the text, round past the
// last record; back at the start row it says whether the round found
// anything. The dialog stays open until "Abbrechen".
#pragma once

#include "Applikationen/Kestrum/Manager/Viewsmith/CGridSearch.h"

#include <QDialog>

#include <functional>

class QLineEdit;
class QPushButton;

class CGridSearchDlg : public QDialog {
public:
    // Selects (and shows) a row of the grid.
    using SelectRow = std::function<void(long lRow)>;

    CGridSearchDlg(long lStartRow, long lRecordCount, CGridSearch::RowTexts fnRowTexts, SelectRow fnSelect, const QString& clStrText,
                   QWidget* pclParent);

    void OnFindNext();

private:
    CGridSearch m_clSearch;
    SelectRow m_fnSelect;
    QLineEdit* m_pclText = nullptr;
    QPushButton* m_pclFindNext = nullptr;
};
