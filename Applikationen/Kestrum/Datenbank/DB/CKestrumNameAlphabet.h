// The characters allowed in object names and the mapping of a name to a file
// name that is safe on a web server. The name edit control of the dialogs and
// the consistency steps of the record base share these rules.
#pragma once

#include <QString>

class CKestrumNameAlphabet {
public:
    static bool fIsNameCharacter(QChar c);
    // True when every character is in the name alphabet; otherwise each other
    // character becomes "_" in place (the length stays) and the result is false.
    static bool CheckName(QString& clStrName);
    // Letters, digits, "-", "_" and "." stay; umlauts and ß are spelt out
    // (Ä → Ae, ß → ss); every other character becomes "_".
    static void vMap2InternetFilename(QString& clStrName);
};
