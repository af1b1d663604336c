/*
 * Judges names character by character, either testing a text, which also fails above 50
 * characters, or repairing it in place, and leaves the web file name to CPathTools.
 */
#include "Applikationen/Kestrum/Datenbank/DB/CKestrumNameAlphabet.h"

#include "BasicTools/CPathTools.h"

#include <algorithm>

namespace {

bool fIsAsciiLetterOrDigit(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9');
}

} // namespace

bool CKestrumNameAlphabet::fIsNameCharacter(QChar c)
{
    // The \b is the single backspace character, not a backslash and a letter.
    static const QString s_clStrOthers = QStringLiteral(u"äöüÄÖÜß -_!*'\b@~()&$");
    return fIsAsciiLetterOrDigit(c) || s_clStrOthers.contains(c);
}

bool CKestrumNameAlphabet::fIsValidNameEditText(const QString& clStrText)
{
    return clStrText.size() <= s_iMaxNameLength && std::all_of(clStrText.begin(), clStrText.end(), &fIsNameCharacter);
}

// "Café/1" becomes "Caf__1" with the result false; the length is not checked here.
bool CKestrumNameAlphabet::CheckName(QString& clStrName)
{
    bool fAllowed = true;
    for (QChar& c : clStrName) {
        if (!fIsNameCharacter(c)) {
            c = u'_';
            fAllowed = false;
        }
    }
    return fAllowed;
}

void CKestrumNameAlphabet::vMap2InternetFilename(QString& clStrName)
{
    CPathTools::vMakeWebName(clStrName);
}
