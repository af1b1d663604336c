// Connecting a data view to its database, opening its SQL, recording the
// outcome in its SOURCETABLE row and falling back to the replacement table.
#include "Applikationen/Kestrum/Datenbank/DataView/CDataView.h"

#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/DB/BatchUpdate.h"
#include "Applikationen/Kestrum/Datenbank/DBSourceTable/CDBSourceTable.h"
#include "Exception/CKestrumException.h"
#include "Exception/EngineMessages.h"
#include "Platform/Dao/CDaoDatabase.h"
#include "Platform/Dao/CDaoException.h"

// Opens a data view in two steps, connection and then SQL, and keeps DBValid and SQLValid of its
// row in line with the results. OpenDataView calls TestDataView, which calls TestDbConnect; when
// either step fails, _DefaultDataView is opened on the source table's database instead.
// m_pDatabase points either to the database held in m_pclOwnDatabase or to the source table's,
// which is only borrowed. m_pclInterface is set before the work starts, because errors are
// completed and changes sent through it. Once the set is open, the counts and IsEOF are narrowed
// by m_lRecordLimit.
CDataView::CDataView(bool fQuiet) : CDaoRecordset(nullptr), m_fQuiet(fQuiet)
{
}

CDataView::~CDataView()
{
    CloseDatabase();
}

void CDataView::vCompleteDaoDetails(CException& clException) const
{
    if (m_pclInterface)
        m_pclInterface->vCompleteDaoException(clException);
}

void CDataView::vReportError(const QString& clStrMessage, const CException& clCause)
{
    CKestrumException clError(clStrMessage, clCause);
    vLeaveOutEngineMessages(clError);
    if (m_fQuiet)
        m_clStrErrors += clError.cStrGetFullText();
    else
        clError.ReportError(MB_OK);
}

void CDataView::vSendChanges() const
{
    if (!g_fBatchUpdate && m_pclInterface)
        m_pclInterface->vSendChanges();
}

void CDataView::CloseDatabase()
{
    try {
        // The record set goes first, as it works on the database closed after it.
        if (IsOpen())
            Close();
        if (m_pclOwnDatabase)
            m_pclOwnDatabase->Close();
    } catch (CException& clError) {
        vCompleteDaoDetails(clError);
        CKestrumException(QStringLiteral("Fehler beim Schliessen der Datenbank eines Datensicht-Objekts"), clError).ReportError(MB_OK);
        return;
    }
    m_pclOwnDatabase.reset();
    // The pointer may refer to the database just released or to a borrowed one. Clearing it makes
    // a later TestDataView without a connection test report failure instead of using it.
    m_pDatabase = nullptr;
    m_fSharedDatabase = false;
    m_fDefault = false;
}

