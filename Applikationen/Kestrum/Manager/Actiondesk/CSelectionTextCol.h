// The column editors of the selection window's value list: a text already
// present in another row of the column is refused with the column's message.
#pragma once

#include "UiTools/EditableList/CEditCol.h"

class CSelectionTextCol : public CEditCol {
    Q_OBJECT
public:
    // The display texts ("Anzuzeigender Text") or the inserted texts ("Einzusetzender Text").
    enum EKind { DisplayText, InsertedText };
    CSelectionTextCol(EKind eKind, CEditableListCtrl* pclList);

    bool fValidate(int iColumn, int iRow, const QString& clStrText) override;

private:
    EKind m_eKind;
};
