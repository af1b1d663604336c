// The report list of the system's dialogs and manager views: rows drawn with
// the selection only while the list has the focus (or always shows it), a
// per-cell colour hook, sorting by a clicked column through a compare
// function, column widths fitted to the texts and the window, key presses
// and clicks on a row's image told to the owner, and header dividers and
// clicks that can be locked. Rows are COwnerDrawListItem objects.
#pragma once

#include <QColor>
#include <QTreeWidget>

class COwnerDrawListCtrl;

// A row; its order in a sort is the list's compare function's.
class COwnerDrawListItem : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    bool operator<(const QTreeWidgetItem& clOther) const override;
};

class COwnerDrawListCtrl : public QTreeWidget {
    Q_OBJECT
public:
    // Negative, 0 or positive for the two rows in the column; the direction
    // is 1 ascending, -1 descending, 0 unknown.
    using PFNLVCOMPARE = int (*)(const QTreeWidgetItem* pclRow1, const QTreeWidgetItem* pclRow2, int iColumn,
                                 int iDirection, qintptr lUser);
    // What the drawing asks the cell-colour hook; the hook sets fResult and clColor.
    struct SCellColorQuery {
        int iColumn = 0;
        int iRow = 0;
        qint64 lItemData = 0;
        bool fResult = false;
        QColor clColor;
        int iState = 4;   // 1 drawn selected, 4 otherwise
    };
    using PFNCELLCOLOR = void (*)(COwnerDrawListCtrl* pclList, qintptr lUser, SCellColorQuery& clQuery);
    // The sort record of the last column sort.
    struct SSortInfo {
        PFNLVCOMPARE pfnCompare = nullptr;
        int iColumn = 0;
        int iDirection = 0;
        qintptr lUser = 0;
    };

    // The item data of a row lives in this role of its first column.
    static constexpr int s_iItemDataRole = Qt::UserRole;

    explicit COwnerDrawListCtrl(QWidget* pclParent = nullptr);

    // Refused (false) while a sort is running. A list that sorts by its
    // columns shows the sort direction in its header.
    bool vSetCompareFunction(PFNLVCOMPARE pfnCompare, qintptr lUser);
    bool fHasCompareFunction() const { return m_pfnCompare != nullptr; }
    void vSetCellColorCallback(PFNCELLCOLOR pfnCallback, qintptr lUser);
    virtual void vGetCellColor(SCellColorQuery& clQuery);

    int iGetColumnCount() const;
    int iGetFirstSelected() const;
    void vSelectItems(const QList<int>& aiRows);
    bool fSelectSingleItem(int iRow);
    bool fSelectAndFocus(int iRow);
    bool fSelectFirst() { return fSelectAndFocus(0); }
    void vClearSelection();
    void vFitColumns();
    void vSetRedraw(bool fRedraw);
    void vSetFixedColumnWidths(bool fFixed) { m_fFixedColumnWidths = fFixed; }
    // The selection shows while the list has no focus too.
    void vSetShowSelectionAlways(bool fAlways);
    bool fShowsSelectionAlways() const { return m_fShowSelectionAlways; }
    bool fAllowsColumnTracking() const { return m_fAllowColumnTracking; }
    bool fAllowsHeaderClick() const { return m_fAllowHeaderClick; }

    qint64 lGetItemData(int iRow) const;

    // The column click of a header: parameter 16 sorts ascending, 32
    // descending, 0 passes direction 0; nothing happens without a compare function.
    void vOnColumnClick(int iColumn, int iDirectionParameter);
    // Sorts again with the record of the last sort.
    void vSortWith(const SSortInfo& clSortInfo);
    const SSortInfo& clGetSortInfo() const { return m_clSortInfo; }
    bool fIsSorting() const { return m_fSorting; }

signals:
    // Every key press, before the list handles it.
    void vKeyPressed(int iKey);
    // A click on the image of a row.
    void vImageClicked(int iRow);

protected:
    // The column click of the colour scheme's header sorts in the direction
    // of the sort style it reports.
    bool event(QEvent* pclEvent) override;
    void keyPressEvent(QKeyEvent* pclEvent) override;
    void mousePressEvent(QMouseEvent* pclEvent) override;

private:
    void vOnHeaderClicked(int iColumn);

    PFNLVCOMPARE m_pfnCompare = nullptr;
    qintptr m_lCompareUser = 0;
    SSortInfo m_clSortInfo;
    PFNCELLCOLOR m_pfnCellColor = nullptr;
    qintptr m_lCellColorUser = 0;
    bool m_fSorting = false;
    bool m_fRedraw = true;
    bool m_fAllowColumnTracking = true;
    bool m_fFixedColumnWidths = false;
    bool m_fAllowHeaderClick = true;
    bool m_fShowSelectionAlways = false;
    // The header's own direction toggle: the column last clicked and its direction parameter.
    int m_iHeaderSortColumn = -1;
    int m_iHeaderSortParameter = 32;
};
