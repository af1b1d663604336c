// The data-view cursor: its set-up, its members as the script engine calls
// them, the record and binding members, and its registration with COMMON.
#include "Applikationen/Kestrum/Datenbank/DataViewCursor/CScriptObject_Sourcetable.h"

#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CDefaultSettingsAccess.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/DBSettingIds.h"
#include "Applikationen/Kestrum/Datenbank/DBCoding/LeadingNumber.h"
#include "Applikationen/Kestrum/Datenbank/DBDocument/CPageScripting.h"
#include "Applikationen/Kestrum/Datenbank/DBDocument/ScriptObjects/CScriptObject_Common.h"
#include "Applikationen/Kestrum/Datenbank/DBFieldBinding/CDBFieldBinding.h"
#include "Applikationen/Kestrum/Datenbank/DBPresentation/CDBPresentation.h"
#include "Applikationen/Kestrum/Datenbank/DBSourceTable/CDBSourceTable.h"
#include "Applikationen/Kestrum/Datenbank/DataFiles/CDataFileGeneration.h"
#include "Applikationen/Kestrum/Datenbank/DataView/CDataView.h"
#include "Exception/CKestrumException.h"
#include "Platform/Script/CScriptMemberTable.h"
#include "Platform/Script/ScriptConvert.h"

#include <algorithm>
#include <bit>

