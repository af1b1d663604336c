// Renaming a resource inside a template's text.
#include "Applikationen/Kestrum/Datenbank/DBTemplate/ResourceReferences.h"

#include "Applikationen/Kestrum/Applikation/HTMLLexer/CHTMLEncoding.h"
#include "Platform/System/CCodePage.h"

namespace {

bool fIsWordCharacter(const QString& clStrText, qsizetype iPos)
{
    return iPos >= 0 && iPos < clStrText.size() && clStrText[iPos].isLetterOrNumber();
}

} // namespace

QByteArray baReplaceResourceReferences(const QByteArray& baText, bool fHtmlConform, const QString& clStrOldName,
                                       const QString& clStrNewName)
{
    if (clStrOldName.isEmpty())
        return baText;
    // Every byte is one character of the code page and back, so the text
    // round-trips byte for byte; the names take the form their bytes have
    // in the text's own encoding.
    const EN_HTMLEncoding eEncoding = CHTMLEncoding::eDetect(baText, fHtmlConform);
    const QString clStrOld = CCodePage::clStrFromAnsi(CHTMLEncoding::baEncode(eEncoding, clStrOldName));
    const QString clStrNew = CCodePage::clStrFromAnsi(CHTMLEncoding::baEncode(eEncoding, clStrNewName));
    QString clStrText = CCodePage::clStrFromAnsi(baText);
    qsizetype iFrom = 0;
    for (;;) {
        const qsizetype iFound = clStrText.indexOf(clStrOld, iFrom, Qt::CaseInsensitive);
        if (iFound < 0)
            break;
        if (fIsWordCharacter(clStrText, iFound - 1) || fIsWordCharacter(clStrText, iFound + clStrOld.size())) {
            iFrom = iFound + 1;
            continue;
        }
        clStrText.replace(iFound, clStrOld.size(), clStrNew);
        iFrom = iFound + clStrNew.size();
    }
    return CCodePage::baToAnsi(clStrText);
}
