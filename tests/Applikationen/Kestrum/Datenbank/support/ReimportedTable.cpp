// Reading a table back from an archive of itself, for the tests of the
// record classes' import decisions.
#include "ReimportedTable.h"

#include "Applikationen/Kestrum/Datenbank/QKArchive/CQKArchive.h"
#include "BasicTools/CGZipFile.h"
#include "Exception/CKestrumException.h"

// Dumps a table into an archive file and loads that file into the same table again, leaving the
// originals beside their copies. Writing must be finished before reading starts, as both use the
// same path. The export runs without an interface; only the import gets the caller's.
std::unique_ptr<CDB> pclReimportedTable(CDaoDatabase& clDatabase, CApplikationInterface* pclInterface, En_DbDataType eTableId,
                                        const QString& clStrArchivePath)
{
    {
        CGZipFile clFile(clStrArchivePath, CFile::modeCreate | CFile::modeWrite);
        CQKArchive clArchive(&clFile, false);
        std::unique_ptr<CDB> pclRecords = CDB::GetInstanceFromId(eTableId, &clDatabase, nullptr);
        pclRecords->Open(dbOpenSnapshot);
        pclRecords->vDumpRecords(clArchive);
        clArchive.vWriteEndMark();
        // The end mark must be written while the archive is open, and the archive closed before
        // the file beneath it.
        clArchive.clGetArchive().Close();
        clFile.Close();
    }
    CGZipFile clFile(clStrArchivePath, CFile::modeRead);
    CQKArchive clArchive(&clFile, true);
    // Reading the table id moves the archive on to the records that vLoadRecords expects; another
    // table's block ends in an exception.
    if (clArchive.wReadNextTableId() != eTableId)
        THROW_KESTRUM(QStringLiteral("Testarchiv ohne Tabelle %1").arg(eTableId));
    std::unique_ptr<CDB> pclImported = CDB::GetInstanceFromId(eTableId, &clDatabase, pclInterface);
    pclImported->vLoadRecords(clArchive);
    clArchive.clGetArchive().Close();
    pclImported->FindFirst(QStringLiteral("ID = %1").arg(pclImported->m_lFirstImportedId));
    return pclImported;
}

std::unique_ptr<CDB> pclRecordById(CDaoDatabase& clDatabase, En_DbDataType eTableId, long lId)
{
    std::unique_ptr<CDB> pclRecord = CDB::GetInstanceFromId(eTableId, &clDatabase, nullptr);
    // An id that does not exist gives an empty set, not an error.
    pclRecord->Open(dbOpenDynaset, QStringLiteral("SELECT * FROM %1 WHERE ID = %2").arg(pclRecord->GetDefaultSQL(), QString::number(lId)), dbReadOnly);
    return pclRecord;
}
