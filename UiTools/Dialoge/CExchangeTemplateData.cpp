#include "UiTools/Dialoge/CExchangeTemplateData.h"

#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CKestrumRegistryAccess.h"
#include "Applikationen/Kestrum/Datenbank/DB/CDataModelTransaction.h"
#include "Applikationen/Kestrum/Datenbank/DB/SqlLiteral.h"
#include "Applikationen/Kestrum/Datenbank/DBTVariable/CDBTVariable.h"
#include "Applikationen/Kestrum/Datenbank/DBTemplate/CDBTemplate.h"
#include "Applikationen/Kestrum/Datenbank/DBVariable/CDBVariable.h"

#include <QCollator>

#include <algorithm>
#include <memory>
#include <utility>

namespace {

// "ReplaceTemplateSettings": the filters of the exchange of a template.
constexpr int s_iReplaceTemplateSettingId = 30;

} // namespace

CExchangeTemplateData::CExchangeTemplateData(CDBTemplate& clTemplate, long lDocumentId, long lPresentationId)
    : m_clTemplate(clTemplate), m_pclDatabase(clTemplate.m_pDatabase),
      m_pclApplicationInterface(clTemplate.pcGetApplicationInterfaceOfRecord()), m_lDocumentId(lDocumentId),
      m_lPresentationId(lPresentationId)
{
    m_clOldLabels = clReadLabels(m_clTemplate.m_lID, false);
}

CExchangeTemplateData::SLabels CExchangeTemplateData::clReadLabels(long lTemplateId, bool fWithoutFirmlyBound)
{
    CDBTVariable clLabels(m_pclDatabase);
    clLabels.vInit(m_pclDatabase, m_pclApplicationInterface);
    clLabels.vOpen(QStringLiteral("SELECT * FROM TVARIABLE WHERE (TemplateId=%1)%2 ORDER BY Name")
                       .arg(QString::number(lTemplateId), fWithoutFirmlyBound ? QStringLiteral(" AND (BindingMode<>2)") : QString()));
    SLabels clResult;
    for (; !clLabels.IsEOF(); clLabels.MoveNext()) {
        clResult.alIds << clLabels.m_lID;
        clResult.clStrAryNames << clLabels.m_clStrName;
    }
    clLabels.Close();
    return clResult;
}

CExchangeTemplateData::SLabels CExchangeTemplateData::clLabels(long lTemplateId)
{
    return clReadLabels(lTemplateId, false);
}

QList<CExchangeTemplateData::SGroup> CExchangeTemplateData::aclGroups()
{
    std::unique_ptr<CDB> pclGroups = CDB::GetInstanceFromId(DBD_TemplateGroup, m_pclDatabase, m_pclApplicationInterface);
    QList<SGroup> aclGroups;
    if (!pclGroups)
        return aclGroups;
    pclGroups->vOpen();
    for (; !pclGroups->IsEOF(); pclGroups->MoveNext())
        aclGroups.append({pclGroups->GetID(), pclGroups->GetFieldValue(QStringLiteral("Name")).cStrGetText()});
    pclGroups->Close();
    return aclGroups;
}

QList<CExchangeTemplateData::SCandidate> CExchangeTemplateData::aclCandidates(long lGroupId, bool fCountFilter, bool fNameFilter)
{
    CDBTemplate clCandidates(m_pclDatabase);
    clCandidates.vInit(m_pclDatabase, m_pclApplicationInterface);
    QString clStrSql = QStringLiteral("SELECT * FROM TEMPLATE WHERE (ID <> %1) AND (Source LIKE %2)")
                           .arg(QString::number(m_clTemplate.m_lID), cStrSqlTextLiteral(QStringLiteral("*.") + m_clTemplate.cStrExtension()));
    if (lGroupId != 0)
        clStrSql += QStringLiteral(" AND (TemplateGroupId=%1)").arg(lGroupId);
    clCandidates.vOpen(clStrSql);
    QList<SCandidate> aclCandidates;
    for (; !clCandidates.IsEOF(); clCandidates.MoveNext()) {
        if ((fCountFilter || fNameFilter)
            && !CTemplateLabelMapping::fPassesFilters(m_clOldLabels.clStrAryNames, clReadLabels(clCandidates.m_lID, true).clStrAryNames,
                                                      fCountFilter, fNameFilter))
            continue;
        aclCandidates.append({clCandidates.m_lID, clCandidates.m_clStrName, clCandidates.m_clStrDescription, clCandidates.m_clStrSource});
    }
    clCandidates.Close();
    QCollator clCollator;
    clCollator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(aclCandidates.begin(), aclCandidates.end(),
                     [&](const SCandidate& a, const SCandidate& b) { return clCollator.compare(a.clStrName, b.clStrName) < 0; });
    return aclCandidates;
}

QString CExchangeTemplateData::cStrPreviewAddress(const SCandidate& clCandidate) const
{
    const QString clStrPort = m_pclApplicationInterface ? m_pclApplicationInterface->cStrGetPortSuffix('T') : QString();
    return QStringLiteral("http://localhost") + clStrPort + u'/' + clCandidate.clStrSource;
}

