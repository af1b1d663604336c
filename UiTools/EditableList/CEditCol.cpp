/*
 * Edits one cell in a line edit laid over the list. The ways out meet in focusOutEvent: an end key
 * is noted in m_iEndKey, vEndEdit hands the focus to the list, and the loss of focus then stores
 * or drops the text.
 */
#include "UiTools/EditableList/CEditCol.h"

#include "UiTools/EditableList/CEditableListCtrl.h"

#include <QFocusEvent>
#include <QKeyEvent>

CEditCol::CEditCol(const QString& clStrTitle, CEditableListCtrl* pclList)
    : QLineEdit(pclList ? pclList->viewport() : nullptr), CEditableCol(clStrTitle, pclList)
{
    hide();
    if (pclList)
        setFont(pclList->font());
}

CEditCol::~CEditCol() = default;

void CEditCol::vShow(int iColumn, int iRow, const QString& clStrText, const QRect& clRect)
{
    m_iRow = iRow;
    m_iColumn = iColumn;
    m_clStrOriginal = clStrText;
    setGeometry(clRect);
    setText(clStrText);
    show();
    raise();
    setFocus(Qt::OtherFocusReason);
}

void CEditCol::vEndEdit()
{
    if (isVisible() && m_pclList)
        m_pclList->setFocus(Qt::OtherFocusReason);
}

bool CEditCol::event(QEvent* pclEvent)
{
    // Tab and Shift+Tab belong to the editor, not to the dialog's focus chain.
    if (fIsTabPress(*pclEvent)) {
        keyPressEvent(static_cast<QKeyEvent*>(pclEvent));
        return true;
    }
    return QLineEdit::event(pclEvent);
}

void CEditCol::keyPressEvent(QKeyEvent* pclEvent)
{
    const int iEndKey = iEndKeyOf(*pclEvent);
    if (iEndKey == 0) {
        QLineEdit::keyPressEvent(pclEvent);
        vWidenToText();
        return;
    }
    pclEvent->accept();
    m_iEndKey = iEndKey;
    vEndEdit();
}

void CEditCol::vWidenToText()
{
    if (!m_pclList)
        return;
    // The box grows with the text but does not shrink, and stops at the viewport's right edge: at
    // x 250 in a viewport 400 wide it gets at most 150.
    const int iWanted = fontMetrics().horizontalAdvance(text()) + 5;
    if (iWanted <= width())
        return;
    const int iRoom = m_pclList->viewport()->width() - x();
    resize(qMin(iWanted, iRoom), height());
}

void CEditCol::focusOutEvent(QFocusEvent* pclEvent)
{
    QLineEdit::focusOutEvent(pclEvent);
    if (!isVisible() || !m_pclList)
        return;
    QString clStrText = text();
    if (!fValidate(m_iColumn, m_iRow, clStrText))
        clStrText = m_clStrOriginal;
    const int iEndKey = m_iEndKey;
    // Cleared before the next cell opens, since that may be this same editor, and a later loss of
    // focus must not see the old key.
    m_iEndKey = 0;
    m_pclList->vEndLabelEdit(m_iColumn, m_iRow, iEndKey == Qt::Key_Escape ? std::nullopt : std::optional<QString>(clStrText));
    // Hiding comes before the move to the neighbour cell, which may show this very editor again in
    // another row.
    vHide();
    vOnEndEdit(m_iColumn, m_iRow, clStrText);
    if (iEndKey == Qt::Key_Tab || iEndKey == Qt::Key_Backtab)
        m_pclList->vEditNeighbourCell(m_iColumn, m_iRow, iEndKey == Qt::Key_Tab);
}
