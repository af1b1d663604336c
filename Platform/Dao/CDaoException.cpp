// DAO errors: number, German text, the engine's message and the statement.
#include "Platform/Dao/CDaoException.h"

#include "Platform/Dao/DaoErrorTexts.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

// The states of an ODBC driver's diagnostics ("[08001] text; [28000] text"),
// which say in no language what went wrong.
QString cStrOdbcStates(const QString& clStrDiagnostics)
{
    static const QRegularExpression s_clState(QStringLiteral("\\[([0-9A-Z]{5})\\]"));
    QStringList clStrAryStates;
    for (auto it = s_clState.globalMatch(clStrDiagnostics); it.hasNext();)
        clStrAryStates << it.next().captured(1);
    return clStrAryStates.join(QStringLiteral(", "));
}

} // namespace

CDaoException::CDaoException(long lErrorCode, const QString& clStrArgument, const QString& clStrStatement,
                             const QString& clStrEngineMessage)
    : m_scode(lErrorCode), m_strStatement(clStrStatement), m_strEngineMessage(clStrEngineMessage)
{
    CDaoErrorInfo clInfo;
    clInfo.m_lErrorCode = lErrorCode;
    clInfo.m_strSource = QStringLiteral("DAO.Database");
    clInfo.m_strDescription = DaoErrorTexts::cStrText(lErrorCode, clStrArgument);
    m_clErrors.push_back(clInfo);
    m_pErrorInfo = &m_clErrors.front();
}

CDaoException::CDaoException(const CDaoException& other)
    : CException(other), m_scode(other.m_scode), m_nAfxDaoError(other.m_nAfxDaoError), m_clErrors(other.m_clErrors),
      m_strStatement(other.m_strStatement), m_strEngineMessage(other.m_strEngineMessage), m_fShowEngineMessage(other.m_fShowEngineMessage)
{
    if (other.m_pErrorInfo)
        m_pErrorInfo = &m_clErrors[static_cast<size_t>(other.m_pErrorInfo - other.m_clErrors.data())];
}

CDaoException& CDaoException::operator=(const CDaoException& other)
{
    if (this != &other) {
        CException::operator=(other);
        m_scode = other.m_scode;
        m_nAfxDaoError = other.m_nAfxDaoError;
        m_clErrors = other.m_clErrors;
        m_strStatement = other.m_strStatement;
        m_strEngineMessage = other.m_strEngineMessage;
        m_fShowEngineMessage = other.m_fShowEngineMessage;
        m_pErrorInfo = other.m_pErrorInfo
            ? &m_clErrors[static_cast<size_t>(other.m_pErrorInfo - other.m_clErrors.data())]
            : nullptr;
    }
    return *this;
}

void CDaoException::GetErrorInfo(int iIndex)
{
    if (iIndex >= 0 && iIndex < static_cast<int>(m_clErrors.size()))
        m_pErrorInfo = &m_clErrors[static_cast<size_t>(iIndex)];
}

bool CDaoException::GetErrorMessage(QString& clStrOut, int iCapacity, unsigned* puiHelpContext) const
{
    QString clStrText = m_pErrorInfo ? m_pErrorInfo->m_strDescription : QStringLiteral("Unbekannter Datenbankfehler.");
    if (m_fShowEngineMessage && !m_strEngineMessage.isEmpty())
        clStrText += QStringLiteral("\r\nMeldung des Datenbankmoduls: ") + m_strEngineMessage;
    else if (const QString clStrStates = cStrOdbcStates(m_strEngineMessage); !clStrStates.isEmpty())
        clStrText += QStringLiteral("\r\nODBC-Status: ") + clStrStates;
    if (!m_strStatement.isEmpty())
        clStrText += QStringLiteral("\r\nAnweisung: ") + m_strStatement;
    vCopyMessage(clStrOut, clStrText, iCapacity);
    if (puiHelpContext)
        *puiHelpContext = 0;
    return true;
}

void vThrowDao(long lErrorCode, const QString& clStrArgument, const QString& clStrStatement, const QString& clStrEngineMessage)
{
    throw CDaoException(lErrorCode, clStrArgument, clStrStatement, clStrEngineMessage);
}
