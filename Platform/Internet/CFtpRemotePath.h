// A path on an FTP server as a connection keeps it: its parts below the folder
// the server put the connection in (the login folder), or below the root.
// In a URL each part is encoded and percent-encoded on its own, so blanks,
// "#", "%" and umlauts reach the server as they are.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class CFtpNameCodec;

class CFtpRemotePath {
public:
    // Where a name leads from this folder: from the root when it begins with
    // "/", else below this folder. Empty parts ("a//b", a final "/") are dropped.
    CFtpRemotePath clResolve(const QString& clStrName) const;
    CFtpRemotePath clParent() const;
    QString cStrLastPart() const { return m_clStrParts.isEmpty() ? QString() : m_clStrParts.last(); }

    // The URL path: "/" and the parts, after "%2F" for the root; with a final
    // "/" as a folder. False when a part cannot be sent (CFtpNameCodec).
    bool fUrlPath(const CFtpNameCodec& clCodec, bool fAsFolder, QByteArray& baOut) const;

private:
    bool m_fFromRoot = false;
    QStringList m_clStrParts;
};
