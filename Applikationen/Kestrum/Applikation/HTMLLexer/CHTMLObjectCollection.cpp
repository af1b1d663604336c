#include "Applikationen/Kestrum/Applikation/HTMLLexer/CHTMLObjectCollection.h"

#include "Applikationen/Kestrum/Applikation/HTMLLexer/CHTMLLexer.h"
#include "Applikationen/Kestrum/Applikation/HTMLLexer/CHTMLObjectClasses.h"

namespace {

constexpr SHTMLClassInfo s_clCollection{HOT_Collection, 0, nullptr, HLK_None, false};

} // namespace

CHTMLObjectCollection::CHTMLObjectCollection(const QByteArray& baText, bool fHtmlConform, EN_HTMLEncoding eEncoding)
    : CHTMLObject(s_clCollection), m_baText(baText)
{
    m_eEncoding = eEncoding;
    CHTMLLexer clLexer(m_baText.constData(), m_baText.size(), fHtmlConform, eEncoding);
    // The open containers, innermost last. A container takes every token up
    // to the end tag of its own code; an end tag of another code is an
    // ordinary child, so only the innermost one needs to be asked.
    std::vector<CHTMLObject*> aclOpen;
    CHTMLObject* pclParent = this;
    while (clLexer.fNextToken()) {
        if (!aclOpen.empty() && clLexer.iGetKind() == pclParent->iGetEndKind()) {
            pclParent->m_pclEndToken = clLexer.pclCopyToken();
            aclOpen.pop_back();
            pclParent = aclOpen.empty() ? this : aclOpen.back();
            continue;
        }
        // Appended before it is initialised, so that a container's children follow its own place.
        pclParent->m_clChildren.push_back(pclCreateObject(clLexer, *this));
        CHTMLObject* const pclNew = pclParent->m_clChildren.back().get();
        pclNew->vInit(clLexer);
        if (pclNew->fTakesChildren()) {
            aclOpen.push_back(pclNew);
            pclParent = pclNew;
        }
    }
}
