// Updatable ODBC dynasets.
#include "Platform/Dao/COdbcDynasetCursor.h"

#include "Platform/Dao/CDaoException.h"
#include "Platform/Dao/COdbcStatement.h"

// Serves an editable record set from rows held in memory, and sends each change to the source as a
// statement of its own. Positions lead through m_clRowOf to rows of m_clRows, and the deleted
// flags of the base class are kept as long as that map. An added or changed row is read back to
// the end of the buffer and its position pointed there, so positions stay put until vRequery. Rows
// are found again by the key column, whose index in m_clSource must be valid for m_clColumns.
COdbcDynasetCursor::COdbcDynasetCursor(Source clSource, std::vector<CDaoColumn> clColumns, std::vector<int> clSqlTypes,
                                       CSqliteConnection& clEvaluation)
    : m_clSource(std::move(clSource)), m_clSqlTypes(std::move(clSqlTypes)), m_clEvaluation(clEvaluation)
{
    // The columns must be in place first, because vRequery sizes the row buffer by their number.
    m_clColumns = std::move(clColumns);
    vRequery();
}

QString COdbcDynasetCursor::cStrQuoted(const QString& clStrName) const
{
    const QString clStrQuote(m_clSource.cQuote);
    return clStrQuote + QString(clStrName).replace(clStrQuote, clStrQuote + clStrQuote) + clStrQuote;
}

void COdbcDynasetCursor::vRequery()
{
    m_clRows.vReset(static_cast<int>(m_clColumns.size()));
    COdbcStatement clSelect(m_clSource.hConnection, m_clSource.strJetSql);
    clSelect.vExecute(m_clSource.strSelect);
    clSelect.vFetchAll(m_clRows, m_clSqlTypes);
    // Positions start out equal to buffer rows and no row counts as deleted. Bookmarks are plain
    // positions, so one taken before a requery may afterwards mean a different row.
    m_clRowOf.clear();
    for (size_t i = 0; i < m_clRows.iRows(); ++i)
        m_clRowOf.push_back(i);
    vResetDeleted(m_clRowOf.size());
}

// Returns null for a position out of range or deleted, and then leaves pcBytes untouched.
// Otherwise both pointers lead into m_clRows, which iReadRow adds to and vRequery resets.
const CDaoCell* COdbcDynasetCursor::pclRow(long lPos, const char*& pcBytes)
{
    if (!fHasPosition(lPos) || fIsDeleted(lPos))
        return nullptr;
    pcBytes = m_clRows.pcBytes();
    return m_clRows.pclRow(m_clRowOf[static_cast<size_t>(lPos)]);
}

// Selects the same items as the set itself, so the cells fit m_clColumns and m_clSqlTypes. The
// fetched row is added at the end of the buffer, hence the index iRows() - 1; a row that cannot be
// found gives 3167.
size_t COdbcDynasetCursor::iReadRow(const QString& clStrCondition, const std::vector<const CDaoColumn*>& clColumns,
                                    const std::vector<CDaoCell>& clCells, const char* pcBytes)
{
    COdbcStatement clRead(m_clSource.hConnection, m_clSource.strJetSql);
    clRead.vExecute(QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(m_clSource.strItems, m_clSource.strTable, clStrCondition), clColumns, clCells,
                    pcBytes);
    if (!clRead.fFetchRow(m_clRows, m_clSqlTypes))
        vThrowDao(3167);
    return m_clRows.iRows() - 1;
}

long COdbcDynasetCursor::lAppend(const CDaoWriteSet& clValues)
{
    QStringList clNames;
    QStringList clMarks;
    std::vector<const CDaoColumn*> clColumns;
    std::vector<CDaoCell> clCells;
    int iKeyValue = -1;
    for (size_t i = 0; i < clValues.iSize(); ++i) {
        const CDaoColumn& clColumn = m_clColumns[static_cast<size_t>(clValues.iColumn(i))];
        // Checked while the lists are built, so a column that cannot be written stops the call
        // before anything reaches the source.
        if (!clColumn.m_fWritable)
            vThrowDao(3164, clColumn.m_clInfo.m_strName);
        clNames << cStrQuoted(clColumn.m_clInfo.m_strSourceField);
        clMarks << QStringLiteral("?");
        clColumns.push_back(&clColumn);
        clCells.push_back(clValues.clCell(i));
        if (clValues.iColumn(i) == m_clSource.iKeyColumn)
            iKeyValue = static_cast<int>(i);
    }
    COdbcStatement clInsert(m_clSource.hConnection, m_clSource.strJetSql);
    clInsert.vExecute(clValues.fIsEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(m_clSource.strTable)
                                          : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                                .arg(m_clSource.strTable, clNames.join(QLatin1Char(',')), clMarks.join(QLatin1Char(','))),
                      clColumns, clCells, clValues.pcBytes());
    // The new row: by the key it was given, else the largest key (a generated one).
    const size_t iRow = iKeyValue >= 0
        ? iReadRow(m_clSource.strKey + QStringLiteral(" = ?"), {clColumns[static_cast<size_t>(iKeyValue)]},
                   {clCells[static_cast<size_t>(iKeyValue)]}, clValues.pcBytes())
        : iReadRow(QStringLiteral("%1 = (SELECT MAX(%1) FROM %2)").arg(m_clSource.strKey, m_clSource.strTable), {}, {}, nullptr);
    // The map and the deleted flags must grow together. With 5 positions over 8 buffer rows, the
    // new row is buffer row 8 and becomes position 5.
    m_clRowOf.push_back(iRow);
    vGrowDeleted(m_clRowOf.size());
    return static_cast<long>(m_clRowOf.size()) - 1;
}

