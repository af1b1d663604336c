// The contents of one registry file: the keys of one root in their stored
// order, each with its value lines, read from and written back to text. Lines
// that cannot be read are kept as they stood, so a write never loses them.
#pragma once

#include "Platform/System/CRegistryValue.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class CRegistryFile {
public:
    struct Line {
        enum class Kind { Value, Damaged, Comment };
        Kind eKind = Kind::Value;
        QString clStrName;       // a value, or a damaged line whose name could be read
        bool fNamed = false;
        CRegistryValue clValue;  // Kind::Value
        QByteArray baRaw;        // Kind::Damaged and Kind::Comment: the line as it stood
        int iLineNumber = 0;     // Kind::Damaged: where it stood (from 1)
    };

    struct Key {
        QString clStrName;
        std::vector<Line> aclLines;
        // The lines of an unreadable section header and those that followed it
        // up to the next readable header; they are written after this key's lines.
        QList<QByteArray> abaTrailer;
        std::vector<std::unique_ptr<Key>> apclSubKeys;
    };

    explicit CRegistryFile(const QString& clStrRootName);

    void vRead(const QByteArray& baText);
    QByteArray baWrite() const;

    Key& clGetRoot() { return m_clRoot; }
    Key* pclFindKey(const QStringList& aclPath);
    // Creates the missing keys of the path; fCreated tells whether one was missing.
    Key& clCreateKey(const QStringList& aclPath, bool& fCreated);
    static Key* pclFindSubKey(Key& clKey, const QString& clStrName);
    // Deletes the subkey with its own subkeys; the unreadable lines kept with
    // them move to the parent. False when there is no such subkey.
    static bool fDeleteSubKey(Key& clParent, const QString& clStrName);

    // The value line of the name (a damaged one included), or null.
    static Line* pclFindValue(Key& clKey, const QString& clStrName);
    // True when something changed.
    static bool fSetValue(Key& clKey, const QString& clStrName, const CRegistryValue& clValue);
    static bool fDeleteValue(Key& clKey, const QString& clStrName);

private:
    static void vCollectTrailers(const Key& clKey, QList<QByteArray>& abaOut);
    static void vWriteBody(const Key& clKey, QByteArray& baOut);
    void vWriteKey(const Key& clKey, QStringList& aclPath, QByteArray& baOut) const;

    QString m_clStrRootName;
    // Lines before the first readable header.
    QList<QByteArray> m_abaPreamble;
    Key m_clRoot;
};
