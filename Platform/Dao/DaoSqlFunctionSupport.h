// Shared pieces of the SQL function files: the exception guard around every
// function (an error becomes the statement's error) and small value helpers.
#pragma once

#include "Platform/Dao/COleVariant.h"
#include "Platform/System/CException.h"

#include <sqlite3.h>

#include <QString>

namespace DaoSqlFunctionSupport {

using FunctionPointer = void (*)(sqlite3_context*, int, sqlite3_value**);

template <FunctionPointer Fn>
void vGuarded(sqlite3_context* pContext, int iArgs, sqlite3_value** ppArgs)
{
    try {
        Fn(pContext, iArgs, ppArgs);
    } catch (const CException& e) {
        const QByteArray baMessage = e.cStrGetErrorMessage().toUtf8();
        sqlite3_result_error(pContext, baMessage.constData(), static_cast<int>(baMessage.size()));
    } catch (const std::exception& e) {
        sqlite3_result_error(pContext, e.what(), -1);
    }
}

struct Function {
    const char* pszName;
    int iArgs;
    FunctionPointer pfn;
    bool fDeterministic;
};

void vRegisterAll(sqlite3* pDb, const Function* pFunctions, size_t iCount);

bool fAnyNull(int iArgs, sqlite3_value** ppArgs);
QString cStrText(sqlite3_value* pValue);
void vResultText(sqlite3_context* pContext, const QString& clStrText);
// The argument converted like a variant (throws CDaoException 3421 or 3349).
COleVariant clConverted(sqlite3_value* pValue, VARTYPE vtTarget);

} // namespace DaoSqlFunctionSupport
