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

CHTMLObject::~CHTMLObject()
{
    // Deep trees are taken down level by level instead of by recursion.
    std::vector<std::unique_ptr<CHTMLObject>> aclPending = std::move(m_clChildren);
    while (!aclPending.empty()) {
        std::unique_ptr<CHTMLObject> pcl = std::move(aclPending.back());
        aclPending.pop_back();
        for (std::unique_ptr<CHTMLObject>& pclChild : pcl->m_clChildren)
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
    m_pclStartToken = clLexer.pclCopyToken();
    m_eEncoding = clLexer.eGetEncoding();
}

void CHTMLObject::vTakeLink()
{
    if (!m_clInfo.pszLinkAttribute)
        return;
    const CHTMLAttribute* pclAttribute = m_pclStartToken->pclFindAttribute(m_clInfo.pszLinkAttribute);
    if (!pclAttribute)
        return;
    m_cStrLink = clStrDecode(baLinkValue(pclAttribute->bvValue()));
    m_cStrLinkAttribute = QString::fromLatin1(m_clInfo.pszLinkAttribute);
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
    if (!m_clInfo.fWritesTags || !m_pclStartToken)
        return;
    if (!m_fModified) {
        baOut += m_pclStartToken->bvText();
        return;
    }
    baOut += '<';
    baOut += m_pclStartToken->bvName();
    for (const CHTMLAttribute& cl : m_pclStartToken->aclAttributes)
        vAppendAttribute(baOut, cl.bvName(), cl.bvValue());
    for (qsizetype i = 0; i < m_clAddedNames.size(); ++i)
        vAppendAttribute(baOut, m_clAddedNames[i], m_clAddedValues[i]);
    baOut += '>';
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
    QString clStrName = m_cStrLabelValue;
    clStrName.replace(QStringLiteral("&#13;&#10;"), QStringLiteral("_"));
    fCheckObjectName(clStrName);
    if (clStrName == m_cStrLabelValue)
        return;
    vSetAttribute(QStringLiteral("VALUE"), QLatin1Char('"') + clStrName + QLatin1Char('"'));
    m_cStrLabelValue = clStrName;
}

bool CHTMLObject::fRewriteLink(const QString& clStrPrefix)
{
    if (!m_clInfo.pszLinkAttribute || m_fIsActionLabel || !m_pclStartToken)
        return false;
    const qsizetype iAttribute = m_pclStartToken->iFindAttributeBeginningWith(m_clInfo.pszLinkAttribute);
    if (iAttribute < 0)
        return false;
    CHTMLAttribute& clAttribute = m_pclStartToken->aclAttributes[size_t(iAttribute)];
    QByteArray baFile = baLinkValue(clAttribute.bvValue()).replace('\\', '/');
    baFile.remove(0, baFile.lastIndexOf('/') + 1);
    const QByteArray baLink = '\'' + CHTMLEncoding::baEncode(m_eEncoding, clStrPrefix) + baFile + '\'';
    // Compared over the old value's length, as the value is a view into the text.
    if (clAttribute.iValueLength <= baLink.size()
        && std::memcmp(baLink.constData(), clAttribute.pszValue, size_t(clAttribute.iValueLength)) == 0)
        return false;
    m_baLinkBuffer = baLink;
    clAttribute.pszValue = m_baLinkBuffer.constData();
    clAttribute.iValueLength = m_baLinkBuffer.size();
    m_fModified = true;
    return true;
}

bool CHTMLObject::fGetAttribute(const QString& clStrName, QString& clStrValue) const
{
    const QByteArray baName = CHTMLEncoding::baEncode(m_eEncoding, clStrName);
    if (m_pclStartToken) {
        const qsizetype iAttribute = m_pclStartToken->iFindAttributeBeginningWith(baName);
        if (iAttribute >= 0) {
            clStrValue = clStrDecode(bvUnquoted(m_pclStartToken->aclAttributes[size_t(iAttribute)].bvValue()));
            return true;
        }
    }
    const qsizetype iAdded = m_clAddedNames.indexOf(baName);
    if (iAdded < 0)
        return false;
    clStrValue = clStrDecode(bvUnquoted(m_clAddedValues[iAdded]));
    return true;
}

void CHTMLObject::vSetAttribute(const QString& clStrName, const QString& clStrValue)
{
    m_fModified = true;
    const QByteArray baName = CHTMLEncoding::baEncode(m_eEncoding, clStrName);
    if (m_pclStartToken) {
        const qsizetype iAttribute = m_pclStartToken->iFindAttributeBeginningWith(baName);
        if (iAttribute >= 0) {
            auto it = m_pclStartToken->aclAttributes.begin() + iAttribute;
            m_clAddedNames.append(baName);
            m_clAddedValues.append(it->bvValue().toByteArray());
            m_pclStartToken->aclAttributes.erase(it);
        }
    }
    const QByteArray baValue = CHTMLEncoding::baEncode(m_eEncoding, clStrValue);
    const qsizetype iAdded = m_clAddedNames.indexOf(baName);
    if (iAdded >= 0) {
        m_clAddedValues[iAdded] = baValue;
        return;
    }
    m_clAddedNames.append(baName);
    m_clAddedValues.append(baValue);
}

void CHTMLObject::vRemoveAttribute(const QString& clStrName)
{
    m_fModified = true;
    const QByteArray baName = CHTMLEncoding::baEncode(m_eEncoding, clStrName);
    if (m_pclStartToken) {
        const qsizetype iAttribute = m_pclStartToken->iFindAttributeBeginningWith(baName);
        if (iAttribute >= 0)
            m_pclStartToken->aclAttributes.erase(m_pclStartToken->aclAttributes.begin() + iAttribute);
    }
    const qsizetype iAdded = m_clAddedNames.indexOf(baName);
    if (iAdded >= 0) {
        m_clAddedNames.removeAt(iAdded);
        m_clAddedValues.removeAt(iAdded);
    }
}
