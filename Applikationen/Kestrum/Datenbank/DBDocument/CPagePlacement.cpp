// Placing an action label's output on the page, and the BODY event code.
#include "Applikationen/Kestrum/Datenbank/DBDocument/CPagePlacement.h"

#include "Applikationen/Kestrum/Applikation/HTMLLexer/CHTMLDocument.h"
#include "Applikationen/Kestrum/Applikation/HTMLLexer/CHTMLObjectCollection.h"
#include "Applikationen/Kestrum/Datenbank/DBDocument/CActionOutput.h"
#include "Applikationen/Kestrum/Datenbank/DBDocument/CDBDocument.h"

namespace {

// The code as a JavaScript string literal's content between apostrophes.
QString cStrPlacementJsLiteral(const QString& clStrCode)
{
    QString clStr;
    clStr.reserve(clStrCode.size() + 16);
    for (const QChar c : clStrCode) {
        switch (c.unicode()) {
        case u'\\': clStr += QStringLiteral("\\\\"); break;
        case u'"': clStr += QStringLiteral("\\x22"); break;
        case u'\'': clStr += QStringLiteral("\\x27"); break;
        case u'\r': clStr += QStringLiteral("\\r"); break;
        case u'\n': clStr += QStringLiteral("\\n"); break;
        default: clStr += c; break;
        }
    }
    return clStr;
}

} // namespace

QString CPagePlacement::cStrBodyHandlerValue(const QString& clStrCurrent, const QString& clStrCode)
{
    QString clStrNew = clStrCode.trimmed();
    // Code with a double quote, or with line breaks inside it, runs through
    // eval(), where it stays one string literal with its breaks and
    // backslashes intact; dropping the breaks would join two statements.
    if (clStrNew.contains(u'"') || clStrNew.contains(u'\r') || clStrNew.contains(u'\n'))
        clStrNew = QStringLiteral("eval('") + cStrPlacementJsLiteral(clStrNew) + QStringLiteral("');");
    // The value stands in double quotes; one it had within apostrophes may hold some.
    QString clStrOld = clStrCurrent;
    clStrOld.replace(u'"', QStringLiteral("&quot;"));
    // A ';' ends the code already there, unless it ends in one.
    const QString clStrOldTrimmed = clStrOld.trimmed();
    const bool fSeparator = !clStrOldTrimmed.isEmpty() && !clStrOldTrimmed.endsWith(u';');
    return u'"' + clStrOld + (fSeparator ? QStringLiteral(";") : QString()) + clStrNew + u'"';
}

void CDBDocument::vAddBodyHandler(CHTMLObject* pclBody, const QString& clStrCode, const QString& clStrAttribute)
{
    if (!pclBody)
        return;
    QString clStrCurrent;
    pclBody->fGetAttribute(clStrAttribute, clStrCurrent);
    pclBody->vSetAttribute(clStrAttribute, CPagePlacement::cStrBodyHandlerValue(clStrCurrent, clStrCode));
}

void CPagePlacement::vReplaceByText(CHTMLDocument& clPage, CHTMLObject& clObject, const QString& clStrText, bool fHtmlConform)
{
    auto pclNew = std::make_unique<CHTMLObjectCollection>(CHTMLEncoding::baEncodeContent(clPage.eGetEncoding(), clStrText), fHtmlConform,
                                                          clPage.eGetEncoding());
    clPage.fReplaceObject(&clObject, pclNew);
}

void CPagePlacement::vPlaceOutput(CHTMLDocument& clPage, CHTMLObject& clTag, const CActionOutput& clOutput, const QString& clStrAnchorName,
                                  bool fHtmlConform)
{
    const auto& aclStr = clOutput.m_aclStrBuffers;
    // Without a BODY element the event buffers have nowhere to go.
    if (CHTMLObject* const pclBody = clPage.pclFindFirstObject(HOT_Body)) {
        static const struct {
            CActionOutput::EN_Buffer eBuffer;
            const char* pszAttribute;
        } s_aclEvents[] = {{CActionOutput::AO_OnLoad, "ONLOAD"},
                           {CActionOutput::AO_OnUnload, "ONUNLOAD"},
                           {CActionOutput::AO_OnBlur, "ONBLUR"},
                           {CActionOutput::AO_OnFocus, "ONFOCUS"},
                           {CActionOutput::AO_OnError, "ONERROR"}};
        for (const auto& clEvent : s_aclEvents)
            if (!aclStr[clEvent.eBuffer].isEmpty())
                CDBDocument::vAddBodyHandler(pclBody, aclStr[clEvent.eBuffer], QString::fromLatin1(clEvent.pszAttribute));
    }
    if (!aclStr[CActionOutput::AO_Pre].isEmpty())
        clPage.vInsertBeforeHtml(aclStr[CActionOutput::AO_Pre]);
    if (!aclStr[CActionOutput::AO_Head].isEmpty())
        clPage.vInsertIntoHead(aclStr[CActionOutput::AO_Head]);
    if (!aclStr[CActionOutput::AO_AfterHead].isEmpty())
        clPage.vInsertAfterHead(aclStr[CActionOutput::AO_AfterHead]);
    const QString& clStrInplace = aclStr[CActionOutput::AO_Inplace];
    vReplaceByText(clPage, clTag,
                   clStrAnchorName.isEmpty() ? clStrInplace
                                             : QStringLiteral("<A Name=\"%1\">%2</A>").arg(clStrAnchorName, clStrInplace),
                   fHtmlConform);
    if (!aclStr[CActionOutput::AO_AfterBody].isEmpty())
        clPage.vInsertAfterBody(aclStr[CActionOutput::AO_AfterBody]);
    if (!aclStr[CActionOutput::AO_Post].isEmpty())
        clPage.vAppend(aclStr[CActionOutput::AO_Post]);
}
