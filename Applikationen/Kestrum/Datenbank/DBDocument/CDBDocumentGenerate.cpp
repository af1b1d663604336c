// Generating a document's page: the template parsed, every action tag
// replaced by its label's output (from the label's cache, or by evaluating
// and running the bound action), links into the resource folder cut to the
// file name, the head completed and the page written into the
// presentation's output folder.
#include "Applikationen/Kestrum/Applikation/HTMLLexer/CHTMLDocument.h"
#include "Applikationen/Kestrum/Applikation/HTMLLexer/CHTMLObject.h"
#include "Applikationen/Kestrum/Applikation/HTMLLexer/CHTMLObjectCollection.h"
#include "Applikationen/Kestrum/Applikation/Script/CScript.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CDefaultSettingsAccess.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/DBSettingIds.h"
#include "Applikationen/Kestrum/Datenbank/DB/SqlLiteral.h"
#include "Applikationen/Kestrum/Datenbank/DBCoding/CDBCoding.h"
#include "Applikationen/Kestrum/Datenbank/DBCoding/CDBCodingParameter.h"
#include "Applikationen/Kestrum/Datenbank/DBDocument/CActionOutput.h"
#include "Applikationen/Kestrum/Datenbank/DBDocument/CDBDocument.h"
#include "Applikationen/Kestrum/Datenbank/DBDocument/CGenerationRunReports.h"
#include "Applikationen/Kestrum/Datenbank/DBDocument/CPageFile.h"
#include "Applikationen/Kestrum/Datenbank/DBDocument/CParallelPageRun.h"
#include "Applikationen/Kestrum/Datenbank/DBDocument/CPageGenerationCache.h"
#include "Applikationen/Kestrum/Datenbank/DBDocument/CPageHead.h"
#include "Applikationen/Kestrum/Datenbank/DBDocument/CPageLabelValues.h"
#include "Applikationen/Kestrum/Datenbank/DBDocument/CPagePlacement.h"
#include "Applikationen/Kestrum/Datenbank/DBDocument/CPageScripting.h"
#include "Applikationen/Kestrum/Datenbank/DBDocument/ScriptObjects/CScriptObject_Action.h"
#include "Applikationen/Kestrum/Datenbank/DBDocument/ScriptObjects/CScriptObject_Common.h"
#include "Applikationen/Kestrum/Datenbank/DBDocument/ScriptObjects/CScriptObject_Document.h"
#include "Applikationen/Kestrum/Datenbank/DBDocument/ScriptObjects/CScriptObject_Presentation.h"
#include "Applikationen/Kestrum/Datenbank/DBObjectScript/CDBObjectScript.h"
#include "Applikationen/Kestrum/Datenbank/DBPresentation/CDBPresentation.h"
#include "Applikationen/Kestrum/Datenbank/DBTVariable/CDBTVariable.h"
#include "Applikationen/Kestrum/Datenbank/DBTemplate/CDBTemplate.h"
#include "Applikationen/Kestrum/Datenbank/DBVariable/ActionLabelAnchorName.h"
#include "Applikationen/Kestrum/Datenbank/DBVariable/CDBVariable.h"
#include "Applikationen/Kestrum/Datenbank/DBVariable/CDBVariableParameter.h"
#include "Applikationen/Kestrum/Datenbank/FileCollection/ContainedPath.h"
#include "Applikationen/Kestrum/RecordSetClasses/PresentationAndChilds/CApplikationProgressGuard.h"
#include "BasicTools/CPathTools.h"
#include "BasicTools/CRunProgress.h"
#include "Exception/CKestrumException.h"
#include "Platform/Dao/CDaoDatabase.h"
#include "Platform/Dao/CDaoWorkspace.h"
#include "Platform/System/CWorkerThreadScope.h"

#include <QSet>

