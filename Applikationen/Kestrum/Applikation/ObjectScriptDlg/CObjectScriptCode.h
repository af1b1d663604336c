// The first code of a new object script, as the script wizard's choices ask
// for it: start a program on the object's file or on its address in the
// built-in web server, optionally wait for it and pass its output on.
#pragma once

#include <QString>

struct SScriptWizardChoice {
    // What the script opens the object with.
    enum EKind { OpenFile = 0, OpenUrl = 1, EmptyScript = 2 };
    EKind eKind = EmptyScript;
    QString clStrProgram;
    QString clStrArguments;
    bool fShowWindow = true;
    bool fWait = false;
    bool fRedirect = false;
};

class CObjectScriptCode {
public:
    // The script for the kinds that open the object; the program path stands
    // quoted in the command line (it may hold blanks), and every '"' is
    // doubled inside the script's string literals.
    static QString cStrGenerate(const SScriptWizardChoice& clChoice);
    // The program file's name without folder and extension, cut before its
    // last remaining ".": "C:\Tools\img.view.exe" gives "img".
    static QString cStrNameFromProgram(const QString& clStrProgram);
};
