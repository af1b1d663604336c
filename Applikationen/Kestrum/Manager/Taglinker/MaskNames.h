// The names a bit mask chooses, as a selection or field-mask row shows them.
#pragma once

#include <QStringList>

// The names of the set bits in name order, joined by ", ", the first 32
// names only; clStrNone when no name is chosen.
QString cStrJoinMaskNames(const QStringList& clStrAryNames, int iMask, const QString& clStrNone);
