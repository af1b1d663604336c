// The German texts of the operating system's error numbers that a user can
// meet (files, folders, processes, network), our own, so that a message reads
// German on every machine: the C library's texts follow the machine's
// locale, which is English on most. Numbers not listed keep the number in
// the caller's text instead ("Es ist ein Fehler mit der Nummer <…>"). Kept in
// the header, so that the small programs without the core (the programs'
// guardian) take the same texts.
#pragma once

#include <cerrno>

// The text of an error number (errno), UTF-8; nullptr for a number without one.
inline const char* pszSystemErrorText(int iCode)
{
    switch (iCode) {
    // Files and folders
    case EPERM: return "Der Vorgang ist nicht erlaubt.";
    case ENOENT: return "Die Datei oder das Verzeichnis wurde nicht gefunden.";
    case EIO: return "Beim Lesen oder Schreiben des Datenträgers ist ein Ein-/Ausgabefehler aufgetreten.";
    case ENXIO: return "Das Gerät oder die Adresse ist nicht vorhanden.";
    case EBADF: return "Die Datei ist nicht geöffnet oder nicht für diesen Zugriff geöffnet.";
    case EACCES: return "Zugriff verweigert.";
    case EBUSY: return "Das Gerät oder die Ressource wird gerade verwendet.";
    case EEXIST: return "Die Datei oder das Verzeichnis ist bereits vorhanden.";
    case EXDEV: return "Die Datei kann nicht auf einen anderen Datenträger verschoben werden.";
    case ENODEV: return "Das Gerät ist nicht vorhanden.";
    case ENOTDIR: return "Ein Teil des Pfades ist kein Verzeichnis.";
    case EISDIR: return "Der Name bezeichnet ein Verzeichnis.";
    case EINVAL: return "Ein Parameter ist ungültig.";
    case ENFILE: return "Im System sind zu viele Dateien geöffnet.";
    case EMFILE: return "Das Programm hat zu viele Dateien geöffnet.";
    case ETXTBSY: return "Die Programmdatei wird gerade ausgeführt.";
    case EFBIG: return "Die Datei ist zu groß.";
    case ENOSPC: return "Der Datenträger ist voll.";
    case ESPIPE: return "In dieser Datei kann nicht positioniert werden.";
    case EROFS: return "Der Datenträger ist schreibgeschützt.";
    case EMLINK: return "Die Datei hat zu viele Verweise.";
    case ENAMETOOLONG: return "Der Dateiname ist zu lang.";
    case ENOLCK: return "Es ist keine Sperre verfügbar.";
    case ENOTEMPTY: return "Das Verzeichnis ist nicht leer.";
    case ELOOP: return "Zu viele Ebenen symbolischer Verknüpfungen.";
    case EOVERFLOW: return "Der Wert ist für den Datentyp zu groß.";
    case ESTALE: return "Die Datei auf dem Netzlaufwerk ist nicht mehr gültig.";
    case EDQUOT: return "Das Kontingent des Benutzers auf dem Datenträger ist erschöpft.";
    case ENOMEDIUM: return "Im Laufwerk ist kein Datenträger.";
    case EILSEQ: return "Der Name enthält ein ungültiges Zeichen.";
    // Processes and resources
    case ESRCH: return "Der Prozess wurde nicht gefunden.";
    case EINTR: return "Der Aufruf wurde unterbrochen.";
    case E2BIG: return "Die Argumentliste ist zu lang.";
    case ENOEXEC: return "Die Datei ist kein ausführbares Programm.";
    case ECHILD: return "Es ist kein Kindprozess vorhanden.";
    case EAGAIN: return "Die Ressource ist zurzeit nicht verfügbar.";
    case ENOMEM: return "Es ist nicht genügend Arbeitsspeicher verfügbar.";
    case EFAULT: return "Ungültige Adresse.";
    case ENOTTY: return "Der Vorgang ist für dieses Gerät nicht möglich.";
    case EPIPE: return "Die Gegenseite hat die Verbindung geschlossen.";
    case ERANGE: return "Das Ergebnis liegt außerhalb des zulässigen Bereichs.";
    case EDEADLK: return "Ein Deadlock wurde vermieden.";
    case ENOSYS: return "Die Funktion ist nicht implementiert.";
    case EOPNOTSUPP: return "Der Vorgang wird nicht unterstützt.";
    case ECANCELED: return "Der Vorgang wurde abgebrochen.";
    // Network
    case ENOTSOCK: return "Der Vorgang wurde für etwas versucht, das kein Socket ist.";
    case EDESTADDRREQ: return "Eine Zieladresse ist erforderlich.";
    case EMSGSIZE: return "Die Nachricht ist zu lang.";
    case EPROTOTYPE: return "Das Protokoll passt nicht zum Socket.";
    case ENOPROTOOPT: return "Das Protokoll ist nicht verfügbar.";
    case EPROTONOSUPPORT: return "Das Protokoll wird nicht unterstützt.";
    case EAFNOSUPPORT: return "Die Adressfamilie wird nicht unterstützt.";
    case EADDRINUSE: return "Die Adresse wird bereits verwendet.";
    case EADDRNOTAVAIL: return "Die angeforderte Adresse ist nicht verfügbar.";
    case ENETDOWN: return "Das Netzwerk ist nicht verfügbar.";
    case ENETUNREACH: return "Das Netzwerk ist nicht erreichbar.";
    case ENETRESET: return "Die Verbindung wurde vom Netzwerk zurückgesetzt.";
    case ECONNABORTED: return "Die Verbindung wurde abgebrochen.";
    case ECONNRESET: return "Die Verbindung wurde von der Gegenseite zurückgesetzt.";
    case ENOBUFS: return "Es ist kein Pufferspeicher verfügbar.";
    case EISCONN: return "Der Socket ist bereits verbunden.";
    case ENOTCONN: return "Der Socket ist nicht verbunden.";
    case ESHUTDOWN: return "Nach dem Schließen der Verbindung kann nicht mehr gesendet werden.";
    case ETIMEDOUT: return "Das Zeitlimit für die Verbindung wurde überschritten.";
    case ECONNREFUSED: return "Die Verbindung wurde abgelehnt.";
    case EHOSTDOWN: return "Der Zielrechner ist nicht in Betrieb.";
    case EHOSTUNREACH: return "Der Zielrechner ist nicht erreichbar.";
    case EALREADY: return "Der Vorgang ist bereits im Gange.";
    case EINPROGRESS: return "Der Vorgang ist jetzt im Gange.";
    case EPROTO: return "Protokollfehler.";
    default: return nullptr;
    }
}
