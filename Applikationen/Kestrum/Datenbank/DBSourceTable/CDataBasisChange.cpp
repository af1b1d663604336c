// The data basis change of a scope: entries, choices, check, apply, restore
// and the remembered state.
#include "Applikationen/Kestrum/Datenbank/DBSourceTable/CDataBasisChange.h"

#include "Applikationen/Kestrum/Datenbank/DBSourceTable/ColumnValues.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CKestrumRegistryAccess.h"
#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"
#include "Applikationen/Kestrum/Datenbank/DB/CDataModelTransaction.h"
#include "Applikationen/Kestrum/Datenbank/DBCoding/OP_CODINGPARAMETERTYPE.h"
#include "Applikationen/Kestrum/Datenbank/DBFieldBinding/CDBFieldBinding.h"
#include "BasicTools/CInteraction.h"
#include "Platform/Dao/CDaoRecordset.h"
#include "Platform/System/MessageBoxTypes.h"

#include <QDebug>
#include <QSet>

#include <algorithm>

namespace {

// Setting 40: check boxes, rectangle and the restore list.
constexpr int s_iDataBasisSetting = 40;
// Eight numbers of eight hexadecimal digits each, as cStrSettingsText writes them: 8 * 8 = 64.
constexpr int s_iEntryHexLength = 64;
// A mask holds the fields at positions 0 to 31.
constexpr long s_lMaskPositions = 32;

// Guards the shifts on 32-bit masks: shifting by 32 or more, or by a negative count, is undefined
// in C++.
bool fIsMaskPosition(long lPosition)
{
    return lPosition >= 0 && lPosition < s_lMaskPositions;
}

long lDataBasisLong(CDaoRecordset& clSet, const char* pszColumn)
{
    return lColumnLong(clSet.GetFieldValue(QLatin1String(pszColumn)));
}

} // namespace

// Maps the field to itself, which is how vLoad starts each entry; fTakeOver or vRestore then
// changes the new side only.
void CDataBasisChange::CFieldMapEntry::vResetToOld()
{
    lNewView = lOldView;
    lNewField = lOldField;
    lNewType = lOldType;
    lNewPosition = lOldPosition;
}

// The narrowest id that is not 0 sets the level, whatever the wider ones hold. With template 4,
// document 12 and variable 0 the level is 2. The title, the help topic and the SQL scope all
// follow from this one number.
CDataBasisChange::CDataBasisChange(CDaoDatabase* pclDatabase, CApplikationInterface* pclApplicationInterface, long lPresentationId,
                                   long lTemplateId, long lDocumentId, long lVariableId)
    : m_pclDatabase(pclDatabase),
      m_pclApplicationInterface(pclApplicationInterface),
      m_lPresentationId(lPresentationId),
      m_lTemplateId(lTemplateId),
      m_lDocumentId(lDocumentId),
      m_lVariableId(lVariableId),
      m_iLevel(lVariableId != 0 ? 3 : lDocumentId != 0 ? 2 : lTemplateId != 0 ? 1 : 0)
{
}

QString CDataBasisChange::cStrTitle() const
{
    switch (m_iLevel) {
    case 0: return QStringLiteral("Datenbasis aller Dokumente einer Präsentation ändern");
    case 1: return QStringLiteral("Datenbasis aller Dokumente einer Vorlage einer Präsentation ändern");
    case 2: return QStringLiteral("Datenbasis eines Dokuments ändern");
    default: return QStringLiteral("Datenbasis einer Aktionsmarkenverknüpfung ändern");
    }
}

QString CDataBasisChange::cStrHelpTopic() const
{
    switch (m_iLevel) {
    case 0: return QStringLiteral("presentation.chm::/hlp_extern/area_presentation/presentation/presentation_23.htm");
    case 1: return QStringLiteral("presentation.chm::/hlp_extern/area_presentation/vorlage/vorlage_43.htm");
    case 2: return QStringLiteral("presentation.chm::/hlp_extern/area_presentation/dokument/dokument_27.htm");
    default: return QStringLiteral("presentation.chm::/hlp_extern/area_presentation/aktionsmarke/marke_17.htm");
    }
}

// ---- Loading

