/*
 * Answers questions about processes and their modules from the text files and links under /proc.
 * The process list comes first: the two searches walk a map of that form, read the modules of one
 * process after the other and compare canonical paths. The class keeps no state, so each call
 * reads /proc anew and a process may have ended since it was listed.
 */
#include "Applikationen/Kestrum/Applikation/AboutDlg/CModuleEnumerator.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace {

QString cStrProcFolder(unsigned uiProcessId)
{
    return uiProcessId == 0 ? QStringLiteral("/proc/self") : QStringLiteral("/proc/%1").arg(uiProcessId);
}

// The path of a line of a maps file ("start-end perms offset dev inode path")
// when its segment is executable and it maps a file; else empty.
QString cStrExecutableMapping(const QByteArray& baLine)
{
    // simplified() folds the padding before the path into one blank, so the permissions are field
    // 1: "r-xp" has its 'x' at index 2. Anonymous memory has five fields and drops out here.
    const QList<QByteArray> aclFields = baLine.simplified().split(' ');
    if (aclFields.size() < 6 || aclFields[1].size() < 3 || aclFields[1].at(2) != 'x')
        return QString();
    // The path is the rest of the line from the sixth field on: it may hold blanks.
    qsizetype iPath = baLine.indexOf('/');
    // Kernel areas such as "[vdso]" are executable and have six fields, but no slash.
    if (iPath < 0)
        return QString();
    // trimmed() takes off the line end that readLine leaves on.
    QString clStrPath = QFile::decodeName(baLine.mid(iPath).trimmed());
    // A file replaced since it was loaded is still the module the process runs.
    if (clStrPath.endsWith(QLatin1String(" (deleted)")))
        clStrPath.chop(10);
    return clStrPath;
}

} // namespace

bool CModuleEnumerator::fGetProcessList(QMap<QString, QString>& clMapProcesses) const
{
    clMapProcesses.clear();
    const QDir clProc(QStringLiteral("/proc"));
    if (!clProc.exists())
        return false;
    for (const QString& clStrEntry : clProc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool fNumber = false;
        const unsigned uiId = clStrEntry.toUInt(&fNumber);
        // Skips entries such as "self" and "sys". 0 is no valid key, since the other methods read
        // it as this process.
        if (!fNumber || uiId == 0)
            continue;
        QString clStrName = QFileInfo(cStrGetProcessExecutable(uiId)).fileName();
        // The link of a kernel thread or of another user's process gives no target; "comm" still
        // names it, cut by the kernel to 15 characters. If that cannot be opened either, the entry
        // is left out.
        if (clStrName.isEmpty()) {
            QFile clComm(clProc.filePath(clStrEntry + QStringLiteral("/comm")));
            if (!clComm.open(QIODevice::ReadOnly))
                continue;
            clStrName = QString::fromLocal8Bit(clComm.readAll().trimmed());
        }
        clMapProcesses.insert(QString::number(uiId), clStrName);
    }
    return true;
}

bool CModuleEnumerator::fGetProcessModules(unsigned uiProcessId, QStringList& clStrAryModules) const
{
    clStrAryModules.clear();
    QFile clMaps(cStrProcFolder(uiProcessId) + QStringLiteral("/maps"));
    if (!clMaps.open(QIODevice::ReadOnly))
        return false;
    QSet<QString> clSeen;
    // The file's size reads as 0: read it line by line until its end.
    while (true) {
        const QByteArray baLine = clMaps.readLine();
        if (baLine.isEmpty())
            break;
        const QString clStrPath = cStrExecutableMapping(baLine);
        // One file can be mapped by several executable segments.
        if (!clStrPath.isEmpty() && !clSeen.contains(clStrPath)) {
            clSeen.insert(clStrPath);
            clStrAryModules.append(clStrPath);
        }
    }
    clStrAryModules.sort();
    return !clStrAryModules.isEmpty();
}

bool CModuleEnumerator::fFindProcessesWithModule(const QString& clStrFile, const QMap<QString, QString>& clMapProcesses,
                                                 QMap<QString, QString>& clMapFound) const
{
    clMapFound.clear();
    const QString clStrWanted = QFileInfo(clStrFile).canonicalFilePath();
    // A missing file has an empty canonical path, which would equal that of a module deleted since
    // it was loaded.
    if (clStrWanted.isEmpty())
        return false;
    // The keys are text, so the map runs in text order: "1200" is tried before "300". A process
    // whose modules cannot be read is passed over.
    for (auto it = clMapProcesses.cbegin(); it != clMapProcesses.cend(); ++it) {
        QStringList clStrAryModules;
        if (!fGetProcessModules(it.key().toUInt(), clStrAryModules))
            continue;
        for (const QString& clStrModule : std::as_const(clStrAryModules))
            if (QFileInfo(clStrModule).canonicalFilePath() == clStrWanted) {
                clMapFound.insert(it.key(), it.value());
                return true;
            }
    }
    return false;
}

unsigned CModuleEnumerator::dwGetProcessIdWithModule(const QString& clStrFile, const QMap<QString, QString>& clMapProcesses) const
{
    QMap<QString, QString> clMapFound;
    // 0 can stand for "none" because fGetProcessList gives out no id 0.
    return fFindProcessesWithModule(clStrFile, clMapProcesses, clMapFound) ? clMapFound.firstKey().toUInt() : 0;
}

QString CModuleEnumerator::cStrGetProcessExecutable(unsigned uiProcessId) const
{
    return QFileInfo(cStrProcFolder(uiProcessId) + QStringLiteral("/exe")).symLinkTarget();
}
