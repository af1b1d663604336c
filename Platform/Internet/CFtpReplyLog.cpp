/*
 * Collects reply lines until a reply is complete, then files it by its code. vAddLine must get the
 * lines in the order they came, since m_iOpenCode carries an open reply from one call to the next.
 */
#include "Platform/Internet/CFtpReplyLog.h"

#include "Platform/Internet/InternetThreadState.h"

namespace {

constexpr int s_iGreetingCode = 220;
constexpr int s_iFeaturesCode = 211;
constexpr int s_iFirstRefusalCode = 400;

// The code a reply line begins with, and whether more lines follow ('-'); 0 when it has none.
int iReplyCode(const char* pcLine, size_t uiLength, bool& fContinued)
{
    if (uiLength < 4)
        return 0;
    for (int i = 0; i < 3; ++i)
        if (pcLine[i] < '0' || pcLine[i] > '9')
            return 0;
    if (pcLine[3] != ' ' && pcLine[3] != '-' && pcLine[3] != '\r' && pcLine[3] != '\n')
        return 0;
    fContinued = pcLine[3] == '-';
    return (pcLine[0] - '0') * 100 + (pcLine[1] - '0') * 10 + (pcLine[2] - '0');
}

} // namespace

void CFtpReplyLog::vAddLine(const char* pcLine, size_t uiLength)
{
    // Text beyond the limit is dropped, but the line's code is still read below, so the end of a
    // long reply is found.
    if (m_baCurrent.size() < InternetThreadState::s_iReplyLimit)
        m_baCurrent.append(pcLine, qsizetype(qMin<size_t>(uiLength, InternetThreadState::s_iReplyLimit - m_baCurrent.size())));
    bool fContinued = false;
    const int iCode = iReplyCode(pcLine, uiLength, fContinued);
    // After "211-Features" the open code is 211; " UTF8" is only text, and "211 End" completes the
    // reply.
    if (m_iOpenCode == 0) {
        if (fContinued)
            m_iOpenCode = iCode;
        else
            vCompleteReply(iCode);
    } else if (iCode == m_iOpenCode && !fContinued) {
        m_iOpenCode = 0;
        vCompleteReply(iCode);
    }
}

void CFtpReplyLog::vCompleteReply(int iCode)
{
    // A single line without a code arrives here with 0 and becomes the last reply only.
    m_baLastReply = m_baCurrent;
    m_baCurrent.clear();
    if (iCode == s_iGreetingCode)
        m_fGreeted = true;
    else if (iCode == s_iFeaturesCode)
        m_baFeatures = m_baLastReply;
    else if (iCode >= s_iFirstRefusalCode)
        m_baLastRefusal = m_baLastReply;
}

const QByteArray& CFtpReplyLog::baReplyFor(bool fFailed) const
{
    return fFailed && !m_baLastRefusal.isEmpty() ? m_baLastRefusal : m_baLastReply;
}
