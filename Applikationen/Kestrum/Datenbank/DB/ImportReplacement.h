// The import's record of which record gives way to which: the decision of a
// record class that an imported record and an existing one are the same, so
// that the import keeps the existing one and points every reference at it.
#pragma once

#include <QString>

class CDB;

// The current record of clImported (a set read from an archive) is replaced
// by the current record of clExisting. Without a text the report stays
// silent; otherwise the text, "%1" the imported record's toString and "%2"
// the existing one's, goes into the replacement report.
void vReplaceImportedByExisting(CDB& clImported, CDB& clExisting, const QString& clStrReportFormat = QString());
