// RegExp over QRegularExpression (the pattern syntax is the same family):
// Test, Execute and Replace with $1..$99, $&, $`, $' and $$.
#include "Platform/Script/CScriptRegExp.h"

#include "Platform/Script/CScriptError.h"
#include "Platform/Script/CScriptMemberTable.h"
#include "Platform/Script/ScriptConvert.h"

#include <QRegularExpression>

namespace {

// Runs regular expressions for scripts and hands the results back as script objects. A member name
// is looked up in a table, and the number found is what vInvoke switches on. The expression object
// only stores its pattern and flags; Test, Execute and Replace build a QRegularExpression from
// them on each call. Execute wraps its matches in a list object, and a match serves its
// sub-matches through the same list class. Results hold their own copies, so later changes to the
// expression do not reach them.
struct ERegExpMember {
    enum : int { Pattern, IgnoreCase, Global, Multiline, Test, Execute, Replace };
};
// The names stand in the order of the enumerators above, since vInvoke compares the number found
// here with them; a new member goes at the same place in both.
const CScriptMemberTable g_clRegExpMembers = {"Pattern", "IgnoreCase", "Global", "Multiline", "Test", "Execute", "Replace"};
struct EMatchesMember {
    enum : int { Count, Item };
};
const CScriptMemberTable g_clMatchesMembers = {"Count", "Item"};
struct EMatchMember {
    enum : int { Value, FirstIndex, Length, SubMatches };
};
const CScriptMemberTable g_clMatchMembers = {"Value", "FirstIndex", "Length", "SubMatches"};

void vArgCount(const CScriptArgs& rArgs, int iCount)
{
    if (rArgs.iCount() != iCount)
        throw CScriptError(450);
}

// Expands the replacement text for one match.
QString cStrExpand(const QString& clStrReplacement, const QRegularExpressionMatch& rMatch, const QString& clStrSubject)
{
    QString clOut;
    for (qsizetype i = 0; i < clStrReplacement.size(); ++i) {
        const QChar c = clStrReplacement[i];
        // A "$" that ends the text has nothing to select and is copied as it is.
        if (c != QLatin1Char('$') || i + 1 >= clStrReplacement.size()) {
            clOut += c;
            continue;
        }
        const QChar cNext = clStrReplacement[i + 1];
        if (cNext == QLatin1Char('$')) {
            clOut += QLatin1Char('$');
            ++i;
        } else if (cNext == QLatin1Char('&')) {
            clOut += rMatch.captured(0);
            ++i;
        } else if (cNext == QLatin1Char('`')) {
            // Both this and the case below cut from the whole subject, not from the text since the
            // previous match.
            clOut += clStrSubject.left(rMatch.capturedStart(0));
            ++i;
        } else if (cNext == QLatin1Char('\'')) {
            clOut += clStrSubject.mid(rMatch.capturedEnd(0));
            ++i;
        } else if (cNext.isDigit()) {
            int iGroup = cNext.digitValue();
            qsizetype iLength = 1;
            // Two digits are taken together only if a group with that number captured in this
            // match. With three groups, "$12" fails as 12, so group 1 is inserted and the "2"
            // follows as plain text; "$03" is group 3.
            if (i + 2 < clStrReplacement.size() && clStrReplacement[i + 2].isDigit()) {
                const int iTwo = iGroup * 10 + clStrReplacement[i + 2].digitValue();
                if (iTwo <= rMatch.lastCapturedIndex()) {
                    iGroup = iTwo;
                    iLength = 2;
                }
            }
            // Only the "$" is copied here; the loop then copies the digits as ordinary text, so
            // "$0" stays "$0".
            if (iGroup == 0 || iGroup > rMatch.regularExpression().captureCount()) {
                clOut += c;
                continue;
            }
            clOut += rMatch.captured(iGroup);
            // Skips the digits used; the loop's own step accounts for the "$".
            i += iLength;
        } else {
            clOut += c;
        }
    }
    return clOut;
}

} // namespace

