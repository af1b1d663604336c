// Which text fields of a data view need a multi-line entry: those with a
// value longer than 50 characters or with a line break. Decided in one pass
// over the records that stops once every asked field is decided, so that
// opening the form grows with the records, not with records times fields.
// The position of the record set is left on the record after the last one read.
#pragma once

#include <QStringList>

#include <vector>

class CDataView;

namespace ColumnlinkMultiLine {

// Longer than 50 characters or with a line feed or carriage return.
bool fNeedsMultiLine(const QString& clStrText);
std::vector<bool> afMultiLineFields(CDataView& clRecords, const QStringList& clStrAryFields);

} // namespace ColumnlinkMultiLine
