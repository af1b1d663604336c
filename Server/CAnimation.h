// The running animation that a status-bar field shows while the application
// is busy. The whole control counts as its own area: clicks on it are
// swallowed and never reach the status bar.
#pragma once

#include <QProgressBar>

class CAnimation : public QProgressBar {
    Q_OBJECT
public:
    static constexpr int s_iId = 163;

    explicit CAnimation(QWidget* pclParent);
    // Stops the animation on its resting picture.
    void vStop();
    bool fIsRunning() const { return maximum() == 0; }
    // The field's width decides the control's, not the other way round.
    QSize sizeHint() const override { return QSize(16, 12); }
    QSize minimumSizeHint() const override { return QSize(16, 8); }

protected:
    void mousePressEvent(QMouseEvent* pclEvent) override;
    void mouseReleaseEvent(QMouseEvent* pclEvent) override;
    void mouseDoubleClickEvent(QMouseEvent* pclEvent) override;
};
