/*
 * Turns an error number of the operating system into a German message. The code is settled first,
 * with 0 replaced by errno, then looked up in the text table; a code without a text gets a general
 * sentence, with its number if it has one. The constructor with a name delegates to the other and
 * puts the name in front of the finished text.
 */
#include "Exception/CGetLastErrorException.h"

#include "Exception/SystemErrorTexts.h"

#include <cerrno>
#include <climits>

namespace {

// Reads errno at the moment of the call, so nothing that may change errno should run between the
// failure and this point.
unsigned long ulEffectiveCode(unsigned long ulCode)
{
    return ulCode != 0 ? ulCode : static_cast<unsigned long>(errno);
}

} // namespace

// Codes above INT_MAX would not survive the cast to int and count as having no text. On false
// clStrOut is left unchanged.
bool fGetSystemMessage(QString& clStrOut, unsigned long ulCode)
{
    // Our own German texts: the C library's follow the machine's locale.
    const char* const pszText = ulCode <= static_cast<unsigned long>(INT_MAX) ? pszSystemErrorText(static_cast<int>(ulCode)) : nullptr;
    if (!pszText)
        return false;
    clStrOut = QString::fromUtf8(pszText);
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
    // A null name adds nothing, but an empty string that is not null still gets the prefix, with
    // nothing between the quotes.
    if (!clStrName.isNull())
        m_clStrMessage = QStringLiteral("Fehler in Verbindung mit dem Verzeichnis/der Datei '%1'.\r\n%2").arg(clStrName, m_clStrMessage);
}
