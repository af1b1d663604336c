// The tag link view's values: the rows of the label's parameters built from
// the records, their defaults, their validation with the rebuild of
// indexed rows, and the write back in one transaction.
#include "Applikationen/Kestrum/Manager/Taglinker/CTaglinkerView.h"

#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/DB/CDataModelTransaction.h"
#include "Applikationen/Kestrum/Datenbank/DB/SqlLiteral.h"
#include "Applikationen/Kestrum/Datenbank/DBCoding/CDBCodingParameter.h"
#include "Applikationen/Kestrum/Datenbank/DBResource/CDBResource.h"
#include "Applikationen/Kestrum/Datenbank/DBResource/CDBResourceGroup.h"
#include "Applikationen/Kestrum/Datenbank/DBSelection/CDBSelectionTypeHandler.h"
#include "Applikationen/Kestrum/Datenbank/DBSourceTable/CDBSourceTable.h"
#include "Applikationen/Kestrum/Datenbank/DBSystem/CDBSystem.h"
#include "Applikationen/Kestrum/Datenbank/DBVariable/CDBVariable.h"
#include "Applikationen/Kestrum/Datenbank/DBVariable/CDBVariableParameter.h"
#include "Applikationen/Kestrum/Manager/Taglinker/CColorRow.h"
#include "Applikationen/Kestrum/Manager/Taglinker/CDataViewRow.h"
#include "Applikationen/Kestrum/Manager/Taglinker/CDocumentRow.h"
#include "Applikationen/Kestrum/Manager/Taglinker/CFieldMaskRow.h"
#include "Applikationen/Kestrum/Manager/Taglinker/CFloatRow.h"
#include "Applikationen/Kestrum/Manager/Taglinker/CIndexRow.h"
#include "Applikationen/Kestrum/Manager/Taglinker/CMultiSelectionRow.h"
#include "Applikationen/Kestrum/Manager/Taglinker/CNumberRow.h"
#include "Applikationen/Kestrum/Manager/Taglinker/CResourceGroupRow.h"
#include "Applikationen/Kestrum/Manager/Taglinker/CResourceRow.h"
#include "Applikationen/Kestrum/Manager/Taglinker/CSelectionRow.h"
#include "Applikationen/Kestrum/Manager/Taglinker/CTagPropertyList.h"
#include "Applikationen/Kestrum/Manager/Taglinker/CTextRow.h"
#include "Applikationen/Kestrum/Manager/Taglinker/DocumentChoices.h"
#include "Applikationen/Kestrum/Manager/Taglinker/TagParameterValues.h"
#include "Applikationen/Kestrum/Manager/Taglinker/TagRowWalk.h"
#include "Exception/CKestrumException.h"

#include <QRadioButton>

namespace {

// Opens the set read-only once per load; a failure gets the opener's text.
template <class TOpen>
void vOpenOnce(bool& fOpened, CDB& clRecords, const char* pszFailure, TOpen&& fnOpen)
{
    // The flag belongs to the caller and is set only after a successful open, so a failed open is
    // tried again on the next call.
    if (fOpened)
        return;
    try {
        // The flag may be false while the set is still open; it is closed first so that fnOpen
        // starts from a closed set.
        if (clRecords.IsOpen())
            clRecords.Close();
        fnOpen();
        fOpened = true;
    } catch (const CException& clException) {
        // The failure texts hold umlauts and are decoded as UTF-8, so the literals passed in must
        // be UTF-8 as well.
        THROW_KESTRUM_WRAPPED(QString::fromUtf8(pszFailure), clException);
    }
}

// What an indexed row takes over from the Index parameter that governs it: the name as its link,
// group and position for its place in the list.
struct SIndexParameter {
    QString clStrName;
    QString clStrGroup;
    long lPosition = 0;
};

// Looks up the governing parameter through a record object of its own, so the caller's position in
// m_pclParameters does not move. If no record has the ID, the result has an empty name, which the
// callers treat as "not indexed".
SIndexParameter clIndexParameter(CDaoDatabase* pclDatabase, long lIndexedBy)
{
    CDBCodingParameter clIndex(pclDatabase);
    clIndex.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM CODINGPARAMETER WHERE (ID = %1)").arg(lIndexedBy), dbReadOnly);
    SIndexParameter clResult;
    if (clIndex.IsRecord())
        clResult = {clIndex.m_clStrName, clIndex.m_clStrGroup, clIndex.m_lPosition};
    clIndex.Close();
    return clResult;
}

} // namespace

