/*
 * Keeps the records in a linked list and a hash of iterators into it, so lookups go through the
 * hash and iteration through the list; vAdd, vRemove and vRemoveAll change both together.
 */
#include "Applikationen/Kestrum/Manager/Upload/CPubFileList.h"

void CPubFileList::vAdd(const CPubFile& clFile)
{
    if (m_clIndex.contains(clFile.cStrName()))
        return;
    m_clFiles.push_front(clFile);
    m_clIndex.insert(clFile.cStrName(), m_clFiles.begin());
}

void CPubFileList::vRemove(const QString& clStrName)
{
    const auto it = m_clIndex.constFind(clStrName);
    if (it == m_clIndex.cend())
        return;
    // The hash entry supplies the list position, so it goes second. The name is not read after
    // this line, so it may be the record's own.
    m_clFiles.erase(it.value());
    m_clIndex.erase(it);
}

bool CPubFileList::fLookup(const QString& clStrName, CPubFile& clFile) const
{
    const CPubFile* pclFile = pclFind(clStrName);
    if (pclFile)
        clFile = *pclFile;
    return pclFile != nullptr;
}

CPubFile* CPubFileList::pclFind(const QString& clStrName)
{
    const auto it = m_clIndex.constFind(clStrName);
    return it == m_clIndex.cend() ? nullptr : &*it.value();
}

const CPubFile* CPubFileList::pclFind(const QString& clStrName) const
{
    // The other overload only reads, so casting const away here changes nothing.
    return const_cast<CPubFileList*>(this)->pclFind(clStrName);
}

void CPubFileList::vRemoveAll()
{
    m_clIndex.clear();
    m_clFiles.clear();
}

void CPubFileList::vGetNamesMissingIn(const CPubFileList& clOther, QStringList& clStrAryNames) const
{
    for (const CPubFile& clFile : m_clFiles)
        if (!clOther.fContains(clFile.cStrName()))
            clStrAryNames.append(clFile.cStrName());
}
