// The cell editors of the grid, by the column's value type: image and link
// cells offer their value list in an editable drop-down list, text cells
// carry a button that opens the text editor; the other cells are edited as
// plain text. Image and link cells show a picture left of their text: a
// project resource or document, or an absolute address. A change not yet
// written shows in green.
#pragma once

#include <QHash>
#include <QIcon>
#include <QStyledItemDelegate>

#include <functional>

class CViewsmithCellDelegate : public QStyledItemDelegate {
public:
    using ValueTypeOf = std::function<long(int iColumn)>;
    using ValuesOf = std::function<QStringList(long lValueType)>;
    // Edits the text in the text editor; true when the user took the edit.
    using EditText = std::function<bool(QString& clStrText, long lValueType, QWidget* pclEditor)>;

    CViewsmithCellDelegate(ValueTypeOf fnValueType, ValuesOf fnValues, EditText fnEditText, QObject* pclParent);

    QWidget* createEditor(QWidget* pclParent, const QStyleOptionViewItem& clOption, const QModelIndex& clIndex) const override;
    void setEditorData(QWidget* pclEditor, const QModelIndex& clIndex) const override;
    void setModelData(QWidget* pclEditor, QAbstractItemModel* pclModel, const QModelIndex& clIndex) const override;

    // The bitmap id of a cell's picture by its column's value type and its
    // value; 0 for none.
    static int iCellIconId(long lValueType, const QString& clStrValue);
    // The picture drawn in the cell; null for none.
    QIcon clCellIcon(const QModelIndex& clIndex) const;

protected:
    void initStyleOption(QStyleOptionViewItem* pclOption, const QModelIndex& clIndex) const override;

private:
    ValueTypeOf m_fnValueType;
    ValuesOf m_fnValues;
    EditText m_fnEditText;
    // By bitmap id, loaded once.
    QHash<int, QIcon> m_clIcons;
};
