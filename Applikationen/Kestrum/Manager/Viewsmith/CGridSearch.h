// The search of the grid's records for a text: from the start row in the
// chosen direction, round past the last record to the first (or back), a
// field matching when it holds the text without regard to case. Coming back
// to the start row ends a round and says whether anything was found in it.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class CGridSearch {
public:
    // The field texts of a record.
    using RowTexts = std::function<QStringList(long lRow)>;
    enum class EResult { Found, BackAtStart };

    // A start row below 0 counts as 0.
    CGridSearch(long lStartRow, long lRecordCount, RowTexts fnRowTexts);

    // Forward is row + 1, backward row - 1.
    void vSetForward(bool fForward) { m_fForward = fForward; }
    // The next matching row (lRow) or the start row again.
    EResult eFindNext(const QString& clStrText);
    long lRow() const { return m_lCurrentRow; }
    // The note shown when a round came back to the start row.
    QString cStrRoundMessage() const;

private:
    long m_lStartRow;
    long m_lCurrentRow;
    long m_lRecordCount;
    RowTexts m_fnRowTexts;
    bool m_fForward = true;
    bool m_fFound = false;
    bool m_fFoundInRound = false;
};