namespace {

const QString s_clStrResourcePrefix = QStringLiteral("../Ressourcen/");

// The record object bound to the document's database and interface, opened on the statement.
template <class Record>
void vGenerateOpen(Record& clRecord, CDaoDatabase* pclDatabase, CApplikationInterface* pclInterface, const QString& clStrSql)
{
    clRecord.vInit(pclDatabase, pclInterface);
    clRecord.vOpen(clStrSql);
}

std::uint32_t dwGenerateSetting(CApplikationInterface* pclInterface, int iSetting)
{
    return pclInterface && pclInterface->m_pclSettings ? pclInterface->m_pclSettings->dwGetDWord(iSetting) : 0;
}

// The script time-out of setting 29 in milliseconds; without a settings
// store (a batch run) the setting's default of 45 seconds.
long lGenerateScriptTimeoutMs(CApplikationInterface* pclInterface)
{
    constexpr long s_lDefaultSeconds = 45;
    const bool fSettings = pclInterface && pclInterface->m_pclSettings;
    return (fSettings ? long(pclInterface->m_pclSettings->dwGetDWord(DBSetting::ScriptEngineTimeout)) : s_lDefaultSeconds) * 1000;
}

// Makes the cache the document's for a scope, unless it has one already.
class CGenerationCacheScope {
public:
    CGenerationCacheScope(CPageGenerationCache*& pclSlot, CDaoDatabase* pclDatabase, CApplikationInterface* pclInterface) : m_pclSlot(pclSlot)
    {
        if (m_pclSlot)
            return;
        m_pclOwn = std::make_unique<CPageGenerationCache>(pclDatabase, pclInterface);
        m_pclSlot = m_pclOwn.get();
    }
    ~CGenerationCacheScope()
    {
        if (m_pclOwn)
            m_pclSlot = nullptr;
    }
    CGenerationCacheScope(const CGenerationCacheScope&) = delete;
    CGenerationCacheScope& operator=(const CGenerationCacheScope&) = delete;

private:
    CPageGenerationCache*& m_pclSlot;
    std::unique_ptr<CPageGenerationCache> m_pclOwn;
};

} // namespace

void CDBDocument::vBuildOnDemand()
{
    if (IsEmpty())
        return;
    CApplikationProgressGuard clBusy(m_pclApplicationInterface);
    const CGenerationCacheScope clCacheScope(m_pclGenerationCache, m_pDatabase, m_pclApplicationInterface);
    // One transaction for the run, which the pages write in, so that the
    // label caches of all pages reach the disk in one commit.
    CDaoWorkspace* const pclWorkspace = m_pDatabase->CanTransact() ? m_pDatabase->m_pWorkspace : nullptr;
    // Asked before the run's transaction: the workers could not see what it writes.
    const bool fParallel = CParallelPageRun::fMayRun(*m_pDatabase, m_pclApplicationInterface);
    if (pclWorkspace)
        pclWorkspace->BeginTrans();
    // The run's progress with its cancel button, asked between pages.
    CRunProgress clProgress(QStringLiteral("Dokumente aktualisieren"), int(GetRecordCount()));
    CGenerationRunReports clReports;
    m_pclRunReports = &clReports;
    try {
        if (fParallel) {
            vGenerateInParallel(clProgress);
        } else {
            int iDone = 0;
            for (MoveFirst(); !IsEOF() && !clProgress.fCancelled(iDone++, m_clStrName); MoveNext())
                vGenerateInRun();
        }
    } catch (...) {
        m_pclRunReports = nullptr;
        if (pclWorkspace)
            pclWorkspace->CommitTrans();
        clReports.vReportKept();
        throw;
    }
    m_pclRunReports = nullptr;
    if (pclWorkspace)
        pclWorkspace->CommitTrans();
    clReports.vReportKept();
}

void CDBDocument::vShowInRun()
{
    if (m_pclApplicationInterface)
        m_pclApplicationInterface->vSetInfoText(QStringLiteral("Aktualisiere Dokument \"%1\" (%2)").arg(m_clStrName, m_clStrSource));
}

