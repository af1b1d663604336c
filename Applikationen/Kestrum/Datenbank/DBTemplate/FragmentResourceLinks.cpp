// The resource links of a text the text-edit sheet's design page edits.
#include "Applikationen/Kestrum/Datenbank/DBTemplate/FragmentResourceLinks.h"

#include "Applikationen/Kestrum/Applikation/Exception/CHTMLLexerException.h"
#include "Applikationen/Kestrum/Applikation/HTMLLexer/CHTMLDocument.h"
#include "Applikationen/Kestrum/Applikation/HTMLLexer/CHTMLObject.h"
#include "Applikationen/Kestrum/Applikation/HTMLLexer/CHTMLObjectCollection.h"
#include "Applikationen/Kestrum/Datenbank/DBTemplate/ResourceLinks.h"
#include "BasicTools/CKestrumPathHandler.h"

#include <QFileInfo>

namespace {

// Stands for each byte of action code while the text is parsed: no UTF-8
// text holds it, and the lexer reads it as text or as part of a value.
constexpr char s_cFragmentCodeByte = '\xFF';

// Each action-code block "<**…**>" (one left open runs to the end, as the
// page generator reads it) becomes as many code bytes; its bytes, in order.
QByteArray baMaskActionCode(QByteArray& baText)
{
    QByteArray baCode;
    qsizetype iOpen = baText.indexOf("<**");
    while (iOpen >= 0) {
        const qsizetype iClose = baText.indexOf("**>", iOpen + 3);
        const qsizetype iEnd = iClose < 0 ? baText.size() : iClose + 3;
        baCode += baText.mid(iOpen, iEnd - iOpen);
        baText.replace(iOpen, iEnd - iOpen, QByteArray(iEnd - iOpen, s_cFragmentCodeByte));
        iOpen = baText.indexOf("<**", iEnd);
    }
    return baCode;
}

// The code bytes take back the action code in order; the rewrite changed
// only links without code, so they are the ones the mask left.
void vUnmaskActionCode(QByteArray& baText, const QByteArray& baCode)
{
    qsizetype iNext = 0;
    for (char& c : baText)
        if (c == s_cFragmentCodeByte && iNext < baCode.size())
            c = baCode[iNext++];
}

} // namespace

QByteArray baLinkFragmentResources(const QByteArray& baText, CDaoDatabase* pclDatabase, const CKestrumPathHandler& clPaths)
{
    // A text with the code byte is no UTF-8 text: nothing to take for a link.
    if (baText.contains(s_cFragmentCodeByte))
        return baText;
    QByteArray baMasked = baText;
    const QByteArray baCode = baMaskActionCode(baMasked);
    // The body's inner HTML, parsed as HTML whatever the work file is called.
    CHTMLDocument clDocument(true);
    try {
        clDocument.vLoadText(baMasked, HE_Utf8, clPaths.cStrGetTemplateDirectory());
    } catch (const CHTMLLexerException&) {
        return baText;
    }
    vLinkResourcesRelative(clDocument, clPaths, [pclDatabase](const CHTMLObject& clObject, const QString& clStrPath) {
        const QString clStrFile = QFileInfo(clStrPath).fileName();
        // A link made by action code is the action's to write; one that has
        // the relative form already stays as it is written.
        const QString& clStrLink = clObject.cStrGetLink();
        if (clStrLink.contains(QChar::ReplacementCharacter) || clStrLink == QStringLiteral("../Ressourcen/") + clStrFile)
            return 0L;
        return lFindResourceBySource(pclDatabase, clStrFile);
    });
    QByteArray baLinked;
    baLinked.reserve(baText.size());
    clDocument.pclGetRoot()->vWrite(baLinked);
    vUnmaskActionCode(baLinked, baCode);
    return baLinked;
}
