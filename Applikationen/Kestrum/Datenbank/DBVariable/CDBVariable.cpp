// The record class of the action labels placed in documents.
#include "Applikationen/Kestrum/Datenbank/DBVariable/CDBVariable.h"

#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/DB/CDBRecordClassRegistry.h"
#include "Applikationen/Kestrum/Datenbank/DB/DBPopUpIds.h"
#include "Applikationen/Kestrum/Datenbank/DB/SqlLiteral.h"
#include "Applikationen/Kestrum/Datenbank/DB/CDataModelTransaction.h"
#include "Applikationen/Kestrum/Datenbank/DB/CProjectDatabase.h"
#include "Applikationen/Kestrum/Datenbank/DBTVariable/CDBTVariable.h"
#include "Applikationen/Kestrum/Datenbank/DBTemplate/CDBTemplate.h"
#include "Applikationen/Kestrum/Datenbank/DBTemplate/CheckEveryRecord.h"
#include "Applikationen/Kestrum/Datenbank/DBVariable/ActionLabelAnchorName.h"
#include "Applikationen/Kestrum/Datenbank/DBVariable/CActionLabelClipboard.h"
#include "Applikationen/Kestrum/Datenbank/DBVariable/CVariableParameterAdjustment.h"
#include "BasicTools/CInteraction.h"
#include "Exception/CheckReport.h"
#include "Exception/CKestrumException.h"
#include "Platform/Dao/CDaoFieldExchange.h"
#include "Platform/Dao/DaoInfo.h"
#include "Platform/System/MessageBoxTypes.h"

// Keeps one row per label placed in a document: the action it is bound to, whether it makes an
// anchor, and a cached output with its validity flag. Methods that walk many labels open a second
// record set, so this object's position and bound members stay put, whereas toggling and pasting
// edit the current record and therefore need one. A binding travels over the clipboard as a bare
// label id; the action and the values behind it are read from the database only when it is pasted.
// Menu commands enter through DoContextMenuFunction, which sends the changes at its end unless the
// user declines a replacement.
static const CDBRecordClassRegistration<CDBVariable> s_clCDBVariableRegistration(DBD_Variable);

// The record class declares no table, so that the schema check leaves the
// labels alone; a new project database gets the table from here. The cache
// holds eleven output texts, more than a text column takes.
static void vDeclareVariableTable(CTableDeclaration& clTable)
{
    // DoFieldExchange binds these columns by name, so names and types must agree in both places; a
    // column missing here would make the exchange fail on a project database newly built from this
    // declaration.
    clTable.vAddField(QStringLiteral("CodingId"), dbLong, 4, 0);
    clTable.vAddField(QStringLiteral("Name"), dbText, 50, 0);
    clTable.vAddField(QStringLiteral("DocumentId"), dbLong, 4, 0);
    clTable.vAddField(QStringLiteral("TVariableId"), dbLong, 4, 0);
    clTable.vAddField(QStringLiteral("CreatesNamedAnchor"), dbBoolean, 1, 0);
    clTable.vAddField(QStringLiteral("ValidCache"), dbBoolean, 1, 0);
    clTable.vAddField(QStringLiteral("Cache"), dbMemo, 0, 0);
}
static const CProjectDatabasePart s_clVariableTablePart(QStringLiteral("VARIABLE"), &vDeclareVariableTable, nullptr);

CDBVariable::CDBVariable(CDaoDatabase* pclDatabase) : CDB(pclDatabase)
{
    // The field count must equal the number of DFX calls in DoFieldExchange, eight with the ID
    // included. A new column needs both changed together.
    m_eTableId = DBD_Variable;
    m_nFields = 8;
}

QString CDBVariable::GetDefaultSQL()
{
    return QStringLiteral("[VARIABLE]");
}

