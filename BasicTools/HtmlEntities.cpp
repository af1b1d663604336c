// HTML entity coding over one table: the quotation mark, the ampersand and the
// angle brackets, then the characters 160 to 255 in code-point order.
#include "BasicTools/HtmlEntities.h"

#include "Platform/System/CCodePage.h"

#include <array>

namespace {

constexpr int s_iFirstUpper = 160;

// Position carries meaning here: the first four names match s_acSpecialChars, and entry i from 4
// on names character 160 + i - 4, so "nbsp" is 160 and "yuml", entry 99, is 255. Both coding
// directions rely on this, so a name inserted or moved would shift the meaning of others.
constexpr std::array<const char*, 100> s_apszEntityNames = {
    "quot", "amp", "lt", "gt",
    "nbsp", "iexcl", "cent", "pound", "curren", "yen", "brvbar", "sect",
    "uml", "copy", "ordf", "laquo", "not", "shy", "reg", "macr",
    "deg", "plusmn", "sup2", "sup3", "acute", "micro", "para", "middot",
    "cedil", "sup1", "ordm", "raquo", "frac14", "frac12", "frac34", "iquest",
    "Agrave", "Aacute", "Acirc", "Atilde", "Auml", "Aring", "AElig", "Ccedil",
    "Egrave", "Eacute", "Ecirc", "Euml", "Igrave", "Iacute", "Icirc", "Iuml",
    "ETH", "Ntilde", "Ograve", "Oacute", "Ocirc", "Otilde", "Ouml", "times",
    "Oslash", "Ugrave", "Uacute", "Ucirc", "Uuml", "Yacute", "THORN", "szlig",
    "agrave", "aacute", "acirc", "atilde", "auml", "aring", "aelig", "ccedil",
    "egrave", "eacute", "ecirc", "euml", "igrave", "iacute", "icirc", "iuml",
    "eth", "ntilde", "ograve", "oacute", "ocirc", "otilde", "ouml", "divide",
    "oslash", "ugrave", "uacute", "ucirc", "uuml", "yacute", "thorn", "yuml",
};
constexpr std::array<char16_t, 4> s_acSpecialChars = {u'"', u'&', u'<', u'>'};

// The inverse of iEntityIndex, for an index inside the table: 40 ("Auml") gives 160 + 40 - 4 =
// 196.
QChar cEntityChar(size_t iIndex)
{
    return iIndex < s_acSpecialChars.size() ? QChar(s_acSpecialChars[iIndex])
                                            : QChar(static_cast<char16_t>(s_iFirstUpper + iIndex - s_acSpecialChars.size()));
}

// The table index of the character, or -1.
int iEntityIndex(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= s_iFirstUpper && u <= 255)
        return static_cast<int>(s_acSpecialChars.size()) + (u - s_iFirstUpper);
    for (size_t i = 0; i < s_acSpecialChars.size(); ++i) {
        if (s_acSpecialChars[i] == u)
            return static_cast<int>(i);
    }
    // Characters 128 to 159 and those above 255 also end here, and the encoder copies them
    // unchanged.
    return -1;
}

// The table index of the name (compared with case), or -1.
int iNameIndex(QStringView clName)
{
    for (size_t i = 0; i < s_apszEntityNames.size(); ++i) {
        // Case must count, because "Auml" and "auml" name different characters.
        if (clName == QLatin1StringView(s_apszEntityNames[i]))
            return static_cast<int>(i);
    }
    return -1;
}

// The name of a reference starting at the "&" at iAmp, when one of the table
// follows it directly together with its ";"; the first in table order wins.
const char* pszReferenceAt(const QString& clStrText, qsizetype iAmp)
{
    const QStringView clRest = QStringView(clStrText).mid(iAmp + 1);
    for (const char* pszName : s_apszEntityNames) {
        const QLatin1StringView clName(pszName);
        // The size test comes first so that the character after the name can be read inside the
        // text. Requiring ";" right there keeps "not" from matching in "&notin;".
        if (clRest.size() > clName.size() && clRest.startsWith(clName) && clRest[clName.size()] == u';')
            return pszName;
    }
    return nullptr;
}

