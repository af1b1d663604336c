// Whether the container program runs: its main window answers on the
// message channel under a title that begins with "BORVANE Telluvo!". While
// it does, the database is open there and must not be compacted or reset.
#pragma once

#include <QString>

bool fDatabaseInUse();
// "Die Datenbank wird noch verwendet. …"
QString cStrDatabaseInUseText();