void CDBVariable::DoFieldExchange(CDaoFieldExchange* pFX)
{
    pFX->SetFieldType(CDaoFieldExchange::outputColumn);
    DFX_Long(pFX, "[ID]", m_lID);
    DFX_Long(pFX, "[CodingId]", m_lCodingId);
    DFX_Text(pFX, "[Name]", m_clStrName);
    DFX_Long(pFX, "[DocumentId]", m_lDocumentId);
    DFX_Long(pFX, "[TVariableId]", m_lTVariableId);
    DFX_Bool(pFX, "[CreatesNamedAnchor]", m_fCreatesNamedAnchor);
    DFX_Bool(pFX, "[ValidCache]", m_fValidCache);
    DFX_Text(pFX, "[Cache]", m_clStrCache);
}

void CDBVariable::vProDelete(MyCArray<long, long>*) {}

// Clears the validity flag on the labels that this set's query selects and leaves their cached
// text in place. A second record set on the same SQL does the walking, so the caller's current
// record does not move, but its own m_fValidCache is not refreshed either. Without an open set and
// a current record nothing happens.
void CDBVariable::vUpdateAll()
{
    if (!IsOpen() || !IsRecord())
        return;
    CDBVariable clLabels(m_pDatabase);
    clLabels.vInit(m_pDatabase, m_pclApplicationInterface);
    clLabels.vOpen(GetSQL());
    for (; !clLabels.IsEOF(); clLabels.MoveNext()) {
        clLabels.Edit();
        clLabels.m_fValidCache = false;
        clLabels.Update();
    }
    clLabels.Close();
}

QString CDBVariable::toString()
{
    if (!IsOpen() || !IsRecord())
        return QStringLiteral("Aktionsmarke (ungültig)\r\n");
    return QStringLiteral("Aktionsmarke \"%1\" (ID : %2)\r\n").arg(m_clStrName, QString::number(m_lID));
}

bool CDBVariable::CheckTableConsistency(CTextOutEdit* pclProtocol, QList<qint64>* pclSkip, bool fSimulate)
{
    // The walk belongs to fCheckEveryRecord; only the name is examined here. The lambda captures
    // by reference, so it sees the name of whatever record is current when it is called.
    return fCheckEveryRecord(*this, m_lID, pclSkip,
                             [&](bool& fConsistent) { EnsureNameIsLegal(pclProtocol, fSimulate, fConsistent, m_clStrName); });
}

// The label starts unbound, with 0 for action and declaration and without parameter values, unlike
// one from vCreateVariableByDefaults. vReadAllVariablenFromDocument joins over TVariableId and so
// lists it only once that column names a declaration.
long CDBVariable::lAddVariable(long lDocumentId, const QString& clStrName)
{
    AddNew();
    m_lCodingId = 0;
    m_lTVariableId = 0;
    m_fCreatesNamedAnchor = false;
    m_fValidCache = false;
    m_clStrCache.clear();
    m_lDocumentId = lDocumentId;
    m_clStrName = clStrName;
    Update();
    // After Update a DAO set is back on the record that was current before AddNew. The jump to the
    // last modified record loads the new row, so that m_lID holds the key the database assigned.
    SetBookmark(GetLastModifiedBookmark());
    return m_lID;
}

void CDBVariable::vReadAllVariablenFromDocument(long lDocumentId, MyCArray<long, long>* pclIds, QStringList* pclNames,
                                                MyCArray<long, long>* pclCodingIds)
{
    if (pclIds)
        pclIds->RemoveAll();
    if (pclNames)
        pclNames->clear();
    if (pclCodingIds)
        pclCodingIds->RemoveAll();
    // The count is that of this object's own set, not of the document's labels: -1 is an error,
    // and 0 ends the call with the lists emptied and no query run.
    const long lCount = GetRecordCount();
    if (lCount == -1)
        THROW_KESTRUM(QStringLiteral("Fehler bei GetRecordCount() in Tabelle m_clDBVariable"));
    if (lCount == 0)
        return;
    CDBVariable clLabels(m_pDatabase);
    clLabels.vInit(m_pDatabase, m_pclApplicationInterface);
    // The join drops labels whose declaration is missing from TVARIABLE. The lists given are
    // filled in one pass, so the same index means the same label in each of them.
    clLabels.vOpen(QStringLiteral("Select A.* From %1 A, TVARIABLE B Where DocumentId = %2 AND B.ID = A.TVariableId Order By B.Position")
                       .arg(GetDefaultSQL(), QString::number(lDocumentId)));
    for (; !clLabels.IsEOF(); clLabels.MoveNext()) {
        if (pclIds)
            pclIds->Add(clLabels.m_lID);
        if (pclNames)
            pclNames->append(clLabels.m_clStrName);
        if (pclCodingIds)
            pclCodingIds->Add(clLabels.m_lCodingId);
    }
    clLabels.Close();
}

