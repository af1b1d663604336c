// The numbers the record classes pass to the record-set layer: open types and
// options, DAO field types and attributes, edit modes, find directions and the
// detail levels of the information calls. The values are those the DAO
// interface has always used, so stored and archived numbers keep their meaning.
#pragma once

#include <cstdint>

// Open types of a record set.
enum : int {
    dbOpenTable = 1,
    dbOpenDynaset = 2,
    dbOpenSnapshot = 4,
    dbOpenForwardOnly = 8,
    // Open with the record set's default type (m_nDefaultType).
    AFX_DAO_USE_DEFAULT_TYPE = -1
};

// Options of Open, Execute and CDaoDatabase::Open.
enum : int {
    dbDenyWrite = 0x1,
    dbDenyRead = 0x2,
    dbReadOnly = 0x4,
    dbAppendOnly = 0x8,
    dbInconsistent = 0x10,
    dbConsistent = 0x20,
    dbSQLPassThrough = 0x40,
    dbFailOnError = 0x80,
    dbForwardOnly = 0x100,
    dbSeeChanges = 0x200
};

// DAO field types (CDaoFieldInfo::m_nType).
using DataTypeEnum = short;
enum : short {
    dbBoolean = 1,
    dbByte = 2,
    dbInteger = 3,
    dbLong = 4,
    dbCurrency = 5,
    dbSingle = 6,
    dbDouble = 7,
    dbDate = 8,
    dbBinary = 9,
    dbText = 10,
    dbLongBinary = 11,
    dbMemo = 12
};

// Field attributes (CDaoFieldInfo::m_lAttributes).
enum : long {
    dbFixedField = 0x1,
    dbVariableField = 0x2,
    dbAutoIncrField = 0x10,
    dbUpdatableField = 0x20,
    dbDescending = 0x1
};

// Table attributes (CDaoTableDefInfo::m_lAttributes). Tables with any bit of
// dbSystemObject are the engine's own and are skipped by table listings.
enum : long {
    dbHiddenObject = 0x1,
    dbSystemObject = static_cast<long>(0x80000002u),
    dbAttachedTable = 0x40000000,
    dbAttachedODBC = 0x20000000
};

// Edit modes (CDaoRecordset::GetEditMode).
enum : short {
    dbEditNone = 0,
    dbEditInProgress = 1,
    dbEditAdd = 2
};

// Directions of CDaoRecordset::Find.
enum : long {
    AFX_DAO_NEXT = 1,
    AFX_DAO_PREV = 2,
    AFX_DAO_FIRST = 3,
    AFX_DAO_LAST = 4
};

// How much the information calls (GetFieldInfo, GetTableDefInfo) fill in.
enum : unsigned long {
    AFX_DAO_PRIMARY_INFO = 0x1,
    AFX_DAO_SECONDARY_INFO = 0x2,
    AFX_DAO_ALL_INFO = 0x4
};

// Connect text that asks CDaoWorkspace::CompactDatabase for the western code page.
inline constexpr const char* dbLangGeneral = ";LANGID=0x0409;CP=1252;COUNTRY=0";
