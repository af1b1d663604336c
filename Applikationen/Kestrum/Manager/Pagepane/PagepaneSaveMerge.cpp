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
    size_t uShapeKey;   // of the kind and tag name: what an element is, whatever its values say
    signed char iNest;  // +1 a start tag that opens an element, -1 an end tag, 0 else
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

// Elements without content: their start tag opens nothing.
bool fIsVoid(QByteArrayView bvLowerName)
{
    static constexpr const char* s_apszVoid[] = {"area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta", "param", "source", "track", "wbr"};
    return std::any_of(std::begin(s_apszVoid), std::end(s_apszVoid), [&](const char* psz) { return bvLowerName == psz; });
}

// The token's shape and nesting: the kind, for a tag its name without case,
// for a text whether it is only whitespace.
void vShape(const CHTMLToken& clToken, QByteArray& baOut, signed char& iNest)
{
    baOut.clear();
    iNest = 0;
    if (clToken.iNameLength > 0) {
        baOut += '<';
        vAppendLower(baOut, clToken.bvName());
        if (baOut.startsWith("</"))
            iNest = -1;
        else if (!clToken.fSelfClosing && !fIsVoid(QByteArrayView(baOut).sliced(1)))
            iNest = 1;
        return;
    }
    baOut += char(clToken.iKind);
    if (clToken.iKind == HTK_Text) {
        const QByteArrayView bvText = clToken.bvText();
        baOut += std::all_of(bvText.begin(), bvText.end(), fIsBlank) ? ' ' : 'T';
    }
}

