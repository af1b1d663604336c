// The information records of table definitions and fields, as the
// information calls fill them (GetTableDefInfo, GetFieldInfo) and as
// CreateField and CDaoTableDef::Create take them.
#pragma once

#include "Platform/Dao/COleDateTime.h"

#include <QString>

#include <vector>

// One field: what a table definition declares, or what a record set's column is.
struct CDaoFieldInfo {
    QString m_strName;
    short m_nType = 0;           // dbText, dbLong, ... (DaoConstants.h)
    long m_lSize = 0;            // characters for text, bytes otherwise; 0 for memo and long binary
    long m_lAttributes = 0;      // dbAutoIncrField, dbUpdatableField, dbFixedField, dbVariableField
    short m_nOrdinalPosition = 0;
    bool m_bRequired = false;
    bool m_bAllowZeroLength = false;
    long m_lCollatingOrder = 0;
    QString m_strForeignName;
    QString m_strSourceField;    // the table column a record-set column comes from
    QString m_strSourceTable;
    QString m_strValidationRule; // kept, not enforced
    QString m_strValidationText;
    QString m_strDefaultValue;   // a Jet expression: "0", "\"VBScript\""
};

// One table.
struct CDaoTableDefInfo {
    QString m_strName;
    bool m_bUpdatable = true;
    long m_lAttributes = 0;      // dbSystemObject for the engine's own tables
    COleDateTime m_dateCreated;
    COleDateTime m_dateLastUpdated;
    QString m_strSrcTableName;
    QString m_strConnect;
    QString m_strValidationRule;
    QString m_strValidationText;
    long m_lRecordCount = 0;     // filled with AFX_DAO_SECONDARY_INFO and above
};

// One field of an index.
struct CDaoIndexFieldInfo {
    QString m_strName;
    bool m_bDescending = false;
};

// One index of a table. A primary index is also unique; ignoring nulls
// leaves rows with a null in an index field out of it (so they never clash).
// Clustered, foreign and the distinct count are not kept (always false, 0).
struct CDaoIndexInfo {
    QString m_strName;
    std::vector<CDaoIndexFieldInfo> m_clFields;
    bool m_bPrimary = false;
    bool m_bUnique = false;
    bool m_bClustered = false;
    bool m_bIgnoreNulls = false;
    bool m_bRequired = false;    // kept, not enforced
    bool m_bForeign = false;
    long m_lDistinctCount = 0;
};
