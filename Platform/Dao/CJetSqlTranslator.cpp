// The Jet SQL translator: one pass over the tokens of a range, with a stack of
// open parentheses for the constructs that end at a closing parenthesis (the
// LIMIT of a TOP, the EXISTS of a comparison with ANY or ALL).
#include "Platform/Dao/CJetSqlTranslator.h"

#include "Platform/Dao/CDaoException.h"
#include "Platform/Dao/CJetSqlTokenizer.h"
#include "Platform/Dao/COleDateTime.h"

#include <QSet>

namespace {

using Options = CJetSqlTranslator::Options;
using Dialect = CJetSqlTranslator::Dialect;

// Words of SQL that are never field names.
const QSet<QString>& clKeywords()
{
    static const QSet<QString> s_clSet = {
        QStringLiteral("SELECT"), QStringLiteral("FROM"), QStringLiteral("WHERE"), QStringLiteral("AND"), QStringLiteral("OR"),
        QStringLiteral("NOT"), QStringLiteral("LIKE"), QStringLiteral("IN"), QStringLiteral("IS"), QStringLiteral("NULL"),
        QStringLiteral("BETWEEN"), QStringLiteral("ORDER"), QStringLiteral("BY"), QStringLiteral("GROUP"), QStringLiteral("HAVING"),
        QStringLiteral("AS"), QStringLiteral("ON"), QStringLiteral("JOIN"), QStringLiteral("INNER"), QStringLiteral("LEFT"),
        QStringLiteral("RIGHT"), QStringLiteral("OUTER"), QStringLiteral("FULL"), QStringLiteral("CROSS"), QStringLiteral("UNION"),
        QStringLiteral("ALL"), QStringLiteral("DISTINCT"), QStringLiteral("ASC"), QStringLiteral("DESC"), QStringLiteral("INSERT"),
        QStringLiteral("INTO"), QStringLiteral("VALUES"), QStringLiteral("UPDATE"), QStringLiteral("SET"), QStringLiteral("DELETE"),
        QStringLiteral("CREATE"), QStringLiteral("TABLE"), QStringLiteral("DROP"), QStringLiteral("ALTER"), QStringLiteral("ADD"),
        QStringLiteral("COLUMN"), QStringLiteral("CONSTRAINT"), QStringLiteral("PRIMARY"), QStringLiteral("KEY"), QStringLiteral("UNIQUE"),
        QStringLiteral("INDEX"), QStringLiteral("REFERENCES"), QStringLiteral("FOREIGN"), QStringLiteral("EXISTS"), QStringLiteral("CASE"),
        QStringLiteral("WHEN"), QStringLiteral("THEN"), QStringLiteral("ELSE"), QStringLiteral("END"), QStringLiteral("LIMIT"),
        QStringLiteral("OFFSET"), QStringLiteral("ESCAPE"), QStringLiteral("CAST"), QStringLiteral("USING"), QStringLiteral("DEFAULT"),
        QStringLiteral("WITH"), QStringLiteral("XOR")};
    return s_clSet;
}

// Type names, which are keywords only in table definitions.
const QSet<QString>& clTypeNames()
{
    static const QSet<QString> s_clSet = {
        QStringLiteral("TEXT"), QStringLiteral("MEMO"), QStringLiteral("CHAR"), QStringLiteral("VARCHAR"), QStringLiteral("LONGTEXT"),
        QStringLiteral("INTEGER"), QStringLiteral("INT"), QStringLiteral("LONG"), QStringLiteral("SHORT"), QStringLiteral("SMALLINT"),
        QStringLiteral("BYTE"), QStringLiteral("TINYINT"), QStringLiteral("SINGLE"), QStringLiteral("REAL"), QStringLiteral("DOUBLE"),
        QStringLiteral("FLOAT"), QStringLiteral("NUMERIC"), QStringLiteral("DECIMAL"), QStringLiteral("CURRENCY"), QStringLiteral("MONEY"),
        QStringLiteral("DATETIME"), QStringLiteral("DATE"), QStringLiteral("TIME"), QStringLiteral("BIT"), QStringLiteral("YESNO"),
        QStringLiteral("LOGICAL"), QStringLiteral("BOOLEAN"), QStringLiteral("COUNTER"), QStringLiteral("AUTOINCREMENT"),
        QStringLiteral("BINARY"), QStringLiteral("VARBINARY"), QStringLiteral("LONGBINARY"), QStringLiteral("OLEOBJECT"), QStringLiteral("GUID")};
    return s_clSet;
}

bool fIsAggregate(const QString& clStrName)
{
    static const QSet<QString> s_clSet = {QStringLiteral("COUNT"), QStringLiteral("SUM"), QStringLiteral("AVG"), QStringLiteral("MIN"),
                                          QStringLiteral("MAX"), QStringLiteral("FIRST"), QStringLiteral("LAST"), QStringLiteral("STDEV"),
                                          QStringLiteral("STDEVP"), QStringLiteral("VAR"), QStringLiteral("VARP")};
    return s_clSet.contains(clStrName.toUpper());
}

bool fIsComparison(const QString& clStrSymbol)
{
    return clStrSymbol == QLatin1String("=") || clStrSymbol == QLatin1String("<>") || clStrSymbol == QLatin1String("<") ||
           clStrSymbol == QLatin1String(">") || clStrSymbol == QLatin1String("<=") || clStrSymbol == QLatin1String(">=") ||
           clStrSymbol == QLatin1String("!=");
}

// The truth value a text or number literal stands for when compared with a
// Boolean field; false when it stands for none.
bool fTruthOfLiteral(const CJetSqlToken& clToken, bool& fTrueOut)
{
    const QString clStrValue = clToken.m_strValue.trimmed().toLower();
    bool fNumber = false;
    const double dValue = clStrValue.toDouble(&fNumber);
    if (fNumber) {
        fTrueOut = dValue != 0.0;
        return true;
    }
    if (clToken.m_eKind != CJetSqlToken::String)
        return false;
    static const QSet<QString> s_clTrue = {QStringLiteral("ja"), QStringLiteral("yes"), QStringLiteral("true"), QStringLiteral("wahr"),
                                           QStringLiteral("on")};
    static const QSet<QString> s_clFalse = {QStringLiteral("nein"), QStringLiteral("no"), QStringLiteral("false"), QStringLiteral("falsch"),
                                            QStringLiteral("off")};
    fTrueOut = s_clTrue.contains(clStrValue);
    return fTrueOut || s_clFalse.contains(clStrValue);
}

bool fWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('"') || c == QLatin1Char('\'');
}

