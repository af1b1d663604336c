// The record class of templates.
#include "Applikationen/Kestrum/Datenbank/DBTemplate/CDBTemplate.h"

#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/DB/CDBRecordClassRegistry.h"
#include "Applikationen/Kestrum/Datenbank/DB/CKestrumNameAlphabet.h"
#include "Applikationen/Kestrum/Datenbank/DB/RecordInfoBlocks.h"
#include "Applikationen/Kestrum/Datenbank/DB/SqlLiteral.h"
#include "Applikationen/Kestrum/Datenbank/DBTemplate/CTemplateReparse.h"
#include "Applikationen/Kestrum/Datenbank/DBTemplate/CheckEveryRecord.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CDefaultSettingsAccess.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/DBSettingIds.h"
#include "Applikationen/Kestrum/Datenbank/FileCollection/CFileCollection.h"
#include "Applikationen/Kestrum/Datenbank/FileCollection/ContainedPath.h"
#include "Applikationen/Kestrum/Datenbank/QKArchive/CImportIdMap.h"
#include "BasicTools/CInteraction.h"
#include "BasicTools/CKestrumPathHandler.h"
#include "BasicTools/CPathTools.h"
#include "Exception/CKestrumException.h"
#include "Platform/Dao/CDaoFieldExchange.h"
#include "Platform/System/MessageBoxTypes.h"

#include <map>

// The constructor of this static object runs at program start and ties the class to DBD_Template,
// so no other line has to use the object.
static const CDBRecordClassRegistration<CDBTemplate> s_clCDBTemplateRegistration(DBD_Template);

CDBTemplate::CDBTemplate(CDaoDatabase* pclDatabase) : CDB(pclDatabase)
{
    m_eTableId = DBD_Template;
    m_clStrTableName = QStringLiteral("Template");
    vAddField(QStringLiteral("Name"), dbText, 50, 0);
    vAddField(QStringLiteral("Description"), dbMemo, 0, 0);
    vAddField(QStringLiteral("TemplateGroupId"), dbLong, 4, 0);
    vAddField(QStringLiteral("Source"), dbText, 255, 0);
    vAddField(QStringLiteral("LastWrite"), dbLong, 4, 0);
    // Counts the five fields added above and ID. DoFieldExchange transfers the same six columns,
    // so a further column has to be entered in both places and counted here.
    m_nFields = 6;
}

QString CDBTemplate::GetDefaultSQL()
{
    return QStringLiteral("[TEMPLATE]");
}

void CDBTemplate::DoFieldExchange(CDaoFieldExchange* pFX)
{
    pFX->SetFieldType(CDaoFieldExchange::outputColumn);
    DFX_Long(pFX, "[ID]", m_lID);
    DFX_Text(pFX, "[Name]", m_clStrName);
    DFX_Text(pFX, "[Description]", m_clStrDescription);
    DFX_Long(pFX, "[TemplateGroupId]", m_lTemplateGroupId);
    DFX_Text(pFX, "[Source]", m_clStrSource);
    DFX_Long(pFX, "[LastWrite]", m_lLastWrite);
}

void CDBTemplate::Delete()
{
    // The row first: a row that cannot be deleted keeps its file. The row
    // goes even when the file then cannot be deleted: the user has seen why.
    const QString clStrFile = cStrSourcePath();
    // The path was worked out beforehand from the members of the current row, since after the
    // deletion they need no longer describe it. If this call throws, the file is not touched.
    CDB::Delete();
    if (!clStrFile.isEmpty())
        CPathTools::vDeleteFile(clStrFile, nullptr, true);
}

void CDBTemplate::vUpdateAll()
{
    if (IsEmpty() || !IsRecord())
        return;
    // Walks the whole open set and leaves it behind its last row, so a caller that goes on with a
    // record must move to one first.
    for (MoveFirst(); !IsEOF(); MoveNext()) {
        if (m_pclApplicationInterface)
            m_pclApplicationInterface->vSetInfoText(QStringLiteral("Aktualisiere Vorlage %1").arg(m_clStrName));
        vReparseTemplate(nullptr);
    }
    // The empty text takes the name of the last template out of the info line.
    if (m_pclApplicationInterface)
        m_pclApplicationInterface->vSetInfoText(QString());
}

