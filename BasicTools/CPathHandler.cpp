/*
 * Derives the folders of an installation from the path of the running program. The path is climbed
 * to a folder "Container" for the release layout or "Server" for the debug layout; what lies
 * before it is the root, and a table supplies the part below. Getters without Release or Debug in
 * their name choose the layout by fIsDebugVersion, the others fix it. The help, applications and
 * temp folders and the ini file are kept after the first question, so another module path must be
 * set before that.
 */
#include "BasicTools/CPathHandler.h"

#include "Exception/CGetLastErrorException.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <climits>
#include <unistd.h>

namespace {

// Walks the folders of the module path from the end; the last component also
// ends at a "." or ":", so "Container.alt" is met as "alt", then "Container".
QString clStrFindRoot(const QString& clStrModulePath, const QString& clStrMarker)
{
    QString clStrWork;
    // Only the folder part is searched, so a program that is itself called like the marker does
    // not count.
    CPathTools::vGetFolderBuffer(clStrWork, INT_MAX, clStrModulePath);
    for (;;) {
        int iPos = 0;
        QString clStrComponent;
        CPathTools::vGetLastComponent(clStrComponent, clStrWork, &iPos);
        // No folder is left, so the marker is not in the path. The empty result is what
        // cStrGetRequiredRoot tests for.
        if (clStrComponent.isEmpty())
            return QString();
        // The innermost match wins: "/opt/Container/x/Container/app" has the root
        // "/opt/Container/x". The position also fits the full path, because the work text is only
        // shortened at its end.
        if (clStrComponent.compare(clStrMarker, Qt::CaseInsensitive) == 0)
            return CPathTools::cStrWithSlashes(clStrModulePath.left(iPos));
        // Without this cut the same component would be found again and the loop would not end.
        clStrWork.truncate(iPos);
    }
}

// Each folder below the install root and below the development root, in
// the order of CPathHandler::EFolder. The applications folder of the release
// layout is the install root itself.
struct CFolderForms {
    const char* pszRelease;
    const char* pszDebug;
};

// cStrFolder uses the enum value as index, so a new EFolder value needs its row at the same place.
constexpr CFolderForms s_aclFolderForms[] = {
    {"SharedDll", "Applikationen/Kestrum/SharedDll_D"},
    {"Hilfe", "Hilfe"},
    {"Applikationen/Manager", "Applikationen/Kestrum/Manager/AllDebug"},
    {"Applikationen/KnotenHandler", "Applikationen/Kestrum/KnotenHandler/AllDebug"},
    {"", "Applikationen"},
    {"Temp", "Temp"},
};

QString clStrExecutablePath()
{
    // Qt knows the program's path only once the application object exists; an earlier question
    // goes through the link in /proc.
    if (QCoreApplication::instance())
        return QCoreApplication::applicationFilePath();
    char acBuffer[PATH_MAX + 1];
    const ssize_t iLength = ::readlink("/proc/self/exe", acBuffer, PATH_MAX);
    // readlink writes no terminating zero, so the length it returns sets the end of the text. A
    // failure returns -1 and gives an empty path.
    return iLength > 0 ? QFile::decodeName(QByteArray(acBuffer, iLength)) : QString();
}

// The program's path as the layout sees it: moved into the Container folder of
// the root the environment names, if it names one.
QString clStrLayoutModulePath()
{
    const QString clStrExecutable = clStrExecutablePath();
    const QString clStrRoot = qEnvironmentVariable("BORVANE_INSTALL_ROOT");
    // An empty program path is passed on as it is, so that cStrGetModulePath can report it; joined
    // to the root it would look like a valid path.
    if (clStrRoot.isEmpty() || clStrExecutable.isEmpty())
        return clStrExecutable;
    // Only the file name of the real path survives: with the root "/srv/k" the program
    // "/usr/bin/app" counts as "/srv/k/Container/app", from which the release root "/srv/k" is
    // found again. A relative root is taken from the current directory.
    return QDir(clStrRoot).absoluteFilePath(QStringLiteral("Container/") + QFileInfo(clStrExecutable).fileName());
}

} // namespace