bool CDataView::TestDbConnect(CDBSourceTable* pclSourceTable)
{
    CloseDatabase();
    m_pclInterface = pclSourceTable->pcGetApplicationInterfaceOfRecord();
    bool fConnected = false;
    try {
        if (pclSourceTable->fIsOnProjectDatabase()) {
            // The database is borrowed: m_pclOwnDatabase is not set, so CloseDatabase merely
            // forgets the pointer.
            m_pDatabase = pclSourceTable->m_pDatabase;
            m_fSharedDatabase = true;
        } else {
            // A path alone or open parameters alone are enough to try the open; only when both are
            // missing is it refused.
            if (pclSourceTable->m_clStrDatabasePath.isEmpty() && pclSourceTable->m_clStrDatabaseOpenParameters.isEmpty())
                throw CKestrumException(QStringLiteral("Fehlende/falsche Angaben zu Pfad/Name und Verbindung"));
            QString clStrUnsealError;
            const QString clStrConnect = pclSourceTable->cStrGetDatabaseOpenParameters(&clStrUnsealError);
            if (!clStrUnsealError.isEmpty())
                throw CKestrumException(clStrUnsealError);
            // The new database joins the DAO workspace of the source table's database when there
            // is one. The local pointer owns it until Open has succeeded, so a failed open
            // releases it and m_pclOwnDatabase never receives it.
            auto pclDatabase = std::make_unique<CDaoDatabase>(pclSourceTable->m_pDatabase ? pclSourceTable->m_pDatabase->m_pWorkspace : nullptr);
            pclDatabase->Open(CDBSourceTable::cStrAbsoluteDatabasePath(pclSourceTable->m_clStrDatabasePath), pclSourceTable->m_fExclusive,
                              pclSourceTable->m_fReadOnly, clStrConnect);
            m_pclOwnDatabase = std::move(pclDatabase);
            m_pDatabase = m_pclOwnDatabase.get();
        }
        fConnected = true;
    } catch (CException& clError) {
        m_fSharedDatabase = false;
        CloseDatabase();
        vCompleteDaoDetails(clError);
        vReportError(QStringLiteral("Fehler beim Verbindungsaufbau zur Datenbank der Datensicht \"%1\"").arg(pclSourceTable->m_clStrName),
                     clError);
    }
    // The row is edited only when the outcome differs from the stored flag, so repeated tests with
    // the same result write nothing.
    if (fConnected != pclSourceTable->m_fDBValid)
        vStoreDBValid(pclSourceTable, fConnected);
    vSendChanges();
    return fConnected;
}

bool CDataView::TestDataView(CDBSourceTable* pclSourceTable, int nOptions, bool fTestConnection)
{
    m_pclInterface = pclSourceTable->pcGetApplicationInterfaceOfRecord();
    if (IsOpen())
        Close();
    const bool fConnected = fTestConnection ? TestDbConnect(pclSourceTable) : (m_pDatabase && m_pDatabase->IsOpen());
    bool fOpened = false;
    if (fConnected) {
        // The row's ReadOnly must enter the options before the type is chosen below, or a
        // read-only view would be opened as a dynaset.
        if (pclSourceTable->m_fReadOnly)
            nOptions |= dbReadOnly;
        const int nType = (nOptions & dbReadOnly) ? dbOpenSnapshot : dbOpenDynaset;
        try {
            Open(nType, cStrPrepareSQL(pclSourceTable->m_clStrSqlCommand), nOptions);
            fOpened = true;
        } catch (CException& clError) {
            vCompleteDaoDetails(clError);
            vReportError(QStringLiteral("Fehler beim Zugriff auf Datensicht \"%1\" :\r\n").arg(pclSourceTable->m_clStrName), clError);
        }
    }
    // A failed connection leaves fOpened false, so SQLValid is cleared then too, although the SQL
    // was never tried.
    if (fOpened != pclSourceTable->m_fSQLValid)
        vStoreSQLValid(pclSourceTable, fOpened);
    vSendChanges();
    return fOpened;
}

void CDataView::OpenDataView(CDBSourceTable* pclSourceTable, int nOptions)
{
    m_fDefault = false;
    if (TestDataView(pclSourceTable, nOptions, true))
        return;
    // Set only after the tests, since CloseDatabase, which TestDbConnect runs first, resets the
    // flag.
    m_fDefault = true;
    try {
        if (IsOpen())
            Close();
        // When only the SQL failed, the view's own database is still open. It is closed after the
        // record set and before m_pDatabase is pointed at the source table's database.
        if (m_pclOwnDatabase) {
            m_pclOwnDatabase->Close();
            m_pclOwnDatabase.reset();
        }
        m_pDatabase = pclSourceTable->m_pDatabase;
        m_fSharedDatabase = true;
        // The caller's options do not apply here: the replacement is a read-only snapshot in every
        // case.
        Open(dbOpenSnapshot, QStringLiteral("SELECT * FROM [_DefaultDataView]"), dbReadOnly);
    } catch (CException& clError) {
        vCompleteDaoDetails(clError);
        CKestrumException clWrapped(QStringLiteral("Fehler beim Öffnen der Ersatz-Datensicht"), clError);
        clWrapped.vAddPosition(QStringLiteral(__FILE__), __LINE__);
        throw clWrapped;
    }
}

