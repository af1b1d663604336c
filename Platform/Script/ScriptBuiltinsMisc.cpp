// The remaining built-ins: Err, Eval, Execute, ExecuteGlobal, GetRef,
// CreateObject and GetObject (only the built-in safe classes), MsgBox and
// InputBox (through the host), locales, RGB and the engine's version.
#include "Platform/Script/CScriptBuiltins.h"

#include "Platform/Script/CScriptDictionary.h"
#include "Platform/Script/CScriptEngine.h"
#include "Platform/Script/CScriptError.h"
#include "Platform/Script/CScriptLocale.h"
#include "Platform/Script/CScriptProcRef.h"
#include "Platform/Script/CScriptRegExp.h"
#include "Platform/Script/ScriptConvert.h"

namespace {

using namespace ScriptArg;

// Connects scripts to the engine that runs them: the error object, evaluation of source text,
// procedure lookup, message boxes and the locale are reached through the runtime's engine, and
// results go back through r. The remaining functions answer by themselves, with a computed or
// fixed value or with an error.
void vErr(CScriptRuntime& rt, CScriptArgs&, CScriptValue& r) { r.vSetObject(rt.rEngine().pclErrObject()); }
void vEval(CScriptRuntime& rt, CScriptArgs& a, CScriptValue& r) { r = rt.rEngine().clEvalHere(cStr(a, 0)); }
void vExecute(CScriptRuntime& rt, CScriptArgs& a, CScriptValue&) { rt.rEngine().vExecute(cStr(a, 0), false); }
// Differs from Execute only in the flag, which asks the engine for the global form.
void vExecuteGlobal(CScriptRuntime& rt, CScriptArgs& a, CScriptValue&) { rt.rEngine().vExecute(cStr(a, 0), true); }

void vGetRef(CScriptRuntime& rt, CScriptArgs& a, CScriptValue& r)
{
    const QString clStrName = cStr(a, 0);
    CScriptGlobal* pcl = rt.rEngine().pclFindGlobal(clStrName);
    // The name must belong to a procedure; a global without one fails like an unknown name, with
    // the name in the error.
    if (!pcl || !pcl->m_pclProcedure)
        throw CScriptError(5, clStrName);
    r.vSetObject(new CScriptProcRef(pcl->m_pclProcedure, rt.rEngine().pclToken()));
}

// Only the language's own safe classes exist; nothing reaches files or programs.
void vCreateObject(CScriptRuntime& rt, CScriptArgs& a, CScriptValue& r)
{
    // Compared trimmed and in lower case, so " Scripting.Dictionary " matches. The error below
    // reports the name as the script wrote it.
    const QString clStrClass = cStr(a, 0).trimmed().toLower();
    if (clStrClass == QLatin1String("scripting.dictionary"))
        r.vSetObject(new CScriptDictionary(rt.rEngine().pclToken()));
    else if (clStrClass == QLatin1String("vbscript.regexp"))
        r.vSetObject(new CScriptRegExp());
    else
        throw CScriptError(429, cStr(a, 0));
}

void vGetObject(CScriptRuntime&, CScriptArgs&, CScriptValue&)
{
    throw CScriptError(429);
}

void vMsgBox(CScriptRuntime& rt, CScriptArgs& a, CScriptValue& r)
{
    const QString clStrTitle = fGiven(a, 2) ? cStr(a, 2) : QString();
    // A missing buttons argument counts as 0, and the host's answer goes back as an Integer.
    r = CScriptValue::clInteger(rt.rEngine().iMessageBox(ScriptConvert::cStrConcat(a[0]), int(lLong(a, 1, 0)), clStrTitle));
}

// No window can be shown for input: the default answer comes back.
void vInputBox(CScriptRuntime&, CScriptArgs& a, CScriptValue& r)
{
    r.vSetString(fGiven(a, 2) ? cStr(a, 2) : QString());
}

void vGetLocale(CScriptRuntime& rt, CScriptArgs&, CScriptValue& r) { r = CScriptValue::clLong(rt.rEngine().iLocale()); }

void vSetLocale(CScriptRuntime& rt, CScriptArgs& a, CScriptValue& r)
{
    const int iPrevious = rt.rEngine().iLocale();
    // German is the choice when no argument is given, and also for the number 0 below.
    const CScriptLocale* pcl = &CScriptLocale::rGerman();
    if (fGiven(a, 0)) {
        // A string is looked up by name, a number by its locale id.
        if (a[0].fIsString()) {
            pcl = CScriptLocale::pclFind(a[0].cStrString());
        } else {
            const long l = ScriptConvert::lOf(a[0]);
            pcl = l == 0 ? &CScriptLocale::rGerman() : CScriptLocale::pclFind(int(l));
        }
    }
    // Checked before anything is changed, so an unknown locale raises error 5 and leaves the old
    // one in force.
    if (!pcl)
        throw CScriptError(5);
    // The locale is held in two places, the engine and the current CScriptLocale that the format
    // functions read; both must change together or GetLocale and the formatting would disagree.
    rt.rEngine().vSetLocale(pcl->m_iLcid);
    CScriptLocale::vSetCurrent(*pcl);
    r = CScriptValue::clLong(iPrevious);
}

void vRGB(CScriptRuntime&, CScriptArgs& a, CScriptValue& r)
{
    // Parts above 255 are cut to 255, while negative ones raise error 5. This keeps each part
    // within its own byte.
    auto fnPart = [&](int i) {
        const long l = ScriptConvert::lOf(a[i]);
        if (l < 0)
            throw CScriptError(5);
        return std::min(l, 255L);
    };
    // The first part lands in the lowest byte: RGB(255, 128, 0) is 255 + 128 * 256 = 33023. The
    // largest result, 16777215, fits the 32-bit Long.
    r = CScriptValue::clLong(int32_t(fnPart(0) + fnPart(1) * 256 + fnPart(2) * 65536));
}

// These four answers are constants, so a script that tests the version sees 5.8 build 1 regardless
// of the host.
void vScriptEngine(CScriptRuntime&, CScriptArgs&, CScriptValue& r) { r.vSetString(QStringLiteral("VBScript")); }
void vMajor(CScriptRuntime&, CScriptArgs&, CScriptValue& r) { r = CScriptValue::clLong(5); }
void vMinor(CScriptRuntime&, CScriptArgs&, CScriptValue& r) { r = CScriptValue::clLong(8); }
void vBuild(CScriptRuntime&, CScriptArgs&, CScriptValue& r) { r = CScriptValue::clLong(1); }

// Pictures come from files, which scripts do not reach.
void vLoadPicture(CScriptRuntime&, CScriptArgs&, CScriptValue&)
{
    throw CScriptError(70);
}

} // namespace

const std::vector<CScriptBuiltin>& aScriptMiscBuiltins()
{
    // Name, function, least and greatest argument count. Functions such as vRGB index their
    // required arguments directly and depend on the minimum given here.
    static const std::vector<CScriptBuiltin> s_a = {
        {"Err", vErr, 0, 0}, {"Eval", vEval, 1, 1}, {"Execute", vExecute, 1, 1},
        {"ExecuteGlobal", vExecuteGlobal, 1, 1}, {"GetRef", vGetRef, 1, 1}, {"CreateObject", vCreateObject, 1, 2},
        {"GetObject", vGetObject, 0, 2}, {"MsgBox", vMsgBox, 1, 5}, {"InputBox", vInputBox, 1, 7},
        {"GetLocale", vGetLocale, 0, 0}, {"SetLocale", vSetLocale, 0, 1}, {"RGB", vRGB, 3, 3},
        {"ScriptEngine", vScriptEngine, 0, 0}, {"ScriptEngineMajorVersion", vMajor, 0, 0},
        {"ScriptEngineMinorVersion", vMinor, 0, 0}, {"ScriptEngineBuildVersion", vBuild, 0, 0},
        {"LoadPicture", vLoadPicture, 1, 1},
    };
    return s_a;
}
