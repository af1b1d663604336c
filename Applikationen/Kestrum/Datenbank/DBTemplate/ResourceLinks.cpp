// Links to the project's resources as templates hold them.
#include "Applikationen/Kestrum/Datenbank/DBTemplate/ResourceLinks.h"

#include "Applikationen/Kestrum/Applikation/HTMLLexer/CHTMLDocument.h"
#include "Applikationen/Kestrum/Applikation/HTMLLexer/CHTMLObject.h"
#include "Applikationen/Kestrum/Datenbank/DB/SqlLiteral.h"
#include "BasicTools/CKestrumPathHandler.h"
#include "Platform/Dao/CDaoRecordset.h"

void vLinkResourcesRelative(CHTMLDocument& clDocument, const CKestrumPathHandler& clPaths, const FnLinkedResource& fnResource)
{
    // Links are resolved inside the template folder and the resource folder only.
    clDocument.vAddLinkRoot(clPaths.cStrGetTemplateDirectory());
    clDocument.vAddLinkRoot(clPaths.cStrGetResourceDirectory());
    CHTMLObjectArray aclObjects;
    clDocument.vGetResourceLinks(aclObjects);
    for (CHTMLObject* pclObject : aclObjects) {
        const QString& clStrLink = pclObject->cStrGetLink();
        const QString clStrInResources = cStrAfterResourceFolder(clStrLink);
        QString clStrPath;
        const bool fLocal = clDocument.fResolveLink(clStrLink, clStrPath)
                            || (!clStrInResources.isNull()
                                && clDocument.fResolveLinkFrom(clPaths.cStrGetResourceDirectory(), clStrInResources, clStrPath));
        if (fLocal && fnResource(*pclObject, clStrPath) != 0)
            pclObject->fRewriteLink(QStringLiteral("../Ressourcen/"));
    }
}

QString cStrAfterResourceFolder(const QString& clStrLink)
{
    static const QString s_clStrResourceFolder = QStringLiteral("../Ressourcen/");
    return clStrLink.startsWith(s_clStrResourceFolder, Qt::CaseInsensitive) ? clStrLink.mid(s_clStrResourceFolder.size()) : QString();
}

long lFindResourceBySource(CDaoDatabase* pclDatabase, const QString& clStrFile)
{
    CDaoRecordset clResource(pclDatabase);
    clResource.Open(dbOpenSnapshot, QStringLiteral("SELECT ID FROM RESOURCE WHERE Source = %1").arg(cStrSqlTextLiteral(clStrFile)));
    return clResource.IsEOF() ? 0 : static_cast<long>(clResource.GetFieldValue(0).dGetDouble());
}
