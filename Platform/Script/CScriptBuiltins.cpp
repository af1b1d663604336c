// The registry of built-in functions and the language's named constants.
#include "Platform/Script/CScriptBuiltins.h"

#include "Platform/Script/ScriptConvert.h"

#include <QHash>

namespace {

// The table is built on the first call and then kept. Its values point into the vectors of the
// groups, so those must not grow or go away afterwards. When two groups register the same name,
// the later one in the list replaces the earlier.
const QHash<QString, const CScriptBuiltin*>& rBuiltins()
{
    static const QHash<QString, const CScriptBuiltin*> s_h = [] {
        QHash<QString, const CScriptBuiltin*> h;
        for (const std::vector<CScriptBuiltin>* pa :
             {&aScriptStringBuiltins(), &aScriptConvertBuiltins(), &aScriptMathBuiltins(), &aScriptDateBuiltins(),
              &aScriptArrayBuiltins(), &aScriptFormatBuiltins(), &aScriptMiscBuiltins()})
            for (const CScriptBuiltin& r : *pa)
                h.insert(QString::fromLatin1(r.m_pszName).toLower(), &r);
        return h;
    }();
    return s_h;
}

// Names are stored in lower case, which is what makes the lookup ignore case; a constant added
// without the helpers below must be lowered too.
const QHash<QString, CScriptValue>& rConstants()
{
    static const QHash<QString, CScriptValue> s_h = [] {
        QHash<QString, CScriptValue> h;
        auto fnInt = [&](const char* psz, int32_t l) { h.insert(QString::fromLatin1(psz).toLower(), CScriptValue::clWhole(l)); };
        auto fnLong = [&](const char* psz, int32_t l) { h.insert(QString::fromLatin1(psz).toLower(), CScriptValue::clLong(l)); };
        auto fnStr = [&](const char* psz, const QString& cl) { h.insert(QString::fromLatin1(psz).toLower(), CScriptValue::clString(cl)); };
        fnStr("vbCrLf", QStringLiteral("\r\n"));
        fnStr("vbNewLine", QStringLiteral("\r\n"));
        fnStr("vbCr", QStringLiteral("\r"));
        fnStr("vbLf", QStringLiteral("\n"));
        fnStr("vbTab", QStringLiteral("\t"));
        // This is a string of length one that holds the zero character, not an empty string.
        fnStr("vbNullChar", QString(QChar(0)));
        fnStr("vbNullString", QString());
        fnStr("vbVerticalTab", QStringLiteral("\v"));
        fnStr("vbFormFeed", QStringLiteral("\f"));
        fnStr("vbBack", QStringLiteral("\b"));
        // This is 0x80040000 as a signed number. Scripts add their own error numbers to it, so
        // vbObjectError + 1 is -2147221503.
        fnLong("vbObjectError", -2147221504);
        // True is -1, all bits set, because Not works on bits and turns 0 into -1.
        fnInt("vbTrue", -1);
        fnInt("vbFalse", 0);
        fnInt("vbUseDefault", -2);
        fnInt("vbBinaryCompare", 0);
        fnInt("vbTextCompare", 1);
        fnInt("vbDatabaseCompare", 2);
        // The order counts: each value is the position plus one, from vbSunday = 1 to vbSaturday =
        // 7.
        const char* apszDays[] = {"vbSunday", "vbMonday", "vbTuesday", "vbWednesday", "vbThursday", "vbFriday", "vbSaturday"};
        for (int i = 0; i < 7; ++i)
            fnInt(apszDays[i], i + 1);
        fnInt("vbUseSystemDayOfWeek", 0);
        fnInt("vbUseSystem", 0);
        fnInt("vbFirstJan1", 1);
        fnInt("vbFirstFourDays", 2);
        fnInt("vbFirstFullWeek", 3);
        fnInt("vbGeneralDate", 0);
        fnInt("vbLongDate", 1);
        fnInt("vbShortDate", 2);
        fnInt("vbLongTime", 3);
        fnInt("vbShortTime", 4);
        // vbArray is added to the type of the elements: VarType of an array of variants is 8192 +
        // 12 = 8204.
        const std::pair<const char*, int> aTypes[] = {
            {"vbEmpty", 0}, {"vbNull", 1}, {"vbInteger", 2}, {"vbLong", 3}, {"vbSingle", 4}, {"vbDouble", 5},
            {"vbCurrency", 6}, {"vbDate", 7}, {"vbString", 8}, {"vbObject", 9}, {"vbError", 10}, {"vbBoolean", 11},
            {"vbVariant", 12}, {"vbDataObject", 13}, {"vbDecimal", 14}, {"vbByte", 17}, {"vbArray", 8192}};
        for (const auto& [psz, i] : aTypes)
            fnInt(psz, i);
        // Two kinds of constants share this table. Those up to vbMsgBoxRtlReading are added
        // together to describe a box, as in vbYesNo + vbQuestion + vbDefaultButton2 = 4 + 32 + 256
        // = 292. Those from vbOK to vbNo are the answers a box returns, so their values may repeat
        // the first ones.
        const std::pair<const char*, int> aBoxes[] = {
            {"vbOKOnly", 0}, {"vbOKCancel", 1}, {"vbAbortRetryIgnore", 2}, {"vbYesNoCancel", 3}, {"vbYesNo", 4},
            {"vbRetryCancel", 5}, {"vbCritical", 16}, {"vbQuestion", 32}, {"vbExclamation", 48},
            {"vbInformation", 64}, {"vbDefaultButton1", 0}, {"vbDefaultButton2", 256}, {"vbDefaultButton3", 512},
            {"vbDefaultButton4", 768}, {"vbApplicationModal", 0}, {"vbSystemModal", 4096},
            {"vbMsgBoxHelpButton", 16384}, {"vbMsgBoxSetForeground", 65536}, {"vbMsgBoxRight", 524288},
            {"vbMsgBoxRtlReading", 1048576}, {"vbOK", 1}, {"vbCancel", 2}, {"vbAbort", 3}, {"vbRetry", 4},
            {"vbIgnore", 5}, {"vbYes", 6}, {"vbNo", 7}};
        for (const auto& [psz, i] : aBoxes)
            fnInt(psz, i);
        // Red is in the lowest byte and blue in the third, so vbRed is 255, vbBlue is 255 * 65536
        // = 16711680, and vbYellow is red plus green, 255 + 65280 = 65535.
        const std::pair<const char*, int32_t> aColours[] = {
            {"vbBlack", 0}, {"vbRed", 255}, {"vbGreen", 65280}, {"vbYellow", 65535}, {"vbBlue", 16711680},
            {"vbMagenta", 16711935}, {"vbCyan", 16776960}, {"vbWhite", 16777215}};
        for (const auto& [psz, l] : aColours)
            fnLong(psz, l);
        return h;
    }();
    return s_h;
}

} // namespace

