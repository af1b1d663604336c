// One token of a template: views into the text the lexer runs on, never a copy
// of it. An object of the tree keeps only the view of its token's text, which
// stays with the collection that was parsed, and reads its attributes again
// from it when asked.
#pragma once

#include <QByteArrayView>

#include <cstdint>
#include <vector>

// Token kinds. 3 to 65 are the codes of the tag table; an end tag adds
// HTK_EndTag to the code of its name.
enum EN_HTMLTokenKind {
    HTK_UnknownTag = 2,
    HTK_A = 3,
    HTK_Applet = 5,
    HTK_BgSound = 8,
    HTK_Body = 11,
    HTK_Embed = 22,
    HTK_Frame = 25,
    HTK_Head = 33,
    HTK_Html = 35,
    HTK_Img = 38,
    HTK_Input = 39,
    HTK_Link = 43,
    HTK_Meta = 45,
    HTK_Object = 46,
    HTK_Pre = 50,
    HTK_Script = 52,
    HTK_Span = 54,
    HTK_Table = 57,
    HTK_TD = 58,
    HTK_Title = 60,
    HTK_UniqueCode = 64,
    HTK_Text = 66,
    HTK_Declaration = 67,
    HTK_Comment = 68,
    HTK_ServerBlock = 69,
    HTK_ProcessingBlock = 70,
    HTK_EndTag = 256,
};

// An attribute as written: the value keeps its quotes; an attribute without
// "=" has no value (null pointer, length 0). The lengths are 32-bit, as a
// page holds an attribute for every few dozen bytes.
struct CHTMLAttribute {
    const char* pszName = nullptr;
    const char* pszValue = nullptr;
    std::int32_t iNameLength = 0;
    std::int32_t iValueLength = 0;

    QByteArrayView bvName() const { return {pszName, iNameLength}; }
    QByteArrayView bvValue() const { return {pszValue, iValueLength}; }
};

// Every object of a page holds one, so the members are ordered to pack.
class CHTMLToken {
public:
    const char* pszText = nullptr;   // the whole token
    qsizetype iTextLength = 0;
    std::vector<CHTMLAttribute> aclAttributes;   // in source order
    // The tag name follows the "<" (with the "/" of an end tag); 0 for a
    // token that is no tag.
    std::int32_t iNameLength = 0;
    std::int16_t iKind = 0;          // an EN_HTMLTokenKind
    bool fSelfClosing = false;       // a start tag closed by "/>": it holds no content

    int iAttributeCount() const { return static_cast<int>(aclAttributes.size()); }
    QByteArrayView bvText() const { return {pszText, iTextLength}; }
    QByteArrayView bvName() const { return iNameLength == 0 ? QByteArrayView() : QByteArrayView(pszText + 1, iNameLength); }

    // The first attribute whose name, compared without case over the
    // attribute name's own length, equals the beginning of the wanted name:
    // an attribute spelled S answers a search for SRC.
    const CHTMLAttribute* pclFindAttribute(QByteArrayView bvWanted) const;
    // The index of the first attribute whose name begins with the given name,
    // compared without case over the given name's length (VALUES answers
    // VALUE); -1 when there is none.
    qsizetype iFindAttributeBeginningWith(QByteArrayView bvName) const;
};