void CDBVariable::vCreateVariableByDefaults(long lDocumentId, CDBTVariable& clDeclaration)
{
    // Whatever the binding mode, the label starts with the default action
    // itself, so that its action and the parameter values made for it belong
    // together; a group binding keeps it within the group.
    const long lDefault = clDeclaration.m_lDefaultCodingId;
    // An id of 0 or below is not looked up, and an id whose action is gone counts as missing; both
    // lead to lGetDefaultCodingId(). With a default of 7 and no action 7, the label gets that
    // fallback and no parameter values.
    const bool fDefaultExists = lDefault > 0 && !IsEmptyResult(QStringLiteral("ID=%1").arg(lDefault), DBD_Coding);
    const long lCoding = fDefaultExists ? lDefault : lGetDefaultCodingId();
    AddNew();
    m_clStrName = clDeclaration.m_clStrName;
    m_lDocumentId = lDocumentId;
    m_lTVariableId = clDeclaration.m_lID;
    m_lCodingId = lCoding;
    m_fCreatesNamedAnchor = false;
    m_fValidCache = false;
    m_clStrCache.clear();
    Update();
    if (!fDefaultExists)
        return;
    // vAdjust needs the key of the stored label, and m_lID has it only once the set stands on the
    // new record. After the early return above, the set is still on the record that was current
    // before AddNew.
    SetBookmark(GetLastModifiedBookmark());
    CVariableParameterAdjustment::vAdjust(m_pDatabase, m_pclApplicationInterface, lCoding, m_lID);
}

void CDBVariable::SetToKeineCoding(const QString& clStrCondition, CTextOutEdit*, QList<qint64>* pclCollected, bool fSimulate,
                                   long lPlaceholderId)
{
    // A caller that handles several actions can pass the id in and save this lookup. A database
    // without a "(Keine)" action stops here, before a label has been touched.
    if (lPlaceholderId == 0) {
        CDaoRecordset clPlaceholder(m_pDatabase);
        clPlaceholder.Open(dbOpenSnapshot, QStringLiteral("SELECT ID FROM CODING WHERE (Name = \"(Keine)\")"));
        if (clPlaceholder.IsEOF())
            THROW_KESTRUM(QStringLiteral("\"(Keine)\"-Aktion existiert nicht"));
        lPlaceholderId = static_cast<long>(clPlaceholder.GetFieldValue(0).dGetDouble());
    }
    CDBVariable clLabels(m_pDatabase);
    clLabels.vInit(m_pDatabase, m_pclApplicationInterface);
    clLabels.vOpen(QStringLiteral("SELECT * FROM VARIABLE WHERE %1").arg(clStrCondition));
    std::unique_ptr<CDB> pclDocuments = GetInstanceFromId(DBD_Document);
    for (; !clLabels.IsEOF(); clLabels.MoveNext()) {
        if (!fSimulate) {
            clLabels.Edit();
            clLabels.m_lCodingId = lPlaceholderId;
            clLabels.Update();
        }
        // Values are collected in both modes, so a simulation lists the same keys as a real run;
        // the rows themselves stay in the table. The contains test keeps a key single when the
        // list already has it from an earlier call.
        CDaoRecordset clValues(m_pDatabase);
        clValues.Open(dbOpenSnapshot, QStringLiteral("SELECT ID FROM VARIABLEPARAMETER WHERE (VariableId = %1)").arg(clLabels.m_lID));
        for (; !clValues.IsEOF(); clValues.MoveNext()) {
            const qint64 i64Key = Int64Key(DBD_VariableParameter, static_cast<long>(clValues.GetFieldValue(0).dGetDouble()));
            if (pclCollected && !pclCollected->contains(i64Key))
                pclCollected->append(i64Key);
        }
        if (!fSimulate && pclDocuments)
            pclDocuments->vInvalidateWithDependents(clLabels.m_lDocumentId);
    }
    clLabels.Close();
}

