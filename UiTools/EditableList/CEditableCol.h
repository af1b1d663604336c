// One column's editor of the editable list: opened over a cell, it decides
// whether the typed text may be stored and hears when an edit ended. The
// list owns its column editors; derived editors refine fValidate and
// vOnEndEdit.
#pragma once

#include <QRect>
#include <QString>

class CEditableListCtrl;
class QEvent;
class QKeyEvent;
class QWidget;

class CEditableCol {
public:
    CEditableCol(const QString& clStrTitle, CEditableListCtrl* pclList) : m_pclList(pclList), m_clStrTitle(clStrTitle) {}
    CEditableCol(const CEditableCol&) = delete;
    CEditableCol& operator=(const CEditableCol&) = delete;

    // Opens the editor over the cell's rectangle (viewport coordinates).
    virtual void vShow(int iColumn, int iRow, const QString& clStrText, const QRect& clRect) = 0;
    virtual void vHide() = 0;
    virtual QWidget* pclGetWnd() = 0;
    virtual ~CEditableCol() = default;
    // Whether the edited text may be stored; a refusal keeps the old text.
    virtual bool fValidate(int iColumn, int iRow, const QString& clStrText);
    // After an edit ended, also one ended with Escape.
    virtual void vOnEndEdit(int iColumn, int iRow, const QString& clStrText);
    virtual QString cStrGetTitle() const { return m_clStrTitle; }
    int iGetWidth() const { return 100; }
    Qt::Alignment iGetFormat() const { return Qt::AlignLeft; }

    // The key that ends an edit: Qt::Key_Tab, Key_Backtab (Shift+Tab too),
    // Key_Return (Enter too) or Key_Escape; 0 for any other key.
    static int iEndKeyOf(const QKeyEvent& clKey);
    // A Tab or Shift+Tab press, which the editor takes before the focus chain does.
    static bool fIsTabPress(const QEvent& clEvent);

    CEditableListCtrl* m_pclList;
    QString m_clStrTitle;
};
