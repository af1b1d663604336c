// The library's one export: the consistency check as the application's menu
// runs it (a dialog) and as the start-up check program runs it (silent, with
// a protocol file). Loaded by name as "Dbaudit", or linked.
#pragma once

class CApplikationInterface;
class CDaoDatabase;

extern "C" {
// With an empty or null protocol path the dialog runs modally; otherwise the
// check runs at once into the file (UTF-8 path, appended to). The switches
// count by their low byte. The answer's low byte is true when a run without
// simulation completed, so that the caller refreshes what it shows.
int fShowDbauditDlg(CDaoDatabase* pclDatabase, CApplikationInterface* pclApplicationInterface, const char* pszProtocolPath,
                    int iSimulate, int iReferential, int iObject);
}

using FnShowDbauditDlg = int (*)(CDaoDatabase*, CApplikationInterface*, const char*, int, int, int);
