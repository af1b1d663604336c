// fuzz-link: DB
// Templates from arbitrary bytes (the first byte chooses HTML or text mode):
// every input either parses into an object tree or raises the lexer exception,
// in the lexer and in the tree alike; the tokens of a parsed input are the
// input cut into pieces, and its tree writes back the input itself, less the
// marker tags of UNIQUECODE blocks. Changing and searching the tree must not
// fail either.
#include "Applikationen/Kestrum/Applikation/Exception/CHTMLLexerException.h"
#include "Applikationen/Kestrum/Applikation/HTMLLexer/CHTMLDocument.h"
#include "Applikationen/Kestrum/Applikation/HTMLLexer/CHTMLLexer.h"
#include "Applikationen/Kestrum/Applikation/HTMLLexer/CHTMLObject.h"
#include "Applikationen/Kestrum/Applikation/HTMLLexer/CHTMLObjectCollection.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

// The tags whose objects take children up to their own end tag (unless "/>"
// closes them).
bool fIsContainer(int iKind)
{
    static const int s_aiKinds[] = {HTK_A, HTK_Applet, HTK_Body, HTK_Head, HTK_Html, HTK_Pre,
                                    HTK_Script, HTK_Span, HTK_Title, HTK_UniqueCode};
    return std::find(std::begin(s_aiKinds), std::end(s_aiKinds), iKind) != std::end(s_aiKinds);
}

void vCheck(bool fCondition)
{
    if (!fCondition)
        std::abort();
}

struct SExpected {
    bool fParses = true;
    QByteArray baTokens;    // every token's text, in order
    QByteArray baWritten;   // without the markers a block drops
};

// What the tree must write, worked out from the tokens alone.
SExpected clExpected(const QByteArray& baText, bool fHtml)
{
    SExpected cl;
    try {
        CHTMLLexer clLexer(baText.constData(), baText.size(), fHtml);
        std::vector<int> aiOpen;   // the end kinds of the open containers
        while (clLexer.fNextToken()) {
            const int iKind = clLexer.iGetKind();
            const QByteArrayView bvToken = clLexer.clGetToken().bvText();
            vCheck(!bvToken.isEmpty());
            cl.baTokens += bvToken;
            const bool fCloses = !aiOpen.empty() && iKind == aiOpen.back();
            if (fCloses)
                aiOpen.pop_back();
            else if (fIsContainer(iKind) && !clLexer.clGetToken().fSelfClosing)
                aiOpen.push_back(iKind + HTK_EndTag);
            const bool fMarker = iKind == HTK_UniqueCode || (fCloses && iKind == HTK_UniqueCode + HTK_EndTag);
            if (!fMarker)
                cl.baWritten += bvToken;
        }
    } catch (const CHTMLLexerException& e) {
        vCheck(e.iGetLine() >= 1 && e.iGetColumn() >= 1);
        cl.fParses = false;
    }
    return cl;
}

void vExercise(CHTMLDocument& clDocument)
{
    clDocument.vNormalizeActionLabelNames();
    clDocument.vRewriteResourceLinks(QStringLiteral("/"));
    CHTMLObjectArray aclLinks;
    clDocument.vGetResourceLinks(aclLinks);
    for (CHTMLObject* pcl : aclLinks) {
        pcl->fRewriteLink(QStringLiteral("../Ressourcen/"));
        QString clStrPath;
        clDocument.fResolveLink(pcl->cStrGetLink(), clStrPath);
        vCheck(clDocument.iGetTextOffset(*pcl) >= 0);
    }
    CHTMLObjectArray aclLabels;
    clDocument.vGetActionLabels(aclLabels);
    for (CHTMLObject* pcl : aclLabels) {
        pcl->vSetAttribute(QStringLiteral("ID"), QStringLiteral("\"ATV_") + pcl->cStrGetLabelValue() + QLatin1Char('"'));
        QString clStrValue;
        vCheck(pcl->fGetAttribute(QStringLiteral("ID"), clStrValue));
    }
    clDocument.vInsertIntoHead(QStringLiteral("<SCRIPT SRC=a.js></SCRIPT>"));
    clDocument.vInsertAfterHead(QStringLiteral("<UNIQUECODE>x</UNIQUECODE>"));
    clDocument.vInsertAfterBody(QStringLiteral("<UNIQUECODE>x</UNIQUECODE>"));
    clDocument.vAppend(QStringLiteral("<UNIQUECODE>x</UNIQUECODE>"));
    clDocument.pclGetRoot()->baWrite();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uiSize)
{
    if (uiSize == 0)
        return 0;
    const bool fHtml = (pData[0] & 1) != 0;
    const QByteArray baText(reinterpret_cast<const char*>(pData + 1), qsizetype(uiSize - 1));
    const SExpected clWanted = clExpected(baText, fHtml);
    try {
        CHTMLObjectCollection clRoot(baText, fHtml);
        vCheck(clWanted.fParses);
        vCheck(clWanted.baTokens == baText);
        vCheck(clRoot.baWrite() == clWanted.baWritten);
    } catch (const CHTMLLexerException&) {
        vCheck(!clWanted.fParses);
        return 0;
    }
    CHTMLDocument clDocument(fHtml);
    clDocument.vLoadText(baText);
    vExercise(clDocument);
    return 0;
}
