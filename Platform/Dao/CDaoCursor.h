// The rows behind an open record set, as positions 0, 1, 2, ...: the engine
// side of CDaoRecordset. A position can be a hole (its row was deleted); the
// record set skips holes when it moves. Two kinds exist: keyset cursors over
// SQLite tables (dynasets and table-type sets, updatable) and materialized
// cursors (snapshots, results that name no single table, ODBC sources).
#pragma once

#include "Platform/Dao/CDaoCriteria.h"
#include "Platform/Dao/CDaoRowBuffer.h"
#include "Platform/Dao/CDaoWriteSet.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class CSqliteConnection;

class CDaoCursor {
public:
    virtual ~CDaoCursor() = default;

    const std::vector<CDaoColumn>& clColumns() const { return m_clColumns; }

    // Whether the position exists (keys are loaded as far as needed).
    virtual bool fHasPosition(long lPos) = 0;
    // Number of positions, holes included (all keys loaded).
    virtual long lPositionCount() = 0;
    // The number lPositionCount gives, counted without loading the keys
    // where the cursor can.
    virtual long lCountPositions() { return lPositionCount(); }
    long lDeletedCount() const { return m_lDeletedCount; }
    long lDeletedBefore(long lPos) const;
    bool fIsDeleted(long lPos) const { return lPos >= 0 && static_cast<size_t>(lPos) < m_clDeleted.size() && m_clDeleted[static_cast<size_t>(lPos)]; }

    // The cells of a row (nullptr for a hole; a row found gone becomes one).
    virtual const CDaoCell* pclRow(long lPos, const char*& pcBytes) = 0;
    // Every row, position by position, when the cursor holds them in memory
    // (they change only at a requery); nullptr for cursors that read rows as
    // they are visited.
    virtual const CDaoRowBuffer* pclHeldRows() const { return nullptr; }

    virtual int64_t lBookmark(long lPos) = 0;
    // -1 when the bookmark names no position of this cursor.
    virtual long lPositionOfBookmark(int64_t lBookmark) = 0;

    virtual bool fCanUpdate() const { return false; }
    virtual bool fCanAppend() const { return false; }
    // Write and return the new row's position; throw CDaoException (3027 when not updatable).
    virtual long lAppend(const CDaoWriteSet& clValues);
    virtual void vUpdate(long lPos, const CDaoWriteSet& clValues);
    virtual void vDelete(long lPos);
    // Reads the rows again (a new key set).
    virtual void vRequery() = 0;

    // The first position from lFrom on (iStep +1) or back (iStep -1) whose row
    // meets the Jet criteria; -1 when there is none.
    virtual long lFind(const QString& clStrCriteria, long lFrom, int iStep);
    // For cursors whose rows are keyed by the auto-increment field of the
    // column: the position of the row with the value (-1 when the cursor does
    // not hold it). -2 when the cursor cannot tell; a search must decide.
    virtual long lPositionOfAutoIncrementKey(int /*iColumn*/, int64_t /*lValue*/) { return -2; }

protected:
    virtual CSqliteConnection& clEvaluationConnection() = 0;
    void vMarkDeleted(long lPos);
    void vResetDeleted(size_t iPositions);
    void vGrowDeleted(size_t iPositions);

    std::vector<CDaoColumn> m_clColumns;

private:
    std::vector<bool> m_clDeleted;
    long m_lDeletedCount = 0;
    std::unique_ptr<CDaoCriteria> m_pclCriteria;
};
