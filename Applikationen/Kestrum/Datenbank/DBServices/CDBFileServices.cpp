// Folder deletion, file comparison and shell verbs.
#include "Applikationen/Kestrum/Datenbank/DBServices/CDBFileServices.h"

#include "BasicTools/CInteraction.h"
#include "BasicTools/CPathTools.h"
#include "BasicTools/CRegistry.h"
#include "Exception/CGetLastErrorException.h"
#include "Exception/CKestrumException.h"
#include "Platform/System/CFile.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {

// Deletes folders with their contents, finds and starts the command registered for a file type,
// and compares two files by content. Failures are handled differently: deletion goes on with the
// enclosing folder, a failed registry lookup counts as no command, and a failed comparison throws
// a wrapped exception. ExecuteVerbForFile and bCheckVerbForFile both rest on cStrVerbCommand.
constexpr unsigned s_uCompareBlock = 1024;

// Removes the empty folder, asking for a retry while that fails; false when the user gave up.
bool fRemoveFolderWithRetry(const QString& clStrFolder)
{
    for (;;) {
        // rmdir removes empty folders only, so contents that were left behind lead to the retry
        // question below.
        if (::rmdir(QFile::encodeName(CPathTools::cStrWithSlashes(clStrFolder)).constData()) == 0)
            return true;
        // Saved at once, since building the message can overwrite errno.
        const int iError = errno;
        CKestrumException clError(
            QStringLiteral("Fehler beim Löschen des Verzeichnisses\r\n<%1>. \r\nBeachten Sie bitte das der Explorer, "
                           "oder ein anderen Dateimanager nicht den Verzeichnisinhalt darstellt. ")
                .arg(clStrFolder),
            std::make_unique<CGetLastErrorException>(clStrFolder, nullptr, static_cast<unsigned long>(iError)));
        if (clError.ReportError(MB_RETRYCANCEL | MB_ICONEXCLAMATION) != IDRETRY)
            return false;
    }
}

} // namespace

// Deletes the files of a folder, first descending into subfolders if fRecurse is set, and then the
// folder itself if fRemoveFolder is set. With fRemoveFolder false, the whole tree of folders
// remains, emptied of files. With fRecurse false, subfolders stay untouched, and removing a folder
// that has some fails.
void CDBFileServices::vDeleteDirectory(const QString& clStrFolder, bool fRemoveFolder, const char* pszDescription, bool fRecurse)
{
    // QDir takes an empty path for the current directory, whose files would be deleted.
    if (clStrFolder.isEmpty())
        return;
    try {
        const QDir clDir(CPathTools::cStrWithSlashes(clStrFolder));
        // Hidden and system entries have to be listed, or they would stay and keep the folder from
        // being removed. Leaving out "." and ".." keeps the recursion from running into the folder
        // itself or its parent.
        const QFileInfoList aclEntries = clDir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        for (const QFileInfo& clEntry : aclEntries) {
            const QString clStrEntry = CPathTools::cStrAppendPath(clStrFolder, clEntry.fileName());
            // A link to a folder also counts as a folder. It is deleted like a file, so the
            // contents of its target are not touched.
            if (clEntry.isDir() && !clEntry.isSymLink()) {
                if (fRecurse)
                    vDeleteDirectory(clStrEntry, fRemoveFolder, pszDescription, fRecurse);
            } else {
                CPathTools::vDeleteFile(clStrEntry, nullptr, true);
            }
        }
        // The answer is not used: if the user gives up on a subfolder, the enclosing folder is
        // still tried, fails because it is not empty, and asks in turn.
        if (fRemoveFolder)
            fRemoveFolderWithRetry(clStrFolder);
    } catch (const CException&) {
        // Every failure was shown where it happened; the enclosing folder goes on.
    }
}

