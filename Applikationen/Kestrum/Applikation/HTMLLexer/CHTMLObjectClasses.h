// The classes of the object tree, one per token of interest, and the factory
// that makes the object for the lexer's current token. What sets the classes
// apart (where their children end, their link attribute) is their class
// information, found by their type id; the action label (CHTMLObjectInput)
// and the root (CHTMLObjectCollection) have files of their own.
#pragma once

#include "Applikationen/Kestrum/Applikation/HTMLLexer/CHTMLObject.h"

class CHTMLObjectA final : public CHTMLObject { public: CHTMLObjectA(); };
class CHTMLObjectApplet final : public CHTMLObject { public: CHTMLObjectApplet(); };
class CHTMLObjectAsp final : public CHTMLObject { public: CHTMLObjectAsp(); };
class CHTMLObjectPhp final : public CHTMLObject { public: CHTMLObjectPhp(); };
class CHTMLObjectBgSound final : public CHTMLObject { public: CHTMLObjectBgSound(); };
class CHTMLObjectBody final : public CHTMLObject { public: CHTMLObjectBody(); };
class CHTMLObjectEmbed final : public CHTMLObject { public: CHTMLObjectEmbed(); };
class CHTMLObjectFrame final : public CHTMLObject { public: CHTMLObjectFrame(); };
class CHTMLObjectHead final : public CHTMLObject { public: CHTMLObjectHead(); };
class CHTMLObjectHtml final : public CHTMLObject { public: CHTMLObjectHtml(); };
class CHTMLObjectImg final : public CHTMLObject { public: CHTMLObjectImg(); };
class CHTMLObjectLink final : public CHTMLObject { public: CHTMLObjectLink(); };
class CHTMLObjectMeta final : public CHTMLObject { public: CHTMLObjectMeta(); };
class CHTMLObjectObject final : public CHTMLObject { public: CHTMLObjectObject(); };
class CHTMLObjectPlainText final : public CHTMLObject { public: CHTMLObjectPlainText(); };
class CHTMLObjectPre final : public CHTMLObject { public: CHTMLObjectPre(); };
class CHTMLObjectScript final : public CHTMLObject { public: CHTMLObjectScript(); };
class CHTMLObjectSpan final : public CHTMLObject { public: CHTMLObjectSpan(); };
class CHTMLObjectTable final : public CHTMLObject { public: CHTMLObjectTable(); };
class CHTMLObjectTD final : public CHTMLObject { public: CHTMLObjectTD(); };
class CHTMLObjectTitle final : public CHTMLObject { public: CHTMLObjectTitle(); };
// A block a page holds only once; its marker tags are never written.
class CHTMLObjectUniqueCode final : public CHTMLObject { public: CHTMLObjectUniqueCode(); };
// Other tags, tags not in the tag table, stray end tags, comments, declarations.
class CHTMLObjectUnknown final : public CHTMLObject { public: CHTMLObjectUnknown(); };

// What the class of the type id is.
const SHTMLClassInfo& clGetClassInfo(int iType);

// A new, uninitialised object of the class for the lexer's current token, placed in the pool.
CHTMLObjectPtr pclCreateObject(const CHTMLLexer& clLexer, CHTMLObjectPool& clPool);
