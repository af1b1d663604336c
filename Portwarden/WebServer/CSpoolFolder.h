// Where the server keeps the temporary files of its requests (the bodies
// spooled for programs and the programs' output): "Portwarden/Spool" below
// the temporary folder, each name starting with the token of the server that
// made it. A server holds a lock under its token while it runs, so one that
// starts removes what servers killed before their end left behind.
#pragma once

#include <QString>

#include <memory>

class QLockFile;

class CSpoolFolder {
public:
    // Takes this server's lock and removes the files of servers that no longer
    // run; the files of this server are known as its own while the lock lives.
    static std::shared_ptr<QLockFile> pclOpen();
    // The QTemporaryFile template of a new spool file.
    static QString cStrFileTemplate();
};
