// One object of a parsed template or page: a token of the lexer with what the
// page model needs to know of it (the children of a container, its resource
// link, whether it is an action label). An object writes its token back
// unchanged unless it was modified; a modified start tag is rebuilt from its
// remaining and its added attributes. The tree is walked without recursion,
// so that deeply nested markup (thousands of unclosed A tags) cannot exhaust
// the stack. A page holds an object for every dozen bytes or so, so an object
// is kept small: its children are linked one to the next instead of held in
// a list (each knows its parent and its neighbours, so that one is replaced
// without a search), its class is its type id, and its start tag keeps no
// attribute table (the attributes are read again from the tag's text when
// asked for; a changed tag keeps its table with its edits).
#pragma once

#include "Applikationen/Kestrum/Applikation/HTMLLexer/CHTMLEncoding.h"
#include "Applikationen/Kestrum/Applikation/HTMLLexer/CHTMLToken.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>
#include <type_traits>
#include <vector>

class CHTMLLexer;
class CHTMLObject;

// Ends an object of the tree: one placed in a pool is only destroyed, its
// memory goes with the pool; any other is deleted.
struct SHTMLObjectRelease {
    void operator()(CHTMLObject* pcl) const noexcept;
};
using CHTMLObjectPtr = std::unique_ptr<CHTMLObject, SHTMLObjectRelease>;

// Type ids of the object classes, as iGetType answers and callers search for.
enum EN_HTMLObjectType {
    HOT_A = 2,
    HOT_Applet = 3,
    HOT_Asp = 4,
    HOT_Php = 5,
    HOT_BgSound = 6,
    HOT_Body = 7,
    HOT_Collection = 8,
    HOT_Embed = 9,
    HOT_Frame = 10,
    HOT_Head = 11,
    HOT_Html = 12,
    HOT_Img = 14,
    HOT_Input = 15,
    HOT_Link = 16,
    HOT_Meta = 17,
    HOT_Object = 18,
    HOT_PlainText = 19,
    HOT_Pre = 20,
    HOT_Script = 21,
    HOT_Span = 22,
    HOT_Table = 24,
    HOT_TD = 25,
    HOT_Title = 26,
    HOT_UniqueCode = 27,
    HOT_Unknown = 28,
};

// Kinds of resource links; the template record turns them into resource types.
enum EN_HTMLLinkKind : unsigned char {
    HLK_None = 0,
    HLK_Image = 1,
    HLK_Sound = 2,
    HLK_Applet = 3,
    HLK_ScriptLibrary = 5,
    HLK_Page = 6,
    HLK_Other = 7,
};

// What one class of objects is.
struct SHTMLClassInfo {
    int iType;
    int iEndKind;                  // the end tag that closes a container; 0: no children
    const char* pszLinkAttribute;  // null: the class has no link
    unsigned char bLinkKind;       // HLK_None with a link attribute: the kind follows from the extension
    bool fWritesTags;              // false: only the children are written (the root, UNIQUECODE blocks)
};

// What an action label knows of itself.
struct SHTMLActionLabel {
    QString m_cStrLabelValue;      // VALUE, unquoted, entities decoded
    QString m_cStrLabelName;       // ID after "ATV_", entities decoded
    QString m_cStrDefaultAction;
    QString m_cStrBinding;
};

// What a change made of the start tag: its attribute table (read from the
// text when the object was first changed), the attributes set or moved after
// parsing, as they are written, and a rewritten link value, which the link
// attribute of the table then points into.
struct SHTMLObjectEdits {
    CHTMLToken m_clStartTag;
    QList<QByteArray> m_clAddedNames;
    QList<QByteArray> m_clAddedValues;
    QByteArray m_baLinkBuffer;
};

// What only some objects hold, kept apart from the object, as most objects
// of a page have none of it; each part is made when first needed.
struct SHTMLObjectDetails {
    // The resource link: the link attribute's value, without quotes, "%20" as blanks.
    QString m_cStrLink;
    QByteArrayView m_bvEndTag;     // the end tag that closed a container, a view into the parsed text
    std::unique_ptr<SHTMLActionLabel> m_pclLabel;
    std::unique_ptr<SHTMLObjectEdits> m_pclEdits;
};

