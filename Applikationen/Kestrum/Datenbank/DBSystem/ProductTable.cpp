// The product table "Telluvo": one row with the date and the number of the
// last online update, which the update hooks read and write.
#include "Applikationen/Kestrum/Datenbank/DB/CProjectDatabase.h"
#include "Applikationen/Kestrum/Datenbank/DB/CTableDeclaration.h"
#include "Platform/Dao/COleVariant.h"

namespace {

void vDeclareProductTable(CTableDeclaration& clTable)
{
    clTable.vAddField(QStringLiteral("UpdateDate"), dbDate, 8, 0);
    clTable.vAddField(QStringLiteral("UpdateVersion"), dbLong, 4, 0);
}

// A new installation has had no update: no date, number 0.
void vAddProductRow(CDaoDatabase& clDatabase)
{
    CProjectDatabase::vAddShippedRow(clDatabase, QStringLiteral("Telluvo"),
                                     {{"UpdateDate", COleVariant::Null()}, {"UpdateVersion", COleVariant(0L)}});
}

} // namespace

static const CProjectDatabasePart s_clProductTablePart(QStringLiteral("Telluvo"), &vDeclareProductTable, &vAddProductRow);
