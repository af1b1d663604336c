/*
 * Lets one combo box serve all cells of its column, one at a time. vShow remembers the cell,
 * refills the list and takes the focus. Ending an edit has a single path, focusOutEvent: an end
 * key is only noted by keyPressEvent, which then moves the focus to the list, and a click
 * elsewhere arrives there with no key noted.
 */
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
    m_iEndKey = 0;
    // Four pixels more at the top, as the cell's frame is drawn there.
    setGeometry(clRect.adjusted(0, -4, 0, 0));
    clear();
    vFillComboValues(iRow);
    // A text that is not in the list gives -1 from findText, which qMax turns into 0, so the first
    // entry is chosen.
    setCurrentIndex(qMax(0, findText(clStrText, Qt::MatchExactly)));
    show();
    raise();
    setFocus(Qt::OtherFocusReason);
}

bool CInPlaceCombo::event(QEvent* pclEvent)
{
    // Tab and Shift+Tab belong to the editor, not to the form's focus chain.
    if (fIsTabPress(*pclEvent)) {
        keyPressEvent(static_cast<QKeyEvent*>(pclEvent));
        return true;
    }
    return QComboBox::event(pclEvent);
}

void CInPlaceCombo::keyPressEvent(QKeyEvent* pclEvent)
{
    const int iEndKey = iEndKeyOf(*pclEvent);
    if (iEndKey == 0) {
        QComboBox::keyPressEvent(pclEvent);
        return;
    }
    pclEvent->accept();
    // Must be set before the focus moves, because setFocus runs focusOutEvent, which reads the
    // key.
    m_iEndKey = iEndKey;
    if (m_pclList)
        m_pclList->setFocus(Qt::OtherFocusReason);
}

void CInPlaceCombo::focusOutEvent(QFocusEvent* pclEvent)
{
    QComboBox::focusOutEvent(pclEvent);
    // The open drop-down list takes the focus without ending the edit.
    if (pclEvent->reason() == Qt::PopupFocusReason || !isVisible() || !m_pclList)
        return;
    const QString clStrText = currentText();
    const int iEndKey = m_iEndKey;
    m_iEndKey = 0;
    const bool fEscaped = iEndKey == Qt::Key_Escape;
    m_pclList->vEndLabelEdit(m_iColumn, m_iRow, fEscaped ? std::nullopt : std::optional<QString>(clStrText));
    vHide();
    if (!fEscaped)
        vOnEndEdit(m_iColumn, m_iRow, clStrText);
    // Comes last, since opening an editor through vShow overwrites the remembered row and column.
    if (iEndKey == Qt::Key_Tab || iEndKey == Qt::Key_Backtab)
        m_pclList->vEditNeighbourCell(m_iColumn, m_iRow, iEndKey == Qt::Key_Tab);
}
