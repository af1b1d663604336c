// fuzz-link: DB Qt6::Core
// Splits the input at a two-byte length prefix (little-endian) into a
// pattern and a text: compiling must refuse or succeed, a search must answer
// a match inside the text, and the replacement must stay inside it too. The
// pattern read as a wildcard must match its own text.
#include "BasicTools/CRegularExpression.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

void vSearch(CRegularExpression& clExpression, const std::string& strText)
{
    const int iFound = clExpression.iExecute(strText.c_str());
    const int iLength = static_cast<int>(std::strlen(strText.c_str()));
    if (iFound < 0) {
        if (clExpression.iGetFindLen() != 0)
            std::abort();
        return;
    }
    if (iFound > iLength || iFound + clExpression.iGetFindLen() > iLength
        || strText.compare(static_cast<size_t>(iFound), clExpression.strGetFoundText().size(), clExpression.strGetFoundText()) != 0)
        std::abort();
    (void)clExpression.pszGetReplaceString("&\\0\\1\\9\\\\\\&");
}

// A wildcard without "?" or "*" at its start is anchored at both ends, so a
// search in its own text finds all of it; with one it still begins at 0.
// Only for wildcards of plain characters, since every character but the point
// keeps its meaning in the expression, and whose search stays well inside the
// step budget.
void vCheckWildcard(const QByteArray& baWildcard)
{
    static constexpr char s_acExpressionSigns[] = "[]()+$^|\\";
    if (baWildcard.isEmpty() || baWildcard.contains('\0') || baWildcard.count('*') > 2 || baWildcard.size() > 1024)
        return;
    for (const char c : s_acExpressionSigns)
        if (c != '\0' && baWildcard.contains(c))
            return;
    QByteArray baPattern = baWildcard;
    CRegularExpression::vWildcardToRegex(baPattern);
    CRegularExpression clExpression;
    if (!clExpression.pclCompile(baPattern.constData()))
        return; // only a program over its size limit is refused
    if (clExpression.iExecute(baWildcard) != 0)
        std::abort();
    const bool fFloating = baWildcard[0] == '*' || baWildcard[0] == '?';
    if (!fFloating && clExpression.iGetFindLen() != baWildcard.size())
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pucData, std::size_t iSize)
{
    if (iSize < 2)
        return 0;
    const std::size_t iPatternLength = std::min<std::size_t>(pucData[0] | (pucData[1] << 8), iSize - 2);
    const char* pcPattern = reinterpret_cast<const char*>(pucData + 2);
    const std::string strPattern(pcPattern, iPatternLength);
    const std::string strText(pcPattern + iPatternLength, iSize - 2 - iPatternLength);

    static CRegularExpression s_clExpression; // kept, as callers keep theirs between searches
    if (s_clExpression.pclCompile(strPattern.c_str()))
        vSearch(s_clExpression, strText);
    else if (s_clExpression.fIsCompiled() || s_clExpression.iExecute(strText.c_str()) != -1)
        std::abort();
    vCheckWildcard(QByteArray(strPattern.data(), static_cast<qsizetype>(strPattern.size())));
    return 0;
}
