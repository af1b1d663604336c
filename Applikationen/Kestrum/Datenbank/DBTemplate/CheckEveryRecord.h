// The walk of a consistency check: every record of the whole table that the
// caller did not list for skipping gets the record class's checks, and the
// answer is false once one check found a fault.
#pragma once

#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"

// fnCheck(bool& fConsistent) runs the Ensure steps on the current record.
template <class FnCheck>
bool fCheckEveryRecord(CDB& clRecords, long& lId, QList<qint64>* pclSkip, FnCheck fnCheck)
{
    bool fConsistent = true;
    clRecords.vOpen();
    for (; !clRecords.IsEOF(); clRecords.MoveNext()) {
        if (pclSkip && pclSkip->contains(CDB::Int64Key(clRecords.eGetTableId(), lId)))
            continue;
        fnCheck(fConsistent);
    }
    clRecords.Close();
    return fConsistent;
}
