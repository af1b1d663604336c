// The host window of the manager pane: the parent of every manager view.
// The shown view fills it whenever its size changes.
#pragma once

#include <QWidget>

class CManagerCwnd : public QWidget {
    Q_OBJECT
public:
    explicit CManagerCwnd(QWidget* pclParent);

protected:
    void resizeEvent(QResizeEvent* pclEvent) override;
};
