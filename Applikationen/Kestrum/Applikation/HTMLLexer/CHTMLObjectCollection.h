// The root of a parsed template, page or HTML fragment: it holds the text that
// every token of the tree points into, and its children are the top-level
// objects. Only the children are written. The page generator parses the
// output of an action into a collection before it puts it into a page.
#pragma once

#include "Applikationen/Kestrum/Applikation/HTMLLexer/CHTMLObject.h"
#include "Applikationen/Kestrum/Applikation/HTMLLexer/CHTMLObjectPool.h"

// The parsed objects live in the collection's pool. The pool is a base placed
// before the object, so that it is made first and goes last: the children are
// taken down (also when the parse throws) while their memory is still there.
class CHTMLObjectCollection final : private CHTMLObjectPool, public CHTMLObject {
public:
    // Parses the text in HTML or text mode. The text is shared with the
    // caller's array, not copied (an array over raw data must outlive the
    // collection). A parse error throws CHTMLLexerException; the objects made
    // so far are released.
    CHTMLObjectCollection(const QByteArray& baText, bool fHtmlConform, EN_HTMLEncoding eEncoding = HE_Windows1252);

    const QByteArray& baGetText() const { return m_baText; }

private:
    const QByteArray m_baText;
};