void CDBTemplate::vReparseTemplate(CHTMLDocument* pclDocument)
{
    CTemplateReparse(*this).vRun(pclDocument);
}

const CKestrumPathHandler& CDBTemplate::clGetPaths() const
{
    // A record without an interface, or with one that has no path handler, falls through to the
    // handler of the process, so the returned reference has an object behind it in the first case
    // too.
    if (m_pclApplicationInterface && m_pclApplicationInterface->m_pclPathHandler)
        return *m_pclApplicationInterface->m_pclPathHandler;
    return *pcGetKPH();
}

QString CDBTemplate::cStrSourcePath()
{
    // Source comes from the project database or an archive: one that would
    // lead out of the folder names no file, as for a record without one.
    if (!fIsContainedPath(m_clStrSource))
        return QString();
    // The slash is added only where it is lacking: "C:/Vorlagen" and "a.htm" give
    // "C:/Vorlagen/a.htm". An empty folder gets none, as "/a.htm" would point to the root instead
    // of staying relative.
    QString clStrFolder = clGetPaths().cStrGetTemplateDirectory();
    if (!clStrFolder.isEmpty() && !clStrFolder.endsWith(u'/'))
        clStrFolder += u'/';
    return clStrFolder + m_clStrSource;
}

QString CDBTemplate::cStrSourceUrl()
{
    const QString clStrPort = m_pclApplicationInterface ? m_pclApplicationInterface->cStrGetPortSuffix('T') : QString();
    return QStringLiteral("http://localhost%1/%2").arg(clStrPort, m_clStrSource);
}

QString CDBTemplate::toString()
{
    // The members of a closed set or of one without a current record describe no template, so a
    // fixed text stands in for them. Both texts end in a line break, which vDecideAbout counts on
    // when it builds its message.
    if (!IsOpen() || !IsRecord())
        return QStringLiteral("Vorlage \"???\" (ungültig)\r\n");
    return QStringLiteral("Vorlage \"%1\" (ID : %2 / Datei : \"%3\")\r\n").arg(m_clStrName, QString::number(m_lID), m_clStrSource);
}

bool CDBTemplate::CheckTableConsistency(CTextOutEdit* pclProtocol, QList<qint64>* pclSkip, bool fSimulate)
{
    // The three checks work on the members of the record the set stands on and report through the
    // same fConsistent.
    return fCheckEveryRecord(*this, m_lID, pclSkip, [&](bool& fConsistent) {
        EnsureNameIsLegal(pclProtocol, fSimulate, fConsistent, m_clStrName);
        EnsureNotBinary(pclProtocol, fSimulate, fConsistent, m_clStrDescription, "Die Beschreibung");
        EnsureFileNameIsLegal(pclProtocol, fSimulate, fConsistent, m_clStrSource);
    });
}

QString CDBTemplate::cStrGetConflictCriteria()
{
    // The names in brackets on the right stand for the values of the imported record and must be
    // replaced before the text is used as SQL. Left as they are they would name the columns
    // themselves, and ID <> [ID] would hold for no row.
    return QStringLiteral("Source = [Source] AND ID <> [ID]");
}

std::unique_ptr<CFileCollection> CDBTemplate::pcFCGetFileCollection()
{
    auto pclFiles = std::make_unique<CFileCollection>(&clGetPaths());
    pclFiles->vSetSource(BD_Templates, m_clStrSource, false);
    return pclFiles;
}

