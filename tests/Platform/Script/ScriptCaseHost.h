// The host object "Out" of the script cases: Write and WriteLine append to
// the output that the case's .out file must match.
#pragma once

#include "Platform/Script/CScriptDispatch.h"

class CScriptControl;

class CScriptCaseHost : public CScriptDispatch {
public:
    explicit CScriptCaseHost(const CScriptControl& rControl) : m_rControl(rControl) {}

    int iGetMemberId(const QString& clStrName) override;
    void vInvoke(int iMemberId, EScriptInvoke eKind, CScriptArgs& rArgs, CScriptValue& rResult) override;

    QString m_clStrOutput;

private:
    const CScriptControl& m_rControl;
};

// Runs one case text and returns its output, ending with the error line when it fails.
QString cStrRunScriptCase(const QString& clStrCode);
