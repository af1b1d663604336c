/*
 * Keeps the texts of a value list's column unique by comparing an entered text with all other
 * rows.
 */
#include "Applikationen/Kestrum/Manager/Actiondesk/CSelectionTextCol.h"

#include "BasicTools/CInteraction.h"
#include "Platform/System/MessageBoxTypes.h"
#include "UiTools/EditableList/CEditableListCtrl.h"

CSelectionTextCol::CSelectionTextCol(EKind eKind, CEditableListCtrl* pclList)
    : CEditCol(eKind == DisplayText ? QStringLiteral("Anzuzeigender Text") : QStringLiteral("Einzusetzender Text"), pclList), m_eKind(eKind)
{
}

// The edited row is skipped, so confirming an unchanged text passes. The comparison is exact: with
// "A" in row 0 and "B" in row 1, entering "A" in row 1 is refused, "a" is accepted. The search
// ends at the first match, so one message appears.
bool CSelectionTextCol::fValidate(int iColumn, int iRow, const QString& clStrText)
{
    for (int i = 0; i < m_pclList->iGetRowCount(); ++i)
        if (i != iRow && m_pclList->cStrGetItemText(iColumn, i) == clStrText) {
            CInteraction::instance().iMessageBox(m_eKind == DisplayText
                                                     ? QStringLiteral("Der eingegebene Text wird bereits verwendet.\r\nDie Änderung wird nicht übernommen.")
                                                     : QStringLiteral("Der eingegebene Wert wird bereits verwendet.\r\nDie Änderung wird nicht übernommen."),
                                                 MB_OK | MB_ICONHAND);
            return false;
        }
    return true;
}
