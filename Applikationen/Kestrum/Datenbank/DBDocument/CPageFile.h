// Writes a generated page: the whole text into a new file beside the page,
// which then takes the page's place in one rename, so that the preview never
// serves half a page and a failure leaves the old page as it was. A page
// whose file already holds the same bytes is left in place, with its time
// set to now. The page can always be generated again, so it is not forced
// to the disk. The first page a run writes into a folder removes the
// temporary pages a killed run left there.
#pragma once

#include <QByteArray>
#include <QString>

class CPageFile {
public:
    // False after a failure, which has been reported ("Fehler beim Speichern der Datei").
    static bool fWrite(const QString& clStrPath, const QByteArray& baText);
};
