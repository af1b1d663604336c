// Rows of the synchronisation list and the merge of the server's answer.
#include "Applikationen/Kestrum/Rowsmith/Core/CSyncEntry.h"

#include <algorithm>
#include <limits>

QStringList CSyncEntry::clColumns() const
{
    QString clStrAccess = QStringLiteral("???");
    // Each bit shows its letter or a dash: 3 gives "RW-", 5 gives "R-H". Both 0 and the initial -1
    // keep the question marks.
    if (m_iAccess > 0)
        clStrAccess = QString(QLatin1Char(m_iAccess & 1 ? 'R' : '-')) + QLatin1Char(m_iAccess & 2 ? 'W' : '-') + QLatin1Char(m_iAccess & 4 ? 'H' : '-');
    return {m_iId == 0 ? QString() : QString::number(m_iId), m_strName, m_strLastUpdate, clStrAccess};
}

namespace SyncEntries {

int iLeadingNumber(const QString& clStrField)
{
    qsizetype i = 0;
    while (i < clStrField.size() && clStrField[i].isSpace())
        ++i;
    bool fNegative = false;
    if (i < clStrField.size() && (clStrField[i] == u'-' || clStrField[i] == u'+'))
        fNegative = clStrField[i++] == u'-';
    long long llValue = 0;
    // Capped at the largest int after every digit, so even a very long run of digits cannot
    // overflow llValue. "-12abc" gives -12 and "abc" gives 0.
    for (; i < clStrField.size() && clStrField[i] >= u'0' && clStrField[i] <= u'9'; ++i)
        llValue = std::min<long long>(llValue * 10 + (clStrField[i].unicode() - u'0'), std::numeric_limits<int>::max());
    return static_cast<int>(fNegative ? -llValue : llValue);
}

void vMerge(std::vector<CSyncEntry>& clEntries, const QStringList& clReplyFields)
{
    // Fixed before anything is appended: entries added from the reply lie beyond iLocal, so they
    // are neither matched against later groups nor marked as absent from the server.
    const size_t iLocal = clEntries.size();
    std::vector<bool> clOnServer(iLocal, false);
    // With 7 fields, groups start at 0 and 3, and field 6 is left over.
    for (qsizetype i = 0; i + 2 < clReplyFields.size(); i += 3) {
        CSyncEntry clServer;
        clServer.m_iId = iLeadingNumber(clReplyFields[i]);
        clServer.m_strLastUpdate = QString::number(iLeadingNumber(clReplyFields[i + 1]));
        clServer.m_iAccess = iLeadingNumber(clReplyFields[i + 2]);
        bool fKnown = false;
        // Goes on after a match, so several local entries with the same id all take the server's
        // values.
        for (size_t e = 0; e < iLocal; ++e) {
            if (clEntries[e].m_iId != clServer.m_iId)
                continue;
            clEntries[e].m_strLastUpdate = clServer.m_strLastUpdate;
            clEntries[e].m_iAccess = clServer.m_iAccess;
            clOnServer[e] = true;
            fKnown = true;
        }
        if (!fKnown) {
            clServer.m_strName = QStringLiteral("(Lokal nicht vorhanden)");
            clEntries.push_back(clServer);
        }
    }
    // Replaces just the update text; the access value stays as it was.
    for (size_t e = 0; e < iLocal; ++e)
        if (!clOnServer[e])
            clEntries[e].m_strLastUpdate = QStringLiteral("(Server-seitig nicht vorhanden)");
}

} // namespace SyncEntries
