#include "Applikationen/Kestrum/Datenbank/DB/CProjectDatabase.h"

#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"
#include "Applikationen/Kestrum/Datenbank/FileCollection/CImportJournal.h"
#include "Applikationen/Kestrum/Datenbank/FileCollection/CUnpackWorkspaces.h"
#include "Applikationen/Kestrum/Datenbank/TableRelation/CRelationIndexes.h"
#include "BasicTools/CKestrumPathHandler.h"
#include "Exception/CKestrumException.h"
#include "Platform/Dao/CDaoDatabase.h"
#include "Platform/Dao/CDaoRecordset.h"
#include "Platform/Dao/CDaoWorkspace.h"
#include "Platform/Dao/DaoFileMaintenance.h"

#include <QFile>
#include <QUuid>

#include <algorithm>
#include <unistd.h>
#include <vector>

namespace {

std::vector<CProjectDatabasePart*>& aclParts()
{
    static std::vector<CProjectDatabasePart*> s_aclParts;
    return s_aclParts;
}

// A table a part declares, checked against the new database.
class CShippedTable : public CTableDeclaration {
public:
    explicit CShippedTable(CDaoDatabase& clDatabase) : m_clDatabase(clDatabase) {}

protected:
    CDaoDatabase* pclGetDeclaredDatabase() const override { return &m_clDatabase; }

private:
    CDaoDatabase& m_clDatabase;
};

// Whether the file's bytes are on the disk.
bool fSyncToDisk(const QString& clStrFile)
{
    QFile clFile(clStrFile);
    return clFile.open(QIODevice::ReadOnly) && ::fdatasync(clFile.handle()) == 0;
}

void vCheckOrFail(CTableDeclaration& clTable)
{
    if (!clTable.fCheckAndOrCreateTable())
        THROW_KESTRUM(QStringLiteral("Fehler beim Erstellen der Datenbanktabelle(n) [%1].").arg(clTable.m_clStrTableName));
}

} // namespace

CProjectDatabasePart::CProjectDatabasePart(const QString& clStrTableName, FnDeclare pfnDeclare, FnAddRows pfnAddRows)
    : m_clStrTableName(clStrTableName), m_pfnDeclare(pfnDeclare), m_pfnAddRows(pfnAddRows)
{
    aclParts().push_back(this);
}

CProjectDatabasePart::~CProjectDatabasePart()
{
    std::erase(aclParts(), this);
}

void CProjectDatabase::vOpen(CDaoDatabase& clDatabase, const QString& clStrPath, bool fExclusive, bool fReadOnly,
                             const CKestrumPathHandler* pclPaths)
{
    if (!QFile::exists(clStrPath)) {
        vCreate(clDatabase, clStrPath);
        if (fExclusive || fReadOnly) {
            clDatabase.Close();
            clDatabase.Open(clStrPath, fExclusive, fReadOnly);
        }
    } else {
        clDatabase.Open(clStrPath, fExclusive, fReadOnly);
    }
    // Before anything else: the files of an import that was killed are
    // brought in line with its records. A kill after its journal went, before
    // its unpack folders did, leaves them with no journal to name them.
    if (!fReadOnly) {
        CImportJournal::vRecover(clDatabase);
        if (pclPaths && !pclPaths->cStrGetTempDirectory().isEmpty())
            CUnpackWorkspaces::vRemoveUnowned(CUnpackWorkspaces::cStrRoot(pclPaths->cStrGetTempDirectory()));
    }
}

void CProjectDatabase::vCreate(CDaoDatabase& clDatabase, const QString& clStrPath)
{
    // Built under a name of its own and renamed when complete, so that a
    // failure never leaves a half-made project database behind. It is synced
    // once, when complete: it takes its place only with its bytes on the disk.
    const QString clStrBuilding =
        QStringLiteral("%1.%2.neu").arg(clStrPath, QUuid::createUuid().toString(QUuid::Id128));
    try {
        clDatabase.vCreateForBuilding(clStrBuilding);
        vFillNewDatabase(clDatabase);
        clDatabase.Close();
        if (!fSyncToDisk(clStrBuilding))
            THROW_KESTRUM(QStringLiteral("Die neue Projektdatenbank %1 konnte nicht auf den Datenträger geschrieben werden.").arg(clStrBuilding));
        // A log or index left beside the name (its file gone) would be
        // replayed onto the new database and damage it.
        if (!DaoFileMaintenance::fRemoveDatabaseFile(clStrPath) || !QFile::rename(clStrBuilding, clStrPath))
            THROW_KESTRUM(QStringLiteral("Die neue Projektdatenbank konnte nicht unter %1 abgelegt werden.").arg(clStrPath));
    } catch (const CException& e) {
        if (clDatabase.IsOpen())
            clDatabase.Close();
        QFile::remove(clStrBuilding);
        THROW_KESTRUM_WRAPPED(QStringLiteral("Fehler beim Anlegen der Projektdatenbank %1").arg(clStrPath), e);
    }
    clDatabase.Open(clStrPath);
}

void CProjectDatabase::vAddShippedRow(CDaoDatabase& clDatabase, const QString& clStrTable,
                                      std::initializer_list<std::pair<const char*, COleVariant>> aclValues)
{
    CDaoRecordset clRows(&clDatabase);
    clRows.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM %1 WHERE ID = 0").arg(clStrTable));
    QStringList clStrAryColumns;
    for (short i = 0; i < clRows.GetFieldCount(); ++i) {
        CDaoFieldInfo clInfo;
        clRows.GetFieldInfo(i, clInfo);
        clStrAryColumns << clInfo.m_strName;
    }
    for (const auto& [pszColumn, clValue] : aclValues)
        if (!clStrAryColumns.contains(QLatin1String(pszColumn), Qt::CaseInsensitive))
            return;
    clRows.AddNew();
    for (const auto& [pszColumn, clValue] : aclValues)
        clRows.SetFieldValue(QLatin1String(pszColumn), clValue);
    clRows.Update();
}

void CProjectDatabase::vFillNewDatabase(CDaoDatabase& clDatabase)
{
    CDaoWorkspace* pclWorkspace = clDatabase.m_pWorkspace;
    pclWorkspace->BeginTrans();
    try {
        for (En_DbDataType eTableId : CDB::clGetCheckOrder()) {
            std::unique_ptr<CDB> pclRecord = CDB::GetInstanceFromId(eTableId, &clDatabase, nullptr);
            if (pclRecord && !pclRecord->m_clStrTableName.isEmpty())
                vCheckOrFail(*pclRecord);
        }
        for (CProjectDatabasePart* pclPart : aclParts()) {
            if (pclPart->m_clStrTableName.isEmpty() || !pclPart->m_pfnDeclare)
                continue;
            CShippedTable clTable(clDatabase);
            clTable.m_clStrTableName = pclPart->m_clStrTableName;
            pclPart->m_pfnDeclare(clTable);
            if (!clTable.fDoesTableExist())
                vCheckOrFail(clTable);
        }
        CRelationIndexes::vCreateAll(clDatabase);
        for (CProjectDatabasePart* pclPart : aclParts())
            if (pclPart->m_pfnAddRows)
                pclPart->m_pfnAddRows(clDatabase);
        pclWorkspace->CommitTrans();
    } catch (...) {
        pclWorkspace->Rollback();
        throw;
    }
}
