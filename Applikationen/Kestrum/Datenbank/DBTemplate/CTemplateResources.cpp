// The resource step of a template's reparse.
#include "Applikationen/Kestrum/Datenbank/DBTemplate/CTemplateResources.h"

#include "Applikationen/Kestrum/Applikation/HTMLLexer/CHTMLObject.h"
#include "Applikationen/Kestrum/Applikation/HTMLLexer/ObjectNameRule.h"
#include "Applikationen/Kestrum/Datenbank/DBTResource/CDBTResource.h"
#include "Applikationen/Kestrum/Datenbank/DBTemplate/CDBTemplate.h"
#include "Applikationen/Kestrum/Datenbank/DBTemplate/ResourceLinks.h"
#include "BasicTools/CKestrumPathHandler.h"
#include "BasicTools/CPathTools.h"
#include "BasicTools/HtmlEntities.h"
#include "Exception/CKestrumException.h"

#include <QFileInfo>

#include <set>

long CTemplateResources::lResourceType(unsigned char bLinkKind)
{
    switch (bLinkKind) {
    case 1: return 1;                   // image
    case 2: return 4;                   // audio or video
    case 3: case 4: return 2;           // applet
    case 5: case 6: case 7: return 5;   // library
    default: return 3;                  // other
    }
}

long CTemplateResources::lCaptureResource(const QString& clStrPath, const QString& clStrFile, unsigned char bLinkKind,
                                          long lGroupId)
{
    QString clStrName = clStrFile;
    vDecodeHtmlEntities(clStrName);
    fCheckObjectName(clStrName);
    // A copy that fails is a failure of the reparse, not a resource without its file.
    const QString clStrTarget = m_clTemplate.clGetPaths().cStrGetResourceDirectory() + u'/' + clStrFile;
    if (!CPathTools::fCopyFile(clStrPath, clStrTarget, false))
        THROW_KESTRUM(QStringLiteral("Fehler beim Kopieren der Datei \"%1\"").arg(clStrPath));
    std::unique_ptr<CDB> pclResource = m_clTemplate.GetInstanceFromId(DBD_Resource);
    pclResource->vOpen(QStringLiteral("SELECT * FROM %1 WHERE ID=0").arg(pclResource->GetDefaultSQL()));
    pclResource->AddNew();
    pclResource->SetFieldValue(QStringLiteral("Name"), COleVariant(clStrName.left(50)));
    pclResource->SetFieldValue(
        QStringLiteral("Description"),
        COleVariant(QStringLiteral("Automatisch erfasst während der Änderungsprüfung der Vorlage \"%1\"").arg(m_clTemplate.m_clStrName)));
    pclResource->SetFieldValue(QStringLiteral("Type"), COleVariant(lResourceType(bLinkKind)));
    pclResource->SetFieldValue(QStringLiteral("Source"), COleVariant(clStrFile));
    pclResource->SetFieldValue(QStringLiteral("ResourceGroupId"), COleVariant(lGroupId));
    pclResource->SetFieldValue(QStringLiteral("SystemVersion"), COleVariant(1L));
    pclResource->Update();
    pclResource->SetBookmark(pclResource->GetLastModifiedBookmark());
    const long lId = pclResource->GetID();
    pclResource->Close();
    return lId;
}

void CTemplateResources::vRegisterObjectResources(CHTMLDocument& clDocument)
{
    CDaoDatabase* pclDatabase = m_clTemplate.m_pDatabase;
    const long lTemplateId = m_clTemplate.m_lID;
    const long lGroupId = m_clTemplate.lGetAutomaticResourceGroupId();

    // The captured links are made anew from the file; links to resources of
    // other groups were made by hand and stay.
    CDBTResource clLinks(pclDatabase);
    clLinks.vInit(pclDatabase, m_clTemplate.pcGetApplicationInterfaceOfRecord());
    clLinks.vOpen(QStringLiteral("SELECT * FROM %1 WHERE TemplateId=%2 AND ResourceID IN (SELECT ID FROM RESOURCE WHERE ResourceGroupId=%3)")
                      .arg(clLinks.GetDefaultSQL(), QString::number(lTemplateId), QString::number(lGroupId)));
    for (; !clLinks.IsEOF(); clLinks.MoveNext())
        clLinks.Delete();
    clLinks.Close();
    std::set<long> aLinked;
    clLinks.vOpen(QStringLiteral("SELECT * FROM %1 WHERE TemplateId=%2").arg(clLinks.GetDefaultSQL(), QString::number(lTemplateId)));
    for (; !clLinks.IsEOF(); clLinks.MoveNext())
        aLinked.insert(clLinks.m_lResourceId);
    clLinks.Close();

    vLinkResourcesRelative(clDocument, m_clTemplate.clGetPaths(), [&](const CHTMLObject& clObject, const QString& clStrPath) {
        const QString clStrFile = QFileInfo(clStrPath).fileName();
        long lResourceId = lFindResourceBySource(pclDatabase, clStrFile);
        if (lResourceId == 0) {
            if (!QFileInfo(clStrPath).isFile())
                return 0L;
            lResourceId = lCaptureResource(clStrPath, clStrFile, clObject.m_bLinkKind, lGroupId);
        }
        if (aLinked.insert(lResourceId).second)
            clLinks.lNew(lResourceId, lTemplateId);
        return lResourceId;
    });
}
