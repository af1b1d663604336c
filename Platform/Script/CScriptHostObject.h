// The engine-side proxy of a host object (CScriptDispatch): forwards calls
// while the object lives and raises the "disconnected" error after the host
// destroyed it; host failures become script errors.
#pragma once

#include "Platform/Script/CScriptObject.h"

#include <memory>

class CScriptDispatch;

class CScriptHostObject : public CScriptObject {
public:
    explicit CScriptHostObject(CScriptDispatch& rDispatch);

    QString cStrTypeName() const override;
    int iFindMember(const QString& clStrName) override;
    const void* pvMemberKey() const override;
    const void* pvIdentity() const override;
    void vInvoke(int iMember, EScriptInvoke eKind, CScriptArgs& rArgs, CScriptValue& rResult) override;
    int iDefaultMember() override;
    bool fEnumerate(std::vector<CScriptValue>& aOut) override;

private:
    CScriptDispatch& rTarget() const;

    std::shared_ptr<CScriptDispatch*> m_pclLink;
};