void CDBDocument::vGenerateInRun()
{
    vShowInRun();
    // Errors have been reported; the next document is generated all the same.
    fGenerateDocument(QString(), NAVMODE_Page);
    if (m_pclApplicationInterface)
        m_pclApplicationInterface->vSetInfoText(QString());
}

void CDBDocument::vGenerateInParallel(CRunProgress& clProgress)
{
    QList<long> alIds;
    QHash<long, COleVariant> clBookmarks;
    for (MoveFirst(); !IsEOF(); MoveNext()) {
        alIds.append(m_lID);
        clBookmarks.insert(m_lID, GetBookmark());
    }
    QSet<long> clGenerated;
    if (const int iWorkers = CParallelPageRun::iWorkerCount(alIds.size()); iWorkers > 0) {
        CParallelPageRun clRun(*m_pDatabase, m_pclApplicationInterface, alIds, iWorkers);
        std::vector<CParallelPageRun::CPageDone> aclDone;
        // The caches are written as the pages come back, so that few are left when the last page is done.
        while (clRun.fTakeGenerated(aclDone)) {
            for (const CParallelPageRun::CPageDone& clDone : aclDone)
                clGenerated.insert(clDone.lDocumentId);
            SetBookmark(clBookmarks.value(aclDone.back().lDocumentId));
            if (m_pclApplicationInterface)
                vShowInRun();
            CParallelPageRun::vWriteLabelCaches(*m_pDatabase, m_pclApplicationInterface, aclDone);
            // Cancelled: the workers finish the pages they have begun and take no more.
            if (clProgress.fCancelled(int(clGenerated.size()), m_clStrName))
                break;
        }
        if (m_pclApplicationInterface)
            m_pclApplicationInterface->vSetInfoText(QString());
    }
    // What the workers gave back, in the order of the set.
    int iDone = int(clGenerated.size());
    for (long lId : std::as_const(alIds))
        if (!clGenerated.contains(lId)) {
            SetBookmark(clBookmarks.value(lId));
            if (clProgress.fCancelled(iDone++, m_clStrName))
                return;
            vGenerateInRun();
        }
}

bool CDBDocument::fGenerateOnWorker(CPageGenerationCache& clCache, QHash<long, QString>& clLabelCaches)
{
    m_pclGenerationCache = &clCache;
    m_pclDeferredLabelCaches = &clLabelCaches;
    bool fGenerated = false;
    try {
        fGenerated = fGenerateDocument(QString(), NAVMODE_Page);
    } catch (...) {
        // Refused, or failed: the main thread generates the page and reports what there is to report.
    }
    m_pclGenerationCache = nullptr;
    m_pclDeferredLabelCaches = nullptr;
    const bool fRefused = CWorkerThreadScope::fTakeRefused();
    return fGenerated && !fRefused;
}

void CDBDocument::vCreateVariables(CDBTemplate& clTemplate)
{
    CDBTVariable clDeclarations(m_pDatabase);
    clDeclarations.vInit(m_pDatabase, m_pclApplicationInterface);
    clDeclarations.Open(dbOpenSnapshot,
                        QStringLiteral("SELECT * FROM %1 WHERE TemplateId=%2").arg(clDeclarations.GetDefaultSQL(), QString::number(clTemplate.m_lID)),
                        dbReadOnly);
    CDBVariable clLabels(m_pDatabase);
    vGenerateOpen(clLabels, m_pDatabase, m_pclApplicationInterface, QString());
    for (; !clDeclarations.IsEOF(); clDeclarations.MoveNext())
        clLabels.vCreateVariableByDefaults(m_lID, clDeclarations);
}

