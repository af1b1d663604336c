// A table read back from an archive of itself: the set that the import's
// record classes decide on, holding each record a second time as an
// imported record, with the import id map of the read.
#pragma once

#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"

#include <memory>

class CApplikationInterface;

// Exports every record of the table into the archive file and reads the
// block back into the same table. The set stands on the first imported record.
std::unique_ptr<CDB> pclReimportedTable(CDaoDatabase& clDatabase, CApplikationInterface* pclInterface, En_DbDataType eTableId,
                                        const QString& clStrArchivePath);
// A read-only set of the table on the record with that id.
std::unique_ptr<CDB> pclRecordById(CDaoDatabase& clDatabase, En_DbDataType eTableId, long lId);
