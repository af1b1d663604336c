// The file services the record base inherits: deleting folder trees with the
// user's retry, comparing two files, and the shell verbs of a file's type.
// Shell commands run through an argument list, never through a shell.
#pragma once

#include <QString>

class CDBFileServices {
public:
    // Deletes the folder's files (each failure shown by the path tools) and,
    // with fRecurse, its subfolders the same way; with fRemoveFolder the
    // folder itself, offering a retry when that fails. Nothing leaves the
    // call: a failure or a cancel ends it, and an enclosing call goes on.
    // Links are deleted, never followed. pszDescription is not shown.
    static void vDeleteDirectory(const QString& clStrFolder, bool fRemoveFolder, const char* pszDescription, bool fRecurse);
    // Every entry "i_*" of the help folder (the temporary action-help folders), removed whole.
    static void vDeleteTemporaryCodingHelpDirs(const QString& clStrHelpFolder);

    // Whether the file's type (its extension in lower case, under
    // HKEY_CLASSES_ROOT) has a command for the verb.
    static bool bCheckVerbForFile(const QString& clStrFile, const QString& clStrVerb);
    // Runs the verb's command of the file's type on the file ("%1" is the
    // file); "open" without one goes to the desktop's opener. The result is
    // not looked at.
    static void ExecuteVerbForFile(const QString& clStrFile, const QString& clStrVerb);

protected:
    // Whether both files hold the same bytes; read errors raise
    // "Fehler beim Vergleich zweier Dateien" with the cause.
    static bool CompareFiles(const QString& clStrFirst, const QString& clStrSecond);

private:
    // The verb's command line of the file's type; empty without one.
    static QString cStrVerbCommand(const QString& clStrFile, const QString& clStrVerb);
};
