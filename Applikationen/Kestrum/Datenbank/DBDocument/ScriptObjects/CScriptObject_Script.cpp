// The SCRIPT script object: the running object script's key/value store.
#include "Applikationen/Kestrum/Datenbank/DBDocument/ScriptObjects/CScriptObject_Script.h"

#include "Applikationen/Kestrum/Datenbank/DBObjectScript/CDBObjectScript.h"
#include "Exception/CKestrumException.h"
#include "Platform/Script/CScriptMemberTable.h"
#include "Platform/Script/ScriptConvert.h"

namespace ScriptObjects {

namespace {

// Lets a script store and fetch texts under text keys, which its own row in OBJECTSCRIPT looks
// after. vInit has to succeed before SetValue or GetValue, since both hand over to that row object
// without a null test. Script calls come in through iGetMemberId and vInvoke, so the enumerators
// have to stay in step with the name table.
enum EScriptMember { ScriptSetValue, ScriptGetValue };

const CScriptMemberTable s_clScriptMembers{"SetValue", "GetValue"};

} // namespace

CScriptObject_Script::CScriptObject_Script() = default;
CScriptObject_Script::~CScriptObject_Script() = default;

int CScriptObject_Script::iGetMemberId(const QString& clStrName)
{
    return s_clScriptMembers.iFind(clStrName);
}

void CScriptObject_Script::vInvoke(int iMemberId, EScriptInvoke eKind, CScriptArgs& rArgs, CScriptValue& rResult)
{
    vRequireGet(eKind);
    // Both members take the key as first argument, so it is converted once, ahead of the switch.
    const QString clStrKey = ScriptConvert::cStrOf(rArgument(rArgs, 0));
    switch (EScriptMember(iMemberId)) {
    case ScriptSetValue:
        SetValue(clStrKey, ScriptConvert::cStrOf(rArgument(rArgs, 1)));
        return;
    case ScriptGetValue:
        rResult = CScriptValue::clString(GetValue(clStrKey));
        return;
    }
    CScriptObject::vInvoke(iMemberId, eKind, rArgs, rResult);
}

void CScriptObject_Script::vInit(long lObjectScriptId, CDaoDatabase* pclDatabase, CApplikationInterface* pclApplicationInterface)
{
    try {
        CScriptObject::vInit(pclDatabase, pclApplicationInterface, nullptr, nullptr);
        auto pclScript = std::make_unique<CDBObjectScript>(pclDatabase);
        pclScript->vInit(pclDatabase, pclApplicationInterface);
        // A dynaset, unlike a snapshot, can be edited, which a store that is written to needs.
        pclScript->Open(dbOpenDynaset, QStringLiteral("SELECT * FROM OBJECTSCRIPT WHERE (ID = %1)").arg(lObjectScriptId));
        if (pclScript->IsEmpty())
            throw CKestrumException(QStringLiteral("Kann Script mit der Id #%1 nicht finden").arg(lObjectScriptId));
        // Assigned last: if any step before fails, the object keeps the row it had, or none.
        m_clObjectScript = std::move(pclScript);
    } catch (const CException& e) {
        // Every CException from the steps above gets this one message, with the original kept as
        // its cause.
        throw CKestrumException(QStringLiteral("Fehler beim Initialisieren des SCRIPT-ScriptObjects"), e);
    }
}

void CScriptObject_Script::SetValue(const QString& clStrKey, const QString& clStrValue)
{
    m_clObjectScript->vSetValue(clStrKey, clStrValue);
}

QString CScriptObject_Script::GetValue(const QString& clStrKey)
{
    return m_clObjectScript->cStrGetValue(clStrKey);
}

} // namespace ScriptObjects
