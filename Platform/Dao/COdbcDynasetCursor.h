// An updatable dynaset over one table of an ODBC source that has a key (its
// primary key, or a column named ID): the rows are read at open like a
// snapshot; AddNew, Edit and Delete write through INSERT, UPDATE and DELETE
// by the key and read the written row back, so the set shows what the
// source stored (generated keys and defaults included).
#pragma once

#include "Platform/Dao/CDaoCursor.h"
#include "Platform/Dao/CSqliteConnection.h"

#include <QString>

#include <vector>

class COdbcDynasetCursor : public CDaoCursor {
public:
    struct Source {
        void* hConnection = nullptr;
        QString strJetSql;     // for errors
        QString strSelect;     // the statement, translated for the driver
        QString strTable;      // quoted
        QString strItems;      // the select list, translated
        QString strKey;        // quoted key column
        int iKeyColumn = -1;   // its index among the set's columns
        QChar cQuote;
    };

    COdbcDynasetCursor(Source clSource, std::vector<CDaoColumn> clColumns, std::vector<int> clSqlTypes, CSqliteConnection& clEvaluation);

    bool fHasPosition(long lPos) override { return lPos >= 0 && static_cast<size_t>(lPos) < m_clRowOf.size(); }
    long lPositionCount() override { return static_cast<long>(m_clRowOf.size()); }
    const CDaoCell* pclRow(long lPos, const char*& pcBytes) override;
    int64_t lBookmark(long lPos) override { return lPos; }
    long lPositionOfBookmark(int64_t lBookmark) override { return fHasPosition(static_cast<long>(lBookmark)) ? static_cast<long>(lBookmark) : -1; }
    bool fCanUpdate() const override { return true; }
    bool fCanAppend() const override { return true; }
    long lAppend(const CDaoWriteSet& clValues) override;
    void vUpdate(long lPos, const CDaoWriteSet& clValues) override;
    void vDelete(long lPos) override;
    void vRequery() override;

protected:
    CSqliteConnection& clEvaluationConnection() override { return m_clEvaluation; }

private:
    QString cStrQuoted(const QString& clStrName) const;
    // Reads the row with the key into the buffer and returns its row index.
    size_t iReadRow(const QString& clStrCondition, const std::vector<const CDaoColumn*>& clColumns, const std::vector<CDaoCell>& clCells,
                    const char* pcBytes);

    Source m_clSource;
    std::vector<int> m_clSqlTypes;
    CSqliteConnection& m_clEvaluation;
    CDaoRowBuffer m_clRows;
    std::vector<size_t> m_clRowOf;  // position -> row of the buffer (a rewritten row is read again)
};
