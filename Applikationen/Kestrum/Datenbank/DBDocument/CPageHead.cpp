// The head text of a generated page.
#include "Applikationen/Kestrum/Datenbank/DBDocument/CPageHead.h"

#include "Applikationen/Kestrum/Applikation/HTMLLexer/CHTMLDocument.h"
#include "Applikationen/Kestrum/Applikation/HTMLLexer/CHTMLObject.h"
#include "Applikationen/Kestrum/Datenbank/DBDocument/CDBDocument.h"
#include "Applikationen/Kestrum/Datenbank/DBDocument/CPagePlacement.h"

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
    QString clStrHead = QStringLiteral("<META Name=\"Generator\" Content=\"%1\">\r\n").arg(s_clStrGeneratorName);
    if (!clDocument.m_clStrTitle.isEmpty()) {
        const QString clStrTitle = QStringLiteral("<TITLE> %1 </TITLE>\r\n").arg(cStrHeadEncoded(clDocument.m_clStrTitle));
        if (CHTMLObject* const pclTitle = clPage.pclFindFirstObject(HOT_Title))
            CPagePlacement::vReplaceByText(clPage, *pclTitle, clStrTitle, fHtmlConform);
        else
            clStrHead += clStrTitle;
    }
    if (!clDocument.m_clStrLanguage.isEmpty())
        clStrHead += QStringLiteral("<META HTTP-EQUIV=\"Language\" content=\"%1\">\r\n").arg(cStrHeadEncoded(clDocument.m_clStrLanguage));
    if (!clDocument.m_clStrDescription.isEmpty())
        clStrHead += QStringLiteral("<META name=\"description\" content=\"%1\">\r\n").arg(cStrHeadEncoded(clDocument.m_clStrDescription));
    if (!clDocument.m_clStrKeywords.isEmpty())
        clStrHead += QStringLiteral("<META name=\"keywords\" content=\"%1\">\r\n").arg(cStrHeadEncoded(clDocument.m_clStrKeywords));
    if (!clDocument.m_clStrAuthor.isEmpty())
        clStrHead += QStringLiteral("<META name=\"author\" content=\"%1\">\r\n").arg(cStrHeadEncoded(clDocument.m_clStrAuthor));
    clPage.vInsertIntoHead(clStrHead);
}