int CScriptRegExp::iFindMember(const QString& clStrName)
{
    return g_clRegExpMembers.iFind(clStrName);
}

// The address is shared by the objects of this class and differs from the keys of the two result
// classes.
const void* CScriptRegExp::pvMemberKey() const
{
    return &g_clRegExpMembers;
}

// Properties are served first and return, so they work even while the stored pattern is invalid;
// error 5017 comes only when a method is called. Each kind of call other than Get counts as an
// assignment.
void CScriptRegExp::vInvoke(int iMember, EScriptInvoke eKind, CScriptArgs& rArgs, CScriptValue& rResult)
{
    const bool fLet = eKind != EScriptInvoke::Get;
    auto fnFlag = [&](bool& rf) {
        if (fLet) {
            vArgCount(rArgs, 1);
            rf = ScriptConvert::fOf(rArgs[0]);
        } else {
            rResult.vSetBoolean(rf);
        }
    };
    switch (iMember) {
    case ERegExpMember::Pattern:
        if (fLet) {
            vArgCount(rArgs, 1);
            m_clStrPattern = ScriptConvert::cStrOf(rArgs[0]);
        } else {
            rResult.vSetString(m_clStrPattern);
        }
        return;
    case ERegExpMember::IgnoreCase: fnFlag(m_fIgnoreCase); return;
    case ERegExpMember::Global: fnFlag(m_fGlobal); return;
    case ERegExpMember::Multiline: fnFlag(m_fMultiline); return;
    // The methods leave the switch here, and so does an unknown number, which the second switch
    // answers with error 438.
    default:
        break;
    }
    QRegularExpression::PatternOptions eOptions = QRegularExpression::NoPatternOption;
    if (m_fIgnoreCase)
        eOptions |= QRegularExpression::CaseInsensitiveOption;
    if (m_fMultiline)
        eOptions |= QRegularExpression::MultilineOption;
    const QRegularExpression clRegExp(m_clStrPattern, eOptions);
    if (!clRegExp.isValid())
        throw CScriptError(5017);
    // The subject is read before the cases check the argument count, so an empty list has to be
    // guarded against here.
    const QString clStrSubject = rArgs.iCount() > 0 ? ScriptConvert::cStrConcat(rArgs[0]) : QString();
    switch (iMember) {
    case ERegExpMember::Test:
        vArgCount(rArgs, 1);
        // Global plays no part: one match anywhere is enough.
        rResult.vSetBoolean(clRegExp.match(clStrSubject).hasMatch());
        return;
    case ERegExpMember::Execute: {
        vArgCount(rArgs, 1);
        std::vector<CScriptValue> aMatches;
        QRegularExpressionMatchIterator it = clRegExp.globalMatch(clStrSubject);
        while (it.hasNext()) {
            const QRegularExpressionMatch clMatch = it.next();
            std::vector<CScriptValue> aSub;
            // Runs to the pattern's group count, so the positions in SubMatches stay fixed even if
            // a group took no part. For "(a)|(b)" on "b", group 1 starts at -1 and gives a default
            // value, and group 2 gives "b".
            for (int i = 1; i <= clRegExp.captureCount(); ++i)
                aSub.push_back(clMatch.capturedStart(i) < 0 ? CScriptValue() : CScriptValue::clString(clMatch.captured(i)));
            aMatches.push_back(CScriptValue::clObject(
                new CScriptMatch(clMatch.captured(0), int(clMatch.capturedStart(0)), std::move(aSub))));
            // Without Global the collection holds at most one match.
            if (!m_fGlobal)
                break;
        }
        // No match gives a collection with Count 0, not a missing object.
        rResult.vSetObject(new CScriptListObject(QStringLiteral("IMatchCollection2"), std::move(aMatches)));
        return;
    }
    case ERegExpMember::Replace: {
        vArgCount(rArgs, 2);
        // A Boolean replaces with its number, whatever the locale calls it.
        const QString clStrReplacement = rArgs[1].eType() == EScriptType::Boolean
            ? QString::number(rArgs[1].fBoolean() ? -1 : 0)
            : ScriptConvert::cStrConcat(rArgs[1]);
        QString clOut;
        // End of the subject text already dealt with. Replacing "\d" by "-" in "a1b2" with Global
        // adds "a-", sets this to 2, adds "b-" and sets it to 4. Without Global the loop stops at
        // 2 and the rest, "b2", is added below, giving "a-b2".
        qsizetype iLast = 0;
        QRegularExpressionMatchIterator it = clRegExp.globalMatch(clStrSubject);
        while (it.hasNext()) {
            const QRegularExpressionMatch clMatch = it.next();
            clOut += QStringView(clStrSubject).mid(iLast, clMatch.capturedStart(0) - iLast);
            clOut += cStrExpand(clStrReplacement, clMatch, clStrSubject);
            iLast = clMatch.capturedEnd(0);
            if (!m_fGlobal)
                break;
        }
        // With no match iLast is still 0, so the subject comes back whole.
        clOut += QStringView(clStrSubject).mid(iLast);
        rResult.vSetString(std::move(clOut));
        return;
    }
    default:
        throw CScriptError(438);
    }
}

