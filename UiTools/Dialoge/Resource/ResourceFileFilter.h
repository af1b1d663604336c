// The file filter of the resource dialogs: one entry per resource type, in
// the order of the types 1 to 6, so that a type's entry can be preselected.
#pragma once

#include <QString>

QString cStrResourceFileFilter();
// The name filter of the type (type 3 "Alle Dateien" for types outside 1 to 6).
QString cStrResourceNameFilter(long lType);