void CDBFileServices::vDeleteTemporaryCodingHelpDirs(const QString& clStrHelpFolder)
{
    const QDir clDir(CPathTools::cStrWithSlashes(clStrHelpFolder));
    for (const QString& clStrName : clDir.entryList({QStringLiteral("i_*")}, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
        vDeleteDirectory(CPathTools::cStrAppendPath(clStrHelpFolder, clStrName), true, "einer temporären Aktionshilfedatei", false);
}

// Looks up in two steps: the extension gives a class, the class and verb give the command line.
// For "bild.JPG" and "open", ".jpg" might give "jpegfile", and the command is then read from
// "jpegfile\Shell\open\Command". An empty result means there is no command.
QString CDBFileServices::cStrVerbCommand(const QString& clStrFile, const QString& clStrVerb)
{
    try {
        CRegistry clRegistry;
        if (!clRegistry.REG_fSetRoot(HKEY_CLASSES_ROOT))
            return QString();
        // The extension of the file's name: a dot in a folder of its path ("v1.2/bild.jpg") is none.
        const QString clStrExtension = CPathTools::cStrGetExtension(CPathTools::cStrGetFileName(clStrFile)).toLower();
        const QString clStrClass = clRegistry.REG_cStrGetString(QStringLiteral(".") + clStrExtension, QString());
        if (clStrClass.isEmpty())
            return QString();
        return clRegistry.REG_cStrGetString(QStringLiteral("%1\\Shell\\%2\\Command").arg(clStrClass, clStrVerb), QString());
    } catch (const CException&) {
        return QString();   // a type the registry cannot answer has no command
    }
}

bool CDBFileServices::bCheckVerbForFile(const QString& clStrFile, const QString& clStrVerb)
{
    return !cStrVerbCommand(clStrFile, clStrVerb).isEmpty();
}

void CDBFileServices::ExecuteVerbForFile(const QString& clStrFile, const QString& clStrVerb)
{
    const QString clStrPath = CPathTools::cStrWithSlashes(clStrFile);
    QStringList aclArguments = QProcess::splitCommand(cStrVerbCommand(clStrFile, clStrVerb));
    if (aclArguments.isEmpty()) {
        // Just "open" has a substitute; other verbs without a registered command do nothing.
        if (clStrVerb.compare(QStringLiteral("open"), Qt::CaseInsensitive) != 0)
            return;
        aclArguments = {QStringLiteral("xdg-open"), QStringLiteral("%1")};
    }
    // The file replaces "%1" inside one argument, so its name never splits or becomes an option of its own.
    bool fFileGiven = false;
    for (QString& clStrArgument : aclArguments) {
        // Tested before the replacement, which removes the placeholder.
        fFileGiven = fFileGiven || clStrArgument.contains(QStringLiteral("%1"));
        clStrArgument.replace(QStringLiteral("%1"), clStrPath);
    }
    // A command such as "viewer /p" names no place for the file, so the path becomes its last
    // argument.
    if (!fFileGiven)
        aclArguments.append(clStrPath);
    const QString clStrProgram = aclArguments.takeFirst();
    QProcess::startDetached(clStrProgram, aclArguments);
}

bool CDBFileServices::CompareFiles(const QString& clStrFirst, const QString& clStrSecond)
{
    try {
        CFile clFirst(CPathTools::cStrWithSlashes(clStrFirst), CFile::modeRead | CFile::typeBinary);
        CFile clSecond(CPathTools::cStrWithSlashes(clStrSecond), CFile::modeRead | CFile::typeBinary);
        // Files of different length cannot be equal, which saves reading them.
        if (clFirst.GetLength() != clSecond.GetLength())
            return false;
        char acFirst[s_uCompareBlock];
        char acSecond[s_uCompareBlock];
        for (;;) {
            const unsigned uFirst = clFirst.Read(acFirst, s_uCompareBlock);
            const unsigned uSecond = clSecond.Read(acSecond, s_uCompareBlock);
            if (uFirst != uSecond || std::memcmp(acFirst, acSecond, uFirst) != 0)
                return false;
            // A short block marks the end of both files. 2500 bytes end with the third block of
            // 452; 2048 bytes need a third read of 0 bytes, which compares as equal.
            if (uFirst < s_uCompareBlock)
                return true;
        }
    } catch (const CException& e) {
        THROW_KESTRUM_WRAPPED(QStringLiteral("Fehler beim Vergleich zweier Dateien"), e);
    }
}
