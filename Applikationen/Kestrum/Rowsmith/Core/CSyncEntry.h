// One row of the data-view synchronisation list: a local data view, a data
// view the server knows, or both, merged by id.
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

struct CSyncEntry {
    QString m_strName;
    QString m_strLastUpdate = QStringLiteral("???");
    int m_iId = 0;
    int m_iAccess = -1;  // bit 1 read, 2 write, 4 'H'

    // The list's columns: "ID" (empty for 0), "Name", "Letzte Aktualisierung", "Zugriff".
    QStringList clColumns() const;
};

namespace SyncEntries {

// Merges the enumerate reply's fields (groups of id, last update, access; an
// incomplete group at the end is ignored) into the entries: matching ids take
// the server's values, unknown ids are appended as "(Lokal nicht vorhanden)",
// local entries the server lacks become "(Server-seitig nicht vorhanden)".
void vMerge(std::vector<CSyncEntry>& clEntries, const QStringList& clReplyFields);

// A reply field as a number: its leading digits after an optional sign; none give 0.
int iLeadingNumber(const QString& clStrField);

} // namespace SyncEntries
