// The resource's part in the object import: its file collection, the
// decision between an imported and an existing resource of the same file
// name, and the rewrite of the templates that name a renamed file.
#include "Applikationen/Kestrum/Datenbank/DBResource/CDBResource.h"

#include "Applikationen/Kestrum/Datenbank/DBCoding/CDBCoding.h"
#include "Applikationen/Kestrum/Datenbank/DBTemplate/CDBTemplate.h"
#include "Applikationen/Kestrum/Datenbank/FileCollection/CFileCollection.h"
#include "Applikationen/Kestrum/Datenbank/QKArchive/CImportIdMap.h"
#include "Applikationen/Kestrum/Datenbank/QKArchive/CQKArchive.h"
#include "BasicTools/CInteraction.h"
#include "Exception/CKestrumException.h"

// Settles what happens when an imported resource has the file name of an existing one. The
// conflict criteria describe such a pair, vDecideAbout compares the two and enters in the import
// id map which id replaces which, and the file collection built here supplies the existing
// resource's side of the content comparison when the import holds none for it. If the file gets
// another name instead, vFileRenamed reports it and carries the new name into the codings,
// parameter values and templates that came with the archive.
std::unique_ptr<CFileCollection> CDBResource::pcFCGetFileCollection()
{
    auto pclFiles = std::make_unique<CFileCollection>(pcGetKPH());
    pclFiles->vSetSource(BD_Resources, m_clStrSource, false);
    return pclFiles;
}

// The bracketed names stand for this record's own values. The ID part keeps a resource from being
// in conflict with itself.
QString CDBResource::cStrGetConflictCriteria()
{
    return QStringLiteral("Source=[Source] AND ID <> [ID]");
}

// The tests run from strongest to weakest: system version, system resource on the existing side,
// equal content, then the user's choice for applets and class files. The first that applies ends
// the decision. Returning without an entry in the map means that neither resource replaces the
// other.
void CDBResource::vDecideAbout(CDB* pclExistingRecord)
{
    auto* pclExisting = dynamic_cast<CDBResource*>(pclExistingRecord);
    CImportIdMap* pclIds = pcGetImportIdMap();
    if (!pclExisting || !pclIds)
        return;
    const QString clStrImported = toString();
    const QString clStrExisting = pclExisting->toString();
    if (m_lSystemVersion > 0) {
        // The import wins just with a higher version: 3 replaces 2, but 3 against 3 keeps the
        // existing one. An existing resource that is not a system resource has no version above 0
        // and so loses to any imported system resource.
        if (m_lSystemVersion > pclExisting->m_lSystemVersion)
            pclIds->vAddReplacement(pclExisting->m_lID, m_lID,
                                    QStringLiteral("Die importierte %1ersetzt die %2da sie eine System-Ressource mit höherer Version ist.\r\n\r\n")
                                        .arg(clStrImported, clStrExisting));
        else
            pclIds->vAddReplacement(m_lID, pclExisting->m_lID,
                                    QStringLiteral("Die importierte %1wird durch die %2ersetzt, da sie eine System-Ressource mit "
                                                   "gleicher oder niedrigerer Version ist.\r\n\r\n")
                                        .arg(clStrImported, clStrExisting));
        return;
    }
    // Here the imported resource is known not to be a system resource. It never replaces the
    // existing system resource: an applet ends the import with an exception, other types return
    // without a replacement.
    if (pclExisting->m_lSystemVersion > 0) {
        if (m_lType == RST_Applet)
            THROW_KESTRUM(QStringLiteral("Dateinamenskonflikt zwischen einer Systemressource und einem Applet.\r\nDer Import wird abgebrochen"));
        return;
    }
    CFileCollection* pclImportedFiles = pcGetImportedFiles(m_lID);
    CFileCollection* pclExistingFiles = pclExisting->pcGetImportedFiles(pclExisting->m_lID);
    // Owns the collection made here for an existing resource without imported files. It is
    // declared outside the block because the plain pointer is still used in the comparison below.
    std::unique_ptr<CFileCollection> pclOwnExistingFiles;
    if (!pclExistingFiles) {
        pclOwnExistingFiles = pclExisting->pcFCGetFileCollection();
        pclExistingFiles = pclOwnExistingFiles.get();
    }
    // Without a collection for the imported resource equality cannot be shown, and the decision
    // goes on to the type.
    if (pclImportedFiles && pclImportedFiles->fIsEqual(*pclExistingFiles)) {
        pclIds->vAddReplacement(m_lID, pclExisting->m_lID,
                                QStringLiteral("Die importierte %1wird durch die %2 ersetzt,da sie denselben Dateinamen und denselben "
                                               "binären Inhalt wie die andere Ressource hat.\r\n\r\n")
                                    .arg(clStrImported, clStrExisting));
        return;
    }
    // Compares what follows the first dot, regardless of case: in "Clock.CLASS" the dot is at 5
    // and the rest matches. A name without a dot gives -1 and is no class file.
    const qsizetype iDot = m_clStrSource.indexOf(u'.');
    const bool fClassFile = iDot >= 0 && m_clStrSource.mid(iDot + 1).compare(QStringLiteral("class"), Qt::CaseInsensitive) == 0;
    if (m_lType != RST_Applet && !fClassFile)
        return;
    switch (CInteraction::instance().eDecideAppletConflict(m_clStrName, m_clStrSource, pclExisting->m_clStrName,
                                                           pclExisting->m_clStrSource)) {
    case CInteraction::AppletConflict::Overwrite:
        // The first id is the one given up, so the order of the arguments is the user's answer:
        // overwriting gives up the existing resource, not importing gives up the new one.
        pclIds->vSetReplacement(pclExisting->m_lID, m_lID);
        break;
    case CInteraction::AppletConflict::DoNotImport:
        pclIds->vSetReplacement(m_lID, pclExisting->m_lID);
        break;
    case CInteraction::AppletConflict::Abort:
        THROW_KESTRUM(QStringLiteral("Import abgebrochen"));
    }
}

