/*
 * Looks up the German text of an error number in a fixed table. A number without an entry is
 * answered with false, so a new constant in the header needs a line here as well.
 */
#include "Platform/Internet/InternetErrors.h"

namespace InternetErrors {

// Leaves clStrOut untouched when it answers false, so a caller may put a fallback text there
// beforehand.
bool fGetText(unsigned long ulCode, QString& clStrOut)
{
    struct Text {
        unsigned long ulCode;
        const char* pszText;
    };
    // ulExtendedError has no entry because its text is the server's reply, which differs each
    // time. The 8 MB in the listing text is written out, not taken from a constant, so it has to
    // be changed by hand together with the limit.
    static constexpr Text s_aTexts[] = {
        {ulTimeout, "Zeitüberschreitung: Der Server hat in der vorgesehenen Zeit nicht geantwortet."},
        {ulInternalError, "In der Internet-Schnittstelle ist ein interner Fehler aufgetreten."},
        {ulInvalidName, "Die Adresse oder ein Name darin ist ungültig."},
        {ulNameNotResolved, "Der Name des Servers konnte nicht aufgelöst werden."},
        {ulLoginRefused, "Die Anmeldung am Server wurde abgelehnt: Benutzername oder Kennwort ist falsch."},
        {ulCancelled, "Der Vorgang wurde abgebrochen."},
        {ulCannotConnect, "Es konnte keine Verbindung mit dem Server hergestellt werden."},
        {ulConnectionAborted, "Die Verbindung mit dem Server wurde unterbrochen."},
        {ulTransferInProgress, "Auf dieser FTP-Verbindung ist bereits eine Datei zur Übertragung geöffnet."},
        {ulInvalidServerReply, "Der Server hat eine ungültige Antwort gesendet."},
        {ulInvalidHeader, "Eine Kopfzeile der Anfrage ist ungültig."},
        {ulStoredSizeDiffers, "Der Server hat die Datei nicht vollständig gespeichert: Er meldet eine andere Größe, als gesendet wurde."},
        {ulListingTooLong, "Das Verzeichnis auf dem Server ist zu groß: Seine Liste ist länger als 8 MB und kann nicht gelesen werden."},
        {ulReplyTooLong, "Der Server hat eine zu lange Antwort gesendet."},
        {ulNotTheKnownSize, "Die Datei auf dem Server hat nicht die erwartete Größe."},
    };
    for (const Text& cl : s_aTexts)
        if (cl.ulCode == ulCode) {
            // The texts hold umlauts and are decoded as UTF-8, so this source must stay saved in
            // that encoding.
            clStrOut = QString::fromUtf8(cl.pszText);
            return true;
        }
    return false;
}

} // namespace InternetErrors
