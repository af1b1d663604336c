#include "UiTools/EditableList/CEditableCol.h"

bool CEditableCol::fValidate(int, int, const QString&)
{
    return true;
}

void CEditableCol::vOnEndEdit(int, int, const QString&) {}
