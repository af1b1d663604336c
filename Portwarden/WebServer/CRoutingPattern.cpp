// Wildcards of the routing patterns, matched with the regular expressions the
// update lists use, on the Windows-1252 bytes of the names.
#include "Portwarden/WebServer/CRoutingPattern.h"

#include "BasicTools/CRegularExpression.h"
#include "Platform/System/CCodePage.h"

QString CRoutingPattern::cStrWildcardToRegex(const QString& clStrWildcard)
{
    QByteArray baPattern = CCodePage::baToAnsi(clStrWildcard);
    CRegularExpression::vWildcardToRegex(baPattern);
    return CCodePage::clStrFromAnsi(baPattern);
}

bool CRoutingPattern::fMatches(const QString& clStrWildcard, const QString& clStrUpperFileName)
{
    QByteArray baPattern = CCodePage::baToAnsi(clStrWildcard.toUpper());
    CRegularExpression::vWildcardToRegex(baPattern);
    CRegularExpression clRegex;
    return clRegex.pclCompile(baPattern.constData()) && clRegex.iExecute(CCodePage::baToAnsi(clStrUpperFileName)) >= 0;
}
