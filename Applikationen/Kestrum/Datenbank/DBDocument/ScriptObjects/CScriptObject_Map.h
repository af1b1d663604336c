// The Map a script obtains from COMMON.GetMap: texts under case-sensitive
// keys, walked by position in the order they were added, and the whole map as
// one compressed printable text for the pages' client code. The order is the
// same in every run, so the same project gives the same pages byte for byte.
#pragma once

#include "Applikationen/Kestrum/Datenbank/DBDocument/ScriptObjects/CScriptObject.h"

#include <QHash>
#include <QString>

#include <utility>
#include <vector>

namespace ScriptObjects {

class CScriptObject_Map : public CScriptObject {
public:
    int iGetMemberId(const QString& clStrName) override;
    void vInvoke(int iMemberId, EScriptInvoke eKind, CScriptArgs& rArgs, CScriptValue& rResult) override;
    QString cStrTypeName() const override { return QStringLiteral("Map"); }

    // False (and nothing changes) when the key exists.
    bool Add(const QString& clStrKey, const QString& clStrValue);
    bool Exists(const QString& clStrKey) const;
    // 0xA1, then key 0xA1 value 0xA1 per entry, compressed with zlib at level 9
    // and written four symbols per three bytes.
    QString AsCompressedString() const;
    bool Remove(const QString& clStrKey);
    void RemoveAll();
    long GetCount() const;
    QString GetKeyAt(long lIndex) const;
    QString GetValueAt(long lIndex) const;
    QString Get(const QString& clStrKey) const;

private:
    // The entry at the index of the order; nullptr when there is none.
    const std::pair<QString, QString>* pclAt(long lIndex) const;

    // The entries in the order they were added, and each key's position there.
    std::vector<std::pair<QString, QString>> m_aclEntries;
    QHash<QString, size_t> m_clPositions;
};

} // namespace ScriptObjects
