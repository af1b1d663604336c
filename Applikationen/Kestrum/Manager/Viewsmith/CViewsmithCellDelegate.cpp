#include "Applikationen/Kestrum/Manager/Viewsmith/CViewsmithCellDelegate.h"

#include "Applikationen/Kestrum/Datenbank/DBFieldBinding/OP_FIELDVALUETYPE.h"
#include "Applikationen/Kestrum/Datenbank/DBSourceTable/CDBSourceTable.h"
#include "Applikationen/Kestrum/Manager/Viewsmith/CDataGridModel.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>

#include <limits>

CViewsmithCellDelegate::CViewsmithCellDelegate(ValueTypeOf fnValueType, ValuesOf fnValues, EditText fnEditText, QObject* pclParent)
    : QStyledItemDelegate(pclParent), m_fnValueType(std::move(fnValueType)), m_fnValues(std::move(fnValues)), m_fnEditText(std::move(fnEditText))
{
    // 137 a document link, 136 a link address, 135 an image resource, 139 an image address.
    for (int iId : {137, 136, 135, 139})
        m_clIcons.insert(iId, QIcon(QStringLiteral(":/Viewsmith/%1.png").arg(iId)));
}

int CViewsmithCellDelegate::iCellIconId(long lValueType, const QString& clStrValue)
{
    if (lValueType == FVT_Image)
        return CDBSourceTable::fIsAbsoluteUrl(clStrValue) ? 139 : 135;
    if (lValueType == FVT_Link)
        return CDBSourceTable::fIsAbsoluteUrl(clStrValue) ? 136 : 137;
    return 0;
}

QIcon CViewsmithCellDelegate::clCellIcon(const QModelIndex& clIndex) const
{
    return m_clIcons.value(iCellIconId(m_fnValueType(clIndex.column()), clIndex.data(Qt::EditRole).toString()));
}

void CViewsmithCellDelegate::initStyleOption(QStyleOptionViewItem* pclOption, const QModelIndex& clIndex) const
{
    QStyledItemDelegate::initStyleOption(pclOption, clIndex);
    // A change not yet written is green: dark on the cell, light on the selection.
    if (clIndex.data(CDataGridModel::s_iChangedRole).toBool()) {
        pclOption->palette.setColor(QPalette::Text, QColor(0x00, 0x80, 0x00));
        pclOption->palette.setColor(QPalette::HighlightedText, QColor(0x80, 0xFF, 0x80));
    }
    const QIcon clIcon = clCellIcon(clIndex);
    if (clIcon.isNull())
        return;
    pclOption->features |= QStyleOptionViewItem::HasDecoration;
    pclOption->icon = clIcon;
    pclOption->decorationSize = QSize(20, 20);
    pclOption->decorationPosition = QStyleOptionViewItem::Left;
}

namespace {

// A line edit keeps no more than 32767 characters unless told otherwise: a
// longer memo would be cut merely by opening its cell, and written so.
QWidget* pclTakingAnyLength(QWidget* pclEditor)
{
    auto* pclList = qobject_cast<QComboBox*>(pclEditor);
    if (auto* pclEdit = pclList ? pclList->lineEdit() : qobject_cast<QLineEdit*>(pclEditor))
        pclEdit->setMaxLength(std::numeric_limits<int>::max());
    return pclEditor;
}

} // namespace

QWidget* CViewsmithCellDelegate::createEditor(QWidget* pclParent, const QStyleOptionViewItem& clOption, const QModelIndex& clIndex) const
{
    const long lType = m_fnValueType(clIndex.column());
    if (lType == FVT_Image || lType == FVT_Link) {
        auto* pclList = new QComboBox(pclParent);
        pclList->setEditable(true);
        pclList->addItems(m_fnValues(lType));
        return pclTakingAnyLength(pclList);
    }
    if (lType == FVT_Text || lType == FVT_HtmlText) {
        auto* pclEdit = new QLineEdit(pclParent);
        QAction* pclButton = pclEdit->addAction(QIcon(), QLineEdit::TrailingPosition);
        pclButton->setText(QStringLiteral("..."));
        pclButton->setObjectName(QStringLiteral("TextEditor"));
        connect(pclButton, &QAction::triggered, pclEdit, [this, pclEdit, lType] {
            QString clStrText = pclEdit->text();
            if (m_fnEditText(clStrText, lType, pclEdit))
                pclEdit->setText(clStrText);
            pclEdit->setFocus();
        });
        return pclTakingAnyLength(pclEdit);
    }
    return pclTakingAnyLength(QStyledItemDelegate::createEditor(pclParent, clOption, clIndex));
}

void CViewsmithCellDelegate::setEditorData(QWidget* pclEditor, const QModelIndex& clIndex) const
{
    if (auto* pclList = qobject_cast<QComboBox*>(pclEditor)) {
        pclList->setCurrentText(clIndex.data(Qt::EditRole).toString());
        return;
    }
    QStyledItemDelegate::setEditorData(pclEditor, clIndex);
}

void CViewsmithCellDelegate::setModelData(QWidget* pclEditor, QAbstractItemModel* pclModel, const QModelIndex& clIndex) const
{
    if (auto* pclList = qobject_cast<QComboBox*>(pclEditor)) {
        pclModel->setData(clIndex, pclList->currentText());
        return;
    }
    QStyledItemDelegate::setModelData(pclEditor, pclModel, clIndex);
}
