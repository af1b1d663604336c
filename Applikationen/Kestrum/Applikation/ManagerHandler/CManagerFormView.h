// The manager pane: the host window in which the manager host places the
// manager plug-ins' views, one bar with the manager tabs and the tool-bar
// buttons that the current manager switches on, and a centred text for
// entries that offer no manager. The container makes it in its manager frame
// through the application's view factory. Leaving a manager by its tab asks
// the manager first; a manager that refuses keeps its tab. Closing the pane
// stores the manager of the selected tab as the last manager.
#pragma once

#include <QSize>
#include <QWidget>

#include <array>

class CManagerContainer;
class CManagerCwnd;
class CManagerTabCtrl;
class QLabel;
class QToolButton;

class CManagerFormView : public QWidget {
    Q_OBJECT
public:
    static constexpr int s_iDialogId = 130;

    CManagerFormView(CManagerContainer& clHost, QWidget* pclParent);
    ~CManagerFormView() override;

    // The application's host for the panes the container makes.
    static void vSetApplicationHost(CManagerContainer* pclHost);
    // The view factory the application hands the container; null without a host.
    static QWidget* pclCreateView(QWidget* pclParent);

    // Lays the bar out again after the buttons switched on or the tabs changed:
    // a tab bar without tabs asks for no height.
    void vBarChanged();

protected:
    void resizeEvent(QResizeEvent* pclEvent) override;

private:
    void vCreateButtons();
    void vLayout();
    void vOnTabChanged(int iIndex);
    // The tab of a manager's record; -1 when it has none.
    int iTabOf(const void* pvRecord) const;
    // Changes the current tab without the change counting as the user's.
    void vSetTabQuietly(int iTab);

    CManagerContainer& m_clHost;
    CManagerCwnd* m_pclHostWnd = nullptr;
    QLabel* m_pclNoManagerText = nullptr;
    CManagerTabCtrl* m_pclTabCtrl = nullptr;
    // By bit order 1, 2, 16, 8, 4, 64, 32 (controls 1080, 1081, 1086, 1085, 1083, 1087, 1084).
    std::array<QToolButton*, 7> m_aclButtons {};
    QSize m_clTextExtent;
    bool m_fRevertingTab = false;
};