void CDataView::vStoreDBValid(CDBSourceTable* pclSourceTable, bool fValid) const
{
    try {
        pclSourceTable->Edit();
        pclSourceTable->m_fDBValid = fValid;
        pclSourceTable->Update();
    } catch (CException& clError) {
        // Either Edit or Update may have failed, so the edit is cancelled only when one is really
        // pending.
        if (pclSourceTable->IsOpen() && pclSourceTable->GetEditMode() != dbEditNone)
            pclSourceTable->CancelUpdate();
        // Restores the old value in memory. This relies on the caller storing only a changed flag,
        // because only then is !fValid the former value.
        pclSourceTable->m_fDBValid = !fValid;
        vCompleteDaoDetails(clError);
        const QString clStrAction = fValid ? QStringLiteral("Setzen") : QStringLiteral("Löschen");
        CKestrumException(QStringLiteral("Fehler beim %1 von DBValid in der Datensicht \"%2\"").arg(clStrAction, pclSourceTable->m_clStrName),
                          clError)
            .ReportError(MB_OK);
    }
}

void CDataView::vStoreSQLValid(CDBSourceTable* pclSourceTable, bool fValid) const
{
    try {
        pclSourceTable->Edit();
        pclSourceTable->m_fSQLValid = fValid;
        pclSourceTable->Update();
    } catch (CException& clError) {
        if (pclSourceTable->IsOpen() && pclSourceTable->GetEditMode() != dbEditNone)
            pclSourceTable->CancelUpdate();
        // As in vStoreDBValid, the negation is the former value only because the caller stores
        // nothing but changes.
        pclSourceTable->m_fSQLValid = !fValid;
        vCompleteDaoDetails(clError);
        CKestrumException(QStringLiteral("Fehler beim Setzen des Validitäts-Status einer Datensicht"), clError).ReportError(MB_OK);
    }
}

bool CDataView::IsEmpty()
{
    // The base class's IsEOF is asked on purpose: the own one is also true once the record limit
    // is reached, which says nothing about whether there are records.
    return !IsOpen() || (IsBOF() && CDaoRecordset::IsEOF());
}

long CDataView::GetRecordCount()
{
    return lWithinRecordLimit(CDaoRecordset::GetRecordCount());
}

long CDataView::lCountRecords()
{
    return lWithinRecordLimit(CDaoRecordset::lCountRecords());
}

long CDataView::lWithinRecordLimit(long lCount) const
{
    // With a limit of 100, a count of 250 becomes 100 and a count of 40 stays; a limit of 0 leaves
    // every count as it is.
    return m_lRecordLimit > 0 && lCount > m_lRecordLimit ? m_lRecordLimit : lCount;
}

bool CDataView::IsEOF() const
{
    if (CDaoRecordset::IsEOF())
        return true;
    // The position is only read, but the record set's accessor is not const.
    return m_lRecordLimit > 0 && const_cast<CDataView*>(this)->GetAbsolutePosition() >= m_lRecordLimit;
}

QString CDataView::GetFieldValue(const QString& clStrName, OP_FIELDVALUETYPE eType)
{
    COleVariant clValue;
    GetFieldValue(clStrName, clValue);
    return cStrOleVariant2Kestrum(clValue, eType);
}

QString CDataView::GetFieldValue(int nIndex, OP_FIELDVALUETYPE eType)
{
    const char* pcBytes = nullptr;
    short nType = 0;
    // A cell at hand is converted directly and spares the variant; without one the value takes the
    // same way as in the overload by name. Both ways must give the same text, so a changed
    // conversion rule has to be changed in both.
    if (const CDaoCell* pclCell = pclCurrentCell(nIndex, pcBytes, nType))
        return cStrCell2Kestrum(*pclCell, pcBytes, nType, eType);
    COleVariant clValue;
    GetFieldValue(nIndex, clValue);
    return cStrOleVariant2Kestrum(clValue, eType);
}
