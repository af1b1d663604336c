// The filter expressions of the data-view cursor: tokeniser, parser, the
// criterion text and the test of a value.
#include "Applikationen/Kestrum/Datenbank/DataViewCursor/CDataViewFilter.h"

#include "Applikationen/Kestrum/Datenbank/DataView/CDataView.h"
#include "Platform/Dao/CJetLikePattern.h"
#include "Platform/Dao/COleVariant.h"
#include "Platform/Dao/DaoTextCompare.h"
#include "Platform/Script/CScriptDate.h"
#include "Platform/Script/ScriptConvert.h"

#include <QRegularExpression>

#include <cmath>
#include <optional>
#include <vector>

namespace {

enum EFilterToken {
    FilterTokenEnd = 0,
    FilterTokenOr = 1,
    FilterTokenAnd = 2,
    FilterTokenNot = 3,
    FilterTokenOpen = 4,
    FilterTokenClose = 5,
    FilterTokenWord = 6,
    FilterTokenEqual = 7,
    FilterTokenNotEqual = 8,
    FilterTokenGreater = 9,
    FilterTokenLess = 10,
    FilterTokenGreaterEqual = 11,
    FilterTokenLessEqual = 12,
};

// Deeper nesting of parentheses and negations than this is refused, so that
// no expression can exhaust the stack.
constexpr int s_iFilterMaxDepth = 200;

bool fFilterIsBlank(QChar c)
{
    return c.isSpace();
}

bool fFilterIsOperatorChar(QChar c)
{
    return c == u'=' || c == u'>' || c == u'<';
}

bool fFilterEndsWord(QChar c)
{
    return fFilterIsBlank(c) || c == u'(' || c == u')' || c == u'#' || fFilterIsOperatorChar(c);
}

EFilterToken eFilterSingleOperator(QChar c)
{
    return c == u'=' ? FilterTokenEqual : c == u'>' ? FilterTokenGreater : FilterTokenLess;
}

// "=" followed by ">" or "<", ">" by "=" or "<", "<" by "=" or ">"; the end
// token when the two do not combine.
EFilterToken eFilterCombined(QChar c, EFilterToken eNext)
{
    if (c == u'=')
        return eNext == FilterTokenGreater ? FilterTokenGreaterEqual : eNext == FilterTokenLess ? FilterTokenLessEqual : FilterTokenEnd;
    if (c == u'>')
        return eNext == FilterTokenEqual ? FilterTokenGreaterEqual : eNext == FilterTokenLess ? FilterTokenNotEqual : FilterTokenEnd;
    return eNext == FilterTokenEqual ? FilterTokenLessEqual : eNext == FilterTokenGreater ? FilterTokenNotEqual : FilterTokenEnd;
}

const char* pszFilterOperator(EFilterToken eToken)
{
    switch (eToken) {
    case FilterTokenEqual: return "=";
    case FilterTokenNotEqual: return "<>";
    case FilterTokenGreater: return ">";
    case FilterTokenLess: return "<";
    case FilterTokenGreaterEqual: return ">=";
    default: return "<=";
    }
}

// Reads one token after the other. An operator character looks at the next
// token to form a two-character operator; since that token may itself look
// further, the kinds of a run of operator characters are worked out once,
// from its end, instead of by recursion.
class CFilterTokenizer {
public:
    explicit CFilterTokenizer(const QString& clStrText) : m_clStrText(clStrText), m_aiOperatorKinds(size_t(clStrText.size()), -1) {}

