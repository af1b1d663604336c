// Folderfind: the shell's special-folder lookup as one C export. Id 2 is the
// user's programs folder, where desktop entries go ($XDG_DATA_HOME/
// applications), id 23 the common one (/usr/share/applications); with the
// create flag a missing folder of the user's is made. Other ids have no
// folder here and answer false.
#pragma once

extern "C" {
// The buffer holds at least 260 bytes; the path goes in as UTF-8, cut to 259
// and terminated. The owner window is not used.
bool Wraper_SHGetSpecialFolderPath(void* pvOwner, char* pszPath, int iFolder, bool fCreate);
}
