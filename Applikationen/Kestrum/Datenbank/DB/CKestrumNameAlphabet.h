// The characters allowed in object names and the mapping of a name to a file
// name that is safe on a web server. The name edit control of the dialogs and
// the consistency steps of the record base share these rules.
#pragma once

#include <QString>

class CKestrumNameAlphabet {
public:
    // The longest name the name edit takes.
    static constexpr int s_iMaxNameLength = 50;

    static bool fIsNameCharacter(QChar c);
    // The name edit's rule for a text: name characters only, and at most
    // s_iMaxNameLength of them.
    static bool fIsValidNameEditText(const QString& clStrText);
    // True when every character is in the name alphabet; otherwise each other
    // character becomes "_" in place (the length stays) and the result is false.
    static bool CheckName(QString& clStrName);
    // Letters, digits, "-", "_" and "." stay; umlauts and ß are spelt out
    // (Ä → Ae, ß → ss); every other character becomes "_".
    static void vMap2InternetFilename(QString& clStrName);
};
