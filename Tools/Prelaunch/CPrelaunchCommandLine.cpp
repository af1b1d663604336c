/*
 * Parses in one scan from left to right, with i past whatever has been consumed, so a repeated
 * switch overwrites its earlier value.
 */
#include "Tools/Prelaunch/CPrelaunchCommandLine.h"

CPrelaunchCommandLine CPrelaunchCommandLine::clParse(const QString& clStrCommandLine)
{
    CPrelaunchCommandLine clResult;
    const qsizetype iLength = clStrCommandLine.size();
    qsizetype i = 0;
    while (i < iLength) {
        const QChar c = clStrCommandLine.at(i++);
        if (c != u'/' && c != u'-')
            continue;
        // A switch character at the end ends the parsing.
        if (i >= iLength)
            break;
        const QChar cLetter = clStrCommandLine.at(i++).toUpper();
        while (i < iLength && clStrCommandLine.at(i) == u' ')
            ++i;
        const qsizetype iValueEnd = [&] {
            const qsizetype iBlank = clStrCommandLine.indexOf(u' ', i);
            return iBlank < 0 ? iLength : iBlank;
        }();
        const QString clStrValue = clStrCommandLine.mid(i, iValueEnd - i);
        if (cLetter == u'P')
            clResult.clStrProtocolPath = clStrValue;
        else if (cLetter == u'S')
            clResult.fSimulate = clStrValue != QStringLiteral("0");
        else if (cLetter == u'R')
            clResult.fReferential = clStrValue != QStringLiteral("0");
        else if (cLetter == u'O')
            clResult.fObject = clStrValue != QStringLiteral("0");
        else {
            // The text after an unknown letter is not consumed: in "/X /S0" the scan resumes at
            // the second "/", and S still turns simulation off.
            clResult.clStrAryUnknown << QString(cLetter);
            continue;
        }
        // Jumping past the value keeps a "/" or "-" inside a protocol path from being read as
        // another switch.
        i = iValueEnd;
    }
    return clResult;
}