// Runs on the imported record, with pclExisting as the template that has the same Source. It
// either records that the existing template replaces this one or returns without a decision, which
// leaves the conflict to the usual handling.
void CDBTemplate::vDecideAbout(CDB* pclExisting)
{
    CImportIdMap* pclIds = pcGetImportIdMap();
    const CFileCollection* pclImported = pcGetImportedFiles(m_lID);
    // An archive may carry a template without its file: then there is
    // nothing to compare, and the usual conflict handling goes on.
    if (!pclIds || !pclImported || pclImported->eGetBasisDir() == BD_None || pclImported->fIsFolder())
        return;
    const long lExistingId = pclExisting->GetID();
    std::unique_ptr<CFileCollection> pclOwnCopy;
    // The existing template may have come with the same import. Its files are then found under its
    // id among the imported ones; otherwise they are taken from its own place on disk. pclOwnCopy
    // owns that second collection and must live until the comparison is done.
    const CFileCollection* pclExistingFiles = pcGetImportedFiles(lExistingId);
    if (!pclExistingFiles) {
        pclOwnCopy = pclExisting->pcFCGetFileCollection();
        pclExistingFiles = pclOwnCopy.get();
    }
    // Files that differ are a real conflict, so nothing is decided here.
    if (!pclExistingFiles || !pclImported->fIsEqual(*pclExistingFiles))
        return;
    // From here on the id of the imported template stands for the existing one: with imported 12
    // and existing 5, 12 is replaced by 5. The message has no blank after its places because
    // toString ends in a line break.
    pclIds->vAddReplacement(m_lID, lExistingId,
                            QStringLiteral("Die importierte %1wird durch die %2ersetzt, da sie denselben Dateinamen und binär "
                                           "gleichen Inhalt hat.\r\n\r\n")
                                .arg(toString(), pclExisting->toString()));
}

QString CDBTemplate::cStrExtension() const
{
    // The last dot counts, so "page.inc.htm" gives "htm". vDuplicate cuts at the first dot
    // instead, because there the whole ending must be kept.
    const qsizetype iDot = m_clStrSource.lastIndexOf(u'.');
    return iDot < 0 ? QString() : m_clStrSource.mid(iDot + 1);
}

