/*
 * Lets QLineEdit carry out an edit first and takes it back if fAccepts refuses the new text. The
 * event handlers note the selection and caret beforehand for vOnEdited to restore. Only textEdited
 * triggers the check, and setText does not emit it, so the rollback cannot call itself.
 */
#include "UiTools/Dialoge/CCheckedLineEdit.h"

#include <QApplication>

CCheckedLineEdit::CCheckedLineEdit(QWidget* pclParent) : QLineEdit(pclParent)
{
    connect(this, &QLineEdit::textEdited, this, &CCheckedLineEdit::vOnEdited);
}

void CCheckedLineEdit::vSetAcceptedText(const QString& clStrText)
{
    setText(clStrText);
    m_clStrLastAccepted = clStrText;
    vRememberSelection();
}

void CCheckedLineEdit::vRememberSelection()
{
    m_iSelectionStart = selectionStart();
    m_iSelectionLength = selectedText().size();
    m_iCursor = cursorPosition();
}

void CCheckedLineEdit::keyPressEvent(QKeyEvent* pclEvent)
{
    // Must come before the base call, which changes the text and emits textEdited.
    vRememberSelection();
    QLineEdit::keyPressEvent(pclEvent);
}

void CCheckedLineEdit::mouseReleaseEvent(QMouseEvent* pclEvent)
{
    vRememberSelection();
    QLineEdit::mouseReleaseEvent(pclEvent);
}

void CCheckedLineEdit::focusInEvent(QFocusEvent* pclEvent)
{
    QLineEdit::focusInEvent(pclEvent);
    m_clStrLastAccepted = text();
    vRememberSelection();
}

void CCheckedLineEdit::vOnEdited(const QString& clStrText)
{
    if (fAccepts(clStrText)) {
        m_clStrLastAccepted = clStrText;
        return;
    }
    QApplication::beep();
    setText(m_clStrLastAccepted);
    if (m_iSelectionStart >= 0 && m_iSelectionLength > 0) {
        // The selection comes back with the caret at the end it was at.
        const bool fCaretAtStart = m_iCursor == m_iSelectionStart;
        // A negative length puts the caret at the start: characters 2 to 4 with the caret at 2
        // come back as setSelection(5, -3).
        setSelection(fCaretAtStart ? m_iSelectionStart + m_iSelectionLength : m_iSelectionStart,
                     fCaretAtStart ? -m_iSelectionLength : m_iSelectionLength);
    } else {
        setCursorPosition(m_iCursor);
    }
}