// A Jet LIKE pattern in the wildcards of standard SQL (for ODBC sources).
QString cStrAnsiPattern(const QString& clStrPattern)
{
    QString clStr;
    for (qsizetype i = 0; i < clStrPattern.size(); ++i) {
        const QChar c = clStrPattern.at(i);
        if (c == QLatin1Char('*'))
            clStr += QLatin1Char('%');
        else if (c == QLatin1Char('?'))
            clStr += QLatin1Char('_');
        else if (c == QLatin1Char('[') && i + 2 < clStrPattern.size() && clStrPattern.at(i + 2) == QLatin1Char(']')) {
            // [*], [?] and [#] stand for the character itself.
            clStr += clStrPattern.at(i + 1);
            i += 2;
        } else
            clStr += c;
    }
    return clStr;
}

class CRangeTranslator {
public:
    CRangeTranslator(const std::vector<CJetSqlToken>& clTokens, const QString& clStrSql, const Options& clOptions)
        : m_clTokens(clTokens), m_clStrSql(clStrSql), m_clOptions(clOptions)
    {
        m_fDefinition = !clTokens.empty() && (clTokens.front().fIsName("CREATE") || clTokens.front().fIsName("ALTER"));
    }

    QString cStrRange(size_t iBegin, size_t iEnd);

    bool fIsKeyword(const CJetSqlToken& clToken) const
    {
        if (clToken.m_eKind != CJetSqlToken::Name)
            return false;
        const QString clStrUpper = clToken.m_strValue.toUpper();
        return clKeywords().contains(clStrUpper) || (m_fDefinition && clTypeNames().contains(clStrUpper));
    }

    [[noreturn]] void vFail() const { vThrowDao(m_clOptions.m_fExpression ? 3077 : 3075, QString(), m_clStrSql); }

private:
    struct Frame {
        qsizetype iOutStart;
        qsizetype iCallStart;
        QString clStrCloser;
        QString clStrLimit;
    };

