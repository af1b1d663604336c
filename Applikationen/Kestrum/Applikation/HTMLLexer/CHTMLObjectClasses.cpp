/*
 * Describes each class of markup object as one row of a table and creates the object that fits the
 * lexer's current token. The classes differ mostly in the type id their constructor passes on;
 * CHTMLObject looks up the matching row through clGetClassInfo whenever it needs the end tag, the
 * link or the writing rule. A further class therefore needs an id, a row, a constructor and a case
 * in the switch, and these have to agree.
 */
#include "Applikationen/Kestrum/Applikation/HTMLLexer/CHTMLObjectClasses.h"

#include "Applikationen/Kestrum/Applikation/HTMLLexer/CHTMLLexer.h"
#include "Applikationen/Kestrum/Applikation/HTMLLexer/CHTMLObjectInput.h"
#include "Applikationen/Kestrum/Applikation/HTMLLexer/CHTMLObjectPool.h"

#include <array>

namespace {

constexpr int iEnd(int iTagKind)
{
    // The kind of an end tag is the kind of its start tag plus HTK_EndTag, so a row names only the
    // start tag.
    return iTagKind + HTK_EndTag;
}

// An end kind of 0 makes fTakesChildren answer false, as for TABLE and TD. A link attribute with
// HLK_None, as for A, LINK and OBJECT, leaves the kind to the extension of the link value. The
// collection has the end kind 0 as well, for no end tag closes it.
constexpr SHTMLClassInfo s_aclClasses[] = {
    //  type            children end at       link          kind               tags written
    {HOT_A,          iEnd(HTK_A),          "HREF",       HLK_None,          true},
    {HOT_Applet,     iEnd(HTK_Applet),     nullptr,      HLK_None,          true},
    {HOT_Asp,        0,                    nullptr,      HLK_None,          true},
    {HOT_Php,        0,                    nullptr,      HLK_None,          true},
    {HOT_BgSound,    0,                    "SRC",        HLK_Sound,         true},
    {HOT_Body,       iEnd(HTK_Body),       "BACKGROUND", HLK_Image,         true},
    {HOT_Collection, 0,                    nullptr,      HLK_None,          false},
    {HOT_Embed,      0,                    "SRC",        HLK_Other,         true},
    {HOT_Frame,      0,                    nullptr,      HLK_None,          true},
    {HOT_Head,       iEnd(HTK_Head),       nullptr,      HLK_None,          true},
    {HOT_Html,       iEnd(HTK_Html),       nullptr,      HLK_None,          true},
    {HOT_Img,        0,                    "SRC",        HLK_Image,         true},
    {HOT_Input,      0,                    "SRC",        HLK_Image,         true},
    {HOT_Link,       0,                    "HREF",       HLK_None,          true},
    {HOT_Meta,       0,                    nullptr,      HLK_None,          true},
    {HOT_Object,     0,                    "DATA",       HLK_None,          true},
    {HOT_PlainText,  0,                    nullptr,      HLK_None,          true},
    {HOT_Pre,        iEnd(HTK_Pre),        nullptr,      HLK_None,          true},
    {HOT_Script,     iEnd(HTK_Script),     "SRC",        HLK_ScriptLibrary, true},
    {HOT_Span,       iEnd(HTK_Span),       nullptr,      HLK_None,          true},
    {HOT_Table,      0,                    "BACKGROUND", HLK_Image,         true},
    {HOT_TD,         0,                    "BACKGROUND", HLK_Image,         true},
    {HOT_Title,      iEnd(HTK_Title),      nullptr,      HLK_None,          true},
    {HOT_UniqueCode, iEnd(HTK_UniqueCode), nullptr,      HLK_None,          false},
    {HOT_Unknown,    0,                    nullptr,      HLK_None,          true},
};

// The rows by type id, so that an object needs only its type to find its class.
constexpr auto s_aclClassesByType = [] {
    // HOT_Unknown must stay the highest id, since it sets the size: 28 + 1 gives 29 places. The
    // ids without a row (0, 1, 13 and 23) stay zeroed: no children, no link, no tags written.
    std::array<SHTMLClassInfo, HOT_Unknown + 1> acl{};
    // Runs at compile time, so a row whose id lies beyond the array does not compile. Of two rows
    // with the same id the later one would win.
    for (const SHTMLClassInfo& cl : s_aclClasses)
        acl[size_t(cl.iType)] = cl;
    return acl;
}();

} // namespace

const SHTMLClassInfo& clGetClassInfo(int iType)
{
    // The index is not checked; the type has to be one of the HOT_ ids. The reference points into
    // static data and stays valid for the whole run.
    return s_aclClassesByType[size_t(iType)];
}

