/*
 * Builds, edits and writes the nodes of a parsed markup tree. vInit fills a node with views into
 * the parsed text, and its type id leads to the class record that says whether it holds children,
 * has a link or writes its tags. The first edit makes clEdits read the start tag into a table,
 * which later edits change, and m_fModified switches writing from the original bytes to that
 * table. Details, label and edits are allocated on first use, so the string getters answer a
 * shared empty string without them. The parsed text must outlive the nodes.
 */
#include "Applikationen/Kestrum/Applikation/HTMLLexer/CHTMLObject.h"

#include "Applikationen/Kestrum/Applikation/HTMLLexer/CHTMLLexer.h"
#include "Applikationen/Kestrum/Applikation/HTMLLexer/CHTMLObjectClasses.h"
#include "Applikationen/Kestrum/Applikation/HTMLLexer/ObjectNameRule.h"

namespace {

// The link value as callers read it: trimmed, the quotes dropped when it
// starts with one, "%20" as blanks.
QByteArray baLinkValue(QByteArrayView bvRaw)
{
    QByteArray ba = bvRaw.toByteArray().trimmed();
    // For 'a.gif', seven bytes with its quotes, mid(1, 5) keeps a.gif; a lone quote gives an empty
    // value.
    if (!ba.isEmpty() && (ba.front() == '"' || ba.front() == '\''))
        ba = ba.mid(1, ba.size() - 2);
    return ba.replace("%20", " ");
}

unsigned char bLinkKindByExtension(QByteArrayView bvRaw)
{
    // The extension is searched anywhere in the upper-cased value, as quotes, a query or a
    // fragment may follow it. The first match in the order below decides: a.htm?i=b.gif is a page
    // although it names a picture too.
    const QByteArray ba = bvRaw.toByteArray().toUpper();
    if (ba.contains(".HTM"))
        return HLK_Page;
    if (ba.contains(".GIF") || ba.contains(".BMP") || ba.contains(".JPG"))
        return HLK_Image;
    if (ba.contains(".CLASS") || ba.contains(".JAR"))
        return HLK_Applet;
    if (ba.contains(".JS"))
        return HLK_ScriptLibrary;
    if (ba.contains(".WAV"))
        return HLK_Sound;
    return HLK_Other;
}

const QString& clStrNoObjectDetail()
{
    // Static, because the getters return a reference that must stay valid after the call.
    static const QString s_clStrNone;
    return s_clStrNone;
}

// The name of a class's link attribute, held once for all objects.
const QString& clStrLinkAttributeName(const char* pszName)
{
    // The list has to cover each pszLinkAttribute of the class table; a name not in it is answered
    // with the empty string.
    static const QString s_aclNames[] = {QStringLiteral("SRC"), QStringLiteral("HREF"), QStringLiteral("BACKGROUND"), QStringLiteral("DATA")};
    for (const QString& cl : s_aclNames)
        if (cl == QLatin1StringView(pszName))
            return cl;
    return clStrNoObjectDetail();
}

// A rewritten link value in apostrophes, or in double quotes when it holds an
// apostrophe (a double quote in it then written as its entity), so that the
// quote never ends the value early.
QByteArray baQuotedLink(QByteArray baValue)
{
    if (!baValue.contains('\''))
        return '\'' + baValue + '\'';
    return '"' + baValue.replace('"', "&quot;") + '"';
}

void vAppendAttribute(QByteArray& baOut, QByteArrayView bvName, QByteArrayView bvValue)
{
    baOut += ' ';
    baOut += bvName;
    // An empty value leaves the bare name, as in CHECKED, without a "=" behind it.
    if (!bvValue.isEmpty()) {
        baOut += '=';
        baOut += bvValue;
    }
}

} // namespace

// An object is held for every dozen bytes of a page.
static_assert(sizeof(void*) != 8 || sizeof(CHTMLObject) <= 72);