// The page kind belongs to the template, which is reached from m_lDocumentId through
// Document.TemplateId. A missing document or template gives no record and so the answer false,
// while a database error is thrown on with its cause wrapped in.
bool CDBVariable::fCanCreateAnchor()
{
    try {
        CDBTemplate clTemplate(m_pDatabase);
        clTemplate.vInit(m_pDatabase, m_pclApplicationInterface);
        clTemplate.vOpen(QStringLiteral("SELECT * FROM TEMPLATE WHERE (ID = ANY (SELECT TemplateId FROM Document WHERE (ID = %1)))")
                             .arg(m_lDocumentId));
        const bool fHtml = clTemplate.IsRecord() && clTemplate.fIsHtmlConform();
        clTemplate.Close();
        return fHtml;
    } catch (const CException& e) {
        THROW_KESTRUM_WRAPPED(QStringLiteral("Fehler beim Ermitteln der Anchorfähigkeit einer Aktionsmarke"), e);
    }
}

// Since only the id goes out, the target later receives the action and values this label has at
// the time of pasting, not those it had when it was copied.
void CDBVariable::vCopyBindingToClipboard(CClipboard& clClipboard)
{
    CActionLabelClipboard::fCopyBinding(clClipboard, m_lID);
}

std::unique_ptr<CDB> CDBVariable::pclOpenParameterValues(long lVariableId)
{
    std::unique_ptr<CDB> pclValues = GetInstanceFromId(DBD_VariableParameter);
    if (pclValues)
        pclValues->vOpen(QStringLiteral("SELECT * FROM %1 WHERE VariableId=%2").arg(pclValues->GetDefaultSQL(), QString::number(lVariableId)));
    return pclValues;
}

bool CDBVariable::fLabelExists(long lId)
{
    return !IsEmptyResult(QStringLiteral("ID=%1").arg(lId), DBD_Variable);
}

bool CDBVariable::bCanInsertBinding(const CClipboard& clClipboard)
{
    const long lSource = CActionLabelClipboard::lGetIdFromClipboard(clClipboard);
    // The comparison of ids comes first, so the database is asked only when the clipboard names a
    // label that could be pasted here at all.
    return CActionLabelClipboard::fIsPastableOnto(lSource, m_lID) && fLabelExists(lSource);
}

