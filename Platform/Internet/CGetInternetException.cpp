/*
 * Finds the text for an internet error and wraps it in an exception. Both constructors lead to
 * vGetInternetErrorText, which draws on the calling thread's last error and last reply. The
 * exception must therefore be made on the thread where the operation failed, before another
 * operation replaces them.
 */
#include "Platform/Internet/CGetInternetException.h"

#include "Exception/CGetLastErrorException.h"
#include "Platform/Internet/InternetErrors.h"
#include "Platform/Internet/InternetThreadState.h"

namespace {

// Codes up to this one are the system's own error numbers.
constexpr unsigned long s_ulLastSystemCode = 6118;

unsigned long ulEffectiveCode(unsigned long ulCode)
{
    return ulCode != 0 ? ulCode : InternetThreadState::ulGetLastError();
}

} // namespace

void CGetInternetException::vGetInternetErrorText(QString& clStrOut, unsigned long ulCode)
{
    const unsigned long ulEffective = ulEffectiveCode(ulCode);
    const QString clStrReply = InternetThreadState::cStrGetLastReply();
    // For this code the server's own words are the whole message. With no reply kept, the search
    // goes on below.
    if (ulEffective == InternetErrors::ulExtendedError && !clStrReply.isEmpty()) {
        clStrOut = clStrReply;
        return;
    }
    // A code of 0 here means the thread has no error noted either; it is not looked up as a system
    // error, which would describe success.
    if (ulEffective != 0 && ulEffective <= s_ulLastSystemCode) {
        vGetSystemErrorText(clStrOut, ulEffective);
        return;
    }
    if (InternetErrors::fGetText(ulEffective, clStrOut)) {
        // What the server said last belongs to the error: a refused login names its reason there.
        if (!clStrReply.isEmpty())
            clStrOut += QStringLiteral("\r\n") + clStrReply;
        return;
    }
    if (ulEffective != 0)
        clStrOut = QStringLiteral("Es ist ein Fehler mit der Nummer <%1> bei einer Funktion der Internet-Schnittstelle aufgetreten. "
                                  "Die Fehlermeldung der Internet-Schnittstelle konnte jedoch nicht ermittelt werden.")
                       .arg(ulEffective);
    else
        clStrOut = QStringLiteral("Es ist ein Fehler bei einer Funktion der Internet-Schnittstelle aufgetreten. "
                                  "Die Fehlermeldung der Internet-Schnittstelle konnte jedoch nicht ermittelt werden.");
}

// The code is settled once here, so a later error on the thread does not change what ulGetCode
// answers. The base starts with an empty text, filled in the body.
CGetInternetException::CGetInternetException(std::unique_ptr<CException> pclCause, unsigned long ulCode)
    : CPellmoorException(QString(), std::move(pclCause)), m_ulCode(ulEffectiveCode(ulCode))
{
    vGetInternetErrorText(m_clStrMessage, m_ulCode);
}

CGetInternetException::CGetInternetException(const QString& clStrName, std::unique_ptr<CException> pclCause,
                                             unsigned long ulCode)
    : CGetInternetException(std::move(pclCause), ulCode)
{
    m_clStrName = clStrName;
    // Only a null name is left out; an empty one still gets the sentence. Giving both values to
    // one arg call keeps a "%1" inside the name or the text from being replaced.
    if (!clStrName.isNull())
        m_clStrMessage = QStringLiteral("Fehler in Verbindung mit dem Verzeichnis/der Datei '%1'.\r\n%2").arg(clStrName, m_clStrMessage);
}
