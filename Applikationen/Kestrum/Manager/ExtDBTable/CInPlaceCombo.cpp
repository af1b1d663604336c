#include "Applikationen/Kestrum/Manager/ExtDBTable/CInPlaceCombo.h"

#include "UiTools/EditableList/CEditableListCtrl.h"

#include <QFocusEvent>
#include <QKeyEvent>

CInPlaceCombo::CInPlaceCombo(const QString& clStrTitle, CEditableListCtrl* pclList)
    : QComboBox(pclList ? pclList->viewport() : nullptr), CEditableCol(clStrTitle, pclList)
{
    hide();
    if (pclList)
        setFont(pclList->font());
}

void CInPlaceCombo::vFillComboValues(int)
{
    addItems(m_clStrAryValues);
}

void CInPlaceCombo::vShow(int iColumn, int iRow, const QString& clStrText, const QRect& clRect)
{
    m_iRow = iRow;
    m_iColumn = iColumn;
    m_fEscaped = false;
    // Four pixels more at the top, as the cell's frame is drawn there.
    setGeometry(clRect.adjusted(0, -4, 0, 0));
    clear();
    vFillComboValues(iRow);
    setCurrentIndex(qMax(0, findText(clStrText, Qt::MatchExactly)));
    show();
    raise();
    setFocus(Qt::OtherFocusReason);
}

void CInPlaceCombo::keyPressEvent(QKeyEvent* pclEvent)
{
    switch (pclEvent->key()) {
    case Qt::Key_Escape:
        m_fEscaped = true;
        [[fallthrough]];
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        pclEvent->accept();
        if (m_pclList)
            m_pclList->setFocus(Qt::OtherFocusReason);
        return;
    default:
        QComboBox::keyPressEvent(pclEvent);
    }
}

void CInPlaceCombo::focusOutEvent(QFocusEvent* pclEvent)
{
    QComboBox::focusOutEvent(pclEvent);
    // The open drop-down list takes the focus without ending the edit.
    if (pclEvent->reason() == Qt::PopupFocusReason || !isVisible() || !m_pclList)
        return;
    const QString clStrText = currentText();
    m_pclList->vEndLabelEdit(m_iColumn, m_iRow, m_fEscaped ? std::nullopt : std::optional<QString>(clStrText));
    vHide();
    if (!m_fEscaped)
        vOnEndEdit(m_iColumn, m_iRow, clStrText);
}
