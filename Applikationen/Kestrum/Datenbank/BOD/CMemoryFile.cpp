// The memory file: reads go forward from the start, writes append.
#include "Applikationen/Kestrum/Datenbank/BOD/CMemoryFile.h"

#include <algorithm>
#include <cstring>
#include <utility>

CMemoryFile::CMemoryFile(const QString& clStrName, QByteArray baBytes)
    : m_baBytes(std::move(baBytes))
{
    SetFilePath(clStrName);
}

unsigned CMemoryFile::Read(void* pvBuffer, unsigned uCount)
{
    // Cut to what is left: with 10 bytes and the position at 8, a request for 4 gives 2 and the
    // next one 0, which is how clDecode recognises the end.
    const auto iCount = std::min<qsizetype>(uCount, m_baBytes.size() - m_iReadPos);
    std::memcpy(pvBuffer, m_baBytes.constData() + m_iReadPos, static_cast<size_t>(iCount));
    m_iReadPos += iCount;
    return static_cast<unsigned>(iCount);
}

void CMemoryFile::Write(const void* pvBuffer, unsigned uCount)
{
    // The read position does not move.
    m_baBytes.append(static_cast<const char*>(pvBuffer), static_cast<qsizetype>(uCount));
}
