// The popup of an in-place control's value list, under or over the control.
// Select waits in a local event loop (sleeping while no event comes, so the
// rest of the program stays live) until the user chooses or cancels, and
// answers what the owner's pChooseValue makes of the choice.
#pragma once

#include "UiTools/PropertyList/CIPCValue.h"

#include <QWidget>

class CIPCListBox;
class CInPlaceControl;
class QEventLoop;

class CIPCListBoxDlg : public QWidget {
    Q_OBJECT
public:
    // A hidden popup belonging to the control.
    explicit CIPCListBoxDlg(CInPlaceControl* pclOwner);
    ~CIPCListBoxDlg() override;

    // rcParent: the control in screen coordinates. The value to store, or
    // null when nothing was chosen.
    CIPCValue* Select(const QRect& rcParent);
    bool fIsRunning() const { return m_fRunning; }
    // Ends the loop; the list's chosen row says what was chosen.
    void vStop();
    CIPCListBox* pclGetListBox() const { return m_pclListBox; }
    CInPlaceControl* pclGetOwner() const { return m_pclOwner; }

protected:
    bool eventFilter(QObject* pclWatched, QEvent* pclEvent) override;
    void hideEvent(QHideEvent* pclEvent) override;
    void focusOutEvent(QFocusEvent* pclEvent) override;
    void paintEvent(QPaintEvent* pclEvent) override;

private:
    void vFill();
    bool fIsListBoxWindow(const QObject* pclObject) const;

    CIPCListBox* m_pclListBox = nullptr;
    bool m_fRunning = false;
    CInPlaceControl* m_pclOwner;
    CIPCValue m_clResult;
    QEventLoop* m_pclLoop = nullptr;
};
