// The "Parameter" page of the action editor. It stays empty for now; the
// view already drives it at the points where the parameter tree reloads,
// writes its pending edits and follows the action's read-only state.
#pragma once

#include <QWidget>

class CTabDlgParameter : public QWidget {
    Q_OBJECT
public:
    explicit CTabDlgParameter(QWidget* pclParent);

    void vReloadParameters() {}
    void vApplyParameterChanges() {}
    void vSetReadOnly(bool) {}
};
