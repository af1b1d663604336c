// The one place where the record classes record an import replacement.
#include "Applikationen/Kestrum/Datenbank/DB/ImportReplacement.h"

#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"
#include "Applikationen/Kestrum/Datenbank/QKArchive/CImportIdMap.h"
#include "Exception/CKestrumException.h"

void vReplaceImportedByExisting(CDB& clImported, CDB& clExisting, const QString& clStrReportFormat)
{
    CImportIdMap* pclMap = clImported.pcGetImportIdMap();
    // Only a set that read a table block has imported records to decide about.
    if (!pclMap)
        THROW_KESTRUM(QStringLiteral("Die Tabelle %1 wurde nicht aus einem Archiv gelesen").arg(clImported.GetDefaultSQL()));
    const long lImported = clImported.GetID();
    const long lExisting = clExisting.GetID();
    if (clStrReportFormat.isEmpty()) {
        pclMap->vSetReplacement(lImported, lExisting);
        return;
    }
    // Both descriptions in one pass: a "%" in a name is never taken for a placeholder.
    pclMap->vAddReplacement(lImported, lExisting, clStrReportFormat.arg(clImported.toString(), clExisting.toString()));
}
