// The engine of ODBC sources, through unixODBC: "ODBC;DSN=name;UID=...;"
// names a configured source, "ODBC;DRIVER={SQLite3};Database=...;" opens one
// without configuration. Statements are translated to standard SQL for the
// driver (quotes, LIKE wildcards, dates as {ts ...}). Record sets hold their
// rows; a dynaset over one table with a key (primary key or ID) is updatable
// (COdbcDynasetCursor), everything else read-only. Find runs the criteria on
// the held rows. Tables and their columns are
// listed with the ODBC types mapped to DAO types. A Jet .mdb file opens
// read-only through the MDBTools driver.
#pragma once

#include "Platform/Dao/CDaoEngine.h"
#include "Platform/Dao/CSqliteConnection.h"

#include <memory>

class COdbcEngine : public CDaoEngine {
public:
    // Throws CDaoException 3151 with the driver's message when the source refuses.
    COdbcEngine(const QString& clStrConnect, bool fReadOnly);
    ~COdbcEngine() override;

    // The file starts like a Jet database (Jet 3/4 or ACE).
    static bool fIsJetFile(const QString& clStrPath);
    static std::unique_ptr<CDaoEngine> pclOpenJetFile(const QString& clStrPath);

    bool fCanUpdate() const override { return !m_fReadOnly; }
    bool fCanTransact() const override { return m_fCanTransact; }

    long lExecute(const QString& clStrJetSql, const CDaoWriteSet& clValues, int nOptions) override;
    std::unique_ptr<CDaoCursor> pclOpen(const CDaoOpenRequest& clRequest) override;
    bool fHasRows(const QString& clStrJetSelect, const CDaoWriteSet& clValues) override;

    QStringList clTableNames() override;
    bool fTableInfo(const QString& clStrTable, CDaoTableDefInfo& clInfoOut, bool fWithRecordCount) override;
    std::vector<CDaoFieldInfo> clFields(const QString& clStrTable) override;

    void vBegin() override;
    void vCommit() override;
    void vRollback() override;

private:
    // An updatable dynaset when the statement reads one table with a key; nullptr otherwise.
    std::unique_ptr<CDaoCursor> pclDynaset(const CJetSelect& clSelect, const QString& clStrJetSql, const QString& clStrSql);
    // The one column of the table's primary key; "" when it has none or several.
    QString cStrPrimaryKey(const QString& clStrTable);
    QString cStrTranslated(const QString& clStrJetSql) const;
    QString cStrQuoted(const QString& clStrName) const;

    void* m_hEnvironment = nullptr;
    void* m_hConnection = nullptr;
    QString m_strConnect;
    QChar m_cQuote = QLatin1Char('"');
    bool m_fReadOnly;
    bool m_fCanTransact = false;
    int m_iDepth = 0;
    // Evaluates Find criteria on the rows of this source's record sets.
    CSqliteConnection m_clEvaluation;
};
