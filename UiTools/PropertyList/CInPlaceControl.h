// The in-place editor of a list cell: one child window of the list that is
// shown over the cell being edited, with an icon area, the edit field
// CIPCEdit and the button CIPCEllipseButton, placed by the flags. It keeps
// the current value, reports changes through TextChanged after the change
// delay or when editing ends, and opens its value list in the popup
// CIPCListBoxDlg. Property rows and the data grid's editor derive from it.
#pragma once

#include "Controls/Tintkit/TintkitTypes.h"
#include "UiTools/PropertyList/CIPCValue.h"
#include "UiTools/PropertyList/CIPCValueArray.h"

#include <QBasicTimer>
#include <QWidget>

class CIPCEdit;
class CIPCEllipseButton;
class CIPCListBoxDlg;
class QPainter;

class CInPlaceControl : public QWidget {
    Q_OBJECT
public:
    // The flags: what the control shows.
    enum : int {
        IPC_ICON = 1,     // an icon area at the left
        IPC_BUTTON = 2,   // a button at the right
        IPC_LIST = 4,     // a value list; with IPC_BUTTON the button opens it
        IPC_EDIT = 8,     // an edit field
        IPC_SORTED = 64,  // the value list is shown sorted
    };
    // Draw states of vDrawValue and vDrawIcon.
    static constexpr unsigned s_uiStateSelected = 1;
    static constexpr unsigned s_uiStateControl = 32;
    static constexpr int s_iDefaultChangeDelay = 750;

    // A hidden child window of the list, enabled, with the value and the
    // flags; shown, it lies on the list's viewport (for a scrolling list).
    CInPlaceControl(const CIPCValue& clValue, int iFlags, QWidget* pclParentList);
    ~CInPlaceControl() override;

    // The overridable operations, in the order the rows know them.
    // Shows the editor over the cell (in the list's viewport coordinates);
    // false when the control is disabled.
    virtual bool fShowAt(const QRect& clCell);
    // Ends editing and reports a change not yet reported.
    virtual void vHide();
    // Draws a value into the rectangle; crBackground crOwnBackground is the
    // control's background (navy when selected).
    virtual void vDrawValue(const CIPCValue& clValue, QPainter& clDC, const QRect& clRect, unsigned uiState,
                            COLORREF crBackground);
    virtual void vDrawIcon(const CIPCValue& clValue, QPainter& clDC, const QRect& clRect, unsigned uiState);
    virtual void vFillList();
    virtual void vEllipsisClicked();
    virtual void vSetValue(const CIPCValue& clValue, bool fFromEdit);
    virtual void vInit();
    virtual bool fIsGroup() const;
    virtual bool fIsExpanded() const;
    virtual void vToggle();
    virtual bool fIsValid(const CIPCValue& clValue);
    // The value to store for the entry picked in the popup, another value of
    // the row, or null for nothing.
    virtual CIPCValue* pChooseValue(CIPCValue* pclEntry);
    virtual QString cStrGetKey() const;
    virtual void TextChanged();
    // A key pressed in the editor that it does not handle itself (Qt key
    // code; Shift+Tab is Qt::Key_Backtab); true lets it through.
    virtual bool KeyDown(int iKey);
    virtual void vDrawControl(QPainter& clDC, const QRect& clRect);
    virtual void vEnable(bool fEnable);
    virtual QChar cFilterChar(QChar cChar);

    void vSetBkColor(COLORREF crColor);
    COLORREF crGetBkColor() const { return m_crBackground; }
    bool fIsEnabled() const { return m_fEnabled; }
    bool fIsActive() const { return m_fActive; }
    // The control leaves its list for good: editing ends without a report.
    void vDetach();
    // Deletes the value list and empties the popup's list.
    void vClearList();
    CIPCValueArray& clGetValueList() { return m_clValueList; }
    CIPCValue* pGetValue() { return &m_clValue; }
    const CIPCValue& clGetValue() const { return m_clValue; }
    int iGetFlags() const { return m_iFlags; }
    void vSetFlags(int iFlags) { m_iFlags = iFlags; }
    bool fHasDropDown() const { return (m_iFlags & (IPC_BUTTON | IPC_LIST)) == (IPC_BUTTON | IPC_LIST); }
    int iGetRowHeight() const { return m_iRowHeight; }
    QWidget* pclGetParentList() const { return m_pclParentList; }
    // A row sets it before it opens a modal window of its own, whose focus
    // would otherwise end editing.
    void vSetSkipNextFocusLoss(bool fSkip) { m_fSkipNextFocusLoss = fSkip; }
    // 0: a change is reported only when editing ends.
    void vSetChangeDelay(int iMilliseconds) { m_iChangeDelay = iMilliseconds; }
    int iGetChangeDelay() const { return m_iChangeDelay; }
    // The running change timer (its QTimerEvent id), 0 when none runs.
    int iGetChangeTimerId() const;

    CIPCEdit* pclGetEdit() const { return m_pclEdit; }
    CIPCEllipseButton* pclGetButton() const { return m_pclButton; }
    // Null until the value list was first opened.
    CIPCListBoxDlg* pclGetListBoxDlg() const { return m_pclListBoxDlg; }

    // Enter, Escape and Down as the editor handles them, else KeyDown; true
    // when the key should go on.
    bool fHandleKey(int iKey);
    // The button (or a click on a control without edit field): the popup
    // when the control has a drop-down, else vEllipsisClicked.
    void OnEllipsis();
    // The focus left one of the control's windows: editing ends unless it
    // went to another of them.
    void vOnFocusLost();
    // One of the windows the focus may move between without ending editing.
    bool fIsInFamily(const QWidget* pclWidget) const;

protected:
    bool event(QEvent* pclEvent) override;
    void paintEvent(QPaintEvent* pclEvent) override;
    void mousePressEvent(QMouseEvent* pclEvent) override;
    void keyPressEvent(QKeyEvent* pclEvent) override;
    void focusOutEvent(QFocusEvent* pclEvent) override;
    void timerEvent(QTimerEvent* pclEvent) override;
    bool eventFilter(QObject* pclWatched, QEvent* pclEvent) override;

private:
    friend class CIPCEdit;
    // Posted by the edit field's typing check: the typed value, as if typed.
    void vPostTypedValue(const CIPCValue& clValue);
    // Hidden, back with the list's resting editors.
    void vRest();
    void vTakeFocus();

    CIPCEdit* m_pclEdit = nullptr;
    CIPCEllipseButton* m_pclButton = nullptr;
    COLORREF m_crBackground = 0xFFFFFF;
    bool m_fSkipNextFocusLoss = false;
    QWidget* m_pclParentList = nullptr;
    CIPCListBoxDlg* m_pclListBoxDlg = nullptr;
    QString m_clStrKey;
    CIPCValue m_clValue;
    CIPCValue m_clLastNotified;
    CIPCValue m_clStartValue;
    int m_iFlags = 0;
    int m_iRowHeight = 18;
    QBasicTimer m_clChangeTimer;
    bool m_fActive = false;
    bool m_fEnabled = true;
    CIPCValueArray m_clValueList;
    int m_iChangeDelay = s_iDefaultChangeDelay;
    // The vertical offset of the edit field in the cell (step 9 of fShowAt).
    int m_iEditTop = 0;
};
