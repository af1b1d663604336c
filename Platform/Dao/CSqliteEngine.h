// The engine of SQLite database files: Jet SQL translated and run on the
// connection, record sets planned as keyset cursors where the statement reads
// one table (so they can be updated) and as materialized cursors otherwise,
// table definitions through the catalogue.
#pragma once

#include "Platform/Dao/CDaoCatalog.h"
#include "Platform/Dao/CDaoEngine.h"
#include "Platform/Dao/CSqliteConnection.h"

#include <QHash>

struct CJetSelect;

class CSqliteEngine : public CDaoEngine {
public:
    CSqliteEngine(const QString& clStrPath, CSqliteConnection::Mode eMode);

    CSqliteConnection& clConnection() { return m_clConnection; }

    bool fCanUpdate() const override { return !m_clConnection.fReadOnly(); }
    bool fCanTransact() const override { return true; }

    long lExecute(const QString& clStrJetSql, const CDaoWriteSet& clValues, int nOptions) override;
    std::unique_ptr<CDaoCursor> pclOpen(const CDaoOpenRequest& clRequest) override;
    bool fHasRows(const QString& clStrJetSelect, const CDaoWriteSet& clValues) override;

    QStringList clTableNames() override;
    bool fTableInfo(const QString& clStrTable, CDaoTableDefInfo& clInfoOut, bool fWithRecordCount) override;
    std::vector<CDaoFieldInfo> clFields(const QString& clStrTable) override;

    void vCreateTable(const CDaoTableDefInfo& clInfo, const std::vector<CDaoFieldInfo>& clFields) override;
    void vAddField(const QString& clStrTable, const CDaoFieldInfo& clField) override;
    void vDeleteField(const QString& clStrTable, const QString& clStrField) override;
    void vRenameField(const QString& clStrTable, const QString& clStrOld, const QString& clStrNew) override;
    void vRenameTable(const QString& clStrOld, const QString& clStrNew) override;
    void vDropTable(const QString& clStrTable) override;
    std::vector<CDaoIndexInfo> clIndexes(const QString& clStrTable) override;
    void vCreateIndex(const QString& clStrTable, const CDaoIndexInfo& clIndex) override;
    void vDeleteIndex(const QString& clStrTable, const QString& clStrIndex) override;
    void vRebuildTable(const QString& clStrTable, const std::vector<CDaoRebuildField>& clFields, const FnReplaceRefusedValue& fnReplace) override;
    void vAppendRows(const QString& clStrTable, const QStringList& clFields, const FnNextRow& fnNextRow, const FnReplaceRefusedValue& fnReplace) override;

    void vBegin() override { m_clConnection.vBegin(); }
    void vCommit() override { m_clConnection.vCommit(); }
    void vRollback() override { m_clConnection.vRollback(); }

private:
    // Translations of the statements run with Execute, kept while they are few.
    const QString& cStrTranslated(const QString& clStrJetSql);
    std::unique_ptr<CDaoCursor> pclKeyset(const CDaoOpenRequest& clRequest, const QString& clStrJetSql, const CJetSelect& clSelect);
    // The rows of the statement, at most lRowLimit of them when that is above 0.
    std::unique_ptr<CDaoCursor> pclMaterialized(const QString& clStrJetSql, const QString& clStrSql, long lRowLimit);
    // The rows of a plain select, its WHERE's whole numbers bound as values:
    // snapshots opened for other values share the statement and its columns.
    std::unique_ptr<CDaoCursor> pclMaterializedSelect(const QString& clStrJetSql, CJetSelect clSelect, long lRowLimit);
    // The rows the prepared statement gives when the cursor loads them.
    std::unique_ptr<CDaoCursor> pclMaterializedRows(std::shared_ptr<CSqliteStatement> pclStatement, std::vector<CDaoColumn> clColumns,
                                                    long lRowLimit);
    void vCheckWritable() const;
    // Binds the values to the statement's ?-parameters in order; 3061 when their numbers differ.
    static void vBindValues(CSqliteStatement& clStatement, const QString& clStrJetSql, const CDaoWriteSet& clValues);

    CSqliteConnection m_clConnection;
    CDaoCatalog m_clCatalog;
    QHash<QString, QString> m_clTranslations;
};
