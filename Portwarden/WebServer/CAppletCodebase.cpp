// The applet code-base patch.
#include "Portwarden/WebServer/CAppletCodebase.h"

namespace {

// Patches a copy of the page, walking from one applet tag to the next. The search ignores case and
// stops at a given end, so an attribute is looked for only inside its own tag. After each tag iPos
// moves on to its closing bracket, shifted by what was inserted, so no tag is handled twice; a tag
// that is never closed ends the walk.
qsizetype iFindNoCase(const QByteArray& clText, const char* pszWord, qsizetype iFrom, qsizetype iTo)
{
    const qsizetype iLength = qsizetype(qstrlen(pszWord));
    for (qsizetype i = iFrom; i + iLength <= iTo; ++i) {
        if (qstrnicmp(clText.constData() + i, pszWord, iLength) == 0)
            return i;
    }
    return -1;
}

} // namespace

QByteArray CAppletCodebase::clPatch(const QByteArray& clPage, const QByteArray& clRoot)
{
    QByteArray clOut = clPage;
    qsizetype iPos = 0;
    for (;;) {
        const qsizetype iTag = iFindNoCase(clOut, "<applet", iPos, clOut.size());
        if (iTag < 0)
            break;
        const qsizetype iEnd = clOut.indexOf('>', iTag);
        if (iEnd < 0)
            break;
        const qsizetype iCodebase = iFindNoCase(clOut, "codebase", iTag, iEnd);
        if (iCodebase < 0) {
            const QByteArray clInsert = " CODEBASE=\"" + clRoot + "\"";
            const qsizetype iLastLine = clOut.lastIndexOf('\n', iEnd);
            if (iLastLine > iTag) {
                // A tag over several lines gets the attribute as a line of its own before its last line.
                clOut.insert(iLastLine + 1, clInsert + "\r\n");
                // The 2 counts the added line break.
                iPos = iEnd + clInsert.size() + 2;
            } else {
                clOut.insert(iEnd, clInsert);
                iPos = iEnd + clInsert.size();
            }
            continue;
        }
        qsizetype iValue = iCodebase + 8;
        while (iValue < iEnd && (clOut[iValue] == ' ' || clOut[iValue] == '='))
            ++iValue;
        // For CODEBASE="" iValue now stands on the first quote, and the root folder goes in
        // between the two.
        if (iValue + 1 < iEnd && clOut[iValue] == '"' && clOut[iValue + 1] == '"') {
            clOut.insert(iValue + 1, clRoot);
            iPos = iEnd + clRoot.size();
        } else {
            iPos = iEnd;
        }
    }
    return clOut;
}
