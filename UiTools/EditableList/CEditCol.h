// The edit-box editor of an editable list's column. Tab, Shift+Tab, Return
// and Escape end the edit (Tab moves on to the next cell, Shift+Tab back);
// losing the focus stores the text, or the text the cell had when the
// validation refuses it, and leaves the cell as it was after Escape.
#pragma once

#include "UiTools/EditableList/CEditableCol.h"

#include <QLineEdit>

class CEditCol : public QLineEdit, public CEditableCol {
    Q_OBJECT
public:
    CEditCol(const QString& clStrTitle, CEditableListCtrl* pclList);
    ~CEditCol() override;

    void vShow(int iColumn, int iRow, const QString& clStrText, const QRect& clRect) override;
    void vHide() override { hide(); }
    QWidget* pclGetWnd() override { return this; }
    // Gives the focus back to the list, which ends the open edit.
    void vEndEdit();

protected:
    bool event(QEvent* pclEvent) override;
    void keyPressEvent(QKeyEvent* pclEvent) override;
    void focusOutEvent(QFocusEvent* pclEvent) override;

private:
    void vWidenToText();

    int m_iRow = 0;
    int m_iColumn = 0;
    QString m_clStrOriginal;
    // The key that ended the edit: Qt::Key_Tab, Key_Backtab, Key_Return, Key_Escape; 0 none.
    int m_iEndKey = 0;
};