    qsizetype iEmit(const QString& clStrText, bool fSpaceBefore)
    {
        if (!m_clStrOut.isEmpty() && !clStrText.isEmpty()) {
            const QChar cLast = m_clStrOut.back();
            const bool fAfterOperator = QStringLiteral("=<>").contains(cLast) && !QStringLiteral("=<>").contains(clStrText.front());
            if ((fSpaceBefore && cLast != QLatin1Char(' ') && cLast != QLatin1Char('(')) || (fWordChar(cLast) && fWordChar(clStrText.front())) ||
                fAfterOperator)
                m_clStrOut += QLatin1Char(' ');
        }
        const qsizetype iStart = m_clStrOut.size();
        m_clStrOut += clStrText;
        return iStart;
    }

    QString cStrNamePart(const CJetSqlToken& clToken) const
    {
        if (m_clOptions.m_eDialect == Dialect::Odbc) {
            if (clToken.m_eKind == CJetSqlToken::Name)
                return clToken.m_strValue;
            const QString clStrQuote(m_clOptions.m_cOdbcQuote);
            return clStrQuote + QString(clToken.m_strValue).replace(clStrQuote, clStrQuote + clStrQuote) + clStrQuote;
        }
        return CJetSqlTranslator::cStrQuoteName(clToken.m_strValue);
    }

    QString cStrDate(const CJetSqlToken& clToken) const;
    QString cStrTruth(bool fTrue) const
    {
        if (m_clOptions.m_eDialect == Dialect::Odbc)
            return fTrue ? QStringLiteral("1") : QStringLiteral("0");
        return fTrue ? QStringLiteral("-1") : QStringLiteral("0");
    }
    // A literal right behind "=" or "<>" after a Boolean field, written as
    // the truth value the field stores; false when it is not one.
    bool fEmitTruthOfLiteral(const CJetSqlToken& clToken)
    {
        bool fTrue = false;
        if (!m_fBooleanComparison || m_iOpEnd != m_clStrOut.size() || !fTruthOfLiteral(clToken, fTrue))
            return false;
        m_iPrimaryStart = iEmit(cStrTruth(fTrue), clToken.m_fSpaceBefore);
        return true;
    }
    size_t iComparisonWithSubquery(size_t k, const CJetSqlToken& clToken);
    size_t iNameChain(size_t k, size_t iEnd);

    const std::vector<CJetSqlToken>& m_clTokens;
    const QString& m_clStrSql;
    const Options& m_clOptions;
    bool m_fDefinition = false;
    int m_iSubqueryCount = 0;

    // State of one range.
    QString m_clStrOut;
    std::vector<Frame> m_clFrames;
    QString m_clStrTopLimit;
    qsizetype m_iPrimaryStart = -1;
    qsizetype m_iOpStart = -1;
    qsizetype m_iOpEnd = -1;
    QString m_clStrLastOp;
    qsizetype m_iPendingCall = -1;
    qsizetype m_iBooleanFieldEnd = -1;  // where the last Boolean field reference ends
    bool m_fBooleanComparison = false;  // the last comparison has a Boolean field on its left
};

QString CRangeTranslator::cStrDate(const CJetSqlToken& clToken) const
{
    COleDateTime clDate;
    if (!clDate.ParseDateTime(clToken.m_strValue))
        vFail();
    if (m_clOptions.m_eDialect == Dialect::Odbc)
        return clDate.Format(QStringLiteral("{ts '%Y-%m-%d %H:%M:%S'}"));
    DATE dtDays = 0.0;
    COleDateTime::fToSerial(clDate.GetYear(), clDate.GetMonth(), clDate.GetDay(), 0, 0, 0, dtDays);
    const int iSeconds = clDate.GetHour() * 3600 + clDate.GetMinute() * 60 + clDate.GetSecond();
    const QString clStrDays = QString::number(static_cast<long long>(dtDays));
    if (iSeconds == 0)
        return clStrDays;
    // The same arithmetic as COleDateTime, so a literal equals a stored value exactly.
    return QStringLiteral("(%1%2%3/86400.0)").arg(clStrDays, dtDays < 0 ? QStringLiteral("-") : QStringLiteral("+"), QString::number(iSeconds));
}

