/*
 * Turns the bytes of a keyword file into sorted upper-case lists and answers lookups in them
 * regardless of case. Reading puts each entry into the list its heading selected, and once all
 * lines are in, an index is built for each list from the final positions. A lookup starts at the
 * index position of the word's first letter and walks backwards, so it relies on both the sort
 * order and an index that matches the list.
 */
#include "Syntaxpane/CSyntaxKeywords.h"

#include "Platform/System/CCodePage.h"
#include "Platform/System/CException.h"

#include <QFile>

#include <algorithm>

namespace {

// Gives 0 to 25 for A to Z and -1 for anything else, lower case included, so callers pass
// upper-case characters.
int iKeywordInitial(QChar c)
{
    const char16_t u = c.unicode();
    return u >= 'A' && u <= 'Z' ? u - 'A' : -1;
}

} // namespace

void CSyntaxKeywords::vReadFile(const QString& clStrPath)
{
    for (QStringList& clList : m_aclLists)
        clList.clear();
    // Emptied with the lists, so that a failure below leaves no positions of old entries behind.
    m_aiIndexes = {};
    if (clStrPath.isEmpty())
        throw CFileException(CFileException::badPath, -1, clStrPath);
    QFile clFile(clStrPath);
    if (!clFile.open(QIODevice::ReadOnly))
        throw CFileException(clFile.exists() ? CFileException::accessDenied : CFileException::fileNotFound, -1,
                             clStrPath);
    const QByteArray baContent = clFile.readAll();
    if (clFile.error() != QFileDevice::NoError)
        throw CFileException(CFileException::hardIO, -1, clStrPath);
    vReadContent(baContent);
}

void CSyntaxKeywords::vReadContent(const QByteArray& baContent)
{
    for (QStringList& clList : m_aclLists)
        clList.clear();
    int iList = -1;
    const QString clStrContent = CCodePage::clStrFromAnsi(baContent);
    for (QStringView clLine : QStringView(clStrContent).split(u'\n')) {
        // Lines end with CR LF; a line that ends in LF alone keeps its last character.
        if (clLine.endsWith(u'\r'))
            clLine.chop(1);
        const QString clStrEntry = clLine.trimmed().toString().toUpper();
        if (clStrEntry.isEmpty())
            continue;
        if (clStrEntry == QLatin1String("[HTML-ELEMENTE]"))
            iList = Elements;
        else if (clStrEntry == QLatin1String("[HTML-ATTRIBUTE]"))
            iList = Attributes;
        else if (clStrEntry == QLatin1String("[VBSCRIPT KEYWORDS]"))
            iList = VBScript;
        else if (iList >= 0)
            vInsert(List(iList), clStrEntry);
    }
    // Positions are final only now, because an insertion shifts the entries behind it.
    for (int i = 0; i < ListCount; ++i)
        vBuildIndex(List(i));
}

void CSyntaxKeywords::vInsert(List eList, const QString& clStrEntry)
{
    // In front of the first greater entry, so equal entries keep their order.
    QStringList& clList = m_aclLists[eList];
    const auto it = std::upper_bound(clList.begin(), clList.end(), clStrEntry);
    clList.insert(it, clStrEntry);
}

void CSyntaxKeywords::vBuildIndex(List eList)
{
    std::array<int, 26>& aiIndex = m_aiIndexes[eList];
    aiIndex = {};
    const QStringList& clList = m_aclLists[eList];
    for (int i = 0; i < clList.size(); ++i) {
        const int iInitial = iKeywordInitial(clList[i].front());
        // Later entries overwrite earlier ones, so the last position of the letter remains.
        if (iInitial >= 0)
            aiIndex[iInitial] = i;
    }
}

bool CSyntaxKeywords::fFindKeyword(QStringView clWord, List eList, QString* pclStrWord) const
{
    if (clWord.isEmpty())
        return false;
    const int iInitial = iKeywordInitial(clWord.front().toUpper());
    if (iInitial < 0)
        return false;
    const QStringList& clList = m_aclLists[eList];
    int n = m_aiIndexes[eList][iInitial];
    // Catches an empty list, where the index says 0 but there is no entry 0.
    if (n >= clList.size())
        return false;
    // Most words are short: upper-case them on the stack.
    constexpr int s_iShortWord = 64;
    char16_t acShort[s_iShortWord];
    QString clStrLong;
    char16_t* pcUpper = acShort;
    if (clWord.size() > s_iShortWord) {
        clStrLong.resize(clWord.size());
        pcUpper = reinterpret_cast<char16_t*>(clStrLong.data());
    }
    for (qsizetype i = 0; i < clWord.size(); ++i)
        pcUpper[i] = clWord[i].toUpper().unicode();
    const QStringView clUpper(pcUpper, clWord.size());
    // With A, ABBR, B, BODY, BR the index for B is 4: "body" meets BR, then BODY and is found;
    // "big" passes BR and BODY and stops at B, which is smaller. A letter without entries starts
    // at 0 and finds no match there.
    for (; n >= 0; --n) {
        const int iCompare = QStringView(clList[n]).compare(clUpper);
        if (iCompare == 0) {
            if (pclStrWord)
                *pclStrWord = clUpper.toString();
            return true;
        }
        if (iCompare < 0)
            return false;
    }
    return false;
}
