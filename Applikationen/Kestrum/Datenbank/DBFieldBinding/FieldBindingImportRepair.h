// After an object import inserted field bindings: selection settings and
// selection values that came with the archive refer to the bindings by the
// ids they had in the archive; each such reference moves to the binding's
// final id in the project (the id it was inserted under, or the binding an
// existing one replaced it by).
#pragma once

#include <QHash>

class CDB;
class CQKArchive;

// Archive id -> final id of every imported binding of the set whose final
// id differs and exists.
QHash<long, long> clFieldBindingIdMoves(CDB& clBindings);
// Rewrites the imported selection settings and values of the archive;
// every reference moves once, so renumberings that chain (17 to 42 while 42
// becomes 50) never move a reference twice.
void vRepairImportedFieldBindingReferences(CDB& clBindings, CQKArchive& clArchive);
