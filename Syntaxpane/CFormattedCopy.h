// Copy as coloured HTML: whole lines scanned as the editor colours them,
// each run a FONT element inside one PRE block.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class CHtmlSyntaxScanner;
class CSyntaxColors;

struct SFormattedCopy {
    QString clStrHtml;
    // Lines of 1024 characters or more are left out: their numbers, from 1.
    QList<int> aiTooLongLines;
};

// The lines start at line iFirstLine (from 0) with the cookie of the line before.
SFormattedCopy clFormattedCopy(const CHtmlSyntaxScanner& clScanner, const CSyntaxColors& clColors,
                               quint32 uiCookieBefore, const QStringList& aclStrLines, int iFirstLine);
