// Members of the Err object.
#include "Platform/Script/CScriptErrObject.h"

#include "Platform/Script/CScriptBuiltins.h"
#include "Platform/Script/CScriptError.h"
#include "Platform/Script/CScriptMemberTable.h"
#include "Platform/Script/CScriptRuntime.h"
#include "Platform/Script/ScriptConvert.h"
#include "Platform/Script/ScriptErrorTexts.h"

namespace {

// The enumerators are the indexes vInvoke switches on, and iFindMember gets those indexes from
// g_clErrMembers, so both lists must keep the same order. Number has to stay first because
// iDefaultMember returns 0, which makes a bare Err read the number.
struct EErrMember {
    enum : int { Number, Description, Source, HelpFile, HelpContext, Raise, Clear };
};

const CScriptMemberTable g_clErrMembers = {"Number", "Description", "Source", "HelpFile", "HelpContext", "Raise", "Clear"};

} // namespace

int CScriptErrObject::iFindMember(const QString& clStrName)
{
    return g_clErrMembers.iFind(clStrName);
}

const void* CScriptErrObject::pvMemberKey() const
{
    // The table's address is the same for each Err object, so CScriptMemberExpr::pclTarget can
    // reuse a member index it found earlier without another name lookup.
    return &g_clErrMembers;
}

void CScriptErrObject::vInvoke(int iMember, EScriptInvoke eKind, CScriptArgs& rArgs, CScriptValue& rResult)
{
    const bool fLet = eKind != EScriptInvoke::Get;
    // Let and Set are treated alike and must bring exactly one argument, the value to store.
    if (fLet && rArgs.iCount() != 1)
        throw CScriptError(450);
    switch (iMember) {
    case EErrMember::Number:
        if (fLet)
            m_rState.m_lNumber = ScriptConvert::lOf(rArgs[0]);
        else
            rResult = CScriptValue::clLong(int32_t(m_rState.m_lNumber));
        return;
    case EErrMember::Description:
        if (fLet)
            m_rState.m_clStrDescription = ScriptConvert::cStrOf(rArgs[0]);
        else
            rResult.vSetString(m_rState.m_clStrDescription);
        return;
    case EErrMember::Source:
        if (fLet)
            m_rState.m_clStrSource = ScriptConvert::cStrOf(rArgs[0]);
        else
            rResult.vSetString(m_rState.m_clStrSource);
        return;
    case EErrMember::HelpFile:
        if (fLet)
            m_rState.m_clStrHelpFile = ScriptConvert::cStrOf(rArgs[0]);
        else
            rResult.vSetString(m_rState.m_clStrHelpFile);
        return;
    case EErrMember::HelpContext:
        if (fLet)
            m_rState.m_lHelpContext = ScriptConvert::lOf(rArgs[0]);
        else
            rResult = CScriptValue::clLong(int32_t(m_rState.m_lHelpContext));
        return;
    case EErrMember::Raise: {
        if (rArgs.iCount() < 1 || rArgs.iCount() > 5)
            throw CScriptError(450);
        const long lNumber = ScriptConvert::lOf(rArgs[0]);
        // A source or description that is not given falls back to a default: Err.Raise 11 carries
        // the run-time source and the standard text for 11.
        const QString clStrSource = ScriptArg::fGiven(rArgs, 1) ? ScriptArg::cStr(rArgs, 1) : CScriptError::cStrRuntimeSource();
        const QString clStrDescription = ScriptArg::fGiven(rArgs, 2) ? ScriptArg::cStr(rArgs, 2) : cStrScriptErrorText(lNumber);
        // Raise leaves m_rState alone and only throws; the values travel in the exception.
        throw CScriptError(lNumber, clStrDescription, clStrSource);
    }
    case EErrMember::Clear:
        m_rState.vClear();
        return;
    default:
        // Reached only with an index outside the enumeration.
        throw CScriptError(438);
    }
}
