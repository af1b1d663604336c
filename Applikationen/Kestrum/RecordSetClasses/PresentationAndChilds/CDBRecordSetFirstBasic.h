// The slim record base of the small helper sets outside the record-class
// family: the column declaration, table check, change reports and listed
// deletion of the record base, without relations, archives and menus. Its
// change reports carry the value of the first auto-increment column.
#pragma once

#include "Applikationen/Kestrum/Datenbank/DB/CDBReportingRecordset.h"

class CDBRecordSetFirstBasic : public CDBReportingRecordset {
public:
    explicit CDBRecordSetFirstBasic(CDaoDatabase* pclDatabase) : CDBReportingRecordset(pclDatabase) {}

    // The current row's value of the first declared auto-increment column;
    // -1 when none is declared.
    long lGetAutoIncrementId();

protected:
    long lGetReportedId() override { return lGetAutoIncrementId(); }
};
