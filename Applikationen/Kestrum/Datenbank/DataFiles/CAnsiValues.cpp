// Values of a data-view field as Windows-1252 bytes.
#include "Applikationen/Kestrum/Datenbank/DataFiles/CAnsiValues.h"

#include "Platform/System/CCodePage.h"

#include <algorithm>
#include <cstring>

// Packs values into one byte buffer: pcBeginValue makes room, the caller writes, and vEndValue
// records the end offset, which is also where the next value starts. Each append goes through
// these steps or shifts another list's offsets. m_iBytes must equal the last offset, since the
// buffer itself is usually longer.
void CAnsiValues::vReserve(qsizetype iValues, qsizetype iBytes)
{
    m_aiEnds.reserve(iValues);
    if (iBytes > m_baRoom.size())
        m_baRoom.resize(iBytes);
}

void CAnsiValues::vGrow(qsizetype iNeeded)
{
    // By doubling; the room ahead is not written until values fill it.
    m_baRoom.resize(std::max({iNeeded, 2 * m_baRoom.size(), qsizetype{4096}}));
}

void CAnsiValues::vEndValue(const char* pcEnd)
{
    m_iBytes = pcEnd - m_baRoom.constData();
    m_aiEnds.append(m_iBytes);
}

void CAnsiValues::vAppend(const QString& clStrValue)
{
    const QChar* pc = clStrValue.constData();
    const qsizetype iSize = clStrValue.size();
    char* pcOut = pcBeginValue(iSize);
    bool fWide = false;
    for (qsizetype i = 0; i < iSize; ++i) {
        if (pc[i].isHighSurrogate() && i + 1 < iSize && pc[i + 1].isLowSurrogate()) {
            // The pair becomes one '?', so a value never needs more bytes than its UTF-16 length,
            // the room asked for above.
            ++i;
            fWide = true;
        }
        *pcOut = CCodePage::cToAnsi(pc[i]);
        // A question mark in the text itself is not a lost character.
        fWide = fWide || (*pcOut == '?' && pc[i] != u'?');
        ++pcOut;
    }
    vEndValue(pcOut);
    if (fWide)
        m_aclWide.append({m_aiEnds.size() - 1, clStrValue});
}

void CAnsiValues::vAppend(QByteArrayView baBytes)
{
    char* pcOut = pcBeginValue(baBytes.size());
    if (!baBytes.isEmpty())
        std::memcpy(pcOut, baBytes.data(), static_cast<size_t>(baBytes.size()));
    vEndValue(pcOut + baBytes.size());
}

void CAnsiValues::vAppend(const CAnsiValues& clValues)
{
    char* pcOut = pcBeginValue(clValues.m_iBytes);
    if (clValues.m_iBytes > 0)
        std::memcpy(pcOut, clValues.m_baRoom.constData(), static_cast<size_t>(clValues.m_iBytes));
    const qsizetype iFirst = m_aiEnds.size();
    for (const SWide& clWide : clValues.m_aclWide)
        m_aclWide.append({iFirst + clWide.iIndex, clWide.clStrText});
    m_aiEnds.resize(iFirst + clValues.m_aiEnds.size());
    // The ends move by the bytes already here: {3, 5} joined with {2, 4} gives {3, 5, 7, 9}.
    // m_iBytes may therefore grow only afterwards.
    std::transform(clValues.m_aiEnds.cbegin(), clValues.m_aiEnds.cend(), m_aiEnds.begin() + iFirst,
                   [iShift = m_iBytes](qsizetype iEnd) { return iShift + iEnd; });
    m_iBytes += clValues.m_iBytes;
}

void CAnsiValues::vEraseFromLast(QByteArrayView baBytes)
{
    if (m_aiEnds.isEmpty())
        return;
    char* const pcBegin = m_baRoom.data() + (m_aiEnds.size() == 1 ? 0 : m_aiEnds.at(m_aiEnds.size() - 2));
    char* const pcEnd = std::remove_if(pcBegin, m_baRoom.data() + m_iBytes,
                                       [baBytes](char c) { return baBytes.contains(c); });
    m_iBytes = pcEnd - m_baRoom.constData();
    m_aiEnds.last() = m_iBytes;
    // Wide entries are in index order, so only the last can belong to this value. Below 0x80 byte
    // and character code agree.
    if (!m_aclWide.isEmpty() && m_aclWide.last().iIndex == m_aiEnds.size() - 1)
        m_aclWide.last().clStrText.removeIf([baBytes](QChar c) { return c.unicode() < 0x80 && baBytes.contains(char(c.unicode())); });
}

void CAnsiValues::vClear()
{
    m_baRoom = QByteArray();
    m_iBytes = 0;
    m_aiEnds = QList<qsizetype>();
    m_aclWide = QList<SWide>();
}