// Each constructor only fixes the type id, which is const in the object and selects the row above.
// Text, encoding and link stay at their defaults until vInit takes them from the lexer.
CHTMLObjectA::CHTMLObjectA() : CHTMLObject(HOT_A) {}
CHTMLObjectApplet::CHTMLObjectApplet() : CHTMLObject(HOT_Applet) {}
CHTMLObjectAsp::CHTMLObjectAsp() : CHTMLObject(HOT_Asp) {}
CHTMLObjectPhp::CHTMLObjectPhp() : CHTMLObject(HOT_Php) {}
CHTMLObjectBgSound::CHTMLObjectBgSound() : CHTMLObject(HOT_BgSound) {}
CHTMLObjectBody::CHTMLObjectBody() : CHTMLObject(HOT_Body) {}
CHTMLObjectEmbed::CHTMLObjectEmbed() : CHTMLObject(HOT_Embed) {}
CHTMLObjectFrame::CHTMLObjectFrame() : CHTMLObject(HOT_Frame) {}
CHTMLObjectHead::CHTMLObjectHead() : CHTMLObject(HOT_Head) {}
CHTMLObjectHtml::CHTMLObjectHtml() : CHTMLObject(HOT_Html) {}
CHTMLObjectImg::CHTMLObjectImg() : CHTMLObject(HOT_Img) {}
CHTMLObjectLink::CHTMLObjectLink() : CHTMLObject(HOT_Link) {}
CHTMLObjectMeta::CHTMLObjectMeta() : CHTMLObject(HOT_Meta) {}
CHTMLObjectObject::CHTMLObjectObject() : CHTMLObject(HOT_Object) {}
CHTMLObjectPlainText::CHTMLObjectPlainText() : CHTMLObject(HOT_PlainText) {}
CHTMLObjectPre::CHTMLObjectPre() : CHTMLObject(HOT_Pre) {}
CHTMLObjectScript::CHTMLObjectScript() : CHTMLObject(HOT_Script) {}
CHTMLObjectSpan::CHTMLObjectSpan() : CHTMLObject(HOT_Span) {}
CHTMLObjectTable::CHTMLObjectTable() : CHTMLObject(HOT_Table) {}
CHTMLObjectTD::CHTMLObjectTD() : CHTMLObject(HOT_TD) {}
CHTMLObjectTitle::CHTMLObjectTitle() : CHTMLObject(HOT_Title) {}
CHTMLObjectUniqueCode::CHTMLObjectUniqueCode() : CHTMLObject(HOT_UniqueCode) {}
CHTMLObjectUnknown::CHTMLObjectUnknown() : CHTMLObject(HOT_Unknown) {}

namespace {

// The object of the concrete class, placed by the pool.
CHTMLObject* pclNewPooledObjectOfKind(const CHTMLLexer& clLexer, CHTMLObjectPool& clPool)
{
    // Only the kind of the current token is looked at; the lexer is not moved on, so vInit can
    // still read the same token.
    switch (clLexer.iGetKind()) {
    case HTK_A: return clPool.pclNew<CHTMLObjectA>();
    case HTK_Applet: return clPool.pclNew<CHTMLObjectApplet>();
    case HTK_ServerBlock: return clPool.pclNew<CHTMLObjectAsp>();
    case HTK_ProcessingBlock: return clPool.pclNew<CHTMLObjectPhp>();
    case HTK_BgSound: return clPool.pclNew<CHTMLObjectBgSound>();
    case HTK_Body: return clPool.pclNew<CHTMLObjectBody>();
    case HTK_Embed: return clPool.pclNew<CHTMLObjectEmbed>();
    case HTK_Frame: return clPool.pclNew<CHTMLObjectFrame>();
    case HTK_Head: return clPool.pclNew<CHTMLObjectHead>();
    case HTK_Html: return clPool.pclNew<CHTMLObjectHtml>();
    case HTK_Img: return clPool.pclNew<CHTMLObjectImg>();
    case HTK_Input: return clPool.pclNew<CHTMLObjectInput>();
    case HTK_Link: return clPool.pclNew<CHTMLObjectLink>();
    case HTK_Meta: return clPool.pclNew<CHTMLObjectMeta>();
    case HTK_Object: return clPool.pclNew<CHTMLObjectObject>();
    // The type matters beyond the table: clReadStartTag never reads attributes from an object of
    // HOT_PlainText, even if its text begins like a tag.
    case HTK_Text: return clPool.pclNew<CHTMLObjectPlainText>();
    case HTK_Pre: return clPool.pclNew<CHTMLObjectPre>();
    case HTK_Script: return clPool.pclNew<CHTMLObjectScript>();
    case HTK_Span: return clPool.pclNew<CHTMLObjectSpan>();
    case HTK_Table: return clPool.pclNew<CHTMLObjectTable>();
    case HTK_TD: return clPool.pclNew<CHTMLObjectTD>();
    case HTK_Title: return clPool.pclNew<CHTMLObjectTitle>();
    case HTK_UniqueCode: return clPool.pclNew<CHTMLObjectUniqueCode>();
    // Takes every kind without a case, which includes end tags that arrive here. Such an object
    // has no children and no link, and its token is written back as it was read, so unknown markup
    // survives a round trip.
    default: return clPool.pclNew<CHTMLObjectUnknown>();
    }
}

} // namespace

CHTMLObjectPtr pclCreateObject(const CHTMLLexer& clLexer, CHTMLObjectPool& clPool)
{
    // The object has no text yet: until vInit has run, fHasStartToken is false and its start tag
    // is not written. The pool must outlive the returned pointer, whose release runs the
    // destructor inside the pool's memory.
    return CHTMLObjectPtr(pclNewPooledObjectOfKind(clLexer, clPool));
}
