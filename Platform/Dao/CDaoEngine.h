// What a database object needs from the engine behind it: statements, record
// set cursors, table definitions and transactions. CSqliteEngine serves
// SQLite files, COdbcEngine ODBC sources; CDaoDatabase picks one at Open.
#pragma once

#include "Platform/Dao/CDaoCursor.h"
#include "Platform/Dao/CJetSqlTranslator.h"
#include "Platform/Dao/DaoInfo.h"
#include "Platform/Dao/DaoTableRebuild.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

// What CDaoRecordset::Open asks for.
struct CDaoOpenRequest {
    int m_nOpenType = 0;            // dbOpenTable, dbOpenDynaset, dbOpenSnapshot
    int m_nOptions = 0;             // dbReadOnly, dbAppendOnly, ...
    QString m_strSource;            // a SELECT statement, or table names ("[DOCUMENT]")
    bool m_fTableSource = false;    // m_strSource names tables
    QStringList m_clBoundColumns;   // the bound fields, the select list of a table source
    QString m_strFilter;            // m_strFilter of the record set (Jet criteria)
    QString m_strSort;              // m_strSort of the record set ("Name DESC, ID")
    long m_lRowLimit = 0;           // the most rows a cursor that holds its rows loads; 0: all
};

class CDaoEngine {
public:
    virtual ~CDaoEngine() = default;

    virtual bool fCanUpdate() const = 0;
    virtual bool fCanTransact() const = 0;

    // Runs an action statement, its ?-parameters bound in order to the cells
    // of the values when there are any (3061 when their number is not the
    // number of parameters); returns the number of rows it changed.
    virtual long lExecute(const QString& clStrJetSql, const CDaoWriteSet& clValues, int nOptions) = 0;
    virtual std::unique_ptr<CDaoCursor> pclOpen(const CDaoOpenRequest& clRequest) = 0;
    // Whether the Jet SELECT gives a row, its ?-parameters bound in order to
    // the cells of the values; 3219 for a statement that is no SELECT, 3061
    // when the number of values is not the number of parameters.
    virtual bool fHasRows(const QString& clStrJetSelect, const CDaoWriteSet& clValues) = 0;

    virtual QStringList clTableNames() = 0;
    virtual bool fTableInfo(const QString& clStrTable, CDaoTableDefInfo& clInfoOut, bool fWithRecordCount) = 0;
    // Throws 3265 when there is no such table.
    virtual std::vector<CDaoFieldInfo> clFields(const QString& clStrTable) = 0;

    // Table definition changes; engines that cannot change their tables throw 3219.
    virtual void vCreateTable(const CDaoTableDefInfo& clInfo, const std::vector<CDaoFieldInfo>& clFields);
    virtual void vAddField(const QString& clStrTable, const CDaoFieldInfo& clField);
    virtual void vDeleteField(const QString& clStrTable, const QString& clStrField);
    virtual void vRenameField(const QString& clStrTable, const QString& clStrOld, const QString& clStrNew);
    virtual void vRenameTable(const QString& clStrOld, const QString& clStrNew);
    virtual void vDropTable(const QString& clStrTable);
    virtual std::vector<CDaoIndexInfo> clIndexes(const QString& clStrTable);
    virtual void vCreateIndex(const QString& clStrTable, const CDaoIndexInfo& clIndex);
    virtual void vDeleteIndex(const QString& clStrTable, const QString& clStrIndex);
    virtual void vRebuildTable(const QString& clStrTable, const std::vector<CDaoRebuildField>& clFields, const FnReplaceRefusedValue& fnReplace);
    virtual void vAppendRows(const QString& clStrTable, const QStringList& clFields, const FnNextRow& fnNextRow, const FnReplaceRefusedValue& fnReplace);

    virtual void vBegin() = 0;
    virtual void vCommit() = 0;
    virtual void vRollback() = 0;

protected:
    // The request's statement split and translated, with the record set's
    // filter added to its WHERE and its sort as the ORDER BY. A UNION is not
    // split: clStrWholeSqlOut then holds it translated, filter and sort
    // applied around it, and the result has m_fUnion set. Throws 3219 for a
    // statement that is not a SELECT. The Boolean test (table, field), when
    // given, tells which fields of the FROM tables the filter compares as
    // truth values.
    using BooleanFieldTest = std::function<bool(const QString& clStrTable, const QString& clStrField)>;
    static CJetSelect clComposeSelect(const CDaoOpenRequest& clRequest, const CJetSqlOptions& clOptions, QString& clStrJetSqlOut,
                                      QString& clStrWholeSqlOut, const BooleanFieldTest& fnIsBooleanField = {});
};