bool CDBDocument::fGenerateDocument(const QString& clStrTarget, NAVMODE eMode)
{
    const CGenerationCacheScope clCacheScope(m_pclGenerationCache, m_pDatabase, m_pclApplicationInterface);
    try {
        CDBTemplate& clTemplate = m_pclGenerationCache->clTemplate(m_lTemplateId);
        if (!clTemplate.IsRecord())
            THROW_KESTRUM(QStringLiteral("Vorlagendokument nicht vorhanden"));
        const bool fHtmlConform = clTemplate.fIsHtmlConform();
        CHTMLDocument clPage(fHtmlConform);
        // The document has reported the unreadable file; no page is written,
        // and the generation has failed.
        if (!clPage.fLoad(clTemplate.cStrSourcePath()))
            return false;
        CDBPresentation& clPresentation = m_pclGenerationCache->clPresentation(m_lPresentationId);
        if (!clPresentation.IsRecord())
            THROW_KESTRUM(QStringLiteral("Präsentationsdaten nicht vorhanden"));
        CDBVariable clLabels(m_pDatabase);
        const QString clStrLabelsSql = QStringLiteral("SELECT * FROM %1 WHERE DocumentId=%2").arg(clLabels.GetDefaultSQL(), QString::number(m_lID));
        // A worker hands its caches over instead of writing them: it only reads its labels, from memory.
        if (m_pclDeferredLabelCaches) {
            clLabels.vInit(m_pDatabase, m_pclApplicationInterface);
            clLabels.Open(dbOpenSnapshot, clStrLabelsSql, dbReadOnly);
        } else {
            vGenerateOpen(clLabels, m_pDatabase, m_pclApplicationInterface, clStrLabelsSql);
        }
        // The caches and value rows the labels write form one transaction
        // per page; it is committed also when an action fails, so the labels
        // evaluated before keep their caches. Inside a transaction of the
        // caller (the run over all pages) they belong to that one: a level of
        // the page's own, never rolled back, would only cost a savepoint.
        // A worker writes nothing: it needs none.
        CDaoWorkspace* const pclWorkspace = !m_pclDeferredLabelCaches && m_pDatabase->CanTransact()
                                                    && m_pDatabase->m_pWorkspace->iGetTransactionDepth() == 0
                                                ? m_pDatabase->m_pWorkspace
                                                : nullptr;
        if (pclWorkspace)
            pclWorkspace->BeginTrans();
        try {
            ReplaceAllVariable(eMode, clPresentation, clPage, clLabels, clTemplate);
        } catch (...) {
            if (pclWorkspace)
                pclWorkspace->CommitTrans();
            throw;
        }
        if (pclWorkspace)
            pclWorkspace->CommitTrans();

        QString clStrPath = clStrTarget;
        if (clStrPath.isEmpty()) {
            // Source comes from the database or an archive: only a plain file name names a page of the folder.
            if (m_clStrSource.isEmpty() || !fIsContainedPath(m_clStrSource) || m_clStrSource.contains(u'/') || m_clStrSource.contains(u'\\'))
                THROW_KESTRUM(QStringLiteral("Ungültiger Dateiname des Dokuments: \"%1\"").arg(m_clStrSource));
            clStrPath = clPresentation.clGetUploadDirectory();
            CPathTools::vAppendPath(clStrPath, m_clStrSource);
        }
        // Templates link resources in the resource folder beside theirs; the
        // published site holds resources beside its pages, and the preview
        // serves them by file name from the resource folder.
        clPage.vRewriteResourceLinks(s_clStrResourcePrefix);
        if (fHtmlConform)
            CPageHead::vAddHead(*this, clPage, fHtmlConform);
        // A page that could not be written has been reported; it is no success.
        QByteArray baText;
        baText.reserve(clPage.pclGetRoot()->baGetText().size() + 1024);
        clPage.pclGetRoot()->vWrite(baText);
        if (!CPageFile::fWrite(clStrPath, baText))
            return false;

        // With setting 44 the object script of setting 45 runs on the page written.
        if (dwGenerateSetting(m_pclApplicationInterface, DBSetting::PostScriptValid) == 0)
            return true;
        CDBObjectScript clScript(m_pDatabase);
        clScript.vInit(m_pDatabase, m_pclApplicationInterface);
        clScript.Open(dbOpenSnapshot,
                      QStringLiteral("SELECT * FROM %1 WHERE Name=%2")
                          .arg(clScript.GetDefaultSQL(), cStrSqlTextLiteral(m_pclApplicationInterface->m_pclSettings->cStrGetString(DBSetting::PostScript))),
                      dbReadOnly);
        if (clScript.IsRecord() && clScript.m_clStrExtensions.contains(u' ' + m_clStrExtension + u' '))
            return clScript.fExecuteSingle(this);
        return true;
    } catch (const CException& e) {
        const CKestrumException clReport(QStringLiteral("Fehler bei der Dokumentenerstellung \"%1\"").arg(m_clStrName), e);
        if (!m_pclRunReports || !m_pclRunReports->fKeep(clReport, e, m_clStrName))
            clReport.ReportError(MB_OK | MB_ICONHAND);
        return false;
    }
}

