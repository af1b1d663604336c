/*
 * Supplies neutral defaults for the application's services and the working code of the change
 * queue. A report passes the range checks and the silent-table filter in vQueueChange, then
 * iFindQueued decides whether it is appended or merged. The queue is three parallel arrays, and a
 * hash from table and record to position serves as their index. Removing, restoring or clearing
 * entries also renews that index, since its positions are only right for the present arrays. The
 * info-line methods work separately, through the "text" property of a QObject that may be null.
 */
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"

#include "Exception/CheckReport.h"

#include <QObject>
#include <QHash>
#include <QVariant>

#include <algorithm>

namespace {

// Tables whose changes the navigation never shows.
bool fIsSilentTable(En_DbDataType eTableId)
{
    return eTableId == DBD_VariableParameter || eTableId == DBD_CodingParameter || eTableId == DBD_SDocument;
}

qint64 iKey(En_DbDataType eTableId, long lRecordId)
{
    // The table id fills the upper 32 bits and the record id the lower 32, so table 2 with record
    // 5 gives 2 * 4294967296 + 5 = 8589934597. The cast to quint32 keeps a negative record id from
    // spreading its sign bits into the table half.
    return (static_cast<qint64>(eTableId) << 32) ^ static_cast<quint32>(lRecordId);
}

void vReportInvalid(const char* pszCondition, const char* pszName, long lValue)
{
    const QByteArray baText = QStringLiteral("%1\r\nUngültiger Wert für %2 = %3.")
                                  .arg(QString::fromUtf8(pszCondition), QString::fromUtf8(pszName), QString::number(lValue))
                                  .toUtf8();
    vReportFailedCondition(baText.constData(), __FILE__, __LINE__, true);
}

} // namespace

void CApplikationInterface::vCompleteDaoException(CException&) {}
// This default queues nothing; an override has to call vQueueChange for the report to reach the
// arrays.
void CApplikationInterface::vNotifyChange(En_DbDataType, long, En_KindOfChange) {}
void CApplikationInterface::vSendChanges() {}
void CApplikationInterface::vDiscardChanges() {}
void CApplikationInterface::vRenotifyManager() {}
CDaoDatabase* CApplikationInterface::pclOpenOdbcDatabase(int, int) { return nullptr; }
QString CApplikationInterface::cStrGetPortSuffix(char) { return QStringLiteral("80"); }
long CApplikationInterface::lGetPort(char) { return 0; }
void CApplikationInterface::vRebuildNavigation() {}
void CApplikationInterface::vShowToolbarButtons(int, int) {}
int CApplikationInterface::iGetToolbarButtonState(int) { return 0; }
void CApplikationInterface::vSetSplashText(const QString&) {}
long CApplikationInterface::lAddStatusField(int, int, int, void*) { return 0; }
void CApplikationInterface::vSetStatusFieldText(long, const QString&) {}
void CApplikationInterface::vDeleteStatusField(long) {}
void CApplikationInterface::vSetBusy(int) {}
std::unique_ptr<CMenu> CApplikationInterface::pclGetNodeMenu(CTreeViewEntry*) { return nullptr; }
void CApplikationInterface::vPostMenuCommand(int) {}
bool CApplikationInterface::fHandleNodeKey(QKeyCombination, CTreeViewEntry*) { return true; }
int CApplikationInterface::iRequest(CVarDatumArray*) { return 0; }

void CApplikationInterface::vSetInfoText(const QString& clStrText)
{
    // Going through the property system spares this code the concrete class of the info line.
    if (m_pclInfoLine)
        m_pclInfoLine->setProperty("text", clStrText);
}

QString CApplikationInterface::cStrGetInfoText()
{
    return m_pclInfoLine ? m_pclInfoLine->property("text").toString() : QString();
}

void CApplikationInterface::vGetInfoText(QString& clStrText)
{
    if (m_pclInfoLine)
        clStrText = m_pclInfoLine->property("text").toString();
}

