// A list of texts that finds and removes elements by text: exactly in mode 1,
// without case in every other mode.
#pragma once

#include <QStringList>

class CFindStringArray : public QStringList {
public:
    using QStringList::QStringList;

    static constexpr int s_iModeExact = 1;

    // The index of the first element that equals the text; -1 when none.
    int iFindString(const QString& clStrText, int iMode) const;
    // Removes every element that equals the text.
    void vRemoveString(const QString& clStrText, int iMode);

private:
    static Qt::CaseSensitivity eCaseOf(int iMode) { return iMode == s_iModeExact ? Qt::CaseSensitive : Qt::CaseInsensitive; }
};
