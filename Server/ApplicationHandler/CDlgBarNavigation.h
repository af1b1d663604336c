// The strip on the left of the main window: the host window in which the
// application's navigation view lives, a row of buttons (a toggle that opens
// and closes the strip, four that expand and collapse the navigation tree)
// and a splitter zone at its right edge with which the user drags its width.
// Its width and state are stored with the window settings.
#pragma once

#include <QWidget>

#include <array>
#include <initializer_list>

class CApplicationHandler;
class QRubberBand;
class QToolButton;

class CDlgBarNavigation : public QWidget {
    Q_OBJECT
public:
    enum ENavState { NavAuf = 1, NavZu = 2 };
    static constexpr int NAV_OFFSETRIGHT = 2;
    static constexpr int NAV_OFFSETBOTTOM = 1;
    static constexpr int s_iSplitterZone = 5;
    static constexpr int s_iMinRightSpace = 300;
    static constexpr int s_iSplitterLineWidth = 3;
    static const char* const s_pszSettingsKey;

    explicit CDlgBarNavigation(QWidget* pclParent);

    void vSetApplicationHandler(CApplicationHandler* pclHandler) { m_pclApplicationHandler = pclHandler; }
    // The host window "Navigation-View" of the application's navigation view.
    QWidget* pclGetNavigationView() const { return m_pclNavigationView; }
    QToolButton* pclGetButton(int iId) const;

    void vLayout();
    // Width and state, as the window settings keep them.
    void vSetExtentAndState(const std::array<int, 2>& aiExtentAndState);
    std::array<int, 2> clGetExtentAndState() const;
    ENavState eGetState() const { return m_eNavState; }
    int iGetMinWidth() const { return m_iMinWidth; }
    int iGetClosedWidth() const { return m_iClosedWidth; }
    int iGetButtonRowHeight() const { return m_iButtonRowHeight; }
    bool fButtonsAtBottom() const { return m_fButtonsAtBottom; }
    // Gives the toggle button the focus.
    void vFocusToggleButton();

protected:
    void resizeEvent(QResizeEvent* pclEvent) override;
    bool eventFilter(QObject* pclWatched, QEvent* pclEvent) override;

private:
    void vApplyState();
    void vToggle();
    void vSetWidth(int iWidth);
    void vPlaceButton(QToolButton* pclButton, int iButtonNumberIn, bool fFromLeft, int iAktParentWndWidthIn, int iAktParentWndHighIn);
    // A press, move or release on the splitter zone; true when it was one.
    bool fOnSplitterMouse(QEvent* pclEvent);
    // The line's left edge for the cursor's x in the frame's client area.
    int iSplitterLineX(int iFrameX) const;
    void vShowSplitterLine(int iX);
    void vSendApplicationCommand(int iCode, std::initializer_list<int> aiParameters = {});
    void vNoteFocus();

    CApplicationHandler* m_pclApplicationHandler = nullptr;
    QWidget* m_pclNavigationView = nullptr;
    QToolButton* m_pclToggle = nullptr;
    std::array<QToolButton*, 4> m_apclTreeButtons{};
    // The grab zone at the right edge. It lies over the host window, so the
    // whole zone takes the mouse, not only the strip the host leaves free.
    QWidget* m_pclSplitterZone = nullptr;
    QRubberBand* m_pclSplitterLine = nullptr;
    bool m_fDragging = false;
    int m_iSplitterX = 0;
    int m_iMinWidth = 100;
    int m_iClosedWidth = 0;
    int m_iButtonRowHeight = 0;
    int m_iWidth = 0;
    int m_iOpenWidth = 0;
    ENavState m_eNavState = NavAuf;
    bool m_fButtonsAtBottom = false;
};