namespace ScriptObjects {

namespace {

// In the order of the cursor's dispatch table.
enum ESourcetableMember {
    // The numbers tie this list to the name table below: iGetMemberId looks a name up there, and
    // vInvoke casts the id it is given back to this type. A new member therefore has to go in at
    // the same place in both lists. "Move", for example, is the eleventh entry in each and so has
    // the number 10.
    SourcetableGetRecordCount, SourcetableGetFieldCount, SourcetableGetFieldName, SourcetableIsEOF, SourcetableIsBOF,
    SourcetableGetFieldType, SourcetableMoveFirst, SourcetableMoveNext, SourcetableMoveLast, SourcetableMovePrev, SourcetableMove,
    SourcetableGetFieldValue, SourcetableGetFieldValueAsHtml, SourcetableGetFieldNr, SourcetableGetFieldID, SourcetableAsHtml,
    SourcetableAsJavascript, SourcetableGetDatafieldJSLib, SourcetableGetDatafieldJSArray, SourcetableMaskToIndex,
    SourcetableIndexCount, SourcetableGetMask, SourcetableCreateClientDB, SourcetableSelect, SourcetableFilter, SourcetableQuery,
    SourcetableNext, SourcetableGet, SourcetableGetTyped, SourcetableGetName, SourcetableGetType, SourcetableSetFields,
    SourcetableNextField, SourcetableGetHTML, SourcetableSortAsc, SourcetableSortDesc, SourcetableGetIndex,
};

// The spelling here is what a script has to use; the order has to follow ESourcetableMember entry
// by entry, because the position is what vInvoke switches on.
const CScriptMemberTable s_clSourcetableMembers{
    "GetRecordCount", "GetFieldCount", "GetFieldName", "IsEOF", "IsBOF", "GetFieldType", "MoveFirst", "MoveNext", "MoveLast",
    "MovePrev", "Move", "GetFieldValue", "GetFieldValueAsHtml", "GetFieldNr", "GetFieldID", "AsHtml", "AsJavascript",
    "GetDatafieldJSLib", "GetDatafieldJSArray", "MaskToIndex", "IndexCount", "GetMask", "CreateClientDB", "Select", "Filter",
    "Query", "Next", "Get", "GetTyped", "GetName", "GetType", "SetFields", "NextField", "GetHTML", "SortAsc", "SortDesc",
    "GetIndex"};

// Builds the cursor for COMMON from the text of the GetDataview argument. Database, application
// interface, presentation and document are passed on from COMMON as plain pointers, so the cursor
// relies on them for as long as it is used.
std::unique_ptr<CScriptObject> pclSourcetableMake(CScriptObject_Common& clCommon, const QString& clStrSpec)
{
    auto pclCursor = std::make_unique<CScriptObject_Sourcetable>();
    pclCursor->m_pclCommon = &clCommon;
    // Without a running page script the ACTION pointer keeps its null default.
    if (CPageScripting::fExists())
        pclCursor->m_pclAction = &CPageScripting::clGet().clAction();
    pclCursor->vInitDataView(clStrSpec, clCommon.m_pclDatabase, clCommon.m_pclApplicationInterface, clCommon.m_pclPresentation,
                             clCommon.m_pclDocument);
    return pclCursor;
}

// Initialising this constant is what registers the factory, during static initialisation and
// without a call from elsewhere. The comma expression drops the call's result and yields true, and
// since nothing reads the constant it carries maybe_unused.
[[maybe_unused]] const bool s_fSourcetableRegistered = (CScriptObject_Common::pfnRegisterDataview(&pclSourcetableMake), true);

// Script integers have 32 bits, so where long is wider the upper bits are dropped here.
CScriptValue clSourcetableLong(long lValue)
{
    return CScriptValue::clLong(int32_t(lValue));
}

} // namespace

// Constructor and destructor are defined here and not in the header, because the unique_ptr
// members point to CDBSourceTable and CDataView, which the header only declares; destroying them
// needs the complete types.
CScriptObject_Sourcetable::CScriptObject_Sourcetable() = default;
CScriptObject_Sourcetable::~CScriptObject_Sourcetable() = default;

// Reads the data view's own row and its bindings at once, but only prepares the CDataView;
// clData() opens that on first need. It has to run before any record member, since clData()
// dereferences both objects made here.
void CScriptObject_Sourcetable::vInitDataView(const QString& clStrSpec, CDaoDatabase* pclDatabase,
                                              CApplikationInterface* pclApplicationInterface, CDBPresentation* pclPresentation,
                                              CDBDocument* pclDocument)
{
    vInit(pclDatabase, pclApplicationInterface, pclPresentation, pclDocument);
    // Only this number goes into the SQL statement below, not the text the script passed.
    m_lDataViewId = lLeadingLong(clStrSpec);
    m_pclSourceTable = std::make_unique<CDBSourceTable>(pclDatabase);
    m_pclSourceTable->vInit(pclDatabase, pclApplicationInterface);
    // Both values are handed to one arg() call as strings, which replaces %1 and %2 in a single
    // pass. The id has to go through QString::number: a bare integer as second argument would be
    // taken as a field width.
    m_pclSourceTable->Open(dbOpenDynaset, QStringLiteral("SELECT * FROM %1 WHERE Id=%2")
                                              .arg(m_pclSourceTable->GetDefaultSQL(), QString::number(m_lDataViewId)));
    // An id without a row is not reported here. The bindings stay empty, and the exception comes
    // from clData() once a record member is used.
    if (m_pclSourceTable->IsRecord()) {
        CDBFieldBinding clBindings(pclDatabase);
        clBindings.vInit(pclDatabase, pclApplicationInterface);
        // The sort order decides the index by which scripts name a binding. With the positions 0,
        // 1 and 3, index 2 is the binding whose lPosition is 3, so index and position are not
        // interchangeable.
        clBindings.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM %1 WHERE SourceTableId=%2 ORDER BY Position")
                                           .arg(clBindings.GetDefaultSQL(), QString::number(m_pclSourceTable->m_lID)),
                        dbReadOnly);
        for (; !clBindings.IsEOF(); clBindings.MoveNext())
            m_aclBindings.push_back({clBindings.m_lID, clBindings.m_clStrName, clBindings.m_clStrFieldName, clBindings.m_lType,
                                     clBindings.m_lFieldType, clBindings.m_lPosition});
    }

    const qsizetype iBlank = clStrSpec.indexOf(u' ');
    // The blank stays part of the kind, which is why the comparison below is with " Js" and "
    // Java". For "12 Js" the blank is at 2 and the kind is " Js". The match is exact: "12 js" or
    // "12 Js x" gives ClientDB_None, as does a text without a blank.
    const QString clStrKind = iBlank > 0 ? clStrSpec.mid(iBlank) : QString();
    m_eClientDBKind = clStrKind == QLatin1String(" Js") ? ClientDB_Js : clStrKind == QLatin1String(" Java") ? ClientDB_Java : ClientDB_None;