    EFilterToken eNext()
    {
        m_clStrToken.clear();
        m_iPos = iSkipBlanks(m_iPos);
        if (m_iPos >= m_clStrText.size())
            return FilterTokenEnd;
        const QChar c = m_clStrText[m_iPos];
        if (c == u'"') {
            const qsizetype iEnd = m_clStrText.indexOf(u'"', m_iPos + 1);
            const qsizetype iStop = iEnd < 0 ? m_clStrText.size() : iEnd;
            m_clStrToken = m_clStrText.mid(m_iPos + 1, iStop - m_iPos - 1);
            m_iPos = iEnd < 0 ? iStop : iStop + 1;
            return FilterTokenWord;
        }
        if (c == u'(' || c == u')' || c == u'#') {
            ++m_iPos;
            return c == u'(' ? FilterTokenOpen : c == u')' ? FilterTokenClose : FilterTokenNotEqual;
        }
        if (fFilterIsOperatorChar(c)) {
            vResolveOperatorRun(m_iPos);
            const EFilterToken eKind = EFilterToken(m_aiOperatorKinds[size_t(m_iPos)]);
            // A combined operator also takes the character it combined with.
            m_iPos = eKind == eFilterSingleOperator(c) ? m_iPos + 1 : iSkipBlanks(m_iPos + 1) + 1;
            return eKind;
        }
        const qsizetype iStart = m_iPos;
        while (m_iPos < m_clStrText.size() && !fFilterEndsWord(m_clStrText[m_iPos]))
            ++m_iPos;
        m_clStrToken = m_clStrText.mid(iStart, m_iPos - iStart);
        const QString clStrWord = m_clStrToken.toLower();
        if (clStrWord == QLatin1String("oder") || clStrWord == QLatin1String("or"))
            return FilterTokenOr;
        if (clStrWord == QLatin1String("und") || clStrWord == QLatin1String("and"))
            return FilterTokenAnd;
        if (clStrWord == QLatin1String("nicht") || clStrWord == QLatin1String("not"))
            return FilterTokenNot;
        return FilterTokenWord;
    }
    const QString& cStrToken() const { return m_clStrToken; }
    void vSkipToEnd() { m_iPos = m_clStrText.size(); }

private:
    qsizetype iSkipBlanks(qsizetype i) const
    {
        while (i < m_clStrText.size() && fFilterIsBlank(m_clStrText[i]))
            ++i;
        return i;
    }
    void vResolveOperatorRun(qsizetype iStart)
    {
        if (m_aiOperatorKinds[size_t(iStart)] >= 0)
            return;
        std::vector<qsizetype> aiRun;
        for (qsizetype i = iStart; i < m_clStrText.size() && fFilterIsOperatorChar(m_clStrText[i]); i = iSkipBlanks(i + 1))
            aiRun.push_back(i);
        EFilterToken eNext = FilterTokenEnd;
        for (auto it = aiRun.rbegin(); it != aiRun.rend(); ++it) {
            const QChar c = m_clStrText[*it];
            const EFilterToken eCombined = eFilterCombined(c, eNext);
            const EFilterToken eKind = eCombined != FilterTokenEnd ? eCombined : eFilterSingleOperator(c);
            m_aiOperatorKinds[size_t(*it)] = eKind;
            eNext = eKind;
        }
    }

    const QString m_clStrText;
    std::vector<int> m_aiOperatorKinds;
    QString m_clStrToken;
    qsizetype m_iPos = 0;
};

} // namespace

struct CDataViewFilter::SNode {
    enum EKind { Empty, Or, And, Not, Group, Contains, Compare } eKind = Empty;
    EFilterToken eOperator = FilterTokenEnd;
    QString clStrValue;
    std::vector<SNode> aclChildren;
    // Prepared once for all records: the pattern of a word, and the value
    // of a comparison read as a number (SQL's way for number kinds, else the
    // German way) and as a date.
    std::optional<CJetLikePattern> clPattern;
    std::optional<double> dNumber;
    std::optional<double> dDate;
};

namespace {

using SFilterNode = CDataViewFilter::SNode;

// The grammar of the expressions; each rule starts at the current token and
// leaves the token after its part current.
class CFilterParser {
public:
    explicit CFilterParser(const QString& clStrText) : m_clTokens(clStrText)
    {
        vAdvance();
    }

    SFilterNode clExpression()
    {
        std::vector<SFilterNode> aclTerms;
        aclTerms.push_back(clTerm());
        while (m_eToken != FilterTokenClose && m_eToken != FilterTokenEnd) {
            if (m_eToken == FilterTokenOr)
                vAdvance();
            aclTerms.push_back(clTerm());
        }
        return clJoined(SFilterNode::Or, std::move(aclTerms));
    }
    bool fTooDeep() const { return m_fTooDeep; }

private:
    void vAdvance() { m_eToken = m_clTokens.eNext(); }

    static SFilterNode clJoined(SFilterNode::EKind eKind, std::vector<SFilterNode> aclParts)
    {
        if (aclParts.size() == 1)
            return std::move(aclParts.front());
        SFilterNode clNode;
        clNode.eKind = eKind;
        clNode.aclChildren = std::move(aclParts);
        return clNode;
    }
    static SFilterNode clWrapped(SFilterNode::EKind eKind, SFilterNode clChild)
    {
        SFilterNode clNode;
        clNode.eKind = eKind;
        clNode.aclChildren.push_back(std::move(clChild));
        return clNode;
    }

