// The fixed text list of the port request record.
#include "Portwarden/WebServer/CFixStringArray.h"

#include "Exception/CheckReport.h"
#include "Portwarden/WebServer/CFixString.h"

#include <QtEndian>

#include <algorithm>

// Keeps a short list of texts and moves it to and from a block of fixed size. Adding stops at nine
// entries, while reading accepts up to ten. The slots follow a 12-byte head, so entry 2 starts at
// 12 + 2 * 260 = 532.
bool CFixStringArray::fAdd(const QString& clStrText)
{
    if ((m_clEntries.size() + 1) >= s_iMaxSize) {
        vReportFailedCondition("( iAktSize + 1 )< iMaxSize", __FILE__, __LINE__, true);
        return false;
    }
    if (!fFitsSlot(clStrText))
        return false;
    m_clEntries.append(clStrText);
    return true;
}

void CFixStringArray::vWrite(char* pc) const
{
    qToLittleEndian<qint32>(qint32(m_clEntries.size()), pc);
    qToLittleEndian<qint32>(s_iMaxSize, pc + 4);
    qToLittleEndian<qint32>(CFixString::s_iCapacity, pc + 8);
    // All ten slots are written, the unused ones as empty texts, so the block is fully defined.
    for (int i = 0; i < s_iMaxSize; ++i)
        vWriteSlot(pc + 12 + i * CFixString::s_iCapacity, i < m_clEntries.size() ? m_clEntries.at(i) : QString());
}

void CFixStringArray::vRead(const char* pc)
{
    const int iCount = std::clamp<qint32>(qFromLittleEndian<qint32>(pc), 0, s_iMaxSize);
    m_clEntries.clear();
    for (int i = 0; i < iCount; ++i)
        m_clEntries.append(cStrFromSlot(pc + 12 + i * CFixString::s_iCapacity));
}
