// The German texts of the Windows Sockets error codes: the codes of the
// system that a socket call reports and those of the Windows Sockets 1.1
// interface, each a short title, "\r\n" and what causes it.
#include "Portwarden/WebServer/CGetWinSockErrorException.h"

namespace {

// Turns a Windows Sockets error code into its German message, using a table fixed at compile time.
// vGetWinSockErrorText walks the table from the top, compares each entry's number with the code
// and converts the matching text to a QString; a code without an entry gets a general sentence
// instead. The constructor of CGetWinSockErrorException calls it with the code it was given and
// builds its message around the result. The table does not change at run time, so calls need no
// preparation and no particular order.
struct CWinSockErrorText {
    // The number the search compares. Each code stands in the table once; of two entries with the
    // same code the later one would not be reached, because the search stops at the first match. 0
    // must stay unused: the mapping functions return it for errors without a counterpart and rely
    // on its finding no entry.
    int iCode;
    // UTF-8 bytes with a terminating zero, since fromUtf8 is called without a length and reads up
    // to that zero. The pointer refers to a string literal, which lives as long as the program, so
    // it must not be freed. The second line starts with a space, as in "Zugriff verweigert.\r\n Es
    // wurde versucht". A new entry should keep this shape, because the constructor puts the text
    // unchanged behind its own first line.
    const char* pszText;
};

// The entries stand in rising order of code, from 6 to 11004, but the search does not rely on it.
// Each code other than 0 that the mapping functions return has its text here: EBADF becomes 6,
// ECONNREFUSED 10061, a failed name lookup 11001 or 11004. When a mapping gains a new code, the
// table needs an entry as well, or the message falls back on the general text. Entries such as 995
// or 10093 do not come from those mappings and are reached only when a caller passes the number
// itself.
constexpr CWinSockErrorText s_aclWinSockErrorTexts[] = {
    {6, "Ungültiges Handle.\r\n Es wurde ein Objekt mit einem ungültigen Handle verwendet. Das angegebene Ereignisobjekt ist ungültig."},
    {8, "Nicht genügend Speicher verfügbar.\r\n Eine Socket-Funktion wurde an eine Systemfunktion weitergegeben, und die Systemfunktion meldet, dass nicht genügend Speicher zur Verfügung steht."},
    {87, "Ein oder mehrere Parameter sind ungültig.\r\n Einer Socket-Funktion wurde ein ungültiger Parameter übergeben, zum Beispiel ein ungültiges Ereignisobjekt."},
    {995, "Überlappende Operation abgebrochen.\r\n Eine überlappende Operation wurde abgebrochen, weil der Socket geschlossen wurde."},
    {996, "Überlappendes Ein-/Ausgabe-Ereignis nicht im signalisierten Zustand.\r\n Es wurde der Zustand einer überlappenden Operation abgefragt, die noch nicht abgeschlossen ist."},
    {997, "Überlappende Operation wird später abgeschlossen.\r\n Es wurde eine überlappende Operation begonnen, die nicht sofort abgeschlossen werden kann. Sie wird später abgeschlossen."},
    {10004, "Unterbrochener Funktionsaufruf.\r\n Ein blockierender Aufruf wurde unterbrochen, bevor er abgeschlossen war."},
    {10013, "Zugriff verweigert.\r\n Es wurde versucht auf einem von der Zugriffserlaubnis verbotenem Wege, Zugang auf den Socket zu bekommen. Ein Beispiel dafür ist das Benutzen einer Rundrufadresse zum Senden ohne das eine Sendeerlaubnis für das Benutzen der Rundrufadresse mit der Funktion setsocket(SO_BROADCAST) gesetzt wurde."},
    {10014, "Ungültige Adresse.\r\n Beim Zugriff auf ein Zeigerargument einer Socket-Funktion wurde eine ungültige Adresse festgestellt, oder ein Längenargument war kleiner als die Struktur der Socket-Adresse."},
    {10022, "Ungültiges Argument.\r\n Einer Socket-Funktion wurde ein ungültiges Argument übergeben, zum Beispiel beim Versuch, einen bereits gebundenen Socket noch einmal zu binden, oder auf einem nicht gebundenen Socket auf Verbindungen zu warten."},
    {10024, "Zu viele offene Sockets.\r\n Es sind zu viele Sockets geöffnet. Jedem Prozess und dem ganzen System steht nur eine begrenzte Anzahl von Sockets zur Verfügung."},
    {10035, "Ressource vorübergehend nicht verfügbar.\r\n Eine Operation auf einem nicht blockierenden Socket kann nicht sofort abgeschlossen werden. Sie kann später wiederholt werden."},
    {10036, "Operation wird gerade ausgeführt.\r\n Es wurde versucht, eine Operation zu beginnen, während bereits eine blockierende Operation ausgeführt wird."},
    {10037, "Operation wird bereits ausgeführt.\r\n Auf einem nicht blockierenden Socket wurde eine Operation versucht, die dort bereits läuft, zum Beispiel ein zweiter Verbindungsaufbau."},
    {10038, "Socket-Operation auf einem Objekt, das kein Socket ist.\r\n Das angegebene Handle ist ungültig oder bezeichnet keinen Socket, sondern zum Beispiel eine Datei."},
    {10039, "Zieladresse erforderlich.\r\n Bei einer Operation auf einem Socket fehlt eine erforderliche Adresse, zum Beispiel die Zieladresse beim Senden."},
    {10040, "Nachricht zu lang.\r\n Eine auf einem Datagramm-Socket gesendete Nachricht war größer als der interne Nachrichtenpuffer oder eine andere Grenze des Netzwerks, oder der Empfangspuffer war kleiner als das Datagramm."},
    {10041, "Falscher Protokolltyp für den Socket.\r\n Es wurde ein Protokoll angegeben, das die Art des Sockets nicht unterstützt."},
    {10042, "Ungültige Protokolloption.\r\n Beim Abfragen oder Setzen einer Socket-Option wurde eine unbekannte, ungültige oder nicht unterstützte Option oder Ebene angegeben."},
    {10043, "Protokoll nicht unterstützt.\r\n Das angeforderte Protokoll ist auf diesem Rechner nicht eingerichtet, oder es gibt keine Implementierung dafür."},
    {10044, "Socket-Typ nicht unterstützt.\r\n Die angegebene Art von Socket wird in dieser Adressfamilie nicht unterstützt."},
    {10045, "Operation nicht unterstützt.\r\n Die versuchte Operation wird für die Art des angesprochenen Objekts nicht unterstützt, zum Beispiel das Warten auf Verbindungen auf einem Datagramm-Socket."},
    {10046, "Protokollfamilie nicht unterstützt.\r\n Die Protokollfamilie ist auf diesem Rechner nicht eingerichtet, oder es gibt keine Implementierung dafür."},
    {10047, "Adressfamilie wird von der Protokollfamilie nicht unterstützt.\r\n Es wurde eine Adresse verwendet, die nicht zum angeforderten Protokoll passt."},
    {10048, "Adresse wird bereits verwendet.\r\n Normalerweise wird die Verwendung einer Socket-Adresse nur einmal erlaubt. Dieser Fehler tritt auf, wenn eine Anwendung versucht einen Socket an eine IP-Adresse und Port zu binden, welche bereits für einen bestehende Socket benutzt wurden, oder wenn ein Socket nicht richtig geschlossen wurde,bzw. wenn er sich gerade im Schliessprozess befindet."},
    {10049, "Angeforderte Adresse kann nicht zugewiesen werden.\r\n Die angeforderte Adresse ist in ihrem Zusammenhang nicht gültig. Meist gehört sie nicht zu diesem Rechner, oder der Port des Zielrechners ist 0."},
    {10050, "Netzwerk ist ausgefallen.\r\n Eine Socket-Operation hat ein ausgefallenes Netzwerk festgestellt. Das kann auf einen schweren Fehler im Netzwerksystem, in der Netzwerkkarte oder im lokalen Netzwerk hinweisen."},
    {10051, "Netzwerk ist nicht erreichbar.\r\n Es wurde eine Socket-Operation in ein Netzwerk versucht, das nicht erreichbar ist. Meist ist auf diesem Rechner kein Weg zum Zielrechner bekannt."},
    {10052, "Netzwerk hat die Verbindung beim Zurücksetzen getrennt.\r\n Die Verbindung wurde getrennt, weil bei ihrer Überwachung ein Fehler festgestellt wurde, während eine Operation lief."},
    {10053, "Verbindung durch die Software abgebrochen.\r\n Eine bestehende Verbindung wurde von der Software auf diesem Rechner abgebrochen, zum Beispiel wegen einer Zeitüberschreitung bei der Übertragung oder eines Protokollfehlers."},
    {10054, "Verbindung durch den Partner zurückgesetzt.\r\n Eine bestehende Verbindung wurde vom Zielrechner zwangsweise geschlossen. Meist wurde die Anwendung auf dem Zielrechner plötzlich beendet, der Zielrechner neu gestartet oder der Socket dort hart geschlossen."},
    {10055, "Kein Pufferspeicher verfügbar.\r\n Eine Operation auf einem Socket konnte nicht ausgeführt werden, weil dem System Pufferspeicher fehlt oder eine Warteschlange voll ist."},
    {10056, "Socket ist bereits verbunden.\r\n Es wurde eine Verbindung auf einem Socket angefordert, der bereits verbunden ist."},
    {10057, "Socket ist nicht verbunden.\r\n Das Senden oder Empfangen von Daten wurde nicht erlaubt, weil der Socket nicht verbunden ist und keine Adresse angegeben wurde."},
    {10058, "Senden nach dem Herunterfahren des Sockets nicht möglich.\r\n Das Senden oder Empfangen von Daten wurde nicht erlaubt, weil diese Richtung des Sockets bereits geschlossen wurde."},
    {10060, "Verbindung wurde durch ein überschrittenes Zeitlimit getrennt.\r\n Eine Verbindungs-Versuch scheiterte, weil keine Antwort von der verbundene Partei nach einer Zeit-Periode kam, oder die bestehende Verbindung scheiterte weil der verbundene Zielrechner nicht geantwortet hat."},
    {10061, "Verbindung abgelehnt.\r\n Es konnte keine Verbindung hergestellt werden da der Zielrechner sie abgewiesen hat. Dies resultiert normalerweise durch den Versuch, mit einem Dienst zu verbinden, der auf einem fremden Zielrechner nicht unterstützt wird, bzw. auf dem keine Server-Anwendungen läuft."},
    {10064, "Zielrechner ist ausgefallen.\r\n Eine Socket-Operation ist gescheitert, weil der Zielrechner nicht in Betrieb ist."},
    {10065, "Zielrechner ist nicht erreichbar.\r\n Es wurde eine Socket-Operation zu einem Rechner versucht, der nicht erreichbar ist."},
    {10067, "Zu viele Prozesse.\r\n Die Socket-Schnittstelle begrenzt die Anzahl der Anwendungen, die sie gleichzeitig verwenden können, und diese Grenze ist erreicht."},
    {10091, "Netzwerksystem ist nicht verfügbar.\r\n Das Netzwerksystem, auf dem die Socket-Schnittstelle aufbaut, ist derzeit nicht bereit."},
    {10092, "Version der Winsock-Schnittstelle außerhalb des Bereichs.\r\n Die angeforderte Version der Socket-Schnittstelle wird von der vorhandenen Implementierung nicht unterstützt."},
    {10093, "Winsock-Schnittstelle nicht initialisiert.\r\n Es wurde eine Socket-Funktion aufgerufen, bevor die Schnittstelle erfolgreich gestartet wurde."},
    {10101, "Ordentliches Herunterfahren wird ausgeführt.\r\n Der Zielrechner hat begonnen, die Verbindung ordentlich zu schließen."},
    {10107, "Systemaufruf gescheitert.\r\n Ein Systemaufruf, der nie scheitern sollte, ist gescheitert."},
    {10109, "Klassentyp nicht gefunden.\r\n Der angegebene Diensttyp wurde nicht gefunden."},
    {11001, "Rechner nicht gefunden.\r\n Es ist kein Rechner dieses Namens bekannt. Der Name ist weder ein offizieller Rechnername noch ein Alias, oder er wurde in den befragten Verzeichnissen nicht gefunden."},
    {11002, "Nicht autorisierender Rechner nicht gefunden.\r\n Bei der Auflösung des Rechnernamens ist ein vorübergehender Fehler aufgetreten, oder der Namensserver hat nicht geantwortet. Ein späterer Versuch kann gelingen."},
    {11003, "Nicht behebbarer Fehler.\r\n Bei der Namensauflösung ist ein nicht behebbarer Fehler aufgetreten, zum Beispiel weil der Namensserver die Anfrage abgelehnt hat."},
    {11004, "Gültiger Name, aber kein Datensatz des angeforderten Typs.\r\n Der angeforderte Name ist gültig und bekannt, aber es gibt keine Daten des angeforderten Typs, zum Beispiel keine Adresse zu diesem Namen."},
};

} // namespace

