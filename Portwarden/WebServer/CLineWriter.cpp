// Lines gathered before they are appended.
#include "Portwarden/WebServer/CLineWriter.h"

#include <cstring>

// Collects short pieces in a 512-byte array and appends them to the caller's buffer when the next
// piece does not fit or the writer is destroyed. Until then the buffer lacks the newest text, so
// it should be read only after the writer's scope ends. The buffer must outlive the writer, which
// holds a reference to it.
CLineWriter::CLineWriter(QByteArray& clBuffer)
    : m_clBuffer(clBuffer)
{
}

CLineWriter::~CLineWriter()
{
    vFlush();
}

void CLineWriter::vFlush()
{
    m_clBuffer.append(m_aText, m_iUsed);
    m_iUsed = 0;
}

CLineWriter& CLineWriter::operator<<(QByteArrayView clText)
{
    // An empty view may have no data at all, which memcpy must not be given.
    if (clText.isEmpty())
        return *this;
    // The gathered text goes out first, so a piece over 512 bytes, appended directly, still lands
    // behind it.
    if (m_iUsed + clText.size() > qsizetype(sizeof m_aText)) {
        vFlush();
        if (clText.size() > qsizetype(sizeof m_aText)) {
            m_clBuffer.append(clText);
            return *this;
        }
    }
    std::memcpy(m_aText + m_iUsed, clText.data(), size_t(clText.size()));
    m_iUsed += clText.size();
    return *this;
}

CLineWriter& CLineWriter::operator<<(qint64 iValue)
{
    return vPadded(iValue, 1);
}

CLineWriter& CLineWriter::vPadded(qint64 iValue, int iDigits)
{
    char aDigits[24];
    char* p = aDigits + sizeof aDigits;
    const bool fNegative = iValue < 0;
    // Negating as unsigned also covers the smallest qint64, whose positive counterpart does not
    // fit in the type.
    quint64 uiValue = fNegative ? 0 - quint64(iValue) : quint64(iValue);
    int iWritten = 0;
    // The minus sign counts as one place: -5 with iDigits 3 gives "-05". Running at least once
    // makes 0 print as "0".
    do {
        *--p = char('0' + uiValue % 10);
        uiValue /= 10;
        ++iWritten;
    } while (uiValue != 0 || iWritten < iDigits - (fNegative ? 1 : 0));
    if (fNegative)
        *--p = '-';
    return *this << QByteArrayView(p, aDigits + sizeof aDigits - p);
}
