/*
 * Passes finished cell edits of the property list on to the field bindings. Alias, comment and
 * block size read the ended text back from the list, because the text handed to vOnEndEdit may
 * have been refused or abandoned, while the type column uses the text it is given. All four then
 * hand m_fnStore a setter for the row's binding. The setter's result tells whether the change
 * calls for marking, so an unchanged value answers false.
 */
#include "Applikationen/Kestrum/Manager/ExtDBTable/CFieldPropertyColumns.h"

#include "Applikationen/Kestrum/Datenbank/DBFieldBinding/CDBFieldBinding.h"
#include "Applikationen/Kestrum/Manager/ExtDBTable/CExtDBTableDefinition.h"
#include "BasicTools/CInteraction.h"
#include "Platform/System/MessageBoxTypes.h"
#include "UiTools/EditableList/CEditableListCtrl.h"

namespace {

// CAliasCol::fValidate reads the aliases of the other rows from this fixed column and ignores the
// column it is given, so the number must match the place of the alias column in the list.
constexpr int s_iAliasColumn = 1;

// What the cell holds once the edit ended: the typed text, or the old one
// after Escape or a refusal. The editor hands over what was typed in every case.
QString cStrEndedText(const CEditableListCtrl& clList, int iColumn, int iRow)
{
    return clList.cStrGetItemText(iColumn, iRow);
}

} // namespace

CAliasCol::CAliasCol(CEditableListCtrl* pclList, FieldBindingStore fnStore)
    : CEditCol(QStringLiteral("Feldaliasname"), pclList), m_fnStore(std::move(fnStore))
{
}

bool CAliasCol::fValidate(int, int iRow, const QString& clStrText)
{
    QStringList clStrAryOthers;
    // The edited row is left out, or an alias confirmed unchanged would be compared with itself.
    // With three rows and iRow 1, the aliases of rows 0 and 2 are collected.
    for (int i = 0; i < m_pclList->iGetRowCount(); ++i)
        if (i != iRow)
            clStrAryOthers << m_pclList->cStrGetItemText(s_iAliasColumn, i);
    const QString clStrRefusal = CExtDBTableDefinition::cStrAliasRefusal(clStrText, clStrAryOthers);
    if (clStrRefusal.isEmpty())
        return true;
    CInteraction::instance().iMessageBox(clStrRefusal, MB_OK);
    return false;
}

void CAliasCol::vOnEndEdit(int iColumn, int iRow, const QString&)
{
    const QString clStrText = cStrEndedText(*m_pclList, iColumn, iRow);
    // The setter captures the local text by reference, so the store has to run it before it
    // returns and must not keep it.
    m_fnStore(iRow, [&](CDBFieldBinding& clBinding) {
        if (clBinding.m_clStrName == clStrText)
            return false;
        clBinding.m_clStrName = clStrText;
        return true;
    });
}

CRemarkCol::CRemarkCol(CEditableListCtrl* pclList, FieldBindingStore fnStore)
    : CEditCol(QStringLiteral("Kommentar"), pclList), m_fnStore(std::move(fnStore))
{
}

void CRemarkCol::vOnEndEdit(int iColumn, int iRow, const QString&)
{
    const QString clStrText = cStrEndedText(*m_pclList, iColumn, iRow);
    // A comment changes no generated file: the store marks nothing.
    m_fnStore(iRow, [&](CDBFieldBinding& clBinding) {
        clBinding.m_clStrRemark = clStrText;
        return false;
    });
}

CBlockSizeCol::CBlockSizeCol(CEditableListCtrl* pclList, FieldBindingStore fnStore)
    : CEditCol(QStringLiteral("Dateiblockgrösse"), pclList), m_fnStore(std::move(fnStore))
{
}

bool CBlockSizeCol::fValidate(int, int, const QString& clStrText)
{
    long lBlockSize = 0;
    // Only readability counts here; the number is dropped and vOnEndEdit reads it again from the
    // cell. Unlike a refused alias, a refused size shows no message from here.
    return CExtDBTableDefinition::fReadBlockSize(clStrText, lBlockSize);
}

void CBlockSizeCol::vOnEndEdit(int iColumn, int iRow, const QString&)
{
    long lBlockSize = 0;
    if (!CExtDBTableDefinition::fReadBlockSize(cStrEndedText(*m_pclList, iColumn, iRow), lBlockSize))
        return;
    m_fnStore(iRow, [&](CDBFieldBinding& clBinding) {
        if (clBinding.m_lBlockSize == lBlockSize)
            return false;
        clBinding.m_lBlockSize = lBlockSize;
        return true;
    });
}

CTypeCol::CTypeCol(CEditableListCtrl* pclList, FieldBindingStore fnStore, std::function<long(int iRow)> fnFieldType)
    : CInPlaceCombo(QStringLiteral("Datentyp"), pclList), m_fnStore(std::move(fnStore)), m_fnFieldType(std::move(fnFieldType))
{
}

void CTypeCol::vFillComboValues(int iRow)
{
    // Offers only the names that fit the field type of this row. The list is already empty at this
    // point, because vShow clears it before each fill.
    addItems(CExtDBTableDefinition::cStrAryTypeNamesFor(m_fnFieldType(iRow)));
}

void CTypeCol::vOnEndEdit(int, int iRow, const QString& clStrText)
{
    // The given text can be used directly: CInPlaceCombo::focusOutEvent does not call this method
    // after Escape.
    const long lType = CExtDBTableDefinition::lTypeOfName(clStrText);
    m_fnStore(iRow, [&](CDBFieldBinding& clBinding) {
        if (clBinding.m_lType == lType)
            return false;
        clBinding.m_lType = lType;
        return true;
    });
}