// Runs in three stages: checks that may return without a change, the replacement inside one
// transaction, and the regeneration of the page. It repeats the tests of bCanInsertBinding,
// because clipboard and database may have changed since the menu was built.
void CDBVariable::vReplaceBindingByClipboard(const CClipboard& clClipboard)
{
    const long lSource = CActionLabelClipboard::lGetIdFromClipboard(clClipboard);
    if (!CActionLabelClipboard::fIsPastableOnto(lSource, m_lID))
        return;
    CDBVariable clSource(m_pDatabase);
    clSource.vInit(m_pDatabase, m_pclApplicationInterface);
    clSource.vOpen(QStringLiteral("SELECT * FROM %1 WHERE ID=%2").arg(GetDefaultSQL(), QString::number(lSource)));
    if (!clSource.IsRecord())
        return;
    // Without the record class of parameter values a binding cannot be
    // copied whole; half a binding (the action without its values) must not
    // stay behind either.
    std::unique_ptr<CDB> pclOwn = pclOpenParameterValues(m_lID);
    if (!pclOwn)
        return;
    // From here the writes belong together: old values removed, action replaced, new values
    // appended. vCommit stands after the last of them, so an exception on the way skips it.
    CDataModelTransaction clTransaction(m_pDatabase, m_pclApplicationInterface);
    pclOwn->vDeleteAllWithDependents(true, nullptr);
    pclOwn->Close();

    Edit();
    m_lCodingId = clSource.m_lCodingId;
    Update();

    std::unique_ptr<CDB> pclFrom = pclOpenParameterValues(lSource);
    std::unique_ptr<CDB> pclTo = GetInstanceFromId(DBD_VariableParameter);
    // This set serves only for appending; nothing is read from it. Neither set is tested for null,
    // as the same record class has already yielded pclOwn.
    pclTo->vOpen(QStringLiteral("SELECT * FROM %1 WHERE ID=0").arg(pclTo->GetDefaultSQL()));
    for (; !pclFrom->IsEOF(); pclFrom->MoveNext()) {
        pclTo->AddNew();
        // Every column but the key and the owner.
        for (short i = 0; i < pclFrom->GetFieldCount(); ++i) {
            // Columns are copied by name, so one added to the table later is taken along without a
            // change here. ID is left out because the new row needs its own key, and VariableId is
            // supplied after the loop with this label's id.
            CDaoFieldInfo clInfo;
            pclFrom->GetFieldInfo(i, clInfo);
            if (clInfo.m_strName.compare(QLatin1String("ID"), Qt::CaseInsensitive) != 0
                && clInfo.m_strName.compare(QLatin1String("VariableId"), Qt::CaseInsensitive) != 0)
                pclTo->SetFieldValue(clInfo.m_strName, pclFrom->GetFieldValue(i));
        }
        pclTo->SetFieldValue(QStringLiteral("VariableId"), COleVariant(m_lID));
        pclTo->Update();
    }
    pclFrom->Close();
    pclTo->Close();
    clTransaction.vCommit();
    // Invalidation follows the commit, so that the page is regenerated from the stored new
    // binding.
    vInvalidateWithDependents();
    vUpdateInvalideRecords();
}

void CDBVariable::vToggleNamedAnchor()
{
    Edit();
    m_fCreatesNamedAnchor = !m_fCreatesNamedAnchor;
    Update();
    if (!m_fCreatesNamedAnchor) {
        // Document parameters that jump to this anchor would lead nowhere.
        constexpr int iDocumentLink = 8;
        // The 8 is the type called CPT_Dokument in CDBVariableParameter.cpp. Such a value holds a
        // jump as "#" followed by the anchor name made from the label's name, and the query wants
        // the whole value to match.
        std::unique_ptr<CDB> pclLinks = GetInstanceFromId(DBD_VariableParameter);
        if (pclLinks)
            pclLinks->vOpen(QStringLiteral("SELECT * FROM VARIABLEPARAMETER WHERE (Type = %1) AND (DocumentId <> 0) AND (Value = %2)")
                            .arg(QString::number(iDocumentLink), cStrSqlTextLiteral(u'#' + cStrVarName2AnchorName(m_clStrName))));
        for (; pclLinks && !pclLinks->IsEOF(); pclLinks->MoveNext()) {
            pclLinks->Edit();
            // Stored as the record classes store an empty text: as NULL.
            pclLinks->SetFieldValue(QStringLiteral("Value"), COleVariant::Null());
            // With the bound members marked clean, Update writes only the NULL set directly on the
            // record and does not put the old text back.
            pclLinks->SetFieldDirty(nullptr, false);
            pclLinks->Update();
        }
    }
    vInvalidateAllWithDependents();
    vUpdateInvalideRecords();
}