void SHTMLObjectRelease::operator()(CHTMLObject* pcl) const noexcept
{
    // m_fInPool has to be read before the object ends, and delete on pool memory would free what
    // the pool still holds.
    if (pcl->m_fInPool)
        pcl->~CHTMLObject();
    else
        delete pcl;
}

CHTMLObject::~CHTMLObject()
{
    // When vReleaseChain takes down a pooled object it has already cleared m_pclFirstChild, so
    // this call finds nothing and does not nest.
    vReleaseChain(m_pclFirstChild);
}

void CHTMLObject::vReleaseChain(CHTMLObject* pclFirst)
{
    // The children of an object in a pool are moved up into the chain before
    // it goes, so that deep trees are taken down without recursion. The
    // children of an object outside a pool (a collection put into the tree)
    // stay with it: they live in its own pool, which goes with it.
    for (CHTMLObject* pcl = pclFirst; pcl;) {
        CHTMLObject* pclNext = pcl->m_pclNextSibling;
        if (pcl->m_fInPool && pcl->m_pclFirstChild) {
            // With the chain P, Q and P holding a and b, b is linked to Q and the walk goes on
            // with a, so the order becomes P, a, b, Q.
            CHTMLObject* pclLast = pcl->m_pclFirstChild;
            while (pclLast->m_pclNextSibling)
                pclLast = pclLast->m_pclNextSibling;
            pclLast->m_pclNextSibling = pclNext;
            pclNext = pcl->m_pclFirstChild;
            // Cleared so that the destructor of this object does not release the children a second
            // time.
            pcl->m_pclFirstChild = nullptr;
        }
        pcl->m_pclNextSibling = nullptr;
        SHTMLObjectRelease()(pcl);
        pcl = pclNext;
    }
}

const SHTMLClassInfo& CHTMLObject::clInfo() const
{
    return clGetClassInfo(m_bType);
}

int CHTMLObject::iGetEndKind() const
{
    return clInfo().iEndKind;
}

size_t CHTMLObject::uiGetChildCount() const
{
    size_t ui = 0;
    for (const CHTMLObject* pcl = m_pclFirstChild; pcl; pcl = pcl->m_pclNextSibling)
        ++ui;
    return ui;
}

CHTMLObject* CHTMLObject::pclGetChild(size_t uiIndex) const
{
    CHTMLObject* pcl = m_pclFirstChild;
    // Each call walks from the first child, so a loop over all indexes costs quadratic time;
    // pclGetNextSibling steps in constant time.
    for (; pcl && uiIndex > 0; --uiIndex)
        pcl = pcl->m_pclNextSibling;
    return pcl;
}

void CHTMLObject::vInsertChild(size_t uiIndex, CHTMLObjectPtr pclChild)
{
    CHTMLObject* pclPrevious = nullptr;
    // Stops at the child to insert after. For children A, B the index 1 gives A, the index 0 gives
    // null (a new first child), and 5 runs out at B, which appends.
    for (CHTMLObject* pcl = m_pclFirstChild; pcl && uiIndex > 0; pcl = pcl->m_pclNextSibling, --uiIndex)
        pclPrevious = pcl;
    vLinkChild(pclPrevious, pclChild.release());
}

bool CHTMLObject::fReplaceChild(CHTMLObject* pclOld, CHTMLObjectPtr& pclNew)
{
    // Tested before pclNew is released, so on failure the caller still owns the new object. On
    // success the caller's pointer is empty; it must not be null on entry.
    if (!pclOld || pclOld->m_pclParent != this)
        return false;
    // The new object goes in behind the old one first, while the old one's sibling pointers still
    // mark the place; vUnlink clears them.
    vLinkChild(pclOld, pclNew.release());
    // Has to come before vReleaseChain, which follows m_pclNextSibling and would otherwise take
    // down the later siblings as well.
    vUnlink(pclOld);
    vReleaseChain(pclOld);
    return true;
}

