// The foreign-key relations between the tables of the project database. The
// database declares no referential integrity of its own, so the data model
// keeps them here, per source table and relation kind; the record base answers
// vGetRelations from this table.
#pragma once

#include "Applikationen/Kestrum/Datenbank/DB/CDBRelationTypes.h"
#include "Applikationen/Kestrum/Datenbank/DB/En_DbDataType.h"

#include <QList>
#include <QString>

#include <utility>

class CTableRelationArray;

class CRelationTable {
public:
    // Adds the relations of the table for the kind, in the table's order.
    static void vAddRelations(En_DbDataType eSourceTable, CDBRelationTypes::RELATIONTYPE eType,
                              CTableRelationArray* pclRelations);
    // Every column other than "ID" that a relation looks records up by
    // (foreign table, foreign column), each once without regard to case.
    static QList<std::pair<En_DbDataType, QString>> clGetLookupColumns();
};
