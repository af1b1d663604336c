// The object GetRef gives: calling its default member calls the procedure.
#pragma once

#include "Platform/Script/CScriptClass.h"

#include <memory>

// Makes a procedure callable like an object: it offers no names, and its default member 0 leads
// vInvoke to the procedure.
class CScriptProcRef : public CScriptObject {
public:
    CScriptProcRef(const CScriptProcedure* pclProcedure, std::shared_ptr<CScriptEngineToken> pclToken)
        : m_pclProcedure(pclProcedure), m_pclToken(std::move(pclToken)) {}
    QString cStrTypeName() const override { return QStringLiteral("Object"); }
    int iFindMember(const QString&) override { return -1; }
    void vInvoke(int iMember, EScriptInvoke eKind, CScriptArgs& rArgs, CScriptValue& rResult) override;
    int iDefaultMember() override { return 0; }

private:
    // Not owned: the procedure must outlive the calls made through this object.
    const CScriptProcedure* m_pclProcedure;
    // Shared, so the engine pointer inside stays readable even once it is null.
    std::shared_ptr<CScriptEngineToken> m_pclToken;
};
