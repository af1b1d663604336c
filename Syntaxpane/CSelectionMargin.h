// The strip left of the editor's text: a click selects the line beside it, a
// drag or a shift-click extends the selection by whole lines.
#pragma once

#include <QWidget>

class CHtmlCodeView;

class CSelectionMargin : public QWidget {
    Q_OBJECT
public:
    explicit CSelectionMargin(CHtmlCodeView& clView);

    static constexpr int s_iWidth = 20;

protected:
    void paintEvent(QPaintEvent* pclEvent) override;
    void mousePressEvent(QMouseEvent* pclEvent) override;
    void mouseMoveEvent(QMouseEvent* pclEvent) override;

private:
    CHtmlCodeView& m_clView;
};
