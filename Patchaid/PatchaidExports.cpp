#include "Patchaid/PatchaidExports.h"

#include "BasicTools/CFileVersionInfo.h"
#include "BasicTools/CPathHandler.h"
#include "Exception/CKestrumException.h"
#include "Patchaid/CKonvertDb.h"
#include "Patchaid/PostUpdateManagers.h"
#include "Platform/Dao/CDaoDatabase.h"
#include "Platform/Dao/CDaoRecordset.h"
#include "Platform/Dao/CDaoTableDef.h"
#include "Platform/Dao/COleDateTime.h"
#include "Platform/System/SharedLibraryByName.h"

#include <QDir>
#include <QProcess>

#include <cstring>

namespace {

// The first row of the product table's column, open for reading or editing;
// false without a row, or without the table (a database older than the table).
bool fOpenProductRow(CDaoRecordset& clRows, const char* pszColumn)
{
    if (!CKonvertDb::fTableExists(*clRows.m_pDatabase, QStringLiteral("Telluvo")))
        return false;
    clRows.Open(dbOpenDynaset, QStringLiteral("SELECT %1 FROM Telluvo").arg(QLatin1String(pszColumn)));
    return !clRows.IsEOF();
}

// The row the bookkeeping writes into: a database made before the product
// table gets it, with its one row, before an update records itself.
void vEnsureProductRow(CDaoDatabase& clDatabase)
{
    if (!CKonvertDb::fTableExists(clDatabase, QStringLiteral("Telluvo"))) {
        CDaoTableDef clTable(&clDatabase);
        clTable.Create(QStringLiteral("Telluvo"));
        clTable.CreateField(QStringLiteral("ID"), dbLong, 4, dbAutoIncrField);
        clTable.CreateField(QStringLiteral("UpdateDate"), dbDate, 8, dbUpdatableField);
        clTable.CreateField(QStringLiteral("UpdateVersion"), dbLong, 4, dbUpdatableField);
        clTable.Append();
    }
    if (!clDatabase.fHasRows(QStringLiteral("SELECT * FROM Telluvo"), {}))
        clDatabase.Execute(QStringLiteral("INSERT INTO Telluvo (UpdateVersion) VALUES (0)"));
}

bool fReadProductValue(CDaoDatabase* pclDatabase, const char* pszColumn, COleVariant& clValue)
{
    CDaoRecordset clRows(pclDatabase);
    if (!fOpenProductRow(clRows, pszColumn))
        return false;
    clValue = clRows.GetFieldValue(0);
    return true;
}

int iWriteProductValue(CDaoDatabase* pclDatabase, const char* pszColumn, const COleVariant& clValue)
{
    vEnsureProductRow(*pclDatabase);
    CDaoRecordset clRows(pclDatabase);
    if (!fOpenProductRow(clRows, pszColumn))
        return 0;
    clRows.Edit();
    clRows.SetFieldValue(QLatin1String(pszColumn), clValue);
    clRows.Update();
    return 1;
}

} // namespace

extern "C" {

int fGetVersion(CDaoDatabase*, char* pszVersion256)
{
    // The installed version is the data-model library's.
    CFileVersionInfo clVersion;
    const QString clStrLibrary = cStrFindSharedLibrary(CPathHandler().cStrGetSharedDllDirectory(), QStringLiteral("DB"));
    QString clStrText = !clStrLibrary.isEmpty() && clVersion.fRead(clStrLibrary)
                            ? QStringLiteral("Version ") + clVersion.cStrGetValue(QStringLiteral("FileVersion"))
                            : QString();
    if (clStrText.trimmed() == QLatin1String("Version"))
        clStrText.clear();
    const QByteArray baText = (clStrText.isEmpty() ? QStringLiteral("Unbekannte Version") : clStrText).toLatin1().left(255);
    std::memset(pszVersion256, 0, 256);
    std::memcpy(pszVersion256, baText.constData(), size_t(baText.size()));
    return 1;
}

int fGetUpdateDate(CDaoDatabase* pclDatabase, COleDateTime* pclDate)
{
    COleVariant clValue;
    if (!fReadProductValue(pclDatabase, "UpdateDate", clValue))
        return 0;
    *pclDate = COleDateTime(clValue.IsNull() ? 0.0 : clValue.dGetDouble());
    if (clValue.IsNull())
        pclDate->SetStatus(COleDateTime::null);
    return 1;
}

int fSetUpdateDate(CDaoDatabase* pclDatabase, COleDateTime* pclDate)
{
    return iWriteProductValue(pclDatabase, "UpdateDate", COleVariant(*pclDate));
}

int fGetUpdateVersion(CDaoDatabase* pclDatabase, int* piVersion)
{
    COleVariant clValue;
    if (!fReadProductValue(pclDatabase, "UpdateVersion", clValue))
        return 0;
    *piVersion = clValue.IsNull() ? 0 : int(clValue.dGetDouble());
    return 1;
}

int fSetUpdateVersion(CDaoDatabase* pclDatabase, int* piVersion)
{
    return iWriteProductValue(pclDatabase, "UpdateVersion", COleVariant(long(*piVersion)));
}

int fPreUpdate(CDaoDatabase* pclDatabase, int*)
{
    try {
        return CKonvertDb().fUpdateDatabase(*pclDatabase) ? 1 : 0;
    } catch (const CException& e) {
        throw CKestrumException(QStringLiteral("Fehler beim Versionsupdate der Kestrum.mdb"), e);
    }
}

int fPostUpdate(CDaoDatabase* pclDatabase, int* piVersionPair)
{
    // The engine switch writes its registry scripts beside itself; its result is not waited for.
    CPathHandler clPaths;
    const QString clStrTemp = clPaths.cStrGetTempDirectory();
    QDir().mkpath(clStrTemp);
    QProcess::startDetached(QDir(clStrTemp).filePath(QStringLiteral("Engineswitch")), {}, clStrTemp);
    if (piVersionPair[1] > 8)
        vAddRecordFormManager(*pclDatabase);
    return 1;
}

int fPreRollback(CDaoDatabase* pclDatabase, int*)
{
    try {
        return CKonvertDb().fRollbackDatabase(*pclDatabase) ? 1 : 0;
    } catch (const CException& e) {
        throw CKestrumException(QStringLiteral("Fehler beim Versionsrollback der Kestrum.mdb"), e);
    }
}

int fPostRollback(CDaoDatabase*, int*)
{
    return 1;
}

void vImport()
{
}

} // extern "C"
