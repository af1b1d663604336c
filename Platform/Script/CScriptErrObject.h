// The Err object: the last trapped error's number (its default member),
// description and source; Raise throws an error, Clear forgets it.
#pragma once

#include "Platform/Script/CScriptObject.h"

struct CScriptErrState;

class CScriptErrObject : public CScriptObject {
public:
    explicit CScriptErrObject(CScriptErrState& rState) : m_rState(rState) {}

    QString cStrTypeName() const override { return QStringLiteral("ErrObject"); }
    int iFindMember(const QString& clStrName) override;
    const void* pvMemberKey() const override;
    void vInvoke(int iMember, EScriptInvoke eKind, CScriptArgs& rArgs, CScriptValue& rResult) override;
    int iDefaultMember() override { return 0; }

private:
    CScriptErrState& m_rState;
};
