// The head text of a generated page.
#include "Applikationen/Kestrum/Datenbank/DBDocument/CPageHead.h"

#include "Applikationen/Kestrum/Applikation/HTMLLexer/CHTMLDocument.h"
#include "Applikationen/Kestrum/Applikation/HTMLLexer/CHTMLObject.h"
#include "Applikationen/Kestrum/Applikation/HTMLLexer/CHTMLObjectCollection.h"
#include "Applikationen/Kestrum/Datenbank/DBDocument/CDBDocument.h"
#include "Applikationen/Kestrum/Datenbank/DBDocument/CPagePlacement.h"
#include "Platform/System/CPageEncoding.h"

const QString CPageHead::s_clStrGeneratorName = QStringLiteral("Borvane Telluvo!");

namespace {

QString cStrHeadEncoded(const QString& clStrText)
{
    QString clStr = clStrText;
    CDBDocument::vEncodeToHTML(clStr);
    return clStr;
}

} // namespace

void CPageHead::vAddHead(const CDBDocument& clDocument, CHTMLDocument& clPage, bool fHtmlConform)
{
    // The lines go in with the line end the template's own lines have.
    const QString clStrEnd = CPageEncoding::fUsesCrLf(clPage.pclGetRoot()->baGetText()) ? QStringLiteral("\r\n") : QStringLiteral("\n");
    QString clStrHead = QStringLiteral("<META Name=\"Generator\" Content=\"%1\">%2").arg(s_clStrGeneratorName, clStrEnd);
    if (!clDocument.m_clStrTitle.isEmpty()) {
        const QString clStrTitle = QStringLiteral("<TITLE> %1 </TITLE>%2").arg(cStrHeadEncoded(clDocument.m_clStrTitle), clStrEnd);
        if (CHTMLObject* const pclTitle = clPage.pclFindFirstObject(HOT_Title))
            CPagePlacement::vReplaceByText(clPage, *pclTitle, clStrTitle, fHtmlConform);
        else
            clStrHead += clStrTitle;
    }
    if (!clDocument.m_clStrLanguage.isEmpty())
        clStrHead += QStringLiteral("<META HTTP-EQUIV=\"Language\" content=\"%1\">%2").arg(cStrHeadEncoded(clDocument.m_clStrLanguage), clStrEnd);
    if (!clDocument.m_clStrDescription.isEmpty())
        clStrHead += QStringLiteral("<META name=\"description\" content=\"%1\">%2").arg(cStrHeadEncoded(clDocument.m_clStrDescription), clStrEnd);
    if (!clDocument.m_clStrKeywords.isEmpty())
        clStrHead += QStringLiteral("<META name=\"keywords\" content=\"%1\">%2").arg(cStrHeadEncoded(clDocument.m_clStrKeywords), clStrEnd);
    if (!clDocument.m_clStrAuthor.isEmpty())
        clStrHead += QStringLiteral("<META name=\"author\" content=\"%1\">%2").arg(cStrHeadEncoded(clDocument.m_clStrAuthor), clStrEnd);
    clPage.vInsertIntoHead(clStrHead);
}