int CScriptListObject::iFindMember(const QString& clStrName)
{
    return g_clMatchesMembers.iFind(clStrName);
}

const void* CScriptListObject::pvMemberKey() const
{
    return &g_clMatchesMembers;
}

// Read-only, so an assignment fails with error 445. A member number other than Count is treated as
// Item, which takes one zero-based index.
void CScriptListObject::vInvoke(int iMember, EScriptInvoke eKind, CScriptArgs& rArgs, CScriptValue& rResult)
{
    if (eKind != EScriptInvoke::Get)
        throw CScriptError(445);
    if (iMember == EMatchesMember::Count) {
        rResult = CScriptValue::clLong(int32_t(m_aItems.size()));
        return;
    }
    vArgCount(rArgs, 1);
    const long l = ScriptConvert::lOf(rArgs[0]);
    // The sign is tested before the cast, which would turn a negative index into a huge one.
    if (l < 0 || size_t(l) >= m_aItems.size())
        throw CScriptError(5);
    rResult = m_aItems[size_t(l)];
}

// Hands out a copy, so the caller's vector is independent of the list.
bool CScriptListObject::fEnumerate(std::vector<CScriptValue>& aOut)
{
    aOut = m_aItems;
    return true;
}

int CScriptMatch::iFindMember(const QString& clStrName)
{
    return g_clMatchMembers.iFind(clStrName);
}

const void* CScriptMatch::pvMemberKey() const
{
    return &g_clMatchMembers;
}

void CScriptMatch::vInvoke(int iMember, EScriptInvoke eKind, CScriptArgs& rArgs, CScriptValue& rResult)
{
    if (eKind != EScriptInvoke::Get)
        throw CScriptError(445);
    switch (iMember) {
    case EMatchMember::Value: rResult.vSetString(m_clStrValue); return;
    // Zero-based position in the subject, counted in UTF-16 units as QString does; Length uses the
    // same unit.
    case EMatchMember::FirstIndex: rResult = CScriptValue::clLong(m_iFirstIndex); return;
    case EMatchMember::Length: rResult = CScriptValue::clLong(int32_t(m_clStrValue.size())); return;
    case EMatchMember::SubMatches: {
        // A new list is built on each read. The CScriptRef keeps it alive during the Item call and
        // deletes it afterwards, also on an exception, unless something else took a reference.
        CScriptRef<CScriptListObject> clList(new CScriptListObject(QStringLiteral("ISubMatches"), m_aSubMatches));
        // SubMatches(i) reads the item directly.
        if (rArgs.iCount() > 0)
            clList->vInvoke(EMatchesMember::Item, EScriptInvoke::Get, rArgs, rResult);
        else
            rResult.vSetObject(clList.get());
        return;
    }
    default: throw CScriptError(438);
    }
}
