// The cursor of dynasets and table-type record sets over one SQLite table:
// a key set of row ids taken when the set opens (ids that exist then and meet
// its WHERE), rows fetched by id in windows that grow while the set moves in
// one direction. Rows are read when they are visited, so a dynaset sees the
// current values; a row added through the set is appended to the key set, a
// row deleted leaves a hole.
//
// Without an ORDER BY (or ordered by the auto-increment id) the keys run in id
// order and are loaded lazily together with their rows, chunk by chunk, and
// Find runs as SQL over the table (without a WHERE, over a table whose ids
// run without a gap, the keys are the ids and Find tests only its criteria);
// with another ORDER BY, or a WHERE that SQLite would build its value sets
// for on every chunk (subqueries, long IN lists), the whole key set is read
// at open.
#pragma once

#include "Platform/Dao/CDaoCursor.h"
#include "Platform/Dao/CSqliteConnection.h"

#include <QByteArray>
#include <QHash>
#include <QStringList>

#include <deque>
#include <functional>
#include <vector>

class CDaoCatalog;

// The parts of the statement a keyset cursor is built from (all translated).
struct CSqliteKeysetQuery {
    QString m_strJetSql;    // the record set's statement, for errors
    QString m_strTable;     // the table that holds the rows and takes the writes (stored name)
    QString m_strAlias;     // its quoted qualifier in the statement: "T" or the alias
    QString m_strItems;     // the select list
    QString m_strFrom;      // the FROM clause of the key query
    QString m_strWhere;     // "" for none
    QString m_strOrderBy;   // "" for id order
    QString m_strLimit;     // "" for none
    bool m_fWhereHoldsValueSets = false;  // subqueries or long IN lists
    bool m_fSingleTable = true;  // the FROM clause is the table alone
    bool m_fReadOnly = false;
    bool m_fAppendOnly = false;  // no existing rows, only those added
};

class CSqliteKeysetCursor : public CDaoCursor {
public:
    CSqliteKeysetCursor(CSqliteConnection& clConnection, CDaoCatalog& clCatalog, CSqliteKeysetQuery clQuery);

    bool fHasPosition(long lPos) override;
    long lPositionCount() override;
    long lCountPositions() override;
    const CDaoCell* pclRow(long lPos, const char*& pcBytes) override;
    int64_t lBookmark(long lPos) override;
    long lPositionOfBookmark(int64_t lBookmark) override;
    bool fCanUpdate() const override { return !m_clQuery.m_fReadOnly; }
    bool fCanAppend() const override { return !m_clQuery.m_fReadOnly; }
    long lAppend(const CDaoWriteSet& clValues) override;
    void vUpdate(long lPos, const CDaoWriteSet& clValues) override;
    void vDelete(long lPos) override;
    void vRequery() override;
    long lFind(const QString& clStrCriteria, long lFrom, int iStep) override;
    long lPositionOfAutoIncrementKey(int iColumn, int64_t lValue) override;

protected:
    CSqliteConnection& clEvaluationConnection() override { return m_clConnection; }

private:
    // Whether the ORDER BY is the auto-increment id ascending: the id order.
    bool fOrdersById() const;
    // Whether the column of the table is its auto-increment field, and so the row id.
    bool fIsAutoIncrement(const QString& clStrColumn) const;
    // The statement of the slot, prepared from fnSql the first time.
    CSqliteStatement& clStatement(CSqliteStatement& clSlot, const std::function<QString()>& fnSql);
    // Appends the statement's row (the key, then the items) to the key set and the window.
    void vTakeKeyAndRow(const CSqliteStatement& clStatement);
    void vLoadChunk();
    void vLoadKeysThrough(int64_t lLimit);
    void vFetchWindow(long lPos);
    void vFetchByRange(long lBegin, long lEnd);
    void vFetchByKeys(long lBegin, long lEnd);
    // After a write of our own: the window stays valid unless others wrote too.
    void vKeepWindowAfterWrite(uint64_t uGenerationBefore, long lPos, int iSlot);
    QString cStrColumnList(const CDaoWriteSet& clValues) const;
    CSqliteStatement* pclWriteStatement(char cKind, const CDaoWriteSet& clValues);
    CSqliteStatement& clAddWriteStatement(char cKind, const CDaoWriteSet& clValues, CSqliteStatement clStatement);
    bool fPrepareSqlFind(const QString& clStrCriteria);
    void vRefillFindBatch(int iStep);
    // Runs a find statement over the keys after lFrom (?2 bound as it needs) into the batch.
    void vRunFind(CSqliteStatement& clFind, int64_t lFrom);
    // The search where the keys of its range are read (all of them going back).
    void vFindAmongReadKeys(int iStep, int64_t lFrom);
    // Without a WHERE, when the table's ids run without a gap, the keys not
    // read yet are the ids from lFirst to lLast; false when that is not so
    // or none is left.
    bool fUnreadKeysRunWithoutGap(int64_t& lFirst, int64_t& lLast);
    void vFindInGaplessRun(int64_t lFrom, int64_t lFirst, int64_t lLast);
    // Beyond the keys read so far: the search reads the keys on its way.
    void vFindCollectingKeys(int64_t lFrom);
    // After a search beyond the keys read: they are read up to its last match
    // when the batch is full, else to the end of the set.
    void vNoteKeysReadThrough(bool fFull);
    // Tests the set's keys of the range by key, when they are few against the
    // rows of the range; false leaves the search to the scan of the range.
    bool fFindAmongKeys(int iStep, int64_t lFrom, int64_t lLimit);

