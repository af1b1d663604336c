// One ODBC statement handle on a connection, freed with the object: direct
// and prepared execution with parameters taken from record-set cells,
// description of a result's columns as DAO fields and fetching rows into a
// row buffer. Errors are CDaoException 3146 with the driver's diagnostics.
#pragma once

#include "Platform/Dao/CDaoRowBuffer.h"
#include "Platform/Dao/CDaoWriteSet.h"

#include <QString>

#include <vector>

class COdbcStatement {
public:
    COdbcStatement(void* hConnection, QString clStrJetSql);
    ~COdbcStatement();
    COdbcStatement(const COdbcStatement&) = delete;
    COdbcStatement& operator=(const COdbcStatement&) = delete;

    void vExecute(const QString& clStrSql);
    // Runs a statement with ?-parameters: the cells of the values (by their
    // columns' DAO types: dates as timestamps, booleans as bits), then the extra cells.
    void vExecute(const QString& clStrSql, const std::vector<const CDaoColumn*>& clColumns, const std::vector<CDaoCell>& clCells,
                  const char* pcBytes);
    void vClose();
    int iColumnCount() const;
    long lRowCount() const;

    // The result's columns, with the ODBC type of each.
    std::vector<CDaoColumn> clDescribe(std::vector<int>& clSqlTypes) const;
    // Appends the next row; false at the end.
    bool fFetchRow(CDaoRowBuffer& clRows, const std::vector<int>& clSqlTypes);
    // Appends the rows left, at most lRowLimit rows in the buffer when that is above 0.
    void vFetchAll(CDaoRowBuffer& clRows, const std::vector<int>& clSqlTypes, long lRowLimit = 0);
    QString cStrText(unsigned short nColumn, bool& fNull);

    void* hStatement() const { return m_hStatement; }

    // The diagnostics of a handle as one text.
    static QString cStrDiagnostics(short nHandleType, void* hHandle);

private:
    void vCheck(short nResult) const;

    void* m_hStatement = nullptr;
    QString m_clStrJetSql;
    // Parameter buffers, alive until the next execution.
    std::vector<std::u16string> m_clTexts;
    std::vector<QByteArray> m_clBlobs;
    std::vector<long long> m_clIndicators;
    std::vector<long long> m_clIntegers;
    std::vector<unsigned char> m_clBits;
    std::vector<double> m_clReals;
    std::vector<char> m_clStamps;
};
