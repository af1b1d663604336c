#include "Applikationen/Kestrum/Applikation/HTMLLexer/CHTMLEncoding.h"

#include "Platform/System/CCodePage.h"

#include <cstring>

namespace {

bool fStartsNoCase(const char* pc, const char* pcEnd, const char* pszWord)
{
    const size_t uiLength = std::strlen(pszWord);
    if (size_t(pcEnd - pc) < uiLength)
        return false;
    return QByteArrayView(pc, qsizetype(uiLength)).compare(QByteArrayView(pszWord), Qt::CaseInsensitive) == 0;
}

bool fIsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Whether the META tag between pc and pcEnd (its closing ">") names UTF-8.
bool fMetaNamesUtf8(const char* pc, const char* pcEnd)
{
    for (; pc < pcEnd; ++pc) {
        if (!fStartsNoCase(pc, pcEnd, "charset"))
            continue;
        const char* pcValue = pc + 7;
        while (pcValue < pcEnd && fIsSpace(*pcValue))
            ++pcValue;
        if (pcValue == pcEnd || *pcValue != '=')
            continue;
        ++pcValue;
        while (pcValue < pcEnd && (fIsSpace(*pcValue) || *pcValue == '"' || *pcValue == '\''))
            ++pcValue;
        return fStartsNoCase(pcValue, pcEnd, "utf-8") || fStartsNoCase(pcValue, pcEnd, "utf8");
    }
    return false;
}

} // namespace

EN_HTMLEncoding CHTMLEncoding::eDetect(QByteArrayView bvText, bool fHtmlConform)
{
    if (bvText.startsWith("\xEF\xBB\xBF"))
        return HE_Utf8;
    if (!fHtmlConform || bvText.isEmpty())
        return HE_Windows1252;
    const char* pc = bvText.data();
    const char* const pcEnd = pc + bvText.size();
    while ((pc = static_cast<const char*>(std::memchr(pc, '<', size_t(pcEnd - pc)))) != nullptr) {
        ++pc;
        if (fStartsNoCase(pc, pcEnd, "body"))
            break;
        if (!fStartsNoCase(pc, pcEnd, "meta") || pc + 4 == pcEnd || !fIsSpace(pc[4]))
            continue;
        const char* pcClose = static_cast<const char*>(std::memchr(pc, '>', size_t(pcEnd - pc)));
        if (fMetaNamesUtf8(pc, pcClose ? pcClose : pcEnd))
            return HE_Utf8;
    }
    return HE_Windows1252;
}

QString CHTMLEncoding::clStrDecode(EN_HTMLEncoding eEncoding, QByteArrayView bvBytes)
{
    return eEncoding == HE_Utf8 ? QString::fromUtf8(bvBytes) : CCodePage::clStrFromAnsi(bvBytes.data(), bvBytes.size());
}

QByteArray CHTMLEncoding::baEncode(EN_HTMLEncoding eEncoding, const QString& clStrText)
{
    return eEncoding == HE_Utf8 ? clStrText.toUtf8() : CCodePage::baToAnsi(clStrText);
}
