// The per-user protection of secrets at rest (the stand-in of the platform's
// data protection): a secret is sealed with libsodium's secret box under a
// key that only this user can read, a key file of mode 0600 in the user's
// configuration folder, made on first use. The sealed form is text: the
// marker "BSB1:" and the base64 of nonce and cipher text. A sealed value
// opens only with the key it was sealed with (another user or computer
// cannot open it). Failures come back as German texts that never contain
// the secret.
#pragma once

#include <QString>

class CSecretBox {
public:
    // The key file of this user: $XDG_CONFIG_HOME (or ~/.config)/Borvane/SecretBox.key.
    CSecretBox();
    explicit CSecretBox(const QString& clStrKeyFile);

    static QString cStrDefaultKeyFile();
    // Whether the stored text is a sealed value (it starts with the marker).
    static bool fIsSealed(const QString& clStrStored);
    // The longest sealed text of a secret of that many UTF-8 bytes.
    static int iSealedLength(int iClearBytes);

    // Seals the secret into a text of at most iMaxLength characters; makes
    // the key file when there is none. False and the reason otherwise (a
    // damaged key file is never replaced: what it sealed would be lost).
    bool fSeal(const QString& clStrSecret, int iMaxLength, QString& clStrSealed, QString& clStrError) const;
    // Opens a sealed text. False and the reason when the key file is
    // missing or damaged, or the value was sealed with another key or changed.
    bool fOpen(const QString& clStrSealed, QString& clStrSecret, QString& clStrError) const;

    const QString& cStrKeyFile() const { return m_clStrKeyFile; }

private:
    enum class KeyState { Read, Missing, Damaged, Unsafe };
    // Reads the key into the buffer of crypto_secretbox_KEYBYTES bytes.
    KeyState eReadKey(unsigned char* pucKey) const;
    // Writes a new key file atomically with mode 0600 (its folder 0700).
    bool fCreateKey(unsigned char* pucKey, QString& clStrError) const;
    QString cStrKeyError(KeyState eState) const;

    QString m_clStrKeyFile;
};
