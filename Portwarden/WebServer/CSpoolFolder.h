// Where the server keeps the temporary files of its requests (the bodies
// spooled for programs and the programs' output): "Portwarden-<user id>/Spool"
// below the temporary folder, a folder only this user may enter, each name
// starting with the token of the server that made it. A server holds a lock
// under its token while it runs, so one that starts removes what servers
// killed before their end left behind.
#pragma once

#include <QString>

#include <memory>

class QLockFile;
class QTemporaryFile;

class CSpoolFolder {
public:
    // Takes this server's lock and removes the files of servers that no longer
    // run; the files of this server are known as its own while the lock lives.
    static std::shared_ptr<QLockFile> pclOpen();
    // A new spool file, open for writing and reading; null with the reason
    // when it cannot be made, or the folder is not this user's alone.
    static std::unique_ptr<QTemporaryFile> pclCreate(QString& clStrError);
};