void CApplikationInterface::vQueueChange(En_DbDataType eTableIdIn, long lRecordId, En_KindOfChange eKindOfChangeIn)
{
    if (!fIsValidTableId(eTableIdIn)) {
        vReportInvalid("( eTableIdIn > DBD_First && eTableIdIn < DBD_Last )", "eTableIdIn", eTableIdIn);
        return;
    }
    // Both bounds are exclusive: KoC_First and KoC_Last themselves are rejected.
    if (eKindOfChangeIn <= KoC_First || eKindOfChangeIn >= KoC_Last) {
        vReportInvalid("( eKindOfChangeIn > KoC_First && eKindOfChangeIn < KoC_Last )", "eKindOfChangeIn", eKindOfChangeIn);
        return;
    }
    if (fIsSilentTable(eTableIdIn))
        return;

    const qsizetype i = iFindQueued(eTableIdIn, lRecordId);
    if (i < 0) {
        // Must precede the appends, because the size before them is the position the new entry
        // will get: with three entries queued, the fourth is indexed at 3.
        m_clQueueIndex.insert(iKey(eTableIdIn, lRecordId), m_clAryChangeId.size());
        m_clAryChangeKind.append(eKindOfChangeIn);
        m_clAryChangeTable.append(eTableIdIn);
        m_clAryChangeId.append(lRecordId);
        return;
    }
    const long lQueued = m_clAryChangeKind[i];
    // A repeated kind adds nothing, and deleted is final here: a record queued as deleted stays so
    // even when it is reported as new again.
    if (lQueued == eKindOfChangeIn || lQueued == KoC_Deleted)
        return;
    if (eKindOfChangeIn == KoC_Deleted) {
        if (lQueued == KoC_New) {
            // The record came and went before anybody saw it.
            m_clAryChangeKind.removeAt(i);
            m_clAryChangeTable.removeAt(i);
            m_clAryChangeId.removeAt(i);
            // Every entry behind the removed one has moved down by one, so the stored positions
            // are stale.
            vRebuildQueueIndex();
        } else {
            m_clAryChangeKind[i] = KoC_Deleted;
        }
        return;
    }
    // New, or a change of a record that is still new: it stays new.
    m_clAryChangeKind[i] = KoC_New;
}

qsizetype CApplikationInterface::iFindQueued(En_DbDataType eTableId, long lRecordId)
{
    // Differing sizes reveal that the arrays were emptied from outside. vQueueChange looks up
    // before it appends, so the index is in step again before a position is added.
    if (m_clQueueIndex.size() != m_clAryChangeId.size())
        vRebuildQueueIndex();
    return m_clQueueIndex.value(iKey(eTableId, lRecordId), -1);
}

void CApplikationInterface::vRebuildQueueIndex()
{
    m_clQueueIndex.clear();
    // The arrays must be equally long, as the length of the id array also governs the access to
    // the table array. If a record occurs twice, its last position wins.
    for (qsizetype i = 0; i < m_clAryChangeId.size(); ++i)
        m_clQueueIndex.insert(iKey(static_cast<En_DbDataType>(m_clAryChangeTable[i]), m_clAryChangeId[i]), i);
}

void CApplikationInterface::vRemoveDelivered(const QList<long>& clAryKind, const QList<long>& clAryTable,
                                             const QList<long>& clAryId)
{
    QHash<qint64, long> clDeliveredKinds;
    // The shortest list sets the limit, so lists of uneven length are not read past their end.
    for (qsizetype i = 0; i < std::min({clAryKind.size(), clAryTable.size(), clAryId.size()}); ++i)
        clDeliveredKinds.insert(iKey(static_cast<En_DbDataType>(clAryTable[i]), clAryId[i]), clAryKind[i]);
    // One pass that keeps the rest in order: a delivered queue may be long.
    QList<long> clKeptKind, clKeptTable, clKeptId;
    for (qsizetype i = 0; i < m_clAryChangeId.size(); ++i) {
        const auto itDelivered =
            clDeliveredKinds.constFind(iKey(static_cast<En_DbDataType>(m_clAryChangeTable[i]), m_clAryChangeId[i]));
        // An entry goes only if its kind is still the delivered one. A record taken as changed and
        // deleted during the delivery now holds KoC_Deleted, so it stays queued.
        if (itDelivered != clDeliveredKinds.cend() && *itDelivered == m_clAryChangeKind[i])
            continue;
        clKeptKind.append(m_clAryChangeKind[i]);
        clKeptTable.append(m_clAryChangeTable[i]);
        clKeptId.append(m_clAryChangeId[i]);
    }
    m_clAryChangeKind = std::move(clKeptKind);
    m_clAryChangeTable = std::move(clKeptTable);
    m_clAryChangeId = std::move(clKeptId);
    vRebuildQueueIndex();
}

void CApplikationInterface::vRestoreChanges(const QList<long>& clAryKind, const QList<long>& clAryTable, const QList<long>& clAryId)
{
    // Replaces the whole queue without merging, so reports queued since the lists were taken are
    // gone.
    m_clAryChangeKind = clAryKind;
    m_clAryChangeTable = clAryTable;
    m_clAryChangeId = clAryId;
    vRebuildQueueIndex();
}

void CApplikationInterface::vClearChanges()
{
    m_clAryChangeKind.clear();
    m_clAryChangeTable.clear();
    m_clAryChangeId.clear();
    m_clQueueIndex.clear();
}
