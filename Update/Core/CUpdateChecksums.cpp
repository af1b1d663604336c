/*
 * Loads a signed list of SHA-256 digests and holds files against it. vLoad verifies the signature
 * over the raw list before it splits the first line, and fills the table that the name lookup and
 * the checks use. A failure of key, signature, list or file ends in vThrowFailed with the name
 * concerned, so a caller that gets past a check has a match.
 */
#include "Update/Core/CUpdateChecksums.h"

#include "Exception/CKestrumException.h"

#include <QFile>

#include <sodium.h>

const QString CUpdateChecksums::s_clStrListName = QStringLiteral("_update.sha256");
const QString CUpdateChecksums::s_clStrSignatureName = QStringLiteral("_update.sha256.sig");
const QString CUpdateChecksums::s_clStrKeyFileName = QStringLiteral("UpdateKey.pub");

namespace {

// The block the digest reads at a time.
constexpr qint64 s_iDigestBlock = 64 * 1024;

// Hex digits of exactly the given number of bytes, blanks and line ends around them ignored.
QByteArray baFromHex(const QByteArray& baText, int iBytes)
{
    const QByteArray baTrimmed = baText.trimmed();
    if (baTrimmed.size() != 2 * iBytes)
        return {};
    // QByteArray::fromHex skips characters that are not hex digits, so without this test a damaged
    // text would give a shorter result instead of an empty one.
    for (const char c : baTrimmed)
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return {};
    return QByteArray::fromHex(baTrimmed);
}

} // namespace

void CUpdateChecksums::vThrowFailed(const QString& clStrName)
{
    throw CKestrumException(QStringLiteral("Die Prüfung der Update-Dateien ist fehlgeschlagen: \"%1\"").arg(clStrName));
}

void CUpdateChecksums::vLoad(const QByteArray& baList, const QByteArray& baSignature, const QString& clStrKeyFile)
{
    // Cleared first, so that a refused key or signature leaves no entries of an earlier list
    // behind.
    m_clDigests.clear();
    QFile clKeyFile(clStrKeyFile);
    const QByteArray baKey = clKeyFile.open(QIODevice::ReadOnly) ? baFromHex(clKeyFile.read(256), crypto_sign_PUBLICKEYBYTES)
                                                                  : QByteArray();
    // sodium_init answers 1 when the library is already set up; only a negative value is a
    // failure.
    if (baKey.isEmpty() || sodium_init() < 0)
        vThrowFailed(clStrKeyFile);
    const QByteArray baSig = baFromHex(baSignature, crypto_sign_BYTES);
    if (baSig.isEmpty()
        || crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(baSig.constData()),
                                       reinterpret_cast<const unsigned char*>(baList.constData()),
                                       static_cast<unsigned long long>(baList.size()),
                                       reinterpret_cast<const unsigned char*>(baKey.constData())) != 0)
        vThrowFailed(s_clStrSignatureName);
    for (const QByteArray& baLine : baList.split('\n')) {
        const QByteArray baEntry = baLine.endsWith('\r') ? baLine.chopped(1) : baLine;
        if (baEntry.isEmpty())
            continue;
        // "<digest>  <name>" (text mode) or "<digest> *<name>" (binary mode).
        const QByteArray baDigest = baFromHex(baEntry.left(64), 32);
        const QString clStrName = QString::fromUtf8(baEntry.mid(66));
        // Digest 64 characters, separator 2, so the name starts at 66 and an entry has at least
        // 67. The length is tested before positions 64 and 65 are read. A name listed twice is
        // refused, as it would be unclear which digest counts.
        if (baDigest.isEmpty() || baEntry.size() < 67 || baEntry[64] != ' ' || (baEntry[65] != ' ' && baEntry[65] != '*')
            || m_clDigests.contains(clStrName))
            vThrowFailed(s_clStrListName);
        m_clDigests.insert(clStrName, baDigest);
    }
}

QString CUpdateChecksums::cStrServedName(const QString& clStrName) const
{
    // The packed form wins when both are listed: "a.so" is answered with "a.so.gz" if that has a
    // digest.
    const QString clStrGz = clStrName + QStringLiteral(".gz");
    if (m_clDigests.contains(clStrGz))
        return clStrGz;
    if (m_clDigests.contains(clStrName))
        return clStrName;
    vThrowFailed(clStrName);
}

void CUpdateChecksums::vCheckFile(const QString& clStrLocalFile, const QString& clStrServedName) const
{
    vCheckDigest(baFileDigest(clStrLocalFile), clStrServedName);
}

void CUpdateChecksums::vCheckDigest(const QByteArray& baDigest, const QString& clStrServedName) const
{
    const auto it = m_clDigests.constFind(clStrServedName);
    // An unreadable file arrives here as an empty digest and fails too, since the listed ones are
    // 32 bytes long.
    if (it == m_clDigests.constEnd() || baDigest != *it)
        vThrowFailed(clStrServedName);
}

QByteArray CUpdateChecksums::baFileDigest(const QString& clStrFile)
{
    QFile clFile(clStrFile);
    if (!clFile.open(QIODevice::ReadOnly) || sodium_init() < 0)
        return {};
    // libsodium's SHA-256 is some twice as fast as Qt's, and the check reads every byte of the update.
    crypto_hash_sha256_state clState;
    crypto_hash_sha256_init(&clState);
    QByteArray baBlock(s_iDigestBlock, Qt::Uninitialized);
    for (;;) {
        const qint64 iRead = clFile.read(baBlock.data(), baBlock.size());
        // A read error must not pass as the end of the file, or the digest of a part would be
        // returned.
        if (iRead < 0)
            return {};
        if (iRead == 0)
            break;
        crypto_hash_sha256_update(&clState, reinterpret_cast<const unsigned char*>(baBlock.constData()),
                                  static_cast<unsigned long long>(iRead));
    }
    QByteArray baDigest(crypto_hash_sha256_BYTES, Qt::Uninitialized);
    crypto_hash_sha256_final(&clState, reinterpret_cast<unsigned char*>(baDigest.data()));
    return baDigest;
}
