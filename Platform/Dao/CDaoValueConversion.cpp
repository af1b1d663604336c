// dao_convert: the type change of a copied value in SQL.
#include "Platform/Dao/CDaoValueConversion.h"

#include "Platform/Dao/CDaoRowAppender.h"
#include "Platform/Dao/CDaoRowBuffer.h"
#include "Platform/Dao/CSqliteConnection.h"
#include "Platform/Dao/DaoFieldValue.h"

#include <sqlite3.h>

namespace {

const char* const s_pszPointerType = "dao_conversion";

} // namespace

QString CDaoValueConversion::cStrAddColumn(short nOldType, const CDaoFieldInfo& clNewField, const QString& clStrSource, int iParameter)
{
    m_clColumns.push_back(Column{nOldType, CDaoRowAppender::clCopiedColumn(clNewField)});
    return QStringLiteral("dao_convert(?%1, %2, %3)").arg(QString::number(iParameter), QString::number(m_clColumns.size() - 1), clStrSource);
}

void CDaoValueConversion::vBind(CSqliteStatement& clStatement, int iParameter)
{
    m_clValueError.reset();
    clStatement.vBindPointer(iParameter, this, s_pszPointerType);
}

void CDaoValueConversion::vRegister(sqlite3* pDb)
{
    sqlite3_create_function_v2(pDb, "dao_convert", 3, SQLITE_UTF8 | SQLITE_DIRECTONLY, nullptr, vConvert, nullptr, nullptr, nullptr);
}

void CDaoValueConversion::vConvert(sqlite3_context* pContext, int, sqlite3_value** ppArgs)
{
    // The conversion is the same for every row of one run; SQLite keeps it for us.
    auto* pclConversion = static_cast<CDaoValueConversion*>(sqlite3_get_auxdata(pContext, 0));
    if (!pclConversion) {
        pclConversion = static_cast<CDaoValueConversion*>(sqlite3_value_pointer(ppArgs[0], s_pszPointerType));
        if (pclConversion)
            sqlite3_set_auxdata(pContext, 0, pclConversion, nullptr);
    }
    const sqlite3_int64 lColumn = sqlite3_value_int64(ppArgs[1]);
    if (!pclConversion || lColumn < 0 || static_cast<size_t>(lColumn) >= pclConversion->m_clColumns.size()) {
        sqlite3_result_error(pContext, "dao_convert without its conversion", -1);
        return;
    }
    pclConversion->vConvertInto(pContext, static_cast<size_t>(lColumn), ppArgs[2]);
}

void CDaoValueConversion::vConvertInto(sqlite3_context* pContext, size_t iColumn, sqlite3_value* pValue)
{
    const Column& clColumn = m_clColumns[iColumn];
    CDaoCell clOld;
    const char* pcOldBytes = nullptr;
    switch (sqlite3_value_type(pValue)) {
    case SQLITE_INTEGER:
        clOld.m_eType = CDaoCell::Integer;
        clOld.m_lInt = sqlite3_value_int64(pValue);
        break;
    case SQLITE_FLOAT:
        clOld.m_eType = CDaoCell::Real;
        clOld.m_dReal = sqlite3_value_double(pValue);
        break;
    case SQLITE_TEXT:
        clOld.m_eType = CDaoCell::Text;
        pcOldBytes = reinterpret_cast<const char*>(sqlite3_value_text(pValue));
        clOld.m_uLength = static_cast<uint32_t>(sqlite3_value_bytes(pValue));
        break;
    case SQLITE_BLOB:
        clOld.m_eType = CDaoCell::Blob;
        pcOldBytes = static_cast<const char*>(sqlite3_value_blob(pValue));
        clOld.m_uLength = static_cast<uint32_t>(sqlite3_value_bytes(pValue));
        break;
    default: break;
    }
    CDaoCell clNew;
    m_clBytes.clear();
    try {
        DaoFieldValue::vStore(clColumn.m_clColumn, DaoFieldValue::clVariant(clOld, pcOldBytes, clColumn.m_nOldType), clNew, m_clBytes);
    } catch (const CDaoException& e) {
        m_clValueError = e;
        sqlite3_result_error(pContext, "dao_convert: value refused", -1);
        return;
    } catch (const std::bad_alloc&) {
        sqlite3_result_error_nomem(pContext);
        return;
    }
    switch (clNew.m_eType) {
    case CDaoCell::Integer: sqlite3_result_int64(pContext, clNew.m_lInt); break;
    case CDaoCell::Real: sqlite3_result_double(pContext, clNew.m_dReal); break;
    case CDaoCell::Text: sqlite3_result_text64(pContext, m_clBytes.data() + clNew.m_uOffset, clNew.m_uLength, SQLITE_TRANSIENT, SQLITE_UTF8); break;
    case CDaoCell::Blob: sqlite3_result_blob64(pContext, m_clBytes.data() + clNew.m_uOffset, clNew.m_uLength, SQLITE_TRANSIENT); break;
    default: sqlite3_result_null(pContext); break;
    }
}