// Rebuilds the list from the records: one row per stored value, a default row where a plain
// parameter has none, then the validation, which fills up the indexed rows. That last step reads
// m_lCodingId and not lCodingId, so both must name the same action when this is called.
void CTaglinkerView::vFillPropertyList(long lCodingId)
{
    try {
        m_pclPropertyList->DeleteAllItems();
        m_pclPropertyList->vSetImageSize(20);
        m_pclParameters->Open(dbOpenDynaset, QStringLiteral("SELECT * FROM CODINGPARAMETER WHERE (CodingId = %1)").arg(lCodingId),
                              dbReadOnly);
        // The order by ID matters: the index of an indexed value is not read from its record but
        // counted in this order.
        m_pclValues->Open(dbOpenDynaset,
                          QStringLiteral("SELECT * FROM VARIABLEPARAMETER WHERE (VariableId = %1) ORDER BY ID").arg(m_lVariableId),
                          dbReadOnly);
        for (; m_pclParameters->IsRecord(); m_pclParameters->MoveNext()) {
            const QString clStrIndexName =
                m_pclParameters->m_lIndexedBy != 0 ? clIndexParameter(m_pclDaoDatabase, m_pclParameters->m_lIndexedBy).clStrName : QString();
            const QString clStrCriteria = QStringLiteral("CodingParameterId = %1").arg(m_pclParameters->m_lID);
            int iIndex = 0;
            // Numbers the values of one parameter as they are found: three records for the same
            // parameter become rows with index 0, 1 and 2.
            for (bool fFound = m_pclValues->FindFirst(clStrCriteria); fFound; fFound = m_pclValues->FindNext(clStrCriteria)) {
                const CIPCValue clValue =
                    TagParameterValues::clRead(m_pclParameters->m_lType, *m_pclValues, m_pclParameters->m_clStrProperties);
                vAddParameterRow(*m_pclParameters, clValue, clStrIndexName, iIndex++);
            }
            // An indexed parameter without values gets no row here, since the number of its rows
            // depends on the Index row; ValidateData below adds them.
            if (iIndex == 0 && m_pclParameters->m_lIndexedBy == 0) {
                CIPCValue clDefault{QString()};
                vGetDefaultValue(m_pclParameters.get(), &clDefault);
                vAddParameterRow(*m_pclParameters, clDefault, QString(), 0);
            }
        }
        if (m_pclPropertyList->iGetRowCount() > 0) {
            // Runs after the loop, so that the rows of parameters read later than the data view
            // are already in the list.
            for (int i = 0; i < m_pclPropertyList->iGetRowCount(); ++i)
                if (auto* pclDataView = qobject_cast<CDataViewRow*>(m_pclPropertyList->pGetRow(i)))
                    pclDataView->vUpdateFieldMasks(pclDataView->clGetValue().iGetInt());
            m_pclPropertyList->setCurrentIndex(m_pclPropertyList->model()->index(0, 0));
            m_pclPropertyList->vAutoSizeColumns();
            // False as the first argument sorts by categories; the two radio buttons are set to
            // show the same order.
            m_pclPropertyList->vSort(false, true);
            m_pclAlphabetical->setChecked(false);
            m_pclByCategories->setChecked(true);
        }
        vCloseRecordObjects();
        // With the rebuild switched on, each valid Index row gets the rows it asks for. An Index
        // of 2 without stored values ends up with default rows 0 and 1 for each parameter it
        // governs.
        ValidateData(nullptr, true);
        m_pclPropertyList->vUpdateDependents();
    } catch (const CException& clException) {
        vCloseRecordObjects();
        THROW_KESTRUM_WRAPPED(QStringLiteral("Fehler beim Aktualisieren der EigenschaftsListe"), clException);
    }
}

