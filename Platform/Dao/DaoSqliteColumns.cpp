// Record-set columns from SQLite result metadata.
#include "Platform/Dao/DaoSqliteColumns.h"

#include "Platform/Dao/CDaoCatalog.h"

#include <sqlite3.h>

namespace DaoSqliteColumns {

std::vector<CDaoColumn> clColumns(sqlite3_stmt* pStatement, int iFirstColumn, CDaoCatalog& clCatalog, const QString& clStrWritableTable)
{
    std::vector<CDaoColumn> clResult;
    const int iCount = sqlite3_column_count(pStatement);
    for (int i = iFirstColumn; i < iCount; ++i) {
        CDaoColumn clColumn;
        clColumn.m_clInfo.m_strName = QString::fromUtf8(sqlite3_column_name(pStatement, i));
        const char* pszTable = sqlite3_column_table_name(pStatement, i);
        const char* pszOrigin = sqlite3_column_origin_name(pStatement, i);
        if (pszTable && pszOrigin) {
            const QString clStrTable = QString::fromUtf8(pszTable);
            const QString clStrOrigin = QString::fromUtf8(pszOrigin);
            if (const std::vector<CDaoFieldInfo>* pclFields = clCatalog.pclFields(clStrTable)) {
                for (const CDaoFieldInfo& clField : *pclFields) {
                    if (clField.m_strName.compare(clStrOrigin, Qt::CaseInsensitive) == 0) {
                        const QString clStrName = clColumn.m_clInfo.m_strName;
                        clColumn.m_clInfo = clField;
                        clColumn.m_clInfo.m_strName = clStrName;
                        break;
                    }
                }
            }
            clColumn.m_clInfo.m_strSourceTable = clStrTable;
            clColumn.m_clInfo.m_strSourceField = clStrOrigin;
            clColumn.m_fWritable = !clStrWritableTable.isEmpty() && clStrTable.compare(clStrWritableTable, Qt::CaseInsensitive) == 0;
        }
        clColumn.m_clInfo.m_nOrdinalPosition = static_cast<short>(i - iFirstColumn);
        clResult.push_back(clColumn);
    }
    return clResult;
}

} // namespace DaoSqliteColumns
