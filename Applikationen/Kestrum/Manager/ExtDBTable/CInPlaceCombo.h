// The drop-down list editor of an editable list's column: opened over a
// cell with the column's values, the cell's text chosen; Tab, Shift+Tab,
// Return and Escape end the edit by giving the focus back to the list, and
// losing the focus stores the chosen text (Escape keeps the cell as it was);
// after Tab the next cell is edited, after Shift+Tab the previous one.
#pragma once

#include "UiTools/EditableList/CEditableCol.h"

#include <QComboBox>
#include <QStringList>

class CInPlaceCombo : public QComboBox, public CEditableCol {
public:
    CInPlaceCombo(const QString& clStrTitle, CEditableListCtrl* pclList);

    void vShow(int iColumn, int iRow, const QString& clStrText, const QRect& clRect) override;
    void vHide() override { hide(); }
    QWidget* pclGetWnd() override { return this; }

protected:
    // Fills the list for the row; the base offers its value list.
    virtual void vFillComboValues(int iRow);
    bool event(QEvent* pclEvent) override;
    void keyPressEvent(QKeyEvent* pclEvent) override;
    void focusOutEvent(QFocusEvent* pclEvent) override;

    QStringList m_clStrAryValues;

private:
    int m_iRow = 0;
    int m_iColumn = 0;
    // The key that ended the edit: Qt::Key_Tab, Key_Backtab, Key_Return, Key_Escape; 0 none.
    int m_iEndKey = 0;
};
