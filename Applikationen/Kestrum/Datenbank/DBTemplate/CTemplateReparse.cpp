// The reparse of a template.
#include "Applikationen/Kestrum/Datenbank/DBTemplate/CTemplateReparse.h"

#include "Applikationen/Kestrum/Applikation/HTMLLexer/CHTMLDocument.h"
#include "Applikationen/Kestrum/Applikation/HTMLLexer/CHTMLObject.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/DB/CDataModelTransaction.h"
#include "Applikationen/Kestrum/Datenbank/DB/SqlLiteral.h"
#include "Applikationen/Kestrum/Datenbank/DBTVariable/CDBTVariable.h"
#include "Applikationen/Kestrum/Datenbank/DBTemplate/CDBTemplate.h"
#include "Applikationen/Kestrum/Datenbank/DBTemplate/CTemplateLabelPlan.h"
#include "Applikationen/Kestrum/Datenbank/DBTemplate/CTemplateResources.h"
#include "Applikationen/Kestrum/Datenbank/DBVariable/CDBVariable.h"
#include "Exception/CKestrumException.h"
#include "Platform/Dao/CDaoDatabase.h"
#include "Platform/Dao/CDaoRecordset.h"
#include "Platform/System/CException.h"
#include "Platform/System/MessageBoxTypes.h"

#include <map>

// Brings a template's label rows, the labels of its documents and its HTML file into agreement
// after the file has changed. The run takes a document already parsed or loads one, collects the
// action labels with their positions and default actions, and hands them with the present rows to
// CTemplateLabelPlan. The plan's steps are then carried out in their order, and documents get
// labels created or rebound where a step asks for it. File and rows belong together: the IDs are
// written back and the file is saved inside the open transaction, and the commit comes last.
void CTemplateReparse::vRun(CHTMLDocument* pclDocument)
{
    // Declared outside the if so that a document loaded here lives until the run ends. A document
    // passed in stays the caller's.
    std::unique_ptr<CHTMLDocument> pclOwn;
    if (!pclDocument) {
        pclOwn = std::make_unique<CHTMLDocument>(m_clTemplate.fIsHtmlConform());
        // The document has told the user why it could not be read.
        if (!pclOwn->fLoad(m_clTemplate.cStrSourcePath()))
            return;
        pclDocument = pclOwn.get();
    }
    try {
        vSynchronise(*pclDocument);
    } catch (CException& e) {
        // By now vSynchronise has been unwound and its transaction object is gone. Other exception
        // types pass through to the caller.
        if (CApplikationInterface* pclInterface = m_clTemplate.pcGetApplicationInterfaceOfRecord())
            pclInterface->vCompleteDaoException(e);
        const CKestrumException clReport(QStringLiteral("Fehler bei Änderungserfassung der Vorlage \"%1\"").arg(m_clTemplate.m_clStrName), e);
        clReport.ReportError(MB_OK | MB_ICONHAND);
    }
}

void CTemplateReparse::vFindDefaultAction(const QString& clStrName, long& lCodingId, long& lCodingGroupId)
{
    // Both ids are cleared first, so an empty name and a name without a CODING row both give 0 and
    // 0, which the plan takes as no default action.
    lCodingId = 0;
    lCodingGroupId = 0;
    if (clStrName.isEmpty())
        return;
    CDaoRecordset clAction(m_clTemplate.m_pDatabase);
    clAction.Open(dbOpenSnapshot,
                  QStringLiteral("SELECT ID, CodingGroupId FROM CODING WHERE Name = %1").arg(cStrSqlTextLiteral(clStrName)));
    if (clAction.IsEOF())
        return;
    lCodingId = static_cast<long>(clAction.GetFieldValue(0).dGetDouble());
    lCodingGroupId = static_cast<long>(clAction.GetFieldValue(1).dGetDouble());
}

