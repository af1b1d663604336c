// Opening the records a relation selects for the current record of a set,
// or for all its records, keeping the set where it was.
#include "Applikationen/Kestrum/Datenbank/TableRelation/CTableRelation.h"

#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"
#include "Applikationen/Kestrum/Datenbank/DB/CMixedRecordList.h"
#include "Exception/CKestrumException.h"

namespace {

// Keeps the source set's position while the relation reads its records.
class CPositionKeeper {
public:
    CPositionKeeper(CDB& clSource, bool fAll)
        : m_clSource(clSource), m_fRestore(fAll && clSource.IsRecord()),
          m_clBookmark(m_fRestore ? clSource.GetBookmark() : COleVariant())
    {
    }
    CPositionKeeper(const CPositionKeeper&) = delete;
    CPositionKeeper& operator=(const CPositionKeeper&) = delete;
    ~CPositionKeeper()
    {
        if (m_fRestore)
            m_clSource.SetBookmark(m_clBookmark);
    }

private:
    CDB& m_clSource;
    bool m_fRestore;
    COleVariant m_clBookmark;
};

} // namespace

std::unique_ptr<CDB> CTableRelation::GetRelatingRecords(CDB* pclSource, QString* pclStrCondition, bool fAll,
                                                        CMixedRecordList* pclExclusion) const
{
    QString clStrLocalCondition;
    QString& clStrCondition = pclStrCondition ? *pclStrCondition : clStrLocalCondition;
    clStrCondition.clear();
    if (pclSource->IsEmpty())
        return nullptr;

    std::unique_ptr<CDB> pclForeign = pclSource->GetInstanceFromId(m_eForeignTable);
    if (!pclForeign)
        return nullptr;

    QString clStrValues;
    {
        CPositionKeeper clPosition(*pclSource, fAll);
        if (fAll)
            pclSource->MoveFirst();
        // One query for all source records: their values form one IN list.
        do {
            const COleVariant clValue = pclSource->GetFieldValue(m_clStrOwnField);
            // An empty reference is no reference, like 0.
            if (clValue.IsNull())
                continue;
            if (clValue.vt != VT_I4)
                THROW_KESTRUM(QStringLiteral("CTableRelation::GetRelatingRecords : %1.%2 ist kein LONG-Feld")
                                  .arg(pclSource->GetDefaultSQL(), m_clStrOwnField));
            if (clValue.lVal == 0)
                continue;
            if (!clStrValues.isEmpty())
                clStrValues += u',';
            clStrValues += QString::number(clValue.lVal);
        } while (fAll && (pclSource->MoveNext(), !pclSource->IsEOF()));
    }
    if (clStrValues.isEmpty())
        return nullptr;

    clStrCondition = QStringLiteral("%1 IN (%2").arg(m_clStrForeignField, clStrValues);
    QString clStrSql = QStringLiteral("SELECT * FROM %1 WHERE (%2))").arg(pclForeign->GetDefaultSQL(), clStrCondition);
    if (pclExclusion) {
        const QString clStrExclusion = pclExclusion->cStrDBObjectsAsSQLExclusion(m_eForeignTable);
        if (!clStrExclusion.isEmpty())
            clStrSql += QStringLiteral(" AND ") + clStrExclusion;
    }
    // In id order, the order in which the related records were made.
    pclForeign->Open(dbOpenDynaset, clStrSql + QStringLiteral(" ORDER BY ID"), 0);
    if (pclForeign->IsBOF()) {
        clStrCondition.clear();
        CDB::CloseAndDeleteDBObject(pclForeign);
        return nullptr;
    }
    return pclForeign;
}
