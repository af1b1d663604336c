// Encoding detection and the encoding of saved template text.
#include "Platform/Web/CTemplateBytes.h"

#include "Platform/System/CCodePage.h"

#include <QRegularExpression>

namespace CTemplateBytes {

namespace {

const QByteArray s_baUtf8Bom("\xEF\xBB\xBF", 3);

// Only the head can declare the charset; looking at the first bytes is enough
// and keeps a large template from being scanned whole.
constexpr qsizetype s_iCharsetScanLength = 4096;

bool fDeclaresUtf8(const QByteArray& baBytes)
{
    static const QRegularExpression s_clCharset(
        QStringLiteral(R"(<meta[^>]*charset\s*=\s*["']?\s*utf-?8)"),
        QRegularExpression::CaseInsensitiveOption);
    return s_clCharset.match(QString::fromLatin1(baBytes.left(s_iCharsetScanLength))).hasMatch();
}

} // namespace

En_Encoding eDetectEncoding(const QByteArray& baBytes)
{
    if (baBytes.startsWith(s_baUtf8Bom))
        return En_Encoding::Utf8WithBom;
    return fDeclaresUtf8(baBytes) ? En_Encoding::Utf8 : En_Encoding::Windows1252;
}

QByteArray baContentType(En_Encoding eEncoding)
{
    return eEncoding == En_Encoding::Windows1252 ? QByteArrayLiteral("text/html;charset=windows-1252")
                                                 : QByteArrayLiteral("text/html;charset=utf-8");
}

QString clStrDecode(const QByteArray& baBytes, En_Encoding eEncoding)
{
    switch (eEncoding) {
    case En_Encoding::Utf8WithBom:
        return QString::fromUtf8(baBytes.mid(s_baUtf8Bom.size()));
    case En_Encoding::Utf8:
        return QString::fromUtf8(baBytes);
    case En_Encoding::Windows1252:
        break;
    }
    return CCodePage::clStrFromAnsi(baBytes);
}

QByteArray baEncode(const QString& clStrText, En_Encoding eEncoding)
{
    if (eEncoding == En_Encoding::Utf8WithBom)
        return s_baUtf8Bom + clStrText.toUtf8();
    if (eEncoding == En_Encoding::Utf8)
        return clStrText.toUtf8();
    QByteArray baOut;
    baOut.reserve(clStrText.size());
    const auto vCodePoints = clStrText.toUcs4();
    for (const char32_t uCode : vCodePoints) {
        const char c = uCode <= 0xFFFF ? CCodePage::cToAnsi(QChar(char16_t(uCode))) : '?';
        if (c != '?' || uCode == U'?')
            baOut.append(c);
        else
            baOut.append("&#" + QByteArray::number(uint(uCode)) + ';');
    }
    return baOut;
}

} // namespace CTemplateBytes
