// The German texts of the DAO error numbers the record-set layer raises.
#pragma once

#include <QString>

namespace DaoErrorTexts {

// The text of the number with %1 replaced by the argument (a name, a path, an
// expression); a number without a text of its own gets the general engine text.
QString cStrText(long lErrorCode, const QString& clStrArgument = QString());

} // namespace DaoErrorTexts
