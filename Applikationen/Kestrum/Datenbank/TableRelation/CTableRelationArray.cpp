/*
 * Fills and reads the owned list of relations: adding first searches for an equal one, and the
 * index it returns is the position the lookup takes, which stays valid until the list is cleared
 * because relations are only appended.
 */
#include "Applikationen/Kestrum/Datenbank/TableRelation/CTableRelationArray.h"

int CTableRelationArray::AddRelation(const QString& clStrOwnField, En_DbDataType eForeignTable, const QString& clStrForeignField)
{
    for (size_t i = 0; i < m_apclRelations.size(); ++i) {
        const CTableRelation& clRelation = *m_apclRelations[i];
        if (clRelation.GetForeignTableId() == eForeignTable
            && clRelation.cStrGetOwnField().compare(clStrOwnField, Qt::CaseInsensitive) == 0
            && clRelation.cStrGetForeignField().compare(clStrForeignField, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    }
    m_apclRelations.push_back(std::make_unique<CTableRelation>(clStrOwnField, eForeignTable, clStrForeignField));
    // With two relations stored, a new one lands at position 2.
    return GetRelationCount() - 1;
}

CTableRelation* CTableRelationArray::GetRelation(int iIndex) const
{
    // A negative index must be caught here, since the cast to size_t would turn it into a huge
    // position.
    if (iIndex < 0 || iIndex >= GetRelationCount())
        return nullptr;
    return m_apclRelations[static_cast<size_t>(iIndex)].get();
}
