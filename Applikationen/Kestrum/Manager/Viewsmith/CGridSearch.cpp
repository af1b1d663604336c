#include "Applikationen/Kestrum/Manager/Viewsmith/CGridSearch.h"

CGridSearch::CGridSearch(long lStartRow, long lRecordCount, RowTexts fnRowTexts)
    : m_lStartRow(lStartRow < 0 ? 0 : lStartRow), m_lCurrentRow(m_lStartRow), m_lRecordCount(lRecordCount), m_fnRowTexts(std::move(fnRowTexts))
{
}

CGridSearch::EResult CGridSearch::eFindNext(const QString& clStrText)
{
    const QString clStrWanted = clStrText.toUpper();
    while (m_lRecordCount > 0) {
        m_lCurrentRow += m_fForward ? 1 : -1;
        if (m_lCurrentRow < 0)
            m_lCurrentRow = m_lRecordCount - 1;
        else if (m_lCurrentRow >= m_lRecordCount)
            m_lCurrentRow = 0;
        if (m_lCurrentRow == m_lStartRow)
            break;
        for (const QString& clStrField : m_fnRowTexts(m_lCurrentRow))
            if (clStrField.toUpper().contains(clStrWanted)) {
                m_fFound = true;
                return EResult::Found;
            }
    }
    m_lCurrentRow = m_lStartRow;
    m_fFoundInRound = m_fFound;
    m_fFound = false;
    return EResult::BackAtStart;
}

QString CGridSearch::cStrRoundMessage() const
{
    return m_fFoundInRound ? QStringLiteral("Keine weiteren Vorkommnisse des Suchwertes.") : QStringLiteral("Der Suchwert wurde nicht gefunden.");
}
