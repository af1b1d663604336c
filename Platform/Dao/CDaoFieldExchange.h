// Field exchange: binds the columns of a record set to members of a record
// class. A record class overrides CDaoRecordset::DoFieldExchange and calls one
// DFX_ function per column, in column order:
//
//     void CDBDocument::DoFieldExchange(CDaoFieldExchange* pFX)
//     {
//         pFX->SetFieldType(CDaoFieldExchange::outputColumn);
//         DFX_Long(pFX, "[ID]", m_lID);
//         DFX_Text(pFX, "[Name]", m_clStrName);
//     }
//
// The record set calls it once when it opens (m_nOperation is BindField) and
// keeps the addresses: after every move the members hold the current
// record's values; Update writes the members that changed since Edit, or,
// after AddNew, every member that holds a value. A NULL field reads as an
// empty text or 0 (IsFieldNull tells); an empty text member writes NULL.
#pragma once

#include "Platform/Dao/COleCurrency.h"
#include "Platform/Dao/COleDateTime.h"
#include "Platform/Dao/COleVariant.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

class CDaoRecordset;
struct CDaoCell;

// One bound member.
struct CDaoBinding {
    enum Kind { Text, Long, Int, Short, Byte, Bool, BoolInt, Double, Single, DateTime, Currency, Binary };

    QString m_strName;        // the column, without brackets
    Kind m_eKind;
    void* m_pvMember;
    int m_iColumn = -1;       // index in the record set, -1 when the set has no such column
    bool m_fNull = false;     // the field of the current record is NULL
    bool m_fDirty = false;    // marked dirty by SetFieldDirty
    bool m_fSetNull = false;  // to be written as NULL (SetFieldNull)
    // The member at Edit (or at SetFieldDirty(false)), to see what changed;
    // VT_EMPTY after AddNew: every member that holds a value is written.
    COleVariant m_clSnapshot;

    // The member's value as a field value (an empty text is NULL).
    COleVariant clValue() const;
    // Loads the member from a field value; NULL clears it.
    void vLoad(const COleVariant& clValue);
    // The same from a stored cell of a field of that DAO type, without a
    // variant in between for the usual pairs (text, numbers, dates).
    void vLoadCell(const CDaoCell& clCell, const char* pcBytes, short nType);
    // Empties the member: "", 0, false, a null date or amount, no bytes.
    void vClear();
};

class CDaoFieldExchange {
public:
    // The operations of the framework's field exchange; the record set runs BindField only.
    enum Operation : unsigned {
        AddToParameterList = 0,
        AddToSelectList = 1,
        BindField = 2,
        BindParam = 3,
        Fixup = 4,
        AllocCache = 5,
        StoreField = 6,
        LoadField = 7,
        FreeCache = 8,
        SetFieldNull = 9,
        MarkForAddNew = 10,
        MarkForEdit = 11,
        SetDirtyField = 12,
        DefaultValue = 13,
        DumpField = 14,
        MaxDFXOperation = 15
    };
    enum FieldType : unsigned { none = 0, param = 1, outputColumn = 2 };

    explicit CDaoFieldExchange(CDaoRecordset* prs) : m_prs(prs) {}

    void SetFieldType(unsigned nFieldType) { m_nFieldType = nFieldType; }
    void vBind(const char* pszName, CDaoBinding::Kind eKind, void* pvMember);

    unsigned m_nOperation = BindField;
    unsigned m_nFieldType = outputColumn;
    CDaoRecordset* m_prs;
    std::vector<CDaoBinding> m_clBindings;
};

// The size and option arguments exist for the record classes' calls; texts
// and binaries take any length the field allows.
void DFX_Text(CDaoFieldExchange* pFX, const char* pszName, QString& clValue, int nPreAllocSize = 255, unsigned long dwBindOptions = 0);
void DFX_Long(CDaoFieldExchange* pFX, const char* pszName, long& lValue);
void DFX_Long(CDaoFieldExchange* pFX, const char* pszName, int& iValue);
void DFX_Short(CDaoFieldExchange* pFX, const char* pszName, short& nValue);
void DFX_Byte(CDaoFieldExchange* pFX, const char* pszName, uint8_t& bValue);
void DFX_Bool(CDaoFieldExchange* pFX, const char* pszName, bool& fValue);
void DFX_Bool(CDaoFieldExchange* pFX, const char* pszName, int& iValue);
void DFX_Double(CDaoFieldExchange* pFX, const char* pszName, double& dValue);
void DFX_Single(CDaoFieldExchange* pFX, const char* pszName, float& fValue);
void DFX_DateTime(CDaoFieldExchange* pFX, const char* pszName, COleDateTime& clValue);
void DFX_Currency(CDaoFieldExchange* pFX, const char* pszName, COleCurrency& clValue);
void DFX_Binary(CDaoFieldExchange* pFX, const char* pszName, QByteArray& baValue, int nPreAllocSize = 255, unsigned long dwBindOptions = 0);
void DFX_LongBinary(CDaoFieldExchange* pFX, const char* pszName, QByteArray& baValue, unsigned long dwBindOptions = 0);
