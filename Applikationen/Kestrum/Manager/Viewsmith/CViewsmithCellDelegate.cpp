#include "Applikationen/Kestrum/Manager/Viewsmith/CViewsmithCellDelegate.h"

#include "Applikationen/Kestrum/Datenbank/DBFieldBinding/OP_FIELDVALUETYPE.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>

CViewsmithCellDelegate::CViewsmithCellDelegate(ValueTypeOf fnValueType, ValuesOf fnValues, EditText fnEditText, QObject* pclParent)
    : QStyledItemDelegate(pclParent), m_fnValueType(std::move(fnValueType)), m_fnValues(std::move(fnValues)), m_fnEditText(std::move(fnEditText))
{
}

QWidget* CViewsmithCellDelegate::createEditor(QWidget* pclParent, const QStyleOptionViewItem& clOption, const QModelIndex& clIndex) const
{
    const long lType = m_fnValueType(clIndex.column());
    if (lType == FVT_Image || lType == FVT_Link) {
        auto* pclList = new QComboBox(pclParent);
        pclList->setEditable(true);
        pclList->addItems(m_fnValues(lType));
        return pclList;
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
        return pclEdit;
    }
    return QStyledItemDelegate::createEditor(pclParent, clOption, clIndex);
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
