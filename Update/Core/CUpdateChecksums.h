// The checksum list of an update folder on the server: the SHA-256 of every
// file as it is served ("_update.inf" included), in the form sha256sum
// writes ("<64 hex digits>  <name>"), and its detached Ed25519 signature
// ("_update.sha256.sig", 128 hex digits) made with the operator's secret key.
// Only a list whose signature the installed public key confirms is taken,
// and a downloaded file is used only when its digest is the listed one.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

class CUpdateChecksums {
public:
    static const QString s_clStrListName;       // "_update.sha256"
    static const QString s_clStrSignatureName;  // "_update.sha256.sig"
    static const QString s_clStrKeyFileName;    // "UpdateKey.pub", beside the update program

    // Checks the signature with the public key file (64 hex digits), then
    // reads the list. Throws the check's CKestrumException naming the file
    // that failed.
    void vLoad(const QByteArray& baList, const QByteArray& baSignature, const QString& clStrKeyFile);
    // The name the server serves an entry under: "<name>.gz" when the list
    // has it, else the name itself; throws when the list has neither.
    QString cStrServedName(const QString& clStrName) const;
    // Throws unless the file's digest is the one listed for the served name.
    void vCheckFile(const QString& clStrLocalFile, const QString& clStrServedName) const;
    // Throws unless the digest (of a file as served) is the one listed for the name.
    void vCheckDigest(const QByteArray& baDigest, const QString& clStrServedName) const;

    // "Die Prüfung der Update-Dateien ist fehlgeschlagen: "<name>"".
    [[noreturn]] static void vThrowFailed(const QString& clStrName);
    // The SHA-256 of a file; empty when it cannot be read.
    static QByteArray baFileDigest(const QString& clStrFile);

private:
    QHash<QString, QByteArray> m_clDigests;
};
