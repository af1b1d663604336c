// The property list: rows of name and value, each row its own in-place
// editor over the value cell. Rows can be grouped under collapsible category
// headers, sorted alphabetically or by category, walked with the keyboard,
// and show their tool tips over the name. The tag link view and the
// data-view plug-ins derive from it to hear of value changes and row focus.
#pragma once

#include "Controls/Tintkit/TintkitTypes.h"
#include "UiTools/PropertyList/CPropertyRow.h"

#include <QFont>
#include <QPixmap>
#include <QTreeView>

#include <memory>
#include <vector>

class CIPCValue;
class CPropertyListModel;

class CPropertyList : public QTreeView {
    Q_OBJECT
public:
    // The longest tool tip shown, in characters.
    static constexpr int s_iMaxToolTip = 159;

    explicit CPropertyList(QWidget* pclParent = nullptr);
    ~CPropertyList() override;

    // A row's value changed. The base does nothing.
    virtual void vOnValueChanged(const QString& clStrGroup, const QString& clStrName, const CIPCValue& clValue);
    // The focus moved to another row. The base does nothing.
    virtual void vOnRowFocused(int iRow);

    // Appends a row (made with this list as its parent); the list owns it.
    bool AddItem(std::unique_ptr<CPropertyRow> pclRow);
    bool DeleteAllItems();
    void vDeleteItem(int iRow);
    // Takes a row out of the list; the caller owns it.
    CPropertyRowPtr pTakeItem(int iRow);
    void vInsertItem(int iAt, CPropertyRowPtr pclRow);
    // fRedraw is kept for the callers: the view draws once after any change.
    void vSort(bool fAlphabetical, bool fRedraw);
    void vAutoSizeColumns();
    // Opens the row's editor over the cell; false when the row or the column
    // does not exist or the column is too narrow.
    bool fEditCell(int iColumn, int iRow);
    int iGetEditRow() const { return m_iEditRow; }
    int iGetEditColumn() const { return m_iEditColumn; }
    // Column 0 the name, column 1 the value's shown text, others empty.
    QString cStrGetItemText(int iColumn, int iRow) const;
    void vSetItemText(int iColumn, int iRow, const QString& clStrText);
    // The row's tool tip as shown: at most s_iMaxToolTip characters.
    QString cStrGetToolTipText(int iRow) const;

    // A new, empty image list of size x size images; rows are size + 1 high.
    void vSetImageSize(int iSize);
    int iGetImageSize() const { return m_iImageSize; }
    // Adds the picture (a file or a resource ":/..."), crMask its transparent
    // colour; the image's index, -1 when the picture cannot be read.
    int iAddBitmap(const QString& clStrPicture, COLORREF crMask);
    const QPixmap* pGetImage(int iImage) const;

    void vSetBkColor(COLORREF crColor);
    COLORREF crGetBkColor() const { return m_crBackground; }
    void vSetBorderColor(COLORREF crColor);
    // The rows of type 4 (selections) update the rows that depend on them.
    void vUpdateDependents();

    CPropertyRow* pGetRow(int iRow) const;
    int iFindRow(const CPropertyRow* pclRow) const;
    CIPCValue* pGetValue(int iRow) const;
    QString cStrGetName(int iRow) const;
    int iGetType(int iRow) const;
    bool fIsGroupRow(int iRow) const;
    bool fIsRowEnabled(int iRow) const;
    int iGetRowCount() const;
    QString cStrGetProperties(int iRow) const;
    QString cStrGetIndexName(int iRow) const;
    int iGetIndex(int iRow) const;
    QString cStrGetParameterName(int iRow) const;
    bool fIsSortedAlphabetically() const { return m_fAlphabetical; }
    void vRedrawRow(int iRow);

protected:
    void drawRow(QPainter* pclPainter, const QStyleOptionViewItem& clOption, const QModelIndex& clIndex) const override;
    void mousePressEvent(QMouseEvent* pclEvent) override;
    void keyPressEvent(QKeyEvent* pclEvent) override;
    void resizeEvent(QResizeEvent* pclEvent) override;
    void wheelEvent(QWheelEvent* pclEvent) override;
    bool event(QEvent* pclEvent) override;
    void currentChanged(const QModelIndex& clCurrent, const QModelIndex& clPrevious) override;

private:
    // Puts every row of a collapsed group back and removes the headers.
    void vRemoveGroupRows();
    void vInsertGroupRows();
    void vDrawGroupRow(QPainter& clDC, const CPropertyRow& clRow, const QRect& clRowRect, const QRect& clSquare,
                       bool fSelected) const;
    void vDrawValueRow(QPainter& clDC, CPropertyRow& clRow, const QRect& clRowRect, const QRect& clSquare,
                       bool fSelected) const;

    CPropertyListModel* m_pclModel;
    COLORREF m_crBackground;
    COLORREF m_crBorder;
    QFont m_clNormalFont;
    QFont m_clBoldFont;
    bool m_fFontsMade = false;
    std::vector<QPixmap> m_vecImages;
    int m_iImageSize = 0;
    bool m_fAlphabetical = true;
    bool m_fDirty = true;
    int m_iEditRow = -1;
    int m_iEditColumn = -1;
    int m_iLastFocused = -1;
};
