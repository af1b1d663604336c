// Built-in string functions: Asc/Chr and their W and B forms, InStr,
// InStrRev, Left, Mid, Right, Len, trimming, case, Replace, Split, Join,
// Filter, StrComp, String, Space, StrReverse, Escape and Unescape.
#include "Platform/Script/CScriptBuiltins.h"

#include "Platform/Script/CScriptArray.h"
#include "Platform/Script/CScriptError.h"
#include "Platform/Script/ScriptConvert.h"
#include "Platform/System/CCodePage.h"

namespace {

using namespace ScriptArg;

// Implements the string functions on UTF-16 text, converting between the script's positions, which
// start at 1, and Qt's, which start at 0. Small helpers read the compare mode, counts and arrays,
// so the functions share the same checks and error numbers. Many functions pass Null through as
// Null, while others raise error 94 for it. The byte forms of Left, Right and Mid convert their
// counts and then call the character forms, and functions that build long results check the length
// as they go.
Qt::CaseSensitivity eCompare(const CScriptArgs& rArgs, int i)
{
    // Only 1 ignores case; a missing argument or any other number compares exactly.
    return lLong(rArgs, i, 0) == 1 ? Qt::CaseInsensitive : Qt::CaseSensitive;
}

// Reads a required count; zero is allowed and a negative one raises error 5.
long lCount(const CScriptArgs& rArgs, int i)
{
    const long l = ScriptConvert::lOf(rArgs[i]);
    if (l < 0)
        throw CScriptError(5);
    return l;
}

// A count of characters to make (String, Space).
long lLengthToMake(const CScriptArgs& rArgs, int i)
{
    const long l = lCount(rArgs, i);
    // Checked here, before the caller builds a string of that length.
    ScriptConvert::vCheckLength(l);
    return l;
}

// Looks at the first iCount arguments but stops at those actually passed.
bool fAnyNull(const CScriptArgs& rArgs, int iCount)
{
    for (int i = 0; i < iCount && i < rArgs.iCount(); ++i)
        if (rArgs[i].fIsNull())
            return true;
    return false;
}

void vAsc(CScriptRuntime&, CScriptArgs& a, CScriptValue& r)
{
    const QString cl = cStr(a, 0);
    if (cl.isEmpty())
        throw CScriptError(5);
    const QByteArray ba = CCodePage::baToAnsi(cl.left(1));
    // The cast to an unsigned byte keeps codes above 127 positive. A question mark stands in if
    // the conversion yields nothing.
    r = CScriptValue::clInteger(ba.isEmpty() ? '?' : uint8_t(ba[0]));
}

void vAscW(CScriptRuntime&, CScriptArgs& a, CScriptValue& r)
{
    const QString cl = cStr(a, 0);
    if (cl.isEmpty())
        throw CScriptError(5);
    // The code goes through a signed 16-bit value, so characters from U+8000 up come out negative:
    // U+FFFD gives -3.
    r = CScriptValue::clInteger(int16_t(cl[0].unicode()));
}

void vChr(CScriptRuntime&, CScriptArgs& a, CScriptValue& r)
{
    const long l = ScriptConvert::lOf(a[0]);
    if (l < 0 || l > 255)
        throw CScriptError(5);
    const char c = char(l);
    // Codes below 128 map directly to the character; the rest depend on the ANSI code page.
    r.vSetString(l < 128 ? QString(QChar(int(l))) : CCodePage::clStrFromAnsi(&c, 1));
}

void vChrW(CScriptRuntime&, CScriptArgs& a, CScriptValue& r)
{
    const long l = ScriptConvert::lOf(a[0]);
    // Takes both the signed and the unsigned reading of a 16-bit code, so the negative results of
    // AscW convert back: -3 becomes 65533.
    if (l < -32768 || l > 65535)
        throw CScriptError(5);
    r.vSetString(QString(QChar(uint16_t(l))));
}

void vLen(CScriptRuntime&, CScriptArgs& a, CScriptValue& r)
{
    if (a[0].fIsNull()) {
        r = CScriptValue::clNull();
        return;
    }
    // Counts UTF-16 units, so a character stored as a surrogate pair counts as two.
    r = CScriptValue::clLong(int32_t(cStr(a, 0).size()));
}

void vLenB(CScriptRuntime&, CScriptArgs& a, CScriptValue& r)
{
    if (a[0].fIsNull()) {
        r = CScriptValue::clNull();
        return;
    }
    r = CScriptValue::clLong(int32_t(cStr(a, 0).size() * 2));
}

void vLeft(CScriptRuntime&, CScriptArgs& a, CScriptValue& r)
{
    // The count is read before the Null test, so a negative count is an error even when the text
    // is Null.
    const long l = lCount(a, 1);
    if (a[0].fIsNull()) {
        r = CScriptValue::clNull();
        return;
    }
    r.vSetString(cStr(a, 0).left(l));
}

void vRight(CScriptRuntime&, CScriptArgs& a, CScriptValue& r)
{
    const long l = lCount(a, 1);
    if (a[0].fIsNull()) {
        r = CScriptValue::clNull();
        return;
    }
    r.vSetString(cStr(a, 0).right(l));
}

void vMid(CScriptRuntime&, CScriptArgs& a, CScriptValue& r)
{
    const long lStart = ScriptConvert::lOf(a[1]);
    if (lStart < 1)
        throw CScriptError(5);
    // -1 tells QString::mid to take everything up to the end. With start 2 and length 3, "Hallo"
    // gives mid(1, 3), which is "all".
    const long lLength = fGiven(a, 2) ? lCount(a, 2) : -1;
    if (a[0].fIsNull()) {
        r = CScriptValue::clNull();
        return;
    }
    const QString& cl = a[0].fIsString() ? a[0].cStrString() : cStr(a, 0);
    r.vSetString(cl.mid(lStart - 1, lLength));
}

// The byte forms count two bytes per character; the arguments are copied, never written.
void vByteForm(FScriptBuiltin pfn, int iFirstCount, CScriptRuntime& rt, CScriptArgs& a, CScriptValue& r)
{
    // Three slots are enough because the table allows MidB, the longest of the byte forms, at most
    // three arguments.
    CScriptValue aValues[3];
    CScriptValue* apValues[3];
    for (int i = 0; i < a.iCount(); ++i) {
        aValues[i] = a[i];
        // Byte counts and positions are rounded up to characters: 3 bytes become 2 characters, and
        // byte positions 1 and 2 both mean character 1. A missing argument is copied as it is, so
        // the called function still treats it as missing.
        if (i >= iFirstCount && fGiven(a, i))
            aValues[i] = CScriptValue::clLong((ScriptConvert::lOf(a[i]) + 1) / 2);
        apValues[i] = &aValues[i];
    }
    // clArgs is built on pointers into aValues, which therefore has to live until the call
    // returns.
    CScriptArgs clArgs(apValues, a.iCount());
    pfn(rt, clArgs, r);
}

// The 1 marks the first argument holding a count or position; the text at index 0 is passed on
// unchanged.
void vByteLeft(CScriptRuntime& rt, CScriptArgs& a, CScriptValue& r) { vByteForm(vLeft, 1, rt, a, r); }
void vByteRight(CScriptRuntime& rt, CScriptArgs& a, CScriptValue& r) { vByteForm(vRight, 1, rt, a, r); }
void vByteMid(CScriptRuntime& rt, CScriptArgs& a, CScriptValue& r) { vByteForm(vMid, 1, rt, a, r); }

void vTrimmed(CScriptArgs& a, CScriptValue& r, bool fLeft, bool fRight)
{
    if (a[0].fIsNull()) {
        r = CScriptValue::clNull();
        return;
    }
    const QString cl = cStr(a, 0);
    // The text kept is the range from i up to but not including j. Both loops hold i <= j, so a
    // text of spaces only ends as an empty range. Only the space character is removed; tabs and
    // line breaks stay.
    qsizetype i = 0, j = cl.size();
    if (fLeft)
        while (i < j && cl[i] == QLatin1Char(' '))
            ++i;
    if (fRight)
        while (j > i && cl[j - 1] == QLatin1Char(' '))
            --j;
    r.vSetString(cl.mid(i, j - i));
}

void vTrim(CScriptRuntime&, CScriptArgs& a, CScriptValue& r) { vTrimmed(a, r, true, true); }
void vLTrim(CScriptRuntime&, CScriptArgs& a, CScriptValue& r) { vTrimmed(a, r, true, false); }
void vRTrim(CScriptRuntime&, CScriptArgs& a, CScriptValue& r) { vTrimmed(a, r, false, true); }

// Maps each character to one character of the other case ("ß" stays "ß"),
// so the length never changes, unlike Qt's full case mapping.
template <char32_t (*pfnMap)(char32_t) noexcept>
void vMappedCase(CScriptArgs& a, CScriptValue& r)
{
    if (a[0].fIsNull()) {
        r = CScriptValue::clNull();
        return;
    }
    QString cl = cStr(a, 0);
    for (QChar& c : cl) {
        const char32_t u = pfnMap(c.unicode());
        // A mapping that would need two UTF-16 units is skipped and the character stays as it was,
        // which preserves the length.
        if (!QChar::requiresSurrogates(u))
            c = QChar(u);
    }
    r.vSetString(std::move(cl));
}

void vUCase(CScriptRuntime&, CScriptArgs& a, CScriptValue& r) { vMappedCase<QChar::toUpper>(a, r); }
void vLCase(CScriptRuntime&, CScriptArgs& a, CScriptValue& r) { vMappedCase<QChar::toLower>(a, r); }

void vInStr(CScriptRuntime&, CScriptArgs& a, CScriptValue& r)
{
    // InStr([start, ]string1, string2[, compare])
    const bool fStart = a.iCount() >= 3;
    // With three arguments the first is always the start, so a compare mode can only be given
    // together with a start.
    const int iFirst = fStart ? 1 : 0;
    long lStart = 1;
    if (fStart) {
        // A Null start is an error, whereas a Null in either string makes the result Null.
        if (a[0].fIsNull())
            throw CScriptError(94);
        lStart = ScriptConvert::lOf(a[0]);
        if (lStart < 1)
            throw CScriptError(5);
    }
    if (a[iFirst].fIsNull() || a[iFirst + 1].fIsNull()) {
        r = CScriptValue::clNull();
        return;
    }
    const QString cl = cStr(a, iFirst), clFind = cStr(a, iFirst + 1);
    const Qt::CaseSensitivity e = a.iCount() == 4 ? eCompare(a, 3) : Qt::CaseSensitive;
    // A start beyond the end finds nothing. This also covers an empty string1, where even the
    // default start of 1 is too far.
    if (lStart > cl.size()) {
        r = CScriptValue::clLong(clFind.isEmpty() && lStart == cl.size() + 1 ? 0 : 0);
        return;
    }
    // An empty search text counts as found at the start position.
    if (clFind.isEmpty()) {
        r = CScriptValue::clLong(int32_t(lStart));
        return;
    }
    // Adding 1 turns Qt's index into a script position and its -1 for no match into 0. Searching
    // "banana" for "an" from 3 looks from index 2, finds index 3 and returns 4.
    r = CScriptValue::clLong(int32_t(cl.indexOf(clFind, lStart - 1, e) + 1));
}

void vInStrRev(CScriptRuntime&, CScriptArgs& a, CScriptValue& r)
{
    if (fAnyNull(a, 2)) {
        r = CScriptValue::clNull();
        return;
    }
    const QString cl = cStr(a, 0), clFind = cStr(a, 1);
    long lStart = lLong(a, 2, -1);
    if (lStart == 0 || lStart < -1)
        throw CScriptError(5);
    // -1, the default, means searching back from the last character.
    if (lStart == -1)
        lStart = long(cl.size());
    const Qt::CaseSensitivity e = eCompare(a, 3);
    if (lStart > cl.size()) {
        r = CScriptValue::clLong(0);
        return;
    }
    if (clFind.isEmpty()) {
        r = CScriptValue::clLong(int32_t(lStart));
        return;
    }
    // The whole match must lie within the first lStart characters, so the latest index it can
    // begin at is lStart minus its length. For "an" in "banana" with start 4 that is 2, which
    // finds index 1 and returns 2. A negative iFrom is handled apart because Qt would count it
    // from the end of the string.
    const qsizetype iFrom = lStart - clFind.size();
    r = CScriptValue::clLong(iFrom < 0 ? 0 : int32_t(cl.lastIndexOf(clFind, iFrom, e) + 1));
}

void vReplace(CScriptRuntime&, CScriptArgs& a, CScriptValue& r)
{
    if (fAnyNull(a, 3)) {
        r = CScriptValue::clNull();
        return;
    }
    const QString cl = cStr(a, 0), clFind = cStr(a, 1), clWith = cStr(a, 2);
    const long lStart = lLong(a, 3, 1);
    // -1 means no limit: the loop only counts down positive values, so it then ends when no match
    // is left.
    long lCountLeft = lLong(a, 4, -1);
    if (lStart < 1 || lCountLeft < -1)
        throw CScriptError(5);
    const Qt::CaseSensitivity e = eCompare(a, 5);
    // The result starts at the start position, as the language's Replace does.
    const QString clFrom = cl.mid(lStart - 1);
    // An empty search text must leave here, because it would match at every position without
    // moving i forward and the loop would not end.
    if (clFind.isEmpty() || lCountLeft == 0) {
        r.vSetString(clFrom);
        return;
    }
    QString clOut;
    qsizetype i = 0;
    while (lCountLeft != 0) {
        const qsizetype j = clFrom.indexOf(clFind, i, e);
        if (j < 0)
            break;
        clOut += QStringView(clFrom).mid(i, j - i);
        clOut += clWith;
        // Checked after each replacement, so a growing result is caught during the loop and not at
        // its end.
        ScriptConvert::vCheckLength(clOut.size());
        // The search resumes behind the match in the source, so inserted text is never searched
        // again: replacing "aa" by "a" in "aaa" gives "aa".
        i = j + clFind.size();
        if (lCountLeft > 0)
            --lCountLeft;
    }
    clOut += QStringView(clFrom).mid(i);
    r.vSetString(std::move(clOut));
}

void vSpace(CScriptRuntime&, CScriptArgs& a, CScriptValue& r)
{
    r.vSetString(QString(lLengthToMake(a, 0), QLatin1Char(' ')));
}

void vString(CScriptRuntime&, CScriptArgs& a, CScriptValue& r)
{
    // The length is validated first, so a bad one raises an error even if the character argument
    // is Null.
    const long l = lLengthToMake(a, 0);
    if (a[1].fIsNull()) {
        r = CScriptValue::clNull();
        return;
    }
    QChar c;
    if (a[1].fIsString()) {
        if (a[1].cStrString().isEmpty())
            throw CScriptError(5);
        c = a[1].cStrString()[0];
    } else {
        const long lCode = ScriptConvert::lOf(a[1]);
        // Larger codes wrap around at 256, so 321 gives the same character as 65, "A".
        const char cByte = char(lCode % 256);
        c = CCodePage::clStrFromAnsi(&cByte, 1)[0];
    }
    r.vSetString(QString(l, c));
}

void vStrComp(CScriptRuntime&, CScriptArgs& a, CScriptValue& r)
{
    if (fAnyNull(a, 2)) {
        r = CScriptValue::clNull();
        return;
    }
    const int i = cStr(a, 0).compare(cStr(a, 1), eCompare(a, 2));
    // Qt promises only the sign of a comparison, so it is reduced to -1, 0 or 1.
    r = CScriptValue::clInteger(i < 0 ? -1 : i > 0 ? 1 : 0);
}

void vStrReverse(CScriptRuntime&, CScriptArgs& a, CScriptValue& r)
{
    // Unlike the trimming and case functions, this one rejects Null.
    if (a[0].fIsNull())
        throw CScriptError(94);
    QString cl = cStr(a, 0);
    std::reverse(cl.begin(), cl.end());
    r.vSetString(std::move(cl));
}

// Fetches an array argument for Join and Filter. A value that is no array raises error 13, an
// array with other than one dimension error 5. The result refers to the argument's own array, so
// callers must not modify it.
CScriptArray& rArrayArg(const CScriptArgs& a, int i)
{
    if (!a[i].fIsArray())
        throw CScriptError(13);
    CScriptArray& r = *a[i].pclArray();
    if (r.iDimensions() != 1)
        throw CScriptError(5);
    return r;
}

void vJoin(CScriptRuntime&, CScriptArgs& a, CScriptValue& r)
{
    CScriptArray& rArray = rArrayArg(a, 0);
    // Only a missing separator becomes a space; an empty one that is given joins the elements
    // directly.
    const QString clSeparator = fGiven(a, 1) ? cStr(a, 1) : QStringLiteral(" ");
    QString clOut;
    for (size_t i = 0; i < rArray.uCount(); ++i) {
        // Goes before every element but the first, so an empty array gives an empty string and a
        // single element stands alone.
        if (i)
            clOut += clSeparator;
        clOut += ScriptConvert::cStrOf(rArray.rAt(i));
        ScriptConvert::vCheckLength(clOut.size());
    }
    r.vSetString(std::move(clOut));
}

void vSplit(CScriptRuntime&, CScriptArgs& a, CScriptValue& r)
{
    if (a[0].fIsNull())
        throw CScriptError(94);
    const QString cl = cStr(a, 0);
    const QString clSeparator = fGiven(a, 1) ? cStr(a, 1) : QStringLiteral(" ");
    long lLimit = lLong(a, 2, -1);
    if (lLimit < -1)
        throw CScriptError(5);
    const Qt::CaseSensitivity e = eCompare(a, 3);
    std::vector<CScriptValue> aParts;
    // An empty text or a limit of 0 gives an array without elements, not one with a single empty
    // string.
    if (!cl.isEmpty() && lLimit != 0) {
        // An empty separator would be found at i again and again, so the whole text becomes the
        // only part.
        if (clSeparator.isEmpty()) {
            aParts.push_back(CScriptValue::clString(cl));
        } else {
            qsizetype i = 0;
            for (;;) {
                // The last part allowed takes the whole rest, separators included: "a,b,c" with
                // limit 2 gives "a" and "b,c". With -1 this test never applies.
                if (lLimit > 0 && long(aParts.size()) == lLimit - 1) {
                    aParts.push_back(CScriptValue::clString(cl.mid(i)));
                    break;
                }
                const qsizetype j = cl.indexOf(clSeparator, i, e);
                if (j < 0) {
                    // The rest after the last separator is always added, even when empty, so "a,"
                    // gives "a" and an empty string.
                    aParts.push_back(CScriptValue::clString(cl.mid(i)));
                    break;
                }
                aParts.push_back(CScriptValue::clString(cl.mid(i, j - i)));
                i = j + clSeparator.size();
            }
        }
    }
    r.vSetArray(new CScriptArray(std::move(aParts)));
}

void vFilter(CScriptRuntime&, CScriptArgs& a, CScriptValue& r)
{
    CScriptArray& rArray = rArrayArg(a, 0);
    if (a[1].fIsNull())
        throw CScriptError(94);
    const QString clMatch = cStr(a, 1);
    // Without the argument, matching elements are kept; false keeps those that don't match.
    const bool fInclude = !fGiven(a, 2) || ScriptConvert::fOf(a[2]);
    const Qt::CaseSensitivity e = eCompare(a, 3);
    std::vector<CScriptValue> aOut;
    for (size_t i = 0; i < rArray.uCount(); ++i) {
        const QString cl = ScriptConvert::cStrOf(rArray.rAt(i));
        // Comparing with fInclude serves both modes. The elements are stored as strings whatever
        // type they had, in their original order.
        if (cl.contains(clMatch, e) == fInclude)
            aOut.push_back(CScriptValue::clString(cl));
    }
    r.vSetArray(new CScriptArray(std::move(aOut)));
}

void vEscape(CScriptRuntime&, CScriptArgs& a, CScriptValue& r)
{
    if (a[0].fIsNull()) {
        r = CScriptValue::clNull();
        return;
    }
    static const QString s_clKeep = QStringLiteral("@*_+-./");
    const QString cl = cStr(a, 0);
    QString clOut;
    for (QChar c : cl) {
        const ushort u = c.unicode();
        // The limit of 128 matters because isLetterOrNumber also accepts letters such as "ä",
        // which must be encoded. "ä" becomes %E4 and "€" becomes %u20AC; the upper-casing of the
        // hex digits also hits the "u", so it is put back afterwards.
        if ((u < 128 && (c.isLetterOrNumber())) || s_clKeep.contains(c))
            clOut += c;
        else if (u < 256)
            clOut += QStringLiteral("%%1").arg(u, 2, 16, QLatin1Char('0')).toUpper();
        else
            clOut += QStringLiteral("%u%1").arg(u, 4, 16, QLatin1Char('0')).toUpper().replace(QLatin1String("%U"), QLatin1String("%u"));
    }
    r.vSetString(std::move(clOut));
}

void vUnescape(CScriptRuntime&, CScriptArgs& a, CScriptValue& r)
{
    if (a[0].fIsNull()) {
        r = CScriptValue::clNull();
        return;
    }
    const QString cl = cStr(a, 0);
    QString clOut;
    for (qsizetype i = 0; i < cl.size(); ++i) {
        if (cl[i] == QLatin1Char('%')) {
            bool fOk = false;
            // The bound makes sure that four digits follow the "u". If they aren't valid hex, the
            // two-digit form is tried next.
            if (i + 5 < cl.size() + 0 && (cl[i + 1] == QLatin1Char('u') || cl[i + 1] == QLatin1Char('U'))) {
                const ushort u = cl.mid(i + 2, 4).toUShort(&fOk, 16);
                if (fOk) {
                    clOut += QChar(u);
                    // Skips five characters; the loop's own step makes it six, the full length of
                    // %uXXXX. The short form below skips two in the same way.
                    i += 5;
                    continue;
                }
            }
            if (i + 2 < cl.size() + 0) {
                const ushort u = cl.mid(i + 1, 2).toUShort(&fOk, 16);
                if (fOk) {
                    clOut += QChar(u);
                    i += 2;
                    continue;
                }
            }
        }
        // Ordinary characters land here, and so does a percent sign that starts no valid sequence,
        // so "100%" stays unchanged.
        clOut += cl[i];
    }
    r.vSetString(std::move(clOut));
}

} // namespace

