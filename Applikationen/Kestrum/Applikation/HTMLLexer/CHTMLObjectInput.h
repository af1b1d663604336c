// An INPUT tag. An INPUT whose ID begins with "ATV_" and that has a VALUE is
// an action label: the place in a template that an action fills. Its name is
// the text of its ID after "ATV_", its value the caption the user edits; an
// action label has no resource link.
#pragma once

#include "Applikationen/Kestrum/Applikation/HTMLLexer/CHTMLObject.h"

class CHTMLObjectInput final : public CHTMLObject {
public:
    CHTMLObjectInput();

    void vInit(const CHTMLLexer& clLexer) override;

private:
    // The attribute of the tag beginning with the name, unquoted; false when there is none.
    static bool fUnquotedAttribute(const CHTMLToken& clTag, QByteArrayView bvName, QByteArrayView& bvValue);
};