    SFilterNode clTerm()
    {
        std::vector<SFilterNode> aclFactors;
        aclFactors.push_back(clFactor());
        while (m_eToken == FilterTokenAnd) {
            vAdvance();
            aclFactors.push_back(clFactor());
        }
        return clJoined(SFilterNode::And, std::move(aclFactors));
    }

    SFilterNode clFactor()
    {
        if (++m_iDepth > s_iFilterMaxDepth) {
            m_fTooDeep = true;
            m_clTokens.vSkipToEnd();
            m_eToken = FilterTokenEnd;
            return SFilterNode();
        }
        SFilterNode clNode;
        if (m_eToken == FilterTokenNot) {
            vAdvance();
            clNode = clWrapped(SFilterNode::Not, clFactor());
        } else if (m_eToken >= FilterTokenEqual) {
            const EFilterToken eOperator = m_eToken;
            vAdvance();
            if (m_eToken == FilterTokenWord) {
                clNode.eKind = SFilterNode::Compare;
                clNode.eOperator = eOperator;
                clNode.clStrValue = m_clTokens.cStrToken();
            }
            vAdvance();
        } else {
            clNode = clPrimary();
        }
        --m_iDepth;
        return clNode;
    }

    SFilterNode clPrimary()
    {
        SFilterNode clNode;
        if (m_eToken == FilterTokenOpen) {
            vAdvance();
            clNode = clWrapped(SFilterNode::Group, clExpression());
        } else if (m_eToken == FilterTokenWord) {
            clNode.eKind = SFilterNode::Contains;
            clNode.clStrValue = m_clTokens.cStrToken();
        }
        vAdvance();
        return clNode;
    }