// Tests each set on its own because it is also called from error handlers, where perhaps only one
// of them had been opened.
void CTaglinkerView::vCloseRecordObjects()
{
    if (m_pclParameters->IsOpen())
        m_pclParameters->Close();
    if (m_pclValues->IsOpen())
        m_pclValues->Close();
}

// Changes the value passed in according to the parameter's type. Types without a case of their own
// take the stored default text if they lie between CPT_Text and CPT_Mehrfachauswahl; outside that
// range the caller's value stays, so callers pass in a prepared empty one.
void CTaglinkerView::vGetDefaultValue(CDBCodingParameter* pclParameter, CIPCValue* pclValue)
{
    switch (pclParameter->m_lType) {
    case CPT_Auswahl: {
        CDBSelectionTypeHandler clHandler;
        clHandler.vInit(pclParameter->m_pDatabase, pclParameter->pcGetApplicationInterfaceOfRecord());
        clHandler.vSetCodingPara(&pclParameter->m_clStrProperties);
        // For a multiple selection the default is a number made from the handler's minimum
        // selection, and no display text is set; a single selection has a default value and a text
        // to show for it.
        if (clHandler.m_fMultiSel) {
            pclValue->vSetInt(static_cast<int>(TagParameterValues::ulLowBits(clHandler.m_iMinSel)));
        } else {
            QString clStrDisplay;
            *pclValue = CIPCValue(clHandler.clStrGetDefaultParaValue(&clStrDisplay));
            // If the handler reports a reason, it is displayed in place of the default's text.
            pclValue->vSetDisplayText(clHandler.m_clStrReason.isEmpty() ? clStrDisplay : clHandler.m_clStrReason);
        }
        break;
    }
    case CPT_Datensicht:
    case CPT_Ressourcengruppe:
        // ID 0 stands for no data view or no resource group, and the display text says so.
        pclValue->vSetInt(0);
        pclValue->vSetDisplayText(QStringLiteral("(Keine)"));
        break;
    case CPT_Index:
        // The minimum amount is also the number of rows that vRebuildIndexedRows creates for each
        // governed parameter as long as the user has not changed the Index.
        pclValue->vSetInt(CDBCodingParameter::GetPropertyAsInt(pclParameter->m_clStrProperties, QStringLiteral("minamount")));
        break;
    case CPT_Mehrfachauswahl:
        // Only the part of the properties before the first semicolon counts: "2;..." passes 2 to
        // ulLowBits, and text that is not a number passes 0.
        pclValue->vSetInt(static_cast<int>(TagParameterValues::ulLowBits(
            QStringView(pclParameter->m_clStrProperties).left(pclParameter->m_clStrProperties.indexOf(u';')).toInt())));
        break;
    // Type 7 keeps the value the caller passed in; the parameter's default text is not read for
    // it.
    case 7:
        break;
    default:
        if (pclParameter->m_lType >= CPT_Text && pclParameter->m_lType <= CPT_Mehrfachauswahl)
            *pclValue = CIPCValue(pclParameter->m_clStrDefaultValue);
        break;
    }
}