CPathHandler::CPathHandler()
    : m_clStrIconFolderName(QStringLiteral("BrowserFileListIcons"))
{
}

QString CPathHandler::cStrGetModulePath() const
{
    if (m_clStrModulePath.isEmpty()) {
        // Cleared so that a value left by an earlier call cannot be taken for an error of this
        // lookup.
        errno = 0;
        m_clStrModulePath = clStrLayoutModulePath();
        if (m_clStrModulePath.isEmpty())
            throw CGetLastErrorException(std::make_unique<CExceptionPosition>(BORVANE_POSITION), 0);
    }
    return m_clStrModulePath;
}

void CPathHandler::vSetModulePath(const QString& clStrModulePath)
{
    // Folders already kept are not cleared and still belong to the old path. An empty text makes
    // the next cStrGetModulePath find the program itself again.
    m_clStrModulePath = clStrModulePath;
}

bool CPathHandler::fIsDebugVersion() const
{
    // Looks for a folder or file name that begins with "debug" in any case:
    // "/home/k/Server/Debug/app" is a debug version, and so is a path through "/DebugTools/".
    return cStrWithSlashes(cStrGetModulePath()).toUpper().contains(QLatin1String("/DEBUG"));
}

QString CPathHandler::cStrGetInstallRoot(const QString& clStrModulePath)
{
    // "/opt/k/Container/app" gives the root "/opt/k".
    return clStrFindRoot(clStrModulePath, QStringLiteral("Container"));
}

QString CPathHandler::cStrGetDevelopmentRoot(const QString& clStrModulePath)
{
    return clStrFindRoot(clStrModulePath, QStringLiteral("Server"));
}

QString CPathHandler::cStrGetRequiredRoot(bool fDebug, const QString& clStrModulePath)
{
    const QString clStrRoot = fDebug ? cStrGetDevelopmentRoot(clStrModulePath) : cStrGetInstallRoot(clStrModulePath);
    // The layout is fixed by the caller, so a debug program outside a "Server" folder ends here
    // even if it lies in a "Container" folder. The message names the folder that was looked for.
    if (clStrRoot.isEmpty())
        throw CPellmoorException(
            QStringLiteral("Das Installationsverzeichnis wurde nicht gefunden: das Programm '%1' liegt in keinem Ordner '%2'.")
                .arg(cStrWithSlashes(clStrModulePath), fDebug ? QStringLiteral("Server") : QStringLiteral("Container")),
            std::make_unique<CExceptionPosition>(BORVANE_POSITION));
    return clStrRoot;
}

void CPathHandler::vSetCurrentDirToSharedDll() const
{
    // The current directory belongs to the whole process, so relative paths used anywhere
    // afterwards start from this folder.
    QDir::setCurrent(cStrGetSharedDllDirectory());
}

// The debug form of Manager for "/home/k/Server/debug/app" is
// "/home/k/Applikationen/Kestrum/Manager/AllDebug".
QString CPathHandler::cStrFolder(EFolder eFolder, bool fDebug, const QString& clStrModulePath)
{
    const CFolderForms& clForms = s_aclFolderForms[static_cast<int>(eFolder)];
    const QString clStrRoot = cStrGetRequiredRoot(fDebug, clStrModulePath);
    const char* pszBelowRoot = fDebug ? clForms.pszDebug : clForms.pszRelease;
    // A row without text for the layout stands for the root itself, so nothing is appended.
    return *pszBelowRoot ? cStrAppendPath(clStrRoot, QLatin1String(pszBelowRoot)) : clStrRoot;
}

QString CPathHandler::cStrFolder(EFolder eFolder) const
{
    return cStrFolder(eFolder, fIsDebugVersion(), cStrGetModulePath());
}