class CHTMLObject {
public:
    // What a walk does after visiting an object.
    enum EN_Walk { WALK_Continue, WALK_SkipChildren, WALK_Stop };

    virtual ~CHTMLObject();
    CHTMLObject(const CHTMLObject&) = delete;
    CHTMLObject& operator=(const CHTMLObject&) = delete;

    // Takes the object's data from the lexer's current token.
    virtual void vInit(const CHTMLLexer& clLexer);

    // Appends the object's text with its children's.
    void vWrite(QByteArray& baOut) const;
    QByteArray baWrite() const;

    int iGetType() const { return m_bType; }
    // A container takes children unless its start tag was closed by "/>".
    bool fTakesChildren() const { return iGetEndKind() != 0 && !m_fSelfClosing; }
    int iGetEndKind() const;

    // The object whose child this one is; null for a root.
    CHTMLObject* pclGetParent() const { return m_pclParent; }
    // The children in document order: the first, and from each the next.
    CHTMLObject* pclGetFirstChild() const { return m_pclFirstChild; }
    CHTMLObject* pclGetNextSibling() const { return m_pclNextSibling; }
    bool fHasChildren() const { return m_pclFirstChild != nullptr; }
    size_t uiGetChildCount() const;
    // The child at the index; null from the count on.
    CHTMLObject* pclGetChild(size_t uiIndex) const;
    // The object becomes the child at the index (the last child from the count on).
    void vInsertChild(size_t uiIndex, CHTMLObjectPtr pclChild);
    // The new object takes the place of the child, which goes with its
    // subtree; false (and nothing changes) when the old one is no child.
    bool fReplaceChild(CHTMLObject* pclOld, CHTMLObjectPtr& pclNew);
    // Drops the children the test picks, each with its subtree.
    template <class Test>
    void vRemoveChildrenIf(Test&& test);

    // Makes the names of the action labels of this subtree legal object names
    // (a changed name is written back into VALUE, in double quotes).
    void vNormalizeActionLabelNames();

    // Points the link attribute at prefix + file name, in apostrophes (double
    // quotes when the name holds an apostrophe); true when the attribute changed.
    bool fRewriteLink(const QString& clStrPrefix);

    // The first start-tag attribute whose name begins with the given name
    // (without case), else the added attribute of exactly that name; the
    // value without one pair of surrounding quotes.
    bool fGetAttribute(const QString& clStrName, QString& clStrValue) const;
    // Marks the object modified and sets the value, which is written as given
    // (callers supply the quotes). An attribute of the start tag moves behind
    // the others.
    void vSetAttribute(const QString& clStrName, const QString& clStrValue);
    void vRemoveAttribute(const QString& clStrName);

    // Visits the subtree in document order (an object, then its children),
    // without recursion. The visitor answers an EN_Walk; it may change the
    // children of the object it visits, which are walked afterwards. True
    // when the visitor stopped the walk.
    template <class Object, class Visit>
    static bool fWalkTree(Object& clRoot, Visit&& visit);

    // The root has no token of its own.
    bool fHasStartToken() const { return m_pszText != nullptr; }
    // The text of the object's own token as it was parsed.
    QByteArrayView bvGetText() const { return {m_pszText, m_iTextLength}; }
    // The end tag that closed a container; empty for any other object.
    QByteArrayView bvGetEndTag() const { return m_pclDetails ? m_pclDetails->m_bvEndTag : QByteArrayView(); }

