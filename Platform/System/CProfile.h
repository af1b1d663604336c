// A private-profile (ini) file with the semantics the system's settings rely
// on: sections and keys without case, a missing file, section or key gives the
// default, Windows-1252 text with CRLF line ends. Every read takes the file as
// it is on disk; every write locks it, reads it again, changes the one line and
// replaces the file atomically, so several programs can share one file. Lines
// that are not sections or entries are kept as they are.
#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <cstddef>

class CProfile {
public:
    explicit CProfile(const QString& clStrFileName);

    const QString& cStrGetFileName() const { return m_clStrFileName; }

    // The value of the key, without the blanks around it; the default when the
    // file, the section or the key is missing. Throws CProfileException when
    // the file exists but cannot be read.
    QString GetString(const QString& clStrSection, const QString& clStrKey, const QString& clStrDefault = QString()) const;
    // The value as a decimal number (an optional sign, then digits; what
    // follows is ignored, no digits give 0); the default when the key is missing.
    int GetInt(const QString& clStrSection, const QString& clStrKey, int iDefault) const;

    // Sets the key, creating the file, the section and the key as needed.
    // Throws CProfileException when the file cannot be read or written, or when
    // the entry could not be read back as written (a line break anywhere, an
    // empty key, "=" or a leading "[" in the key, "]" in the section).
    void WriteString(const QString& clStrSection, const QString& clStrKey, const QString& clStrValue);
    // A null value deletes the key.
    void WriteString(const QString& clStrSection, const QString& clStrKey, std::nullptr_t);

    // Many keys in one locked rewrite of the file, with the same result as
    // WriteString for each in turn; nothing is written when one of them
    // cannot be stored.
    struct SEntry {
        QString clStrSection;
        QString clStrKey;
        QString clStrValue;
    };
    void WriteStrings(const QList<SEntry>& aclEntries);

    // The file as read once, for many reads (a list of thousands of keys).
    class CSnapshot {
    public:
        QString GetString(const QString& clStrSection, const QString& clStrKey, const QString& clStrDefault = QString()) const;
        int GetInt(const QString& clStrSection, const QString& clStrKey, int iDefault) const;
        bool fHasKey(const QString& clStrSection, const QString& clStrKey) const;
        // How many values the file holds, over all sections.
        qsizetype iGetValueCount() const { return m_clValues.size(); }
    private:
        friend class CProfile;
        QHash<QString, QString> m_clValues;   // "section\nkey" in lower case: the first such entry
    };
    // Throws CProfileException when the file exists but cannot be read.
    CSnapshot clReadSnapshot() const;

private:
    void vUpdate(const QString& clStrSection, const QString& clStrKey, const QString* pclStrValue);
    void vCheckStorable(const QString& clStrSection, const QString& clStrKey, const QString* pclStrValue) const;
    void vLock(class QLockFile& clLock) const;

    QString m_clStrFileName;
};
