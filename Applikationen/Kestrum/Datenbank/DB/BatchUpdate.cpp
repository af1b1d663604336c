// The data model's batch-update flag (BatchUpdate.h).
#include "Applikationen/Kestrum/Datenbank/DB/BatchUpdate.h"

bool g_fBatchUpdate = false;
