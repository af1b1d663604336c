// Defaults of the engine interface: engines without table definitions refuse changes.
#include "Platform/Dao/CDaoEngine.h"

#include "Platform/Dao/CDaoException.h"

void CDaoEngine::vCreateTable(const CDaoTableDefInfo&, const std::vector<CDaoFieldInfo>&)
{
    vThrowDao(3219);
}

void CDaoEngine::vAddField(const QString&, const CDaoFieldInfo&)
{
    vThrowDao(3219);
}

void CDaoEngine::vDeleteField(const QString&, const QString&)
{
    vThrowDao(3219);
}

void CDaoEngine::vRenameField(const QString&, const QString&, const QString&)
{
    vThrowDao(3219);
}

void CDaoEngine::vRenameTable(const QString&, const QString&)
{
    vThrowDao(3219);
}

void CDaoEngine::vDropTable(const QString&)
{
    vThrowDao(3219);
}

std::vector<CDaoIndexInfo> CDaoEngine::clIndexes(const QString&)
{
    return {};
}

void CDaoEngine::vCreateIndex(const QString&, const CDaoIndexInfo&)
{
    vThrowDao(3219);
}

void CDaoEngine::vDeleteIndex(const QString&, const QString&)
{
    vThrowDao(3219);
}

void CDaoEngine::vRebuildTable(const QString&, const std::vector<CDaoRebuildField>&, const FnReplaceRefusedValue&)
{
    vThrowDao(3219);
}

CJetSelect CDaoEngine::clComposeSelect(const CDaoOpenRequest& clRequest, const CJetSqlOptions& clOptions, QString& clStrJetSqlOut,
                                       QString& clStrWholeSqlOut, const BooleanFieldTest& fnIsBooleanField)
{
    clStrJetSqlOut = clRequest.m_strSource;
    if (clRequest.m_fTableSource) {
        QStringList clItems;
        for (const QString& clStrColumn : clRequest.m_clBoundColumns)
            clItems << QLatin1Char('[') + clStrColumn + QLatin1Char(']');
        clStrJetSqlOut =
            QStringLiteral("SELECT %1 FROM %2").arg(clItems.isEmpty() ? QStringLiteral("*") : clItems.join(QLatin1Char(',')), clRequest.m_strSource);
    }
    CJetSelect clSelect;
    if (!CJetSqlTranslator::fSplitSelect(clStrJetSqlOut, clSelect, clOptions))
        vThrowDao(3219, QString(), clStrJetSqlOut);
    CJetSqlOptions clExpression = clOptions;
    clExpression.m_fExpression = true;
    if (fnIsBooleanField) {
        // A field is looked for in the FROM table its qualifier (table or alias) names, else in every one.
        clExpression.m_fnIsBoolean = [&](const QStringList& clParts) {
            for (const CJetFromItem& clFrom : clSelect.m_clFromItems) {
                const bool fNamed = clParts.size() == 1 || clFrom.m_strTable.compare(clParts.front(), Qt::CaseInsensitive) == 0 ||
                                    clFrom.m_strAlias.compare(clParts.front(), Qt::CaseInsensitive) == 0;
                if (fNamed && fnIsBooleanField(clFrom.m_strTable, clParts.back()))
                    return true;
            }
            return false;
        };
    }
    const QString clStrFilter = clRequest.m_strFilter.isEmpty() ? QString() : CJetSqlTranslator::cStrTranslate(clRequest.m_strFilter, clExpression);
    const QString clStrSort = clRequest.m_strSort.isEmpty() ? QString() : CJetSqlTranslator::cStrTranslate(clRequest.m_strSort, clExpression);
    if (clSelect.m_fUnion) {
        clStrWholeSqlOut = CJetSqlTranslator::cStrTranslate(clStrJetSqlOut, clOptions);
        if (!clStrFilter.isEmpty() || !clStrSort.isEmpty()) {
            clStrWholeSqlOut = QStringLiteral("SELECT * FROM (%1) AS __dao_union").arg(clStrWholeSqlOut);
            if (!clStrFilter.isEmpty())
                clStrWholeSqlOut += QStringLiteral(" WHERE ") + clStrFilter;
            if (!clStrSort.isEmpty())
                clStrWholeSqlOut += QStringLiteral(" ORDER BY ") + clStrSort;
        }
        return clSelect;
    }
    if (!clStrFilter.isEmpty()) {
        clSelect.m_strWhere = clSelect.m_strWhere.isEmpty() ? clStrFilter : QStringLiteral("(%1) AND (%2)").arg(clSelect.m_strWhere, clStrFilter);
        clSelect.m_fWhereHoldsValueSets = clSelect.m_fWhereHoldsValueSets || CJetSqlTranslator::fHoldsValueSets(clRequest.m_strFilter);
    }
    if (!clStrSort.isEmpty())
        clSelect.m_strOrderBy = clStrSort;
    clStrWholeSqlOut = clSelect.cStrSql();
    return clSelect;
}

void CDaoEngine::vAppendRows(const QString&, const QStringList&, const FnNextRow&, const FnReplaceRefusedValue&)
{
    vThrowDao(3219);
}
