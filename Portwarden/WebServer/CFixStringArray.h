// A list of texts of the port request record in its fixed on-the-wire form:
// the count, the capacity 10, the entry length 260 and ten 260-byte entries of
// zero-terminated Windows-1252 text. At most nine entries are taken.
#pragma once

#include <QString>
#include <QStringList>

class CFixStringArray {
public:
    static constexpr int s_iMaxSize = 10;
    static constexpr int s_iWireSize = 4 + 4 + 4 + s_iMaxSize * 260;

    // Adds a text. A tenth entry and a text of 260 characters or more are
    // reported and not added (false).
    bool fAdd(const QString& clStrText);
    void vRemoveAll() { m_clEntries.clear(); }
    int iGetSize() const { return int(m_clEntries.size()); }
    const QString& cStrGetAt(int i) const { return m_clEntries.at(i); }
    const QStringList& clGetAll() const { return m_clEntries; }

    // Writes s_iWireSize bytes at pc.
    void vWrite(char* pc) const;
    // Reads s_iWireSize bytes at pc; a count outside 0 to 10 is taken as the
    // nearest bound, so a damaged record never reads beyond its ten slots.
    void vRead(const char* pc);

private:
    QStringList m_clEntries;
};