void CHTMLObject::vLinkChild(CHTMLObject* pclPrevious, CHTMLObject* pclChild)
{
    // A reference to the pointer that leads to the new child's place: the previous sibling's next
    // pointer, or the parent's first-child pointer. This way the front needs no separate case.
    CHTMLObject*& pclFollowing = pclPrevious ? pclPrevious->m_pclNextSibling : m_pclFirstChild;
    pclChild->m_pclParent = this;
    pclChild->m_pclPreviousSibling = pclPrevious;
    pclChild->m_pclNextSibling = pclFollowing;
    if (pclFollowing)
        pclFollowing->m_pclPreviousSibling = pclChild;
    // Written last, as the lines above still read the old following child through this reference.
    pclFollowing = pclChild;
}

void CHTMLObject::vUnlink(CHTMLObject* pcl)
{
    (pcl->m_pclPreviousSibling ? pcl->m_pclPreviousSibling->m_pclNextSibling : pcl->m_pclParent->m_pclFirstChild) = pcl->m_pclNextSibling;
    // The object must have a parent here: a first child is taken out through m_pclParent. There is
    // no last-child pointer to keep up.
    if (pcl->m_pclNextSibling)
        pcl->m_pclNextSibling->m_pclPreviousSibling = pcl->m_pclPreviousSibling;
    pcl->m_pclParent = pcl->m_pclPreviousSibling = pcl->m_pclNextSibling = nullptr;
}

void CHTMLObject::vInit(const CHTMLLexer& clLexer)
{
    // Goes first because it sets m_eEncoding, with which vTakeLink decodes the link.
    vTakeToken(clLexer);
    vTakeLink(clLexer.clGetToken());
}

void CHTMLObject::vTakeToken(const CHTMLLexer& clLexer)
{
    const CHTMLToken& clToken = clLexer.clGetToken();
    m_pszText = clToken.pszText;
    m_iTextLength = clToken.iTextLength;
    m_fSelfClosing = clToken.fSelfClosing;
    m_eEncoding = clLexer.eGetEncoding();
}

void CHTMLObject::vTakeEndTag(const CHTMLLexer& clLexer)
{
    // Allocates the details, so only containers that were really closed pay for them; without an
    // end tag bvGetEndTag is empty and nothing is written for it.
    clDetails().m_bvEndTag = clLexer.clGetToken().bvText();
}

void CHTMLObject::vTakeLink(const CHTMLToken& clToken)
{
    const SHTMLClassInfo& clClass = clInfo();
    if (!clClass.pszLinkAttribute)
        return;
    const CHTMLAttribute* pclAttribute = clToken.pclFindAttribute(clClass.pszLinkAttribute);
    if (!pclAttribute)
        return;
    clDetails().m_cStrLink = clStrDecode(baLinkValue(pclAttribute->bvValue()));
    // A fixed kind of the class wins over the extension: BACKGROUND of a BODY is an image whatever
    // it names, while HREF="a.js" on an A becomes a script library. Objects that returned above
    // keep HLK_None.
    m_bLinkKind = clClass.bLinkKind != HLK_None ? clClass.bLinkKind : bLinkKindByExtension(pclAttribute->bvValue());
}

CHTMLToken CHTMLObject::clGetStartTag() const
{
    const SHTMLObjectEdits* pclEdits = pclGetEdits();
    // Returns a copy of the table, but its names and values remain views, into the parsed text or
    // into the link buffer of the edits.
    return pclEdits ? pclEdits->m_clStartTag : clReadStartTag();
}

CHTMLToken CHTMLObject::clReadStartTag() const
{
    // Only a tag has attributes: "<" with a letter or "/". A text token may
    // begin with one too in text mode.
    const char cSecond = m_iTextLength >= 2 ? m_pszText[1] : '\0';
    const bool fTag = m_bType != HOT_PlainText && m_iTextLength >= 2 && m_pszText[0] == '<'
                      && (cSecond == '/' || (cSecond >= 'A' && cSecond <= 'Z') || (cSecond >= 'a' && cSecond <= 'z'));
    if (!fTag) {
        CHTMLToken clToken;
        clToken.pszText = m_pszText;
        clToken.iTextLength = m_iTextLength;
        clToken.fSelfClosing = m_fSelfClosing;
        return clToken;
    }
    // The tag was read once from the same bytes, so it reads again alike.
    CHTMLLexer clLexer(m_pszText, m_iTextLength, true, m_eEncoding);
    clLexer.fNextToken();
    return clLexer.clGetToken();
}