// x op ANY|SOME|ALL (subquery): k is the quantifier, k + 1 its parenthesis.
size_t CRangeTranslator::iComparisonWithSubquery(size_t k, const CJetSqlToken& clToken)
{
    const bool fAll = clToken.fIsName("ALL");
    const bool fEquals = m_clStrLastOp == QLatin1String("=");
    if (fEquals && !fAll) {
        m_clStrOut.truncate(m_iOpStart);
        iEmit(QStringLiteral("IN"), true);
        return k;
    }
    if (m_clOptions.m_eDialect == Dialect::Odbc) {
        iEmit(clToken.m_strValue.toUpper(), true);
        return k;
    }
    if (m_iPrimaryStart < 0 || m_iPrimaryStart >= m_iOpStart)
        vFail();
    const QString clStrOperand = m_clStrOut.mid(m_iPrimaryStart, m_iOpStart - m_iPrimaryStart).trimmed();
    const QString clStrOp = m_clStrLastOp == QLatin1String("!=") ? QStringLiteral("<>") : m_clStrLastOp;
    m_clStrOut.truncate(m_iPrimaryStart);
    while (m_clStrOut.endsWith(QLatin1Char(' ')))
        m_clStrOut.chop(1);
    const QString clStrName = QStringLiteral("__dao_sub%1").arg(++m_iSubqueryCount);
    const QString clStrCondition = clStrOperand + QLatin1Char(' ') + clStrOp + QLatin1Char(' ') + clStrName + QStringLiteral(".v");
    const qsizetype iStart = iEmit(QStringLiteral("%1EXISTS (WITH %2(v) AS (").arg(fAll ? QStringLiteral("NOT ") : QString(), clStrName), true);
    Frame clFrame{iStart, -1, QString(), QString()};
    clFrame.clStrCloser = QStringLiteral(") SELECT 1 FROM %1 WHERE %2)")
                              .arg(clStrName, fAll ? QStringLiteral("NOT (") + clStrCondition + QLatin1Char(')') : clStrCondition);
    m_clFrames.push_back(clFrame);
    m_clStrLastOp.clear();
    return k + 1;
}

// A field reference: names joined by "." or "!", possibly ending in ".*".
size_t CRangeTranslator::iNameChain(size_t k, size_t iEnd)
{
    QStringList clParts{m_clTokens[k].m_strValue};
    QString clStrSql = cStrNamePart(m_clTokens[k]);
    size_t j = k + 1;
    bool fAllColumns = false;
    while (j + 1 < iEnd && (m_clTokens[j].fIsSymbol(".") || m_clTokens[j].fIsSymbol("!"))) {
        const CJetSqlToken& clNext = m_clTokens[j + 1];
        if (clNext.m_eKind == CJetSqlToken::Name || clNext.m_eKind == CJetSqlToken::BracketName) {
            clParts << clNext.m_strValue;
            clStrSql += QLatin1Char('.') + cStrNamePart(clNext);
            j += 2;
        } else if (clNext.fIsSymbol("*") && m_clTokens[j].fIsSymbol(".")) {
            clStrSql += QStringLiteral(".*");
            fAllColumns = true;
            j += 2;
            break;
        } else {
            vFail();
        }
    }
    const bool fBoolean = !fAllColumns && m_clOptions.m_fnIsBoolean && m_clOptions.m_fnIsBoolean(clParts);
    if (m_clOptions.m_fnResolver && !fAllColumns)
        clStrSql = m_clOptions.m_fnResolver(clParts);
    m_iPrimaryStart = iEmit(clStrSql, m_clTokens[k].m_fSpaceBefore);
    m_iBooleanFieldEnd = fBoolean ? m_clStrOut.size() : -1;
    return j - 1;
}