void CDBDocument::ReplaceAllVariable(NAVMODE eMode, CDBPresentation& clPresentation, CHTMLDocument& clPage, CDBVariable& clLabels,
                                     CDBTemplate& clTemplate)
{
    m_fClientDbOnPage = false;
    CPageScripting& clScripting = CPageScripting::clGet();
    clScripting.clCommon().vInit(m_pDatabase, m_pclApplicationInterface, &clPresentation, this);
    clScripting.clPresentation().vInit(m_pDatabase, m_pclApplicationInterface, &clPresentation, this);
    clScripting.clDocument().vInit(m_pDatabase, m_pclApplicationInterface, &clPresentation, this);
    clScripting.clScript().vReset(lGenerateScriptTimeoutMs(m_pclApplicationInterface));
    clScripting.clCommon().vReset();
    clScripting.clPresentation().vReset();
    clScripting.clDocument().vSetDocument(this);
    clScripting.clAction().vReset();
    clScripting.clScript().vAddObject(clScripting.clCommon().GetIDispatch(), QStringLiteral("COMMON"), false);
    clScripting.clScript().vAddObject(clScripting.clPresentation().GetIDispatch(), QStringLiteral("PRESENTATION"), false);
    clScripting.clScript().vAddObject(clScripting.clDocument().GetIDispatch(), QStringLiteral("DOCUMENT"), false);
    clScripting.clScript().vAddObject(clScripting.clAction().GetIDispatch(), QStringLiteral("ACTION"), false);
    CHTMLObjectArray aclTags;
    clPage.vGetActionLabels(aclTags);
    // The labels by name, read once: a search per tag would cost a query each.
    QHash<QString, COleVariant> clLabelBookmarks;
    // A worker's page writes nothing: a missing value row it would add is refused, and the page made again on the main thread.
    CPageLabelValues clPageValues(m_pDatabase, m_pclApplicationInterface, m_pclDeferredLabelCaches != nullptr);
    if (!aclTags.isEmpty() && !clLabels.IsEmpty())
        for (clLabels.MoveFirst(); !clLabels.IsEOF(); clLabels.MoveNext()) {
            clLabelBookmarks.insert(clLabels.m_clStrName.toCaseFolded(), clLabels.GetBookmark());
            clPageValues.vAddLabel(clLabels.m_lID);
        }
    for (CHTMLObject* pclTag : aclTags)
        ReplaceVariable(eMode, clPresentation, clPage, *pclTag, clLabels, clLabelBookmarks, clPageValues, clTemplate);
}

