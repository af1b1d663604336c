/*
 * Derives the next candidate from a name or file name by raising the number at its end, or adding
 * one where there is none, and cuts texts into pieces. Whether a candidate is free is not checked
 * here: CDB::vInsertObjects and CDB::vCreatePresentationFolders call the increments in a loop and
 * look each result up. Nothing is kept between calls.
 */
#include "Applikationen/Kestrum/Datenbank/DB/CDBNameNumbering.h"

void CDBNameNumbering::ParseString(const QString& clStrText, QStringList* pclStrAryOut, char cSeparator)
{
    if (!pclStrAryOut)
        return;
    qsizetype iStart = 0;
    for (qsizetype iAt = clStrText.indexOf(QLatin1Char(cSeparator)); iAt >= 0;
         iAt = clStrText.indexOf(QLatin1Char(cSeparator), iStart)) {
        pclStrAryOut->append(clStrText.mid(iStart, iAt - iStart));
        iStart = iAt + 1;
    }
    if (iStart < clStrText.size())
        pclStrAryOut->append(clStrText.mid(iStart));
}

void CDBNameNumbering::vIncrementName(QString& clStrName)
{
    QString clStrSuffix = QStringLiteral("(2)");
    const qsizetype iOpen = clStrName.lastIndexOf(u'(');
    if (clStrName.endsWith(u')') && iOpen >= 0) {
        qsizetype iEnd = iOpen + 1;
        while (iEnd < clStrName.size() && clStrName[iEnd].isDigit() && clStrName[iEnd].unicode() < 128)
            ++iEnd;
        // Brackets without a number, as in "Plan (B)", belong to the name, which becomes "Plan (B)
        // (2)".
        if (iEnd > iOpen + 1 && iEnd < clStrName.size() && clStrName[iEnd] == u')') {
            const long long llNumber = clStrName.mid(iOpen + 1, iEnd - iOpen - 1).toLongLong();
            clStrName.truncate(iOpen);
            while (clStrName.endsWith(u' '))
                clStrName.chop(1);
            clStrSuffix = QStringLiteral("(%1)").arg(llNumber + 1);
        }
    }
    // Room is left for the space and the suffix: with "(2)" at most 46 characters of the name
    // remain, with "(10)" 45.
    clStrName.truncate(s_iMaxNameLength - 1 - clStrSuffix.size());
    clStrName = clStrName + u' ' + clStrSuffix;
}

void CDBNameNumbering::vIncrementFileName(QString& clStrName)
{
    const qsizetype iDot = clStrName.lastIndexOf(u'.');
    const bool fHasExtension = iDot >= 0;
    const qsizetype iExtension = fHasExtension ? iDot : clStrName.size();
    qsizetype iDigits = iExtension;
    while (iDigits > 0 && clStrName[iDigits - 1].unicode() >= u'0' && clStrName[iDigits - 1].unicode() <= u'9')
        --iDigits;

    long long llNumber = 0;
    // Leading zeros are lost: "bild007.png" gives 7 and becomes "bild8.png".
    if (iDigits < iExtension)
        llNumber = clStrName.mid(iDigits, iExtension - iDigits).toLongLong();
    else if (iDigits < clStrName.size())
        llNumber = 1;   // a tail without digits ("seite.htm") counts as the first

    QString clStrResult = clStrName.left(iDigits) + QString::number(llNumber + 1);
    if (fHasExtension)
        clStrResult += clStrName.mid(iExtension);
    clStrName = clStrResult;
}