std::unique_ptr<CMenu> CDBVariable::GetContextMenu(bool fProbe)
{
    auto pclMenu = std::make_unique<CMenu>();
    if (fProbe)
        return pclMenu;
    // Gray means that the page is not HTML; otherwise the check mark shows the stored state. A
    // probe has already returned with an empty menu, which spares it the template lookup and the
    // other queries.
    unsigned uiAnchor = MF_GRAYED;
    if (fCanCreateAnchor())
        uiAnchor = m_fCreatesNamedAnchor ? MF_CHECKED : MF_UNCHECKED;
    KESTRUM_CHECK(pclMenu->AppendMenu(MF_STRING | uiAnchor, DB_PopUpId_CreatesNamedAnchor, QStringLiteral("&referenzierbar")));
    KESTRUM_CHECK(pclMenu->AppendMenu(MF_STRING | (CheckDataviewMapping(0, 0, 0, m_lID) ? MF_ENABLED : MF_GRAYED),
                                      DB_PopUpId_DataviewMapping, QStringLiteral("Daten&basis ändern...")));
    KESTRUM_CHECK(pclMenu->AppendMenu(MF_SEPARATOR));
    const CClipboard* pclClipboard = CInteraction::instance().pclGetClipboard();
    const bool fCanInsert = pclClipboard && bCanInsertBinding(*pclClipboard);
    KESTRUM_CHECK(pclMenu->AppendMenu(MF_STRING | (fCanInsert ? MF_ENABLED : MF_GRAYED), DB_PopUpId_Insert,
                                      QStringLiteral("Verknüpfung &einfügen")));
    KESTRUM_CHECK(pclMenu->AppendMenu(MF_STRING, DB_PopUpId_Copy, QStringLiteral("Verknüpfung k&opieren")));
    AddGotoFunctions(pclMenu.get(), DBD_Coding, m_lCodingId, QStringLiteral(" (Aktion)"));
    return pclMenu;
}

void CDBVariable::DoContextMenuFunction(int iCommand, QObject* pclParent)
{
    // Commands act on the first record of the set, wherever it stood before. MoveFirst throws on
    // an empty DAO set, hence the test.
    if (!IsEmpty())
        MoveFirst();
    CClipboard* pclClipboard = CInteraction::instance().pclGetClipboard();
    switch (iCommand) {
    case DB_PopUpId_Insert:
        // The question is put only when a binding other than the default action would be lost. Any
        // answer but Yes leaves the method at once, without the sending of changes at its end.
        if (m_lCodingId != lGetDefaultCodingId()
            && CInteraction::instance().iMessageBox(QStringLiteral("Wollen Sie die aktuelle Aktionsmarkenverknüpfung wirklich ersetzen?"),
                                                    MB_YESNO | MB_ICONQUESTION, QStringLiteral("Aktionsmarkenverknüpfung einfügen"))
                   != IDYES)
            return;
        if (pclClipboard)
            vReplaceBindingByClipboard(*pclClipboard);
        break;
    case DB_PopUpId_Copy:
        if (pclClipboard)
            vCopyBindingToClipboard(*pclClipboard);
        if (m_pclApplicationInterface)
            m_pclApplicationInterface->vNotifyChange(DBD_Variable, m_lID, KoC_Modified);
        break;
    case DB_PopUpId_DataviewMapping:
        DoDataviewMapping(0, 0, 0, m_lID, pclParent);
        break;
    case DB_PopUpId_GotoProperty:
        GotoManager(QStringLiteral("Eigenschaften"), DBD_Coding, m_lCodingId, DBD_Last, 0);
        break;
    case DB_PopUpId_GotoDefinition:
        GotoManager(QStringLiteral("Actiondesk"), DBD_Coding, m_lCodingId, DBD_Last, 0);
        break;
    case DB_PopUpId_CreatesNamedAnchor:
        vToggleNamedAnchor();
        break;
    default:
        break;
    }
    vSendChangesUnlessInTransaction(m_pclApplicationInterface);
}