QList<CDataBasisChange::SValue> CDataBasisChange::aclScopeValues(long lType) const
{
    // The scope becomes a condition on VariableID, built from nested subqueries down to the
    // level's id. Level 1 needs the presentation as well as the template, while levels 2 and 3 are
    // fixed by the document or variable id alone.
    QString clStrScope;
    switch (m_iLevel) {
    case 0:
        clStrScope = QStringLiteral("VariableID=ANY(SELECT ID FROM VARIABLE WHERE DocumentID=ANY(SELECT ID FROM DOCUMENT WHERE "
                                    "PresentationID=%1))")
                         .arg(m_lPresentationId);
        break;
    case 1:
        clStrScope = QStringLiteral("VariableID=ANY(SELECT ID FROM VARIABLE WHERE DocumentID=ANY(SELECT ID FROM DOCUMENT WHERE "
                                    "PresentationID=%1 AND TemplateID=%2))")
                         .arg(QString::number(m_lPresentationId), QString::number(m_lTemplateId));
        break;
    case 2: clStrScope = QStringLiteral("VariableID=ANY(SELECT ID FROM VARIABLE WHERE DocumentID=%1)").arg(m_lDocumentId); break;
    default: clStrScope = QStringLiteral("VariableID=%1").arg(m_lVariableId); break;
    }
    CDaoRecordset clSet(m_pclDatabase);
    clSet.Open(dbOpenSnapshot, QStringLiteral("SELECT * FROM VARIABLEPARAMETER WHERE Type=%1 AND %2").arg(QString::number(lType), clStrScope),
               dbReadOnly);
    QList<SValue> aclValues;
    for (; !clSet.IsEOF(); clSet.MoveNext())
        aclValues.append({lDataBasisLong(clSet, "ID"), lDataBasisLong(clSet, "VariableId"), lDataBasisLong(clSet, "CodingParameterId"),
                          lDataBasisLong(clSet, "SourceTableId"), cStrColumnText(clSet.GetFieldValue(QStringLiteral("Value")))});
    return aclValues;
}

