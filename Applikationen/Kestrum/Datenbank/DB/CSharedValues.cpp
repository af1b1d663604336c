/*
 * Takes a snapshot of one text column and counts how often each value occurs within its scope. A
 * later question about a record is answered from that snapshot without a query. Whatever differs
 * from the snapshot is reported as a possible clash.
 */
#include "Applikationen/Kestrum/Datenbank/DB/CSharedValues.h"

#include "Platform/Dao/CDaoRecordset.h"
#include "Platform/Dao/DaoTextCompare.h"

namespace {

// A key or an ID without a value counts as 0, as the record classes read it.
long lReadKey(const COleVariant& clValue)
{
    return clValue.IsNull() || clValue.IsEmpty() ? 0 : static_cast<long>(clValue.dGetDouble());
}

} // namespace

CSharedValues::CSharedValues(CDaoDatabase* pclDatabase, const QString& clStrTable, const QString& clStrColumn,
                             const QString& clStrScopeColumn)
{
    // The constant 0 stands in for the missing column, so the field positions stay the same and
    // every row falls into scope 0.
    const QString clStrScope = clStrScopeColumn.isEmpty() ? QStringLiteral("0") : clStrScopeColumn;
    CDaoRecordset clRows(pclDatabase);
    clRows.Open(dbOpenSnapshot, QStringLiteral("SELECT ID, %1, %2 FROM %3").arg(clStrScope, clStrColumn, clStrTable), dbReadOnly);
    for (; !clRows.IsEOF(); clRows.MoveNext()) {
        const long lScope = lReadKey(clRows.GetFieldValue(1));
        const COleVariant clValue = clRows.GetFieldValue(2);
        // No value and an empty one count alike: that can only make a look-up more.
        const QString clStrValue = clValue.IsNull() || clValue.IsEmpty() ? QString() : clValue.cStrGetText();
        m_clRead.insert(lReadKey(clRows.GetFieldValue(0)), SRead{lScope, clStrValue});
        ++m_clCounts[clStrKey(lScope, clStrValue)];
    }
    clRows.Close();
}

bool CSharedValues::fMayClash(long lId, long lScope, const QString& clStrValue) const
{
    const auto it = m_clRead.constFind(lId);
    // A record that was not read, or whose scope or value differs now, may clash. The comparison
    // is exact, so even a change of case counts.
    if (it == m_clRead.cend() || it->lScope != lScope || it->clStrValue != clStrValue)
        return true;
    // The record itself is in the count, so 1 means nobody else has the value.
    return m_clCounts.value(clStrKey(lScope, clStrValue)) > 1;
}

QString CSharedValues::clStrKey(long lScope, const QString& clStrValue)
{
    // Scope 5 and a value give "5/" and the folded value; the slash keeps the scope's digits apart
    // from a value that begins with digits.
    return QString::number(lScope) + u'/' + DaoTextCompare::clStrFolded(clStrValue);
}
