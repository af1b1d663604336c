// A report list whose cells the user edits in place: a click on a cell, or
// Tab and Shift+Tab from an open editor, opens the column's editor over the
// cell; leaving the editor stores the text in the list's own rows. Column 0
// is never edited: either a zero-width placeholder (iAddColumn on an empty
// list) or a titled first column (vSetFirstColumn). The selection type
// window's value list and the data-view definition's field list use it.
#pragma once

#include "UiTools/EditableList/CEditableListModel.h"
#include "UiTools/EditableList/CEditableRowDelegate.h"

#include <QColor>
#include <QTableView>

#include <memory>
#include <optional>
#include <vector>

class CEditableCol;

class CEditableListCtrl : public QTableView {
    Q_OBJECT
public:
    explicit CEditableListCtrl(QWidget* pclParent = nullptr);
    ~CEditableListCtrl() override;

    // Deletes every row and column with their editors.
    void vResetContent();
    // Only on a list without columns: a visible column 0 of 80 pixels.
    void vSetFirstColumn(const QString& clStrTitle);
    // Takes the editor; the new column's index.
    int iAddColumn(CEditableCol* pclEditor);
    void vDeleteColumn(int iColumn);
    bool fAddRow();
    void vDeleteRow(int iRow);
    void vDeleteAllRows();
    QString cStrGetItemText(int iColumn, int iRow) const { return m_clModel.cStrText(iColumn, iRow); }
    // No repaint.
    void vSetItemText(int iColumn, int iRow, const QString& clStrText) { m_clModel.vSetText(iColumn, iRow, clStrText); }
    // Opens the column's editor over the cell; false for a row that cannot
    // be shown, a column past the last or one of 4 pixels or less.
    bool fEditCell(int iColumn, int iRow);
    // The row under the point (viewport coordinates), -1 for none; its column.
    int iHitTestEx(const QPoint& clPoint, int* piColumn) const;
    // Spreads the client width over the columns (a hidden column 0 keeps its 0).
    void vAdjustColumnWidths();
    void vSetBkColor(const QColor& crBk);
    void vSetRowColors(const QColor& crEven, const QColor& crOdd);
    void vSetBorderColor(const QColor& crBorder);

    int iGetColumnCount() const { return m_iColumnCount; }
    int iGetRowCount() const { return m_clModel.rowCount(); }
    // The editor last opened; null before any.
    CEditableCol* pclGetActiveEditor() const { return m_pclActiveEditor; }
    int iGetEditColumn() const { return m_iEditColumn; }
    int iGetEditRow() const { return m_iEditRow; }
    // Selects and focuses the row.
    void vSelectRow(int iRow);

    // The end of an edit: the cell gets the text unless there is none (Escape).
    void vEndLabelEdit(int iColumn, int iRow, const std::optional<QString>& oclStrText);
    // After an edit ended with Tab (forward) or Shift+Tab: edits the next
    // (previous) cell, from the last column on to column 1 of the next row
    // and back; past the first or the last row nothing is edited.
    void vEditNeighbourCell(int iColumn, int iRow, bool fForward);

protected:
    bool event(QEvent* pclEvent) override;
    void mousePressEvent(QMouseEvent* pclEvent) override;
    void resizeEvent(QResizeEvent* pclEvent) override;
    void focusInEvent(QFocusEvent* pclEvent) override;
    void focusOutEvent(QFocusEvent* pclEvent) override;

private:
    void vInsertListColumn(int iColumn, const QString& clStrTitle, Qt::Alignment eAlignment, int iWidth,
                           std::unique_ptr<CEditableCol> pclEditor);
    void vPaintFrame();
    void vApplyBackground();

    CEditableListModel m_clModel;
    CEditableRowDelegate m_clDelegate;
    std::vector<std::unique_ptr<CEditableCol>> m_clColumns;
    QColor m_crBk;
    QColor m_crBorder;
    int m_iEditColumn = 0;
    int m_iEditRow = 0;
    CEditableCol* m_pclActiveEditor = nullptr;
    int m_iColumnCount = 0;
    bool m_fHiddenFirstColumn = false;
};
