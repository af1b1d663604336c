// Encoding detection and the encoding of saved template text.
#include "Platform/Web/CTemplateBytes.h"

#include "Platform/System/CCodePage.h"
#include "Platform/System/CPageEncoding.h"

#include <QRegularExpression>

namespace CTemplateBytes {

namespace {

const QByteArray s_baUtf8Bom("\xEF\xBB\xBF", 3);

// Folds the two facts used here, encoding and byte order mark, into one value. The mark only
// counts for UTF-8.
En_Encoding eOf(const CPageEncoding::CFacts& clFacts)
{
    if (clFacts.eEncoding == CPageEncoding::En_Encoding::Windows1252)
        return En_Encoding::Windows1252;
    return clFacts.fByteOrderMark ? En_Encoding::Utf8WithBom : En_Encoding::Utf8;
}

} // namespace

En_Encoding eDetectEncoding(const QByteArray& baBytes)
{
    return eOf(CPageEncoding::clDetect(baBytes, true));
}

En_Encoding eForSaving(const QString& clStrText, En_Encoding eRead)
{
    // The reverse of eOf: Utf8WithBom becomes Utf8 with the mark set, so clForSaving learns both
    // how the text was read and whether it had a mark.
    const CPageEncoding::CFacts clRead{eRead == En_Encoding::Windows1252 ? CPageEncoding::En_Encoding::Windows1252
                                                                         : CPageEncoding::En_Encoding::Utf8,
                                       eRead == En_Encoding::Utf8WithBom, false};
    return eOf(CPageEncoding::clForSaving(clStrText, clRead, true));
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
        // Cuts three bytes without looking at them, so this value may only be passed for bytes
        // that do begin with the mark.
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
    return CCodePage::baToAnsiWithCharacterReferences(clStrText);
}

namespace {

constexpr char16_t s_cBlockOpen = 0xE000;
constexpr char16_t s_cBlockClose = 0xE001;

} // namespace

QString clStrWithLineEnds(const QString& clStrText, bool fCrLf)
{
    // One pass: a CR LF counts as an LF, and every LF becomes the template's
    // line end. The bridge ends the doctype line with CR LF itself.
    const QChar* pc = clStrText.constData();
    const qsizetype iSize = clStrText.size();
    // Sized for the worst case, one added CR per LF, so the loop can write without bounds checks.
    // With CR LF wanted, "a\r\nb\n" has 5 characters and 2 LFs, which gives room for 7; 6 are
    // written and the truncate below drops the rest.
    QString clStrOut(iSize + (fCrLf ? clStrText.count(u'\n') : 0), Qt::Uninitialized);
    QChar* pcOut = clStrOut.data();
    for (qsizetype i = 0; i < iSize; ++i) {
        // Only a CR directly before an LF is dropped; a lone CR is copied as it is.
        if (pc[i] == u'\r' && i + 1 < iSize && pc[i + 1] == u'\n')
            continue;
        if (pc[i] == u'\n' && fCrLf)
            *pcOut++ = u'\r';
        *pcOut++ = pc[i];
    }
    clStrOut.truncate(pcOut - clStrOut.constData());
    return clStrOut;
}

// With an empty list, "a<**x**>b" becomes "a", U+E000, "0", U+E001, "b", and the list then holds
// "<**x**>" with its delimiters. The list must stay with the text, since the numbers are positions
// in it.
QString clStrProtectBlocks(const QString& clStrText, QStringList& clStrLstBlocks)
{
    QString clStrOut;
    clStrOut.reserve(clStrText.size());
    qsizetype iFrom = 0;
    for (;;) {
        const qsizetype iOpen = clStrText.indexOf(QLatin1String("<**"), iFrom);
        // Searching starts behind the three opening characters, so the asterisks of "<**>" do not
        // serve as its own close. An opening without a close ends the loop and stays plain text.
        const qsizetype iClose = iOpen < 0 ? -1 : clStrText.indexOf(QLatin1String("**>"), iOpen + 3);
        if (iClose < 0)
            break;
        clStrOut += QStringView(clStrText).mid(iFrom, iOpen - iFrom);
        // The size before the append is the index the block is about to get, so this line must
        // come before the append.
        clStrOut += QChar(s_cBlockOpen) + QString::number(clStrLstBlocks.size()) + QChar(s_cBlockClose);
        clStrLstBlocks.append(clStrText.mid(iOpen, iClose + 3 - iOpen));
        iFrom = iClose + 3;
    }
    clStrOut += QStringView(clStrText).mid(iFrom);
    return clStrOut;
}

QString clStrRestoreBlocks(const QString& clStrText, const QStringList& clStrLstBlocks)
{
    // A page without action code has no placeholder to look for.
    if (!clStrText.contains(QChar(s_cBlockOpen)))
        return clStrText;
    static const QRegularExpression s_clPlaceholder(QStringLiteral("\\x{E000}(\\d+)\\x{E001}"));
    QString clStrOut;
    clStrOut.reserve(clStrText.size());
    qsizetype iFrom = 0;
    // Matches run over the input, not the output, so restored block text is never searched for
    // placeholders. A placeholder that occurs twice gets its block twice.
    for (auto it = s_clPlaceholder.globalMatch(clStrText); it.hasNext();) {
        const QRegularExpressionMatch clMatch = it.next();
        const qsizetype iBlock = clMatch.captured(1).toLongLong();
        clStrOut += QStringView(clStrText).mid(iFrom, clMatch.capturedStart() - iFrom);
        // A placeholder the user copied or typed that names no block stays as it is.
        clStrOut += iBlock < clStrLstBlocks.size() ? clStrLstBlocks.at(iBlock) : clMatch.captured();
        iFrom = clMatch.capturedEnd();
    }
    clStrOut += QStringView(clStrText).mid(iFrom);
    return clStrOut;
}

} // namespace CTemplateBytes
