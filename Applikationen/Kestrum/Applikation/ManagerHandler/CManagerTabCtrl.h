// The manager tabs of the manager pane. Ctrl+Tab on them moves the focus on
// through the application's focus cycle, from the tabs' own position; Tab
// alone moves on as usual.
#pragma once

#include <QTabBar>

#include <functional>

class CManagerTabCtrl : public QTabBar {
    Q_OBJECT
public:
    explicit CManagerTabCtrl(QWidget* pclParent);

    // The focus cycle's step from a position; unset: Ctrl+Tab does nothing here.
    std::function<void(int)> m_fnCycleFocus;

protected:
    void keyPressEvent(QKeyEvent* pclEvent) override;
};
