// The per-user runtime folder of the message channel and the files of its
// endpoints: "<handle>.sock" (the endpoint's local socket) and "<handle>.title"
// (its window title). Only a folder that belongs to this user and is closed to
// everybody else is used, so only the same user can reach an endpoint.
#pragma once

#include <QString>
#include <QtGlobal>

class CChannelFolder {
public:
    // What a connection attempt found behind a socket file.
    enum class EProbe { eAlive, eGone, eForeign, eUnknown };

    // "$XDG_RUNTIME_DIR/borvane-channel" (without that variable, a private
    // folder below the temporary folder), created with mode 0700 when missing.
    // Throws CFileException (access denied) when the folder is not a real
    // folder owned by this user or is open to group or others.
    static QString clStrPath();
    // True when "$XDG_RUNTIME_DIR" is set and no longer exists: the session
    // that had it has ended (a log-out removes it), and every endpoint with it.
    static bool fRuntimeFolderVanished();

    static QString clStrSocketPath(const QString& clStrFolder, quint32 hWnd);
    static QString clStrTitlePath(const QString& clStrFolder, quint32 hWnd);
    // Where a new title is written before it replaces the title file.
    static QString clStrNewTitlePath(const QString& clStrFolder, quint32 hWnd);
    static void vRemoveEndpointFiles(const QString& clStrFolder, quint32 hWnd);
    // The path to bind or connect a socket file by: its own where it fits a
    // local socket's address (107 bytes), else the same file reached through
    // a descriptor of its folder that the process keeps open, so that the
    // channel works at any depth of the runtime folder.
    static QString clStrAddressPath(const QString& clStrSocketPath);

    // A handle names its process and a serial number within it, so a handle
    // is unique among the live processes and fits in a 32-bit window field.
    static quint32 hMakeHandle(qint64 iProcessId, quint32 uiSerial);
    static qint64 iProcessOf(quint32 hWnd);
    static constexpr quint32 s_uiMaxSerial = 1023;

    // True when the process on the other end of the connected local socket
    // runs as this user.
    static bool fPeerIsThisUser(qintptr iSocketDescriptor);
    // Connects to the socket file without blocking and hangs up at once.
    static EProbe eProbe(const QString& clStrSocketPath);
};
