#include "Exception/CGetLastErrorException.h"

#include <cerrno>
#include <climits>
#include <cstring>

namespace {

unsigned long ulEffectiveCode(unsigned long ulCode)
{
    return ulCode != 0 ? ulCode : static_cast<unsigned long>(errno);
}

} // namespace

bool fGetSystemMessage(QString& clStrOut, unsigned long ulCode)
{
    // Whether the code is known is asked apart from its text, which is in the
    // user's language ("Unbekannter Fehler" under German) and cannot be recognised.
    if (ulCode == 0 || ulCode > static_cast<unsigned long>(INT_MAX) || !strerrordesc_np(static_cast<int>(ulCode)))
        return false;
    char acBuffer[512] = {};
    // The GNU strerror_r returns the text, which may or may not be the buffer.
    const char* pszText = strerror_r(static_cast<int>(ulCode), acBuffer, sizeof acBuffer);
    if (!pszText || !*pszText)
        return false;
    clStrOut = QString::fromLocal8Bit(pszText);
    return true;
}

void vGetSystemErrorText(QString& clStrOut, unsigned long ulCode)
{
    const unsigned long ulEffective = ulEffectiveCode(ulCode);
    if (fGetSystemMessage(clStrOut, ulEffective))
        return;
    if (ulEffective != 0)
        clStrOut = QStringLiteral("Es ist ein Fehler mit der Nummer <%1> bei einer Funktion des Betriebssystemes aufgetreten. "
                                  "Die Fehlermeldung des Betriebssystemes konnte jedoch nicht ermittelt werden.").arg(ulEffective);
    else
        clStrOut = QStringLiteral("Es ist ein Fehler bei einer Funktion des Betriebssystemes aufgetreten. "
                                  "Die Fehlermeldung des Betriebssystemes konnte jedoch nicht ermittelt werden.");
}

CGetLastErrorException::CGetLastErrorException(std::unique_ptr<CException> pclCause, unsigned long ulCode)
    : CPellmoorException(QString(), std::move(pclCause)), m_ulCode(ulEffectiveCode(ulCode))
{
    vGetSystemErrorText(m_clStrMessage, m_ulCode);
}

CGetLastErrorException::CGetLastErrorException(const QString& clStrName, std::unique_ptr<CException> pclCause, unsigned long ulCode)
    : CGetLastErrorException(std::move(pclCause), ulCode)
{
    if (!clStrName.isNull())
        m_clStrMessage = QStringLiteral("Fehler in Verbindung mit dem Verzeichnis/der Datei '%1'.\r\n%2").arg(clStrName, m_clStrMessage);
}