// Reads views and fields first, since the mask values can only be matched against them, then
// builds one entry for each field that a mask in the scope uses. Call clReadSettings before this:
// it takes over the restore list unchecked, and the last step here removes entries that no longer
// fit.
void CDataBasisChange::vLoad()
{
    m_aclEntries.clear();
    m_alViews.clear();
    m_clViewNames.clear();
    m_aclFields.clear();
    m_clMaskViews.clear();
    CDaoRecordset clViews(m_pclDatabase);
    // The view left out here is missing from m_alViews too, so masks on it are skipped below and
    // it is never offered as a choice.
    clViews.Open(dbOpenSnapshot, QStringLiteral("SELECT * FROM SOURCETABLE WHERE Name <> \"Dokumente\""), dbReadOnly);
    for (; !clViews.IsEOF(); clViews.MoveNext()) {
        const long lId = lDataBasisLong(clViews, "ID");
        m_alViews << lId;
        m_clViewNames.insert(lId, cStrColumnText(clViews.GetFieldValue(QStringLiteral("Name"))));
    }
    CDaoRecordset clBindings(m_pclDatabase);
    // The order by position carries over to m_aclFields, and from there to the choices within each
    // data view.
    clBindings.Open(dbOpenSnapshot, QStringLiteral("SELECT * FROM FIELDBINDING ORDER BY Position"), dbReadOnly);
    for (; !clBindings.IsEOF(); clBindings.MoveNext())
        m_aclFields.append({lDataBasisLong(clBindings, "ID"), lDataBasisLong(clBindings, "SourceTableId"),
                            cStrColumnText(clBindings.GetFieldValue(QStringLiteral("Name"))), lDataBasisLong(clBindings, "Type"),
                            lDataBasisLong(clBindings, "Position"), cStrColumnText(clBindings.GetFieldValue(QStringLiteral("Remark")))});
    // Leads from a mask parameter to the parameter it is related to, which is how the mask's data
    // view is found.
    QHash<long, long> clRelatedTo;
    CDaoRecordset clParameters(m_pclDatabase);
    clParameters.Open(dbOpenSnapshot, QStringLiteral("SELECT * FROM CODINGPARAMETER WHERE Type=11 OR Type=6"), dbReadOnly);
    for (; !clParameters.IsEOF(); clParameters.MoveNext())
        clRelatedTo.insert(lDataBasisLong(clParameters, "ID"), lDataBasisLong(clParameters, "RelatedTo"));
    m_aclViewValues = aclScopeValues(CPT_Datensicht);
    m_aclMaskValues = aclScopeValues(CPT_Feldmaske);

    QHash<long, unsigned> clViewMasks;
    for (const SValue& clMask : m_aclMaskValues) {
        const auto itParameter = clRelatedTo.constFind(clMask.lParameterId);
        if (itParameter == clRelatedTo.constEnd())
            continue;
        // The view value must belong to the same variable as the mask. If mask parameter 8 is
        // related to parameter 7, a mask of variable 3 takes its view from the value of parameter
        // 7 in variable 3, not from another variable that uses the same action.
        const auto itView = std::find_if(m_aclViewValues.cbegin(), m_aclViewValues.cend(), [&](const SValue& clView) {
            return clView.lParameterId == *itParameter && clView.lVariableId == clMask.lVariableId;
        });
        // Such a mask gets no place in m_clMaskViews, and fApply and cStrUsageIds therefore pass
        // it over.
        if (itView == m_aclViewValues.cend() || !m_alViews.contains(itView->lSourceTableId))
            continue;
        m_clMaskViews.insert(clMask.lId, itView->lSourceTableId);
        // Masks on the same view are merged, so a field used by several labels gets one entry:
        // masks 5 and 6 give 7, that is positions 0, 1 and 2. Reading through a 64-bit number
        // accepts bit 31 in both its negative and its positive form; text that is no number counts
        // as 0.
        clViewMasks[itView->lSourceTableId] |= static_cast<unsigned>(clMask.clStrValue.trimmed().toLongLong());
    }
    // Data views in ascending id: the same views and values always give the
    // same order, which the restore list relies on.
    QList<long> alMaskedViews = clViewMasks.keys();
    std::sort(alMaskedViews.begin(), alMaskedViews.end());
    for (const long lView : alMaskedViews) {
        for (long lBit = 0; lBit < s_lMaskPositions; ++lBit) {
            if ((clViewMasks[lView] & (1U << lBit)) == 0)
                continue;
            // A bit for which the view has no field yields no entry.
            if (const SField* pclBound = pclField(lView, lBit)) {
                // The first four members are the old side, in the order view, field, type,
                // position; the new side is filled by the call that follows.
                CFieldMapEntry clEntry{lView, pclBound->lId, pclBound->lType, lBit};
                clEntry.vResetToOld();
                m_aclEntries.append(clEntry);
            }
        }
    }
    vDropUnusableRestoreEntries();
}

// The field must still exist, belong to this view and stand at this very position. The type is not
// compared, so a remembered field whose type has changed since still passes.
bool CDataBasisChange::fIsMaskField(long lView, long lField, long lPosition) const
{
    if (!fIsMaskPosition(lPosition) || !m_alViews.contains(lView))
        return false;
    const SField* pclBound = pclField(lField);
    return pclBound && pclBound->lView == lView && pclBound->lPosition == lPosition;
}

void CDataBasisChange::vDropUnusableRestoreEntries()
{
    // Setting 40 may be damaged, or name fields that were deleted or moved
    // since: such an entry would write a foreign id or an impossible bit.
    const qsizetype iStored = m_aclRestore.size();
    // One unusable side is enough to drop the whole entry. The shorter list then also fails the
    // size comparison in fCanRestore: with 3 entries loaded and 2 of 3 remembered ones left, no
    // restore is offered.
    m_aclRestore.removeIf([this](const CFieldMapEntry& clEntry) {
        return !fIsMaskField(clEntry.lOldView, clEntry.lOldField, clEntry.lOldPosition)
               || !fIsMaskField(clEntry.lNewView, clEntry.lNewField, clEntry.lNewPosition);
    });
    if (m_aclRestore.size() != iStored)
        qWarning().noquote() << QStringLiteral("Einstellung %1: Gespeicherte Einträge der letzten Datenbasisänderung ohne vorhandenes "
                                               "Datensichtfeld wurden verworfen (%2 von %3).")
                                    .arg(QString::number(s_iDataBasisSetting), QString::number(iStored - m_aclRestore.size()),
                                         QString::number(iStored));
}