QString CPathHandler::cStrPluginFile(const QString& clStrFolder, const QString& clStrName, int iExtension) const
{
    // The name comes without extension: "Abc" with EXT_OCX becomes "Abc.so", as the index is
    // turned into the suffix used on this system.
    QString clStrPath = cStrAppendPath(clStrFolder, clStrName) + QLatin1Char('.') + cStrGetModuleFileSuffix(iExtension);
    // Stored names may differ in case from the file on disk. The result is not tested, so the
    // caller gets a path even when no file is found and must check it before loading.
    fFindPathIgnoringCase(clStrPath);
    return clStrPath;
}

// Shared libraries

QString CPathHandler::cStrGetSharedDllDirectory() const
{
    return cStrFolder(EFolder::SharedDll);
}

QString CPathHandler::cStrGetSharedDllDirectoryRelease() const
{
    return cStrFolder(EFolder::SharedDll, false, cStrGetModulePath());
}

// The forms with a module path answer for that program and neither read nor change the kept module
// path.
QString CPathHandler::cStrGetSharedDllDirectoryRelease(const QString& clStrModulePath) const
{
    return cStrFolder(EFolder::SharedDll, false, clStrModulePath);
}

QString CPathHandler::cStrGetSharedDllDirectoryDebug() const
{
    return cStrFolder(EFolder::SharedDll, true, cStrGetModulePath());
}

QString CPathHandler::cStrGetSharedDllDirectoryDebug(const QString& clStrModulePath) const
{
    return cStrFolder(EFolder::SharedDll, true, clStrModulePath);
}

// Help

QString CPathHandler::cStrGetHelpDirectory() const
{
    // Only this form is kept; the Release and Debug forms below build their folder anew on each
    // call and leave the kept text alone.
    if (m_clStrHelpDirectory.isEmpty())
        m_clStrHelpDirectory = cStrFolder(EFolder::Help);
    return m_clStrHelpDirectory;
}

QString CPathHandler::cStrGetHelpDirectoryRelease() const
{
    return cStrFolder(EFolder::Help, false, cStrGetModulePath());
}

QString CPathHandler::cStrGetHelpDirectoryRelease(const QString& clStrModulePath) const
{
    return cStrFolder(EFolder::Help, false, clStrModulePath);
}

QString CPathHandler::cStrGetHelpDirectoryDebug() const
{
    return cStrFolder(EFolder::Help, true, cStrGetModulePath());
}

QString CPathHandler::cStrGetHelpDirectoryDebug(const QString& clStrModulePath) const
{
    return cStrFolder(EFolder::Help, true, clStrModulePath);
}

// Manager plug-ins

void CPathHandler::vGetManagerDirectory(QString& clStrOut) const
{
    // Replaces whatever the caller's text held.
    clStrOut = cStrFolder(EFolder::Manager);
}

void CPathHandler::vGetManagerDirectoryRelease(QString& clStrOut) const
{
    clStrOut = cStrFolder(EFolder::Manager, false, cStrGetModulePath());
}

void CPathHandler::vGetManagerDirectoryRelease(const QString& clStrModulePath, QString& clStrOut) const
{
    clStrOut = cStrFolder(EFolder::Manager, false, clStrModulePath);
}

void CPathHandler::vGetManagerDirectoryDebug(QString& clStrOut) const
{
    clStrOut = cStrFolder(EFolder::Manager, true, cStrGetModulePath());
}

void CPathHandler::vGetManagerDirectoryDebug(const QString& clStrModulePath, QString& clStrOut) const
{
    clStrOut = cStrFolder(EFolder::Manager, true, clStrModulePath);
}

void CPathHandler::vGetManagerFilePath(QString& clStrName, int iExtension) const
{
    // clStrName goes in as the bare plug-in name and comes out as the full path, so the same
    // variable must not be passed in a second time.
    clStrName = cStrPluginFile(cStrFolder(EFolder::Manager), clStrName, iExtension);
}

void CPathHandler::vGetManagerFilePathRelease(QString& clStrName, int iExtension) const
{
    // Fills in the program's own path and leaves the work to the overload below, so the path is
    // built in one place.
    vGetManagerFilePathRelease(cStrGetModulePath(), clStrName, iExtension);
}

