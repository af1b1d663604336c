// A cursor that holds all its rows: snapshots, results that name no single
// table (joins over several tables, GROUP BY, DISTINCT, UNION) and the rows of
// ODBC sources. Read-only; Find tests its criteria on the held rows.
#pragma once

#include "Platform/Dao/CDaoCursor.h"

#include <functional>

class CDaoMaterializedCursor : public CDaoCursor {
public:
    // The loader fills the buffer (sized to the columns) with every row; it
    // runs at open and again at each Requery.
    using Loader = std::function<void(CDaoRowBuffer&)>;

    CDaoMaterializedCursor(std::vector<CDaoColumn> clColumns, Loader fnLoader, CSqliteConnection& clEvaluation);

    bool fHasPosition(long lPos) override { return lPos >= 0 && static_cast<size_t>(lPos) < m_clRows.iRows(); }
    long lPositionCount() override { return static_cast<long>(m_clRows.iRows()); }
    const CDaoCell* pclRow(long lPos, const char*& pcBytes) override;
    const CDaoRowBuffer* pclHeldRows() const override { return &m_clRows; }
    int64_t lBookmark(long lPos) override { return lPos; }
    long lPositionOfBookmark(int64_t lBookmark) override { return fHasPosition(static_cast<long>(lBookmark)) ? static_cast<long>(lBookmark) : -1; }
    void vRequery() override;

protected:
    CSqliteConnection& clEvaluationConnection() override { return m_clEvaluation; }

private:
    Loader m_fnLoader;
    CSqliteConnection& m_clEvaluation;
    CDaoRowBuffer m_clRows;
};