// The pointer leads into m_aclFields and is valid only until vLoad fills that list again; it is
// null for an unknown id.
const CDataBasisChange::SField* CDataBasisChange::pclField(long lId) const
{
    const auto it = std::find_if(m_aclFields.cbegin(), m_aclFields.cend(), [lId](const SField& clField) { return clField.lId == lId; });
    return it == m_aclFields.cend() ? nullptr : &*it;
}

const CDataBasisChange::SField* CDataBasisChange::pclField(long lView, long lPosition) const
{
    const auto it = std::find_if(m_aclFields.cbegin(), m_aclFields.cend(),
                                 [&](const SField& clField) { return clField.lView == lView && clField.lPosition == lPosition; });
    return it == m_aclFields.cend() ? nullptr : &*it;
}

// ---- Texts and choices

QString CDataBasisChange::cStrViewName(long lViewId) const
{
    return m_clViewNames.value(lViewId);
}

QString CDataBasisChange::cStrFieldName(long lFieldId) const
{
    const SField* pclBound = pclField(lFieldId);
    return pclBound ? pclBound->clStrName : QString();
}

QString CDataBasisChange::cStrFieldRemark(long lFieldId) const
{
    const SField* pclBound = pclField(lFieldId);
    return pclBound ? pclBound->clStrRemark : QString();
}

// This text is both what the user chooses from and what fTakeOver takes apart again, so the dot
// and the space before the bracket must stay the same in both. An unknown field gives an empty
// text.
QString CDataBasisChange::cStrFieldText(long lFieldId) const
{
    const SField* pclBound = pclField(lFieldId);
    if (!pclBound)
        return QString();
    return QStringLiteral("%1.%2 [%3]").arg(cStrViewName(pclBound->lView), pclBound->clStrName, CDBFieldBinding::cStrTypeName(pclBound->lType));
}

// Both filters compare with the old field and not with the current replacement, so the list stays
// the same while the user tries out choices.
QStringList CDataBasisChange::clStrAryChoices(int iEntry, bool fSameNames, bool fSameTypes) const
{
    const CFieldMapEntry& clEntry = m_aclEntries.at(iEntry);
    // The dot and the bracket enclose the name, so that a field "Ort" does not also match
    // "Wohnort" or "Ortsteil".
    const QString clStrNamePart = u'.' + cStrFieldName(clEntry.lOldField) + QStringLiteral(" [");
    const QString clStrTypePart = u'[' + CDBFieldBinding::cStrTypeName(clEntry.lOldType) + u']';
    QStringList clStrAryChoices;
    for (const long lView : m_alViews) {
        for (const SField& clField : m_aclFields) {
            // A field beyond position 31 cannot stand in a mask.
            if (clField.lView != lView || !fIsMaskPosition(clField.lPosition))
                continue;
            const QString clStrText = cStrFieldText(clField.lId);
            if ((!fSameNames || clStrText.contains(clStrNamePart)) && (!fSameTypes || clStrText.contains(clStrTypePart)))
                clStrAryChoices << clStrText;
        }
    }
    return clStrAryChoices;
}

// Turns a text from clStrAryChoices back into a field. If the text is malformed or names no usable
// field, the result is false and the entry keeps its values.
bool CDataBasisChange::fTakeOver(int iEntry, const QString& clStrChoice)
{
    const qsizetype iDot = clStrChoice.indexOf(u'.');
    const qsizetype iBracket = clStrChoice.indexOf(QStringLiteral(" ["), iDot + 1);
    if (iDot < 0 || iBracket < 0)
        return false;
    // For "Kunden.Ort [Text]" the dot is at 6 and the bracket part at 10, which gives the view
    // "Kunden" and, from 7 with length 10 - 6 - 1 = 3, the field "Ort". The type in brackets is
    // not read; it comes from the field found.
    const QString clStrView = clStrChoice.left(iDot);
    const QString clStrField = clStrChoice.mid(iDot + 1, iBracket - iDot - 1);
    for (const long lView : m_alViews) {
        // If a view of this name lacks the field, the search goes on, so a second view with the
        // same name still gets its turn.
        if (m_clViewNames.value(lView) != clStrView)
            continue;
        for (const SField& clField : m_aclFields) {
            if (clField.lView == lView && clField.clStrName == clStrField && fIsMaskPosition(clField.lPosition)) {
                CFieldMapEntry& clEntry = m_aclEntries[iEntry];
                clEntry.lNewView = lView;
                clEntry.lNewField = clField.lId;
                clEntry.lNewType = clField.lType;
                clEntry.lNewPosition = clField.lPosition;
                return true;
            }
        }
    }
    return false;
}

