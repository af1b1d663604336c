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
    bool fIsContainer() const { return m_clInfo.iEndKind != 0; }
    int iGetEndKind() const { return m_clInfo.iEndKind; }

    // Makes the names of the action labels of this subtree legal object names
    // (a changed name is written back into VALUE, in double quotes).
    void vNormalizeActionLabelNames();

    // Points the link attribute at prefix + file name, in apostrophes; true
    // when the attribute changed.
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

    // The resource link: the link attribute's value, without quotes, "%20" as blanks.
    QString m_cStrLink;
    QString m_cStrLinkAttribute;   // "SRC", "HREF", "BACKGROUND" or "DATA"
    unsigned char m_bLinkKind = HLK_None;
    std::vector<std::unique_ptr<CHTMLObject>> m_clChildren;
    QByteArray m_baLinkBuffer;     // a rewritten link value; the attribute points into it
    bool m_fModified = false;
    // Attributes set or moved after parsing, as they are written.
    QList<QByteArray> m_clAddedNames;
    QList<QByteArray> m_clAddedValues;
    bool m_fIsActionLabel = false;
    QString m_cStrLabelValue;      // VALUE, unquoted, entities decoded
    QString m_cStrLabelName;       // ID after "ATV_", entities decoded
    QString m_cStrDefaultAction;
    QString m_cStrBinding;
    std::unique_ptr<CHTMLToken> m_pclStartToken;   // none for the root
    std::unique_ptr<CHTMLToken> m_pclEndToken;     // the end tag that closed a container
    EN_HTMLEncoding m_eEncoding = HE_Windows1252;

protected:
    explicit CHTMLObject(const SHTMLClassInfo& clInfo) : m_clInfo(clInfo) {}

    void vTakeToken(const CHTMLLexer& clLexer);
    void vTakeLink();
    QString clStrDecode(QByteArrayView bvBytes) const { return CHTMLEncoding::clStrDecode(m_eEncoding, bvBytes); }
    static QByteArrayView bvUnquoted(QByteArrayView bvValue);

private:
    void vWriteStartTag(QByteArray& baOut) const;
    void vWriteEndTag(QByteArray& baOut) const;
    void vNormalizeOwnLabelName();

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
