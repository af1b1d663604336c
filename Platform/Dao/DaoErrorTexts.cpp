// The table of DAO error numbers and their German texts.
#include "Platform/Dao/DaoErrorTexts.h"

#include <algorithm>
#include <iterator>

namespace {

struct ErrorText {
    long lCode;
    const char* pszText;
};

// Sorted by number.
constexpr ErrorText s_aclTexts[] = {
    {3000, "Fehler des Datenbankmoduls (%1)."},
    {3001, "Ungültiges Argument."},
    {3010, "Die Tabelle »%1« ist bereits vorhanden."},
    {3011, "Das Objekt »%1« wurde nicht gefunden."},
    {3020, "Update oder CancelUpdate ohne AddNew oder Edit."},
    {3021, "Kein aktueller Datensatz."},
    {3022, "Die Änderungen wurden nicht übernommen, weil sie im Index, im Primärschlüssel oder in einer Beziehung doppelte Werte erzeugen würden."},
    {3024, "Die Datei »%1« wurde nicht gefunden."},
    {3026, "Auf dem Datenträger ist nicht genügend Speicherplatz vorhanden."},
    {3027, "Aktualisieren nicht möglich: Die Datenbank oder das Objekt ist schreibgeschützt."},
    {3034, "CommitTrans oder Rollback ohne vorheriges BeginTrans."},
    {3035, "Die Systemressourcen sind erschöpft."},
    {3043, "Fehler beim Zugriff auf den Datenträger oder das Netzwerk."},
    {3044, "»%1« ist kein gültiger Pfad."},
    {3045, "Die Datei »%1« kann nicht verwendet werden; sie wird bereits verwendet."},
    {3049, "Die Datenbank »%1« ist beschädigt oder keine Datenbank dieser Anwendung."},
    {3051, "Die Datei »%1« kann nicht geöffnet werden: Sie ist schreibgeschützt, oder der Zugriff wurde verweigert."},
    {3061, "Zu wenig Parameter: »%1« ist weder ein Feld noch ein Parameter der Abfrage."},
    {3065, "Eine Auswahlabfrage kann nicht ausgeführt werden."},
    {3070, "»%1« wird nicht als gültiger Feldname oder Ausdruck erkannt."},
    {3075, "Syntaxfehler im Abfrageausdruck »%1«."},
    {3077, "Syntaxfehler im Ausdruck »%1«."},
    {3078, "Die Eingabetabelle oder -abfrage »%1« wurde nicht gefunden."},
    {3079, "Das Feld »%1« kann sich auf mehr als eine in der FROM-Klausel aufgeführte Tabelle beziehen."},
    {3085, "Die Funktion »%1« im Ausdruck ist nicht definiert."},
    {3125, "»%1« ist kein gültiger Name."},
    {3142, "Nach dem Ende der SQL-Anweisung wurden noch Zeichen gefunden."},
    {3146, "ODBC-Aufruf fehlgeschlagen."},
    {3151, "Die ODBC-Verbindung zu »%1« ist fehlgeschlagen."},
    {3159, "Keine gültige Textmarke."},
    {3163, "Das Feld »%1« ist zu klein für die Datenmenge, die Sie hinzufügen wollten."},
    {3164, "Das Feld »%1« kann nicht aktualisiert werden."},
    {3167, "Der Datensatz ist gelöscht."},
    {3170, "Das installierbare ISAM-Format »%1« wurde nicht gefunden."},
    {3191, "Das Feld »%1« kann nicht mehrfach definiert werden."},
    {3204, "Die Datenbank »%1« ist bereits vorhanden."},
    {3211, "Die Tabelle »%1« konnte nicht gesperrt werden, weil sie bereits verwendet wird."},
    {3218, "Aktualisieren nicht möglich: Der Datensatz ist gesperrt."},
    {3219, "Unzulässige Operation."},
    {3251, "Diese Operation wird für diesen Objekttyp nicht unterstützt."},
    {3259, "Ungültiger Felddatentyp."},
    {3264, "Es ist kein Feld definiert; die Tabelle kann nicht angefügt werden."},
    {3265, "Das Element »%1« wurde in dieser Auflistung nicht gefunden."},
    {3280, "Das Feld »%1« kann nicht gelöscht werden, weil es Teil eines Index ist oder vom System benötigt wird."},
    {3283, "Der Primärschlüssel ist bereits vorhanden."},
    {3284, "Der Index »%1« ist bereits vorhanden."},
    {3314, "Das Feld »%1« muss einen Wert enthalten."},
    {3315, "Das Feld »%1« darf keine Zeichenfolge der Länge Null sein."},
    {3316, "%1"},
    {3343, "Das Datenbankformat der Datei »%1« wird nicht erkannt."},
    {3349, "Numerischer Feldüberlauf: Das Feld »%1« kann den Wert nicht genau aufnehmen."},
    {3367, "Das Objekt »%1« kann nicht angefügt werden; es ist bereits in der Auflistung enthalten."},
    {3420, "Das Objekt ist ungültig oder nicht mehr gesetzt."},
    {3421, "Datentypkonvertierungsfehler."},
    {3464, "Datentypen im Kriterienausdruck sind unverträglich."},
};

} // namespace

namespace DaoErrorTexts {

QString cStrText(long lErrorCode, const QString& clStrArgument)
{
    const auto it = std::lower_bound(std::begin(s_aclTexts), std::end(s_aclTexts), lErrorCode,
                                     [](const ErrorText& clEntry, long lCode) { return clEntry.lCode < lCode; });
    QString clStrText;
    if (it != std::end(s_aclTexts) && it->lCode == lErrorCode)
        clStrText = QString::fromUtf8(it->pszText);
    else
        return QString::fromUtf8(s_aclTexts[0].pszText).replace(QStringLiteral("%1"), QString::number(lErrorCode));
    // A text that names its object reads without the name when none is known.
    if (clStrArgument.isEmpty())
        clStrText.replace(QStringLiteral(" »%1«"), QString());
    clStrText.replace(QStringLiteral("%1"), clStrArgument);
    return clStrText;
}

} // namespace DaoErrorTexts
