// The language's operators on script values: arithmetic with its type
// promotion (Integer overflows to Long, Long to Double), concatenation,
// comparison (number versus text depends on whether both sides are
// variables), the logical and bitwise operators, with Null propagation.
#pragma once

#include "Platform/Script/CScriptValue.h"

enum class EScriptBinary { Add, Sub, Mul, Div, IntDiv, Mod, Pow, Concat, And, Or, Xor, Eqv, Imp };
enum class EScriptCompare { Eq, Ne, Lt, Gt, Le, Ge };

namespace ScriptOperators {
void vBinary(EScriptBinary eOp, const CScriptValue& a, const CScriptValue& b, CScriptValue& rOut);
void vNegate(const CScriptValue& a, CScriptValue& rOut);
void vNot(const CScriptValue& a, CScriptValue& rOut);
// Sets rOut to the comparison's Boolean, or Null when an operand is Null.
// fBothVariables: both operands come from variables, so a number is less than any text.
void vCompare(EScriptCompare eOp, const CScriptValue& a, const CScriptValue& b, bool fBothVariables,
              CScriptValue& rOut);
// -1, 0 or 1; fNull reports a Null operand. fText compares texts without case.
// fCaseValue (Select Case): a text that is no number differs from a number
// rather than raising a type mismatch.
int iCompare(const CScriptValue& a, const CScriptValue& b, bool fBothVariables, bool fText, bool& fNull,
             bool fCaseValue = false);
// Whether the comparison holds for the order (-1, 0, 1) of its operands.
inline bool fHolds(EScriptCompare eOp, int iOrder)
{
    switch (eOp) {
    case EScriptCompare::Eq: return iOrder == 0;
    case EScriptCompare::Ne: return iOrder != 0;
    case EScriptCompare::Lt: return iOrder < 0;
    case EScriptCompare::Gt: return iOrder > 0;
    case EScriptCompare::Le: return iOrder <= 0;
    case EScriptCompare::Ge: return iOrder >= 0;
    }
    return false;
}
}
