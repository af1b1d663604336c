// fuzz-link: ScriptEngine
// Scripts from arbitrary bytes: every input either runs or raises a script
// error with a number and a description; nothing crashes, nothing runs past
// its time-out, and the engine stays usable for the next script.
#include "Platform/Script/CScriptControl.h"
#include "Platform/Script/CScriptDispatch.h"

#include <cstdint>
#include <cstdlib>

namespace {

// A host object with one method, so scripts can reach the dispatch interface.
class CEcho : public CScriptDispatch {
public:
    int iGetMemberId(const QString& clStrName) override
    {
        return clStrName.compare(QLatin1String("Write"), Qt::CaseInsensitive) == 0 ? 0 : -1;
    }
    void vInvoke(int, EScriptInvoke, CScriptArgs& rArgs, CScriptValue& rResult) override
    {
        rResult = rArgs.iCount() > 0 ? rArgs[0] : CScriptValue();
    }
};

void vCheck(bool fCondition)
{
    if (!fCondition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize)
{
    static CScriptControl s_clControl;
    static CEcho s_clEcho;
    s_clControl.vReset();
    s_clControl.vSetTimeout(100);
    s_clControl.vAddObject(QStringLiteral("Out"), s_clEcho, true);
    const QString clStrCode = QString::fromUtf8(reinterpret_cast<const char*>(pData), qsizetype(uSize));
    try {
        s_clControl.vAddCode(clStrCode);
    } catch (const CScriptError& rError) {
        vCheck(rError.lNumber() != 0 && !rError.cStrDescription().isEmpty());
    }
    // The engine still works after whatever the input did.
    vCheck(s_clControl.clEval(QStringLiteral("1 + 1")).llRaw() == 2);
    return 0;
}
