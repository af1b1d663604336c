// The secret box over libsodium and the user's key file.
#include "Platform/System/CSecretBox.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <sodium.h>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Stands in front of every sealed text and tells it from one stored in clear. Changing it would
// make the texts already stored unrecognisable to fIsSealed and fOpen.
constexpr char s_szSecretBoxMarker[] = "BSB1:";
// Without the terminating zero that sizeof counts: 5 characters.
constexpr qsizetype s_iSecretBoxMarkerLength = sizeof(s_szSecretBoxMarker) - 1;
// The key file: a format line, then the raw key.
constexpr char s_szSecretBoxKeyMagic[] = "BSBKEY1\n";
constexpr qsizetype s_iSecretBoxKeyMagicLength = sizeof(s_szSecretBoxKeyMagic) - 1;
// The 8 characters of the format line and the 32 bytes of the key make 40 bytes; eReadKey accepts
// no other size.
constexpr qsizetype s_iSecretBoxKeyFileSize = s_iSecretBoxKeyMagicLength + crypto_secretbox_KEYBYTES;

bool fSecretBoxSodiumReady()
{
    // Runs once, at the first call, and keeps the answer. sodium_init returns 1 when the library
    // was already initialised, so only a negative result is a failure.
    static const bool s_fReady = sodium_init() >= 0;
    return s_fReady;
}

// The key buffer is wiped however the caller leaves.
struct CSecretBoxKey {
    // Holds nothing defined until eReadKey or fCreateKey has succeeded.
    unsigned char aucKey[crypto_secretbox_KEYBYTES];
    ~CSecretBoxKey() { sodium_memzero(aucKey, sizeof aucKey); }
};

// A single write may take only part of the data, so it continues with the remainder until nothing
// is left.
bool fSecretBoxWriteAll(int iFd, const char* pcData, qsizetype iSize)
{
    while (iSize > 0) {
        const ssize_t iWritten = ::write(iFd, pcData, static_cast<size_t>(iSize));
        if (iWritten <= 0)
            return false;
        pcData += iWritten;
        iSize -= iWritten;
    }
    return true;
}

} // namespace

CSecretBox::CSecretBox() : m_clStrKeyFile(cStrDefaultKeyFile()) {}

CSecretBox::CSecretBox(const QString& clStrKeyFile) : m_clStrKeyFile(clStrKeyFile) {}

QString CSecretBox::cStrDefaultKeyFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/Borvane/SecretBox.key");
}

// Looks at the marker alone; whether the rest can be decrypted shows only in fOpen.
bool CSecretBox::fIsSealed(const QString& clStrStored)
{
    return clStrStored.startsWith(QLatin1String(s_szSecretBoxMarker));
}

// Computes the length of the stored text before anything is encrypted. Base64 turns each started
// group of three bytes into four characters: 10 clear bytes make 24 + 16 + 10 = 50 bytes, 17
// groups, 68 characters, and 73 with the marker.
int CSecretBox::iSealedLength(int iClearBytes)
{
    const int iBinary = crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + iClearBytes;
    return static_cast<int>(s_iSecretBoxMarkerLength) + 4 * ((iBinary + 2) / 3);
}

// Gives the empty string for KeyState::Read, so fCreateKey can pass on the result of a second read
// without a case of its own.
QString CSecretBox::cStrKeyError(KeyState eState) const
{
    switch (eState) {
    case KeyState::Missing:
        return QStringLiteral("Die Schlüsseldatei \"%1\" fehlt. Gespeicherte Passwörter können nicht entschlüsselt werden; "
                              "bitte geben Sie sie neu ein.")
            .arg(m_clStrKeyFile);
    case KeyState::Damaged:
        return QStringLiteral("Die Schlüsseldatei \"%1\" ist beschädigt. Sie wird nicht ersetzt, damit die mit ihr "
                              "gespeicherten Passwörter erhalten bleiben.")
            .arg(m_clStrKeyFile);
    case KeyState::Unsafe:
        return QStringLiteral("Die Schlüsseldatei \"%1\" ist auch für andere Benutzer lesbar und wird deshalb nicht verwendet. "
                              "Bitte beschränken Sie ihre Zugriffsrechte auf Ihren Benutzer (0600).")
            .arg(m_clStrKeyFile);
    case KeyState::Read:
        break;
    }
    return QString();
}