// Collects the arguments common to the row classes, creates the row that fits the parameter type
// and hands it to the list. A non-empty clStrIndexName marks the row as one of several governed by
// an Index row, with iIndex as its number among them.
void CTaglinkerView::vAddParameterRow(CDBCodingParameter& clParameter, const CIPCValue& clValue, const QString& clStrIndexName,
                                      int iIndex)
{
    SParameterRowArgs clArgs;
    clArgs.pclDatabase = m_pclDaoDatabase;
    clArgs.clStrName = clParameter.m_clStrName;
    clArgs.clStrGroup = clParameter.m_clStrGroup;
    clArgs.iPosition = static_cast<int>(clParameter.m_lPosition);
    int iSecondPosition = 0;
    // An indexed row sorts at the place of its Index parameter, and its own position only orders
    // it there. With the Index at position 4 and the parameter at position 2, iPosition becomes 4
    // and iSecondPosition 2.
    if (!clStrIndexName.isEmpty()) {
        const SIndexParameter clIndex = clIndexParameter(m_pclDaoDatabase, clParameter.m_lIndexedBy);
        clArgs.clStrGroup = clIndex.clStrGroup;
        clArgs.iPosition = static_cast<int>(clIndex.lPosition);
        iSecondPosition = static_cast<int>(clParameter.m_lPosition);
    }
    clArgs.clStrToolTip = clParameter.m_clStrToolTip;
    clArgs.clValue = clValue;
    clArgs.clStrProperties = clParameter.m_clStrProperties;
    clArgs.pclList = m_pclPropertyList;
    clArgs.clStrIndexName = clStrIndexName;
    clArgs.iIndex = iIndex;

    std::unique_ptr<CParameterRow> pclRow;
    // The record sets some rows need are opened on first use, before the row gets them. The rows
    // receive plain pointers and the view remains the owner, so its sets must live as long as the
    // rows that use them.
    switch (clParameter.m_lType) {
    case CPT_Text: {
        vOpenSystemConstants();
        auto pcl = std::make_unique<CTextRow>(clArgs);
        pcl->vSetSystem(m_pclSystem.get());
        pclRow = std::move(pcl);
        break;
    }
    case CPT_Zahl: {
        vOpenSystemConstants();
        auto pcl = std::make_unique<CNumberRow>(clArgs);
        pcl->vSetSystem(m_pclSystem.get());
        pclRow = std::move(pcl);
        break;
    }
    case CPT_Farbe: {
        vOpenSystemConstants();
        auto pcl = std::make_unique<CColorRow>(clArgs);
        pcl->vSetSystem(m_pclSystem.get());
        pclRow = std::move(pcl);
        break;
    }
    case CPT_Auswahl: {
        auto pcl = std::make_unique<CSelectionRow>(clArgs);
        pcl->vSetDataViews(m_pclDataViews.get());
        pcl->vSetParameterId(clParameter.m_lID);
        pcl->vSetDatabase(m_pclDaoDatabase);
        pclRow = std::move(pcl);
        break;
    }
    case CPT_Ressource: {
        vOpenResources();
        auto pcl = std::make_unique<CResourceRow>(clArgs, CDBCodingParameter::GetPropertyAsInt(clParameter.m_clStrProperties,
                                                                                                QStringLiteral("resourcetype")));
        pcl->vSetResources(m_pclResources.get());
        pclRow = std::move(pcl);
        break;
    }
    case CPT_Datensicht: {
        vOpenDataViews();
        auto pcl = std::make_unique<CDataViewRow>(clArgs, clParameter.m_lFixedSourceTableId);
        pcl->vSetDataViews(m_pclDataViews.get());
        pclRow = std::move(pcl);
        break;
    }
    case CPT_Dokument: {
        // The choices are built once and shared: each document row points to the same member
        // array.
        vBuildDocumentArray();
        auto pcl = std::make_unique<CDocumentRow>(clArgs);
        pcl->vSetDocuments(&m_clDocuments);
        pclRow = std::move(pcl);
        break;
    }
    case CPT_Fliesskomma:
        pclRow = std::make_unique<CFloatRow>(clArgs);
        break;
    case CPT_Index:
        pclRow = std::make_unique<CIndexRow>(clArgs);
        break;
    case CPT_Feldmaske:
        pclRow = std::make_unique<CFieldMaskRow>(clArgs);
        break;
    case CPT_Ressourcengruppe: {
        vOpenResourceGroups();
        auto pcl = std::make_unique<CResourceGroupRow>(clArgs);
        pcl->vSetResourceGroups(m_pclResourceGroups.get());
        pclRow = std::move(pcl);
        break;
    }
    case CPT_Mehrfachauswahl: {
        auto pcl = std::make_unique<CMultiSelectionRow>(clArgs);
        pcl->vSetParameterId(clParameter.m_lID);
        pcl->vSetDatabase(m_pclDaoDatabase);
        pclRow = std::move(pcl);
        break;
    }
    default:
        // Nothing has been added to the list yet at this point; the exception ends the whole fill
        // or rebuild that asked for the row.
        throw CKestrumException(QStringLiteral("Ungültiger CodingParametertyp"));
    }
    // Stays 0 for a row that is not indexed.
    pclRow->vSetPosition(iSecondPosition);
    pclRow->vSetParameterId(clParameter.m_lID);
    // The list takes ownership here and pclRow is empty afterwards, so whatever is set on the row
    // has to come before this line.
    m_pclPropertyList->AddItem(std::move(pclRow));
}

