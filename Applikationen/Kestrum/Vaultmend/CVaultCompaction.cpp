#include "Applikationen/Kestrum/Vaultmend/CVaultCompaction.h"

#include "Exception/CGetLastErrorException.h"
#include "Exception/CKestrumException.h"
#include "Platform/Dao/CDaoWorkspace.h"
#include "Platform/Dao/DaoFileMaintenance.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUuid>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

const QString s_clStrWorkSuffix = QStringLiteral(".komprimiert");

// A work file of one run beside the file it is for: its name, a part of its own, ".komprimiert".
QString cStrWorkFile(const QString& clStrFor)
{
    return QStringLiteral("%1.%2%3").arg(clStrFor, QUuid::createUuid().toString(QUuid::Id128), s_clStrWorkSuffix);
}

// What a killed run left: work files of the database or of its copy.
void vRemoveLeftWorkFiles(const QString& clStrDatabaseFile, const QString& clStrCopy)
{
    const QRegularExpression clWorkFile(QStringLiteral("^(%1|%2)\\.[0-9a-f]{32}%3$")
                                            .arg(QRegularExpression::escape(QFileInfo(clStrDatabaseFile).fileName()),
                                                 QRegularExpression::escape(QFileInfo(clStrCopy).fileName()),
                                                 QRegularExpression::escape(s_clStrWorkSuffix)));
    const QDir clFolder = QFileInfo(clStrDatabaseFile).absoluteDir();
    for (const QString& clStrName : clFolder.entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (clWorkFile.match(clStrName).hasMatch())
            DaoFileMaintenance::fRemoveDatabaseFile(clFolder.filePath(clStrName));
}

// The message names the cause itself: the repair program shows no details.
[[noreturn]] void vThrowNotWritten(const QString& clStrFile, int iError)
{
    const CGetLastErrorException clCause(nullptr, static_cast<unsigned long>(iError != 0 ? iError : EIO));
    throw CKestrumException(QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden.\r\n%2").arg(clStrFile, clCause.cStrGetErrorMessage()),
                            clCause);
}

// A rename or a new file in the folder survives a crash of the system too.
void vSyncFolder(const QString& clStrFolder)
{
    const int iFolder = ::open(QFile::encodeName(clStrFolder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (iFolder >= 0) {
        ::fsync(iFolder);
        ::close(iFolder);
    }
}

// The bytes of the file under a new name, on the disk when this returns.
void vCopyToNewFile(const QString& clStrFrom, const QString& clStrTo)
{
    QFile clFrom(clStrFrom);
    QFile clTo(clStrTo);
    errno = 0;
    if (!clFrom.open(QIODevice::ReadOnly) || !clTo.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        vThrowNotWritten(clStrTo, errno);
    while (!clFrom.atEnd()) {
        const QByteArray baBlock = clFrom.read(1 << 16);
        if (baBlock.isEmpty() || clTo.write(baBlock) != baBlock.size())
            vThrowNotWritten(clStrTo, errno);
    }
    if (!clTo.flush() || ::fdatasync(clTo.handle()) != 0)
        vThrowNotWritten(clStrTo, errno);
}

// One rename, which replaces what has the new name.
void vReplaceBy(const QString& clStrNew, const QString& clStrTarget)
{
    if (std::rename(QFile::encodeName(clStrNew).constData(), QFile::encodeName(clStrTarget).constData()) != 0)
        vThrowNotWritten(clStrTarget, errno);
    vSyncFolder(QFileInfo(clStrTarget).absolutePath());
}

// Everything up to the replacement of the database: the compacted data
// checked in two work files beside the database and its copy, one to take
// the database's place, one the copy's. Changes neither of them.
void vCompactBeside(const QString& clStrDatabaseFile, const QString& clStrCopy, const QString& clStrCompacted,
                    const QString& clStrReplacement)
{
    const QString clStrFolder = QFileInfo(clStrDatabaseFile).absolutePath();
    if (::access(QFile::encodeName(clStrFolder).constData(), W_OK) != 0)
        THROW_KESTRUM(QStringLiteral("In das Verzeichnis \"%1\" kann nicht geschrieben werden: es ist schreibgeschützt, "
                                     "oder der Zugriff wurde verweigert.")
                          .arg(clStrFolder));
    if (QFileInfo(clStrCopy).isDir())
        THROW_KESTRUM(QStringLiteral("Die Kopie \"%1\" kann nicht angelegt werden: ein Verzeichnis trägt ihren Namen.").arg(clStrCopy));
    vRemoveLeftWorkFiles(clStrDatabaseFile, clStrCopy);
    // What the program committed, though it may have ended by a crash, is
    // in the database's log: it goes into the file before the file is read.
    // This changes none of the data.
    DaoFileMaintenance::vJoinLog(clStrDatabaseFile);
    CDaoWorkspace::RepairDatabase(clStrDatabaseFile);
    CDaoWorkspace::CompactDatabase(clStrDatabaseFile, clStrCompacted, QStringLiteral(";LANGID=0x0409;CP=1252;COUNTRY=0"), 0);
    DaoFileMaintenance::vVerify(clStrCompacted);
    vCopyToNewFile(clStrCompacted, clStrReplacement);
    DaoFileMaintenance::vVerify(clStrReplacement);
    // A log beside the database now was made by a program that opened it
    // meanwhile: its changes would be lost with the file.
    for (const QString& clStrCompanion : DaoFileMaintenance::clCompanionFiles(clStrDatabaseFile))
        if (QFileInfo::exists(clStrCompanion))
            THROW_KESTRUM(QStringLiteral("Die Datenbank \"%1\" wurde während der Komprimierung von einem anderen Programm geöffnet.")
                              .arg(clStrDatabaseFile));
}

// The failure's report with a line on what it left behind.
[[noreturn]] void vThrowSaying(const CException& clCause, const QString& clStrLeft)
{
    throw CKestrumException(clCause.cStrGetErrorMessage() + QStringLiteral("\r\n") + clStrLeft, clCause);
}

} // namespace

void vRepairAndCompact(const QString& clStrDatabaseFile)
{
    const QString clStrCopy = cStrCompactCopyName(clStrDatabaseFile);
    const QString clStrCompacted = cStrWorkFile(clStrCopy);
    const QString clStrReplacement = cStrWorkFile(clStrDatabaseFile);
    // Up to and with the rename of the database, a failure leaves the
    // database and the copy of the run before as they were; the message says so.
    try {
        vCompactBeside(clStrDatabaseFile, clStrCopy, clStrCompacted, clStrReplacement);
        vReplaceBy(clStrReplacement, clStrDatabaseFile);
    } catch (const CException& clCause) {
        DaoFileMaintenance::fRemoveDatabaseFile(clStrReplacement);
        DaoFileMaintenance::fRemoveDatabaseFile(clStrCompacted);
        vThrowSaying(clCause, QFileInfo::exists(clStrCopy)
                                  ? QStringLiteral("Die Datenbank und ihre Kopie \"%1\" wurden nicht verändert.").arg(clStrCopy)
                                  : QStringLiteral("Die Datenbank wurde nicht verändert."));
    }
    try {
        vReplaceBy(clStrCompacted, clStrCopy);
    } catch (const CException& clCause) {
        DaoFileMaintenance::fRemoveDatabaseFile(clStrCompacted);
        vThrowSaying(clCause, (QFileInfo::exists(clStrCopy)
                                   ? QStringLiteral("Die Datenbank wurde repariert und komprimiert; die Kopie \"%1\" ist noch die vorige.")
                                   : QStringLiteral("Die Datenbank wurde repariert und komprimiert; die Kopie \"%1\" wurde nicht angelegt."))
                                  .arg(clStrCopy));
    }
}
