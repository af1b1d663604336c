// Which records of a table may share the value of a text column with another
// record of the same scope (the records with the same key in a scope column,
// or the whole table), read in one query before a consistency walk. A record
// whose value nobody else had when it was read, and that the walk has not
// changed since, cannot clash: every value the walk gives a record is free at
// that moment. Only the others need the look-up that numbers a value on, so
// the walk no longer asks the whole table once per record.
#pragma once

#include <QHash>
#include <QString>

class CDaoDatabase;

class CSharedValues {
public:
    // clStrScopeColumn empty: the whole table is one scope.
    CSharedValues(CDaoDatabase* pclDatabase, const QString& clStrTable, const QString& clStrColumn,
                  const QString& clStrScopeColumn = QString());

    // False only when the record still has the value and scope it was read
    // with and no other record had that value in that scope.
    bool fMayClash(long lId, long lScope, const QString& clStrValue) const;

private:
    struct SRead {
        long lScope;
        QString clStrValue;
    };
    static QString clStrKey(long lScope, const QString& clStrValue);

    QHash<long, SRead> m_clRead;
    QHash<QString, int> m_clCounts; // records per scope and value as the column compares it
};
