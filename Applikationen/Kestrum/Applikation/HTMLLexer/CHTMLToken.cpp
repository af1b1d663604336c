/*
 * Searches a tag's attributes in source order, without case, and answers with the first match. The
 * two searches shorten in opposite directions: for SRC, the first accepts an attribute S but not
 * SRCSET, the second SRCSET but not S.
 */
#include "Applikationen/Kestrum/Applikation/HTMLLexer/CHTMLToken.h"

#include "Applikationen/Kestrum/Applikation/HTMLLexer/AsciiCase.h"

namespace {

// Equal without case over the first iLength characters of both.
bool fEqualsNoCase(const char* pc1, const char* pc2, qsizetype iLength)
{
    for (qsizetype i = 0; i < iLength; ++i)
        if (cAsciiUpper(pc1[i]) != cAsciiUpper(pc2[i]))
            return false;
    return true;
}

} // namespace

const CHTMLAttribute* CHTMLToken::pclFindAttribute(QByteArrayView bvWanted) const
{
    // The length test comes first because the comparison reads iNameLength characters of the
    // wanted name and has no bounds check.
    for (const CHTMLAttribute& cl : aclAttributes)
        if (cl.iNameLength <= bvWanted.size() && fEqualsNoCase(cl.pszName, bvWanted.data(), cl.iNameLength))
            return &cl;
    return nullptr;
}

qsizetype CHTMLToken::iFindAttributeBeginningWith(QByteArrayView bvName) const
{
    for (qsizetype i = 0; i < qsizetype(aclAttributes.size()); ++i) {
        const CHTMLAttribute& cl = aclAttributes[size_t(i)];
        if (cl.iNameLength >= bvName.size() && fEqualsNoCase(cl.pszName, bvName.data(), bvName.size()))
            return i;
    }
    return -1;
}