// Checks the shown rows and those in collapsed categories, and keeps the result in m_fValid.
// Reasons are appended to pclStrReasons, one line per bad parameter, without clearing it first;
// null means no reasons are wanted. With fRebuild, valid Index rows also adjust the rows they
// govern.
bool CTaglinkerView::ValidateData(QString* pclStrReasons, bool fRebuild)
{
    try {
        // Starts as valid; fCheck can only turn it to false, so one bad row decides the result
        // whatever follows it.
        m_fValid = true;
        // Whether the row's value is valid; an invalid enabled row makes the data invalid.
        const auto fCheck = [&](const CParameterRow& clRow) {
            QString clStrMessage;
            const CIPCValue& clValue = clRow.clGetValue();
            bool fValid = CDBCodingParameter::fIsValid(clValue.pcGetValue(), clRow.cStrGetProperties(), clRow.iGetType(),
                                                       pclStrReasons ? &clStrMessage : nullptr, false, clValue.fIsReference());
            // A value can have the right form and still be unresolved; then its own text serves as
            // the message.
            if (fValid && clRow.fIsUnresolved()) {
                fValid = false;
                clStrMessage = clValue.cStrGetText();
            }
            // A disabled row does not block applying, because vWriteRows stores the default for it
            // and not the value shown. The lambda still returns false, so an invalid Index row
            // triggers no rebuild even when disabled.
            if (!fValid && clRow.fIsEnabled()) {
                if (pclStrReasons)
                    *pclStrReasons += QStringLiteral("Parameter \"%1\" : %2\n").arg(clRow.cStrGetName(), clStrMessage);
                m_fValid = false;
            }
            return fValid;
        };
        // The row count is read anew on each pass because a rebuild inside the loop adds and
        // removes rows.
        for (int i = 0; i < m_pclPropertyList->iGetRowCount(); ++i) {
            CPropertyRow* pclListRow = m_pclPropertyList->pGetRow(i);
            if (pclListRow->fIsGroup()) {
                // A collapsed category holds its rows: they count as much as
                // the shown ones. Their Index rows cannot have changed while
                // hidden, and the rows they govern are hidden with them.
                if (!pclListRow->fIsExpanded()) {
                    // The cast relies on fIsGroup being true only for group rows.
                    const auto& clGroup = static_cast<const CPropertyGroupRow&>(*pclListRow);
                    for (int j = 0; j < clGroup.iGetHiddenCount(); ++j)
                        if (const auto* pclHidden = qobject_cast<const CParameterRow*>(clGroup.pGetHiddenAt(j)))
                            fCheck(*pclHidden);
                }
                continue;
            }
            auto* pclRow = qobject_cast<CParameterRow*>(pclListRow);
            // The order of the tests matters: each parameter row must be checked, and a rebuild
            // may only use the number of an Index row that has passed the check.
            if (pclRow && fCheck(*pclRow) && pclRow->iGetType() == CPT_Index && fRebuild)
                vRebuildIndexedRows(*pclRow);
        }
        // Without pending changes the apply button is left alone; with them it follows the
        // validity, so correcting the last bad value enables it again.
        if (m_fModified)
            vSetButton(TOOLBAR_APPLY, m_fValid);
    } catch (const CException& clException) {
        THROW_KESTRUM_WRAPPED(QStringLiteral("CTaglinkerView::ValidateData(CString*) : Fehler beim Validieren der Eigenschaften"),
                              clException);
    }
    return m_fValid;
}

