// Resources linked by parameter texts.
#include "Applikationen/Kestrum/Datenbank/DBVariable/ParameterTextResources.h"

#include "Applikationen/Kestrum/Applikation/Exception/CHTMLLexerException.h"
#include "Applikationen/Kestrum/Applikation/HTMLLexer/CHTMLDocument.h"
#include "Applikationen/Kestrum/Applikation/HTMLLexer/CHTMLObject.h"
#include "Applikationen/Kestrum/Applikation/HTMLLexer/CHTMLObjectCollection.h"
#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"
#include "Applikationen/Kestrum/Datenbank/DB/CMixedRecordList.h"
#include "Applikationen/Kestrum/Datenbank/DBTemplate/ResourceLinks.h"
#include "Platform/Dao/CDaoRecordset.h"
#include "Platform/Dao/DaoConstants.h"

#include <QHash>
#include <QSet>
#include <QUrl>

namespace {

// The file a link names beside the page: a bare relative name, or one in the
// resource folder as templates write it (the generator takes that folder
// part away). Other links lead elsewhere on the web server: empty.
QString cStrFileBesideThePage(QString clStrLink)
{
    clStrLink = clStrLink.trimmed();
    if (const QString clStrInResources = cStrAfterResourceFolder(clStrLink); !clStrInResources.isNull())
        clStrLink = clStrInResources;
    for (const QChar c : {u':', u'/', u'\\', u'#', u'?', u'<'})
        if (clStrLink.contains(c))
            return QString();
    return QUrl::fromPercentEncoding(clStrLink.toUtf8());
}

// Adds the file names the resource links of the HTML text name beside the page.
void vAddLinkedFiles(const QString& clStrText, QSet<QString>& clFiles)
{
    // Only a text with markup links anything.
    if (!clStrText.contains(u'<'))
        return;
    CHTMLDocument clText(true);
    try {
        clText.vLoadText(clStrText.toUtf8(), HE_Utf8, QString());
    } catch (const CHTMLLexerException&) {
        return;
    }
    CHTMLObjectArray aclLinks;
    clText.vGetResourceLinks(aclLinks);
    for (const CHTMLObject* pclLink : aclLinks)
        if (const QString clStrFile = cStrFileBesideThePage(pclLink->cStrGetLink()); !clStrFile.isEmpty())
            clFiles.insert(clStrFile);
}

void vAddTextsOf(CDaoDatabase* pclDatabase, const QString& clStrSql, QSet<QString>& clFiles)
{
    CDaoRecordset clTexts(pclDatabase);
    clTexts.Open(dbOpenSnapshot, clStrSql, dbReadOnly);
    for (; !clTexts.IsEOF(); clTexts.MoveNext()) {
        // A parameter that chooses a resource, a data view or a constant holds no text of its own.
        const COleVariant clText = clTexts.GetFieldValue(0);
        if (!clText.IsNull() && !clText.IsEmpty())
            vAddLinkedFiles(clText.cStrGetText(), clFiles);
    }
}

} // namespace

QList<long> alResourcesLinkedByParameterTexts(CDaoDatabase* pclDatabase, const QString& clStrCondition)
{
    QSet<QString> clFiles;
    vAddTextsOf(pclDatabase, QStringLiteral("SELECT [Value] FROM VARIABLEPARAMETER WHERE %1").arg(clStrCondition), clFiles);
    vAddTextsOf(pclDatabase,
                QStringLiteral("SELECT [Value] FROM SYSTEM WHERE ID IN (SELECT SystemId FROM VARIABLEPARAMETER WHERE %1)").arg(clStrCondition),
                clFiles);
    QList<long> alIds;
    for (const QString& clStrFile : std::as_const(clFiles))
        if (const long lId = lFindResourceBySource(pclDatabase, clStrFile); lId != 0 && !alIds.contains(lId))
            alIds.append(lId);
    return alIds;
}

void vAddResourcesLinkedByParameterTexts(CMixedRecordList& clList, CDB* pclRecord)
{
    const QString clStrParameters = clList.cStrDBObjectsAsSQLInclusion(DBD_VariableParameter, QStringLiteral("ID"), false);
    if (clStrParameters.isEmpty())
        return;
    const QList<long> alIds = alResourcesLinkedByParameterTexts(pclRecord->m_pDatabase, clStrParameters);
    if (alIds.isEmpty())
        return;
    std::unique_ptr<CDB> pclResources = pclRecord->GetInstanceFromId(DBD_Resource);
    if (!pclResources)
        return;
    QStringList aclStrIds;
    for (const long lId : alIds)
        aclStrIds.append(QString::number(lId));
    pclResources->vOpen(QStringLiteral("SELECT * FROM %1 WHERE ID IN (%2)").arg(pclResources->GetDefaultSQL(), aclStrIds.join(u',')));
    clList.vAddDBObjectsAndDependents(pclResources.get(), CDBRelationTypes::RELATION_EXPORT, true);
    CDB::CloseAndDeleteDBObject(pclResources);
}
