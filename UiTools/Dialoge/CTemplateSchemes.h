// The template schemes: ready-made files listed in "TemplateScheme.txt" of
// the "TemplateScheme" folder below the database folder, each with the text
// shown for it and its file in that folder.
#pragma once

#include <QList>
#include <QString>

class CTemplateSchemes {
public:
    struct SScheme {
        QString clStrName;   // "\n" in the file is a line break
        QString clStrFile;   // empty when the entry names none or a file outside the folder
    };

    static QString cStrFolder(const QString& clStrDatabaseFolder);
    // In section order 1 to "Anzahl"; none when the file or its keys are missing.
    static QList<SScheme> aclRead(const QString& clStrDatabaseFolder);
    // The scheme's file in the scheme folder.
    static QString cStrPath(const QString& clStrDatabaseFolder, const SScheme& clScheme);
};