// Brings the rows of each governed parameter to the number held by the Index row, keeping the
// values already entered. Going from 3 to 5 keeps rows 0 to 2 and adds 3 and 4 with defaults;
// going from 3 to 1 deletes rows 1 and 2 and adds none.
void CTaglinkerView::vRebuildIndexedRows(CParameterRow& clIndexRow)
{
    const int iCount = clIndexRow.clGetValue().iGetInt();
    const QString clStrIndexName = clIndexRow.cStrGetParameterName();
    // Must be read before the sorting below, which changes the order that is asked for here.
    const bool fByCategories = !m_pclPropertyList->fIsSortedAlphabetically();
    m_pclPropertyList->setUpdatesEnabled(false);
    int iKept = 0;
    // No step forward after a deletion, because the next row has then moved up to position j.
    for (int j = 0; j < m_pclPropertyList->iGetRowCount();) {
        CPropertyRow* pclRow = m_pclPropertyList->pGetRow(j);
        if (pclRow->fIsGroup() || pclRow->cStrGetIndexName().compare(clStrIndexName, Qt::CaseInsensitive) != 0) {
            ++j;
        } else if (pclRow->iGetIndex() < iCount) {
            // Ends as the highest kept index plus one, the first number to be added; it stays 0 if
            // no row was left.
            iKept = std::max(iKept, pclRow->iGetIndex() + 1);
            ++j;
        } else {
            m_pclPropertyList->vDeleteItem(j);
        }
    }
    CDBCodingParameter clIndexed(m_pclDaoDatabase);
    // The name goes into the statement as a quoted value, never as text of it.
    clIndexed.Open(dbOpenDynaset,
                   QStringLiteral("SELECT * FROM CODINGPARAMETER WHERE IndexedBy IN (SELECT ID FROM CODINGPARAMETER WHERE "
                                  "CodingId = %1 AND Name = %2)")
                       .arg(QString::number(m_lCodingId), cStrSqlTextLiteral(clStrIndexName)),
                   dbReadOnly);
    bool fFieldMaskAdded = false;
    for (; clIndexed.IsRecord(); clIndexed.MoveNext()) {
        // One count serves for every governed parameter; if iKept has reached iCount, nothing is
        // added.
        for (int iIndex = iKept; iIndex < iCount; ++iIndex) {
            CIPCValue clDefault{QString()};
            vGetDefaultValue(&clIndexed, &clDefault);
            vAddParameterRow(clIndexed, clDefault, clStrIndexName, iIndex);
            fFieldMaskAdded = fFieldMaskAdded || clIndexed.m_lType == CPT_Feldmaske;
        }
    }
    clIndexed.Close();
    m_pclPropertyList->vAutoSizeColumns();
    // Sorts alphabetically first; if the list was by categories before, the second sort brings it
    // back to that order.
    m_pclPropertyList->vSort(true, false);
    if (fByCategories)
        m_pclPropertyList->vSort(false, false);
    // Field mask rows just added were not there when the data view rows last updated their masks,
    // so the masks are refreshed now.
    if (fFieldMaskAdded)
        for (int i = 0; i < m_pclPropertyList->iGetRowCount(); ++i)
            if (auto* pclDataView = qobject_cast<CDataViewRow*>(m_pclPropertyList->pGetRow(i)))
                pclDataView->vRefreshFieldMasks();
    m_pclPropertyList->setUpdatesEnabled(true);
    m_pclPropertyList->viewport()->update();
    // Comes last, when all rows exist and stand in their final order.
    m_pclPropertyList->vUpdateDependents();
}

