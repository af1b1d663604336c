// The Jet SQL tokenizer.
#include "Platform/Dao/CJetSqlTokenizer.h"

#include "Platform/Dao/CDaoException.h"

bool CJetSqlToken::fIsName(const char* pszKeyword) const
{
    return m_eKind == Name && m_strValue.compare(QLatin1String(pszKeyword), Qt::CaseInsensitive) == 0;
}

bool CJetSqlToken::fIsSymbol(const char* pszSymbol) const
{
    return m_eKind == Symbol && m_strValue == QLatin1String(pszSymbol);
}

namespace {

bool fNameStart(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_');
}

bool fNamePart(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

} // namespace

std::vector<CJetSqlToken> CJetSqlTokenizer::clTokenize(const QString& clStrSql, bool fExpression)
{
    const long lSyntaxError = fExpression ? 3077 : 3075;
    std::vector<CJetSqlToken> clTokens;
    const qsizetype iLength = clStrSql.size();
    qsizetype i = 0;
    bool fSpace = false;
    auto vAdd = [&](CJetSqlToken::Kind eKind, QString clStrValue, qsizetype iStart, qsizetype iEnd) {
        clTokens.push_back(CJetSqlToken{eKind, std::move(clStrValue), iStart, iEnd, fSpace});
        fSpace = false;
    };
    auto vFail = [&]() { vThrowDao(lSyntaxError, QString(), clStrSql); };

    while (i < iLength) {
        const QChar c = clStrSql.at(i);
        if (c.isSpace()) {
            fSpace = true;
            ++i;
            continue;
        }
        const qsizetype iStart = i;
        if (c == QLatin1Char('[')) {
            const qsizetype iClose = clStrSql.indexOf(QLatin1Char(']'), i + 1);
            if (iClose < 0)
                vFail();
            vAdd(CJetSqlToken::BracketName, clStrSql.mid(i + 1, iClose - i - 1), iStart, iClose + 1);
            i = iClose + 1;
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            QString clStrValue;
            ++i;
            for (;;) {
                if (i >= iLength)
                    vFail();
                if (clStrSql.at(i) == c) {
                    if (i + 1 < iLength && clStrSql.at(i + 1) == c) {
                        clStrValue += c;
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                clStrValue += clStrSql.at(i++);
            }
            vAdd(CJetSqlToken::String, clStrValue, iStart, i);
        } else if (c == QLatin1Char('#')) {
            const qsizetype iClose = clStrSql.indexOf(QLatin1Char('#'), i + 1);
            if (iClose < 0)
                vFail();
            vAdd(CJetSqlToken::Date, clStrSql.mid(i + 1, iClose - i - 1).trimmed(), iStart, iClose + 1);
            i = iClose + 1;
        } else if (c.isDigit() || (c == QLatin1Char('.') && i + 1 < iLength && clStrSql.at(i + 1).isDigit())) {
            while (i < iLength && clStrSql.at(i).isDigit())
                ++i;
            if (i < iLength && clStrSql.at(i) == QLatin1Char('.')) {
                ++i;
                while (i < iLength && clStrSql.at(i).isDigit())
                    ++i;
            }
            if (i < iLength && (clStrSql.at(i) == QLatin1Char('e') || clStrSql.at(i) == QLatin1Char('E'))) {
                qsizetype j = i + 1;
                if (j < iLength && (clStrSql.at(j) == QLatin1Char('+') || clStrSql.at(j) == QLatin1Char('-')))
                    ++j;
                if (j < iLength && clStrSql.at(j).isDigit()) {
                    i = j;
                    while (i < iLength && clStrSql.at(i).isDigit())
                        ++i;
                }
            }
            vAdd(CJetSqlToken::Number, clStrSql.mid(iStart, i - iStart), iStart, i);
        } else if (fNameStart(c)) {
            while (i < iLength && fNamePart(clStrSql.at(i)))
                ++i;
            QString clStrName = clStrSql.mid(iStart, i - iStart);
            // Left$, Mid$ and the like are the text forms of the functions.
            if (i < iLength && clStrSql.at(i) == QLatin1Char('$'))
                ++i;
            vAdd(CJetSqlToken::Name, clStrName, iStart, i);
        } else if (c == QLatin1Char('?')) {
            vAdd(CJetSqlToken::Parameter, QStringLiteral("?"), iStart, i + 1);
            ++i;
        } else {
            static const char* const s_apszTwo[] = {"<>", "<=", ">=", "!="};
            QString clStrSymbol;
            for (const char* pszTwo : s_apszTwo) {
                if (clStrSql.mid(i, 2) == QLatin1String(pszTwo)) {
                    clStrSymbol = QLatin1String(pszTwo);
                    break;
                }
            }
            if (clStrSymbol.isEmpty()) {
                if (!QStringLiteral("=<>+-*/\\^&(),.;!").contains(c))
                    vFail();
                clStrSymbol = c;
            }
            i += clStrSymbol.size();
            vAdd(CJetSqlToken::Symbol, clStrSymbol, iStart, i);
        }
    }
    return clTokens;
}