QString CExchangeTemplateData::cStrStoredFilters() const
{
    CKestrumRegistryAccess* pclSettings = m_pclApplicationInterface ? m_pclApplicationInterface->m_pclRegistry : nullptr;
    return pclSettings ? pclSettings->cStrGetString(s_iReplaceTemplateSettingId) : QString();
}

void CExchangeTemplateData::vStoreFilters(const QString& clStrFilters)
{
    if (CKestrumRegistryAccess* pclSettings = m_pclApplicationInterface ? m_pclApplicationInterface->m_pclRegistry : nullptr)
        pclSettings->vSetString(s_iReplaceTemplateSettingId, clStrFilters);
}

void CExchangeTemplateData::vExchange(long lCandidateId, const QList<int>& aiMapping)
{
    const SLabels clNewLabels = clLabels(lCandidateId);
    std::unique_ptr<CDB> pclDocuments = CDB::GetInstanceFromId(DBD_Document, m_pclDatabase, m_pclApplicationInterface);
    {
        CDataModelTransaction clTransaction(m_pclDatabase, m_pclApplicationInterface);
        pclDocuments->vOpen(m_lDocumentId != 0 ? QStringLiteral("SELECT * FROM DOCUMENT WHERE ID=%1").arg(m_lDocumentId)
                                               : QStringLiteral("SELECT * FROM DOCUMENT WHERE TemplateId=%1 AND PresentationId=%2")
                                                     .arg(QString::number(m_clTemplate.m_lID), QString::number(m_lPresentationId)));
        QList<long> alDocuments;
        for (; !pclDocuments->IsEOF(); pclDocuments->MoveNext()) {
            alDocuments << pclDocuments->GetID();
            pclDocuments->Edit();
            pclDocuments->SetFieldValue(QStringLiteral("TemplateId"), COleVariant(lCandidateId));
            pclDocuments->Update();
        }
        for (const long lDocumentId : alDocuments) {
            // A document label belongs to the old declaration it was made from,
            // whatever labels the document lacks or holds besides.
            CDBVariable clLabels(m_pclDatabase);
            clLabels.vInit(m_pclDatabase, m_pclApplicationInterface);
            clLabels.vOpen(QStringLiteral("SELECT * FROM VARIABLE WHERE DocumentId=%1 ORDER BY Name").arg(lDocumentId));
            QList<std::pair<long, long>> aclLabels;   // the label and the declaration it was made from
            for (; !clLabels.IsEOF(); clLabels.MoveNext())
                aclLabels.append({clLabels.m_lID, clLabels.m_lTVariableId});
            clLabels.Close();
            QList<long> alPresent;
            for (const auto& [lLabelId, lDeclarationId] : aclLabels) {
                const qsizetype iOld = m_clOldLabels.alIds.indexOf(lDeclarationId);
                const int iNew = iOld >= 0 ? aiMapping.value(int(iOld), CTemplateLabelMapping::s_iIgnore) : CTemplateLabelMapping::s_iIgnore;
                clLabels.vOpen(QStringLiteral("SELECT * FROM VARIABLE WHERE ID=%1").arg(lLabelId));
                if (iNew < 0 || iNew >= clNewLabels.alIds.size() || alPresent.contains(clNewLabels.alIds[iNew])) {
                    clLabels.vDeleteWithDependents();
                } else {
                    clLabels.Edit();
                    clLabels.m_lTVariableId = clNewLabels.alIds[iNew];
                    clLabels.m_clStrName = clNewLabels.clStrAryNames[iNew];
                    clLabels.Update();
                    alPresent << clNewLabels.alIds[iNew];
                }
                clLabels.Close();
            }
            CDBTVariable clDeclarations(m_pclDatabase);
            clDeclarations.vInit(m_pclDatabase, m_pclApplicationInterface);
            clDeclarations.vOpen(QStringLiteral("SELECT * FROM TVARIABLE WHERE TemplateId=%1 ORDER BY Name").arg(lCandidateId));
            for (; !clDeclarations.IsEOF(); clDeclarations.MoveNext())
                if (!alPresent.contains(clDeclarations.m_lID)) {
                    CDBVariable clNew(m_pclDatabase);
                    clNew.vInit(m_pclDatabase, m_pclApplicationInterface);
                    clNew.vOpen(QStringLiteral("SELECT * FROM VARIABLE WHERE ID=0"));
                    clNew.vCreateVariableByDefaults(lDocumentId, clDeclarations);
                    clNew.Close();
                }
            clDeclarations.Close();
        }
        clTransaction.vCommit();
    }
    pclDocuments->Requery();
    if (!pclDocuments->IsEmpty()) {
        pclDocuments->vInvalidateAll();
        pclDocuments->vUpdateInvalideRecords();
    }
    pclDocuments->Close();
    if (m_pclApplicationInterface) {
        m_pclApplicationInterface->vQueueChange(DBD_Template, m_clTemplate.m_lID, KoC_Modified);
        m_pclApplicationInterface->vQueueChange(DBD_Template, lCandidateId, KoC_Modified);
        m_pclApplicationInterface->vSendChanges();
    }
}