// Fills pucKey only when the answer is KeyState::Read.
CSecretBox::KeyState CSecretBox::eReadKey(unsigned char* pucKey) const
{
    const int iFd = ::open(QFile::encodeName(m_clStrKeyFile).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    // Only a file that does not exist counts as missing, because fSeal creates a key in that case.
    // Other failures, such as a symbolic link refused by O_NOFOLLOW, must not lead to a new key.
    if (iFd < 0)
        return errno == ENOENT ? KeyState::Missing : KeyState::Damaged;
    struct stat st {};
    KeyState eState = KeyState::Read;
    // One byte larger than a valid file, so a file that is too long shows in the number of bytes
    // read.
    char acBuffer[s_iSecretBoxKeyFileSize + 1];
    // Asks the open descriptor and not the path, so the file that is checked is the file that is
    // read. The mask 077 covers the rights of group and others: 0640 leaves 040 and is refused,
    // 0600 leaves nothing.
    if (::fstat(iFd, &st) != 0 || !S_ISREG(st.st_mode)) {
        eState = KeyState::Damaged;
    } else if (st.st_uid != ::getuid() || (st.st_mode & 077) != 0) {
        eState = KeyState::Unsafe;
    } else {
        const ssize_t iRead = ::read(iFd, acBuffer, sizeof acBuffer);
        if (iRead != s_iSecretBoxKeyFileSize || memcmp(acBuffer, s_szSecretBoxKeyMagic, s_iSecretBoxKeyMagicLength) != 0)
            eState = KeyState::Damaged;
        else
            memcpy(pucKey, acBuffer + s_iSecretBoxKeyMagicLength, crypto_secretbox_KEYBYTES);
    }
    // The buffer may hold a copy of the key, so it is wiped whatever the outcome.
    sodium_memzero(acBuffer, sizeof acBuffer);
    ::close(iFd);
    return eState;
}

bool CSecretBox::fCreateKey(unsigned char* pucKey, QString& clStrError) const
{
    const QString clStrFolder = QFileInfo(m_clStrKeyFile).absolutePath();
    // mkdir creates just the last folder, with access for the user alone; mkpath steps in when
    // that fails, for instance because a folder above is missing too.
    if (!QDir(clStrFolder).exists() && ::mkdir(QFile::encodeName(clStrFolder).constData(), 0700) != 0 &&
        !QDir().mkpath(clStrFolder)) {
        clStrError = QStringLiteral("Der Ordner \"%1\" für die Schlüsseldatei kann nicht angelegt werden.").arg(clStrFolder);
        return false;
    }
    randombytes_buf(pucKey, crypto_secretbox_KEYBYTES);
    QByteArray baContent(s_szSecretBoxKeyMagic, s_iSecretBoxKeyMagicLength);
    baContent.append(reinterpret_cast<const char*>(pucKey), crypto_secretbox_KEYBYTES);
    // Written under a temporary name and linked into place, so that a key
    // another process made meanwhile is never overwritten.
    QByteArray baTemp = QFile::encodeName(m_clStrKeyFile + QStringLiteral(".XXXXXX"));
    // Replaces the X characters in baTemp with the name actually used, which link and unlink need
    // below.
    const int iFd = ::mkstemp(baTemp.data());
    // The data is forced to disk before the file gets its final name, so that name does not appear
    // with contents still unwritten.
    bool fWritten = iFd >= 0 && ::fchmod(iFd, 0600) == 0 && fSecretBoxWriteAll(iFd, baContent.constData(), baContent.size()) &&
                    ::fsync(iFd) == 0;
    sodium_memzero(baContent.data(), static_cast<size_t>(baContent.size()));
    // Closing comes first in the expression so that it happens even after a failed write; an error
    // on closing counts as a failed write too.
    if (iFd >= 0)
        fWritten = ::close(iFd) == 0 && fWritten;
    // Unlike a rename, link fails with EEXIST when the name is already taken.
    const bool fLinked = fWritten && ::link(baTemp.constData(), QFile::encodeName(m_clStrKeyFile).constData()) == 0;
    // Saved at once, because unlink may change errno.
    const int iLinkError = errno;
    if (iFd >= 0)
        ::unlink(baTemp.constData());
    if (fLinked)
        return true;
    // Another process was faster. Its key replaces the one generated here, so that both seal with
    // the key that is in the file.
    if (fWritten && iLinkError == EEXIST) {
        const KeyState eState = eReadKey(pucKey);
        clStrError = cStrKeyError(eState);
        return eState == KeyState::Read;
    }
    clStrError = QStringLiteral("Die Schlüsseldatei \"%1\" kann nicht angelegt werden.").arg(m_clStrKeyFile);
    return false;
}

// Writes clStrSealed only on success. The clear bytes made here are wiped on each way out after
// they exist.
bool CSecretBox::fSeal(const QString& clStrSecret, int iMaxLength, QString& clStrSealed, QString& clStrError) const
{
    if (!fSecretBoxSodiumReady()) {
        clStrError = QStringLiteral("Die Verschlüsselung steht nicht zur Verfügung.");
        return false;
    }
    QByteArray baClear = clStrSecret.toUtf8();
    // Checked before the key is touched, so a password that is too long does not cause a key file
    // to be created.
    if (iSealedLength(static_cast<int>(baClear.size())) > iMaxLength) {
        sodium_memzero(baClear.data(), static_cast<size_t>(baClear.size()));
        clStrError = QStringLiteral("Das Passwort ist zu lang, um verschlüsselt gespeichert zu werden.");
        return false;
    }
    CSecretBoxKey clKey;
    const KeyState eState = eReadKey(clKey.aucKey);
    // Only a missing key is created. With a damaged or refused key file sealing fails, since a new
    // key could not open the passwords sealed with the old one.
    if ((eState == KeyState::Missing && !fCreateKey(clKey.aucKey, clStrError)) ||
        (eState != KeyState::Missing && eState != KeyState::Read)) {
        // For a missing key fCreateKey has already set the text.
        if (eState != KeyState::Missing)
            clStrError = cStrKeyError(eState);
        sodium_memzero(baClear.data(), static_cast<size_t>(baClear.size()));
        return false;
    }
    // The box is the nonce (24 bytes), the authentication code (16) and the encrypted text, which
    // is as long as the clear one.
    QByteArray baBox(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + baClear.size(), Qt::Uninitialized);
    auto* pucBox = reinterpret_cast<unsigned char*>(baBox.data());
    // A fresh nonce for each call: the same key must not be used twice with one nonce. It is not
    // secret and is stored in front, where fOpen finds it.
    randombytes_buf(pucBox, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(pucBox + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char*>(baClear.constData()),
                          static_cast<unsigned long long>(baClear.size()), pucBox, clKey.aucKey);
    sodium_memzero(baClear.data(), static_cast<size_t>(baClear.size()));
    clStrSealed = QLatin1String(s_szSecretBoxMarker) + QString::fromLatin1(baBox.toBase64());
    return true;
}

bool CSecretBox::fOpen(const QString& clStrSealed, QString& clStrSecret, QString& clStrError) const
{
    if (!fSecretBoxSodiumReady()) {
        clStrError = QStringLiteral("Die Verschlüsselung steht nicht zur Verfügung.");
        return false;
    }
    const QByteArray baBox = QByteArray::fromBase64(clStrSealed.mid(s_iSecretBoxMarkerLength).toLatin1());
    // A box must hold at least nonce and authentication code, 40 bytes; exactly 40 is an empty
    // secret. The sizes computed below rely on this.
    if (!fIsSealed(clStrSealed) || baBox.size() < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) {
        clStrError = QStringLiteral("Das gespeicherte Passwort ist beschädigt.");
        return false;
    }
    CSecretBoxKey clKey;
    if (const KeyState eState = eReadKey(clKey.aucKey); eState != KeyState::Read) {
        clStrError = cStrKeyError(eState);
        return false;
    }
    const auto* pucBox = reinterpret_cast<const unsigned char*>(baBox.constData());
    const qsizetype iCipher = baBox.size() - crypto_secretbox_NONCEBYTES;
    QByteArray baClear(iCipher - crypto_secretbox_MACBYTES, Qt::Uninitialized);
    // Checks the authentication code before it decrypts, so a wrong key or an altered text fails
    // here and clStrSecret stays as it was.
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(baClear.data()), pucBox + crypto_secretbox_NONCEBYTES,
                                   static_cast<unsigned long long>(iCipher), pucBox, clKey.aucKey) != 0) {
        clStrError = QStringLiteral("Das gespeicherte Passwort wurde mit einem anderen Schlüssel verschlüsselt "
                                    "(anderer Benutzer oder anderer Rechner) und kann nicht gelesen werden; "
                                    "bitte geben Sie es neu ein.");
        return false;
    }
    clStrSecret = QString::fromUtf8(baClear);
    // Wipes only this buffer; the caller's clStrSecret still holds the password in clear.
    sodium_memzero(baClear.data(), static_cast<size_t>(baClear.size()));
    return true;
}
