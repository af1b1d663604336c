#include "Applikationen/Kestrum/Datenbank/DBDocument/CPageLabelValues.h"

CPageLabelValues::CPageLabelValues(CDaoDatabase* pclDatabase, CApplikationInterface* pclApplicationInterface, bool fReadOnly)
    : CDBVariableParameter(pclDatabase), m_fReadOnly(fReadOnly)
{
    vInit(pclDatabase, pclApplicationInterface);
}

void CPageLabelValues::vAddLabel(long lVariableId)
{
    if (!m_clStrLabelIds.isEmpty())
        m_clStrLabelIds += u',';
    m_clStrLabelIds += QString::number(lVariableId);
}

CDBVariableParameter& CPageLabelValues::clOpened()
{
    if (IsOpen())
        return *this;
    // Each label's rows in id order, as they come in a set of their own; the
    // index on VariableId gives that order, so no sorting is needed.
    const QString clStrSql = QStringLiteral("SELECT * FROM %1 WHERE VariableId IN (%2) ORDER BY VariableId, ID").arg(GetDefaultSQL(), m_clStrLabelIds);
    if (m_fReadOnly)
        Open(dbOpenSnapshot, clStrSql, dbReadOnly);
    else
        vOpen(clStrSql);
    if (!IsEmpty()) {
        for (MoveFirst(); !IsEOF(); MoveNext())
            m_clFirstRows.try_emplace({m_lVariableId, m_lCodingParameterId}, GetBookmark());
        MoveFirst();
    }
    return *this;
}

bool CPageLabelValues::fFindValueRow(long lVariableId, long lCodingParameterId)
{
    const auto it = m_clFirstRows.find({lVariableId, lCodingParameterId});
    if (it != m_clFirstRows.end()) {
        SetBookmark(it->second);
        return true;
    }
    // A row added since the pass is read like any other, and known from then on.
    if (!CDBVariableParameter::fFindValueRow(lVariableId, lCodingParameterId))
        return false;
    m_clFirstRows.emplace(std::make_pair(lVariableId, lCodingParameterId), GetBookmark());
    return true;
}
