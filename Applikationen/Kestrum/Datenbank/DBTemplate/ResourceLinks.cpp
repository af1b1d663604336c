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
        QString clStrPath;
        if (clDocument.fResolveLink(pclObject->cStrGetLink(), clStrPath) && fnResource(*pclObject, clStrPath) != 0)
            pclObject->fRewriteLink(QStringLiteral("../Ressourcen/"));
    }
}

long lFindResourceBySource(CDaoDatabase* pclDatabase, const QString& clStrFile)
{
    CDaoRecordset clResource(pclDatabase);
    clResource.Open(dbOpenSnapshot, QStringLiteral("SELECT ID FROM RESOURCE WHERE Source = %1").arg(cStrSqlTextLiteral(clStrFile)));
    return clResource.IsEOF() ? 0 : static_cast<long>(clResource.GetFieldValue(0).dGetDouble());
}
