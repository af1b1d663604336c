// The fixed text of the port request record and its 260-byte slots.
#include "Portwarden/WebServer/CFixString.h"

#include "Exception/CheckReport.h"
#include "Platform/System/CCodePage.h"

#include <QtEndian>

#include <cstring>

// Converts between QString and the zero-terminated 260-byte slots of the record. Writing and
// reading both stop at 259 characters, so the last byte stays free for the zero. CFixString puts
// length and capacity in front, which moves its text to offset 8.
QString cStrFromSlot(const char* pc)
{
    return CCodePage::clStrFromAnsi(pc, qsizetype(qstrnlen(pc, CFixString::s_iCapacity - 1)));
}

void vWriteSlot(char* pc, const QString& clStrText)
{
    const QByteArray baText = CCodePage::baToAnsi(clStrText.left(CFixString::s_iCapacity - 1));
    // Clearing the whole slot first supplies the terminating zero and leaves no old bytes behind
    // the text.
    std::memset(pc, 0, CFixString::s_iCapacity);
    std::memcpy(pc, baText.constData(), size_t(baText.size()));
}

bool fFitsSlot(const QString& clStrText)
{
    if (clStrText.size() < CFixString::s_iCapacity)
        return true;
    vReportFailedCondition("lstrlen ( pszNewStringIn ) < MYMAXLEN", __FILE__, __LINE__, true);
    return false;
}

void CFixString::vSet(const QString& clStrText)
{
    m_clStrText = fFitsSlot(clStrText) ? clStrText : clStrText.left(s_iCapacity - 1);
}

void CFixString::vWrite(char* pc) const
{
    qToLittleEndian<qint32>(qint32(m_clStrText.size()), pc);
    qToLittleEndian<qint32>(s_iCapacity, pc + 4);
    vWriteSlot(pc + 8, m_clStrText);
}

void CFixString::vRead(const char* pc)
{
    m_clStrText = cStrFromSlot(pc + 8);
}
