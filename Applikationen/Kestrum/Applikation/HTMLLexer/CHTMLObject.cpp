#include "Applikationen/Kestrum/Applikation/HTMLLexer/CHTMLObject.h"

#include "Applikationen/Kestrum/Applikation/HTMLLexer/ObjectNameRule.h"
#include "Applikationen/Kestrum/Applikation/HTMLLexer/CHTMLLexer.h"

#include <cstring>

namespace {

// The link value as callers read it: trimmed, the quotes dropped when it
// starts with one, "%20" as blanks.
QByteArray baLinkValue(QByteArrayView bvRaw)
{
    QByteArray ba = bvRaw.toByteArray().trimmed();
    if (!ba.isEmpty() && (ba.front() == '"' || ba.front() == '\''))
        ba = ba.mid(1, ba.size() - 2);
    return ba.replace("%20", " ");
}

unsigned char bLinkKindByExtension(QByteArrayView bvRaw)
{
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
    static const QString s_clStrNone;
    return s_clStrNone;
}

// The name of a class's link attribute, held once for all objects.
const QString& clStrLinkAttributeName(const char* pszName)
{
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
    if (!bvValue.isEmpty()) {
        baOut += '=';
        baOut += bvValue;
    }
}

} // namespace

// An object is held for every few bytes of a page.
static_assert(sizeof(void*) != 8 || sizeof(CHTMLObject) <= 112);

void SHTMLObjectRelease::operator()(CHTMLObject* pcl) const noexcept
{
    if (pcl->m_fInPool)
        pcl->~CHTMLObject();
    else
        delete pcl;
}

CHTMLObject::~CHTMLObject()
{
    // Deep trees are taken down level by level instead of by recursion. The
    // children of an object outside a pool (a collection put into the tree)
    // stay with it: they may live in its own pool, which goes with it.
    std::vector<CHTMLObjectPtr> aclPending = std::move(m_clChildren);
    while (!aclPending.empty()) {
        CHTMLObjectPtr pcl = std::move(aclPending.back());
        aclPending.pop_back();
        if (!pcl->m_fInPool)
            continue;
        for (CHTMLObjectPtr& pclChild : pcl->m_clChildren)
            aclPending.push_back(std::move(pclChild));
        pcl->m_clChildren.clear();
    }
}

void CHTMLObject::vInit(const CHTMLLexer& clLexer)
{
    vTakeToken(clLexer);
    vTakeLink();
}

void CHTMLObject::vTakeToken(const CHTMLLexer& clLexer)
{
    m_clStartToken = clLexer.clGetToken();
    m_eEncoding = clLexer.eGetEncoding();
}

void CHTMLObject::vTakeLink()
{
    if (!m_clInfo.pszLinkAttribute)
        return;
    const CHTMLAttribute* pclAttribute = m_clStartToken.pclFindAttribute(m_clInfo.pszLinkAttribute);
    if (!pclAttribute)
        return;
    clDetails().m_cStrLink = clStrDecode(baLinkValue(pclAttribute->bvValue()));
    m_bLinkKind = m_clInfo.bLinkKind != HLK_None ? m_clInfo.bLinkKind : bLinkKindByExtension(pclAttribute->bvValue());
}

QByteArrayView CHTMLObject::bvUnquoted(QByteArrayView bvValue)
{
    if (bvValue.size() >= 2 && (bvValue.front() == '"' || bvValue.front() == '\'') && bvValue.back() == bvValue.front())
        return bvValue.sliced(1, bvValue.size() - 2);
    return bvValue;
}

void CHTMLObject::vWrite(QByteArray& baOut) const
{
    vWriteStartTag(baOut);
    if (m_clChildren.empty()) {
        vWriteEndTag(baOut);
        return;
    }
    struct SFrame {
        const CHTMLObject* pcl;
        size_t uiNext;
    };
    std::vector<SFrame> aclStack{{this, 0}};
    while (!aclStack.empty()) {
        SFrame& clFrame = aclStack.back();
        if (clFrame.uiNext == clFrame.pcl->m_clChildren.size()) {
            clFrame.pcl->vWriteEndTag(baOut);
            aclStack.pop_back();
            continue;
        }
        const CHTMLObject& clChild = *clFrame.pcl->m_clChildren[clFrame.uiNext++];
        clChild.vWriteStartTag(baOut);
        if (clChild.m_clChildren.empty())
            clChild.vWriteEndTag(baOut);
        else
            aclStack.push_back({&clChild, 0});
    }
}

QByteArray CHTMLObject::baWrite() const
{
    QByteArray ba;
    vWrite(ba);
    return ba;
}

void CHTMLObject::vWriteStartTag(QByteArray& baOut) const
{
    if (!m_clInfo.fWritesTags || !fHasStartToken())
        return;
    if (!m_fModified) {
        baOut += m_clStartToken.bvText();
        return;
    }
    baOut += '<';
    baOut += m_clStartToken.bvName();
    for (const CHTMLAttribute& cl : m_clStartToken.aclAttributes)
        vAppendAttribute(baOut, cl.bvName(), cl.bvValue());
    if (const SHTMLObjectEdits* pclEdits = m_pclDetails ? m_pclDetails->m_pclEdits.get() : nullptr)
        for (qsizetype i = 0; i < pclEdits->m_clAddedNames.size(); ++i)
            vAppendAttribute(baOut, pclEdits->m_clAddedNames[i], pclEdits->m_clAddedValues[i]);
    // The blank keeps the "/" out of an unquoted last value.
    baOut += m_clStartToken.fSelfClosing ? QByteArrayView(" />") : QByteArrayView(">");
}

