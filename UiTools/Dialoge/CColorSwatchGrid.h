// The grid of the 216 web-safe colours, 18 columns by 12 rows, with the
// selected colour framed. A click on a cell selects its colour.
#pragma once

#include <QColor>
#include <QWidget>

class CColorSwatchGrid : public QWidget {
    Q_OBJECT
public:
    static constexpr int s_iColumns = 18;
    static constexpr int s_iRows = 12;

    explicit CColorSwatchGrid(QWidget* pclParent = nullptr);

    void vSetSelectedColor(const QColor& clColor);
    const QColor& clGetSelectedColor() const { return m_clSelected; }

    static QColor clCellColor(int iRow, int iColumn);
    // The cell's rectangle with its frame, in the current size.
    QRect clCellRect(int iRow, int iColumn) const;

signals:
    void clicked();
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent* pclEvent) override;
    void mousePressEvent(QMouseEvent* pclEvent) override;
    void mouseDoubleClickEvent(QMouseEvent* pclEvent) override;

private:
    // Selects the cell under the point; false outside the grid.
    bool fSelectAt(const QPoint& clPoint);

    QColor m_clSelected = Qt::black;
};
