// Lifting whole-number literals out of translated conditions.
#include "Platform/Dao/DaoLiftedLiterals.h"

#include "Platform/Dao/CSqliteConnection.h"

namespace DaoLiftedLiterals {

namespace {

// Rewrites a condition in one pass from left to right, so that conditions differing only in whole
// numbers share one text. Quoted runs, names and other number forms are stepped over as units,
// which keeps digits inside them from being lifted. With first index 101, "A=7 AND B=12" becomes
// "A=?101 AND B=?102" with the values 7 and 12. The same first index must be given to vBind.
constexpr qsizetype s_iMaxLiftedDigits = 18;  // always inside int64

bool fIsLiftDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Everything from 0x80 up counts as part of a name, so a name with umlauts is not split before a
// digit that follows.
bool fIsLiftNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$' || c.unicode() >= 0x80;
}

// The index just past the quoted run that starts at i (a doubled quote stays inside).
qsizetype iPastLiftQuoted(const QString& clStrSql, qsizetype i, QChar cClose)
{
    for (++i; i < clStrSql.size(); ++i) {
        if (clStrSql[i] != cClose)
            continue;
        // In 'it''s 5' the doubled quote does not end the run. Brackets have no such doubling. An
        // unclosed run reaches to the end of the text.
        if (cClose != u']' && i + 1 < clStrSql.size() && clStrSql[i + 1] == cClose)
            ++i;
        else
            return i + 1;
    }
    return i;
}

} // namespace

QString cStrLiftIntegers(const QString& clStrCondition, int iFirstIndex, std::vector<int64_t>& clValuesOut)
{
    clValuesOut.clear();
    QString clStrOut;
    clStrOut.reserve(clStrCondition.size() + 8);
    const qsizetype iSize = clStrCondition.size();
    qsizetype i = 0;
    while (i < iSize) {
        const QChar c = clStrCondition[i];
        qsizetype iEnd = i + 1;
        if (c == u'\'' || c == u'"' || c == u'`' || c == u'[') {
            iEnd = iPastLiftQuoted(clStrCondition, i, c == u'[' ? QChar(u']') : c);
        } else if (c == u'?' || c == u':' || c == u'@' || c == u';' || (c == u'-' && i + 1 < iSize && clStrCondition[i + 1] == u'-') ||
                   (c == u'/' && i + 1 < iSize && clStrCondition[i + 1] == u'*')) {
            // Numbers lifted so far are dropped too, so text and values always match.
            clValuesOut.clear();
            return clStrCondition;
        } else if (fIsLiftDigit(c) || (c == u'.' && i + 1 < iSize && fIsLiftDigit(clStrCondition[i + 1]))) {
            while (iEnd < iSize && fIsLiftDigit(clStrCondition[iEnd]))
                ++iEnd;
            // In "1e-5" the digits stop at the e, so the number is not plain, and the loop below
            // takes it whole; otherwise the 5 would be lifted. A minus sign before a number is
            // copied on its own: "-5" becomes "-?101" with the value 5.
            const bool fPlain = c != u'.' && iEnd - i <= s_iMaxLiftedDigits && (iEnd >= iSize || (!fIsLiftNameChar(clStrCondition[iEnd]) && clStrCondition[iEnd] != u'.'));
            if (fPlain) {
                clStrOut += u'?' + QString::number(iFirstIndex + static_cast<int>(clValuesOut.size()));
                clValuesOut.push_back(QStringView(clStrCondition).mid(i, iEnd - i).toLongLong());
                i = iEnd;
                continue;
            }
            // A decimal, an exponent or a hexadecimal number stays as it is written.
            while (iEnd < iSize && (fIsLiftNameChar(clStrCondition[iEnd]) || clStrCondition[iEnd] == u'.' ||
                                    ((clStrCondition[iEnd] == u'+' || clStrCondition[iEnd] == u'-') &&
                                     (clStrCondition[iEnd - 1] == u'e' || clStrCondition[iEnd - 1] == u'E'))))
                ++iEnd;
        } else if (fIsLiftNameChar(c)) {
            // Takes the whole name, so the 2 in "Feld2" is not seen as a number.
            while (iEnd < iSize && fIsLiftNameChar(clStrCondition[iEnd]))
                ++iEnd;
        }
        clStrOut += QStringView(clStrCondition).mid(i, iEnd - i);
        i = iEnd;
    }
    return clStrOut;
}

void vBind(CSqliteStatement& clStatement, int iFirstIndex, const std::vector<int64_t>& clValues)
{
    // Position in the list gives the parameter number: the third value goes to iFirstIndex + 2.
    for (size_t i = 0; i < clValues.size(); ++i)
        clStatement.vBindInt(iFirstIndex + static_cast<int>(i), clValues[i]);
}

} // namespace DaoLiftedLiterals
