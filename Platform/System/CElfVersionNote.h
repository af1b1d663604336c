// Reads the version note that the build writes into every library and
// program (section type note, owner "Borvane", type 1, description: zero-
// terminated "Name=Value" pairs) from the file on disk, without loading it.
// Every offset and size in the file is checked before it is used, so a
// truncated or damaged file answers false.
#pragma once

#include <QList>
#include <QString>

#include <utility>

class CElfVersionNote {
public:
    using Pair = std::pair<QString, QString>;

    // False when the file is missing, is no little-endian ELF file (32 or
    // 64 bit), has no such note or is damaged; the pairs are empty then.
    bool fRead(const QString& clStrPath);

    // The pairs in the order the note holds them.
    const QList<Pair>& aclGetPairs() const { return m_aclPairs; }
    // The value of a name (names without case); empty when absent.
    QString cStrGetValue(const QString& clStrName) const;

private:
    QList<Pair> m_aclPairs;
};