    CSqliteConnection& m_clConnection;
    CDaoCatalog& m_clCatalog;
    CSqliteKeysetQuery m_clQuery;
    QString m_strKey;       // <alias>.rowid
    QString m_strRangeSql;  // the statement the columns come from, which stands for them
    QString m_strWhereAnd;  // "(<where>) AND " or ""
    std::vector<int64_t> m_clWhereValues;  // the numbers lifted out of the WHERE, bound in every statement that holds it
    bool m_fIdOrder = false;  // the keys run in id order
    bool m_fLazy = false;     // and are read chunk by chunk
    int m_iRowIdColumn = -2;  // the column that is the row id; -1 none, -2 not yet asked

    std::vector<int64_t> m_clKeys;
    bool m_fComplete = false;
    int64_t m_lLastLoaded = 0;
    int64_t m_lMaxAtOpen = 0;
    int m_iChunk = 64;
    QHash<int64_t, long> m_clKeyPositions;
    bool m_fKeyMapBuilt = false;

    CDaoRowBuffer m_clWindow;
    long m_lWindowStart = 0;
    std::vector<int> m_clSlots;  // row of the window, -1 gone, -2 to be read again
    uint64_t m_uWindowGeneration = 0;
    long m_lLastPos = -2;
    int m_iRun = 1;

    CSqliteStatement m_clChunkStatement;
    CSqliteStatement m_clRangeStatement;
    CSqliteStatement m_clSetStatement;
    CSqliteStatement m_clDeleteStatement;
    // Prepared INSERTs ('I') and UPDATEs ('U') by the columns they write.
    struct WriteStatement {
        char cKind;
        std::vector<int> clColumns;
        CSqliteStatement clStatement;
    };
    std::deque<WriteStatement> m_clWriteStatements;

    // The five find statements (forward, backward, collecting, by key, to
    // the end) of a criteria, then the numbers lifted out of it.
    static constexpr qsizetype s_iFindStatements = 5;
    QStringList clFindStatements(const QString& clStrCriteria, int iFirstFindIndex) const;
    QString m_strSqlFindCriteria;
    bool m_fSqlFindUsable = false;
    CSqliteStatement m_clFindForward;
    CSqliteStatement m_clFindBackward;
    CSqliteStatement m_clFindCollecting;
    CSqliteStatement m_clFindByKey;
    CSqliteStatement m_clFindToTheEnd;
    // The count, first and last id of the table, read when this connection
    // or another had written since.
    struct IdSpan {
        uint64_t uGeneration = 0;
        int64_t lDataVersion = 0;
        int64_t lMin = 0;
        int64_t lMax = 0;
        bool fGapless = false;
    } m_clIdSpan;
    CSqliteStatement m_clIdSpanStatement;
    CSqliteStatement m_clDataVersionStatement;
    // The matches of the last search, in search order; FindNext goes on with
    // them while nothing was written. They are every match after lBound up to
    // lCovered (the largest key, or the smallest going back, when the search
    // ran out).
    struct FindBatch {
        int iStep = 0;
        int iSize = 0;
        int64_t lBound = 0;
        int64_t lCovered = 0;
        std::vector<int64_t> clKeys;
        uint64_t uGeneration = 0;
    } m_clFindBatch;
};
