/*
 * Holds the defaults for column editors, which accept every text and ignore the end of an edit,
 * and the key mapping they share.
 */
#include "UiTools/EditableList/CEditableCol.h"

#include <QKeyEvent>

bool CEditableCol::fValidate(int, int, const QString&)
{
    return true;
}

void CEditableCol::vOnEndEdit(int, int, const QString&) {}

int CEditableCol::iEndKeyOf(const QKeyEvent& clKey)
{
    switch (clKey.key()) {
    case Qt::Key_Tab:
        // Shift+Tab can arrive as Tab with the Shift modifier or as Backtab; both become Backtab,
        // so callers test one value.
        return clKey.modifiers() & Qt::ShiftModifier ? Qt::Key_Backtab : Qt::Key_Tab;
    case Qt::Key_Backtab:
        return Qt::Key_Backtab;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return Qt::Key_Return;
    case Qt::Key_Escape:
        return Qt::Key_Escape;
    default:
        return 0;
    }
}

bool CEditableCol::fIsTabPress(const QEvent& clEvent)
{
    if (clEvent.type() != QEvent::KeyPress)
        return false;
    const int iKey = static_cast<const QKeyEvent&>(clEvent).key();
    return iKey == Qt::Key_Tab || iKey == Qt::Key_Backtab;
}
