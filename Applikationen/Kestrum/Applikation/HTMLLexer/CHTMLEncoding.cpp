#include "Applikationen/Kestrum/Applikation/HTMLLexer/CHTMLEncoding.h"

#include "Platform/System/CCodePage.h"
#include "Platform/System/CPageEncoding.h"

EN_HTMLEncoding CHTMLEncoding::eDetect(QByteArrayView bvText, bool fHtmlConform)
{
    return CPageEncoding::clDetect(bvText, fHtmlConform).eEncoding == CPageEncoding::En_Encoding::Utf8 ? HE_Utf8 : HE_Windows1252;
}

QString CHTMLEncoding::clStrDecode(EN_HTMLEncoding eEncoding, QByteArrayView bvBytes)
{
    return eEncoding == HE_Utf8 ? QString::fromUtf8(bvBytes) : CCodePage::clStrFromAnsi(bvBytes.data(), bvBytes.size());
}

QByteArray CHTMLEncoding::baEncode(EN_HTMLEncoding eEncoding, const QString& clStrText)
{
    return eEncoding == HE_Utf8 ? clStrText.toUtf8() : CCodePage::baToAnsi(clStrText);
}

QByteArray CHTMLEncoding::baEncodeContent(EN_HTMLEncoding eEncoding, const QString& clStrText)
{
    return eEncoding == HE_Utf8 ? clStrText.toUtf8() : CCodePage::baToAnsiWithCharacterReferences(clStrText);
}