void CPathHandler::vGetManagerFilePathRelease(const QString& clStrModulePath, QString& clStrName, int iExtension) const
{
    clStrName = cStrPluginFile(cStrFolder(EFolder::Manager, false, clStrModulePath), clStrName, iExtension);
}

void CPathHandler::vGetManagerFilePathDebug(QString& clStrName, int iExtension) const
{
    vGetManagerFilePathDebug(cStrGetModulePath(), clStrName, iExtension);
}

void CPathHandler::vGetManagerFilePathDebug(const QString& clStrModulePath, QString& clStrName, int iExtension) const
{
    clStrName = cStrPluginFile(cStrFolder(EFolder::Manager, true, clStrModulePath), clStrName, iExtension);
}

// Node-handler plug-ins

void CPathHandler::vGetNodeHandlerDirectory(QString& clStrOut) const
{
    clStrOut = cStrFolder(EFolder::NodeHandler);
}

void CPathHandler::vGetNodeHandlerDirectoryRelease(QString& clStrOut) const
{
    clStrOut = cStrFolder(EFolder::NodeHandler, false, cStrGetModulePath());
}

void CPathHandler::vGetNodeHandlerDirectoryRelease(const QString& clStrModulePath, QString& clStrOut) const
{
    clStrOut = cStrFolder(EFolder::NodeHandler, false, clStrModulePath);
}

void CPathHandler::vGetNodeHandlerDirectoryDebug(QString& clStrOut) const
{
    clStrOut = cStrFolder(EFolder::NodeHandler, true, cStrGetModulePath());
}

void CPathHandler::vGetNodeHandlerDirectoryDebug(const QString& clStrModulePath, QString& clStrOut) const
{
    clStrOut = cStrFolder(EFolder::NodeHandler, true, clStrModulePath);
}

void CPathHandler::vGetNodeHandlerFilePath(QString& clStrName, int iExtension) const
{
    // Works like vGetManagerFilePath, name in and path out, but in the folder of the node
    // handlers.
    clStrName = cStrPluginFile(cStrFolder(EFolder::NodeHandler), clStrName, iExtension);
}

void CPathHandler::vGetNodeHandlerFilePathRelease(QString& clStrName, int iExtension) const
{
    vGetNodeHandlerFilePathRelease(cStrGetModulePath(), clStrName, iExtension);
}

void CPathHandler::vGetNodeHandlerFilePathRelease(const QString& clStrModulePath, QString& clStrName, int iExtension) const
{
    clStrName = cStrPluginFile(cStrFolder(EFolder::NodeHandler, false, clStrModulePath), clStrName, iExtension);
}

void CPathHandler::vGetNodeHandlerFilePathDebug(QString& clStrName, int iExtension) const
{
    vGetNodeHandlerFilePathDebug(cStrGetModulePath(), clStrName, iExtension);
}

void CPathHandler::vGetNodeHandlerFilePathDebug(const QString& clStrModulePath, QString& clStrName, int iExtension) const
{
    clStrName = cStrPluginFile(cStrFolder(EFolder::NodeHandler, true, clStrModulePath), clStrName, iExtension);
}

// Application libraries

void CPathHandler::vGetApplicationDllList(QStringList& aclStrList) const
{
    // Asks the version once and hands the list on; both branches append to it and keep the entries
    // it already has.
    if (fIsDebugVersion())
        vGetApplicationDllListDebug(aclStrList);
    else
        vGetApplicationDllListRelease(aclStrList);
}

void CPathHandler::vGetApplicationDllListRelease(QStringList& aclStrList) const
{
    vGetApplicationDllListRelease(cStrGetModulePath(), aclStrList);
}

