// One object of a parsed template or page: a token of the lexer with what the
// page model needs to know of it (the children of a container, its resource
// link, whether it is an action label). An object writes its token back
// unchanged unless it was modified; a modified start tag is rebuilt from its
// remaining and its added attributes. The tree is walked without recursion,
// so that deeply nested markup (thousands of unclosed A tags) cannot exhaust
// the stack.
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
class CHTMLObjectPool;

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

// What a change added: the attributes set or moved after parsing, as they
// are written, and a rewritten link value, which the link attribute of the
// token then points into.
struct SHTMLObjectEdits {
    QList<QByteArray> m_clAddedNames;
    QList<QByteArray> m_clAddedValues;
    QByteArray m_baLinkBuffer;
};

// What only some objects hold, kept apart from the object, as most objects
// of a page have none of it; each part is made when first needed.
struct SHTMLObjectDetails {
    // The resource link: the link attribute's value, without quotes, "%20" as blanks.
    QString m_cStrLink;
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

    int iGetType() const { return m_clInfo.iType; }
    // A container takes children unless its start tag was closed by "/>".
    bool fTakesChildren() const { return m_clInfo.iEndKind != 0 && !m_clStartToken.fSelfClosing; }
    int iGetEndKind() const { return m_clInfo.iEndKind; }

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
    bool fHasStartToken() const { return m_clStartToken.pszText != nullptr; }

    // The details; empty for an object without them.
    const QString& cStrGetLink() const;
    // "SRC", "HREF", "BACKGROUND" or "DATA" for an object with a link.
    const QString& cStrGetLinkAttribute() const;
    const QString& cStrGetLabelValue() const { return clStrLabelPart(&SHTMLActionLabel::m_cStrLabelValue); }
    const QString& cStrGetLabelName() const { return clStrLabelPart(&SHTMLActionLabel::m_cStrLabelName); }
    const QString& cStrGetDefaultAction() const { return clStrLabelPart(&SHTMLActionLabel::m_cStrDefaultAction); }
    const QString& cStrGetBinding() const { return clStrLabelPart(&SHTMLActionLabel::m_cStrBinding); }

    // The members are ordered to pack: a page holds an object for every few bytes.
    std::vector<CHTMLObjectPtr> m_clChildren;
    CHTMLToken m_clStartToken;     // the object's own token, held in place
    std::unique_ptr<CHTMLToken> m_pclEndToken;   // the end tag that closed a container
    std::unique_ptr<SHTMLObjectDetails> m_pclDetails;   // none for most objects
    unsigned char m_bLinkKind = HLK_None;
    bool m_fModified = false;
    bool m_fIsActionLabel = false;
private:
    friend class CHTMLObjectPool;
    friend struct SHTMLObjectRelease;
    bool m_fInPool = false;        // placed by a pool, which holds its memory
public:
    EN_HTMLEncoding m_eEncoding = HE_Windows1252;

protected:
    explicit CHTMLObject(const SHTMLClassInfo& clInfo) : m_clInfo(clInfo) {}

    void vTakeToken(const CHTMLLexer& clLexer);
    void vTakeLink();
    QString clStrDecode(QByteArrayView bvBytes) const { return CHTMLEncoding::clStrDecode(m_eEncoding, bvBytes); }
    static QByteArrayView bvUnquoted(QByteArrayView bvValue);
    // The details and the action label's part of them, made when first needed.
    SHTMLObjectDetails& clDetails();
    SHTMLActionLabel& clLabel();

private:
    void vWriteStartTag(QByteArray& baOut) const;
    void vWriteEndTag(QByteArray& baOut) const;
    void vNormalizeOwnLabelName();
    const QString& clStrLabelPart(QString SHTMLActionLabel::*pclMember) const;
    SHTMLObjectEdits& clEdits();

    const SHTMLClassInfo& m_clInfo;
};

template <class Object, class Visit>
bool CHTMLObject::fWalkTree(Object& clRoot, Visit&& visit)
{
    using Node = std::conditional_t<std::is_const_v<Object>, const CHTMLObject, CHTMLObject>;
    EN_Walk eWalk = visit(static_cast<Node&>(clRoot));
    if (eWalk != WALK_Continue)
        return eWalk == WALK_Stop;
    struct SFrame {
        Node* pcl;
        size_t uiNext;
    };
    std::vector<SFrame> aclStack{{&clRoot, 0}};
    while (!aclStack.empty()) {
        SFrame& clFrame = aclStack.back();
        if (clFrame.uiNext >= clFrame.pcl->m_clChildren.size()) {
            aclStack.pop_back();
            continue;
        }
        Node& clChild = *clFrame.pcl->m_clChildren[clFrame.uiNext++];
        eWalk = visit(clChild);
        if (eWalk == WALK_Stop)
            return true;
        if (eWalk == WALK_Continue && !clChild.m_clChildren.empty())
            aclStack.push_back({&clChild, 0});
    }
    return false;
}