    CDefaultSettingsAccess* pclSettings = pclApplicationInterface ? pclApplicationInterface->m_pclSettings : nullptr;
    // Missing settings count as a limit that is not valid, and the limit's value is read only when
    // this flag is set.
    const bool fLimitValid = pclSettings && pclSettings->dwGetDWord(DBSetting::LimitRecordsValid) != 0;
    m_pclDataView = std::make_unique<CDataView>(true);
    m_pclDataView->m_lRecordLimit =
        CDataFileGeneration::wRecordLimit(fLimitValid ? long(pclSettings->dwGetDWord(DBSetting::LimitRecords)) : 0, fLimitValid);
}

// The one way to the records: every record member goes through here, so even IsEOF or
// GetFieldCount may open the data and may throw. The reference belongs to the cursor.
CDataView& CScriptObject_Sourcetable::clData()
{
    if (!m_pclDataView->IsOpen()) {
        // Checked before the opening because InitializeDataView works from the source table's
        // current record. The data view stays closed after the exception, so the next call ends
        // here again.
        if (!m_pclSourceTable->IsRecord())
            throw CKestrumException(QStringLiteral("Die Datensicht #%1 gibt es nicht.").arg(m_lDataViewId));
        m_pclSourceTable->InitializeDataView(*m_pclDataView, 4);
    }
    return *m_pclDataView;
}

int CScriptObject_Sourcetable::iGetMemberId(const QString& clStrName)
{
    return s_clSourcetableMembers.iFind(clStrName);
}

// Turns a script call into a call of the C++ member. Members without a result return without
// touching rResult, and ids the switch doesn't know fall through to the base class.
void CScriptObject_Sourcetable::vInvoke(int iMemberId, EScriptInvoke eKind, CScriptArgs& rArgs, CScriptValue& rResult)
{
    vRequireGet(eKind);
    const auto cStrArg = [&](int i) { return ScriptConvert::cStrOf(rArgument(rArgs, i)); };
    const auto lArg = [&](int i) { return long(ScriptConvert::lOf(rArgument(rArgs, i))); };
    const auto clText = [](const QString& clStr) { return CScriptValue::clString(clStr); };
    // Arguments are read in the script's order before the member runs.
    switch (ESourcetableMember(iMemberId)) {
    case SourcetableGetRecordCount: rResult = clSourcetableLong(GetRecordCount()); return;
    case SourcetableGetFieldCount: rResult = clSourcetableLong(GetFieldCount()); return;
    case SourcetableGetFieldName: rResult = clText(GetFieldName(lArg(0))); return;
    case SourcetableIsEOF: rResult = CScriptValue::clBoolean(IsEOF()); return;
    case SourcetableIsBOF: rResult = CScriptValue::clBoolean(IsBOF()); return;
    case SourcetableGetFieldType: rResult = clSourcetableLong(GetFieldType(lArg(0))); return;
    case SourcetableMoveFirst: MoveFirst(); return;
    case SourcetableMoveNext: MoveNext(); return;
    case SourcetableMoveLast: MoveLast(); return;
    case SourcetableMovePrev: MovePrev(); return;
    case SourcetableMove: Move(lArg(0)); return;
    case SourcetableGetFieldValue: rResult = clText(GetFieldValue(lArg(0))); return;
    case SourcetableGetFieldValueAsHtml: rResult = clText(GetFieldValueAsHtml(lArg(0))); return;
    case SourcetableGetFieldNr: rResult = clSourcetableLong(GetFieldNr(cStrArg(0))); return;
    case SourcetableGetFieldID: rResult = clSourcetableLong(GetFieldID(lArg(0))); return;
    case SourcetableAsHtml:
    case SourcetableAsJavascript: {
        // C++ leaves open in which order the arguments of one call are evaluated. Members with
        // several arguments therefore read the earlier ones into locals first, and at most the
        // last one inside the call.
        const long lBinding = lArg(0);
        const QString clStrText = cStrArg(1);
        rResult = clText(iMemberId == SourcetableAsHtml ? AsHtml(lBinding, clStrText) : AsJavascript(lBinding, clStrText));
        return;
    }
    case SourcetableGetDatafieldJSLib: rResult = clText(GetDatafieldJSLib(lArg(0))); return;
    case SourcetableGetDatafieldJSArray: rResult = clText(GetDatafieldJSArray(lArg(0))); return;
    case SourcetableMaskToIndex: {
        const long lMask = lArg(0);
        rResult = clSourcetableLong(MaskToIndex(lMask, lArg(1)));
        return;
    }
    case SourcetableIndexCount: rResult = clSourcetableLong(IndexCount(lArg(0))); return;
    case SourcetableGetMask: rResult = clSourcetableLong(GetMask()); return;
    case SourcetableCreateClientDB: {
        const QString clStrVariable = cStrArg(0);
        const long lMask = lArg(1);
        rResult = clText(CreateClientDB(clStrVariable, lMask, cStrArg(2)));
        return;
    }
    case SourcetableSelect: Select(lArg(0)); return;
    case SourcetableFilter: {
        const long lBit = lArg(0);
        Filter(lBit, cStrArg(1));
        return;
    }
    case SourcetableQuery: Query(lArg(0)); return;
    case SourcetableNext: rResult = CScriptValue::clBoolean(Next()); return;
    case SourcetableGet: rResult = clText(Get(lArg(0))); return;
    case SourcetableGetTyped: rResult = clText(GetTyped(lArg(0))); return;
    case SourcetableGetName: rResult = clText(GetName(lArg(0))); return;
    case SourcetableGetType: rResult = clSourcetableLong(GetType(lArg(0))); return;
    case SourcetableSetFields: SetFields(lArg(0)); return;
    case SourcetableNextField: rResult = CScriptValue::clBoolean(NextField()); return;
    case SourcetableGetHTML: rResult = clText(GetHTML(lArg(0))); return;
    case SourcetableSortAsc: SortAsc(lArg(0)); return;
    case SourcetableSortDesc: SortDesc(lArg(0)); return;
    case SourcetableGetIndex: rResult = clSourcetableLong(GetIndex()); return;
    }
    CScriptObject::vInvoke(iMemberId, eKind, rArgs, rResult);
}