void CPathHandler::vGetApplicationDllListRelease(const QString& clStrModulePath, QStringList& aclStrList) const
{
    const QString clStrFolder = cStrAppendPath(cStrGetRequiredRoot(false, clStrModulePath), QStringLiteral("Applikationen"));
    const QString clStrSuffix = cStrGetModuleFileSuffix(EXT_DLL);
    // Files only, without sub-folders, and in no fixed order; a caller who needs an order must
    // sort.
    const QFileInfoList aclFiles = QDir(clStrFolder).entryInfoList(QDir::Files, QDir::Unsorted);
    for (const QFileInfo& clFile : aclFiles)
        if (clFile.suffix().compare(clStrSuffix, Qt::CaseInsensitive) == 0)
            aclStrList.append(cStrAppendPath(clStrFolder, clFile.fileName()));
}

void CPathHandler::vGetApplicationDllListDebug(QStringList& aclStrList) const
{
    vGetApplicationDllListDebug(cStrGetModulePath(), aclStrList);
}

void CPathHandler::vGetApplicationDllListDebug(const QString& clStrModulePath, QStringList& aclStrList) const
{
    // The debug layout has exactly one library. Its path is appended without looking whether the
    // file exists.
    aclStrList.append(cStrAppendPath(cStrGetRequiredRoot(true, clStrModulePath),
                                QStringLiteral("Applikationen/Kestrum/Applikation/debug/Kestrum.") + cStrGetModuleFileSuffix(EXT_DLL)));
}

// Applications folder and settings file

QString CPathHandler::cStrGetApplicationsDirectory() const
{
    // The ini file lies in this folder, so finding the settings needs the root first; without one
    // the exception of cStrGetRequiredRoot comes out here.
    if (m_clStrApplicationsDirectory.isEmpty())
        m_clStrApplicationsDirectory = cStrFolder(EFolder::Applications);
    return m_clStrApplicationsDirectory;
}

QString CPathHandler::cStrGetApplicationsDirectoryRelease() const
{
    return cStrFolder(EFolder::Applications, false, cStrGetModulePath());
}

QString CPathHandler::cStrGetApplicationsDirectoryRelease(const QString& clStrModulePath) const
{
    return cStrFolder(EFolder::Applications, false, clStrModulePath);
}

QString CPathHandler::cStrGetApplicationsDirectoryDebug() const
{
    return cStrFolder(EFolder::Applications, true, cStrGetModulePath());
}

QString CPathHandler::cStrGetApplicationsDirectoryDebug(const QString& clStrModulePath) const
{
    return cStrFolder(EFolder::Applications, true, clStrModulePath);
}

QString CPathHandler::cStrGetIniFile() const
{
    // Kept separately from the folder, because each read or write of a setting asks for this path.
    if (m_clStrIniFile.isEmpty())
        m_clStrIniFile = cStrAppendPath(cStrGetApplicationsDirectory(), QStringLiteral("Applikationen.ini"));
    return m_clStrIniFile;
}

// Temporary files

QString CPathHandler::cStrGetTempDirectory() const
{
    if (m_clStrTempDirectory.isEmpty()) {
        m_clStrTempDirectory = cStrFolder(EFolder::Temp);
        // Tested only on the first question: a folder deleted while the program runs is not
        // created again.
        if (!fIstVerzeichnisVorhanden(m_clStrTempDirectory))
            fCreateDirectoryTree(m_clStrTempDirectory);
    }
    return m_clStrTempDirectory;
}

QString CPathHandler::cStrGetTempDirectoryRelease() const
{
    // Unlike cStrGetTempDirectory, the Release and Debug forms only name the folder and do not
    // create it.
    return cStrFolder(EFolder::Temp, false, cStrGetModulePath());
}

QString CPathHandler::cStrGetTempDirectoryRelease(const QString& clStrModulePath) const
{
    return cStrFolder(EFolder::Temp, false, clStrModulePath);
}

QString CPathHandler::cStrGetTempDirectoryDebug() const
{
    return cStrFolder(EFolder::Temp, true, cStrGetModulePath());
}

QString CPathHandler::cStrGetTempDirectoryDebug(const QString& clStrModulePath) const
{
    return cStrFolder(EFolder::Temp, true, clStrModulePath);
}