// clDeclaration must stand on the saved row, because its id and default action are used for every
// document of the template.
void CTemplateReparse::vBindDocuments(CDBTVariable& clDeclaration, bool fNewLabel)
{
    CDaoDatabase* pclDatabase = m_clTemplate.m_pDatabase;
    CApplikationInterface* pclInterface = m_clTemplate.pcGetApplicationInterfaceOfRecord();
    CDaoRecordset clDocuments(pclDatabase);
    clDocuments.Open(dbOpenSnapshot, QStringLiteral("SELECT ID FROM DOCUMENT WHERE TemplateId=%1").arg(m_clTemplate.m_lID));
    for (; !clDocuments.IsEOF(); clDocuments.MoveNext()) {
        const long lDocumentId = static_cast<long>(clDocuments.GetFieldValue(0).dGetDouble());
        CDBVariable clLabel(pclDatabase);
        clLabel.vInit(pclDatabase, pclInterface);
        if (!fNewLabel) {
            // A stricter binding: a label bound to another action than the
            // default starts again from the defaults.
            clLabel.vOpen(QStringLiteral("SELECT * FROM %1 WHERE TVariableId=%2 AND DocumentId=%3")
                              .arg(clLabel.GetDefaultSQL(), QString::number(clDeclaration.m_lID), QString::number(lDocumentId)));
            // With default action 7, a label bound to 7 is kept and one bound to 9 is deleted and
            // created again. With default 0 the comparison is skipped, so any label found is
            // created again. A document without this label is passed over, not given one.
            if (!clLabel.IsRecord() || (clDeclaration.m_lDefaultCodingId > 0 && clLabel.m_lCodingId == clDeclaration.m_lDefaultCodingId))
                continue;
            clLabel.vDeleteWithDependents();
            clLabel.Close();
        }
        // Both paths arrive with clLabel closed: a new label has not opened it yet, and a rebind
        // closed it after deleting.
        clLabel.vOpen(QStringLiteral("SELECT * FROM %1 WHERE ID=0").arg(clLabel.GetDefaultSQL()));
        clLabel.vCreateVariableByDefaults(lDocumentId, clDeclaration);
        clLabel.Close();
    }
}