// Restoring is offered only while no entry has been changed, so that it does not overwrite choices
// already made, and only if as many entries are remembered as are loaded now.
bool CDataBasisChange::fCanRestore() const
{
    return !m_aclRestore.isEmpty() && m_aclRestore.size() == m_aclEntries.size()
           && std::none_of(m_aclEntries.cbegin(), m_aclEntries.cend(), [](const CFieldMapEntry& clEntry) { return clEntry.fIsChanged(); });
}

void CDataBasisChange::vRestore()
{
    // The entries are listed by position within the new data view, which
    // need not be the order the fields had before: each entry goes back to
    // the field whose replacement it became. An entry that no remembered
    // change produced stays as it is.
    for (CFieldMapEntry& clEntry : m_aclEntries) {
        // If the last change replaced field 10 by field 20, the entry now has 20 as its old field.
        // It finds that remembered entry by its new side and gets 10 as its replacement. Nothing
        // is stored until fApply runs.
        const auto itBefore = std::find_if(m_aclRestore.cbegin(), m_aclRestore.cend(), [&](const CFieldMapEntry& clBefore) {
            return clBefore.lNewView == clEntry.lOldView && clBefore.lNewField == clEntry.lOldField;
        });
        if (itBefore == m_aclRestore.cend())
            continue;
        clEntry.lNewView = itBefore->lOldView;
        clEntry.lNewField = itBefore->lOldField;
        clEntry.lNewType = itBefore->lOldType;
        clEntry.lNewPosition = itBefore->lOldPosition;
    }
}

// ---- Check

CDataBasisChange::CCheckResult CDataBasisChange::clCheck() const
{
    // A change of type is only a warning, while a field chosen twice or a view split up is an
    // error. All three checks run in any case, so the text names every problem at once.
    CCheckResult clResult;
    QString clStrTypes;
    for (const CFieldMapEntry& clEntry : m_aclEntries)
        if (clEntry.lNewType != clEntry.lOldType)
            clStrTypes += QStringLiteral(" - ") + cStrFieldText(clEntry.lOldField) + QStringLiteral(" -> ") + cStrFieldText(clEntry.lNewField)
                          + u'\n';
    if (!clStrTypes.isEmpty()) {
        clResult.fWarnings = true;
        clResult.clStrText += QStringLiteral("Nicht typenidentische Datensichtfeldänderungen:\n") + clStrTypes
                              + QStringLiteral("Überprüfen Sie diese Typenänderungen auf Korrektheit!\n\n");
    }
    // Two old fields with the same replacement would set the same bit in fApply and so become one
    // field in the mask. Each pair is met in both directions, and the contains test keeps the
    // field from being listed twice.
    QStringList clStrAryTwice;
    for (qsizetype i = 0; i < m_aclEntries.size(); ++i)
        for (qsizetype j = 0; j < m_aclEntries.size(); ++j)
            if (i != j && m_aclEntries[i].lNewField == m_aclEntries[j].lNewField && !clStrAryTwice.contains(cStrFieldText(m_aclEntries[i].lNewField)))
                clStrAryTwice << cStrFieldText(m_aclEntries[i].lNewField);
    if (!clStrAryTwice.isEmpty()) {
        clResult.fErrors = true;
        clResult.clStrText += QStringLiteral("Mehrfach angegebene Datensichtfelder:\n");
        for (const QString& clStrField : clStrAryTwice)
            clResult.clStrText += QStringLiteral(" - ") + clStrField + u'\n';
        clResult.clStrText += QStringLiteral("Korrigieren Sie diese Datensichtfeldänderungen!\n\n");
    }
    // A view value holds a single SourceTableId, so all fields of an old view have to go to the
    // same new view. A view also counts as split when one of its fields moves and another stays
    // where it was.
    QStringList clStrArySplit;
    for (const CFieldMapEntry& clEntry : m_aclEntries)
        for (const CFieldMapEntry& clOther : m_aclEntries)
            if (clEntry.lOldView == clOther.lOldView && clEntry.lNewView != clOther.lNewView
                && !clStrArySplit.contains(cStrViewName(clEntry.lOldView)))
                clStrArySplit << cStrViewName(clEntry.lOldView);
    if (!clStrArySplit.isEmpty()) {
        clResult.fErrors = true;
        clResult.clStrText += QStringLiteral("Nicht eindeutige Änderung aller Felder einer Datensicht.\nDie Felder folgender Datensichten sind "
                                             "mehr als einer anderen Datensicht zugeordnet worden:\n");
        for (const QString& clStrView : clStrArySplit)
            clResult.clStrText += QStringLiteral(" - ") + clStrView + u'\n';
        clResult.clStrText += QStringLiteral("Korrigieren Sie diese Datensichtfeldänderungen!\n\n");
    }
    return clResult;
}