// Replaces whatever clStrText held, on both paths, so a caller need not clear it and must not
// expect the text to be appended. For 10061 the string then begins with "Verbindung abgelehnt.";
// for 0 or 12345 no entry matches and the general sentence is set. No return value tells the two
// cases apart.
void CGetWinSockErrorException::vGetWinSockErrorText(QString& clStrText, int iWinSockError)
{
    // The loop takes its length from the array, so an added entry is found without any other
    // change. A binary search in its place would make the order of the codes a rule of the table.
    for (const CWinSockErrorText& clEntry : s_aclWinSockErrorTexts) {
        if (clEntry.iCode == iWinSockError) {
            // The umlauts take two bytes each in UTF-8: the "ü" of "Ungültiges" is C3 BC. A
            // Latin-1 conversion would turn it into two wrong characters, so this call must match
            // the encoding in which the compiler stores the literals.
            clStrText = QString::fromUtf8(clEntry.pszText);
            // Leaves at once, as the assignment after the loop would otherwise overwrite the text
            // just found.
            return;
        }
    }
    // Reached when the loop ends without a match. Unlike the table's entries this text has no
    // "\r\n", so code that splits a message into title and explanation finds only one line here.
    // The unmatched number is not part of it; a caller who wants it reported must add it.
    clStrText = QStringLiteral("Es ist ein Fehler bei einer Funktion der Winsock-Schnittstelle aufgeteten. Die Fehlermeldung der "
                               "Winsock-Schnittstelle konnte jedoch nicht ermittelt werden.");
}
