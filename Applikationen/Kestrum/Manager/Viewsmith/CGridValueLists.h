// The values the grid offers for a cell of an image or a link column: the
// names of the project's image resources, or every document as
// "<presentation>.<document>" followed by its named anchors as
// "<presentation>.<document>#<label>".
#pragma once

#include <QStringList>

class CDaoDatabase;

namespace CGridValueLists {

// Empty for the other value types. A document whose presentation is missing
// stops the list with "Präsentation #%d konnte icht gefunden werden.".
QStringList cStrAryValues(long lValueType, CDaoDatabase& clProject);

} // namespace CGridValueLists
