// The named constants of the project (table SYSTEM) of one type as entries
// of a row's value list: the id as a reference, shown as the name with the
// start of the value. Text, number and colour rows offer them.
#pragma once

#include <QString>

class CDBSystem;
class CIPCValueArray;

enum class ESystemEntryStyle { Quoted, Plain, Color };

// Appends the constants of the type that are valid for the row's Properties
// and type (colours: every one); nothing when the set is not open.
void vAppendSystemEntries(CDBSystem* pclSystem, long lSystemType, const QString& clStrProperties, long lRowType,
                          ESystemEntryStyle eStyle, CIPCValueArray& clList);
