// A table of a neighbouring record class that has not come yet, declared
// with the columns the code under test reads and writes, as that record class
// will declare them.
#pragma once

#include "Applikationen/Kestrum/Datenbank/DB/CTableDeclaration.h"

#include <initializer_list>
#include <tuple>

class CNeighbourTable : public CTableDeclaration {
public:
    CNeighbourTable(CDaoDatabase* pclDatabase, const char* pszTable,
                    std::initializer_list<std::tuple<const char*, DataTypeEnum, long>> aColumns)
        : m_pclDatabase(pclDatabase)
    {
        m_clStrTableName = QString::fromUtf8(pszTable);
        for (const auto& [pszName, nType, lSize] : aColumns)
            vAddField(QString::fromUtf8(pszName), nType, lSize, 0);
    }

protected:
    CDaoDatabase* pclGetDeclaredDatabase() const override { return m_pclDatabase; }

private:
    CDaoDatabase* m_pclDatabase;
};

