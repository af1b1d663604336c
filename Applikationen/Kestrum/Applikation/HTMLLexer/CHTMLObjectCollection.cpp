#include "Applikationen/Kestrum/Applikation/HTMLLexer/CHTMLObjectCollection.h"

#include "Applikationen/Kestrum/Applikation/HTMLLexer/CHTMLLexer.h"
#include "Applikationen/Kestrum/Applikation/HTMLLexer/CHTMLObjectClasses.h"

CHTMLObjectCollection::CHTMLObjectCollection(const QByteArray& baText, bool fHtmlConform, EN_HTMLEncoding eEncoding)
    : CHTMLObject(HOT_Collection), m_baText(baText)
{
    m_eEncoding = eEncoding;
    CHTMLLexer clLexer(m_baText.constData(), m_baText.size(), fHtmlConform, eEncoding);
    // The open containers, innermost last, each with its last child so far.
    // A container takes every token up to the end tag of its own code; an end
    // tag of another code is an ordinary child, so only the innermost one
    // needs to be asked.
    struct SOpen {
        CHTMLObject* pclParent;
        CHTMLObject* pclLast;
    };
    std::vector<SOpen> aclOpen{{this, nullptr}};
    while (clLexer.fNextToken()) {
        SOpen& clInner = aclOpen.back();
        if (aclOpen.size() > 1 && clLexer.iGetKind() == clInner.pclParent->iGetEndKind()) {
            clInner.pclParent->vTakeEndTag(clLexer);
            aclOpen.pop_back();
            continue;
        }
        // Linked before it is initialised, so that the tree owns it at once.
        CHTMLObject* const pclNew = pclCreateObject(clLexer, *this).release();
        clInner.pclParent->vLinkChild(clInner.pclLast, pclNew);
        clInner.pclLast = pclNew;
        pclNew->vInit(clLexer);
        if (pclNew->fTakesChildren())
            aclOpen.push_back({pclNew, nullptr});
    }
}
