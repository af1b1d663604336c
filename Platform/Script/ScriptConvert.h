// The language's conversions between subtypes under the current locale:
// numbers to text and back, booleans, dates, banker's rounding, and the
// default value of objects. Failures raise the language's errors (13, 6, 94).
#pragma once

#include "Platform/Script/CScriptValue.h"

#include <QString>

#include <cstdint>

namespace ScriptConvert {
// An object's default value (the value itself for everything else); Nothing raises 91.
CScriptValue clResolve(const CScriptValue& v);
// CStr: Null raises 94.
QString cStrOf(const CScriptValue& v);
// The text an operand of & contributes (Null gives "").
QString cStrConcat(const CScriptValue& v);
// A double in the language's general form (15 digits, or 7 for singles).
QString cStrDouble(double d, int iDigits = 15);
QString cStrCurrency(int64_t llScaled);
// Parses a number text under the current locale (also &H and &O forms).
bool fParseNumber(const QString& clStr, double& dOut);
// CDbl: Empty gives 0, Null raises 94, a non-numeric text 13.
double dOf(const CScriptValue& v);
// Round half to even.
double dRound(double d);
// CLng and CInt: rounded to even, 6 when out of range.
int32_t lOf(const CScriptValue& v);
int iOf(const CScriptValue& v);
// A number for integer operators (\, Mod, And, ...): rounded, within Long or 6.
int64_t llWholeOf(const CScriptValue& v);
// CBool: numbers are true when not 0; "True", "False" and the locale's names are read.
bool fOf(const CScriptValue& v);
// CDate.
double dDateOf(const CScriptValue& v);
// CCur in units of 1/10000.
int64_t llCurrencyOf(const CScriptValue& v);
// The operand of an arithmetic operator: texts become doubles, Empty becomes Integer 0.
CScriptValue clNumeric(const CScriptValue& v);
// Whether IsNumeric holds.
bool fIsNumeric(const CScriptValue& v);
// Whether IsDate holds.
bool fIsDate(const CScriptValue& v);
// Strings longer than this raise error 14: a script cannot take the process's memory.
inline constexpr qsizetype g_iMaxStringLength = 32 * 1024 * 1024;
void vCheckLength(qsizetype iLength);
// TypeName.
QString cStrTypeName(const CScriptValue& v);
}
