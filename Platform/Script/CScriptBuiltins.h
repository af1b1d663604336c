// The language's built-in functions and constants, found by name without case.
// Each group of functions lives in a file of its own (strings, conversions,
// math, dates, arrays and types, formatting, the rest) and registers its table here.
#pragma once

#include "Platform/Script/CScriptArgs.h"

#include <QString>

#include <vector>

class CScriptRuntime;

using FScriptBuiltin = void (*)(CScriptRuntime& rRuntime, CScriptArgs& rArgs, CScriptValue& rOut);

struct CScriptBuiltin {
    const char* m_pszName;
    FScriptBuiltin m_pfn;
    int m_iMinArgs;
    int m_iMaxArgs;
};

const CScriptBuiltin* pclFindScriptBuiltin(const QString& clStrName);
const CScriptValue* pclFindScriptConstant(const QString& clStrName);

// The tables of the groups.
const std::vector<CScriptBuiltin>& aScriptStringBuiltins();
const std::vector<CScriptBuiltin>& aScriptConvertBuiltins();
const std::vector<CScriptBuiltin>& aScriptMathBuiltins();
const std::vector<CScriptBuiltin>& aScriptDateBuiltins();
const std::vector<CScriptBuiltin>& aScriptArrayBuiltins();
const std::vector<CScriptBuiltin>& aScriptFormatBuiltins();
const std::vector<CScriptBuiltin>& aScriptMiscBuiltins();

// The Randomize statement: seeds Rnd from the value, or from the clock without one.
void vScriptRandomize(CScriptRuntime& rRuntime, const CScriptValue* pclSeed);

// Helpers for the built-ins: optional arguments and common conversions.
namespace ScriptArg {
bool fGiven(const CScriptArgs& rArgs, int i);
QString cStr(const CScriptArgs& rArgs, int i);
long lLong(const CScriptArgs& rArgs, int i, long lDefault = 0);
}
