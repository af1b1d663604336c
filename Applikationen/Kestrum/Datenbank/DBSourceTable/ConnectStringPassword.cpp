// Password items of connect strings.
#include "Applikationen/Kestrum/Datenbank/DBSourceTable/ConnectStringPassword.h"

#include <QList>
#include <QRegularExpression>

namespace {

// Finds the position and length of each password value in a connect string; the test, the masking
// and the restoring all build on that one list. Positions refer to the string that was searched
// and stand in ascending order, so both replacing functions work from the last value to the first.
struct SConnectPasswordValue {
    qsizetype iStart;
    qsizetype iLength;
};

// Where the values of the password items lie.
QList<SConnectPasswordValue> aclConnectPasswordValues(const QString& clStrConnect)
{
    // The keyword counts only at the start or after a ';', so "MYPWD=x" is no password item.
    static const QRegularExpression s_clItem(QStringLiteral("(?:^|;)\\s*(?:PWD|PASSWORD)\\s*="),
                                             QRegularExpression::CaseInsensitiveOption);
    QList<SConnectPasswordValue> aclValues;
    for (auto it = s_clItem.globalMatch(clStrConnect); it.hasNext();) {
        const QRegularExpressionMatch clMatch = it.next();
        qsizetype iStart = clMatch.capturedEnd();
        while (iStart < clStrConnect.size() && clStrConnect[iStart] == u' ')
            ++iStart;
        qsizetype iEnd = iStart;
        // In "PWD={a}}b;c};UID=x" the value starts at 4 and ends before 12: the doubled brace is
        // skipped as a pair, the ';' is passed over and the single brace closes it. Without a
        // closing brace the value runs to the end.
        if (iStart < clStrConnect.size() && clStrConnect[iStart] == u'{') {
            // A value in braces may hold ';'; "}}" stands for one brace.
            iEnd = iStart + 1;
            while (iEnd < clStrConnect.size()) {
                if (clStrConnect[iEnd] == u'}') {
                    if (iEnd + 1 < clStrConnect.size() && clStrConnect[iEnd + 1] == u'}') {
                        iEnd += 2;
                        continue;
                    }
                    ++iEnd;
                    break;
                }
                ++iEnd;
            }
        } else {
            iEnd = clStrConnect.indexOf(u';', iStart);
            if (iEnd < 0)
                iEnd = clStrConnect.size();
        }
        aclValues.append({iStart, iEnd - iStart});
    }
    return aclValues;
}

} // namespace

bool fConnectStringHoldsPassword(const QString& clStrConnect)
{
    return !aclConnectPasswordValues(clStrConnect).isEmpty();
}

QString cStrConnectStringMasked(const QString& clStrConnect)
{
    QString clStrMasked = clStrConnect;
    const QList<SConnectPasswordValue> aclValues = aclConnectPasswordValues(clStrConnect);
    // Going backwards keeps the earlier positions right, as "***" may differ in length from the
    // value it replaces.
    for (auto it = aclValues.crbegin(); it != aclValues.crend(); ++it)
        clStrMasked.replace(it->iStart, it->iLength, QStringLiteral("***"));
    return clStrMasked;
}

QString cStrConnectStringKeepingPassword(const QString& clStrEdited, const QString& clStrOriginal)
{
    const QList<SConnectPasswordValue> aclOriginal = aclConnectPasswordValues(clStrOriginal);
    const QList<SConnectPasswordValue> aclEdited = aclConnectPasswordValues(clStrEdited);
    QString clStrResult = clStrEdited;
    // Items are paired by order, not by keyword; surplus items on either side are left alone. With
    // no item in one string, i starts at -1 and nothing is replaced.
    for (qsizetype i = std::min(aclOriginal.size(), aclEdited.size()) - 1; i >= 0; --i) {
        // A value the user typed anew is not "***" and therefore stays.
        if (clStrEdited.mid(aclEdited[i].iStart, aclEdited[i].iLength) == QLatin1String("***"))
            clStrResult.replace(aclEdited[i].iStart, aclEdited[i].iLength,
                                clStrOriginal.mid(aclOriginal[i].iStart, aclOriginal[i].iLength));
    }
    return clStrResult;
}