// Writes the list inside one transaction. The buttons, m_fModified and the notifications come
// after the commit, so after a failed write the changes still count as pending and can be applied
// again.
void CTaglinkerView::WriteData()
{
    // The action, the deletions and every value are one change: all or none.
    CDataModelTransaction clTransaction(m_pclDaoDatabase, m_pclApplikationInterface);
    try {
        vWriteRows();
        clTransaction.vCommit();
    } catch (const CException& clException) {
        // vWriteRows closes the sets itself only when it reaches its end; an exception leaves that
        // to this handler.
        vCloseRecordObjects();
        THROW_KESTRUM_WRAPPED(QStringLiteral("CTaglinkerView::WriteData() : Fehler beim Schreiben der Daten in die Datenbank"),
                              clException);
    }
    vSetButton(TOOLBAR_RESTORE, false);
    vSetButton(TOOLBAR_APPLY, false);
    m_fModified = false;
    // Other users of the data are told only after the commit, when the new values are in the
    // database.
    m_pclVariable->vUpdateInvalideRecords();
    m_pclApplikationInterface->vSendChanges();
}

// Stores the action if it changed, drops the indexed values, then writes each row. The steps build
// on each other: the parameters are read for the action just stored, and the rows are matched
// against the values left after the deletions.
void CTaglinkerView::vWriteRows()
{
    m_pclValues->Open(dbOpenDynaset, QStringLiteral("SELECT * FROM VARIABLEPARAMETER WHERE (VariableId = %1)").arg(m_lVariableId));
    // The stored values belong to parameters of the former action, so a change of action removes
    // them all; the requery keeps the later searches from finding deleted records.
    if (m_lCodingId != m_pclVariable->m_lCodingId && m_pclVariable->IsOpen()) {
        m_pclVariable->Edit();
        m_pclVariable->m_lCodingId = m_lCodingId;
        m_pclVariable->Update();
        m_pclVariable->vInvalidateWithDependents();
        m_pclValues->vDeleteAllWithDependents(true, nullptr);
        m_pclValues->Requery();
    }
    // Reads the action from the label's record, which by now holds the newly chosen one.
    m_pclParameters->Open(dbOpenDynaset,
                          QStringLiteral("SELECT * FROM CODINGPARAMETER WHERE (CodingId = %1)").arg(m_pclVariable->m_lCodingId), dbReadOnly);
    {
        // Indexed values are deleted and written anew because their number may have changed and
        // several records share one parameter ID, so a row could not be matched to its old record.
        CDBVariableParameter clIndexedValues(m_pclDaoDatabase);
        clIndexedValues.vInit(m_pclDaoDatabase, m_pclApplikationInterface);
        clIndexedValues.Open(dbOpenDynaset,
                             QStringLiteral("SELECT * FROM VARIABLEPARAMETER WHERE (VariableId = %1) AND CodingParameterId = ANY "
                                            "(SELECT ID FROM CODINGPARAMETER WHERE IndexedBy <> 0)")
                                 .arg(m_lVariableId));
        clIndexedValues.vDeleteAllWithDependents(true, nullptr);
        clIndexedValues.Close();
        m_pclValues->Requery();
    }
    // Every row, also those of a collapsed category: the indexed values were
    // deleted above, and a row left out would lose its value.
    vForEachValueRow(*m_pclPropertyList, [this](CPropertyRow* pclListRow, int) {
        // Rows that are no parameter rows hold no value to store.
        auto* pclRow = qobject_cast<CParameterRow*>(pclListRow);
        if (!pclRow)
            return;
        // Parameters are matched by name among those of this action. A row without a match stops
        // the write before the commit.
        if (!m_pclParameters->FindFirst(QStringLiteral("Name = %1").arg(cStrSqlTextLiteral(pclRow->cStrGetParameterName()))))
            THROW_KESTRUM(QStringLiteral("In der Eigenschaftsliste definierte Eigenschaft \"%1\" nicht in Aktionseigenschaften gefunden")
                              .arg(pclRow->cStrGetParameterName()));
        const long lParameterId = m_pclParameters->m_lID;
        bool fChanged = false;
        // An indexed row always gets a new record, as a search by parameter ID would find that of
        // a sibling row. Other rows reuse their record if there is one.
        if (m_pclParameters->m_lIndexedBy != 0 || !m_pclValues->FindFirst(QStringLiteral("CodingParameterId = %1").arg(lParameterId))) {
            m_pclValues->AddNew();
            m_pclValues->m_lCodingParameterId = lParameterId;
            m_pclValues->m_lVariableId = m_lVariableId;
            m_pclValues->m_lType = m_pclParameters->m_lType;
            m_pclValues->m_clStrValue.clear();
            // A new record starts without any reference; the write below then fills in what the
            // type needs.
            m_pclValues->m_lResourceId = m_pclValues->m_lDocumentId = m_pclValues->m_lSystemId = m_pclValues->m_lSourceTableId = 0;
            fChanged = true;
        } else {
            m_pclValues->Edit();
        }
        // A disabled row stores the default, whatever value it still shows.
        if (pclRow->fIsEnabled())
            TagParameterValues::vWrite(m_pclParameters->m_lType, pclRow->clGetValue(), pclRow->iGetNameCount(), *m_pclValues);
        else
            m_pclValues->vSetDefault(m_lVariableId, lParameterId);
        // Has to be asked before Update, which ends the edit and with it the record of changed
        // fields. Null asks for any field.
        fChanged = fChanged || m_pclValues->IsFieldDirty(nullptr);
        m_pclValues->Update();
        if (fChanged) {
            // In DAO a record added with AddNew does not become the current one after Update, so
            // the set moves to it first; otherwise the invalidation would apply to another record.
            m_pclValues->SetBookmark(m_pclValues->GetLastModifiedBookmark());
            m_pclValues->vInvalidateWithDependents();
        }
    });
    vCloseRecordObjects();
}

