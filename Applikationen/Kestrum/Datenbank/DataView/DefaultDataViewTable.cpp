// The replacement table a data view reads when its own data cannot be
// opened: an empty table of the project database with one text column.
#include "Applikationen/Kestrum/Datenbank/DB/CProjectDatabase.h"
#include "Applikationen/Kestrum/Datenbank/DB/CTableDeclaration.h"

namespace {

void vDeclareDefaultDataView(CTableDeclaration& clTable)
{
    clTable.vAddField(QStringLiteral("Name"), dbText, 255, 0);
}

const CProjectDatabasePart s_clDefaultDataViewPart(QStringLiteral("_DefaultDataView"), &vDeclareDefaultDataView, nullptr);

} // namespace
