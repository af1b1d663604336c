// The start-up check program's command line: switches of a "/" or "-" and
// one letter in either case, blanks after the letter skipped, the value up
// to the next blank. P names the protocol file; S, R and O switch
// simulation, the referential and the object pass off with exactly "0".
#pragma once

#include <QString>
#include <QStringList>

struct CPrelaunchCommandLine {
    QString clStrProtocolPath;
    bool fSimulate = true;
    bool fReferential = true;
    bool fObject = true;
    // One entry per unknown switch letter, in order.
    QStringList clStrAryUnknown;

    static CPrelaunchCommandLine clParse(const QString& clStrCommandLine);
};