    CFilterTokenizer m_clTokens;
    EFilterToken m_eToken = FilterTokenEnd;
    int m_iDepth = 0;
    bool m_fTooDeep = false;
};

bool fFilterIsNumberKind(long lKind)
{
    return lKind == 2 || lKind == 3;
}

// A number as SQL writes it: digits with a point, optionally signed and with
// an exponent; nothing else (a name in its place would name another column).
std::optional<double> dFilterNumberLiteral(const QString& clStrText)
{
    static const QRegularExpression s_clNumber(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    if (!s_clNumber.match(clStrText).hasMatch())
        return std::nullopt;
    const double d = clStrText.toDouble();
    return std::isfinite(d) ? std::optional<double>(d) : std::nullopt;
}

QString cStrFilterCriterion(const SFilterNode& clNode, const CDataViewFilter::SColumn& clColumn)
{
    const auto cStrJoined = [&](const char* pszSeparator) {
        QString clStrText;
        for (size_t i = 0; i < clNode.aclChildren.size(); ++i) {
            if (i > 0)
                clStrText += QLatin1String(pszSeparator);
            clStrText += cStrFilterCriterion(clNode.aclChildren[i], clColumn);
        }
        return clStrText;
    };
    switch (clNode.eKind) {
    case SFilterNode::Empty:
        return QString();
    case SFilterNode::Or:
        return cStrJoined(" OR ");
    case SFilterNode::And:
        return cStrJoined(" AND ");
    case SFilterNode::Not:
        return QStringLiteral("NOT (") + cStrJoined("") + u')';
    case SFilterNode::Group:
        return u'(' + cStrJoined("") + u')';
    case SFilterNode::Contains:
        return QStringLiteral("(%1 LIKE \"*%2*\")").arg(clColumn.clStrName, clNode.clStrValue);
    case SFilterNode::Compare:
        if (fFilterIsNumberKind(clColumn.lKind))
            return QStringLiteral("(%1 %2 %3)").arg(clColumn.clStrName, QLatin1String(pszFilterOperator(clNode.eOperator)), clNode.clStrValue);
        return QStringLiteral("(%1 %2 \"%3\")")
            .arg(clColumn.clStrName, QLatin1String(pszFilterOperator(clNode.eOperator)),
                 QString(clNode.clStrValue).replace(u'"', QLatin1String("\"\"")));
    }
    return QString();
}

void vFilterPrepare(SFilterNode& clNode, long lKind)
{
    if (clNode.eKind == SFilterNode::Contains)
        clNode.clPattern.emplace(u'*' + clNode.clStrValue + u'*');
    if (clNode.eKind == SFilterNode::Compare) {
        double d = 0;
        if (fFilterIsNumberKind(lKind))
            clNode.dNumber = dFilterNumberLiteral(clNode.clStrValue);
        else if (ScriptConvert::fParseNumber(clNode.clStrValue.trimmed(), d))
            clNode.dNumber = d;
        if (!fFilterIsNumberKind(lKind) && ScriptDate::fParse(clNode.clStrValue.trimmed(), d))
            clNode.dDate = d;
    }
    for (SFilterNode& clChild : clNode.aclChildren)
        vFilterPrepare(clChild, lKind);
}

// Whether no operator lacks an operand: an empty part inside a combination
// would leave the criterion incomplete.
bool fFilterWellFormed(const SFilterNode& clNode, long lKind)
{
    if (clNode.eKind == SFilterNode::Compare && fFilterIsNumberKind(lKind))
        return clNode.dNumber.has_value();
    for (const SFilterNode& clChild : clNode.aclChildren)
        if (clChild.eKind == SFilterNode::Empty || !fFilterWellFormed(clChild, lKind))
            return false;
    return true;
}

// Three-valued, as SQL tests: a null value makes a test unknown, and an
// unknown test matches neither itself nor its negation.
enum class EFilterTruth { False, True, Unknown };

EFilterTruth eFilterTruth(bool f)
{
    return f ? EFilterTruth::True : EFilterTruth::False;
}

bool fFilterIsNumeric(VARTYPE vt)
{
    return vt == VT_I2 || vt == VT_I4 || vt == VT_R4 || vt == VT_R8 || vt == VT_CY || vt == VT_UI1;
}

// The value as a number for comparing; none for texts that are no number.
std::optional<double> dFilterValueNumber(const COleVariant& clValue)
{
    if (clValue.vt == VT_BOOL)
        return clValue.boolVal ? 1.0 : 0.0;
    if (fFilterIsNumeric(clValue.vt) || clValue.vt == VT_DATE)
        return clValue.dGetDouble();
    double d = 0;
    if (clValue.vt == VT_BSTR && ScriptConvert::fParseNumber(clValue.bstrVal.trimmed(), d))
        return d;
    return std::nullopt;
}

// The value text a word is looked for in: a number as the German locale
// writes it (120,5, not the six decimals of the data's own text, in which
// every word "0" would be found), other values as a page shows them, a
// truth value as 1 or 0, so that ja and nein find it.
std::optional<QString> cStrFilterValueText(const COleVariant& clValue)
{
    if (clValue.vt == VT_BOOL)
        return clValue.boolVal ? QStringLiteral("1") : QStringLiteral("0");
    if (clValue.vt == VT_BSTR)
        return clValue.bstrVal;
    if (clValue.vt == VT_R4 || clValue.vt == VT_R8)
        return ScriptConvert::cStrDouble(clValue.dGetDouble(), clValue.vt == VT_R4 ? 7 : 15);
    if (fFilterIsNumeric(clValue.vt) || clValue.vt == VT_DATE)
        return CDataView::cStrOleVariant2Kestrum(clValue, FVT_Text);
    return std::nullopt;
}

// The order of the value against the comparison's value; none when they do
// not compare (a text that is no number against a number, no date against a date).
std::optional<int> iFilterOrder(const COleVariant& clValue, const SFilterNode& clNode, long lKind)
{
    if (!fFilterIsNumberKind(lKind) && clValue.vt == VT_BSTR)
        return DaoTextCompare::iCompare(clValue.bstrVal, clNode.clStrValue);
    const std::optional<double> dOperand = !fFilterIsNumberKind(lKind) && clValue.vt == VT_DATE ? clNode.dDate : clNode.dNumber;
    const std::optional<double> dValue = dFilterValueNumber(clValue);
    if (!dOperand || !dValue)
        return std::nullopt;
    return *dValue < *dOperand ? -1 : *dValue > *dOperand ? 1 : 0;
}

EFilterTruth eFilterCompare(EFilterToken eOperator, int iOrder)
{
    switch (eOperator) {
    case FilterTokenEqual: return eFilterTruth(iOrder == 0);
    case FilterTokenNotEqual: return eFilterTruth(iOrder != 0);
    case FilterTokenGreater: return eFilterTruth(iOrder > 0);
    case FilterTokenLess: return eFilterTruth(iOrder < 0);
    case FilterTokenGreaterEqual: return eFilterTruth(iOrder >= 0);
    default: return eFilterTruth(iOrder <= 0);
    }
}

EFilterTruth eFilterEvaluate(const SFilterNode& clNode, const COleVariant& clValue, long lKind)
{
    const bool fNull = clValue.vt == VT_NULL || clValue.vt == VT_EMPTY;
    switch (clNode.eKind) {
    case SFilterNode::Empty:
        return EFilterTruth::Unknown;
    case SFilterNode::Or:
    case SFilterNode::And: {
        // OR is true with one true part, AND false with one false part;
        // otherwise an unknown part makes the whole unknown.
        const EFilterTruth eDecisive = clNode.eKind == SFilterNode::Or ? EFilterTruth::True : EFilterTruth::False;
        bool fUnknown = false;
        for (const SFilterNode& clChild : clNode.aclChildren) {
            const EFilterTruth e = eFilterEvaluate(clChild, clValue, lKind);
            if (e == eDecisive)
                return eDecisive;
            fUnknown = fUnknown || e == EFilterTruth::Unknown;
        }
        if (fUnknown)
            return EFilterTruth::Unknown;
        return eDecisive == EFilterTruth::True ? EFilterTruth::False : EFilterTruth::True;
    }
    case SFilterNode::Not: {
        const EFilterTruth e = eFilterEvaluate(clNode.aclChildren.front(), clValue, lKind);
        return e == EFilterTruth::Unknown ? e : eFilterTruth(e == EFilterTruth::False);
    }
    case SFilterNode::Group:
        return eFilterEvaluate(clNode.aclChildren.front(), clValue, lKind);
    case SFilterNode::Contains: {
        const std::optional<QString> clStrText = fNull ? std::nullopt : cStrFilterValueText(clValue);
        if (!clStrText)
            return EFilterTruth::Unknown;
        return eFilterTruth(clNode.clPattern->fMatch(*clStrText));
    }
    case SFilterNode::Compare: {
        const std::optional<int> iOrder = fNull ? std::nullopt : iFilterOrder(clValue, clNode, lKind);
        return iOrder ? eFilterCompare(clNode.eOperator, *iOrder) : EFilterTruth::Unknown;
    }
    }
    return EFilterTruth::Unknown;
}

// ja/JA and nein/NEIN as whole words only, so that "Januar" or "keinen" stay.
QString cStrFilterBooleanWords(QString clStrText)
{
    static const QRegularExpression s_clYes(QStringLiteral("(?<![\\w])(ja|JA)(?![\\w])"), QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression s_clNo(QStringLiteral("(?<![\\w])(nein|NEIN)(?![\\w])"), QRegularExpression::UseUnicodePropertiesOption);
    clStrText.replace(s_clYes, QStringLiteral("1"));
    clStrText.replace(s_clNo, QStringLiteral("0"));
    return clStrText;
}

} // namespace

CDataViewFilter::CDataViewFilter(const SColumn& clColumn, const QString& clStrExpression) : m_clColumn(clColumn)
{
    CFilterParser clParser(clColumn.fBoolean ? cStrFilterBooleanWords(clStrExpression) : clStrExpression);
    // A ")" at the outermost level ends the expression; the rest adds nothing.
    m_pclRoot = std::make_unique<SNode>(clParser.clExpression());
    vFilterPrepare(*m_pclRoot, m_clColumn.lKind);
    m_clStrCriterion = cStrFilterCriterion(*m_pclRoot, m_clColumn);
    m_fWellFormed = !clParser.fTooDeep() && fFilterWellFormed(*m_pclRoot, m_clColumn.lKind);
}

CDataViewFilter::~CDataViewFilter() = default;
CDataViewFilter::CDataViewFilter(CDataViewFilter&&) noexcept = default;
CDataViewFilter& CDataViewFilter::operator=(CDataViewFilter&&) noexcept = default;

bool CDataViewFilter::fMatches(const COleVariant& clValue) const
{
    return m_fWellFormed && eFilterEvaluate(*m_pclRoot, clValue, m_clColumn.lKind) == EFilterTruth::True;
}
