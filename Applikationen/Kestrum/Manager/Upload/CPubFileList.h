// A list of publication file records with an index by exact name (case
// matters): the presentation file collection, or a location's state
// records. Names are unique; a new record goes to the front and the order
// carries no meaning. Entries keep their address while they are in the list,
// so the view's rows can refer to them.
#pragma once

#include "Applikationen/Kestrum/Manager/Upload/CPubFile.h"

#include <QHash>
#include <QStringList>

#include <list>

class CPubFileList {
public:
    using const_iterator = std::list<CPubFile>::const_iterator;

    // A copy at the front, unless a record of that name exists (that one stays).
    void vAdd(const CPubFile& clFile);
    void vRemove(const QString& clStrName);
    bool fLookup(const QString& clStrName, CPubFile& clFile) const;
    bool fContains(const QString& clStrName) const { return m_clIndex.contains(clStrName); }
    // The entry of that name; null when absent.
    CPubFile* pclFind(const QString& clStrName);
    const CPubFile* pclFind(const QString& clStrName) const;
    void vRemoveAll();
    // Appends every name of this list that the other lacks.
    void vGetNamesMissingIn(const CPubFileList& clOther, QStringList& clStrAryNames) const;

    qsizetype iGetCount() const { return m_clIndex.size(); }
    const_iterator begin() const { return m_clFiles.begin(); }
    const_iterator end() const { return m_clFiles.end(); }
    // Every entry, to change; the names must stay as they are.
    template <class Fn>
    void vForEach(Fn fnVisit)
    {
        for (CPubFile& clFile : m_clFiles)
            fnVisit(clFile);
    }

private:
    std::list<CPubFile> m_clFiles;
    QHash<QString, std::list<CPubFile>::iterator> m_clIndex;
};