QString CRangeTranslator::cStrRange(size_t iBegin, size_t iEnd)
{
    m_clStrOut.clear();
    m_clFrames.clear();
    m_clStrTopLimit.clear();
    m_iPrimaryStart = m_iOpStart = m_iOpEnd = m_iPendingCall = m_iBooleanFieldEnd = -1;
    m_fBooleanComparison = false;
    m_clStrLastOp.clear();
    bool fAfterLike = false;

    for (size_t k = iBegin; k < iEnd; ++k) {
        const CJetSqlToken& clToken = m_clTokens[k];
        const bool fLikePattern = fAfterLike;
        fAfterLike = false;
        const bool fCall = m_iPendingCall >= 0;
        m_iPendingCall = -1;
        const bool fNextIsParen = k + 1 < iEnd && m_clTokens[k + 1].fIsSymbol("(");
        switch (clToken.m_eKind) {
        case CJetSqlToken::Name: {
            const bool fAfterDot = k > iBegin && (m_clTokens[k - 1].fIsSymbol(".") || m_clTokens[k - 1].fIsSymbol("!"));
            if (!fAfterDot && !fNextIsParen && (clToken.fIsName("TRUE") || clToken.fIsName("FALSE"))) {
                const bool fTrue = clToken.fIsName("TRUE");
                m_iPrimaryStart = iEmit(cStrTruth(fTrue), clToken.m_fSpaceBefore);
            } else if (clToken.fIsName("DISTINCTROW")) {
                continue;
            } else if (clToken.fIsName("TOP")) {
                if (k + 1 >= iEnd || m_clTokens[k + 1].m_eKind != CJetSqlToken::Number || (k + 2 < iEnd && m_clTokens[k + 2].fIsName("PERCENT")))
                    vFail();
                (m_clFrames.empty() ? m_clStrTopLimit : m_clFrames.back().clStrLimit) = m_clTokens[k + 1].m_strValue;
                ++k;
            } else if (clToken.fIsName("MOD")) {
                iEmit(QStringLiteral("%"), true);
            } else if ((clToken.fIsName("ANY") || clToken.fIsName("SOME") || clToken.fIsName("ALL")) && fNextIsParen &&
                       !m_clStrLastOp.isEmpty() && m_iOpEnd == m_clStrOut.size()) {
                k = iComparisonWithSubquery(k, clToken);
            } else if (fIsKeyword(clToken)) {
                const qsizetype iStart = iEmit(clToken.m_strValue, true);
                if (clToken.fIsName("NULL"))
                    m_iPrimaryStart = iStart;
                fAfterLike = clToken.fIsName("LIKE");
                m_clStrLastOp.clear();
            } else if (fNextIsParen) {
                m_iPendingCall = m_iPrimaryStart = iEmit(clToken.m_strValue, clToken.m_fSpaceBefore);
            } else {
                k = iNameChain(k, iEnd);
            }
            break;
        }
        case CJetSqlToken::BracketName:
            k = iNameChain(k, iEnd);
            break;
        case CJetSqlToken::String: {
            if (fEmitTruthOfLiteral(clToken))
                break;
            const QString clStrValue = fLikePattern && m_clOptions.m_eDialect == Dialect::Odbc ? cStrAnsiPattern(clToken.m_strValue)
                                                                                                 : clToken.m_strValue;
            m_iPrimaryStart = iEmit(CJetSqlTranslator::cStrQuoteText(clStrValue), clToken.m_fSpaceBefore);
            break;
        }
        case CJetSqlToken::Number:
            if (!fEmitTruthOfLiteral(clToken))
                m_iPrimaryStart = iEmit(clToken.m_strValue, clToken.m_fSpaceBefore);
            break;
        case CJetSqlToken::Date:
            m_iPrimaryStart = iEmit(cStrDate(clToken), clToken.m_fSpaceBefore);
            break;
        case CJetSqlToken::Parameter:
            m_iPrimaryStart = iEmit(QStringLiteral("?"), clToken.m_fSpaceBefore);
            break;
        case CJetSqlToken::Symbol: {
            const QString& clStrSymbol = clToken.m_strValue;
            if (clStrSymbol == QLatin1String("(")) {
                const qsizetype iStart = iEmit(clStrSymbol, clToken.m_fSpaceBefore);
                m_clFrames.push_back(Frame{iStart, fCall ? m_iPrimaryStart : -1, QString(), QString()});
            } else if (clStrSymbol == QLatin1String(")")) {
                if (m_clFrames.empty())
                    vFail();
                const Frame clFrame = m_clFrames.back();
                m_clFrames.pop_back();
                if (!clFrame.clStrLimit.isEmpty())
                    iEmit(QStringLiteral("LIMIT ") + clFrame.clStrLimit, true);
                if (clFrame.clStrCloser.isEmpty())
                    m_clStrOut += QLatin1Char(')');
                else
                    m_clStrOut += clFrame.clStrCloser;
                m_iPrimaryStart = clFrame.iCallStart >= 0 ? clFrame.iCallStart : clFrame.iOutStart;
            } else if (clStrSymbol == QLatin1String("&")) {
                iEmit(QStringLiteral("||"), true);
            } else if (clStrSymbol == QLatin1String(";")) {
                // One statement only: nothing may follow the semicolon.
                if (k + 1 != iEnd)
                    vThrowDao(3142, QString(), m_clStrSql);
            } else if (clStrSymbol == QLatin1String("!") || clStrSymbol == QLatin1String("\\") || clStrSymbol == QLatin1String("^")) {
                vFail();
            } else if (fIsComparison(clStrSymbol)) {
                // Only equality asks for a truth value; an order of truth values has no meaning.
                m_fBooleanComparison = m_iBooleanFieldEnd >= 0 && m_iBooleanFieldEnd == m_clStrOut.size() &&
                                       (clStrSymbol == QLatin1String("=") || clStrSymbol == QLatin1String("<>") || clStrSymbol == QLatin1String("!="));
                // A quantifier counts as one only right behind its operator (m_iOpEnd).
                m_iOpStart = iEmit(clStrSymbol == QLatin1String("!=") ? QStringLiteral("<>") : clStrSymbol, true);
                m_iOpEnd = m_clStrOut.size();
                m_clStrLastOp = clStrSymbol;
            } else {
                iEmit(clStrSymbol, clToken.m_fSpaceBefore && clStrSymbol != QLatin1String(",") && clStrSymbol != QLatin1String("."));
            }
            break;
        }
        }
    }
    if (!m_clFrames.empty())
        vFail();
    if (!m_clStrTopLimit.isEmpty())
        iEmit(QStringLiteral("LIMIT ") + m_clStrTopLimit, true);
    return m_clStrOut;
}

