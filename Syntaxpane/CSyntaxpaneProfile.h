// The editor's profile file (Syntaxpane.ini), one per process: the last path
// a host names holds for every editor. Reading checks each value; a file that
// cannot be read or a value that is not valid gives the fallback and a line
// for the report, which the caller shows once.
#pragma once

#include "Platform/System/CProfile.h"

#include <QString>
#include <QStringList>

#include <optional>

class CSyntaxpaneProfile {
public:
    // The file every profile read and write of the library goes to from now on.
    static void vSetPath(const QString& clStrPath);
    // Before the first vSetPath: Syntaxpane.ini in the user's Borvane settings folder.
    static QString clStrPath();

    CSyntaxpaneProfile();

    // The stored text; nothing when the key is missing or the file cannot be read.
    std::optional<QString> oclStrRead(const QString& clStrSection, const QString& clStrKey);
    // A decimal number in the bounds; the default (and a report line) for any other text.
    int iReadInt(const QString& clStrSection, const QString& clStrKey, int iDefault, int iMin, int iMax);
    // Throws CProfileException when the file cannot be written.
    void vWrite(const QString& clStrSection, const QString& clStrKey, const QString& clStrValue);

    void vAddProblem(const QString& clStrSection, const QString& clStrKey, const QString& clStrValue);
    // The report of everything that was not valid; empty when all was well.
    QString clStrProblemReport() const;

private:
    CProfile m_clProfile;
    QString m_clStrReadError;
    QStringList m_aclStrProblems;
};
