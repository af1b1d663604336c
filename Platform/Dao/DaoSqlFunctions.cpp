// The text collation, like() and the Jet text, number and conversion
// functions. Functions return NULL for a NULL argument, as Jet's do, except
// Nz, IsNull and IIf, whose job is NULL.
#include "Platform/Dao/DaoSqlFunctions.h"

#include "Platform/Dao/CDaoException.h"
#include "Platform/Dao/CJetLikePattern.h"
#include "Platform/Dao/DaoSqlFunctionSupport.h"
#include "Platform/Dao/DaoSqliteValue.h"
#include "Platform/Dao/DaoTextCompare.h"

#include <cmath>
#include <iterator>

using namespace DaoSqlFunctionSupport;

namespace {

// Gives a SQLite connection the text order and the functions that Jet queries expect. vRegister is
// the entry: it adds the DAOTEXT collation, whose comparison is done by DaoTextCompare, then the
// scalar table, the First and Last aggregates and the date functions. Scalar callbacks check for
// NULL, convert their arguments with the support helpers and throw on bad values, which vGuarded
// turns into SQL errors. Lasting state is held by SQLite itself: the prepared LIKE pattern and the
// value each group keeps for First or Last.
int iCollate(void*, int iLengthA, const void* pA, int iLengthB, const void* pB)
{
    return DaoTextCompare::iCompareUtf8(static_cast<const char*>(pA), iLengthA, static_cast<const char*>(pB), iLengthB);
}

// SQLite hands the pattern back as a void pointer; the cast restores the type so that delete runs
// the right destructor.
void vDeletePattern(void* p)
{
    delete static_cast<CJetLikePattern*>(p);
}

// like(pattern, text): the SQLite form of "text LIKE pattern".
void vLike(sqlite3_context* pContext, int iArgs, sqlite3_value** ppArgs)
{
    if (fAnyNull(iArgs, ppArgs)) {
        sqlite3_result_null(pContext);
        return;
    }
    // The prepared pattern hangs on argument 0, so a constant pattern is built once and reused for
    // the following rows. SQLite discards it when that argument can change.
    auto* pPattern = static_cast<CJetLikePattern*>(sqlite3_get_auxdata(pContext, 0));
    if (!pPattern) {
        const char* pcPattern = reinterpret_cast<const char*>(sqlite3_value_text(ppArgs[0]));
        pPattern = new CJetLikePattern(pcPattern, sqlite3_value_bytes(ppArgs[0]));
        // From here SQLite owns the pattern and calls vDeletePattern on it, perhaps before this
        // call returns, so the old pointer must not be used again.
        sqlite3_set_auxdata(pContext, 0, pPattern, vDeletePattern);
        // SQLite may have dropped it at once; then it is gone and we must not keep the pointer.
        pPattern = static_cast<CJetLikePattern*>(sqlite3_get_auxdata(pContext, 0));
        if (!pPattern) {
            // Without a cached pattern, a local one serves this row alone and the next row tries
            // the cache again.
            const CJetLikePattern clPattern(pcPattern, sqlite3_value_bytes(ppArgs[0]));
            const char* pcText = reinterpret_cast<const char*>(sqlite3_value_text(ppArgs[1]));
            sqlite3_result_int(pContext, clPattern.fMatch(pcText, sqlite3_value_bytes(ppArgs[1])) ? 1 : 0);
            return;
        }
    }
    const char* pcText = reinterpret_cast<const char*>(sqlite3_value_text(ppArgs[1]));
    sqlite3_result_int(pContext, pPattern->fMatch(pcText, sqlite3_value_bytes(ppArgs[1])) ? 1 : 0);
}

void vLen(sqlite3_context* pContext, int iArgs, sqlite3_value** ppArgs)
{
    if (fAnyNull(iArgs, ppArgs))
        return sqlite3_result_null(pContext);
    // Counts UTF-16 units, not bytes: "für" gives 3, while a character outside the basic plane
    // counts as 2.
    sqlite3_result_int64(pContext, cStrText(ppArgs[0]).size());
}

void vUCase(sqlite3_context* pContext, int iArgs, sqlite3_value** ppArgs)
{
    if (fAnyNull(iArgs, ppArgs))
        return sqlite3_result_null(pContext);
    // Uses Qt's Unicode rules, so umlauts change as well, which SQLite's own upper() does not do
    // by default.
    vResultText(pContext, cStrText(ppArgs[0]).toUpper());
}

void vLCase(sqlite3_context* pContext, int iArgs, sqlite3_value** ppArgs)
{
    if (fAnyNull(iArgs, ppArgs))
        return sqlite3_result_null(pContext);
    vResultText(pContext, cStrText(ppArgs[0]).toLower());
}

// The common check for lengths, positions, places and character codes: converts to a Long and
// throws 3001 below zero. Zero passes, so a caller that needs at least 1 must test for it itself,
// as vMid and vInStr do.
qsizetype iCount(sqlite3_value* pValue)
{
    const double dCount = clConverted(pValue, VT_I4).lVal;
    if (dCount < 0)
        vThrowDao(3001);
    return static_cast<qsizetype>(dCount);
}

void vLeft(sqlite3_context* pContext, int iArgs, sqlite3_value** ppArgs)
{
    if (fAnyNull(iArgs, ppArgs))
        return sqlite3_result_null(pContext);
    // A count beyond the length returns the whole text, and 0 returns an empty text rather than
    // NULL.
    vResultText(pContext, cStrText(ppArgs[0]).left(iCount(ppArgs[1])));
}

void vRight(sqlite3_context* pContext, int iArgs, sqlite3_value** ppArgs)
{
    if (fAnyNull(iArgs, ppArgs))
        return sqlite3_result_null(pContext);
    vResultText(pContext, cStrText(ppArgs[0]).right(iCount(ppArgs[1])));
}

// Mid(text, start[, length]), start counting from 1.
void vMid(sqlite3_context* pContext, int iArgs, sqlite3_value** ppArgs)
{
    if (fAnyNull(iArgs, ppArgs))
        return sqlite3_result_null(pContext);
    const qsizetype iStart = iCount(ppArgs[1]);
    if (iStart < 1)
        vThrowDao(3001);
    const QString clStrText = cStrText(ppArgs[0]);
    // The 1-based start becomes Qt's 0-based index: Mid("Hallo", 2, 3) calls mid(1, 3) and gives
    // "all". A start past the end gives an empty text.
    vResultText(pContext, iArgs > 2 ? clStrText.mid(iStart - 1, iCount(ppArgs[2])) : clStrText.mid(iStart - 1));
}

// InStr([start,] text, sought): 1-based position, 0 when absent; letters without case.
void vInStr(sqlite3_context* pContext, int iArgs, sqlite3_value** ppArgs)
{
    if (fAnyNull(iArgs, ppArgs))
        return sqlite3_result_null(pContext);
    // With three arguments the start comes first and moves the two texts up by one, so iFirst is
    // the index of the text to search.
    const int iFirst = iArgs == 3 ? 1 : 0;
    const qsizetype iStart = iArgs == 3 ? iCount(ppArgs[0]) : 1;
    if (iStart < 1)
        vThrowDao(3001);
    const QString clStrText = cStrText(ppArgs[iFirst]);
    const QString clStrSought = cStrText(ppArgs[iFirst + 1]);
    // Catches an empty text as well: size 0 is below any valid start, so the answer is 0 even when
    // the sought text is empty.
    if (iStart > clStrText.size()) {
        sqlite3_result_int(pContext, 0);
        return;
    }
    // The search begins at the start position but the result counts from the beginning of the
    // text: InStr(2, "Anna", "a") finds index 3 and returns 4.
    const qsizetype iFound = clStrText.indexOf(clStrSought, iStart - 1, Qt::CaseInsensitive);
    sqlite3_result_int64(pContext, iFound < 0 ? 0 : iFound + 1);
}

// Nz(value[, replacement]): the replacement (or "") for NULL.
void vNz(sqlite3_context* pContext, int iArgs, sqlite3_value** ppArgs)
{
    // Passes the value on with its SQLite type unchanged, so a number stays a number. There is no
    // fAnyNull test here, as it would defeat the function.
    if (sqlite3_value_type(ppArgs[0]) != SQLITE_NULL)
        return sqlite3_result_value(pContext, ppArgs[0]);
    if (iArgs > 1)
        return sqlite3_result_value(pContext, ppArgs[1]);
    sqlite3_result_text(pContext, "", 0, SQLITE_STATIC);
}

void vIsNull(sqlite3_context* pContext, int, sqlite3_value** ppArgs)
{
    // True is -1, as in Jet, so a query that compares the result with -1 works.
    sqlite3_result_int(pContext, sqlite3_value_type(ppArgs[0]) == SQLITE_NULL ? -1 : 0);
}

// Val(text): the number at the start of the text, blanks ignored; 0 when there is none.
void vVal(sqlite3_context* pContext, int iArgs, sqlite3_value** ppArgs)
{
    if (fAnyNull(iArgs, ppArgs))
        return sqlite3_result_null(pContext);
    QString clStrDigits;
    const QString clStrText = cStrText(ppArgs[0]);
    bool fPoint = false, fExponent = false;
    for (const QChar c : clStrText) {
        // Blanks are dropped inside the number as well, so "1 2.5 kg" collects "12.5" and stops at
        // the k.
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t'))
            continue;
        const QChar cLast = clStrDigits.isEmpty() ? QChar() : clStrDigits.back();
        if (c.isDigit()) {
            // A sign is accepted only at the start or right after the exponent mark, so "12-3"
            // stops at 12.
            clStrDigits += c;
        } else if ((c == QLatin1Char('-') || c == QLatin1Char('+')) && (clStrDigits.isEmpty() || cLast == QLatin1Char('E'))) {
            clStrDigits += c;
        } else if (c == QLatin1Char('.') && !fPoint && !fExponent) {
            // One point is allowed, and only before the exponent. A comma ends the number, so
            // Val("1,5") is 1.
            fPoint = true;
            clStrDigits += c;
        } else if ((c == QLatin1Char('e') || c == QLatin1Char('E')) && !fExponent && !clStrDigits.isEmpty() && cLast.isDigit()) {
            // An exponent needs a digit before it. It is stored as a capital E, which the sign
            // test above looks for.
            fExponent = true;
            clStrDigits += QLatin1Char('E');
        } else {
            break;
        }
    }
    // Removes an unfinished tail that would make the conversion fail: "12E+" loses the plus and
    // the E and yields 12. A lone "-" becomes empty and so yields 0.
    while (!clStrDigits.isEmpty() && !clStrDigits.back().isDigit())
        clStrDigits.chop(1);
    bool fOk = false;
    const double dValue = clStrDigits.toDouble(&fOk);
    sqlite3_result_double(pContext, fOk ? dValue : 0.0);
}

// Str(number): a blank before positive numbers, a decimal point.
void vStr(sqlite3_context* pContext, int iArgs, sqlite3_value** ppArgs)
{
    if (fAnyNull(iArgs, ppArgs))
        return sqlite3_result_null(pContext);
    const double dValue = clConverted(ppArgs[0], VT_R8).dblVal;
    const QString clStr = QString::number(dValue, 'g', 15);
    // The blank stands where a minus would be, and zero gets it too: 5 gives " 5", 0 gives " 0"
    // and -5 gives "-5".
    vResultText(pContext, dValue >= 0 ? QLatin1Char(' ') + clStr : clStr);
}

// One body for the whole C... family, with the target type as template argument. The variant does
// the conversion, so these functions follow the same rules as a variant's ChangeType; a failure
// surfaces as the statement's error.
template <VARTYPE Type>
void vConvert(sqlite3_context* pContext, int iArgs, sqlite3_value** ppArgs)
{
    if (fAnyNull(iArgs, ppArgs))
        return sqlite3_result_null(pContext);
    DaoSqliteValue::vResult(pContext, clConverted(ppArgs[0], Type));
}

void vInt(sqlite3_context* pContext, int iArgs, sqlite3_value** ppArgs)
{
    if (fAnyNull(iArgs, ppArgs))
        return sqlite3_result_null(pContext);
    // Whole numbers are returned untouched, because a detour through double would round those
    // beyond 53 bits. Text that looks like a whole number takes this path too.
    if (sqlite3_value_numeric_type(ppArgs[0]) == SQLITE_INTEGER)
        return sqlite3_result_value(pContext, ppArgs[0]);
    // Floor goes down for negative numbers, which is the difference from Fix: Int(-2.5) is -3.
    sqlite3_result_double(pContext, std::floor(clConverted(ppArgs[0], VT_R8).dblVal));
}

void vFix(sqlite3_context* pContext, int iArgs, sqlite3_value** ppArgs)
{
    if (fAnyNull(iArgs, ppArgs))
        return sqlite3_result_null(pContext);
    if (sqlite3_value_numeric_type(ppArgs[0]) == SQLITE_INTEGER)
        return sqlite3_result_value(pContext, ppArgs[0]);
    // Truncation goes toward zero: Fix(-2.5) is -2.
    sqlite3_result_double(pContext, std::trunc(clConverted(ppArgs[0], VT_R8).dblVal));
}

void vSgn(sqlite3_context* pContext, int iArgs, sqlite3_value** ppArgs)
{
    if (fAnyNull(iArgs, ppArgs))
        return sqlite3_result_null(pContext);
    const double dValue = clConverted(ppArgs[0], VT_R8).dblVal;
    sqlite3_result_int(pContext, dValue > 0 ? 1 : (dValue < 0 ? -1 : 0));
}

// Round(number[, places]): half to even, as Jet rounds.
void vRound(sqlite3_context* pContext, int iArgs, sqlite3_value** ppArgs)
{
    if (fAnyNull(iArgs, ppArgs))
        return sqlite3_result_null(pContext);
    const double dValue = clConverted(ppArgs[0], VT_R8).dblVal;
    // iCount refuses negative places, so rounding to tens or hundreds is an error.
    const int iPlaces = iArgs > 1 ? static_cast<int>(iCount(ppArgs[1])) : 0;
    const double dScale = std::pow(10.0, iPlaces);
    // nearbyint follows the current rounding mode, which is half to even by default: Round(2.5) is
    // 2, Round(3.5) is 4, and Round(0.125, 2) scales to 12.5, rounds to 12 and gives 0.12.
    sqlite3_result_double(pContext, std::nearbyint(dValue * dScale) / dScale);
}

void vSqr(sqlite3_context* pContext, int iArgs, sqlite3_value** ppArgs)
{
    if (fAnyNull(iArgs, ppArgs))
        return sqlite3_result_null(pContext);
    const double dValue = clConverted(ppArgs[0], VT_R8).dblVal;
    // Tested beforehand because std::sqrt would return NaN and not throw.
    if (dValue < 0)
        vThrowDao(3001);
    sqlite3_result_double(pContext, std::sqrt(dValue));
}

void vAsc(sqlite3_context* pContext, int iArgs, sqlite3_value** ppArgs)
{
    if (fAnyNull(iArgs, ppArgs))
        return sqlite3_result_null(pContext);
    const QString clStrText = cStrText(ppArgs[0]);
    if (clStrText.isEmpty())
        vThrowDao(3001);
    // Returns the UTF-16 unit, not a code page value: "A" gives 65 and the euro sign 8364. An
    // empty text has no first character and is refused above.
    sqlite3_result_int(pContext, clStrText.at(0).unicode());
}

void vChr(sqlite3_context* pContext, int iArgs, sqlite3_value** ppArgs)
{
    if (fAnyNull(iArgs, ppArgs))
        return sqlite3_result_null(pContext);
    // The inverse of vAsc, again in UTF-16 units: 65 gives "A".
    vResultText(pContext, QString(QChar(static_cast<char16_t>(iCount(ppArgs[0])))));
}

void vSpace(sqlite3_context* pContext, int iArgs, sqlite3_value** ppArgs)
{
    if (fAnyNull(iArgs, ppArgs))
        return sqlite3_result_null(pContext);
    vResultText(pContext, QString(iCount(ppArgs[0]), QLatin1Char(' ')));
}

// String(count, character or code).
void vString(sqlite3_context* pContext, int iArgs, sqlite3_value** ppArgs)
{
    if (fAnyNull(iArgs, ppArgs))
        return sqlite3_result_null(pContext);
    QChar c;
    // The SQLite type decides the meaning: the number 42 is a code and gives asterisks, while the
    // text "42" supplies its first character, so String(3, "42") is "444".
    if (sqlite3_value_type(ppArgs[1]) == SQLITE_TEXT) {
        const QString clStr = cStrText(ppArgs[1]);
        if (clStr.isEmpty())
            vThrowDao(3001);
        c = clStr.at(0);
    } else {
        c = QChar(static_cast<char16_t>(iCount(ppArgs[1])));
    }
    vResultText(pContext, QString(iCount(ppArgs[0]), c));
}

// First and Last: the value of the first and the last row of a group.
struct FirstLast {
    // An owned copy, or null until the group's first row; whoever replaces or drops it must free
    // it.
    sqlite3_value* pValue;
};

// Which row counts as first or last is simply the order in which SQLite steps through the group.
template <bool Last>
void vFirstLastStep(sqlite3_context* pContext, int, sqlite3_value** ppArgs)
{
    // SQLite returns the same block for each row of a group and zeroes it at first, so pValue
    // starts as null without a constructor.
    auto* pState = static_cast<FirstLast*>(sqlite3_aggregate_context(pContext, sizeof(FirstLast)));
    if (!pState)
        return sqlite3_result_error_nomem(pContext);
    // First keeps what it has. A NULL in the first row is held as a copy too, so it is not
    // replaced by a later value.
    if (pState->pValue && !Last)
        return;
    sqlite3_value_free(pState->pValue);
    // The argument is valid only during this call, so it has to be duplicated. The previous copy
    // is freed just before, which does nothing on null.
    pState->pValue = sqlite3_value_dup(ppArgs[0]);
}

void vFirstLastFinal(sqlite3_context* pContext)
{
    // Size 0 asks for the existing block without creating one, so a group without rows yields
    // NULL.
    auto* pState = static_cast<FirstLast*>(sqlite3_aggregate_context(pContext, 0));
    if (!pState || !pState->pValue)
        return sqlite3_result_null(pContext);
    sqlite3_result_value(pContext, pState->pValue);
    // SQLite releases the block but not what it points to, so the copy must be freed here, after
    // the result has been taken from it.
    sqlite3_value_free(pState->pValue);
    pState->pValue = nullptr;
}

// Names with an optional argument have one row for each count. The "like" row also takes over the
// LIKE operator, since SQLite evaluates that operator by calling like() with two arguments.
const Function s_aclFunctions[] = {
    {"like", 2, vGuarded<vLike>, true},
    {"len", 1, vGuarded<vLen>, true},
    {"ucase", 1, vGuarded<vUCase>, true},
    {"lcase", 1, vGuarded<vLCase>, true},
    {"left", 2, vGuarded<vLeft>, true},
    {"right", 2, vGuarded<vRight>, true},
    {"mid", 2, vGuarded<vMid>, true},
    {"mid", 3, vGuarded<vMid>, true},
    {"instr", 2, vGuarded<vInStr>, true},
    {"instr", 3, vGuarded<vInStr>, true},
    {"nz", 1, vGuarded<vNz>, true},
    {"nz", 2, vGuarded<vNz>, true},
    {"isnull", 1, vGuarded<vIsNull>, true},
    {"val", 1, vGuarded<vVal>, true},
    {"str", 1, vGuarded<vStr>, true},
    {"cstr", 1, vGuarded<vConvert<VT_BSTR>>, true},
    {"cbyte", 1, vGuarded<vConvert<VT_UI1>>, true},
    {"cint", 1, vGuarded<vConvert<VT_I2>>, true},
    {"clng", 1, vGuarded<vConvert<VT_I4>>, true},
    {"csng", 1, vGuarded<vConvert<VT_R4>>, true},
    {"cdbl", 1, vGuarded<vConvert<VT_R8>>, true},
    {"ccur", 1, vGuarded<vConvert<VT_CY>>, true},
    {"cbool", 1, vGuarded<vConvert<VT_BOOL>>, true},
    {"cdate", 1, vGuarded<vConvert<VT_DATE>>, true},
    {"cvdate", 1, vGuarded<vConvert<VT_DATE>>, true},
    {"int", 1, vGuarded<vInt>, true},
    {"fix", 1, vGuarded<vFix>, true},
    {"sgn", 1, vGuarded<vSgn>, true},
    {"round", 1, vGuarded<vRound>, true},
    {"round", 2, vGuarded<vRound>, true},
    {"sqr", 1, vGuarded<vSqr>, true},
    {"asc", 1, vGuarded<vAsc>, true},
    {"chr", 1, vGuarded<vChr>, true},
    {"space", 1, vGuarded<vSpace>, true},
    {"string", 2, vGuarded<vString>, true},
};

} // namespace

namespace DaoSqlFunctions {

// Functions and collations belong to one connection, so this must run for each connection before a
// statement uses them.
void vRegister(sqlite3* pDb)
{
    sqlite3_create_collation_v2(pDb, "DAOTEXT", SQLITE_UTF8, nullptr, iCollate, nullptr);
    vRegisterAll(pDb, s_aclFunctions, std::size(s_aclFunctions));
    // First and Last pass step and final callbacks in place of a scalar one. They differ only in
    // the step and share vFirstLastFinal.
    sqlite3_create_function_v2(pDb, "first", 1, SQLITE_UTF8, nullptr, nullptr, vFirstLastStep<false>, vFirstLastFinal, nullptr);
    sqlite3_create_function_v2(pDb, "last", 1, SQLITE_UTF8, nullptr, nullptr, vFirstLastStep<true>, vFirstLastFinal, nullptr);
    vRegisterDateFunctions(pDb);
}

} // namespace DaoSqlFunctions
