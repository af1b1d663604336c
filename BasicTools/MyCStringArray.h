// A list of texts that can find an element from a start index, exactly or
// without case.
#pragma once

#include <QStringList>

class MyCStringArray : public QStringList {
public:
    using QStringList::QStringList;

    // The index of the first element from iStart on that equals the text;
    // -1 when there is none or iStart is not inside the list.
    int iFind(const QString& clStrText, bool fCaseSensitive, int iStart) const;
    int iFind(const QString& clStrText, int iStart) const { return iFind(clStrText, false, iStart); }
};
