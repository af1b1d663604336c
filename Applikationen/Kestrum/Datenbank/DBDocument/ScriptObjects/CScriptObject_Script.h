// SCRIPT: the running object script's own row, with the key/value store
// the script keeps in it from run to run.
#pragma once

#include "Applikationen/Kestrum/Datenbank/DBDocument/ScriptObjects/CScriptObject.h"

#include <memory>

class CDBObjectScript;

namespace ScriptObjects {

class CScriptObject_Script : public CScriptObject {
public:
    CScriptObject_Script();
    ~CScriptObject_Script() override;

    int iGetMemberId(const QString& clStrName) override;
    void vInvoke(int iMemberId, EScriptInvoke eKind, CScriptArgs& rArgs, CScriptValue& rResult) override;
    QString cStrTypeName() const override { return QStringLiteral("SCRIPT"); }

    // Opens the script's row; CKestrumException "Fehler beim Initialisieren
    // des SCRIPT-ScriptObjects" with the failure as cause.
    void vInit(long lObjectScriptId, CDaoDatabase* pclDatabase, CApplikationInterface* pclApplicationInterface);
    using CScriptObject::vInit;

    void SetValue(const QString& clStrKey, const QString& clStrValue);
    QString GetValue(const QString& clStrKey);

    std::unique_ptr<CDBObjectScript> m_clObjectScript;
};

} // namespace ScriptObjects