// False when the text is no HTML the lexer reads. The loose form is needed
// only for the texts that are lined up.
bool fLex(const QString& clStr, CMergeText& clText, bool fLoose)
{
    clText.baText = clStr.toUtf8();
    clText.aclTokens.reserve(size_t(clText.baText.size() / 16));
    QByteArray baLoose;
    QByteArray baShape;
    signed char iNest = 0;
    try {
        CHTMLLexer clLexer(clText.baText.constData(), clText.baText.size(), true, HE_Utf8);
        while (clLexer.fNextToken()) {
            const CHTMLToken& clToken = clLexer.clGetToken();
            if (fLoose)
                vLooseForm(clToken, baLoose);
            vShape(clToken, baShape, iNest);
            clText.aclTokens.push_back({clToken.pszText - clText.baText.constData(), clToken.iTextLength, fLoose ? qHash(baLoose) : 0,
                                        qHash(clToken.bvText()), qHash(baShape), iNest});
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

// Between two places where read and shown text agree, tokens that differ in
// spelling only (a reference the decoding does not know, in a text or a
// value) are the same element still: they are paired by their shape, in order.
void vPairByShape(const CMergeText& clRead, qsizetype r, qsizetype rEnd, const CMergeText& clShown, qsizetype s, qsizetype sEnd,
                  std::vector<qsizetype>& aiRead)
{
    for (; s < sEnd; ++s) {
        for (qsizetype i = r; i < rEnd; ++i) {
            if (clRead.aclTokens[size_t(i)].uShapeKey == clShown.aclTokens[size_t(s)].uShapeKey) {
                aiRead[size_t(s)] = i;
                r = i + 1;
                break;
            }
        }
    }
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
                    vPairByShape(clRead, r, r + a, clShown, s, s + b, aiRead);
                    r += a;
                    s += b;
                    fFound = true;
                    break;
                }
            }
        }
        if (!fFound) {
            vPairByShape(clRead, r, r + 1, clShown, s, s + 1, aiRead);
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
    // The engine drops the whitespace a block does not show next to a word
    // typed over (a line end before a list item's implied end): whitespace
    // only at an end of the text is no edit of the user's.
    QByteArray baEdited;
    const auto iBlanks = [](QByteArrayView bv, bool fAtEnd) {
        qsizetype n = 0;
        while (n < bv.size() && fIsBlank(bv[fAtEnd ? bv.size() - 1 - n : n]))
            ++n;
        return n;
    };
    if (!bvEdited.isEmpty() && (iBlanks(bvEdited, false) == 0 || iBlanks(bvEdited, true) == 0)) {
        if (iBlanks(bvEdited, false) == 0)
            baEdited += bvShown.first(iBlanks(bvShown, false));
        baEdited += bvEdited;
        if (iBlanks(bvEdited, true) == 0)
            baEdited += bvShown.last(iBlanks(bvShown, true));
        bvEdited = baEdited;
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

// A step's token in the edited text (fEdited) or the shown one.
qsizetype& iTokenOf(CStep& clStep, bool fEdited) { return fEdited ? clStep.iEdited : clStep.iShown; }

// Moves the run of additions or removals at [i, j) one token earlier or
// later, over the kept token beside it, where that token reads as the one at
// the run's other end: the same edit, with the kept token paired one further
// on. Only where the gap holds that run alone.
bool fSlide(std::vector<CStep>& aclSteps, size_t& i, size_t& j, bool fLater, const CMergeText& clShown, const CMergeText& clEdited)
{
    const bool fEdited = aclSteps[i].eStep == En_Step::Add;
    const CMergeText& clSide = fEdited ? clEdited : clShown;
    const auto fKeptAt = [&](size_t k) { return k >= aclSteps.size() || aclSteps[k].eStep == En_Step::Keep; };
    const size_t iKept = fLater ? j : i - 1;
    if ((fLater ? j >= aclSteps.size() : i == 0) || !fKeptAt(iKept) || !fKeptAt(fLater ? j + 1 : i - 2))
        return false;
    const qsizetype iFirst = iTokenOf(aclSteps[i], fEdited);
    const qsizetype iLast = iTokenOf(aclSteps[j - 1], fEdited);
    if (!fSameBytes(clSide, iTokenOf(aclSteps[iKept], fEdited), clSide, fLater ? iFirst : iLast))
        return false;
    if (fLater) {
        std::rotate(aclSteps.begin() + qsizetype(i), aclSteps.begin() + qsizetype(j), aclSteps.begin() + qsizetype(j + 1));
        iTokenOf(aclSteps[i], fEdited) = iFirst;
        ++i;
        ++j;
        for (size_t k = i; k < j; ++k)
            ++iTokenOf(aclSteps[k], fEdited);
    } else {
        std::rotate(aclSteps.begin() + qsizetype(i - 1), aclSteps.begin() + qsizetype(i), aclSteps.begin() + qsizetype(j));
        --i;
        --j;
        for (size_t k = i; k < j; ++k)
            --iTokenOf(aclSteps[k], fEdited);
        iTokenOf(aclSteps[j], fEdited) = iLast;
    }
    return true;
}

// Whether the tokens of the run at [i, j) are whole elements: every end tag
// closes a start tag of the run, every start tag is closed in it.
bool fIsWhole(const std::vector<CStep>& aclSteps, size_t i, size_t j, const CMergeText& clShown, const CMergeText& clEdited)
{
    const CMergeText& clSide = aclSteps[i].eStep == En_Step::Add ? clEdited : clShown;
    int iDepth = 0;
    for (size_t k = i; k < j; ++k) {
        const CStep& clStep = aclSteps[k];
        iDepth += clSide.aclTokens[size_t(clStep.eStep == En_Step::Add ? clStep.iEdited : clStep.iShown)].iNest;
        if (iDepth < 0)
            return false;
    }
    return iDepth == 0;
}

// The shortest difference is one of several of the same length where a run
// of additions or removals could start a token earlier or later: a paragraph
// pasted behind another is as well "</p>, <p>, text" added before the old
// "</p>" as "<p>, text, </p>" after it. Each such run is moved to the first
// place where it is whole elements, so that an element is inserted or
// removed whole and a kept end tag stays with its own element.
void vSlideToWholeElements(std::vector<CStep>& aclSteps, const CMergeText& clShown, const CMergeText& clEdited)
{
    for (size_t i = 0; i < aclSteps.size();) {
        if (aclSteps[i].eStep == En_Step::Keep) {
            ++i;
            continue;
        }
        size_t j = i;
        while (j < aclSteps.size() && aclSteps[j].eStep != En_Step::Keep)
            ++j;
        if (std::any_of(aclSteps.begin() + qsizetype(i), aclSteps.begin() + qsizetype(j),
                        [&](const CStep& clStep) { return clStep.eStep != aclSteps[i].eStep; })) {
            i = j;   // a replacement: nothing to move
            continue;
        }
        const size_t iFound = i;
        while (fSlide(aclSteps, i, j, false, clShown, clEdited)) {
        }
        while (!fIsWhole(aclSteps, i, j, clShown, clEdited) && fSlide(aclSteps, i, j, true, clShown, clEdited)) {
        }
        if (!fIsWhole(aclSteps, i, j, clShown, clEdited))
            while (i > iFound && fSlide(aclSteps, i, j, false, clShown, clEdited)) {
            }
        i = j;
    }
}

// For the first step of each run of additions that adds exactly what a run
// of removals took away (a cut pasted elsewhere), the first step of that
// removal; -1 elsewhere.
std::vector<qsizetype> aiMovedFrom(const std::vector<CStep>& aclSteps, const CMergeText& clShown, const CMergeText& clEdited)
{
    struct CRun {
        size_t iFrom;
        size_t iTo;
    };
    std::vector<CRun> aclAdded;
    std::vector<CRun> aclRemoved;
    for (size_t i = 0; i < aclSteps.size();) {
        size_t j = i + 1;
        while (j < aclSteps.size() && aclSteps[j].eStep == aclSteps[i].eStep)
            ++j;
        if (aclSteps[i].eStep != En_Step::Keep)
            (aclSteps[i].eStep == En_Step::Add ? aclAdded : aclRemoved).push_back({i, j});
        i = j;
    }
    std::vector<qsizetype> aiFrom(aclSteps.size(), -1);
    std::vector<bool> afTaken(aclRemoved.size(), false);
    for (const CRun& clAdded : aclAdded) {
        for (size_t k = 0; k < aclRemoved.size(); ++k) {
            const CRun& clRemoved = aclRemoved[k];
            if (afTaken[k] || clRemoved.iTo - clRemoved.iFrom != clAdded.iTo - clAdded.iFrom)
                continue;
            bool fSame = true;
            for (size_t d = 0; fSame && d < clAdded.iTo - clAdded.iFrom; ++d)
                fSame = fSameBytes(clShown, aclSteps[clRemoved.iFrom + d].iShown, clEdited, aclSteps[clAdded.iFrom + d].iEdited);
            if (fSame) {
                afTaken[k] = true;
                aiFrom[clAdded.iFrom] = qsizetype(clRemoved.iFrom);
                break;
            }
        }
    }
    return aiFrom;
}

// The template's bytes of the removal starting at step iFrom, from its first
// token the template has to its last; false when it has none.
bool fAppendMoved(QByteArray& baOut, const CMergeText& clRead, const std::vector<qsizetype>& aiRead, const std::vector<CStep>& aclSteps, size_t iFrom)
{
    qsizetype rFirst = -1;
    qsizetype rLast = -1;
    for (size_t k = iFrom; k < aclSteps.size() && aclSteps[k].eStep == En_Step::Drop; ++k) {
        const qsizetype r = aiRead[size_t(aclSteps[k].iShown)];
        if (r < 0)
            continue;
        if (rFirst < 0)
            rFirst = r;
        rLast = r;
    }
    if (rFirst < 0)
        return false;
    const CMergeToken& clFirst = clRead.aclTokens[size_t(rFirst)];
    const CMergeToken& clLast = clRead.aclTokens[size_t(rLast)];
    baOut += QByteArrayView(clRead.baText).sliced(clFirst.iPos, clLast.iPos + clLast.iLength - clFirst.iPos);
    return true;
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
    std::vector<CStep> aclAll = aclSteps(clShown, clEdited);
    vSlideToWholeElements(aclAll, clShown, clEdited);
    const std::vector<qsizetype> aiFrom = aiMovedFrom(aclAll, clShown, clEdited);
    for (size_t i = 0; i < aclAll.size(); ++i) {
        const CStep& clStep = aclAll[i];
        if (clStep.eStep == En_Step::Add) {
            if (aiFrom[i] >= 0 && fAppendMoved(baOut, clRead, aiRead, aclAll, size_t(aiFrom[i]))) {
                // The moved part as the template has it: nothing in it was edited.
                while (i + 1 < aclAll.size() && aclAll[i + 1].eStep == En_Step::Add)
                    ++i;
                continue;
            }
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
