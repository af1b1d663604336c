// Helpers of the SQL function files.
#include "Platform/Dao/DaoSqlFunctionSupport.h"

#include "Platform/Dao/DaoSqliteValue.h"

namespace DaoSqlFunctionSupport {

// Registers tables of scalar functions with a connection and moves values between SQLite, QString
// and variants. The SQL function files build their callbacks on these helpers.
void vRegisterAll(sqlite3* pDb, const Function* pFunctions, size_t iCount)
{
    for (size_t i = 0; i < iCount; ++i) {
        const Function& clFunction = pFunctions[i];
        const int iFlags = SQLITE_UTF8 | (clFunction.fDeterministic ? SQLITE_DETERMINISTIC : 0);
        sqlite3_create_function_v2(pDb, clFunction.pszName, clFunction.iArgs, iFlags, nullptr, clFunction.pfn, nullptr, nullptr, nullptr);
    }
}

bool fAnyNull(int iArgs, sqlite3_value** ppArgs)
{
    for (int i = 0; i < iArgs; ++i)
        if (sqlite3_value_type(ppArgs[i]) == SQLITE_NULL)
            return true;
    return false;
}

// A number arrives in SQLite's own text form, so 1.5 reads "1.5" with a point.
QString cStrText(sqlite3_value* pValue)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(pValue)), sqlite3_value_bytes(pValue));
}

void vResultText(sqlite3_context* pContext, const QString& clStrText)
{
    const QByteArray baText = clStrText.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because baText dies on return.
    sqlite3_result_text(pContext, baText.constData(), static_cast<int>(baText.size()), SQLITE_TRANSIENT);
}

COleVariant clConverted(sqlite3_value* pValue, VARTYPE vtTarget)
{
    COleVariant clValue = DaoSqliteValue::clVariant(pValue);
    // Converts in place and throws on failure, so callers must run inside vGuarded.
    clValue.ChangeType(vtTarget);
    return clValue;
}

} // namespace DaoSqlFunctionSupport
