// The editors of the field property list of the definition form: alias,
// value type, comment and file block size of a data view's field. Each one
// writes the edited cell into the field's FIELDBINDING row (row n of the list
// is the n-th row in POSITION order) as soon as the edit ends; alias, type
// and block size also mark the data view and its dependents for
// regeneration. A refused alias or block size keeps the cell's old text.
#pragma once

#include "Applikationen/Kestrum/Manager/ExtDBTable/CInPlaceCombo.h"
#include "UiTools/EditableList/CEditCol.h"

#include <functional>

class CDBFieldBinding;

// Runs a store on the binding of a row; reports what fails.
using FieldBindingStore = std::function<void(int iRow, const std::function<bool(CDBFieldBinding&)>& fnSet)>;

class CAliasCol : public CEditCol {
public:
    CAliasCol(CEditableListCtrl* pclList, FieldBindingStore fnStore);
    bool fValidate(int iColumn, int iRow, const QString& clStrText) override;
    void vOnEndEdit(int iColumn, int iRow, const QString& clStrText) override;

private:
    FieldBindingStore m_fnStore;
};

class CRemarkCol : public CEditCol {
public:
    CRemarkCol(CEditableListCtrl* pclList, FieldBindingStore fnStore);
    void vOnEndEdit(int iColumn, int iRow, const QString& clStrText) override;

private:
    FieldBindingStore m_fnStore;
};

class CBlockSizeCol : public CEditCol {
public:
    CBlockSizeCol(CEditableListCtrl* pclList, FieldBindingStore fnStore);
    bool fValidate(int iColumn, int iRow, const QString& clStrText) override;
    void vOnEndEdit(int iColumn, int iRow, const QString& clStrText) override;

private:
    FieldBindingStore m_fnStore;
};

class CTypeCol : public CInPlaceCombo {
public:
    // The DAO type of a row's field decides the names offered.
    CTypeCol(CEditableListCtrl* pclList, FieldBindingStore fnStore, std::function<long(int iRow)> fnFieldType);
    void vOnEndEdit(int iColumn, int iRow, const QString& clStrText) override;

protected:
    void vFillComboValues(int iRow) override;

private:
    FieldBindingStore m_fnStore;
    std::function<long(int iRow)> m_fnFieldType;
};