// Serves both the check on request and the one before applying. Errors refuse in both cases.
// Without conflicts, only the check on request reports so; warnings are merely shown on request,
// but before applying the user must agree to them.
bool CDataBasisChange::fCheck(bool fBeforeApply) const
{
    const CCheckResult clResult = clCheck();
    const QString clStrCaption = QStringLiteral("Ergebnis der Änderungsprüfung");
    CInteraction& clAsk = CInteraction::instance();
    if (clResult.fErrors) {
        clAsk.iMessageBox(clResult.clStrText, MB_OK | MB_ICONHAND, clStrCaption);
        return false;
    }
    if (!clResult.fWarnings) {
        if (!fBeforeApply)
            clAsk.iMessageBox(QStringLiteral("Keine Konflikte vorhanden."), MB_OK | MB_ICONASTERISK, clStrCaption);
        return true;
    }
    if (!fBeforeApply) {
        clAsk.iMessageBox(clResult.clStrText, MB_OK | MB_ICONEXCLAMATION, clStrCaption);
        return true;
    }
    return clAsk.iMessageBox(clResult.clStrText + QStringLiteral(" Wollen Sie die Änderungen trotzdem durchführen?"),
                             MB_YESNO | MB_ICONQUESTION, clStrCaption)
           == IDYES;
}

// ---- Apply

bool CDataBasisChange::fApply()
{
    // Stores first the data view values, then the masks, within one transaction. It does not call
    // fCheck itself, so the caller must have passed the check before. The loaded values and
    // entries are not brought up to date here; run vLoad before working with them again.
    CDataModelTransaction clTransaction(m_pclDatabase, m_pclApplicationInterface);
    std::unique_ptr<CDB> pclValues = CDB::GetInstanceFromId(DBD_VariableParameter, m_pclDatabase, m_pclApplicationInterface);
    // Writes one column of one record, in the order DAO asks for: Edit before the value is set,
    // Update to save it. The recordset is closed at the end because the same object is opened
    // again for the next id.
    const auto vStore = [&](long lId, const char* pszColumn, const COleVariant& clValue) {
        pclValues->vOpen(QStringLiteral("SELECT * FROM %1 WHERE ID = %2").arg(pclValues->GetDefaultSQL(), QString::number(lId)));
        pclValues->Edit();
        pclValues->SetFieldValue(QLatin1String(pszColumn), clValue);
        // As in the DAO classes of MFC, a null address stands for all bound members; with their
        // change marks cleared, Update is left with the column set directly above.
        pclValues->SetFieldDirty(nullptr, false);
        pclValues->Update();
        // Makes the record just written the current one again before it is invalidated.
        pclValues->SetBookmark(pclValues->GetLastModifiedBookmark());
        pclValues->vInvalidateWithDependents();
        pclValues->Close();
    };
    bool fWritten = false;
    for (const SValue& clView : m_aclViewValues) {
        // The first entry that leaves the old view is enough, since clCheck reports an error when
        // the fields of a view go to different views. If fields are only exchanged within a view,
        // nothing is found and the view value stays untouched.
        const auto it = std::find_if(m_aclEntries.cbegin(), m_aclEntries.cend(), [&](const CFieldMapEntry& clEntry) {
            return clEntry.lOldView == clView.lSourceTableId && clEntry.lNewView != clEntry.lOldView;
        });
        if (it == m_aclEntries.cend())
            continue;
        vStore(clView.lId, "SourceTableId", COleVariant(it->lNewView));
        fWritten = true;
    }
    for (const SValue& clMask : m_aclMaskValues) {
        const auto itView = m_clMaskViews.constFind(clMask.lId);
        if (itView == m_clMaskViews.constEnd())
            continue;
        const unsigned uOld = static_cast<unsigned>(clMask.clStrValue.trimmed().toLongLong());
        // The new mask is built up from zero rather than by changing bits in the old one, so that
        // fields can swap places. With mask 5 and the moves 0 to 3 and 2 to 1, the result is 8 + 2
        // = 10.
        unsigned uNew = 0;
        for (const CFieldMapEntry& clEntry : m_aclEntries)
            if (clEntry.lOldView == *itView && (uOld & (1U << clEntry.lOldPosition)) != 0 && fIsMaskPosition(clEntry.lNewPosition))
                uNew |= 1U << clEntry.lNewPosition;
        // The number can stay the same although the view changes, for instance when positions 0
        // and 2 map to 0 and 2 of the new view; the first loop has then already stored all that
        // differs.
        if (uNew == uOld)
            continue;
        // Where long has 32 bits, as on Windows, a mask with bit 31 is stored as a negative
        // number; the reading through toLongLong turns it back into the same bits.
        vStore(clMask.lId, "Value", COleVariant(QString::number(static_cast<long>(uNew))));
        fWritten = true;
    }
    clTransaction.vCommit();
    return fWritten;
}