// The imported owners (actions or templates) that the archive's imported
// links of this resource lead to, stood on one after the other.
template <class TOwner, class FnRewrite>
static void vRewriteImportedOwners(CQKArchive& clArchive, En_DbDataType eLinkTable, En_DbDataType eOwnerTable,
                                   const char* pszOwnerColumn, long lResourceId, FnRewrite fnRewrite)
{
    CDB* pclLinks = clArchive.pcGetOrCreateTableRecords(eLinkTable);
    auto* pclOwners = dynamic_cast<TOwner*>(clArchive.pcGetOrCreateTableRecords(eOwnerTable));
    // The cast gives null if the table's records are not of the expected owner class; then, as
    // with empty tables, there is nothing to rewrite.
    if (!pclLinks || !pclOwners || pclLinks->IsEmpty() || pclOwners->IsEmpty())
        return;
    const QString clStrCriteria = QStringLiteral("ResourceId = %1").arg(lResourceId);
    // The owner ids are gathered before any rewriting, so the search through the links is finished
    // when fnRewrite starts changing records.
    QList<long> alOwnerIds;
    for (bool fFound = pclLinks->FindFirst(clStrCriteria); fFound; fFound = pclLinks->FindNext(clStrCriteria))
        alOwnerIds.append(static_cast<long>(pclLinks->GetFieldValue(QString::fromLatin1(pszOwnerColumn)).dGetDouble()));
    // FindFirst makes the owner the current record, which is what fnRewrite works on. An id
    // without a record is passed over.
    for (const long lOwnerId : alOwnerIds)
        if (pclOwners->FindFirst(QStringLiteral("ID = %1").arg(lOwnerId)))
            fnRewrite(*pclOwners);
}

void CDBResource::vFileRenamed(CQKArchive& clArchive, const QString& clStrOldName, const QString& clStrNewName)
{
    clArchive.vAddToReportSection(DBD_Resource, QStringLiteral("Die importierte %1erhält den Dateinamen \"%2\", da im "
                                                               "Ressourcenverzeichnis bereits eine Datei \"%3\" liegt.\r\n\r\n")
                                                    .arg(toString(), clStrNewName, clStrOldName));
    CDB::vFileRenamed(clArchive, clStrOldName, clStrNewName);
    vRewriteImportedOwners<CDBCoding>(clArchive, DBD_CResource, DBD_Coding, "CodingId", m_lID, [&](CDBCoding& clCoding) {
        clCoding.vReplaceResourceReferences(clStrOldName, clStrNewName);
    });
    // A parameter's text that names the file (a picture it links) follows it as well.
    if (CDB* pclValues = clArchive.pcGetTableRecords(DBD_VariableParameter); pclValues && !pclValues->IsEmpty()) {
        // Limits the search to values that came with the import: if the first imported id is 500,
        // values 1 to 499 keep their text.
        const QString clStrImported = QStringLiteral("ID >= %1").arg(pclValues->m_lFirstImportedId);
        // Editing and the search by ID move the same set that FindNext walks through, so the ids
        // are collected first and visited afterwards.
        QList<long> alIds;
        for (bool fFound = pclValues->FindFirst(clStrImported); fFound; fFound = pclValues->FindNext(clStrImported))
            alIds.append(pclValues->GetID());
        for (const long lId : alIds) {
            if (!pclValues->FindFirst(QStringLiteral("ID = %1").arg(lId)))
                continue;
            QString clStrText = pclValues->GetFieldValue(QStringLiteral("Value")).cStrGetText();
            const QString clStrBefore = clStrText;
            CDBCoding::vReplaceResourceReferences(clStrText, clStrOldName, clStrNewName);
            // Texts that do not name the file are left unwritten.
            if (clStrText == clStrBefore)
                continue;
            pclValues->Edit();
            pclValues->SetFieldValue(QStringLiteral("Value"), COleVariant(clStrText));
            // The text was set by field name, past the members; clearing their change marks keeps
            // Update from writing them as well.
            pclValues->SetFieldDirty(nullptr, false);
            pclValues->Update();
        }
    }
    // An imported template's file is not in place yet: the link is rewritten
    // in the copy the import is about to place, not at the template's path.
    vRewriteImportedOwners<CDBTemplate>(clArchive, DBD_TResource, DBD_Template, "TemplateId", m_lID, [&](CDBTemplate& clTemplate) {
        const CFileCollection* pclFiles = clTemplate.pcGetImportedFiles(clTemplate.GetID());
        const QString clStrPending = pclFiles ? pclFiles->cStrGetPendingFile(clArchive.clGetFileTransaction()) : QString();
        // The pending path is empty both without a file collection and without a waiting copy; in
        // either case the template rewrites its own file.
        if (clStrPending.isEmpty())
            clTemplate.vReplaceResourceReferences(clStrOldName, clStrNewName);
        else
            clTemplate.vReplaceResourceReferencesIn(clStrPending, clStrOldName, clStrNewName);
    });
}
