// Selections over the records of a data view: opening and checking the data
// view of the settings against its field bindings, the options of its
// records, composite values that keep pointing at one record through its
// index field, and their validation and resolution.
#include "Applikationen/Kestrum/Datenbank/DBSelection/CDBSelectionTypeHandler.h"

#include "Applikationen/Kestrum/Datenbank/DB/BatchUpdate.h"
#include "Applikationen/Kestrum/Datenbank/DBFieldBinding/CDBFieldBinding.h"
#include "Applikationen/Kestrum/Datenbank/DBSelection/SelectionNumbers.h"
#include "Applikationen/Kestrum/Datenbank/DBSourceTable/CDBSourceTable.h"
#include "Applikationen/Kestrum/Datenbank/DataView/CDataView.h"
#include "Platform/System/CException.h"
#include "Exception/CheckReport.h"

#include <bit>
#include <utility>

namespace {

// Whether the open view has a field of that name (without case).
bool fSelectionViewHasField(CDataView& clView, const QString& clStrName)
{
    QStringList clStrAryFields;
    clView.EnumerateDBFields(clStrAryFields);
    return clStrAryFields.contains(clStrName, Qt::CaseInsensitive);
}

} // namespace

// Keeps one source table recordset for the whole handler: it is made on first use and reopened
// when it is closed, without a record, or on another record than m_lSourceTableId. False means
// there is no database or no record with that id; reasons are left to the caller.
bool CDBSelectionTypeHandler::fEnsureSourceTable()
{
    if (!m_pclDatabase)
        return false;
    if (!m_pclDbSrcTab) {
        m_pclDbSrcTab = std::make_unique<CDBSourceTable>(m_pclDatabase);
        m_pclDbSrcTab->vInit(m_pclDatabase, m_pclApplicationInterface);
    }
    // The id is compared as well, because the settings may have changed since the record was read;
    // without it, the view of the former settings would be opened again.
    if (m_pclDbSrcTab->IsOpen() && m_pclDbSrcTab->IsRecord() && m_pclDbSrcTab->m_lID == m_lSourceTableId)
        return true;
    if (m_pclDbSrcTab->IsOpen())
        m_pclDbSrcTab->Close();
    m_pclDbSrcTab->vOpen(QStringLiteral("SELECT * FROM %1 WHERE ID=%2").arg(m_pclDbSrcTab->GetDefaultSQL(), QString::number(m_lSourceTableId)));
    return m_pclDbSrcTab->IsRecord();
}

// Opens the view behind m_lSourceTableId and leaves it on its first record. A missing source
// table, an empty view and an exception while opening each add a reason and give false. It has to
// run before fCheckDataview, which relies on the m_pclDbSrcTab made here.
bool CDBSelectionTypeHandler::fInitDataview(CDataView* pclDbDataViewIn)
{
    KESTRUM_CHECK(m_lSourceTableId > 0);
    if (!KESTRUM_CHECK(pclDbDataViewIn))
        return false;
    // Declared outside the try block so that the handler below can name the view; it is still
    // empty there when the lookup of the source table itself threw.
    QString clStrName;
    try {
        if (!fEnsureSourceTable()) {
            vAddReason(QStringLiteral("Die angegebenen DatensichtId <%1> wurde nicht (mehr) gefunden.").arg(m_lSourceTableId));
            return false;
        }
        clStrName = m_pclDbSrcTab->m_clStrName;
        {
            // Opening records the data view's validity; nothing is delivered meanwhile.
            const bool fPreviousBatch = std::exchange(g_fBatchUpdate, true);
            // The destructor puts the flag back when InitializeDataView throws, too. It restores
            // the former value instead of false, so a batch already running around this call goes
            // on.
            struct SRestoreBatch {
                bool fPrevious;
                ~SRestoreBatch() { g_fBatchUpdate = fPrevious; }
            } clRestore{fPreviousBatch};
            m_pclDbSrcTab->InitializeDataView(*pclDbDataViewIn, 4);
        }
        if (pclDbDataViewIn->IsEmpty()) {
            vAddReason(QStringLiteral("Die angegebenen Datensicht ist leer."));
            return false;
        }
        // A DAO recordset knows its full record count once the last record has been visited.
        // fIsRecordValueValid compares a position with that count, so the view goes to the end and
        // back first.
        pclDbDataViewIn->MoveLast();
        pclDbDataViewIn->MoveFirst();
        return true;
    } catch (const CException&) {
        vAddReason(QStringLiteral("Fehler beim Öffnen der Datensicht <%1>.").arg(clStrName));
        return false;
    }
}

