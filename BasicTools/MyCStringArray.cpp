/*
 * Searches element by element for a whole-text match; an empty list gives -1, since no start index
 * lies inside it.
 */
#include "BasicTools/MyCStringArray.h"

int MyCStringArray::iFind(const QString& clStrText, bool fCaseSensitive, int iStart) const
{
    if (iStart < 0 || iStart >= size())
        return -1;
    const Qt::CaseSensitivity eCase = fCaseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    for (qsizetype i = iStart; i < size(); ++i)
        if (at(i).compare(clStrText, eCase) == 0)
            return static_cast<int>(i);
    return -1;
}
