// The relations of one record class for one relation kind; it owns its
// relations and keeps each (foreign table, own column, foreign column) once.
#pragma once

#include "Applikationen/Kestrum/Datenbank/TableRelation/CTableRelation.h"

#include <memory>
#include <vector>

class CTableRelationArray {
public:
    CTableRelationArray() = default;
    CTableRelationArray(const CTableRelationArray&) = delete;
    CTableRelationArray& operator=(const CTableRelationArray&) = delete;
    virtual ~CTableRelationArray() = default;

    // The index of the new relation, or of the one with the same foreign table
    // and the same two column names (compared without case).
    int AddRelation(const QString& clStrOwnField, En_DbDataType eForeignTable, const QString& clStrForeignField);
    int GetRelationCount() const { return static_cast<int>(m_apclRelations.size()); }
    // Still owned by the array; null outside the array.
    CTableRelation* GetRelation(int iIndex) const;
    void DeleteAllRelations() { m_apclRelations.clear(); }

private:
    std::vector<std::unique_ptr<CTableRelation>> m_apclRelations;
};
