/*
 * Lets the DAO record set do the storing and adds a change notice around it. AddNew and Edit leave
 * the kind of change in m_eEditMode, and Update passes it on with the table id and the record id
 * once the row is stored. The listed deletion ends in Delete for each id found, so it reports in
 * the same way. Opening runs from vCreateAndOrOpen, which checks the declared table, to vOpen,
 * which picks the SQL.
 */
#include "Applikationen/Kestrum/Datenbank/DB/CDBReportingRecordset.h"

#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CDefaultSettingsAccess.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/DBSettingIds.h"
#include "Exception/CKestrumException.h"

namespace {

// The engine flag of the process: determined by the first object that has an interface.
bool s_fDao360Known = false;
bool s_fDao360 = false;

} // namespace

CDBReportingRecordset::CDBReportingRecordset(CDaoDatabase* pclDatabase) : CDaoRecordset(pclDatabase)
{
    m_nDefaultType = dbOpenDynaset;
}

CDBReportingRecordset::~CDBReportingRecordset()
{
    if (IsOpen())
        Close();
}

void CDBReportingRecordset::vInit(CDaoDatabase* pclDatabase, CApplikationInterface* pclApplicationInterface)
{
    m_pDatabase = pclDatabase;
    m_pclApplicationInterface = pclApplicationInterface;
}

void CDBReportingRecordset::AddNew()
{
    m_eEditMode = KoC_New;
    CDaoRecordset::AddNew();
}

void CDBReportingRecordset::Edit()
{
    m_eEditMode = KoC_Modified;
    CDaoRecordset::Edit();
}

void CDBReportingRecordset::Update()
{
    CDaoRecordset::Update();
    if (!m_pclApplicationInterface)
        return;
    // The record just added is the last of the set; callers read its id next.
    if (m_eEditMode == KoC_New)
        MoveLast();
    m_pclApplicationInterface->vNotifyChange(m_eTableId, lGetReportedId(), static_cast<En_KindOfChange>(m_eEditMode));
    m_eEditMode = 0;
}

void CDBReportingRecordset::Delete()
{
    m_eEditMode = KoC_Deleted;
    // The notice precedes the base call because lGetReportedId is asked while the set still stands
    // on the record.
    if (m_pclApplicationInterface)
        m_pclApplicationInterface->vNotifyChange(m_eTableId, lGetReportedId(), KoC_Deleted);
    CDaoRecordset::Delete();
}

void CDBReportingRecordset::vProDelete(MyCArray<long, long>*) {}

void CDBReportingRecordset::vDelete(MyCArray<long, long>* pclIds)
{
    // The hook runs before the null test, so an override has to cope with a null list.
    vProDelete(pclIds);
    if (!pclIds)
        return;
    for (long lId : *pclIds)
        if (FindFirst(QStringLiteral("ID = %1").arg(lId)))
            Delete();
}

void CDBReportingRecordset::vDelete(long lId)
{
    // Wrapping the single id in a list sends it through the virtual overload, so vProDelete and
    // overrides of the list deletion apply to it too.
    MyCArray<long, long> clIds{lId};
    vDelete(&clIds);
}

void CDBReportingRecordset::vOpen(const QString& clStrSql)
{
    try {
        Open(m_nDefaultType, clStrSql.isEmpty() ? GetDefaultSQL() : clStrSql, 0);
    } catch (const CException& e) {
        THROW_KESTRUM_WRAPPED(QStringLiteral("Fehler beim Öffnen der Datenbanktabelle(n) %1.\r\n").arg(GetDefaultSQL()), e);
    }
}

void CDBReportingRecordset::vCreateAndOrOpen(const QString& clStrSql)
{
    // A set that is already open stays as it is, and clStrSql is then ignored.
    if (IsOpen())
        return;
    if (!m_clStrTableName.isEmpty() && !fCheckAndOrCreateTable())
        THROW_KESTRUM(QStringLiteral("Fehler beim Erstellen der Datenbanktabelle(n) %1.").arg(GetDefaultSQL()));
    vOpen(clStrSql);
}

bool CDBReportingRecordset::fUsesDao360() const
{
    if (s_fDao360Known)
        return s_fDao360;
    // Without an interface the question stays open for a later object.
    if (!m_pclApplicationInterface)
        return false;
    // An interface without settings counts as "no", and that answer is also kept for the rest of
    // the process.
    s_fDao360 = m_pclApplicationInterface->m_pclSettings && m_pclApplicationInterface->m_pclSettings->dwGetDWord(DBSetting::Dao360) != 0;
    s_fDao360Known = true;
    return s_fDao360;
}
