// The manager tabs of the manager pane. Ctrl+Tab on them moves the focus on
// through the application's focus cycle, from the tabs' own position; Tab
// alone moves on as usual. Ctrl pressed and Tab released on them make them
// the container's focus record, so the container leaves Ctrl+Tab to them.
#pragma once

#include <QTabBar>

#include <functional>

class CManagerTabCtrl : public QTabBar {
    Q_OBJECT
public:
    explicit CManagerTabCtrl(QWidget* pclParent);

    // The focus cycle's step from a position; unset: Ctrl+Tab does nothing here.
    std::function<void(int)> m_fnCycleFocus;
    // Makes the tabs the container's focus record; unset: nothing is told.
    std::function<void()> m_fnNoteFocus;

protected:
    void keyPressEvent(QKeyEvent* pclEvent) override;
    void keyReleaseEvent(QKeyEvent* pclEvent) override;
};
