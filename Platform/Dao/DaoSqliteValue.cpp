// Conversions between SQLite values and variants.
#include "Platform/Dao/DaoSqliteValue.h"

#include <sqlite3.h>

#include <limits>

namespace DaoSqliteValue {

COleVariant clVariant(sqlite3_value* pValue)
{
    switch (sqlite3_value_type(pValue)) {
    case SQLITE_INTEGER: {
        const sqlite3_int64 lValue = sqlite3_value_int64(pValue);
        if (lValue >= std::numeric_limits<int32_t>::min() && lValue <= std::numeric_limits<int32_t>::max())
            return COleVariant(static_cast<long>(lValue));
        return COleVariant(static_cast<double>(lValue));
    }
    case SQLITE_FLOAT:
        return COleVariant(sqlite3_value_double(pValue));
    case SQLITE_TEXT:
        return COleVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(pValue)), sqlite3_value_bytes(pValue)));
    case SQLITE_BLOB:
        return COleVariant(QByteArray(static_cast<const char*>(sqlite3_value_blob(pValue)), sqlite3_value_bytes(pValue)));
    default:
        return COleVariant::Null();
    }
}

void vResult(sqlite3_context* pContext, const COleVariant& clValue)
{
    switch (clValue.vt) {
    case VT_UI1: sqlite3_result_int64(pContext, clValue.bVal); break;
    case VT_I2: sqlite3_result_int64(pContext, clValue.iVal); break;
    case VT_I4: sqlite3_result_int64(pContext, clValue.lVal); break;
    case VT_BOOL: sqlite3_result_int64(pContext, clValue.boolVal ? -1 : 0); break;
    case VT_R4: sqlite3_result_double(pContext, clValue.fltVal); break;
    case VT_R8: sqlite3_result_double(pContext, clValue.dblVal); break;
    case VT_DATE: sqlite3_result_double(pContext, clValue.date); break;
    case VT_CY: sqlite3_result_double(pContext, static_cast<double>(clValue.cyVal.int64) / 10000.0); break;
    case VT_BSTR: {
        const QByteArray baText = clValue.bstrVal.toUtf8();
        sqlite3_result_text(pContext, baText.constData(), static_cast<int>(baText.size()), SQLITE_TRANSIENT);
        break;
    }
    case VT_ARRAY | VT_UI1:
        sqlite3_result_blob(pContext, clValue.binVal.constData(), static_cast<int>(clValue.binVal.size()), SQLITE_TRANSIENT);
        break;
    default: sqlite3_result_null(pContext); break;
    }
}

} // namespace DaoSqliteValue
