#include "Applikationen/Kestrum/Applikation/HTMLLexer/CHTMLObjectClasses.h"

#include "Applikationen/Kestrum/Applikation/HTMLLexer/CHTMLLexer.h"
#include "Applikationen/Kestrum/Applikation/HTMLLexer/CHTMLObjectInput.h"
#include "Applikationen/Kestrum/Applikation/HTMLLexer/CHTMLObjectPool.h"

namespace {

constexpr int iEnd(int iTagKind)
{
    return iTagKind + HTK_EndTag;
}

//                                     type             children ends at        link          kind
constexpr SHTMLClassInfo s_clA{         HOT_A,          iEnd(HTK_A),          "HREF",       HLK_None,          true};
constexpr SHTMLClassInfo s_clApplet{    HOT_Applet,     iEnd(HTK_Applet),     nullptr,      HLK_None,          true};
constexpr SHTMLClassInfo s_clAsp{       HOT_Asp,        0,                    nullptr,      HLK_None,          true};
constexpr SHTMLClassInfo s_clPhp{       HOT_Php,        0,                    nullptr,      HLK_None,          true};
constexpr SHTMLClassInfo s_clBgSound{   HOT_BgSound,    0,                    "SRC",        HLK_Sound,         true};
constexpr SHTMLClassInfo s_clBody{      HOT_Body,       iEnd(HTK_Body),       "BACKGROUND", HLK_Image,         true};
constexpr SHTMLClassInfo s_clEmbed{     HOT_Embed,      0,                    "SRC",        HLK_Other,         true};
constexpr SHTMLClassInfo s_clFrame{     HOT_Frame,      0,                    nullptr,      HLK_None,          true};
constexpr SHTMLClassInfo s_clHead{      HOT_Head,       iEnd(HTK_Head),       nullptr,      HLK_None,          true};
constexpr SHTMLClassInfo s_clHtml{      HOT_Html,       iEnd(HTK_Html),       nullptr,      HLK_None,          true};
constexpr SHTMLClassInfo s_clImg{       HOT_Img,        0,                    "SRC",        HLK_Image,         true};
constexpr SHTMLClassInfo s_clLink{      HOT_Link,       0,                    "HREF",       HLK_None,          true};
constexpr SHTMLClassInfo s_clMeta{      HOT_Meta,       0,                    nullptr,      HLK_None,          true};
constexpr SHTMLClassInfo s_clObject{    HOT_Object,     0,                    "DATA",       HLK_None,          true};
constexpr SHTMLClassInfo s_clPlainText{ HOT_PlainText,  0,                    nullptr,      HLK_None,          true};
constexpr SHTMLClassInfo s_clPre{       HOT_Pre,        iEnd(HTK_Pre),        nullptr,      HLK_None,          true};
constexpr SHTMLClassInfo s_clScript{    HOT_Script,     iEnd(HTK_Script),     "SRC",        HLK_ScriptLibrary, true};
constexpr SHTMLClassInfo s_clSpan{      HOT_Span,       iEnd(HTK_Span),       nullptr,      HLK_None,          true};
constexpr SHTMLClassInfo s_clTable{     HOT_Table,      0,                    "BACKGROUND", HLK_Image,         true};
constexpr SHTMLClassInfo s_clTD{        HOT_TD,         0,                    "BACKGROUND", HLK_Image,         true};
constexpr SHTMLClassInfo s_clTitle{     HOT_Title,      iEnd(HTK_Title),      nullptr,      HLK_None,          true};
constexpr SHTMLClassInfo s_clUniqueCode{HOT_UniqueCode, iEnd(HTK_UniqueCode), nullptr,      HLK_None,          false};
constexpr SHTMLClassInfo s_clUnknown{   HOT_Unknown,    0,                    nullptr,      HLK_None,          true};

} // namespace

CHTMLObjectA::CHTMLObjectA() : CHTMLObject(s_clA) {}
CHTMLObjectApplet::CHTMLObjectApplet() : CHTMLObject(s_clApplet) {}
CHTMLObjectAsp::CHTMLObjectAsp() : CHTMLObject(s_clAsp) {}
CHTMLObjectPhp::CHTMLObjectPhp() : CHTMLObject(s_clPhp) {}
CHTMLObjectBgSound::CHTMLObjectBgSound() : CHTMLObject(s_clBgSound) {}
CHTMLObjectBody::CHTMLObjectBody() : CHTMLObject(s_clBody) {}
CHTMLObjectEmbed::CHTMLObjectEmbed() : CHTMLObject(s_clEmbed) {}
CHTMLObjectFrame::CHTMLObjectFrame() : CHTMLObject(s_clFrame) {}
CHTMLObjectHead::CHTMLObjectHead() : CHTMLObject(s_clHead) {}
CHTMLObjectHtml::CHTMLObjectHtml() : CHTMLObject(s_clHtml) {}
CHTMLObjectImg::CHTMLObjectImg() : CHTMLObject(s_clImg) {}
CHTMLObjectLink::CHTMLObjectLink() : CHTMLObject(s_clLink) {}
CHTMLObjectMeta::CHTMLObjectMeta() : CHTMLObject(s_clMeta) {}
CHTMLObjectObject::CHTMLObjectObject() : CHTMLObject(s_clObject) {}
CHTMLObjectPlainText::CHTMLObjectPlainText() : CHTMLObject(s_clPlainText) {}
CHTMLObjectPre::CHTMLObjectPre() : CHTMLObject(s_clPre) {}
CHTMLObjectScript::CHTMLObjectScript() : CHTMLObject(s_clScript) {}
CHTMLObjectSpan::CHTMLObjectSpan() : CHTMLObject(s_clSpan) {}
CHTMLObjectTable::CHTMLObjectTable() : CHTMLObject(s_clTable) {}
CHTMLObjectTD::CHTMLObjectTD() : CHTMLObject(s_clTD) {}
CHTMLObjectTitle::CHTMLObjectTitle() : CHTMLObject(s_clTitle) {}
CHTMLObjectUniqueCode::CHTMLObjectUniqueCode() : CHTMLObject(s_clUniqueCode) {}
CHTMLObjectUnknown::CHTMLObjectUnknown() : CHTMLObject(s_clUnknown) {}

namespace {

// The object of the concrete class, placed by the pool.
CHTMLObject* pclNewPooledObjectOfKind(const CHTMLLexer& clLexer, CHTMLObjectPool& clPool)
{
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
    case HTK_Text: return clPool.pclNew<CHTMLObjectPlainText>();
    case HTK_Pre: return clPool.pclNew<CHTMLObjectPre>();
    case HTK_Script: return clPool.pclNew<CHTMLObjectScript>();
    case HTK_Span: return clPool.pclNew<CHTMLObjectSpan>();
    case HTK_Table: return clPool.pclNew<CHTMLObjectTable>();
    case HTK_TD: return clPool.pclNew<CHTMLObjectTD>();
    case HTK_Title: return clPool.pclNew<CHTMLObjectTitle>();
    case HTK_UniqueCode: return clPool.pclNew<CHTMLObjectUniqueCode>();
    default: return clPool.pclNew<CHTMLObjectUnknown>();
    }
}

} // namespace

CHTMLObjectPtr pclCreateObject(const CHTMLLexer& clLexer, CHTMLObjectPool& clPool)
{
    return CHTMLObjectPtr(pclNewPooledObjectOfKind(clLexer, clPool));
}
