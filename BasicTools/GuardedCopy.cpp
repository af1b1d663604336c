#include "BasicTools/GuardedCopy.h"

#include "Exception/CheckReport.h"

#include <algorithm>
#include <cstring>

namespace {

// The reports name the conditions as the callers know them; the checks
// themselves also count the terminating zero, so the report comes before
// the buffer would overflow, not one byte after.
bool fFits(bool fCondition, const char* pszCondition, int iLine)
{
    if (!fCondition)
        vReportFailedCondition(pszCondition, __FILE__, iLine, false);
    return fCondition;
}

// Copies at most iMax characters and a zero into a buffer of iSize bytes.
void vCopyCut(char* pszZiel, const char* pszQuelle, std::size_t iMax, std::size_t iSize)
{
    if (iSize == 0)
        return;
    const std::size_t iLength = std::min({std::strlen(pszQuelle), iMax, iSize - 1});
    std::memmove(pszZiel, pszQuelle, iLength);
    pszZiel[iLength] = '\0';
}

} // namespace

char* pszCopyChecked(char* pszZiel, const char* pszQuelle, std::size_t iZielLen)
{
    fFits(std::strlen(pszQuelle) < iZielLen, "lstrlen(pszQuelle) <= (int) iZielLen", __LINE__);
    vCopyCut(pszZiel, pszQuelle, iZielLen, iZielLen);
    return pszZiel;
}

char* pszConcatChecked(char* pszZiel, const char* pszQuelle, std::size_t iZielLen)
{
    const std::size_t iPresent = iZielLen == 0 ? 0 : strnlen(pszZiel, iZielLen - 1);
    fFits(std::strlen(pszQuelle) + iPresent < iZielLen, "(lstrlen(pszQuelle) + lstrlen(pszZiel)) <= (int) iZielLen", __LINE__);
    if (iZielLen != 0)
        vCopyCut(pszZiel + iPresent, pszQuelle, iZielLen, iZielLen - iPresent);
    return pszZiel;
}

char* pszCopyCountChecked(char* pszZiel, const char* pszQuelle, std::size_t iMaxLength, std::size_t iZielLength)
{
    fFits(iMaxLength < iZielLength, "iMaxLength <= iZielLength", __LINE__);
    vCopyCut(pszZiel, pszQuelle, iMaxLength, iZielLength);
    return pszZiel;
}

void* pvCopyBytesChecked(char* pszZiel, const char* pszQuelle, std::size_t iCount, std::size_t iZielLen)
{
    if (!fFits(iCount <= iZielLen, "iCount <= iZielLen", __LINE__))
        iCount = iZielLen;
    const std::size_t iLength = strnlen(pszQuelle, iCount);
    std::memmove(pszZiel, pszQuelle, iLength);
    std::memset(pszZiel + iLength, 0, iCount - iLength);
    return pszZiel;
}