// The character of a decimal reference body "#n" with n from 0 to 255.
bool fDecimalReference(QStringView clBody, QChar& c)
{
    if (clBody.size() < 2 || clBody[0] != u'#')
        return false;
    unsigned uCode = 0;
    for (const QChar cDigit : clBody.mid(1)) {
        if (cDigit.unicode() < u'0' || cDigit.unicode() > u'9')
            return false;
        uCode = uCode * 10 + (cDigit.unicode() - u'0');
        // Checking after each digit keeps uCode at 2559 or less, so a long run of digits cannot
        // overflow. Leading zeros are accepted: "#0065" gives 65.
        if (uCode > 255)
            return false;
    }
    // The number is passed on as a code page byte, not used as a Unicode code point, which matters
    // for 128 to 159.
    c = CCodePage::cFromAnsi(static_cast<unsigned char>(uCode));
    return true;
}

} // namespace

// Builds the result in a second text, because pszReferenceAt looks ahead in the unchanged source.
// Only named references are recognised as already encoded: "&lt;" stays, while "&#65;" becomes
// "&amp;#65;".
void vEncodeHtmlEntities(QString& clStrText)
{
    QString clStrOut;
    clStrOut.reserve(clStrText.size() + clStrText.size() / 4);
    for (qsizetype i = 0; i < clStrText.size(); ++i) {
        const QChar c = clStrText[i];
        const int iIndex = iEntityIndex(c);
        if (iIndex < 0) {
            clStrOut.append(c);
        } else if (c != u'&') {
            clStrOut += u'&' + QLatin1StringView(s_apszEntityNames[static_cast<size_t>(iIndex)]) + u';';
        } else if (const char* pszName = pszReferenceAt(clStrText, i)) {
            const QLatin1StringView clName(pszName);
            clStrOut += u'&' + clName + u';';
            // Skips the name and its ";", and the loop's own step accounts for the "&": for "&lt;"
            // i moves by 3 and then by 1.
            i += clName.size() + 1;
        } else {
            clStrOut += QLatin1StringView("&amp;");
        }
    }
    clStrText = clStrOut;
}

// Works in a single pass and does not read its output again, so "&amp;lt;" gives "&lt;" and not
// "<".
void vDecodeHtmlEntities(QString& clStrText)
{
    QString clStrOut;
    clStrOut.reserve(clStrText.size());
    qsizetype i = 0;
    while (i < clStrText.size()) {
        if (clStrText[i] != u'&') {
            clStrOut.append(clStrText[i++]);
            continue;
        }
        const qsizetype iSemicolon = clStrText.indexOf(u';', i + 1);
        // Without another ";" no reference can be complete, so the rest is copied in one piece.
        if (iSemicolon < 0) {
            clStrOut.append(QStringView(clStrText).mid(i));
            break;
        }
        // A later "&" before the ";" starts the reference anew.
        const qsizetype iAmp = clStrText.lastIndexOf(u'&', iSemicolon - 1);
        // The search back finds at least the "&" at i, so the length is never negative. In "&x
        // &lt;" the part "&x " is copied as it stands and only "&lt;" is decoded.
        clStrOut.append(QStringView(clStrText).mid(i, iAmp - i));
        const QStringView clBody = QStringView(clStrText).mid(iAmp + 1, iSemicolon - iAmp - 1);
        QChar c;
        if (fDecimalReference(clBody, c)) {
            clStrOut.append(c);
        } else if (const int iIndex = iNameIndex(clBody); iIndex >= 0) {
            clStrOut.append(cEntityChar(static_cast<size_t>(iIndex)));
        } else {
            // An unknown reference is kept whole, with its "&" and ";".
            clStrOut.append(QStringView(clStrText).mid(iAmp, iSemicolon - iAmp + 1));
        }
        i = iSemicolon + 1;
    }
    clStrText = clStrOut;
}