    // The details; empty for an object without them.
    const QString& cStrGetLink() const;
    // "SRC", "HREF", "BACKGROUND" or "DATA" for an object with a link.
    const QString& cStrGetLinkAttribute() const;
    const QString& cStrGetLabelValue() const { return clStrLabelPart(&SHTMLActionLabel::m_cStrLabelValue); }
    const QString& cStrGetLabelName() const { return clStrLabelPart(&SHTMLActionLabel::m_cStrLabelName); }
    const QString& cStrGetDefaultAction() const { return clStrLabelPart(&SHTMLActionLabel::m_cStrDefaultAction); }
    const QString& cStrGetBinding() const { return clStrLabelPart(&SHTMLActionLabel::m_cStrBinding); }

private:
    friend class CHTMLObjectPool;
    friend class CHTMLObjectCollection;   // links the objects it parses
    friend struct SHTMLObjectRelease;
    // The members are ordered to pack into 72 bytes.
    CHTMLObject* m_pclParent = nullptr;
    CHTMLObject* m_pclFirstChild = nullptr;     // owned, with the chain of its siblings
    CHTMLObject* m_pclPreviousSibling = nullptr;
    CHTMLObject* m_pclNextSibling = nullptr;
    const char* m_pszText = nullptr;            // the object's own token, a view into the parsed text
    qsizetype m_iTextLength = 0;
    std::unique_ptr<SHTMLObjectDetails> m_pclDetails;   // none for most objects
    const unsigned char m_bType;                // an EN_HTMLObjectType: the class
    bool m_fSelfClosing = false;                // a start tag closed by "/>": it holds no content
    bool m_fInPool = false;                     // placed by a pool, which holds its memory
public:
    unsigned char m_bLinkKind = HLK_None;
    bool m_fModified = false;
    bool m_fIsActionLabel = false;
    EN_HTMLEncoding m_eEncoding = HE_Windows1252;

protected:
    explicit CHTMLObject(int iType) : m_bType(static_cast<unsigned char>(iType)) {}

    void vTakeToken(const CHTMLLexer& clLexer);
    // The link from the attributes of the start tag just read.
    void vTakeLink(const CHTMLToken& clToken);
    QString clStrDecode(QByteArrayView bvBytes) const { return CHTMLEncoding::clStrDecode(m_eEncoding, bvBytes); }
    static QByteArrayView bvUnquoted(QByteArrayView bvValue);
    // The details and the action label's part of them, made when first needed.
    SHTMLObjectDetails& clDetails();
    SHTMLActionLabel& clLabel();

private:
    const SHTMLClassInfo& clInfo() const;
    // The start tag with its attributes as they are now: the edited one once
    // the object was changed, else read again from the text.
    CHTMLToken clGetStartTag() const;
    CHTMLToken clReadStartTag() const;
    const SHTMLObjectEdits* pclGetEdits() const { return m_pclDetails ? m_pclDetails->m_pclEdits.get() : nullptr; }
    void vWriteStartTag(QByteArray& baOut) const;
    void vWriteEndTag(QByteArray& baOut) const;
    void vNormalizeOwnLabelName();
    const QString& clStrLabelPart(QString SHTMLActionLabel::*pclMember) const;
    SHTMLObjectEdits& clEdits();
    // Takes the end tag that closes the container from the lexer's current token.
    void vTakeEndTag(const CHTMLLexer& clLexer);
    // Links the object in as the child after the given one (first without one).
    void vLinkChild(CHTMLObject* pclPrevious, CHTMLObject* pclChild);
    // Takes the object out of its parent's children.
    static void vUnlink(CHTMLObject* pcl);
    // Takes the chain of objects down, each with its subtree, without recursion.
    static void vReleaseChain(CHTMLObject* pclFirst);
};

template <class Test>
void CHTMLObject::vRemoveChildrenIf(Test&& test)
{
    for (CHTMLObject* pcl = m_pclFirstChild; pcl;) {
        CHTMLObject* const pclNext = pcl->m_pclNextSibling;
        if (test(static_cast<const CHTMLObject&>(*pcl))) {
            vUnlink(pcl);
            vReleaseChain(pcl);
        }
        pcl = pclNext;
    }
}

template <class Object, class Visit>
bool CHTMLObject::fWalkTree(Object& clRoot, Visit&& visit)
{
    using Node = std::conditional_t<std::is_const_v<Object>, const CHTMLObject, CHTMLObject>;
    EN_Walk eWalk = visit(static_cast<Node&>(clRoot));
    if (eWalk != WALK_Continue)
        return eWalk == WALK_Stop;
    // For each level below the root, the object to visit next there.
    std::vector<Node*> aclNext{static_cast<Node&>(clRoot).m_pclFirstChild};
    while (!aclNext.empty()) {
        Node* const pcl = aclNext.back();
        if (!pcl) {
            aclNext.pop_back();
            continue;
        }
        aclNext.back() = pcl->m_pclNextSibling;
        eWalk = visit(*pcl);
        if (eWalk == WALK_Stop)
            return true;
        if (eWalk == WALK_Continue && pcl->m_pclFirstChild)
            aclNext.push_back(pcl->m_pclFirstChild);
    }
    return false;
}