// Meant to follow fApply, whose vStore invalidates the records it writes. The application
// interface may be null; the notification is then left out.
void CDataBasisChange::vUpdateAfterApply()
{
    std::unique_ptr<CDB> pclValues = CDB::GetInstanceFromId(DBD_VariableParameter, m_pclDatabase, m_pclApplicationInterface);
    pclValues->vUpdateInvalideRecords();
    if (m_pclApplicationInterface)
        m_pclApplicationInterface->vRenotifyManager();
}

// ---- Usage

QString CDataBasisChange::cStrUsageIds(int iEntry) const
{
    const CFieldMapEntry& clEntry = m_aclEntries.at(iEntry);
    // The leading 0 keeps the list from being empty, because "IN ()" is not valid SQL. Masks 17
    // and 23 give "0,17,23", no mask at all gives "0".
    QString clStrIds = QStringLiteral("0");
    for (const SValue& clMask : m_aclMaskValues) {
        const unsigned uMask = static_cast<unsigned>(clMask.clStrValue.trimmed().toLongLong());
        // A mask without a known view yields -1 here instead of a view id. The bit is tested at
        // the old position, so the list shows where the field is used now and not where its
        // replacement would be.
        if (m_clMaskViews.value(clMask.lId, -1) == clEntry.lOldView && (uMask & (1U << clEntry.lOldPosition)) != 0)
            clStrIds += QStringLiteral(",%1").arg(clMask.lId);
    }
    return clStrIds;
}

QString CDataBasisChange::cStrUsageSql(int iEntry) const
{
    // The tables are joined by equal ids, so a mask value appears only if its label, document,
    // template, presentation and action all exist.
    return QStringLiteral("SELECT PRESENTATION.Name,TEMPLATE.Name,DOCUMENT.Name,VARIABLE.Name,CODING.Name,CODINGPARAMETER.Name,CODING.HelpDir "
                          "FROM PRESENTATION,TEMPLATE,DOCUMENT,VARIABLE,CODING,CODINGPARAMETER,VARIABLEPARAMETER WHERE "
                          "PRESENTATION.ID=DOCUMENT.PresentationID AND TEMPLATE.ID=DOCUMENT.TemplateID AND DOCUMENT.ID=VARIABLE.DocumentID "
                          "AND CODING.ID=VARIABLE.CodingID AND CODING.ID=CODINGPARAMETER.CodingID AND "
                          "CODINGPARAMETER.ID=VARIABLEPARAMETER.CodingParameterID AND VARIABLE.ID=VARIABLEPARAMETER.VariableID AND "
                          "VARIABLEPARAMETER.ID IN (%1)")
        .arg(cStrUsageIds(iEntry));
}

// ---- Setting 40