void CTemplateReparse::vSynchronise(CHTMLDocument& clDocument)
{
    CDaoDatabase* pclDatabase = m_clTemplate.m_pDatabase;
    CApplikationInterface* pclInterface = m_clTemplate.pcGetApplicationInterfaceOfRecord();
    const long lTemplateId = m_clTemplate.m_lID;

    // Positions are offsets in the text as it was read, so they are taken
    // before the names change.
    CHTMLObjectArray aclLabels;
    clDocument.vGetActionLabels(aclLabels);
    std::vector<long> alPositions;
    // Entry i belongs to aclLabels[i]. The list is not fetched again after the names are
    // normalised, so the indexes still match below.
    for (const CHTMLObject* pclLabel : aclLabels)
        alPositions.push_back(static_cast<long>(clDocument.iGetTextOffset(*pclLabel)));
    clDocument.vNormalizeActionLabelNames();

    std::vector<CTemplateLabelPlan::SLabel> aLabels;
    for (qsizetype i = 0; i < aclLabels.size(); ++i) {
        const CHTMLObject& clLabel = *aclLabels[i];
        CTemplateLabelPlan::SLabel clEntry;
        clEntry.cStrValueName = clLabel.cStrGetLabelValue();
        clEntry.cStrIdName = clLabel.cStrGetLabelName();
        clEntry.cStrBinding = clLabel.cStrGetBinding();
        clEntry.lPosition = alPositions[size_t(i)];
        vFindDefaultAction(clLabel.cStrGetDefaultAction(), clEntry.lDefaultCodingId, clEntry.lDefaultCodingGroupId);
        aLabels.push_back(clEntry);
    }

    // Leaving by the return after a failed save, or by an exception, skips the commit at the end.
    CDataModelTransaction clTransaction(pclDatabase, pclInterface);
    CTemplateResources(m_clTemplate).vRegisterObjectResources(clDocument);
    CDBTVariable clRows(pclDatabase);
    clRows.vInit(pclDatabase, pclInterface);
    std::vector<CTemplateLabelPlan::SRow> aRows;
    clRows.vOpen(QStringLiteral("SELECT * FROM %1 WHERE TemplateId=%2").arg(clRows.GetDefaultSQL(), QString::number(lTemplateId)));
    for (; !clRows.IsEOF(); clRows.MoveNext())
        aRows.push_back({clRows.m_lID, clRows.m_clStrName, clRows.m_lBindingMode, clRows.m_lDefaultCodingId,
                         clRows.m_lDefaultCodingGroupId, clRows.m_lPosition});
    // The plan works on copies in memory, so this recordset can be closed before the steps change
    // the table.
    clRows.Close();

    const CTemplateLabelPlan clPlan(std::move(aRows), aLabels);
    std::map<long, long> aAppendedIds;   // placeholder id to the id the row got
    for (const CTemplateLabelPlan::SStep& clStep : clPlan.aGetSteps()) {
        // A later step can refer to a row appended in this run. Say "Summe" at 40 and "SUMME" at
        // 90 are both new with equal bindings: the plan goes from last to first and appends
        // "SUMME" as -1, then finds that row for "Summe" regardless of case and asks for position
        // 40 on -1. The map turns -1 into the real id.
        const auto itAppended = aAppendedIds.find(clStep.lId);
        const long lId = itAppended == aAppendedIds.end() ? clStep.lId : itAppended->second;
        CDBTVariable clRow(pclDatabase);
        clRow.vInit(pclDatabase, pclInterface);
        clRow.vOpen(QStringLiteral("SELECT * FROM %1 WHERE ID=%2").arg(clRow.GetDefaultSQL(), QString::number(lId)));
        using Kind = CTemplateLabelPlan::StepKind;
        switch (clStep.eKind) {
        case Kind::Delete:
            clRow.vDeleteWithDependents();
            break;
        case Kind::Rename:
            clRow.vRename(clStep.clRow.cStrName);
            break;
        case Kind::Append:
            clRow.AddNew();
            clRow.m_clStrName = clStep.clRow.cStrName;
            clRow.m_lTemplateId = lTemplateId;
            [[fallthrough]];
        case Kind::Write:
            // An append falls through to here with its AddNew pending, and Edit would discard that
            // new record.
            if (clStep.eKind == Kind::Write)
                clRow.Edit();
            clRow.m_lBindingMode = clStep.clRow.lBindingMode;
            clRow.m_lDefaultCodingId = clStep.clRow.lDefaultCodingId;
            clRow.m_lDefaultCodingGroupId = clStep.clRow.lDefaultCodingGroupId;
            clRow.m_lPosition = clStep.clRow.lPosition;
            clRow.Update();
            if (clStep.eKind == Kind::Append) {
                // After AddNew and Update, DAO does not make the new record current. Without this
                // move m_lID would not be the new row's id, which both the map and vBindDocuments
                // need.
                clRow.SetBookmark(clRow.GetLastModifiedBookmark());
                aAppendedIds[clStep.lId] = clRow.m_lID;
            }
            if (clStep.fNewLabel || clStep.fRebind)
                vBindDocuments(clRow, clStep.fNewLabel);
            break;
        case Kind::WritePosition:
            clRow.Edit();
            clRow.m_lPosition = clStep.clRow.lPosition;
            clRow.Update();
            break;
        }
        clRow.Close();
    }

    // Labels whose output reads the label's own attributes are generated anew.
    pclDatabase->Execute(QStringLiteral("UPDATE VARIABLE SET ValidCache = False WHERE DocumentId=ANY(SELECT ID FROM DOCUMENT "
                                        "WHERE TemplateId=%1) AND CodingId=ANY(SELECT ID FROM CODING WHERE "
                                        "DependsOnActionLabelAttributes=True)")
                             .arg(lTemplateId));

    // A label whose ID already names it keeps its tag as written.
    for (CHTMLObject* pclLabel : aclLabels) {
        // The ID keeps the saved name for the next reparse. If "ATV_Preis" stands beside the
        // caption "Kosten", the plan sees a rename and not a new label.
        const QString clStrId = QStringLiteral("ATV_%1").arg(pclLabel->cStrGetLabelValue());
        QString clStrHas;
        if (!pclLabel->fGetAttribute(QStringLiteral("ID"), clStrHas) || clStrHas != clStrId)
            pclLabel->vSetAttribute(QStringLiteral("ID"), u'"' + clStrId + u'"');
    }
    // The file is written before the rows are committed: when it cannot be
    // written (the document has told the user), the rows go back with it.
    if (!clDocument.fSave(m_clTemplate.cStrSourcePath()))
        return;
    if (pclInterface)
        pclInterface->vNotifyChange(DBD_Template, lTemplateId, KoC_Modified);
    clTransaction.vCommit();
}
