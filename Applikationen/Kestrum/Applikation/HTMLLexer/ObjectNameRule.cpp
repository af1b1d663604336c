/*
 * Checks a name against a fixed character set and repairs it in place, so that "a/b" becomes "a_b"
 * and the answer is false.
 */
#include "Applikationen/Kestrum/Applikation/HTMLLexer/ObjectNameRule.h"

#include <string_view>

namespace {

bool fIsNameChar(char16_t u)
{
    if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9'))
        return true;
    return std::u16string_view(u" -_!*'@~()&$\u00C4\u00D6\u00DC\u00E4\u00F6\u00FC\u00DF").find(u) != std::u16string_view::npos;
}

} // namespace

bool fCheckObjectName(QString& clStrName)
{
    bool fLegal = true;
    // Runs on after the first bad character, so the whole name is repaired, one UTF-16 unit at a
    // time.
    for (qsizetype i = 0; i < clStrName.size(); ++i) {
        if (!fIsNameChar(clStrName.at(i).unicode())) {
            clStrName[i] = QLatin1Char('_');
            fLegal = false;
        }
    }
    return fLegal;
}