bool CDBTemplate::fIsHtmlConformExtension(const QString& clStrExtension)
{
    static const char* const s_apszHtml[] = {"html", "htm", "php", "php3", "php4", "asp", "jsp"};
    // Letter case is ignored, so "HTM" from an old file name counts as well.
    for (const char* psz : s_apszHtml)
        if (clStrExtension.compare(QLatin1String(psz), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// The blanks around the extension make it match as a whole word: "page.htm" gives the pattern "*
// HTM *", which finds " HTM ASP " but not " XHTML ". LegalContext therefore needs a blank before
// its first and after its last entry. The star is the wildcard of the DAO engine.
QString CDBTemplate::cStrCodingFilter() const
{
    // The extension comes from a file name: quoted as a value.
    return QStringLiteral("(LegalContext LIKE %1)").arg(cStrSqlTextLiteral(QStringLiteral("* %1 *").arg(cStrExtension().toUpper())));
}

QString CDBTemplate::cStrNameToSource(const QString& clStrName, const char* pszExtension)
{
    // The name is mapped before the extension is added, so the mapping cannot change the dot
    // between them. The uniqueness check comes last because it has to see the complete file name
    // as it will stand in Source.
    QString clStrFile = clStrName;
    CKestrumNameAlphabet::vMap2InternetFilename(clStrFile);
    clStrFile += u'.' + (pszExtension ? QString::fromUtf8(pszExtension) : QStringLiteral("htm"));
    return cStrGenerateUniqueField(clStrFile, false, DBD_Template, QStringLiteral("Source"), QString());
}

bool CDBTemplate::bBoundVariableWarning(long lTemplateId)
{
    try {
        // Without settings the question cannot be switched off and is put whenever bound labels
        // exist.
        CDefaultSettingsAccess* pclSettings = m_pclApplicationInterface ? m_pclApplicationInterface->m_pclSettings : nullptr;
        if (pclSettings && pclSettings->dwGetDWord(DBSetting::BoundVariableWarning) == 0)
            return true;
        if (lTemplateId == 0)
            lTemplateId = m_lID;
        // A label without an action carries this default id, so every other CodingId counts as
        // bound. The question is put only if a document of the template has at least one such
        // label.
        const long lNone = lGetDefaultCodingId();
        if (IsEmptyResult(QStringLiteral("CodingId <> %1 AND DocumentId=ANY (SELECT ID FROM [DOCUMENT] WHERE TemplateId=%2)")
                              .arg(QString::number(lNone), QString::number(lTemplateId)),
                          DBD_Variable))
            return true;
        bool fDontShowAgain = false;
        // A refusal returns before the setting is written, so ticking the box and then cancelling
        // does not silence later warnings.
        if (CInteraction::instance().iBoundVariableWarning(fDontShowAgain) != IDOK)
            return false;
        if (fDontShowAgain && pclSettings)
            pclSettings->vSetDWord(DBSetting::BoundVariableWarning, 0);
        return true;
    } catch (const CException&) {
        // Without an answer the template is not saved: nothing bound is lost.
        return false;
    }
}

void CDBTemplate::vReadAllTemplate(MyCArray<long, long>* pclIds, QStringList* pclNames, QStringList* pclSources)
{
    // The lists are emptied before anything can fail, so after an exception or for an empty set
    // the caller holds empty lists and no old entries.
    if (pclIds)
        pclIds->RemoveAll();
    if (pclNames)
        pclNames->clear();
    if (pclSources)
        pclSources->clear();
    // DAO reports a count of -1 when it cannot determine the number of records. That is treated as
    // an error and not as an empty table.
    if (GetRecordCount() == -1)
        THROW_KESTRUM(QStringLiteral("Fehler bei GetRecordCount() in Tabelle lDBTemplate"));
    if (IsEmpty())
        return;
    // The lists grow in step, so the same index means the same template in each list that was
    // passed. The set is left behind its last row.
    for (MoveFirst(); !IsEOF(); MoveNext()) {
        if (pclIds)
            pclIds->Add(m_lID);
        if (pclNames)
            pclNames->append(m_clStrName);
        if (pclSources)
            pclSources->append(m_clStrSource);
    }
}

QString CDBTemplate::clGetTemplateGroupName()
{
    CDaoRecordset clGroup(m_pDatabase);
    // A group id that has no row, such as 0 for a template without a group, gives an empty result
    // and so an empty name.
    clGroup.Open(dbOpenSnapshot, QStringLiteral("SELECT Name FROM TEMPLATEGROUP WHERE ID = %1").arg(m_lTemplateGroupId));
    return clGroup.IsEOF() ? QString() : clGroup.GetFieldValue(0).cStrGetText();
}

bool CDBTemplate::fIsUsed(long lTemplateId, QString& clStrText)
{
    // The left join keeps documents whose presentation row does not exist; they would drop out of
    // an inner join and the template would look unused.
    CDaoRecordset clDocuments(m_pDatabase);
    clDocuments.Open(dbOpenSnapshot,
                     QStringLiteral("SELECT D.Name, P.Name FROM DOCUMENT D LEFT JOIN PRESENTATION P ON P.ID = D.PresentationId "
                                    "WHERE D.TemplateId = %1 ORDER BY D.ID")
                         .arg(lTemplateId));
    // clStrText stays as the caller passed it when no document is found.
    if (clDocuments.IsEOF())
        return false;
    // Grouped by presentation, the documents of each in query order; the
    // groups in the order of their names, so the text is the same each time.
    std::map<QString, QString> aGroups;
    // Field 1 is the presentation's name and field 0 the document's. The name is the key, so
    // presentations of the same name share one group.
    for (; !clDocuments.IsEOF(); clDocuments.MoveNext())
        aGroups[clDocuments.GetFieldValue(1).cStrGetText()] += QStringLiteral("\r\n\t") + clDocuments.GetFieldValue(0).cStrGetText();
    clStrText.clear();
    // Documents A and B of presentation X give the line 'In der Präsentation "X" in den
    // Dokument(en)', then A and B, each on a line of its own behind a tab.
    for (const auto& [clStrPresentation, clStrDocuments] : aGroups)
        clStrText += QStringLiteral("In der Präsentation \"%1\" in den Dokument(en)").arg(clStrPresentation) + clStrDocuments
            + QStringLiteral("\r\n");
    return true;
}

// Record information

void CDBTemplate::vGetRecordInfo(CVarDatumArray* pclInfo)
{
    // The array works both ways. A caller that passes it empty gets the kind of information as the
    // first entry and the block behind it; a caller that wants a certain kind puts it there first
    // and gets just the block.
    static const QString s_clStrHelpTopic =
        QStringLiteral("meigenschaft.chm::/hlp_extern/area_manager/eigenschaften/vorlagen/eigen_vorlagen_15.htm");
    if (IsEmpty()) {
        vDeleteInfo(*pclInfo);
        return;
    }
    // DAO knows the full count of a set only after its last record was visited. Moving back makes
    // the first record current for all that follows.
    MoveLast();
    MoveFirst();
    // The usage costs a query, so it is worked out only in the branches that show it.
    const auto clStrUsage = [&] {
        QString clStrUsers;
        return fIsUsed(m_lID, clStrUsers) ? QStringLiteral("Die Vorlage wird von folgenden Dokumenten verwendet:\r\n") + clStrUsers
                                          : QStringLiteral("Die Vorlage wird nicht verwendet.");
    };
    // Must be read before anything is added, since the entries made below would look like a
    // request of the caller.
    const bool fAsked = !pclInfo->IsEmpty();
    if (fAsked && pclInfo->GetAt(0)->lGetLong() == RIT_DescriptionInfo) {
        CRecordUsageInfo* pclUsage = pclAddInfoBlock(*pclInfo, std::make_unique<CRecordUsageInfo>());
        pclUsage->clStrDescription = m_clStrDescription;
        pclUsage->clStrUsage = clStrUsage();
        return;
    }
    const long lCount = GetRecordCount();
    // A single template goes into the list form as well when the caller asked for a kind other
    // than the description.
    if (lCount != 1 || fAsked) {
        if (!fAsked)
            pclInfo->iAddLong(RIT_FileList);
        CRecordListInfo* pclList = pclAddInfoBlock(*pclInfo, std::make_unique<CRecordListInfo>());
        pclList->clStrHelpTopic = s_clStrHelpTopic;
        // The lists are parallel: each pass adds one entry to every one of them, and a reader
        // matches them by index. A column added to one must be added for each record.
        for (; !IsEOF(); MoveNext()) {
            pclList->aclStrPaths << cStrSourcePath();
            pclList->aclStrNames << m_clStrName;
            pclList->alIds << m_lID;
            pclList->aeTableIds << DBD_Template;
            pclList->aclStrGroups << clGetTemplateGroupName();
            pclList->aclStrDescriptions << m_clStrDescription;
        }
        pclList->clStrListLabel = lCount == 1 ? QStringLiteral("&Informationen der Vorlage:")
                                              : QStringLiteral("&Informationen der selektierten Vorlage(n):");
        return;
    }
    pclInfo->iAddLong(RIT_TemplateInfo);
    CRecordInfoItem* pclItem = pclAddInfoBlock(*pclInfo, std::make_unique<CRecordInfoItem>());
    pclItem->clStrHelpTopic = s_clStrHelpTopic;
    pclItem->lRecordId = m_lID;
    pclItem->lLinkTableId = DBD_TResource;
    pclItem->clStrCaption = QStringLiteral("Vorlage '%1'").arg(m_clStrName);
    pclItem->clStrUrlLabel = QStringLiteral("Lokale &Internet-Adresse (URL) der Vorlage:");
    pclItem->clStrUrl = cStrSourceUrl();
    pclItem->clStrPathLabel = QStringLiteral("&Verzeichnis und Dateiname der Vorlage:");
    pclItem->clStrPath = cStrSourcePath();
    pclItem->clStrTextLabel = QStringLiteral("&Beschreibung / Verwendung:");
    // An empty description is followed by one line break and a filled one by two, so in both cases
    // a single blank line stands before "Verwendung:".
    pclItem->clStrText = QStringLiteral("Beschreibung:\r\n") + m_clStrDescription
                         + (m_clStrDescription.isEmpty() ? QStringLiteral("\r\n") : QStringLiteral("\r\n\r\n"))
                         + QStringLiteral("Verwendung:\r\n") + clStrUsage();
    pclItem->clStrResourceListLabel = QStringLiteral("&Ressourcen der Vorlage:");
}