void CHTMLObject::vWriteEndTag(QByteArray& baOut) const
{
    if (m_clInfo.fWritesTags && m_pclEndToken)
        baOut += m_pclEndToken->bvText();
}

void CHTMLObject::vNormalizeActionLabelNames()
{
    fWalkTree(*this, [](CHTMLObject& cl) {
        if (cl.m_fIsActionLabel)
            cl.vNormalizeOwnLabelName();
        return WALK_Continue;
    });
}

void CHTMLObject::vNormalizeOwnLabelName()
{
    QString clStrName = cStrGetLabelValue();
    clStrName.replace(QStringLiteral("&#13;&#10;"), QStringLiteral("_"));
    fCheckObjectName(clStrName);
    if (clStrName == cStrGetLabelValue())
        return;
    vSetAttribute(QStringLiteral("VALUE"), QLatin1Char('"') + clStrName + QLatin1Char('"'));
    clLabel().m_cStrLabelValue = clStrName;
}

bool CHTMLObject::fRewriteLink(const QString& clStrPrefix)
{
    if (!m_clInfo.pszLinkAttribute || m_fIsActionLabel || !fHasStartToken())
        return false;
    const qsizetype iAttribute = m_clStartToken.iFindAttributeBeginningWith(m_clInfo.pszLinkAttribute);
    if (iAttribute < 0)
        return false;
    CHTMLAttribute& clAttribute = m_clStartToken.aclAttributes[size_t(iAttribute)];
    QByteArray baFile = baLinkValue(clAttribute.bvValue()).replace('\\', '/');
    baFile.remove(0, baFile.lastIndexOf('/') + 1);
    const QByteArray baLink = baQuotedLink(CHTMLEncoding::baEncode(m_eEncoding, clStrPrefix) + baFile);
    // Compared over the old value's length, as the value is a view into the text.
    if (clAttribute.iValueLength <= baLink.size()
        && std::memcmp(baLink.constData(), clAttribute.pszValue, size_t(clAttribute.iValueLength)) == 0)
        return false;
    QByteArray& baBuffer = clEdits().m_baLinkBuffer;
    baBuffer = baLink;
    clAttribute.pszValue = baBuffer.constData();
    clAttribute.iValueLength = static_cast<std::int32_t>(baBuffer.size());
    m_fModified = true;
    return true;
}

bool CHTMLObject::fGetAttribute(const QString& clStrName, QString& clStrValue) const
{
    const QByteArray baName = CHTMLEncoding::baEncode(m_eEncoding, clStrName);
    const qsizetype iAttribute = m_clStartToken.iFindAttributeBeginningWith(baName);
    if (iAttribute >= 0) {
        clStrValue = clStrDecode(bvUnquoted(m_clStartToken.aclAttributes[size_t(iAttribute)].bvValue()));
        return true;
    }
    const SHTMLObjectEdits* pclEdits = m_pclDetails ? m_pclDetails->m_pclEdits.get() : nullptr;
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
    const qsizetype iAttribute = m_clStartToken.iFindAttributeBeginningWith(baName);
    if (iAttribute >= 0) {
        auto it = m_clStartToken.aclAttributes.begin() + iAttribute;
        clAdded.m_clAddedNames.append(baName);
        clAdded.m_clAddedValues.append(it->bvValue().toByteArray());
        m_clStartToken.aclAttributes.erase(it);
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
    m_fModified = true;
    const QByteArray baName = CHTMLEncoding::baEncode(m_eEncoding, clStrName);
    const qsizetype iAttribute = m_clStartToken.iFindAttributeBeginningWith(baName);
    if (iAttribute >= 0)
        m_clStartToken.aclAttributes.erase(m_clStartToken.aclAttributes.begin() + iAttribute);
    SHTMLObjectEdits* pclEdits = m_pclDetails ? m_pclDetails->m_pclEdits.get() : nullptr;
    const qsizetype iAdded = pclEdits ? pclEdits->m_clAddedNames.indexOf(baName) : -1;
    if (iAdded >= 0) {
        pclEdits->m_clAddedNames.removeAt(iAdded);
        pclEdits->m_clAddedValues.removeAt(iAdded);
    }
}

const QString& CHTMLObject::cStrGetLink() const
{
    return m_pclDetails ? m_pclDetails->m_cStrLink : clStrNoObjectDetail();
}

const QString& CHTMLObject::cStrGetLinkAttribute() const
{
    return m_bLinkKind != HLK_None ? clStrLinkAttributeName(m_clInfo.pszLinkAttribute) : clStrNoObjectDetail();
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
    if (!clAll.m_pclEdits)
        clAll.m_pclEdits = std::make_unique<SHTMLObjectEdits>();
    return *clAll.m_pclEdits;
}
