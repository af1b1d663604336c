// A row added through its table's record class, as the tests and the
// picture tool fill a project: its id.
#pragma once

#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"
#include "Platform/Dao/COleVariant.h"

#include <QString>

#include <initializer_list>
#include <memory>
#include <utility>

using CRecordValues = std::initializer_list<std::pair<const char*, COleVariant>>;

inline long lAddRecord(CDaoDatabase& clDatabase, En_DbDataType eTable, CRecordValues aclValues)
{
    std::unique_ptr<CDB> pclTable = CDB::GetInstanceFromId(eTable, &clDatabase, nullptr);
    pclTable->Open(dbOpenDynaset);
    pclTable->AddNew();
    for (const auto& [pszColumn, clValue] : aclValues)
        pclTable->SetFieldValue(QString::fromUtf8(pszColumn), clValue);
    pclTable->Update();
    pclTable->SetBookmark(pclTable->GetLastModifiedBookmark());
    return pclTable->GetID();
}