// Index of the token that closes the parenthesis at k, or the end.
size_t iTopLevelEnd(const std::vector<CJetSqlToken>& clTokens, size_t iBegin, const std::function<bool(const CJetSqlToken&, size_t)>& fnStop)
{
    int iDepth = 0;
    for (size_t k = iBegin; k < clTokens.size(); ++k) {
        const CJetSqlToken& clToken = clTokens[k];
        if (clToken.fIsSymbol("("))
            ++iDepth;
        else if (clToken.fIsSymbol(")"))
            --iDepth;
        else if (iDepth == 0 && fnStop(clToken, k))
            return k;
    }
    return clTokens.size();
}

bool fIsNameToken(const CJetSqlToken& clToken)
{
    return clToken.m_eKind == CJetSqlToken::Name || clToken.m_eKind == CJetSqlToken::BracketName;
}

// IN lists up to this length cost next to nothing to build.
constexpr int s_iShortList = 16;

bool fTokensHoldValueSets(const std::vector<CJetSqlToken>& clTokens, size_t iBegin, size_t iEnd)
{
    for (size_t i = iBegin; i < iEnd; ++i) {
        if (clTokens[i].fIsName("SELECT"))
            return true;
        if (!clTokens[i].fIsName("IN") || i + 1 >= iEnd || !clTokens[i + 1].fIsSymbol("("))
            continue;
        int iDepth = 0;
        int iItems = 1;
        for (size_t j = i + 1; j < iEnd; ++j) {
            if (clTokens[j].fIsSymbol("("))
                ++iDepth;
            else if (clTokens[j].fIsSymbol(")") && --iDepth == 0)
                break;
            else if (iDepth == 1 && clTokens[j].fIsSymbol(","))
                ++iItems;
        }
        if (iItems > s_iShortList)
            return true;
    }
    return false;
}

} // namespace

bool CJetSelect::fHasAggregate() const
{
    for (const CJetSelectItem& clItem : m_clItems)
        if (clItem.m_fAggregate)
            return true;
    return false;
}

QString CJetSelect::cStrSql() const
{
    QStringList clItems;
    for (const CJetSelectItem& clItem : m_clItems)
        clItems << clItem.m_strSql;
    QString clStrSql = QStringLiteral("SELECT ");
    if (m_fDistinct)
        clStrSql += QStringLiteral("DISTINCT ");
    clStrSql += clItems.join(QStringLiteral(", "));
    if (!m_strFrom.isEmpty())
        clStrSql += QStringLiteral(" FROM ") + m_strFrom;
    if (!m_strWhere.isEmpty())
        clStrSql += QStringLiteral(" WHERE ") + m_strWhere;
    if (!m_strGroupBy.isEmpty())
        clStrSql += QStringLiteral(" GROUP BY ") + m_strGroupBy;
    if (!m_strHaving.isEmpty())
        clStrSql += QStringLiteral(" HAVING ") + m_strHaving;
    if (!m_strOrderBy.isEmpty())
        clStrSql += QStringLiteral(" ORDER BY ") + m_strOrderBy;
    if (!m_strLimit.isEmpty())
        clStrSql += QStringLiteral(" LIMIT ") + m_strLimit;
    return clStrSql;
}