void COdbcDynasetCursor::vUpdate(long lPos, const CDaoWriteSet& clValues)
{
    if (clValues.fIsEmpty())
        return;
    const char* pcRowBytes = nullptr;
    const CDaoCell* pclRow = COdbcDynasetCursor::pclRow(lPos, pcRowBytes);
    if (!pclRow)
        vThrowDao(3167);
    // The new values and the old key, their bytes gathered in one arena for the binding.
    QByteArray baArena;
    // Text and blob cells hold an offset into foreign bytes, so those bytes move to the arena and
    // the offset is rewritten: with 6 bytes already there, a text of 4 bytes gets offset 6.
    // Offsets stay valid when the arena grows.
    auto fnCopy = [&baArena](CDaoCell clCell, const char* pcBytes) {
        if (clCell.m_eType == CDaoCell::Text || clCell.m_eType == CDaoCell::Blob) {
            const uint64_t uOffset = static_cast<uint64_t>(baArena.size());
            baArena.append(pcBytes + clCell.m_uOffset, clCell.m_uLength);
            clCell.m_uOffset = uOffset;
        }
        return clCell;
    };
    const size_t iKey = static_cast<size_t>(m_clSource.iKeyColumn);
    const CDaoColumn* pclKeyColumn = &m_clColumns[iKey];
    QStringList clAssignments;
    std::vector<const CDaoColumn*> clColumns;
    std::vector<CDaoCell> clCells;
    // The old key finds the row and the new one reads it back. Changing key 7 to 9 updates WHERE
    // key = 7, then reads key = 9.
    const CDaoCell clKeyBefore = fnCopy(pclRow[iKey], pcRowBytes);
    CDaoCell clKeyAfter = clKeyBefore;
    for (size_t i = 0; i < clValues.iSize(); ++i) {
        const CDaoColumn& clColumn = m_clColumns[static_cast<size_t>(clValues.iColumn(i))];
        if (!clColumn.m_fWritable)
            vThrowDao(3164, clColumn.m_clInfo.m_strName);
        clAssignments << cStrQuoted(clColumn.m_clInfo.m_strSourceField) + QStringLiteral(" = ?");
        clColumns.push_back(&clColumn);
        clCells.push_back(fnCopy(clValues.clCell(i), clValues.pcBytes()));
        if (clValues.iColumn(i) == m_clSource.iKeyColumn)
            clKeyAfter = clCells.back();
    }
    // The old key is bound last, since its question mark follows those of the SET list.
    clColumns.push_back(pclKeyColumn);
    clCells.push_back(clKeyBefore);
    COdbcStatement clUpdate(m_clSource.hConnection, m_clSource.strJetSql);
    clUpdate.vExecute(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?").arg(m_clSource.strTable, clAssignments.join(QStringLiteral(", ")), m_clSource.strKey),
                      clColumns, clCells, baArena.constData());
    // No row matched the old key, so the position is marked deleted before the error is raised.
    if (clUpdate.lRowCount() == 0) {
        vMarkDeleted(lPos);
        vThrowDao(3167);
    }
    m_clRowOf[static_cast<size_t>(lPos)] = iReadRow(m_clSource.strKey + QStringLiteral(" = ?"), {pclKeyColumn}, {clKeyAfter}, baArena.constData());
}

void COdbcDynasetCursor::vDelete(long lPos)
{
    const char* pcRowBytes = nullptr;
    const CDaoCell* pclRow = COdbcDynasetCursor::pclRow(lPos, pcRowBytes);
    if (!pclRow)
        vThrowDao(3167);
    COdbcStatement clDelete(m_clSource.hConnection, m_clSource.strJetSql);
    clDelete.vExecute(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(m_clSource.strTable, m_clSource.strKey),
                      {&m_clColumns[static_cast<size_t>(m_clSource.iKeyColumn)]}, {pclRow[m_clSource.iKeyColumn]}, pcRowBytes);
    // The position is marked deleted whether or not the source still had the row; the error for a
    // missing row comes afterwards.
    const bool fGone = clDelete.lRowCount() == 0;
    vMarkDeleted(lPos);
    if (fGone)
        vThrowDao(3167);
}
