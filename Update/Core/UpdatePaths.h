// Where the server's names may lead: an update list's Pfad and Name, joined
// to the update program's folder, must stay inside the installation root,
// and "current_update.txt" must name one folder on the server. Anything else
// refuses the whole update before anything has changed.
#pragma once

#include <QByteArray>
#include <QString>

namespace UpdatePaths {

// The folder name that "current_update.txt" holds; throws a refusal that
// names the file unless it is one plain name (no divider, no "..", no line
// break or other control character).
QString cStrUpdateFolder(const QByteArray& baContent);
// The local file of an entry below the program folder; empty when it would
// lie outside the root or the entry's folder is absolute.
QString cStrTarget(const QString& clStrRoot, const QString& clStrProgramFolder, const QString& clStrPfad,
                   const QString& clStrName);
// Throws "Die Update-Liste enthält einen ungültigen Pfad: "<Pfad>\<Name>"" for
// the first entry of the list file whose target is outside the root. Runs
// before the list is read, so that such a list is refused as what it is; an
// entry without the keys is left to the reader's error.
void vCheckListFile(const QString& clStrListFile, const QString& clStrRoot, const QString& clStrProgramFolder);
[[noreturn]] void vThrowInvalidPath(const QString& clStrPath);

} // namespace UpdatePaths