const CScriptBuiltin* pclFindScriptBuiltin(const QString& clStrName)
{
    // An unknown name gives nullptr.
    return rBuiltins().value(clStrName.toLower(), nullptr);
}

const CScriptValue* pclFindScriptConstant(const QString& clStrName)
{
    // The pointer goes into the static table, which does not change once built, so callers may
    // keep it but do not own it.
    const auto it = rConstants().constFind(clStrName.toLower());
    return it == rConstants().constEnd() ? nullptr : &it.value();
}

namespace ScriptArg {

bool fGiven(const CScriptArgs& rArgs, int i)
{
    // An argument can have a place in the list and still count as left out: an Error value with
    // this code marks it. The count is tested first because operator[] does not check its index.
    return i < rArgs.iCount() && !(rArgs[i].eType() == EScriptType::Error && rArgs[i].llRaw() == int32_t(0x80020004u));
}

// Unlike lLong this does not test whether the argument is there, so the caller must know that i is
// below the count.
QString cStr(const CScriptArgs& rArgs, int i)
{
    return ScriptConvert::cStrOf(rArgs[i]);
}

// The default applies to an argument left out in the middle as well as to one past the end.
long lLong(const CScriptArgs& rArgs, int i, long lDefault)
{
    return fGiven(rArgs, i) ? ScriptConvert::lOf(rArgs[i]) : lDefault;
}

} // namespace ScriptArg
