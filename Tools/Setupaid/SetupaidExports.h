// Setupaid, the installation import helper: the installation program loads
// it and calls its three C exports, in this order: iGetImportFileCount once;
// when it returns n > 0, vImportNextFile n times, so that it can show
// progress; fFreezeDB after the import, so that the backup holds the
// imported state. The name buffers hold at least 260 bytes (UTF-8 names,
// cut to 259 and terminated).
#pragma once

extern "C" {
// The number of archive files ("*.qk?", without case) in the folder, in the
// order of their names without case; -1 when the database of the
// installation (installPath: its Container folder) cannot be opened. The
// first name goes into firstName.
int iGetImportFileCount(const char* pszFolder, const char* pszInstallPath, char* pszFirstName);
// Imports the next file quietly; the name of the one after it goes into
// nextName. A failed archive is reported and the next one follows.
void vImportNextFile(char* pszNextName);
// The backup of the installation's state for the reset: the database, the
// resources and the templates into databaseFolder/Backup, which replaces an
// older one only when it is complete. True (1) when every copy succeeded.
int fFreezeDB(const char* pszDatabaseFolder, const char* pszResourceFolder);
}
