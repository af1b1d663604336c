// Text columns of an ORDER BY sorted by the text collation DAOTEXT: the
// terms that name a text column get the collation, all others stay.
#include "Platform/Dao/DaoTextOrder.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

// The terms of an ORDER BY, split at the commas outside parentheses and quotes.
QStringList clOrderTerms(const QString& clStrOrderBy)
{
    QStringList clStrAryTerms;
    int iDepth = 0;
    QChar cQuote;
    qsizetype iStart = 0;
    for (qsizetype i = 0; i < clStrOrderBy.size(); ++i) {
        const QChar c = clStrOrderBy[i];
        if (!cQuote.isNull()) {
            if (c == cQuote)
                cQuote = QChar();
        } else if (c == u'"' || c == u'\'') {
            cQuote = c;
        } else if (c == u'(') {
            ++iDepth;
        } else if (c == u')') {
            --iDepth;
        } else if (c == u',' && iDepth == 0) {
            clStrAryTerms << clStrOrderBy.mid(iStart, i - iStart);
            iStart = i + 1;
        }
    }
    clStrAryTerms << clStrOrderBy.mid(iStart);
    return clStrAryTerms;
}

} // namespace

namespace DaoTextOrder {

QString cStrCollated(const QString& clStrOrderBy, const FnIsText& fnIsText)
{
    // "Qualifier"."Column" or "Column", then ASC or DESC.
    static const QRegularExpression s_clTerm(QStringLiteral(R"re(^\s*(?:"((?:[^"]|"")+)"\.)?"((?:[^"]|"")+)"(\s+(?:ASC|DESC))?\s*$)re"),
                                             QRegularExpression::CaseInsensitiveOption);
    QStringList clStrAryTerms = clOrderTerms(clStrOrderBy);
    bool fChanged = false;
    for (QString& clStrTerm : clStrAryTerms) {
        const QRegularExpressionMatch clMatch = s_clTerm.match(clStrTerm);
        if (!clMatch.hasMatch())
            continue;
        const QString clStrQualifier = clMatch.captured(1).replace(QStringLiteral("\"\""), QStringLiteral("\""));
        const QString clStrColumn = clMatch.captured(2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
        if (!fnIsText(clStrQualifier, clStrColumn))
            continue;
        clStrTerm.insert(clMatch.capturedEnd(2) + 1, QStringLiteral(" COLLATE DAOTEXT"));
        fChanged = true;
    }
    return fChanged ? clStrAryTerms.join(u',') : clStrOrderBy;
}

} // namespace DaoTextOrder