QByteArrayView CHTMLObject::bvUnquoted(QByteArrayView bvValue)
{
    // Unlike baLinkValue this needs a matching pair: "x" loses its quotes, while a value with a
    // quote on one side only is left alone.
    if (bvValue.size() >= 2 && (bvValue.front() == '"' || bvValue.front() == '\'') && bvValue.back() == bvValue.front())
        return bvValue.sliced(1, bvValue.size() - 2);
    return bvValue;
}

void CHTMLObject::vWrite(QByteArray& baOut) const
{
    // The object itself is written outside the loop, so its own siblings are never followed.
    vWriteStartTag(baOut);
    // The open containers below this one; each one's end tag follows its last child.
    std::vector<const CHTMLObject*> aclOpen;
    for (const CHTMLObject* pcl = m_pclFirstChild;;) {
        if (!pcl) {
            if (aclOpen.empty())
                break;
            // A null pcl means the children of the innermost open container are used up: its end
            // tag is due, then its next sibling. For an A holding x this gives the start tag, x,
            // the end tag.
            aclOpen.back()->vWriteEndTag(baOut);
            pcl = aclOpen.back()->m_pclNextSibling;
            aclOpen.pop_back();
            continue;
        }
        pcl->vWriteStartTag(baOut);
        if (pcl->m_pclFirstChild) {
            aclOpen.push_back(pcl);
            pcl = pcl->m_pclFirstChild;
            continue;
        }
        pcl->vWriteEndTag(baOut);
        pcl = pcl->m_pclNextSibling;
    }
    vWriteEndTag(baOut);
}

QByteArray CHTMLObject::baWrite() const
{
    QByteArray ba;
    vWrite(ba);
    return ba;
}

void CHTMLObject::vWriteStartTag(QByteArray& baOut) const
{
    if (!clInfo().fWritesTags || !fHasStartToken())
        return;
    // The unmodified token is copied byte for byte, which keeps the author's spacing; a rebuilt
    // tag has one blank before each attribute.
    if (!m_fModified) {
        baOut += bvGetText();
        return;
    }
    const CHTMLToken clTag = clGetStartTag();
    baOut += '<';
    baOut += clTag.bvName();
    for (const CHTMLAttribute& cl : clTag.aclAttributes)
        vAppendAttribute(baOut, cl.bvName(), cl.bvValue());
    if (const SHTMLObjectEdits* pclEdits = pclGetEdits())
        for (qsizetype i = 0; i < pclEdits->m_clAddedNames.size(); ++i)
            vAppendAttribute(baOut, pclEdits->m_clAddedNames[i], pclEdits->m_clAddedValues[i]);
    // The blank keeps the "/" out of an unquoted last value.
    baOut += m_fSelfClosing ? QByteArrayView(" />") : QByteArrayView(">");
}

void CHTMLObject::vWriteEndTag(QByteArray& baOut) const
{
    if (clInfo().fWritesTags)
        baOut += bvGetEndTag();
}

void CHTMLObject::vNormalizeActionLabelNames()
{
    fWalkTree(*this, [](CHTMLObject& cl) {
        // Works on every label below this object, since the walk continues into children in each
        // case.
        if (cl.m_fIsActionLabel)
            cl.vNormalizeOwnLabelName();
        return WALK_Continue;
    });
}

