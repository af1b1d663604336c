// UpdateSign: the update server's operator signs an update folder with it.
//   UpdateSign keygen <secret key file> <public key file>
//   UpdateSign sign <secret key file> <update folder>
// "sign" writes "_update.sha256" (the SHA-256 of every file of the folder as
// it will be served, in sha256sum's form, sorted by name) and
// "_update.sha256.sig" (the list's detached Ed25519 signature, hex). The
// public key file goes into the installation as Container/UpdateKey.pub; the
// secret key stays with the operator.
#include "Update/Core/CUpdateChecksums.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <sodium.h>

#include <cstdio>

namespace {

bool fWrite(const QString& clStrFile, const QByteArray& baData, bool fPrivate)
{
    QSaveFile clFile(clStrFile);
    if (!clFile.open(QIODevice::WriteOnly))
        return false;
    if (fPrivate)
        clFile.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return clFile.write(baData) == baData.size() && clFile.commit();
}

int iKeygen(const QString& clStrSecret, const QString& clStrPublic)
{
    unsigned char acPublic[crypto_sign_PUBLICKEYBYTES];
    unsigned char acSecret[crypto_sign_SECRETKEYBYTES];
    crypto_sign_keypair(acPublic, acSecret);
    const QByteArray baSecret = QByteArray(reinterpret_cast<char*>(acSecret), sizeof acSecret).toHex() + '\n';
    sodium_memzero(acSecret, sizeof acSecret);
    if (!fWrite(clStrSecret, baSecret, true)
        || !fWrite(clStrPublic, QByteArray(reinterpret_cast<char*>(acPublic), sizeof acPublic).toHex() + '\n', false)) {
        std::fprintf(stderr, "Die Schlüsseldateien konnten nicht geschrieben werden.\n");
        return 1;
    }
    return 0;
}

int iSign(const QString& clStrSecret, const QString& clStrFolder)
{
    QFile clKey(clStrSecret);
    const QByteArray baSecret = clKey.open(QIODevice::ReadOnly) ? QByteArray::fromHex(clKey.readAll().trimmed()) : QByteArray();
    if (baSecret.size() != crypto_sign_SECRETKEYBYTES) {
        std::fprintf(stderr, "Der geheime Schlüssel ist nicht lesbar: %s\n", qPrintable(clStrSecret));
        return 1;
    }
    QByteArray baList;
    const QDir clDir(clStrFolder);
    for (const QString& clStrName : clDir.entryList(QDir::Files, QDir::Name)) {
        if (clStrName == CUpdateChecksums::s_clStrListName || clStrName == CUpdateChecksums::s_clStrSignatureName)
            continue;
        baList += CUpdateChecksums::baFileDigest(clDir.filePath(clStrName)).toHex() + "  " + clStrName.toUtf8() + '\n';
    }
    unsigned char acSignature[crypto_sign_BYTES];
    crypto_sign_detached(acSignature, nullptr, reinterpret_cast<const unsigned char*>(baList.constData()),
                         static_cast<unsigned long long>(baList.size()), reinterpret_cast<const unsigned char*>(baSecret.constData()));
    if (!fWrite(clDir.filePath(CUpdateChecksums::s_clStrListName), baList, false)
        || !fWrite(clDir.filePath(CUpdateChecksums::s_clStrSignatureName),
                   QByteArray(reinterpret_cast<char*>(acSignature), sizeof acSignature).toHex() + '\n', false)) {
        std::fprintf(stderr, "Die Prüfsummenliste konnte nicht geschrieben werden.\n");
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication clApp(argc, argv);
    const QStringList clArgs = clApp.arguments();
    if (sodium_init() < 0)
        return 1;
    if (clArgs.size() == 4 && clArgs[1] == QLatin1String("keygen"))
        return iKeygen(clArgs[2], clArgs[3]);
    if (clArgs.size() == 4 && clArgs[1] == QLatin1String("sign"))
        return iSign(clArgs[2], clArgs[3]);
    std::fprintf(stderr, "Aufruf: UpdateSign keygen <geheim> <öffentlich> | UpdateSign sign <geheim> <Update-Ordner>\n");
    return 2;
}
