// Built-in array and type functions: Array, IsArray, LBound, UBound,
// IsEmpty, IsNull, IsNumeric, IsObject, IsDate, TypeName, VarType.
#include "Platform/Script/CScriptBuiltins.h"

#include "Platform/Script/CScriptArray.h"
#include "Platform/Script/CScriptError.h"
#include "Platform/Script/CScriptRuntime.h"
#include "Platform/Script/ScriptConvert.h"

namespace {

// Builds arrays and answers questions about the type and bounds of a value. Each function reads
// its arguments from a and writes its result to r. LBound and UBound share rArrayOf and
// iDimension, which raise the script errors for a wrong type or dimension. The table at the end
// ties script names to the functions.
void vArray(CScriptRuntime&, CScriptArgs& a, CScriptValue& r)
{
    std::vector<CScriptValue> aValues;
    aValues.reserve(size_t(a.iCount()));
    for (int i = 0; i < a.iCount(); ++i) {
        aValues.push_back(a[i]);
        // push_back only adds a reference to an array argument; vOwnArray works on the stored
        // element, not on the caller's argument.
        ScriptValues::vOwnArray(aValues.back());
    }
    r.vSetArray(new CScriptArray(std::move(aValues)));
}

int iDimension(const CScriptArgs& a, const CScriptArray& rArray)
{
    // Scripts count dimensions from 1 and the result counts from 0; a missing argument means the
    // first dimension.
    const long l = ScriptArg::lLong(a, 1, 1);
    if (l < 1 || l > rArray.iDimensions())
        throw CScriptError(9);
    return int(l) - 1;
}

const CScriptArray& rArrayOf(const CScriptArgs& a)
{
    // The reference returned belongs to the argument, so it must not outlive a.
    if (!a[0].fIsArray())
        throw CScriptError(13);
    return *a[0].pclArray();
}

void vLBound(CScriptRuntime&, CScriptArgs& a, CScriptValue& r)
{
    // Called only for its checks: dimension 3 of a two-dimensional array raises error 9. Every
    // lower bound is 0.
    iDimension(a, rArrayOf(a));
    r = CScriptValue::clLong(0);
}

void vUBound(CScriptRuntime&, CScriptArgs& a, CScriptValue& r)
{
    const CScriptArray& rArray = rArrayOf(a);
    r = CScriptValue::clLong(rArray.lUpper(iDimension(a, rArray)));
}

void vIsArray(CScriptRuntime&, CScriptArgs& a, CScriptValue& r) { r.vSetBoolean(a[0].fIsArray()); }
void vIsEmpty(CScriptRuntime&, CScriptArgs& a, CScriptValue& r) { r.vSetBoolean(a[0].fIsEmpty()); }
void vIsNull(CScriptRuntime&, CScriptArgs& a, CScriptValue& r) { r.vSetBoolean(a[0].fIsNull()); }
void vIsObject(CScriptRuntime&, CScriptArgs& a, CScriptValue& r) { r.vSetBoolean(a[0].fIsObject()); }
void vIsNumeric(CScriptRuntime&, CScriptArgs& a, CScriptValue& r) { r.vSetBoolean(ScriptConvert::fIsNumeric(a[0])); }
void vIsDate(CScriptRuntime&, CScriptArgs& a, CScriptValue& r) { r.vSetBoolean(ScriptConvert::fIsDate(a[0])); }
void vTypeName(CScriptRuntime&, CScriptArgs& a, CScriptValue& r) { r.vSetString(ScriptConvert::cStrTypeName(a[0])); }
// The enum values are the script's own numbers, so an array gives 8204.
void vVarType(CScriptRuntime&, CScriptArgs& a, CScriptValue& r) { r = CScriptValue::clInteger(int(a[0].eType())); }

} // namespace

const std::vector<CScriptBuiltin>& aScriptArrayBuiltins()
{
    static const std::vector<CScriptBuiltin> s_a = {
        {"Array", vArray, 0, 64}, {"LBound", vLBound, 1, 2}, {"UBound", vUBound, 1, 2},
        {"IsArray", vIsArray, 1, 1}, {"IsEmpty", vIsEmpty, 1, 1}, {"IsNull", vIsNull, 1, 1},
        {"IsObject", vIsObject, 1, 1}, {"IsNumeric", vIsNumeric, 1, 1}, {"IsDate", vIsDate, 1, 1},
        {"TypeName", vTypeName, 1, 1}, {"VarType", vVarType, 1, 1},
    };
    return s_a;
}