void CHTMLObject::vNormalizeOwnLabelName()
{
    QString clStrName = cStrGetLabelValue();
    // A line break written as entities becomes one underscore, so Next&#13;&#10;page reaches the
    // name check as Next_page.
    clStrName.replace(QStringLiteral("&#13;&#10;"), QStringLiteral("_"));
    fCheckObjectName(clStrName);
    // Leaving here keeps the object unmodified, so its tag is still written from the original
    // bytes.
    if (clStrName == cStrGetLabelValue())
        return;
    vSetAttribute(QStringLiteral("VALUE"), QLatin1Char('"') + clStrName + QLatin1Char('"'));
    // Kept in step with VALUE, so that cStrGetLabelValue answers the new name.
    clLabel().m_cStrLabelValue = clStrName;
}

bool CHTMLObject::fRewriteLink(const QString& clStrPrefix)
{
    const char* const pszLinkAttribute = clInfo().pszLinkAttribute;
    if (!pszLinkAttribute || m_fIsActionLabel || !fHasStartToken())
        return false;
    const CHTMLToken clTag = clGetStartTag();
    const qsizetype iAttribute = clTag.iFindAttributeBeginningWith(pszLinkAttribute);
    if (iAttribute < 0)
        return false;
    const CHTMLAttribute& clAttribute = clTag.aclAttributes[size_t(iAttribute)];
    QByteArray baFile = baLinkValue(clAttribute.bvValue()).replace('\\', '/');
    // Without a slash lastIndexOf gives -1 and nothing is removed. With the prefix img/ the value
    // "C:\pics\a.gif" is cut to a.gif and the target is img/a.gif.
    baFile.remove(0, baFile.lastIndexOf('/') + 1);
    const QByteArray baTarget = CHTMLEncoding::baEncode(m_eEncoding, clStrPrefix) + baFile;
    const QByteArray baLink = baQuotedLink(baTarget);
    // Compared over the old value's length, as the value is a view into the
    // text; an attribute without a value has none to compare. A link that
    // already names the file there keeps its quotes as written.
    if (baLink.startsWith(clAttribute.bvValue()) || baLinkValue(clAttribute.bvValue()) == baTarget)
        return false;
    // The index found in clTag fits this table too, because clTag is either a copy of it or was
    // read from the same text.
    SHTMLObjectEdits& clChanged = clEdits();
    // After an earlier rewrite clAttribute may view the old buffer, so it must not be read from
    // here on.
    clChanged.m_baLinkBuffer = baLink;
    CHTMLAttribute& clEdited = clChanged.m_clStartTag.aclAttributes[size_t(iAttribute)];
    // The table points into m_baLinkBuffer; whoever changes that buffer has to set pointer and
    // length again.
    clEdited.pszValue = clChanged.m_baLinkBuffer.constData();
    clEdited.iValueLength = static_cast<std::int32_t>(clChanged.m_baLinkBuffer.size());
    m_fModified = true;
    return true;
}

bool CHTMLObject::fGetAttribute(const QString& clStrName, QString& clStrValue) const
{
    const QByteArray baName = CHTMLEncoding::baEncode(m_eEncoding, clStrName);
    const CHTMLToken clTag = clGetStartTag();
    const qsizetype iAttribute = clTag.iFindAttributeBeginningWith(baName);
    if (iAttribute >= 0) {
        clStrValue = clStrDecode(bvUnquoted(clTag.aclAttributes[size_t(iAttribute)].bvValue()));
        return true;
    }
    const SHTMLObjectEdits* pclEdits = pclGetEdits();
    // Added names are compared exactly, with case, after the start tag gave no match.
    const qsizetype iAdded = pclEdits ? pclEdits->m_clAddedNames.indexOf(baName) : -1;
    if (iAdded < 0)
        return false;
    clStrValue = clStrDecode(bvUnquoted(pclEdits->m_clAddedValues[iAdded]));
    return true;
}

