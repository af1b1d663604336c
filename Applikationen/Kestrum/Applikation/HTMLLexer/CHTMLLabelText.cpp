#include "Applikationen/Kestrum/Applikation/HTMLLexer/CHTMLLabelText.h"

#include "Platform/System/CCodePage.h"

#include <array>
#include <string_view>

namespace {

// Entity names of the characters 160 to 255, in code order.
constexpr std::array<std::string_view, 96> s_asvLatin1Names = {
    "nbsp", "iexcl", "cent", "pound", "curren", "yen", "brvbar", "sect", "uml", "copy", "ordf", "laquo",
    "not", "shy", "reg", "macr", "deg", "plusmn", "sup2", "sup3", "acute", "micro", "para", "middot",
    "cedil", "sup1", "ordm", "raquo", "frac14", "frac12", "frac34", "iquest", "Agrave", "Aacute", "Acirc",
    "Atilde", "Auml", "Aring", "AElig", "Ccedil", "Egrave", "Eacute", "Ecirc", "Euml", "Igrave", "Iacute",
    "Icirc", "Iuml", "ETH", "Ntilde", "Ograve", "Oacute", "Ocirc", "Otilde", "Ouml", "times", "Oslash",
    "Ugrave", "Uacute", "Ucirc", "Uuml", "Yacute", "THORN", "szlig", "agrave", "aacute", "acirc", "atilde",
    "auml", "aring", "aelig", "ccedil", "egrave", "eacute", "ecirc", "euml", "igrave", "iacute", "icirc",
    "iuml", "eth", "ntilde", "ograve", "oacute", "ocirc", "otilde", "ouml", "divide", "oslash", "ugrave",
    "uacute", "ucirc", "uuml", "yacute", "thorn", "yuml",
};

bool fEquals(const QChar* pc, qsizetype iLength, std::string_view sv)
{
    if (iLength != qsizetype(sv.size()))
        return false;
    for (qsizetype i = 0; i < iLength; ++i)
        if (pc[i].unicode() != static_cast<unsigned char>(sv[size_t(i)]))
            return false;
    return true;
}

// The character of the reference between "&" and ";", or -1.
int iReferencedChar(const QChar* pc, qsizetype iLength)
{
    if (iLength >= 2 && pc[0] == QLatin1Char('#')) {
        int iCode = 0;
        for (qsizetype i = 1; i < iLength; ++i) {
            const char16_t u = pc[i].unicode();
            if (u < '0' || u > '9')
                return -1;
            iCode = iCode * 10 + (u - '0');
            if (iCode > 255)
                return -1;
        }
        return CCodePage::cFromAnsi(static_cast<unsigned char>(iCode)).unicode();
    }
    static constexpr std::array<std::pair<std::string_view, int>, 4> s_aclSpecial = {{
        {"quot", '"'}, {"amp", '&'}, {"lt", '<'}, {"gt", '>'},
    }};
    for (const auto& [sv, iChar] : s_aclSpecial)
        if (fEquals(pc, iLength, sv))
            return iChar;
    for (size_t i = 0; i < s_asvLatin1Names.size(); ++i)
        if (fEquals(pc, iLength, s_asvLatin1Names[i]))
            return int(160 + i);
    return -1;
}

bool fIsNameChar(QChar c)
{
    const char16_t u = c.unicode();
    if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9'))
        return true;
    return std::u16string_view(u" -_!*'@~()&$\u00C4\u00D6\u00DC\u00E4\u00F6\u00FC\u00DF").find(u) != std::u16string_view::npos;
}

} // namespace

void CHTMLLabelText::vDecodeEntities(QString& clStrText)
{
    QString clStrOut;
    const QChar* const pc = clStrText.constData();
    const qsizetype iSize = clStrText.size();
    qsizetype iCopied = 0;
    for (qsizetype iAmp = clStrText.indexOf(QLatin1Char('&')); iAmp >= 0;) {
        qsizetype iEnd = iAmp + 1;
        while (iEnd < iSize && pc[iEnd] != QLatin1Char(';') && pc[iEnd] != QLatin1Char('&'))
            ++iEnd;
        if (iEnd == iSize)
            break;
        if (pc[iEnd] == QLatin1Char('&')) {   // a later "&" starts the candidate anew
            iAmp = iEnd;
            continue;
        }
        const int iChar = iReferencedChar(pc + iAmp + 1, iEnd - iAmp - 1);
        if (iChar >= 0) {
            clStrOut.append(pc + iCopied, iAmp - iCopied);
            clStrOut.append(QChar(char16_t(iChar)));
            iCopied = iEnd + 1;
        }
        iAmp = clStrText.indexOf(QLatin1Char('&'), iEnd + 1);
    }
    if (iCopied == 0)
        return;
    clStrOut.append(pc + iCopied, iSize - iCopied);
    clStrText = clStrOut;
}

bool CHTMLLabelText::fCheckName(QString& clStrName)
{
    bool fLegal = true;
    for (QChar& c : clStrName) {
        if (!fIsNameChar(c)) {
            c = QLatin1Char('_');
            fLegal = false;
        }
    }
    return fLegal;
}