// Turns the field binding ids of the settings into the field names that the other methods read by,
// then checks that the open view has those fields. A missing binding is replaced in the settings
// and gives false, so a later call on the same handler can succeed with the replacement. No
// bindings at all, or a field missing from the view, sets m_fDiscard instead.
bool CDBSelectionTypeHandler::fCheckDataview(CDataView* pclDbDataViewIn)
{
    if (!KESTRUM_CHECK(m_pclDbSrcTab) || !KESTRUM_CHECK(pclDbDataViewIn))
        return false;
    bool fValid = true;
    CDBFieldBinding clBindings(m_pclDatabase);
    clBindings.vInit(m_pclDatabase, m_pclApplicationInterface);
    clBindings.Open(dbOpenSnapshot,
                    QStringLiteral("SELECT * FROM %1 WHERE SourceTableId = %2").arg(clBindings.GetDefaultSQL(), QString::number(m_lSourceTableId)),
                    dbReadOnly);
    if (clBindings.IsEmpty()) {
        vAddReason(QStringLiteral("Die Fieldbinding-Tabelle ist leer."));
        m_fDiscard = true;
        return false;
    }
    // The recordset holds the bindings of this source table alone, so an id that belongs to
    // another view counts as missing.
    const auto fFind = [&](long lId) { return clBindings.FindFirst(QStringLiteral("ID = %1").arg(lId)); };
    // The display field comes first because the index and value fields fall back to it. With
    // display id 7 gone and 12 as the first binding, m_lDisplayFieldId becomes 12; a missing index
    // id 9 then becomes 12 as well.
    if (fFind(m_lDisplayFieldId)) {
        m_clStrDisplayFieldName = clBindings.m_clStrFieldName;
    } else {
        vAddReason(QStringLiteral("Die FieldbindingId %1 für das Auswahl-Feld ist nicht (mehr) vorhanden.").arg(m_lDisplayFieldId));
        clBindings.MoveFirst();
        m_lDisplayFieldId = clBindings.m_lID;
        m_clStrDisplayFieldName = clBindings.m_clStrFieldName;
        fValid = false;
    }
    // An index id of 0 or less means the selection has no index field; its values are then plain
    // texts and there is nothing to resolve.
    if (m_lIndexFieldId > 0) {
        if (fFind(m_lIndexFieldId)) {
            m_clStrIndexFieldName = clBindings.m_clStrFieldName;
        } else {
            vAddReason(QStringLiteral("Die FieldbindingId %1 für das Index-Feld ist nicht (mehr) vorhanden.\r\nDas Index-Feld wird auf "
                                      "dasselbe Feld wie das Auswahl-Feld gesetzt.")
                           .arg(m_lIndexFieldId));
            m_lIndexFieldId = m_lDisplayFieldId;
            m_clStrIndexFieldName = m_clStrDisplayFieldName;
            fValid = false;
        }
    }
    // A multiple selection stores a mask of record positions, so it has no value field to check.
    if (!m_fMultiSel) {
        if (fFind(m_lValueFieldId)) {
            m_clStrValueFieldName = clBindings.m_clStrFieldName;
        } else {
            vAddReason(QStringLiteral("Die FieldbindingId %1 für das Wert-Feld ist nicht (mehr) vorhanden.\r\nDas Wert-Feld wird auf "
                                      "dasselbe Feld wie das Auswahl-Feld gesetzt")
                           .arg(m_lValueFieldId));
            m_lValueFieldId = m_lDisplayFieldId;
            m_clStrValueFieldName = m_clStrDisplayFieldName;
            fValid = false;
        }
    }
    clBindings.Close();
    // Ends the check for a field the view itself lacks. Unlike a lost binding, this has no
    // replacement.
    const auto fMissing = [&](const QString& clStrMessage) {
        vAddReason(clStrMessage);
        m_fDiscard = true;
        return false;
    };
    if (!fSelectionViewHasField(*pclDbDataViewIn, m_clStrDisplayFieldName))
        return fMissing(QStringLiteral("Das Auswahl-Feld <%1> fehlt!").arg(m_clStrDisplayFieldName));
    if (!m_fMultiSel && !fSelectionViewHasField(*pclDbDataViewIn, m_clStrValueFieldName))
        return fMissing(QStringLiteral("Das Wert-Feld <%1> fehlt!").arg(m_clStrValueFieldName));
    if (m_lIndexFieldId > 0 && !fSelectionViewHasField(*pclDbDataViewIn, m_clStrIndexFieldName))
        return fMissing(QStringLiteral("Das Index-Feld <%1> fehlt!").arg(m_clStrIndexFieldName));
    return fValid;
}

