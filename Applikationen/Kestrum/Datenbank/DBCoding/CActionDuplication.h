// The copy of an action under a new name: its row, its parameters with their
// links among each other rewritten to the copy's own, and its resource links.
#pragma once

#include <QString>

class CDBCoding;

// The set stands on the action to copy; all or nothing. The copy's id.
long lDuplicateAction(CDBCoding& clSource, const QString& clStrName);