// Called for text, number and colour rows; only the first call after a load opens the set.
void CTaglinkerView::vOpenSystemConstants()
{
    vOpenOnce(m_fSystemOpened, *m_pclSystem,
              "Fehler beim (Re)Initialisieren des SystemObjekts des Aktionsmarkenverknüpfungsmanagers",
              [this] { m_pclSystem->Open(dbOpenSnapshot, QString(), dbReadOnly); });
}

void CTaglinkerView::vOpenResources()
{
    // Sorted by type and name in the statement, so the rows get the resources in that order.
    vOpenOnce(m_fResourcesOpened, *m_pclResources,
              "Fehler beim (Re)Initialisieren des RessourcenObjekts des Aktionsmarkenverknüpfungsmanagers",
              [this] { m_pclResources->Open(dbOpenDynaset, QStringLiteral("SELECT * FROM RESOURCE ORDER BY Type, Name"), dbReadOnly); });
}

void CTaglinkerView::vOpenDataViews()
{
    vOpenOnce(m_fDataViewsOpened, *m_pclDataViews,
              "Fehler beim (Re)Initialisieren des DatensichtObjekts des Aktionsmarkenverknüpfungsmanagers",
              [this] { m_pclDataViews->Open(dbOpenDynaset, QString(), dbReadOnly); });
}

void CTaglinkerView::vOpenResourceGroups()
{
    vOpenOnce(m_fResourceGroupsOpened, *m_pclResourceGroups,
              "Fehler beim (Re)Initialisieren des RessourceGruppenObjekts des Aktionsmarkenverknüpfungsmanagers",
              [this] { m_pclResourceGroups->Open(dbOpenDynaset, QString(), dbReadOnly); });
}

// Empties the array but leaves m_fDocumentsBuilt alone; vBuildDocumentArray fills it again only
// once that flag has been cleared too.
void CTaglinkerView::vClearDocumentArray()
{
    m_clDocuments.vRemoveAll();
}

void CTaglinkerView::vBuildDocumentArray()
{
    if (m_fDocumentsBuilt)
        return;
    try {
        vBuildDocumentChoices(m_pclDaoDatabase, m_clDocuments);
        // Set only after the build succeeded, so a failed build is repeated for the next document
        // row.
        m_fDocumentsBuilt = true;
    } catch (const CException& clException) {
        THROW_KESTRUM_WRAPPED(QStringLiteral("Fehler beim (Re)Initialisieren des DokumentArrays des Aktionsmarkenverknüpfungsmanagers"),
                              clException);
    }
}