QString CDataBasisChange::cStrSettingsText(const CSettings& clSettings)
{
    // Each number takes exactly eight digits, so the entries need no separator: 26 becomes
    // "0000001a". The cast to 32 bits without sign keeps negative numbers to that width too, -1
    // being "ffffffff". The order of the parts must match the one in which fReadSettingsText fills
    // an entry.
    QString clStrEntries;
    for (const CFieldMapEntry& clEntry : clSettings.aclEntries)
        for (const long lPart : {clEntry.lOldView, clEntry.lOldField, clEntry.lOldType, clEntry.lOldPosition, clEntry.lNewView,
                                 clEntry.lNewField, clEntry.lNewType, clEntry.lNewPosition})
            clStrEntries += QStringLiteral("%1").arg(static_cast<quint32>(lPart), 8, 16, QLatin1Char('0'));
    return QStringLiteral("%1,%2,%3,%4,%5,%6,%7")
        .arg(QString::number(clSettings.fSameNames ? 1 : 0), QString::number(clSettings.fSameTypes ? 1 : 0),
             QString::number(clSettings.clRect.left()), QString::number(clSettings.clRect.top()), QString::number(clSettings.clRect.width()),
             QString::number(clSettings.clRect.height()), clStrEntries);
}

// Reverses cStrSettingsText. All six numbers are read before anything is assigned, so when the
// result is false the caller's settings are unchanged.
bool CDataBasisChange::fReadSettingsText(const QString& clStrText, CSettings& clSettings)
{
    const QStringList clStrAryParts = clStrText.split(u',');
    if (clStrAryParts.size() < 7)
        return false;
    int aiNumbers[6] = {};
    for (int i = 0; i < 6; ++i) {
        bool fNumber = false;
        aiNumbers[i] = clStrAryParts[i].trimmed().toInt(&fNumber);
        if (!fNumber)
            return false;
    }
    clSettings.fSameNames = aiNumbers[0] != 0;
    clSettings.fSameTypes = aiNumbers[1] != 0;
    clSettings.clRect = QRect(aiNumbers[2], aiNumbers[3], aiNumbers[4], aiNumbers[5]);
    clSettings.aclEntries.clear();
    // Whole entries only; a remainder is dropped.
    const QString clStrHex = clStrAryParts[6];
    // With 130 characters, two entries are read from the first 128 and the last 2 are ignored.
    for (qsizetype iStart = 0; iStart + s_iEntryHexLength <= clStrHex.size(); iStart += s_iEntryHexLength) {
        long alParts[8] = {};
        for (int i = 0; i < 8; ++i) {
            bool fHex = false;
            // The way through qint32 brings the sign back: "ffffffff" becomes -1 even where long
            // has 64 bits.
            alParts[i] = static_cast<qint32>(clStrHex.mid(iStart + i * 8, 8).toUInt(&fHex, 16));
            // A damaged entry ends the reading but not the success: the check boxes, the rectangle
            // and the entries before it are kept.
            if (!fHex)
                return true;
        }
        clSettings.aclEntries.append({alParts[0], alParts[1], alParts[2], alParts[3], alParts[4], alParts[5], alParts[6], alParts[7]});
    }
    return true;
}

// All limits are strict, so a window touching an edge does not fit. In a width of 800, left 10
// with width 790 fails because 800 is not less than 800, while width 789 passes.
bool CDataBasisChange::fRectFits(const QRect& clRect, const QSize& clMaximized)
{
    return clRect.left() > 0 && clRect.top() > 0 && clRect.width() > 0 && clRect.height() > 0
           && clRect.left() + clRect.width() < clMaximized.width() && clRect.top() + clRect.height() < clMaximized.height();
}

// Without a registry, or when the text cannot be read, the default settings are returned. The
// restore list is replaced in any case, so entries from an earlier call do not survive.
CDataBasisChange::CSettings CDataBasisChange::clReadSettings()
{
    CSettings clSettings;
    CKestrumRegistryAccess* pclRegistry = m_pclApplicationInterface ? m_pclApplicationInterface->m_pclRegistry : nullptr;
    if (pclRegistry)
        fReadSettingsText(pclRegistry->cStrGetString(s_iDataBasisSetting), clSettings);
    m_aclRestore = clSettings.aclEntries;
    return clSettings;
}

// Without an application interface or registry nothing is stored, and no error is reported. The
// entries come from the argument and not from m_aclEntries, so the caller decides which change
// will be remembered for vRestore.
void CDataBasisChange::vWriteSettings(const CSettings& clSettings)
{
    if (CKestrumRegistryAccess* pclRegistry = m_pclApplicationInterface ? m_pclApplicationInterface->m_pclRegistry : nullptr)
        pclRegistry->vSetString(s_iDataBasisSetting, cStrSettingsText(clSettings));
}