const std::vector<CScriptBuiltin>& aScriptStringBuiltins()
{
    // AscB, ChrB and InStrB use the character versions directly, while LeftB, RightB and MidB go
    // through vByteForm. The argument limits matter to the code above: required arguments are
    // indexed without a check, vInStr tells its forms apart by their number, and vByteForm has
    // room for three.
    static const std::vector<CScriptBuiltin> s_a = {
        {"Asc", vAsc, 1, 1}, {"AscB", vAsc, 1, 1}, {"AscW", vAscW, 1, 1}, {"Chr", vChr, 1, 1},
        {"ChrB", vChr, 1, 1}, {"ChrW", vChrW, 1, 1}, {"Len", vLen, 1, 1}, {"LenB", vLenB, 1, 1},
        {"Left", vLeft, 2, 2}, {"LeftB", vByteLeft, 2, 2}, {"Right", vRight, 2, 2}, {"RightB", vByteRight, 2, 2},
        {"Mid", vMid, 2, 3}, {"MidB", vByteMid, 2, 3}, {"Trim", vTrim, 1, 1}, {"LTrim", vLTrim, 1, 1},
        {"RTrim", vRTrim, 1, 1}, {"UCase", vUCase, 1, 1}, {"LCase", vLCase, 1, 1}, {"InStr", vInStr, 2, 4},
        {"InStrB", vInStr, 2, 4}, {"InStrRev", vInStrRev, 2, 4}, {"Replace", vReplace, 3, 6},
        {"Space", vSpace, 1, 1}, {"String", vString, 2, 2}, {"StrComp", vStrComp, 2, 3},
        {"StrReverse", vStrReverse, 1, 1}, {"Join", vJoin, 1, 2}, {"Split", vSplit, 1, 4},
        {"Filter", vFilter, 2, 4}, {"Escape", vEscape, 1, 1}, {"Unescape", vUnescape, 1, 1},
    };
    return s_a;
}