// Walks the view from its first record and stops on the first match, so of several equal values
// the earliest record counts. On true the view stays on that record and the caller can read its
// other fields; on false it is at the end.
bool CDBSelectionTypeHandler::fMoveToValue(CDataView& clView, const QString& clStrField, const QString& clStrValue)
{
    for (clView.MoveFirst(); !clView.IsEOF(); clView.MoveNext())
        if (clView.GetFieldValue(clStrField, FVT_Text).compare(clStrValue, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Reads the field name from the binding record instead of the name members, so the same search
// serves the value field and the index field. clStrRole is just the wording for the reasons. On
// true, pclDbDataViewIn stands on the record found.
bool CDBSelectionTypeHandler::fFindValueInRealDbFieldFromThisFieldBindingId(CDataView* pclDbDataViewIn, const QString& clStrValue,
                                                                           long lFieldBindingId, const QString& clStrRole)
{
    if (!KESTRUM_CHECK(m_pclDbSrcTab) || !KESTRUM_CHECK(m_pclDbSrcTab->m_pDatabase) || !KESTRUM_CHECK(pclDbDataViewIn))
        return false;
    CDBFieldBinding clBinding(m_pclDatabase);
    clBinding.vInit(m_pclDatabase, m_pclApplicationInterface);
    clBinding.Open(dbOpenSnapshot,
                   QStringLiteral("SELECT * FROM %1 WHERE SourceTableId = %2 AND ID = %3")
                       .arg(clBinding.GetDefaultSQL(), QString::number(m_lSourceTableId), QString::number(lFieldBindingId)),
                   dbReadOnly);
    if (!clBinding.IsRecord()) {
        vAddReason(QStringLiteral("Die FieldbindingId %1 für das %2 ist nicht vorhanden.").arg(QString::number(lFieldBindingId), clStrRole));
        return false;
    }
    // Copied before Close, since the member belongs to the recordset's current record.
    const QString clStrField = clBinding.m_clStrFieldName;
    clBinding.Close();
    if (!fSelectionViewHasField(*pclDbDataViewIn, clStrField)) {
        vAddReason(QStringLiteral("Das %1 <%2> ist in der Originaldatenquelle nicht mehr vorhanden.").arg(clStrRole, clStrField));
        return false;
    }
    if (fMoveToValue(*pclDbDataViewIn, clStrField, clStrValue))
        return true;
    vAddReason(QStringLiteral("Das Referenzwert <%1> des %2es <%3> ist in der Originaldatenquelle nicht mehr vorhanden.")
                   .arg(clStrValue, clStrRole, clStrField));
    return false;
}

// Builds the text that fIsRecordValueValid and clStrGetValueFromVarPara take apart by position: 0
// version marker, 1 source kind, 2 index field id, 3 index text, 4 source table id. With | for the
// separator, kind 2, index field 7, text A and table 5 give marker|2|7|A|5|. Changing the order
// breaks both readers and the values already stored. It needs the index field name that
// fCheckDataview sets.
QString CDBSelectionTypeHandler::cStrCompositeValue(CDataView& clView)
{
    const QChar cSeparator(s_cSeparator);
    return cStrVersionMarker() + cSeparator + QString::number(m_lSourceKind) + cSeparator + QString::number(m_lIndexFieldId)
           + cSeparator + clView.GetFieldValue(m_clStrIndexFieldName, FVT_Text) + cSeparator + QString::number(m_lSourceTableId)
           + cSeparator;
}

// Delivers one record per call: the display text as the result, the value to store through
// pclStrValue. m_iCounter 1 opens and checks the view, other counts move on by one record, so the
// caller must pass the same view throughout a run and count up itself. At the end of the view the
// counter becomes -1, which tells the end from a record whose display text is empty.
QString CDBSelectionTypeHandler::clStrGetNextRecordOption(CDataView* pclDbDataViewIn, QString* pclStrValue)
{
    if (!KESTRUM_CHECK(pclDbDataViewIn))
        return QString();
    if (m_iCounter == 1) {
        if (!fInitDataview(pclDbDataViewIn) || !fCheckDataview(pclDbDataViewIn))
            return QString();
        pclDbDataViewIn->MoveFirst();
    } else {
        pclDbDataViewIn->MoveNext();
    }
    if (pclDbDataViewIn->IsEOF()) {
        m_iCounter = -1;
        return QString();
    }
    // In a multiple selection pclStrValue stays untouched. Otherwise an index field gives a
    // composite value that can find its record again, and without one the text of the value field
    // is stored as it is.
    if (!m_fMultiSel && pclStrValue)
        *pclStrValue = m_lIndexFieldId > 0 ? cStrCompositeValue(*pclDbDataViewIn)
                                            : pclDbDataViewIn->GetFieldValue(m_clStrValueFieldName, FVT_Text);
    return pclDbDataViewIn->GetFieldValue(m_clStrDisplayFieldName, FVT_Text);
}

// Checks a stored value against the current records in one of three forms: a mask of positions, a
// plain text of the value field, or a composite value whose index text must still exist. Most
// refusals made here add a reason for the user.
bool CDBSelectionTypeHandler::fIsRecordValueValid(const QString& clStrValue)
{
    CDataView clView(true);
    // fCheckDataview also gives false when it has just replaced a lost binding, so a value is not
    // accepted on the strength of a substitute field.
    if (!fInitDataview(&clView) || !fCheckDataview(&clView))
        return false;
    if (m_fMultiSel) {
        // Bit 0 stands for the first record. "5" is binary 101: 29 leading zeros give a highest
        // position of 3, so the view needs at least three records, and two choices go to
        // fIsChoiceCountValid. A mask of 0 passes the position test and is left to that count
        // check.
        const std::uint32_t uMask = uSelectionMask(clStrValue);
        const int iHighest = 32 - std::countl_zero(uMask);
        if (iHighest > clView.GetRecordCount()) {
            vAddReason(QStringLiteral("Es wurde eine Datensatzposition ausgewählt, welche größer ist als die Anzahl aller Datensätze."));
            return false;
        }
        return fIsChoiceCountValid(std::popcount(uMask));
    }
    if (m_lIndexFieldId <= 0)
        return fFindValueInRealDbFieldFromThisFieldBindingId(&clView, clStrValue, m_lValueFieldId, QStringLiteral("Quelltextfeld"));
    // Version '0' marks a value without the composite form; with an index field set, it cannot
    // name a record.
    if (cGetSelectionVersion(clStrValue) == '0') {
        vAddReason(QStringLiteral("Der gespeicherte Auswahlwert gehört nicht zu dem aktuellen Parameter."));
        return false;
    }
    const QStringList clStrAryParts = clStrArySplitValue(clStrValue);
    // Part 4, the source table id, is the highest position read below.
    if (clStrAryParts.size() < 5) {
        vAddReason(QStringLiteral("Der gespeicherte Auswahlwert ist nicht vollständig."));
        return false;
    }
    if (lSelectionAtol(clStrAryParts[4]) != m_lSourceTableId || lSelectionAtol(clStrAryParts[1]) != m_lSourceKind) {
        vAddReason(QStringLiteral("Die Quelleangabe des Auswahldaten dieses Aktionsparameters stimmt nicht mit der Quelleangabe der "
                                  "Aktion überein."));
        return false;
    }
    const long lIndexId = lSelectionAtol(clStrAryParts[2]);
    // The index id of the settings is positive from here on, so a stored id that differs is
    // refused, 0 included.
    if (lIndexId != m_lIndexFieldId && (lIndexId > 0 || m_lIndexFieldId > 0)) {
        vAddReason(QStringLiteral("Die ID des Index-Feldes stimmt nicht mit der in der Aktion überein."));
        return false;
    }
    return fFindValueInRealDbFieldFromThisFieldBindingId(&clView, clStrAryParts[3], m_lIndexFieldId, QStringLiteral("Index-Feld"));
}

// Resolves a stored value to the present text of the value field. A plain value comes back
// unchanged; for a composite one, the record is found by its index text, so a changed value field
// or a moved record still gives the current text. View and fields come from this handler's
// settings, not from the ids in the value. The result is empty when the value is incomplete or the
// view or record cannot be found.
QString CDBSelectionTypeHandler::clStrGetValueFromVarPara(const QString& clStrValue)
{
    if (cGetSelectionVersion(clStrValue) == '0')
        return clStrValue;
    const QStringList clStrAryParts = clStrArySplitValue(clStrValue);
    if (clStrAryParts.size() < 5)
        return QString();
    if (!KESTRUM_CHECK(lSelectionAtol(clStrAryParts[clLoAryAllVrParaDsTags().indexOf(SPP_AuswahlQuelle)]) == AQ_Datensicht))
        return QString();
    CDataView clView(true);
    if (!fInitDataview(&clView) || !fCheckDataview(&clView))
        return QString();
    // Without case, as the validation found it: a value valid there resolves here.
    if (!fMoveToValue(clView, m_clStrIndexFieldName, clStrAryParts[3]))
        return QString();
    return clView.GetFieldValue(m_clStrValueFieldName, FVT_Text);
}
