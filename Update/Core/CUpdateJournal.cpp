/*
 * Keeps a JSON record of a file replacement run so that the run can be reversed. The record pairs
 * each target with its backup and names the database and its copy. It has to be written before the
 * first file is touched, because undoing reads nothing but this record and what exists on disk.
 * Its mere existence marks a run as open, and removing it closes the run.
 */
#include "Update/Core/CUpdateJournal.h"

#include "Controls/Shuttler/CReplacingFile.h"
#include "Exception/CGetLastErrorException.h"
#include "Exception/CKestrumException.h"
#include "Platform/Dao/DaoFileMaintenance.h"
#include "Platform/System/CAtomicFile.h"
#include "Platform/System/FileSystemSync.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cerrno>

void CUpdateJournal::vWrite(const QList<SEntry>& aclEntries, const QString& clStrDatabase,
                            const QString& clStrDatabaseCopy) const
{
    // An entry with an empty backup stands for a file the run adds; undoing deletes that target
    // instead of restoring it.
    QJsonArray clFiles;
    for (const SEntry& clEntry : aclEntries)
        clFiles.append(QJsonObject{{QStringLiteral("Ziel"), clEntry.clStrTarget}, {QStringLiteral("Sicherung"), clEntry.clStrBackup}});
    const QJsonObject clJournal{{QStringLiteral("Dateien"), clFiles},
                                {QStringLiteral("Datenbank"), clStrDatabase},
                                {QStringLiteral("Datenbankkopie"), clStrDatabaseCopy}};
    if (const int iError = CAtomicFile::iWriteFile(m_clStrFile, QJsonDocument(clJournal).toJson()); iError != 0)
        throw CGetLastErrorException(m_clStrFile, nullptr, static_cast<unsigned long>(iError));
}

bool CUpdateJournal::fExists() const
{
    return QFileInfo::exists(m_clStrFile);
}

// Flushes the file system first, so that the record cannot disappear while the changes it covers
// are still unwritten. If the flush fails, the exception leaves the journal in place and the run
// can still be undone.
void CUpdateJournal::vRemove() const
{
    if (!FileSystemSync::fSyncFileSystemOf(QFileInfo(m_clStrFile).absolutePath()))
        throw CGetLastErrorException(m_clStrFile, nullptr, 0);
    QFile::remove(m_clStrFile);
}

// Carries on past a failing entry so that one locked file does not keep the others from being
// restored; the messages are gathered and thrown together at the end. The journal itself is not
// removed here.
void CUpdateJournal::vUndo() const
{
    QFile clFile(m_clStrFile);
    if (!clFile.open(QIODevice::ReadOnly))
        throw CGetLastErrorException(m_clStrFile, nullptr, 0);
    const QJsonObject clJournal = QJsonDocument::fromJson(clFile.readAll()).object();
    QString clStrErrors;
    const auto vNote = [&clStrErrors](const CException& e) {
        QString clStrMessage;
        e.GetErrorMessage(clStrMessage, 1024);
        clStrErrors += clStrMessage + QStringLiteral("\r\n\r\n");
    };
    for (const QJsonValue& clValue : clJournal.value(QStringLiteral("Dateien")).toArray()) {
        const QString clStrTarget = clValue.toObject().value(QStringLiteral("Ziel")).toString();
        const QString clStrBackup = clValue.toObject().value(QStringLiteral("Sicherung")).toString();
        try {
            // A backup is complete once it exists (it is written beside and renamed);
            // a replaced file without one was never reached.
            if (clStrBackup.isEmpty()) {
                // An added file that is already absent counts as undone.
                if (QFileInfo::exists(clStrTarget) && !QFile::remove(clStrTarget))
                    throw CGetLastErrorException(clStrTarget, nullptr, 0);
            } else if (QFileInfo::exists(clStrBackup)) {
                CReplacingFile::vPutBack(clStrBackup, clStrTarget);
            }
        } catch (const CException& e) {
            vNote(e);
        }
    }
    const QString clStrDatabase = clJournal.value(QStringLiteral("Datenbank")).toString();
    const QString clStrCopy = clJournal.value(QStringLiteral("Datenbankkopie")).toString();
    if (!clStrCopy.isEmpty() && QFileInfo::exists(clStrCopy)) {
        try {
            DaoFileMaintenance::vBackup(clStrCopy, clStrDatabase);
            // Reached only when the restore did not throw, so a failed restore keeps the copy.
            DaoFileMaintenance::fRemoveDatabaseFile(clStrCopy);
        } catch (const CException& e) {
            vNote(e);
        }
    }
    if (!clStrErrors.isEmpty())
        throw CKestrumException(
            QStringLiteral("Folgende Fehler traten während der Reperatur eines fehlerhaften Kopiervorgangs auf:\r\n") + clStrErrors);
}