void CDBDocument::ReplaceVariable(NAVMODE eMode, CDBPresentation& clPresentation, CHTMLDocument& clPage, CHTMLObject& clTag,
                                  CDBVariable& clLabels, const QHash<QString, COleVariant>& clLabelBookmarks, CPageLabelValues& clPageValues,
                                  CDBTemplate& clTemplate)
{
    // A tag without its label row (the document's labels were not made
    // from this template) is left as it stands.
    const auto itLabel = clLabelBookmarks.constFind(clTag.cStrGetLabelName().toCaseFolded());
    if (itLabel == clLabelBookmarks.constEnd())
        return;
    clLabels.SetBookmark(itLabel.value());
    CPageGenerationCache::CAction& clAction = m_pclGenerationCache->clAction(clLabels.m_lCodingId);
    CDBCoding& clCoding = *clAction.pclCoding;
    try {
        if (!clCoding.IsRecord())
            return;
        if (eMode != NAVMODE_Page && clCoding.m_lID == lGetDefaultCodingId()) {
            if (eMode == NAVMODE_RemoveUnbound)
                CPagePlacement::vReplaceByText(clPage, clTag, QString(), clTemplate.fIsHtmlConform());
            return;
        }
        CActionOutput clOutput;
        // A label that stands on the page twice is evaluated once, also on a worker.
        const QString* pclStrDeferredCache = nullptr;
        if (m_pclDeferredLabelCaches)
            if (const auto itCache = m_pclDeferredLabelCaches->constFind(clLabels.m_lID); itCache != m_pclDeferredLabelCaches->constEnd())
                pclStrDeferredCache = &itCache.value();
        if (clLabels.m_fValidCache) {
            clOutput = CActionOutput::clFromCache(clLabels.m_clStrCache);
        } else if (pclStrDeferredCache) {
            clOutput = CActionOutput::clFromCache(*pclStrDeferredCache);
        } else {
            // The values are read only when an action runs: a valid cache stands for them.
            CDBVariableParameter& clValues = clPageValues.clOpened();
            CDBCodingParameter& clParameters = *clAction.pclParameters;
            QString clStrBody = clCoding.cStrGetCode();
            ScriptObjects::CScriptObject_Action& clActionObject = CPageScripting::clGet().clAction();
            clActionObject.vSetup(m_pDatabase, m_pclApplicationInterface, &clPresentation, this, &clParameters, &clValues, clLabels.m_lID);
            DoTheVariableCoding(&clPresentation, &clCoding, &clParameters, &clLabels, &clValues, &clStrBody, clTag);
            for (int i = 0; i < CActionOutput::s_iBufferCount; ++i)
                clOutput.m_aclStrBuffers[size_t(i)] = clActionObject.m_clStrOutput[size_t(i)];
            clOutput.m_fClientDbApplet = clActionObject.m_fClientDBApplet;
            // An output the cache cannot hold is evaluated again next time.
            if (clOutput.fFitsCache() && m_pclDeferredLabelCaches) {
                m_pclDeferredLabelCaches->insert(clLabels.m_lID, clOutput.cStrToCache());
            } else if (clOutput.fFitsCache()) {
                clLabels.Edit();
                clLabels.m_fValidCache = true;
                clLabels.m_clStrCache = clOutput.cStrToCache();
                clLabels.Update();
                clLabels.SetBookmark(itLabel.value());
            }
        }
        if (clOutput.m_fClientDbApplet)
            m_fClientDbOnPage = true;
        CPagePlacement::vPlaceOutput(clPage, clTag, clOutput,
                                     clLabels.m_fCreatesNamedAnchor ? cStrVarName2AnchorName(clLabels.m_clStrName) : QString(),
                                     clTemplate.fIsHtmlConform());
    } catch (const CException& e) {
        THROW_KESTRUM_WRAPPED(QStringLiteral("Fehler bei Aktionsausführung \"%1\" für Aktionsmarke \"%2\"")
                                  .arg(clCoding.IsRecord() ? clCoding.m_clStrName : QString(), clTag.cStrGetLabelName()),
                              e);
    }
}
