// The record of a data-folder move in progress, kept beside the project
// database: the folders and files the move makes in the new folder. A move
// that ends, well or not, removes it; one that finds it (at the program's
// start, or before the next move) knows that a move was cut off and takes
// away what it left there: its temporary files, and the copies and folders
// it had made, unless the new folder has come into force after all.
#pragma once

#include <QString>
#include <QStringList>

class CKestrumPathHandler;

class CFolderMoveJournal {
public:
    // The record's file for the installation's project database.
    static QString cStrFile(const CKestrumPathHandler& clPaths);

    // Writes the record for a move into the destination before its first
    // file: the folders it is going to make and the files it is going to
    // write there. False when it cannot be written (the move must not start).
    static bool fBegin(const QString& clStrJournal, const QString& clStrDestination, const QStringList& aclStrNewFolders,
                       const QStringList& aclStrTargets);
    // The move has ended: its record goes.
    static void vEnd(const QString& clStrJournal);
    // Takes away what a cut-off move left and then its record. Copies and
    // folders it made stay when its destination is one of the folders in
    // force (only the temporary files go then).
    static void vRemoveUnfinished(const QString& clStrJournal, const QStringList& aclStrInForce);
    // The same for the installation's folders in force.
    static void vRemoveUnfinished(const CKestrumPathHandler& clPaths);
};
