// The Ctrl+Tab focus cycle over the four focus positions: 1 the manager
// pane's tabs, 2 the active manager's view, 3 the navigation tree, 4 the
// container's navigation bar. Two rings (3, 4, 1, 2 and, with setting 37,
// 3, 2, 1, 4), walked backwards with Shift, skipping the positions that the
// navigation bar has hidden.
#pragma once

#include <QList>

class CFocusCycle {
public:
    // The position the focus moves to from the given one; 0 when the given
    // position is not in the chosen ring.
    int iNextPosition(int iFrom, bool fAlternativeOrder, bool fBackwards) const;
    // State 5 shows a position again, any other hides it (removes or adds it
    // to the skip list once).
    void vSetPositionState(int iPosition, int iState);

    QList<int> m_clDwAryFocusSkip;
};