void CHTMLObject::vSetAttribute(const QString& clStrName, const QString& clStrValue)
{
    m_fModified = true;
    const QByteArray baName = CHTMLEncoding::baEncode(m_eEncoding, clStrName);
    SHTMLObjectEdits& clAdded = clEdits();
    std::vector<CHTMLAttribute>& aclAttributes = clAdded.m_clStartTag.aclAttributes;
    const qsizetype iAttribute = clAdded.m_clStartTag.iFindAttributeBeginningWith(baName);
    // The attribute is moved to the added lists and its value replaced below: setting VALUE to "b"
    // in INPUT VALUE="a" ID=x writes INPUT ID=x VALUE="b".
    if (iAttribute >= 0) {
        auto it = aclAttributes.begin() + iAttribute;
        clAdded.m_clAddedNames.append(baName);
        // Copied before the erase, which ends the life of the element behind the iterator. Names
        // and values are parallel lists and must grow and shrink together.
        clAdded.m_clAddedValues.append(it->bvValue().toByteArray());
        aclAttributes.erase(it);
    }
    const QByteArray baValue = CHTMLEncoding::baEncode(m_eEncoding, clStrValue);
    const qsizetype iAdded = clAdded.m_clAddedNames.indexOf(baName);
    if (iAdded >= 0) {
        clAdded.m_clAddedValues[iAdded] = baValue;
        return;
    }
    clAdded.m_clAddedNames.append(baName);
    clAdded.m_clAddedValues.append(baValue);
}

void CHTMLObject::vRemoveAttribute(const QString& clStrName)
{
    // Set even if no attribute matches, so the tag is rebuilt on writing in either case.
    m_fModified = true;
    const QByteArray baName = CHTMLEncoding::baEncode(m_eEncoding, clStrName);
    SHTMLObjectEdits& clChanged = clEdits();
    std::vector<CHTMLAttribute>& aclAttributes = clChanged.m_clStartTag.aclAttributes;
    const qsizetype iAttribute = clChanged.m_clStartTag.iFindAttributeBeginningWith(baName);
    if (iAttribute >= 0)
        aclAttributes.erase(aclAttributes.begin() + iAttribute);
    const qsizetype iAdded = clChanged.m_clAddedNames.indexOf(baName);
    if (iAdded >= 0) {
        clChanged.m_clAddedNames.removeAt(iAdded);
        clChanged.m_clAddedValues.removeAt(iAdded);
    }
}

const QString& CHTMLObject::cStrGetLink() const
{
    return m_pclDetails ? m_pclDetails->m_cStrLink : clStrNoObjectDetail();
}

const QString& CHTMLObject::cStrGetLinkAttribute() const
{
    // The kind is the sign that the link attribute was really present, as vTakeLink sets it only
    // then.
    return m_bLinkKind != HLK_None ? clStrLinkAttributeName(clInfo().pszLinkAttribute) : clStrNoObjectDetail();
}

const QString& CHTMLObject::clStrLabelPart(QString SHTMLActionLabel::*pclMember) const
{
    return m_pclDetails && m_pclDetails->m_pclLabel ? (*m_pclDetails->m_pclLabel).*pclMember : clStrNoObjectDetail();
}

SHTMLObjectDetails& CHTMLObject::clDetails()
{
    if (!m_pclDetails)
        m_pclDetails = std::make_unique<SHTMLObjectDetails>();
    return *m_pclDetails;
}

SHTMLActionLabel& CHTMLObject::clLabel()
{
    SHTMLObjectDetails& clAll = clDetails();
    if (!clAll.m_pclLabel)
        clAll.m_pclLabel = std::make_unique<SHTMLActionLabel>();
    return *clAll.m_pclLabel;
}

SHTMLObjectEdits& CHTMLObject::clEdits()
{
    SHTMLObjectDetails& clAll = clDetails();
    if (!clAll.m_pclEdits) {
        clAll.m_pclEdits = std::make_unique<SHTMLObjectEdits>();
        // Has to be clReadStartTag: clGetStartTag would find the edits just made and return their
        // still empty table.
        clAll.m_pclEdits->m_clStartTag = clReadStartTag();
    }
    return *clAll.m_pclEdits;
}
