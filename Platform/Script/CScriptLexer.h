// Splits script text into tokens: names (with their keyword, if any),
// numbers, strings, dates, operators and statement ends. Line continuations
// and comments vanish here; positions are lines from 1 and columns from 0.
#pragma once

#include "Platform/Script/CScriptValue.h"

#include <QString>

#include <vector>

enum class EScriptTok : uint8_t { End, Newline, Colon, Name, Literal, Op };

// Keywords, found without case; None for an ordinary name.
enum class EScriptKw : uint8_t {
    None, And, ByRef, ByVal, Call, Case, Class, Const, Default, Dim, Do, Each, Else, ElseIf, Empty, End,
    Eqv, Erase, Error, Exit, Explicit, False, For, Function, Get, GoTo, If, Imp, In, Is, Let, Loop, Me,
    Mod, New, Next, Not, Nothing, Null, On, Option, Or, Preserve, Private, Property, Public, Randomize,
    ReDim, Resume, Select, Set, Step, Stop, Sub, Then, To, True, Until, Wend, While, With, Xor
};

// Operators and punctuation.
enum class EScriptOp : uint8_t { None, Plus, Minus, Star, Slash, Backslash, Caret, Amp, Eq, Ne, Lt, Gt, Le, Ge,
                                 LParen, RParen, Comma, Dot };

struct CScriptToken {
    EScriptTok m_eTok = EScriptTok::End;
    EScriptKw m_eKw = EScriptKw::None;
    EScriptOp m_eOp = EScriptOp::None;
    // A dot or "(" written directly after a name or ")": member access or an
    // argument list, rather than a With member or a parenthesised argument.
    bool m_fAttached = false;
    int m_iLine = 1;
    int m_iColumn = 0;
    QString m_clStrText; // the name as written
    CScriptValue m_clValue;
};

class CScriptLexer {
public:
    // Throws a syntax CScriptError for an unterminated string, a bad number or character.
    static std::vector<CScriptToken> aTokenize(const QString& clStrCode);
    static EScriptKw eKeyword(const QString& clStrName);
    // The name in lower case, as the tables of names without case hold it
    // (the same as QString::toLower, quicker for ASCII names, and no copy
    // for a name already in lower case).
    static QString cStrLowerName(const QString& clStrName);
};

// The lower case of a name for looking it up in a table of names without
// case: a short ASCII name is lowered into the key's own buffer, so a look-up
// allocates nothing (the key lives as long as the object).
class CScriptLowerKey {
public:
    explicit CScriptLowerKey(const QString& clStrName);
    CScriptLowerKey(const CScriptLowerKey&) = delete;
    CScriptLowerKey& operator=(const CScriptLowerKey&) = delete;
    const QString& cStr() const { return m_clStr; }

private:
    static constexpr qsizetype s_iBuffered = 48;
    char16_t m_acLower[s_iBuffered];
    QString m_clStr;
};
