// What the two ways to a location in an action's help share: finding the
// action by its name and giving it a help folder name when it has none.
#pragma once

#include <QString>

class CDBCoding;

// Opens the action of that name (the record set is initialised by the
// caller); false when there is none.
bool fOpenActionByName(CDBCoding& clAction, const QString& clStrName);
// The action's HelpDir; an action without one gets a free name, saved at once.
QString cStrEnsureHelpDir(CDBCoding& clAction);
