// Splits Jet SQL into tokens: names (bare or in brackets), text literals in
// double or single quotes, numbers, #date# literals and operators. The
// translator works on these tokens only, so quotes, brackets and dates inside
// literals can never be mistaken for SQL.
#pragma once

#include <QString>

#include <vector>

struct CJetSqlToken {
    enum Kind {
        Name,         // bare name or keyword; m_strValue without a trailing '$'
        BracketName,  // [name]; m_strValue without the brackets
        String,       // "text" or 'text'; m_strValue with the doubled quotes undone
        Number,       // 12, 1.5, .5, 1E-3
        Date,         // #...#; m_strValue is the text between the marks
        Symbol,       // operators and punctuation; m_strValue is the symbol ("<>", "(", ...)
        Parameter     // ?
    };

    Kind m_eKind;
    QString m_strValue;
    qsizetype m_iStart;  // position in the statement
    qsizetype m_iEnd;    // one past the last character
    bool m_fSpaceBefore; // white space stands between this token and the one before

    bool fIsName(const char* pszKeyword) const;
    bool fIsSymbol(const char* pszSymbol) const;
};

class CJetSqlTokenizer {
public:
    // Throws CDaoException 3075 (for a statement) or 3077 (for an expression)
    // on an unterminated literal or name, or a character Jet SQL does not know.
    static std::vector<CJetSqlToken> clTokenize(const QString& clStrSql, bool fExpression = false);
};
