// The replies of an FTP server during one operation, put together from the
// lines libcurl hands over: a reply is one line "ddd text", or the lines from
// "ddd-text" to the next line that begins with the same code and a blank.
// Keeps the last reply, the last refusal (code 400 and above) and the
// feature list (211), each cut at the reply limit.
#pragma once

#include <QByteArray>

class CFtpReplyLog {
public:
    void vAddLine(const char* pcLine, size_t uiLength);

    // The last complete reply, as it came.
    const QByteArray& baLastReply() const { return m_baLastReply; }
    // The last reply that refused something; empty when none did.
    const QByteArray& baLastRefusal() const { return m_baLastRefusal; }
    const QByteArray& baFeatures() const { return m_baFeatures; }
    // A greeting came: the operation opened a new control connection.
    bool fGreeted() const { return m_fGreeted; }
    // The reply that explains the operation's outcome: on failure the last refusal, if any.
    const QByteArray& baReplyFor(bool fFailed) const;

private:
    void vCompleteReply(int iCode);

    QByteArray m_baCurrent;
    // The code of a reply of several lines still open; 0 when none is.
    int m_iOpenCode = 0;
    QByteArray m_baLastReply;
    QByteArray m_baLastRefusal;
    QByteArray m_baFeatures;
    bool m_fGreeted = false;
};
