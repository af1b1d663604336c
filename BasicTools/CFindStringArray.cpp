/*
 * Compares whole texts element by element under the case rule the mode selects; the search stops
 * at the first match, while removal goes through the entire list.
 */
#include "BasicTools/CFindStringArray.h"

int CFindStringArray::iFindString(const QString& clStrText, int iMode) const
{
    const Qt::CaseSensitivity eCase = eCaseOf(iMode);
    for (qsizetype i = 0; i < size(); ++i)
        if (at(i).compare(clStrText, eCase) == 0)
            return static_cast<int>(i);
    return -1;
}

void CFindStringArray::vRemoveString(const QString& clStrText, int iMode)
{
    const Qt::CaseSensitivity eCase = eCaseOf(iMode);
    removeIf([&](const QString& clStr) { return clStr.compare(clStrText, eCase) == 0; });
}
