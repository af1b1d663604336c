// The visual editor's save over the template it read (see the header).
//
// Three token sequences: R, the text read; S, the component's text as it
// showed the page; E, its text now. S and E are in one form, so they compare
// exactly, and their difference is what the user edited. R and S say the same
// in different spellings; they are lined up once under a loose comparison
// (names without case, values decoded, whitespace as whitespace), which also
// lets S have tokens R lacks (end tags and TBODY the parser implied) and R
// tokens S lacks (whitespace the parser moved, stray end tags). Then every
// token S and E share is written with R's bytes; what E adds is written as E
// has it.
#include "Applikationen/Kestrum/Manager/Pagepane/PagepaneSaveMerge.h"

#include "Applikationen/Kestrum/Applikation/Exception/CHTMLLexerException.h"
#include "Applikationen/Kestrum/Applikation/HTMLLexer/CHTMLLexer.h"
#include "BasicTools/HtmlEntities.h"

#include <QHashFunctions>

#include <algorithm>
#include <vector>

namespace {

struct CMergeToken {
    qsizetype iPos;
    qsizetype iLength;
    size_t uLooseKey;   // of the loose comparison between read and shown text
    size_t uExactKey;   // of the bytes
};

struct CMergeText {
    QByteArray baText;
    std::vector<CMergeToken> aclTokens;
    QByteArrayView bvToken(qsizetype i) const { return QByteArrayView(baText).sliced(aclTokens[size_t(i)].iPos, aclTokens[size_t(i)].iLength); }
};

bool fIsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f'; }

// A line end as LF, as the engine's parser reads any of them.
void vAppendLineEndsAsLf(QByteArray& baOut, QByteArrayView bv)
{
    if (!bv.contains('\r')) {
        baOut += bv;
        return;
    }
    for (qsizetype i = 0; i < bv.size(); ++i) {
        if (bv[i] == '\r') {
            baOut += '\n';
            if (i + 1 < bv.size() && bv[i + 1] == '\n')
                ++i;
        } else {
            baOut += bv[i];
        }
    }
}

// Text with its references decoded, its line ends as LF.
void vAppendDecoded(QByteArray& baOut, QByteArrayView bv)
{
    if (!bv.contains('&')) {
        vAppendLineEndsAsLf(baOut, bv);
        return;
    }
    QByteArray baPlain;
    vAppendLineEndsAsLf(baPlain, bv);
    QString clStr = QString::fromUtf8(baPlain);
    vDecodeHtmlEntities(clStr);
    baOut += clStr.toUtf8();
}

void vAppendLower(QByteArray& baOut, QByteArrayView bv)
{
    for (char c : bv)
        baOut += (c >= 'A' && c <= 'Z') ? char(c + ('a' - 'A')) : c;
}

// The loose form of a token, into a buffer reused for every token.
void vLooseForm(const CHTMLToken& clToken, QByteArray& baOut)
{
    baOut.clear();
    const QByteArrayView bvText = clToken.bvText();
    if (clToken.iNameLength > 0) {
        baOut += '<';
        vAppendLower(baOut, clToken.bvName());
        for (const CHTMLAttribute& clAttribute : clToken.aclAttributes) {
            baOut += ' ';
            vAppendLower(baOut, clAttribute.bvName());
            baOut += '=';
            QByteArrayView bvValue = clAttribute.bvValue();
            if (bvValue.size() >= 2 && (bvValue[0] == '"' || bvValue[0] == '\'') && bvValue.back() == bvValue[0])
                bvValue = bvValue.sliced(1, bvValue.size() - 2);
            vAppendDecoded(baOut, bvValue);
        }
        return;
    }
    baOut += char(clToken.iKind);
    switch (clToken.iKind) {
    case HTK_Text:
        if (std::all_of(bvText.begin(), bvText.end(), fIsBlank))
            return;   // whitespace is whitespace, wherever the parser put it
        vAppendDecoded(baOut, bvText);
        return;
    case HTK_Declaration: {
        // <!DOCTYPE html> as the engine writes it, in any case and spacing.
        bool fBlank = false;
        for (char c : bvText) {
            if (fIsBlank(c)) {
                fBlank = true;
                continue;
            }
            if (fBlank)
                baOut += ' ';
            fBlank = false;
            vAppendLower(baOut, QByteArrayView(&c, 1));
        }
        return;
    }
    default:
        vAppendLineEndsAsLf(baOut, bvText);
    }
}

// False when the text is no HTML the lexer reads. The loose form is needed
// only for the texts that are lined up.
bool fLex(const QString& clStr, CMergeText& clText, bool fLoose)
{
    clText.baText = clStr.toUtf8();
    clText.aclTokens.reserve(size_t(clText.baText.size() / 16));
    QByteArray baLoose;
    try {
        CHTMLLexer clLexer(clText.baText.constData(), clText.baText.size(), true, HE_Utf8);
        while (clLexer.fNextToken()) {
            const CHTMLToken& clToken = clLexer.clGetToken();
            if (fLoose)
                vLooseForm(clToken, baLoose);
            clText.aclTokens.push_back({clToken.pszText - clText.baText.constData(), clToken.iTextLength, fLoose ? qHash(baLoose) : 0,
                                        qHash(clToken.bvText())});
        }
    } catch (const CHTMLLexerException&) {
        return false;
    }
    return true;
}

bool fSameBytes(const CMergeText& clA, qsizetype iA, const CMergeText& clB, qsizetype iB)
{
    return clA.aclTokens[size_t(iA)].uExactKey == clB.aclTokens[size_t(iB)].uExactKey && clA.bvToken(iA) == clB.bvToken(iB);
}

bool fLooseSame(const CMergeText& clA, qsizetype iA, const CMergeText& clB, qsizetype iB)
{
    const qsizetype nA = qsizetype(clA.aclTokens.size());
    const qsizetype nB = qsizetype(clB.aclTokens.size());
    if (iA >= nA || iB >= nB)
        return iA >= nA && iB >= nB;
    return clA.aclTokens[size_t(iA)].uLooseKey == clB.aclTokens[size_t(iB)].uLooseKey;
}

bool fIsText(const CMergeText& clText, qsizetype i)
{
    return i < qsizetype(clText.aclTokens.size()) && clText.baText[clText.aclTokens[size_t(i)].iPos] != '<';
}

// For each shown token the read token it stands for, -1 for one the parser
// added. The two differ only here and there, so they are walked side by
// side; at a difference the nearest place where both agree again (two tokens
// in a row, or one at the end) goes on.
std::vector<qsizetype> aiLineUp(const CMergeText& clRead, const CMergeText& clShown)
{
    constexpr qsizetype s_iReach = 48;
    const qsizetype nR = qsizetype(clRead.aclTokens.size());
    const qsizetype nS = qsizetype(clShown.aclTokens.size());
    std::vector<qsizetype> aiRead(size_t(nS), -1);
    qsizetype r = 0;
    qsizetype s = 0;
    while (r < nR && s < nS) {
        // Two texts between agreeing tokens are the same text in other spellings
        // (a reference the decoding does not know).
        if (fLooseSame(clRead, r, clShown, s) || (fIsText(clRead, r) && fIsText(clShown, s) && fLooseSame(clRead, r + 1, clShown, s + 1))) {
            aiRead[size_t(s++)] = r++;
            continue;
        }
        bool fFound = false;
        for (qsizetype k = 1; k <= s_iReach && !fFound; ++k) {
            for (qsizetype a = 0; a <= k; ++a) {
                const qsizetype b = k - a;
                // The token after must agree too, unless one text ends there.
                if (r + a < nR && s + b < nS && fLooseSame(clRead, r + a, clShown, s + b)
                    && (r + a + 1 >= nR || s + b + 1 >= nS || fLooseSame(clRead, r + a + 1, clShown, s + b + 1))) {
                    r += a;
                    s += b;
                    fFound = true;
                    break;
                }
            }
        }
        if (!fFound) {
            ++r;
            ++s;
        }
    }
    return aiRead;
}

// One character of a text as the browser reads it, and where its spelling lies.
struct CTextUnit {
    qsizetype iPos;
    qsizetype iLength;
    char32_t cChar;
};

// A character reference's character, 0 when the text there is none.
char32_t cReference(QByteArrayView bv)
{
    if (bv.size() < 3 || bv[1] != '#') {
        QString clStr = QString::fromLatin1(bv);
        vDecodeHtmlEntities(clStr);
        return clStr.size() == 1 ? char32_t(clStr[0].unicode()) : 0;
    }
    const bool fHex = bv[2] == 'x' || bv[2] == 'X';
    bool fOk = false;
    const uint uChar = QByteArrayView(bv).sliced(fHex ? 3 : 2, bv.size() - (fHex ? 4 : 3)).toUInt(&fOk, fHex ? 16 : 10);
    return fOk ? char32_t(uChar) : 0;
}

std::vector<CTextUnit> aclTextUnits(QByteArrayView bv)
{
    std::vector<CTextUnit> aclUnits;
    aclUnits.reserve(size_t(bv.size()));
    for (qsizetype i = 0; i < bv.size();) {
        const unsigned char c = static_cast<unsigned char>(bv[i]);
        qsizetype iLength = 1;
        char32_t cChar = c;
        if (c == '\r') {
            iLength = i + 1 < bv.size() && bv[i + 1] == '\n' ? 2 : 1;
            cChar = '\n';
        } else if (c == '&') {
            const qsizetype iEnd = bv.indexOf(';', i);
            if (iEnd > i && iEnd - i <= 12) {
                if (const char32_t cRef = cReference(bv.sliced(i, iEnd - i + 1))) {
                    iLength = iEnd - i + 1;
                    cChar = cRef;
                }
            }
        } else if (c >= 0x80) {
            // The whole UTF-8 sequence; the lead byte's marker bits go.
            while (i + iLength < bv.size() && (static_cast<unsigned char>(bv[i + iLength]) & 0xC0) == 0x80)
                ++iLength;
            cChar = c & (0xFFu >> (iLength + 1));
            for (qsizetype k = 1; k < iLength; ++k)
                cChar = (cChar << 6) | (static_cast<unsigned char>(bv[i + k]) & 0x3F);
        }
        aclUnits.push_back({i, iLength, cChar});
        i += iLength;
    }
    return aclUnits;
}

// A text the user changed: the characters before and after the change keep
// the spelling they had in the template (its references, its line ends),
// when the template's text reads as the shown one.
void vAppendChangedText(QByteArray& baOut, QByteArrayView bvRead, QByteArrayView bvShown, QByteArrayView bvEdited)
{
    const std::vector<CTextUnit> aclRead = aclTextUnits(bvRead);
    const std::vector<CTextUnit> aclShown = aclTextUnits(bvShown);
    const auto fSameChars = [](const CTextUnit& a, const CTextUnit& b) { return a.cChar == b.cChar; };
    if (!std::equal(aclRead.begin(), aclRead.end(), aclShown.begin(), aclShown.end(), fSameChars)) {
        baOut += bvEdited;
        return;
    }
    const std::vector<CTextUnit> aclEdited = aclTextUnits(bvEdited);
    const size_t nRead = aclRead.size();
    const size_t nEdited = aclEdited.size();
    size_t iHead = 0;
    while (iHead < nRead && iHead < nEdited && aclRead[iHead].cChar == aclEdited[iHead].cChar)
        ++iHead;
    size_t iTail = 0;
    while (iTail < nRead - iHead && iTail < nEdited - iHead && aclRead[nRead - 1 - iTail].cChar == aclEdited[nEdited - 1 - iTail].cChar)
        ++iTail;
    const auto iEndOf = [](const std::vector<CTextUnit>& acl, size_t n) { return n ? acl[n - 1].iPos + acl[n - 1].iLength : 0; };
    baOut += bvRead.first(iEndOf(aclRead, iHead));
    const qsizetype iEditedFrom = iEndOf(aclEdited, iHead);
    baOut += bvEdited.sliced(iEditedFrom, iEndOf(aclEdited, nEdited - iTail) - iEditedFrom);
    baOut += bvRead.sliced(iEndOf(aclRead, nRead - iTail));
}

enum class En_Step : unsigned char { Keep, Drop, Add };
struct CStep {
    En_Step eStep;
    qsizetype iShown;   // Keep, Drop
    qsizetype iEdited;  // Keep, Add
};

// The edit from the shown to the edited text, shortest in tokens (Myers'
// difference) between the common start and end; an edit too large for that
// replaces the part between them whole.
std::vector<CStep> aclSteps(const CMergeText& clShown, const CMergeText& clEdited)
{
    constexpr qsizetype s_iMostSteps = 2000;
    const qsizetype nS = qsizetype(clShown.aclTokens.size());
    const qsizetype nE = qsizetype(clEdited.aclTokens.size());
    qsizetype iHead = 0;
    while (iHead < nS && iHead < nE && fSameBytes(clShown, iHead, clEdited, iHead))
        ++iHead;
    qsizetype iTail = 0;
    while (iTail < nS - iHead && iTail < nE - iHead && fSameBytes(clShown, nS - 1 - iTail, clEdited, nE - 1 - iTail))
        ++iTail;
    std::vector<CStep> aclOut;
    aclOut.reserve(size_t(std::max(nS, nE) + 16));
    for (qsizetype i = 0; i < iHead; ++i)
        aclOut.push_back({En_Step::Keep, i, i});

    const qsizetype n = nS - iHead - iTail;
    const qsizetype m = nE - iHead - iTail;
    const auto fSame = [&](qsizetype x, qsizetype y) { return fSameBytes(clShown, iHead + x, clEdited, iHead + y); };
    const qsizetype iMax = std::min(n + m, s_iMostSteps);
    // aaiTrace[d] holds the furthest x on each diagonal -d..d after d steps.
    std::vector<std::vector<qsizetype>> aaiTrace;
    std::vector<qsizetype> aiV(size_t(2 * iMax + 3), 0);
    const qsizetype iOff = iMax + 1;
    qsizetype iFoundD = -1;
    for (qsizetype d = 0; d <= iMax && iFoundD < 0; ++d) {
        for (qsizetype k = -d; k <= d; k += 2) {
            const bool fDown = k == -d || (k != d && aiV[size_t(iOff + k - 1)] < aiV[size_t(iOff + k + 1)]);
            qsizetype x = fDown ? aiV[size_t(iOff + k + 1)] : aiV[size_t(iOff + k - 1)] + 1;
            qsizetype y = x - k;
            while (x < n && y < m && fSame(x, y)) {
                ++x;
                ++y;
            }
            aiV[size_t(iOff + k)] = x;
            if (x >= n && y >= m) {
                iFoundD = d;
                break;
            }
        }
        aaiTrace.emplace_back(aiV.begin() + (iOff - d), aiV.begin() + (iOff + d + 1));
    }
    std::vector<CStep> aclMiddle;
    if (iFoundD < 0) {
        for (qsizetype i = 0; i < n; ++i)
            aclMiddle.push_back({En_Step::Drop, iHead + i, -1});
        for (qsizetype i = 0; i < m; ++i)
            aclMiddle.push_back({En_Step::Add, -1, iHead + i});
    } else {
        // Back from the end: each step's diagonal run, then its one addition or removal.
        qsizetype x = n;
        qsizetype y = m;
        for (qsizetype d = iFoundD; d > 0; --d) {
            const std::vector<qsizetype>& aiPrev = aaiTrace[size_t(d - 1)];
            const auto iPrevX = [&](qsizetype k) { return aiPrev[size_t(k + d - 1)]; };
            const qsizetype k = x - y;
            const bool fDown = k == -d || (k != d && iPrevX(k - 1) < iPrevX(k + 1));
            const qsizetype kPrev = fDown ? k + 1 : k - 1;
            const qsizetype xPrev = iPrevX(kPrev);
            const qsizetype yPrev = xPrev - kPrev;
            while (x > xPrev + (fDown ? 0 : 1) && y > yPrev + (fDown ? 1 : 0)) {
                --x;
                --y;
                aclMiddle.push_back({En_Step::Keep, iHead + x, iHead + y});
            }
            if (fDown)
                aclMiddle.push_back({En_Step::Add, -1, iHead + --y});
            else
                aclMiddle.push_back({En_Step::Drop, iHead + --x, -1});
        }
        while (x > 0 && y > 0) {
            --x;
            --y;
            aclMiddle.push_back({En_Step::Keep, iHead + x, iHead + y});
        }
        std::reverse(aclMiddle.begin(), aclMiddle.end());
    }
    // Between two kept tokens what goes comes before what is added, so that a
    // text typed over is one removal followed by its replacement.
    for (auto it = aclMiddle.begin(); it != aclMiddle.end();) {
        const auto itEnd = std::find_if(it, aclMiddle.end(), [](const CStep& clStep) { return clStep.eStep == En_Step::Keep; });
        std::stable_partition(it, itEnd, [](const CStep& clStep) { return clStep.eStep == En_Step::Drop; });
        it = itEnd == aclMiddle.end() ? itEnd : itEnd + 1;
    }
    aclOut.insert(aclOut.end(), aclMiddle.begin(), aclMiddle.end());
    for (qsizetype i = 0; i < iTail; ++i)
        aclOut.push_back({En_Step::Keep, nS - iTail + i, nE - iTail + i});
    return aclOut;
}

} // namespace

