// The installation layout: from the path of the running program (the module
// path) it finds the root folder and below it the folders of the shared
// libraries, help, plug-ins, applications and temporary files, and the
// settings file. The root is the folder above the last "Container" folder; a
// program whose path holds "/DEBUG" (or "\DEBUG", in any case) runs from a
// development tree, whose root is the folder above the last "Server" folder.
// Every folder has a release and a debug form; the plain getter picks one.
// Libraries use the module path of the program they run in. A module path
// without its marker folder has no layout: asking for a folder then raises,
// so that no folder is ever joined to the file-system root.
// BORVANE_INSTALL_ROOT, when set, places the running program in that root's
// "Container" folder (test runs and programs started by them use it).
#pragma once

#include "BasicTools/CModuleExtensionList.h"
#include "BasicTools/CPathTools.h"

#include <QString>
#include <QStringList>

class CPathHandler : public CPathTools, public CModuleExtensionList {
public:
    CPathHandler();
    ~CPathHandler() override = default;

    // The full path of the running program, asked once (below
    // $BORVANE_INSTALL_ROOT/Container when that is set). Throws
    // CGetLastErrorException when the system cannot give it.
    QString cStrGetModulePath() const;
    // Sets the module path for code that works on behalf of another program;
    // set it before the first folder is asked for: filled caches stay.
    void vSetModulePath(const QString& clStrModulePath);
    bool fIsDebugVersion() const;

    // The module path cut before its last "Container" or "Server" folder
    // (compared without case); empty when there is none.
    static QString cStrGetInstallRoot(const QString& clStrModulePath);
    static QString cStrGetDevelopmentRoot(const QString& clStrModulePath);
    // The root of the debug (development) or release (install) layout; raises
    // CPellmoorException naming the program when the module path has none.
    static QString cStrGetRequiredRoot(bool fDebug, const QString& clStrModulePath);

    // Makes the shared-library folder the current folder; a failure is ignored.
    void vSetCurrentDirToSharedDll() const;

    const QString& cStrGetIconFolderName() const { return m_clStrIconFolderName; }

    QString cStrGetSharedDllDirectory() const;
    QString cStrGetSharedDllDirectoryRelease() const;
    QString cStrGetSharedDllDirectoryRelease(const QString& clStrModulePath) const;
    QString cStrGetSharedDllDirectoryDebug() const;
    QString cStrGetSharedDllDirectoryDebug(const QString& clStrModulePath) const;

    // Cached.
    QString cStrGetHelpDirectory() const;
    QString cStrGetHelpDirectoryRelease() const;
    QString cStrGetHelpDirectoryRelease(const QString& clStrModulePath) const;
    QString cStrGetHelpDirectoryDebug() const;
    QString cStrGetHelpDirectoryDebug(const QString& clStrModulePath) const;

    void vGetManagerDirectory(QString& clStrOut) const;
    void vGetManagerDirectoryRelease(QString& clStrOut) const;
    void vGetManagerDirectoryRelease(const QString& clStrModulePath, QString& clStrOut) const;
    void vGetManagerDirectoryDebug(QString& clStrOut) const;
    void vGetManagerDirectoryDebug(const QString& clStrModulePath, QString& clStrOut) const;

    void vGetNodeHandlerDirectory(QString& clStrOut) const;
    void vGetNodeHandlerDirectoryRelease(QString& clStrOut) const;
    void vGetNodeHandlerDirectoryRelease(const QString& clStrModulePath, QString& clStrOut) const;
    void vGetNodeHandlerDirectoryDebug(QString& clStrOut) const;
    void vGetNodeHandlerDirectoryDebug(const QString& clStrModulePath, QString& clStrOut) const;

    // Replace a plug-in name by the path of its file in the plug-in folder,
    // with the extension of the index (see CModuleExtensionList).
    void vGetManagerFilePath(QString& clStrName, int iExtension) const;
    void vGetManagerFilePathRelease(QString& clStrName, int iExtension) const;
    void vGetManagerFilePathRelease(const QString& clStrModulePath, QString& clStrName, int iExtension) const;
    void vGetManagerFilePathDebug(QString& clStrName, int iExtension) const;
    void vGetManagerFilePathDebug(const QString& clStrModulePath, QString& clStrName, int iExtension) const;

    void vGetNodeHandlerFilePath(QString& clStrName, int iExtension) const;
    void vGetNodeHandlerFilePathRelease(QString& clStrName, int iExtension) const;
    void vGetNodeHandlerFilePathRelease(const QString& clStrModulePath, QString& clStrName, int iExtension) const;
    void vGetNodeHandlerFilePathDebug(QString& clStrName, int iExtension) const;
    void vGetNodeHandlerFilePathDebug(const QString& clStrModulePath, QString& clStrName, int iExtension) const;

    // Appends the application libraries: release, every "*.so" file in the
    // root's "Applikationen" folder; debug, the one library of the
    // development tree, whether it exists or not.
    void vGetApplicationDllList(QStringList& aclStrList) const;
    void vGetApplicationDllListRelease(QStringList& aclStrList) const;
    void vGetApplicationDllListRelease(const QString& clStrModulePath, QStringList& aclStrList) const;
    void vGetApplicationDllListDebug(QStringList& aclStrList) const;
    void vGetApplicationDllListDebug(const QString& clStrModulePath, QStringList& aclStrList) const;

    // Cached. In the release layout this is the root itself.
    QString cStrGetApplicationsDirectory() const;
    QString cStrGetApplicationsDirectoryRelease() const;
    QString cStrGetApplicationsDirectoryRelease(const QString& clStrModulePath) const;
    QString cStrGetApplicationsDirectoryDebug() const;
    QString cStrGetApplicationsDirectoryDebug(const QString& clStrModulePath) const;

    // Cached: "Applikationen.ini" in the applications folder.
    QString cStrGetIniFile() const;

    // Cached, and created when missing.
    QString cStrGetTempDirectory() const;
    QString cStrGetTempDirectoryRelease() const;
    QString cStrGetTempDirectoryRelease(const QString& clStrModulePath) const;
    QString cStrGetTempDirectoryDebug() const;
    QString cStrGetTempDirectoryDebug(const QString& clStrModulePath) const;

private:
    enum class EFolder { SharedDll, Help, Manager, NodeHandler, Applications, Temp };

    // The folder in the release or debug layout of the module path.
    static QString cStrFolder(EFolder eFolder, bool fDebug, const QString& clStrModulePath);
    // The folder in the layout of the running program.
    QString cStrFolder(EFolder eFolder) const;
    QString cStrPluginFile(const QString& clStrFolder, const QString& clStrName, int iExtension) const;

    const QString m_clStrIconFolderName;
    // Empty means not yet known; once filled, a value stays for the object's lifetime.
    mutable QString m_clStrIniFile;
    mutable QString m_clStrModulePath;
    mutable QString m_clStrApplicationsDirectory;
    mutable QString m_clStrTempDirectory;
    mutable QString m_clStrHelpDirectory;
};
