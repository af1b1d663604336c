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

namespace {

bool fCompileRoutingPattern(const QString& clStrWildcard, CRegularExpression& clRegex)
{
    QByteArray baPattern = CCodePage::baToAnsi(clStrWildcard.toUpper());
    CRegularExpression::vWildcardToRegex(baPattern);
    return clRegex.pclCompile(baPattern.constData()) != nullptr;
}

} // namespace

bool CRoutingPattern::fIsValid(const QString& clStrWildcard)
{
    CRegularExpression clRegex;
    return fCompileRoutingPattern(clStrWildcard, clRegex);
}

bool CRoutingPattern::fMatches(const QString& clStrWildcard, const QString& clStrUpperFileName)
{
    CRegularExpression clRegex;
    return fCompileRoutingPattern(clStrWildcard, clRegex) && clRegex.iExecute(CCodePage::baToAnsi(clStrUpperFileName)) >= 0;
}