// ---- Records

long CScriptObject_Sourcetable::GetRecordCount()
{
    // The presentation's limit caps only the number reported: with a limit of 100, 250 records
    // give 100 and 40 give 40. MoveNext, MoveLast and IsEOF do not consult it, so a loop up to
    // IsEOF can pass more records than this count.
    const long lCount = clData().GetRecordCount();
    if (m_pclPresentation && m_pclPresentation->m_lLimitationType == 1)
        return std::min(lCount, m_pclPresentation->m_lRecordCountLimit);
    return lCount;
}

long CScriptObject_Sourcetable::GetFieldCount()
{
    // Counts the fields of the opened data, not the bindings. GetFieldValue and GetFieldNr use the
    // same numbering, while GetFieldName, GetFieldType and GetFieldID index m_aclBindings.
    return clData().GetFieldCount();
}

bool CScriptObject_Sourcetable::IsEOF()
{
    return clData().IsEOF();
}

bool CScriptObject_Sourcetable::IsBOF()
{
    return clData().IsBOF();
}

void CScriptObject_Sourcetable::MoveFirst()
{
    clData().MoveFirst();
}

void CScriptObject_Sourcetable::MoveNext()
{
    clData().MoveNext();
}

void CScriptObject_Sourcetable::MoveLast()
{
    clData().MoveLast();
}

void CScriptObject_Sourcetable::MovePrev()
{
    clData().MovePrev();
}

void CScriptObject_Sourcetable::Move(long lRows)
{
    clData().Move(lRows);
}

long CScriptObject_Sourcetable::GetIndex()
{
    return clData().GetAbsolutePosition();
}

QString CScriptObject_Sourcetable::GetFieldValue(long lField)
{
    return clData().GetFieldValue(int(lField), FVT_Text);
}

