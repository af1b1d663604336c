// After the grid wrote to a data view's database, every data view that
// reads the same database shows out-of-date data files: those on the same
// database file, or, for an ODBC source, those whose open parameters name
// the same DSN. They are marked for regeneration with their dependents.
#pragma once

#include <QString>

class CApplikationInterface;
class CDBSourceTable;
class CDaoDatabase;

namespace CSameDatabaseViews {

// The DSN the open parameters name: of the first ";"-part that, without
// blanks and lower-cased, holds "dsn" and "=", the text after the "=";
// empty when no part does.
QString cStrDsnValue(const QString& clStrOpenParameters);
// Marks the data views on the database of the shown one (itself included),
// with their dependents, as invalid; the open parameters are compared in
// clear, as the data views open them.
void vMark(const CDBSourceTable& clShown, CDaoDatabase* pclProjectDatabase, CApplikationInterface* pclInterface);
// vMark, then regenerates what is marked; a failure is reported, not thrown.
void vInvalidate(const CDBSourceTable& clShown, CDaoDatabase* pclProjectDatabase, CApplikationInterface* pclInterface);

} // namespace CSameDatabaseViews
