// The indexes on the columns the relations look records up by, so that the
// related records of a set come from one indexed query however large the
// project grows, and on the names of the tables, which new and imported
// records are checked against. A new project database gets them all; the
// schema check moves an index along when it rebuilds or removes its column.
#pragma once

#include <QString>

class CDaoDatabase;

class CRelationIndexes {
public:
    static QString cStrIndexName(const QString& clStrTable, const QString& clStrColumn);
    // Indexes every lookup column and every Name column of every table that exists and has it.
    static void vCreateAll(CDaoDatabase& clDatabase);
    // Drops the column's index; false when there was none.
    static bool fDrop(CDaoDatabase& clDatabase, const QString& clStrTable, const QString& clStrColumn);
    static void vCreate(CDaoDatabase& clDatabase, const QString& clStrTable, const QString& clStrColumn);
};