long CScriptObject_Sourcetable::GetFieldNr(const QString& clStrName)
{
    CDataView& clView = clData();
    // The comparison respects case, and of several fields with the same name the first one wins.
    for (int i = 0; i < clView.GetFieldCount(); ++i) {
        CDaoFieldInfo clInfo;
        clView.GetFieldInfo(i, clInfo);
        if (clInfo.m_strName == clStrName)
            return i;
    }
    return -1;
}

// ---- Bindings

const CScriptObject_Sourcetable::SBinding* CScriptObject_Sourcetable::pclBinding(long lBinding) const
{
    // Negative indexes are turned away before the conversion to size_t. The pointer leads into
    // m_aclBindings and would dangle if the vector grew, so callers use it at once and don't keep
    // it.
    return lBinding >= 0 && size_t(lBinding) < m_aclBindings.size() ? &m_aclBindings[size_t(lBinding)] : nullptr;
}

QString CScriptObject_Sourcetable::GetFieldName(long lBinding) const
{
    const SBinding* pclFound = pclBinding(lBinding);
    // This is the binding's clStrName; the separate clStrFieldName is not what scripts get here.
    // The lookup needs no opened data.
    return pclFound ? pclFound->clStrName : QString();
}

long CScriptObject_Sourcetable::GetFieldType(long lBinding) const
{
    const SBinding* pclFound = pclBinding(lBinding);
    return pclFound ? pclFound->lType : 0;
}

long CScriptObject_Sourcetable::GetFieldID(long lBinding) const
{
    const SBinding* pclFound = pclBinding(lBinding);
    return pclFound ? pclFound->lID : 0;
}

QString CScriptObject_Sourcetable::AsHtml(long lBinding, const QString& clStrValue)
{
    const SBinding* pclFound = pclBinding(lBinding);
    // The binding supplies only the type by which COMMON formats the value. Without a binding or
    // without COMMON the text comes back unchanged, not empty.
    return pclFound && m_pclCommon ? m_pclCommon->AsHtml(pclFound->lType, clStrValue) : clStrValue;
}

QString CScriptObject_Sourcetable::AsJavascript(long lBinding, const QString& clStrExpression)
{
    const SBinding* pclFound = pclBinding(lBinding);
    return pclFound && m_pclCommon ? m_pclCommon->AsJavascript(pclFound->lType, clStrExpression) : clStrExpression;
}

QString CScriptObject_Sourcetable::GetDatafieldJSLib(long lBinding) const
{
    const SBinding* pclFound = pclBinding(lBinding);
    // The file name is built from the binding's stored position, not from the index passed in.
    return pclFound ? CDBSourceTable::GetJsLibFileName(m_pclSourceTable->m_lID, pclFound->lPosition) : QString();
}

QString CScriptObject_Sourcetable::GetDatafieldJSArray(long lBinding) const
{
    const SBinding* pclFound = pclBinding(lBinding);
    // For source table 7 and a binding at position 3 this gives "qkDB7_3".
    return pclFound ? QStringLiteral("qkDB%1_%2").arg(QString::number(m_pclSourceTable->m_lID), QString::number(pclFound->lPosition)) : QString();
}

// Walks the bits from the lowest up and counts the set ones until the k-th is reached. For mask 22
// (bits 1, 2 and 4) and k = 2 that is bit 2, so the result is 3. A k of zero or less never enters
// the loop and gives 0, as does a k above IndexCount(lMask).
long CScriptObject_Sourcetable::MaskToIndex(long lMask, long lK)
{
    // Unsigned, so that a negative mask, one with bit 31 set, shifts in zeros and its top bit
    // counts like the others.
    const auto uMask = uint32_t(lMask);
    long lSeen = 0;
    for (int i = 0; i < 32 && lK > 0; ++i) {
        // The order of the conditions matters: && raises lSeen only for a bit that is set.
        if ((uMask >> i) & 1u && ++lSeen == lK)
            return i + 1;
    }
    return 0;
}

long CScriptObject_Sourcetable::IndexCount(long lMask)
{
    // std::popcount accepts unsigned types only. Mask 22 gives 3 and mask -1 gives 32, the largest
    // k MaskToIndex can answer for that mask.
    return std::popcount(uint32_t(lMask));
}

} // namespace ScriptObjects
