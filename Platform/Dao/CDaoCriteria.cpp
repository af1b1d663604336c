// Criteria over held rows.
#include "Platform/Dao/CDaoCriteria.h"

#include "Platform/Dao/CDaoException.h"
#include "Platform/Dao/CDaoWriteSet.h"
#include "Platform/Dao/DaoConstants.h"

#include <sqlite3.h>

// Compiles a criteria once into an SQLite statement and then runs it for one held row after
// another. The constructor lets the translator call back for each field reference, finds the
// column through iFindColumn and notes it in m_clParameterColumns. fMatch later binds the cells in
// exactly that order, so the vector and the numbers in the SQL must agree.
int CDaoCriteria::iFindColumn(const std::vector<CDaoColumn>& clColumns, const QStringList& clParts)
{
    const QString clStrFull = clParts.join(QLatin1Char('.'));
    const QString& clStrLast = clParts.back();
    // A column matching only the last part is a fallback, because a full match further on wins.
    // For Kunden.Name and the columns Name, Kunden.Name the fallback is 0 but the result is 1.
    int iByLastPart = -1;
    for (size_t i = 0; i < clColumns.size(); ++i) {
        const CDaoFieldInfo& clInfo = clColumns[i].m_clInfo;
        if (clInfo.m_strName.compare(clStrFull, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
        if (iByLastPart < 0 && clInfo.m_strName.compare(clStrLast, Qt::CaseInsensitive) == 0 &&
            (clParts.size() == 1 || clInfo.m_strSourceTable.compare(clParts.front(), Qt::CaseInsensitive) == 0 || clParts.size() == 2))
            iByLastPart = static_cast<int>(i);
    }
    return iByLastPart;
}

CJetSqlOptions::BooleanTest CDaoCriteria::fnBooleanColumns(const std::vector<CDaoColumn>& clColumns)
{
    return [&clColumns](const QStringList& clParts) {
        const int iColumn = iFindColumn(clColumns, clParts);
        return iColumn >= 0 && clColumns[static_cast<size_t>(iColumn)].m_clInfo.m_nType == dbBoolean;
    };
}

CDaoCriteria::CDaoCriteria(CSqliteConnection& clConnection, const QString& clStrCriteria, const std::vector<CDaoColumn>& clColumns)
    : m_clStrCriteria(clStrCriteria)
{
    CJetSqlTranslator::Options clOptions;
    clOptions.m_fExpression = true;
    clOptions.m_fnIsBoolean = fnBooleanColumns(clColumns);
    clOptions.m_fnResolver = [&](const QStringList& clParts) {
        const int iColumn = iFindColumn(clColumns, clParts);
        if (iColumn < 0)
            vThrowDao(3070, clParts.join(QLatin1Char('.')), clStrCriteria);
        size_t iParameter = 0;
        // A column used twice shares one parameter. If ID is column 3 and Name column 0, "ID > 5
        // AND Name = 'x' AND ID < 9" gives ?1, ?2, ?1 and the vector {3, 0}.
        while (iParameter < m_clParameterColumns.size() && m_clParameterColumns[iParameter] != iColumn)
            ++iParameter;
        if (iParameter == m_clParameterColumns.size())
            m_clParameterColumns.push_back(iColumn);
        return QStringLiteral("(?%1 COLLATE DAOTEXT)").arg(iParameter + 1);
    };
    const QString clStrExpression = CJetSqlTranslator::cStrTranslate(clStrCriteria, clOptions);
    try {
        // CASE turns a NULL result into 0, so a comparison with a NULL field is no match.
        m_clStatement = clConnection.clPrepare(QStringLiteral("SELECT CASE WHEN (%1) THEN 1 ELSE 0 END").arg(clStrExpression), clStrCriteria);
    } catch (const CDaoException& e) {
        if (e.lGetErrorCode() == 3075)
            vThrowDao(3077, QString(), clStrCriteria, e.cStrGetEngineMessage());
        throw;
    }
}

bool CDaoCriteria::fMatch(const CDaoCell* pclRow, const char* pcBytes)
{
    for (size_t i = 0; i < m_clParameterColumns.size(); ++i)
        m_clStatement.vBindCell(static_cast<int>(i + 1), pclRow[m_clParameterColumns[i]], pcBytes);
    const bool fMatch = m_clStatement.fStep() && sqlite3_column_int(m_clStatement.pStatement(), 0) != 0;
    // SQLite rejects new bindings on a stepped statement until it is reset; the result is read
    // before that.
    m_clStatement.vReset();
    return fMatch;
}
