// The secret box: a private key file made on first use, sealed texts that
// only the same key opens, and clear reasons for a missing, damaged or
// unsafe key file that never replace it.
#include "Platform/System/CSecretBox.h"

#include "support/TempDirFixture.h"

#include <QFile>

#include <sys/stat.h>

namespace {

// The mask keeps the permission bits and drops the file type. For a path that stat cannot reach,
// the zeroed structure yields 0, which matches none of the modes expected below.
mode_t iSecretBoxModeOf(const QString& clStrPath)
{
    struct stat st {};
    ::stat(QFile::encodeName(clStrPath).constData(), &st);
    return st.st_mode & 07777;
}

class CSecretBoxTest : public TempDirFixture {
protected:
    // The folder Borvane is not made by the tests beforehand; the first seal has to create it
    // along with the key file.
    QString keyFile() const { return path(QStringLiteral("Borvane/SecretBox.key")); }
    QString seal(const CSecretBox& clBox, const QString& clStrSecret)
    {
        QString clStrSealed;
        QString clStrError;
        // The 255 is the greatest length allowed for the sealed text, not for the secret. On a
        // failure the helper records it and goes on with whatever the sealed text then holds.
        EXPECT_TRUE(clBox.fSeal(clStrSecret, 255, clStrSealed, clStrError)) << clStrError.toStdString();
        return clStrSealed;
    }
};

} // namespace

TEST_F(CSecretBoxTest, TheFirstSealMakesAPrivateKeyAndTheValueOpensAgain)
{
    const CSecretBox clBox(keyFile());
    const QString clStrSealed = seal(clBox, QStringLiteral("geheim-Ä€"));
    EXPECT_TRUE(CSecretBox::fIsSealed(clStrSealed));
    EXPECT_FALSE(clStrSealed.contains(QStringLiteral("geheim")));
    EXPECT_LE(clStrSealed.size(), 255);
    EXPECT_EQ(iSecretBoxModeOf(keyFile()), 0600u);
    EXPECT_EQ(iSecretBoxModeOf(path(QStringLiteral("Borvane"))), 0700u);
    // A second seal of the same secret differs (fresh nonce), and both open.
    EXPECT_NE(seal(clBox, QStringLiteral("geheim-Ä€")), clStrSealed);
    QString clStrClear;
    QString clStrError;
    ASSERT_TRUE(clBox.fOpen(clStrSealed, clStrClear, clStrError));
    EXPECT_EQ(clStrClear, QStringLiteral("geheim-Ä€"));
}

TEST_F(CSecretBoxTest, AValueOfAnotherKeyOrAChangedValueDoesNotOpen)
{
    const QString clStrSealed = seal(CSecretBox(keyFile()), QStringLiteral("pw"));
    const CSecretBox clOther(path(QStringLiteral("other/SecretBox.key")));
    // Sealing something creates the second key file. Without it the open below would fail because
    // the key is missing, not because it is the wrong one.
    seal(clOther, QStringLiteral("x"));
    // The preset text shows that a failed open leaves the caller's output alone.
    QString clStrClear = QStringLiteral("unverändert");
    QString clStrError;
    EXPECT_FALSE(clOther.fOpen(clStrSealed, clStrClear, clStrError));
    EXPECT_TRUE(clStrError.contains(QStringLiteral("anderen Schlüssel"))) << clStrError.toStdString();
    EXPECT_EQ(clStrClear, QStringLiteral("unverändert"));

    QString clStrChanged = clStrSealed;
    // Swaps one character near the end for a different one in every case: an A becomes B, anything
    // else becomes A. So the text keeps its length and alphabet, and only its content is wrong.
    clStrChanged[clStrChanged.size() - 3] = clStrChanged[clStrChanged.size() - 3] == u'A' ? u'B' : u'A';
    EXPECT_FALSE(CSecretBox(keyFile()).fOpen(clStrChanged, clStrClear, clStrError));
    // A bare prefix with nothing behind it must be refused as well.
    EXPECT_FALSE(CSecretBox(keyFile()).fOpen(QStringLiteral("BSB1:"), clStrClear, clStrError));
}

TEST_F(CSecretBoxTest, AMissingDamagedOrUnsafeKeyFileIsNamedAndNeverReplaced)
{
    const QString clStrSealed = seal(CSecretBox(keyFile()), QStringLiteral("pw"));
    const QByteArray baKey = readFile(keyFile());
    struct Case {
        const char* pszName;
        QByteArray baContent;   // empty: no key file
        mode_t iMode;
        const char* pszReason;
    };
    // The foreign content is as long as a real key file, so its length alone cannot give it away.
    // The last case holds the valid key and is refused for its permissions only.
    const Case aclCases[] = {
        {"missing", QByteArray(), 0600, "fehlt"},
        {"truncated", baKey.left(20), 0600, "beschädigt"},
        {"foreign format", QByteArray(baKey.size(), 'x'), 0600, "beschädigt"},
        {"readable by others", baKey, 0644, "andere Benutzer"},
    };
    for (const Case& clCase : aclCases) {
        QFile::remove(keyFile());
        if (!clCase.baContent.isEmpty()) {
            writeFile(QStringLiteral("Borvane/SecretBox.key"), clCase.baContent);
            // Sets the mode explicitly, so it does not depend on the umask. Just two modes are
            // told apart: anything but 0600 becomes 0644.
            QFile::setPermissions(keyFile(), clCase.iMode == 0600 ? QFile::ReadOwner | QFile::WriteOwner
                                                                  : QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
        }
        const CSecretBox clBox(keyFile());
        QString clStrClear;
        QString clStrError;
        EXPECT_FALSE(clBox.fOpen(clStrSealed, clStrClear, clStrError)) << clCase.pszName;
        EXPECT_TRUE(clStrError.contains(QString::fromUtf8(clCase.pszReason))) << clCase.pszName << ": " << clStrError.toStdString();
        EXPECT_TRUE(clStrError.contains(keyFile())) << clCase.pszName;
        // With no key file a seal would rightly create a new one, as the first test shows. The
        // refusal to seal therefore applies only where a file exists, and its bytes must stay as
        // they were.
        if (clCase.baContent.isEmpty())
            continue;
        QString clStrSealedAgain;
        EXPECT_FALSE(clBox.fSeal(QStringLiteral("neu"), 255, clStrSealedAgain, clStrError)) << clCase.pszName;
        EXPECT_EQ(readFile(keyFile()), clCase.baContent) << clCase.pszName;
    }
}

TEST_F(CSecretBoxTest, ASecretTooLongForTheColumnIsRefused)
{
    const CSecretBox clBox(keyFile());
    int iLongest = 0;
    // Finds the longest secret whose sealed form still fits, so that the two seals below sit
    // exactly on either side of the limit.
    while (CSecretBox::iSealedLength(iLongest + 1) <= 255)
        ++iLongest;
    QString clStrSealed;
    QString clStrError;
    EXPECT_TRUE(clBox.fSeal(QString(iLongest, u'p'), 255, clStrSealed, clStrError));
    EXPECT_LE(clStrSealed.size(), 255);
    EXPECT_FALSE(clBox.fSeal(QString(iLongest + 1, u'p'), 255, clStrSealed, clStrError));
    EXPECT_TRUE(clStrError.contains(QStringLiteral("zu lang")));
    // The message must not quote the secret, which consists of nothing but this letter.
    EXPECT_FALSE(clStrError.contains(QStringLiteral("ppp")));
}