QString CJetSqlTranslator::cStrQuoteName(const QString& clStrName)
{
    return QLatin1Char('"') + QString(clStrName).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

QString CJetSqlTranslator::cStrQuoteText(const QString& clStrText)
{
    return QLatin1Char('\'') + QString(clStrText).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

QString CJetSqlTranslator::cStrTranslate(const QString& clStrJetSql)
{
    return cStrTranslate(clStrJetSql, Options());
}

QString CJetSqlTranslator::cStrTranslate(const QString& clStrJetSql, const Options& clOptions)
{
    std::vector<CJetSqlToken> clTokens = CJetSqlTokenizer::clTokenize(clStrJetSql, clOptions.m_fExpression);
    // Jet names an index within its table (DROP INDEX x ON t), SQLite within
    // the database, by the very name CREATE INDEX x ON t gave it.
    if (clOptions.m_eDialect == Dialect::SQLite && clTokens.size() >= 5 && clTokens[0].fIsName("DROP") && clTokens[1].fIsName("INDEX") &&
        fIsNameToken(clTokens[2]) && clTokens[3].fIsName("ON") && fIsNameToken(clTokens[4]))
        clTokens.erase(clTokens.begin() + 3, clTokens.begin() + 5);
    CRangeTranslator clTranslator(clTokens, clStrJetSql, clOptions);
    return clTranslator.cStrRange(0, clTokens.size());
}

bool CJetSqlTranslator::fHoldsValueSets(const QString& clStrJetExpression)
{
    const std::vector<CJetSqlToken> clTokens = CJetSqlTokenizer::clTokenize(clStrJetExpression, true);
    return fTokensHoldValueSets(clTokens, 0, clTokens.size());
}

bool CJetSqlTranslator::fSplitSelect(const QString& clStrJetSql, CJetSelect& clSelectOut, const Options& clOptions)
{
    std::vector<CJetSqlToken> clTokens = CJetSqlTokenizer::clTokenize(clStrJetSql);
    while (!clTokens.empty() && clTokens.back().fIsSymbol(";"))
        clTokens.pop_back();
    if (clTokens.empty() || !clTokens.front().fIsName("SELECT"))
        return false;
    CRangeTranslator clTranslator(clTokens, clStrJetSql, clOptions);
    CJetSelect clSelect;

    size_t k = 1;
    for (; k < clTokens.size(); ++k) {
        if (clTokens[k].fIsName("DISTINCT"))
            clSelect.m_fDistinct = true;
        else if (clTokens[k].fIsName("TOP") && k + 1 < clTokens.size() && clTokens[k + 1].m_eKind == CJetSqlToken::Number) {
            clSelect.m_strLimit = clTokens[++k].m_strValue;
            if (k + 1 < clTokens.size() && clTokens[k + 1].fIsName("PERCENT"))
                clTranslator.vFail();
        } else if (!clTokens[k].fIsName("DISTINCTROW") && !clTokens[k].fIsName("ALL"))
            break;
    }
    auto fnClause = [](const CJetSqlToken& clToken, size_t) {
        return clToken.fIsName("FROM") || clToken.fIsName("WHERE") || clToken.fIsName("GROUP") || clToken.fIsName("HAVING") ||
               clToken.fIsName("ORDER") || clToken.fIsName("UNION");
    };
    const size_t iListEnd = iTopLevelEnd(clTokens, k, fnClause);

    // The select list, item by item.
    for (size_t iItem = k; iItem < iListEnd;) {
        const size_t iItemEnd = std::min(iListEnd, iTopLevelEnd(clTokens, iItem, [](const CJetSqlToken& c, size_t) { return c.fIsSymbol(","); }));
        CJetSelectItem clItem;
        clItem.m_strSql = clTranslator.cStrRange(iItem, iItemEnd);
        const size_t iCount = iItemEnd - iItem;
        if (iCount == 1 && clTokens[iItem].fIsSymbol("*")) {
            clItem.m_fAllColumns = true;
        } else if (iCount == 3 && fIsNameToken(clTokens[iItem]) && clTokens[iItem + 1].fIsSymbol(".") && clTokens[iItem + 2].fIsSymbol("*")) {
            clItem.m_fAllColumns = true;
            clItem.m_strQualifier = clTokens[iItem].m_strValue;
        } else if (fIsNameToken(clTokens[iItem]) && !clTranslator.fIsKeyword(clTokens[iItem])) {
            size_t j = iItem + 1;
            QString clStrColumn = clTokens[iItem].m_strValue;
            QString clStrQualifier;
            if (j + 1 < iItemEnd && (clTokens[j].fIsSymbol(".") || clTokens[j].fIsSymbol("!")) && fIsNameToken(clTokens[j + 1])) {
                clStrQualifier = clStrColumn;
                clStrColumn = clTokens[j + 1].m_strValue;
                j += 2;
            }
            if (j < iItemEnd && clTokens[j].fIsName("AS"))
                ++j;
            if (j < iItemEnd && fIsNameToken(clTokens[j]))
                ++j;
            if (j == iItemEnd) {
                clItem.m_strColumn = clStrColumn;
                clItem.m_strQualifier = clStrQualifier;
            }
        }
        for (size_t j = iItem; j + 1 < iItemEnd; ++j)
            if (clTokens[j].m_eKind == CJetSqlToken::Name && clTokens[j + 1].fIsSymbol("(") && fIsAggregate(clTokens[j].m_strValue))
                clItem.m_fAggregate = true;
        clSelect.m_clItems.push_back(clItem);
        iItem = iItemEnd + 1;
    }
    if (clSelect.m_clItems.empty())
        clTranslator.vFail();

    // The clauses after the list.
    size_t iClause = iListEnd;
    while (iClause < clTokens.size()) {
        const CJetSqlToken& clKeyword = clTokens[iClause];
        if (clKeyword.fIsName("UNION")) {
            clSelect.m_fUnion = true;
            break;
        }
        size_t iBodyStart = iClause + 1;
        if ((clKeyword.fIsName("GROUP") || clKeyword.fIsName("ORDER"))) {
            if (iBodyStart >= clTokens.size() || !clTokens[iBodyStart].fIsName("BY"))
                clTranslator.vFail();
            ++iBodyStart;
        }
        const size_t iBodyEnd = iTopLevelEnd(clTokens, iBodyStart, fnClause);
        const QString clStrBody = clTranslator.cStrRange(iBodyStart, iBodyEnd);
        if (clKeyword.fIsName("FROM")) {
            clSelect.m_strFrom = clStrBody;
            for (size_t j = iBodyStart; j < iBodyEnd; ++j)
                if (clTokens[j].fIsSymbol("(") || clTokens[j].fIsName("JOIN") || clTokens[j].fIsName("ON"))
                    clSelect.m_fJoinSyntax = true;
            for (size_t iFrom = iBodyStart; !clSelect.m_fJoinSyntax && iFrom < iBodyEnd;) {
                size_t iFromEnd = iFrom;
                while (iFromEnd < iBodyEnd && !clTokens[iFromEnd].fIsSymbol(","))
                    ++iFromEnd;
                CJetFromItem clFrom;
                size_t j = iFrom;
                if (j < iFromEnd && fIsNameToken(clTokens[j]))
                    clFrom.m_strTable = clTokens[j++].m_strValue;
                if (j < iFromEnd && clTokens[j].fIsName("AS"))
                    ++j;
                if (j < iFromEnd && fIsNameToken(clTokens[j]))
                    clFrom.m_strAlias = clTokens[j++].m_strValue;
                if (clFrom.m_strTable.isEmpty() || j != iFromEnd)
                    clSelect.m_fJoinSyntax = true;
                else
                    clSelect.m_clFromItems.push_back(clFrom);
                iFrom = iFromEnd + 1;
            }
            if (clSelect.m_fJoinSyntax)
                clSelect.m_clFromItems.clear();
        } else if (clKeyword.fIsName("WHERE")) {
            clSelect.m_strWhere = clStrBody;
            clSelect.m_fWhereHoldsValueSets = fTokensHoldValueSets(clTokens, iBodyStart, iBodyEnd);
        }
        else if (clKeyword.fIsName("GROUP"))
            clSelect.m_strGroupBy = clStrBody;
        else if (clKeyword.fIsName("HAVING"))
            clSelect.m_strHaving = clStrBody;
        else
            clSelect.m_strOrderBy = clStrBody;
        iClause = iBodyEnd;
    }
    clSelectOut = std::move(clSelect);
    return true;
}