namespace PagepaneSaveMerge {

QString clStrMerge(const QString& clStrRead, const QString& clStrShown, const QString& clStrEdited)
{
    // Nothing edited: the template as it was read.
    if (clStrShown == clStrEdited)
        return clStrRead.isNull() ? QStringLiteral("") : clStrRead;
    CMergeText clRead;
    CMergeText clShown;
    CMergeText clEdited;
    if (!fLex(clStrRead, clRead, true) || !fLex(clStrShown, clShown, true) || !fLex(clStrEdited, clEdited, false))
        return QString();
    const std::vector<qsizetype> aiRead = aiLineUp(clRead, clShown);
    std::vector<bool> afPaired(clRead.aclTokens.size(), false);
    for (qsizetype r : aiRead)
        if (r >= 0)
            afPaired[size_t(r)] = true;

    QByteArray baOut;
    baOut.reserve(clRead.baText.size() + 1024);
    // Read tokens the component has no counterpart for (whitespace it moved,
    // end tags it dropped) stay unless the user removed what is on both sides.
    qsizetype r = 0;
    bool fLastKept = true;
    const auto vCatchUp = [&](qsizetype rUpTo) {
        for (; r < rUpTo; ++r)
            if (!afPaired[size_t(r)] && fLastKept)
                baOut += clRead.bvToken(r);
    };
    const std::vector<CStep> aclAll = aclSteps(clShown, clEdited);
    for (size_t i = 0; i < aclAll.size(); ++i) {
        const CStep& clStep = aclAll[i];
        if (clStep.eStep == En_Step::Add) {
            baOut += clEdited.bvToken(clStep.iEdited);
            continue;
        }
        const qsizetype rPaired = aiRead[size_t(clStep.iShown)];
        if (rPaired < 0)
            continue;   // a token the parser added: the template never had it
        const bool fKeep = clStep.eStep == En_Step::Keep;
        if (fKeep)
            fLastKept = true;
        vCatchUp(rPaired);
        fLastKept = fKeep;
        r = rPaired + 1;
        if (fKeep) {
            baOut += clRead.bvToken(rPaired);
        } else if (i + 1 < aclAll.size() && aclAll[i + 1].eStep == En_Step::Add && fIsText(clShown, clStep.iShown)
                   && fIsText(clRead, rPaired) && fIsText(clEdited, aclAll[i + 1].iEdited)) {
            // A text typed over: written where it changed.
            vAppendChangedText(baOut, clRead.bvToken(rPaired), clShown.bvToken(clStep.iShown), clEdited.bvToken(aclAll[++i].iEdited));
            fLastKept = true;
        }
    }
    vCatchUp(qsizetype(clRead.aclTokens.size()));
    // An empty page is a text too, not the null that asks for the component's.
    const QString clStrOut = QString::fromUtf8(baOut);
    return clStrOut.isNull() ? QStringLiteral("") : clStrOut;
}

} // namespace PagepaneSaveMerge
