/*
 * Checks how the folders of an installation are derived from the path of the running program. The
 * path is cut before a marker folder, Container for an installation and Server for a development
 * tree, and a folder name beginning with "debug" decides which of the two layouts holds. The first
 * tests work on texts alone, with Windows and Unix paths. The later ones use a temporary
 * installation, because there files are searched and folders created. Some folders are remembered
 * after the first question, so the module path has to be set before it.
 */
#include "BasicTools/CPathHandler.h"

#include "Exception/CPellmoorException.h"
#include "support/TempDirFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The folders of a handler, one text per getter.
struct CLayout {
    QString clStrSharedDll, clStrHelp, clStrManager, clStrNodeHandler, clStrApplications, clStrIni, clStrTemp, clStrManagerFile;
    QStringList aclStrApplicationDlls;
};

// Asks one fresh handler for its folders and collects the answers, so that a test can compare a
// whole layout. The path must contain the marker folder of its own layout, since the getters throw
// without a root.
CLayout clLayoutOf(const QString& clStrModulePath)
{
    CPathHandler clHandler;
    clHandler.vSetModulePath(clStrModulePath);
    CLayout cl;
    cl.clStrSharedDll = clHandler.cStrGetSharedDllDirectory();
    cl.clStrHelp = clHandler.cStrGetHelpDirectory();
    clHandler.vGetManagerDirectory(cl.clStrManager);
    clHandler.vGetNodeHandlerDirectory(cl.clStrNodeHandler);
    cl.clStrApplications = clHandler.cStrGetApplicationsDirectory();
    cl.clStrIni = clHandler.cStrGetIniFile();
    // Only the forms of the path's own layout: the other one has no root.
    const bool fDebug = clHandler.fIsDebugVersion();
    cl.clStrTemp = fDebug ? clHandler.cStrGetTempDirectoryDebug() : clHandler.cStrGetTempDirectoryRelease();
    // The text goes in as the bare name of the plug-in and comes back as its full path.
    cl.clStrManagerFile = QStringLiteral("Eigenschaften");
    clHandler.vGetManagerFilePath(cl.clStrManagerFile, CModuleExtensionList::EXT_DLL);
    // The debug list can be checked without files on disk. The release list depends on the files
    // that are present and is tested with CInstalledPathHandlerTest.
    if (fDebug)
        clHandler.vGetApplicationDllListDebug(cl.aclStrApplicationDlls);
    return cl;
}

} // namespace

TEST(CPathHandler, RootsAreCutBeforeTheLastMarkerFolder)
{
    struct Case { const char* pszModule; const char* pszInstallRoot; const char* pszDevelopmentRoot; };
    // Both functions run on each path, whatever layout it has; a missing marker gives an empty
    // root. A path with both markers has two roots, as with server/Container. For the last entry
    // the text before the host name is "//", and cutting one separator from it leaves "/".
    const Case aCases[] = {
        {"C:\\Prog\\Container\\Pellmoor.exe", "C:/Prog", ""},
        {"/opt/borvane/Container/Pellmoor", "/opt/borvane", ""},
        {"/opt/borvane/container/x", "/opt/borvane", ""},                    // the marker is compared without case
        {"/A/Container/B/Container/x", "/A/Container/B", ""},                // the last marker counts
        {"/opt/Container.alt/x", "/opt", ""},                                 // met as "alt", then "Container"
        {"/opt/prog/x", "", ""},
        {"/Container/x", "", ""},                                             // the first character is never examined
        {"D:\\Src\\Server\\Debug\\Pellmoor.exe", "", "D:/Src"},
        {"/home/u/src/Server/Debug/Pellmoor", "", "/home/u/src"},
        {"/home/u/src/server/Container/Pellmoor", "/home/u/src/server", "/home/u/src"},
        {"\\\\nas\\share\\Container\\x.exe", "//nas/share", ""},                // a network path
        {"\\\\server\\share\\Container\\x.exe", "//server/share", "/"},         // whose host name is a marker
    };
    for (const Case& c : aCases) {
        EXPECT_EQ(CPathHandler::cStrGetInstallRoot(c.pszModule), c.pszInstallRoot) << c.pszModule;
        EXPECT_EQ(CPathHandler::cStrGetDevelopmentRoot(c.pszModule), c.pszDevelopmentRoot) << c.pszModule;
    }
}

TEST(CPathHandler, DebugLayoutIsChosenByDebugInThePath)
{
    struct Case { const char* pszModule; bool fDebug; };
    // The name only has to begin with "debug" in any case: Debugtools counts and xdebug does not.
    // The last component, the program itself, is examined as well.
    const Case aCases[] = {
        {"D:\\Src\\Server\\Debug\\Pellmoor.exe", true}, {"/home/u/src/Server/debug/Pellmoor", true},
        {"/opt/Debugtools/Container/x", true}, {"/opt/b/Container/Pellmoor", false}, {"/opt/b/Container/Debug", true},
        {"/opt/xdebug/Container/x", false},
    };
    for (const Case& c : aCases) {
        CPathHandler clHandler;
        clHandler.vSetModulePath(c.pszModule);
        EXPECT_EQ(clHandler.fIsDebugVersion(), c.fDebug) << c.pszModule;
    }
}

TEST(CPathHandler, ReleaseLayoutLiesBelowTheInstallRoot)
{
    // The same layout is expected for a Unix and a Windows path; the answers have slashes in both
    // cases.
    for (const char* pszRoot : {"/opt/b", "C:/Prog"}) {
        const QString clStrRoot = pszRoot;
        const QString clStrModule = clStrRoot.startsWith('C') ? "C:\\Prog\\Container\\Pellmoor.exe" : "/opt/b/Container/Pellmoor";
        const CLayout cl = clLayoutOf(clStrModule);
        EXPECT_EQ(cl.clStrSharedDll, clStrRoot + "/SharedDll");
        EXPECT_EQ(cl.clStrHelp, clStrRoot + "/Hilfe");
        EXPECT_EQ(cl.clStrManager, clStrRoot + "/Applikationen/Manager");
        EXPECT_EQ(cl.clStrNodeHandler, clStrRoot + "/Applikationen/KnotenHandler");
        EXPECT_EQ(cl.clStrApplications, clStrRoot) << "the applications folder is the root itself";
        EXPECT_EQ(cl.clStrIni, clStrRoot + "/Applikationen.ini") << "beside the folder Applikationen, not in it";
        EXPECT_EQ(cl.clStrTemp, clStrRoot + "/Temp");
        // No such file exists, so the name is joined as given. EXT_DLL stands for the suffix "so".
        EXPECT_EQ(cl.clStrManagerFile, clStrRoot + "/Applikationen/Manager/Eigenschaften.so");
    }
}

TEST(CPathHandler, DebugLayoutLiesInTheDevelopmentTree)
{
    // The second path has slashes and a small "debug" and must give the same folders as the first.
    for (const char* pszModule : {"D:\\Src\\Server\\Debug\\Pellmoor.exe", "D:/Src/Server/debug/Pellmoor"}) {
        const CLayout cl = clLayoutOf(pszModule);
        EXPECT_EQ(cl.clStrSharedDll, "D:/Src/Applikationen/Kestrum/SharedDll_D");
        EXPECT_EQ(cl.clStrHelp, "D:/Src/Hilfe");
        EXPECT_EQ(cl.clStrManager, "D:/Src/Applikationen/Kestrum/Manager/AllDebug");
        EXPECT_EQ(cl.clStrNodeHandler, "D:/Src/Applikationen/Kestrum/KnotenHandler/AllDebug");
        EXPECT_EQ(cl.clStrApplications, "D:/Src/Applikationen");
        EXPECT_EQ(cl.clStrIni, "D:/Src/Applikationen/Applikationen.ini") << "inside the folder Applikationen";
        EXPECT_EQ(cl.clStrTemp, "D:/Src/Temp");
        EXPECT_EQ(cl.clStrManagerFile, "D:/Src/Applikationen/Kestrum/Manager/AllDebug/Eigenschaften.so");
        // The list has this one fixed entry although the file does not exist here, so it does not
        // come from a search in the folder.
        EXPECT_EQ(cl.aclStrApplicationDlls, QStringList({"D:/Src/Applikationen/Kestrum/Applikation/debug/Kestrum.so"}));
    }
}

TEST(CPathHandler, WithoutAMarkerNoFolderIsJoinedToTheFileSystemRoot)
{
    // An empty root joined with a name would give a folder directly below the file-system root,
    // such as "/Temp". The getters therefore have to throw, and the text names the marker that was
    // looked for.
    struct Case { const char* pszModule; const char* pszMarker; };
    const Case aCases[] = {
        {"/opt/prog/Pellmoor", "'Container'"},
        {"/Container/x", "'Container'"},                    // the first character is never examined
        {"/opt/Debugtools/Container/x", "'Server'"},        // debug, but no "Server" folder
    };
    for (const Case& c : aCases) {
        CPathHandler clHandler;
        clHandler.vSetModulePath(c.pszModule);
        // The lambdas hold clHandler by reference, which is valid because they run within the same
        // round of the loop.
        const std::function<void()> aclGetters[] = {
            [&] { clHandler.cStrGetSharedDllDirectory(); },
            [&] { clHandler.cStrGetIniFile(); },
            [&] { clHandler.cStrGetTempDirectory(); },
            [&] { QString clStr; clHandler.vGetManagerDirectory(clStr); },
            [&] { QStringList acl; clHandler.vGetApplicationDllList(acl); },
        };
        for (const auto& fnGetter : aclGetters) {
            // Each getter has its own try block, so one that fails to throw is reported and the
            // remaining ones are still tested. An exception of another type is not caught here and
            // fails the test.
            try {
                fnGetter();
                ADD_FAILURE() << c.pszModule << ": a folder without a root";
            } catch (const CPellmoorException& clError) {
                // The message has to show the module path as it was set as well as the missing
                // marker, so that the wrong installation can be found from the text.
                EXPECT_TRUE(clError.cStrGetMessage().contains(c.pszModule)) << clError.cStrGetMessage().toStdString();
                EXPECT_TRUE(clError.cStrGetMessage().contains(c.pszMarker)) << clError.cStrGetMessage().toStdString();
            }
        }
    }
}

TEST(CPathHandler, CachedFoldersStayWhenTheModulePathChanges)
{
    CPathHandler clHandler;
    clHandler.vSetModulePath("/alt/Container/Pellmoor");
    EXPECT_EQ(clHandler.cStrGetIniFile(), "/alt/Applikationen.ini");
    clHandler.vSetModulePath("/neu/Container/Pellmoor");
    EXPECT_EQ(clHandler.cStrGetIniFile(), "/alt/Applikationen.ini");
    // The applications folder was not asked for before the change. It still answers the old root
    // because the question for the settings file had already fetched and remembered it.
    EXPECT_EQ(clHandler.cStrGetApplicationsDirectory(), "/alt");
    EXPECT_EQ(clHandler.cStrGetSharedDllDirectory(), "/neu/SharedDll") << "not cached";
    EXPECT_EQ(clHandler.cStrGetHelpDirectory(), "/neu/Hilfe") << "not asked before the change";
    // The release form works on the path it is given and touches neither the module path nor the
    // remembered folder.
    EXPECT_EQ(clHandler.cStrGetHelpDirectoryRelease("/x/Container/p"), "/x/Hilfe");
}

TEST(CPathHandler, TheModulePathIsTheRunningProgramMovedIntoTheEnvironmentsRoot)
{
    // BORVANE_INSTALL_ROOT replaces the real location of the program: only the file name of the
    // running program is kept and put into Container below that root.
    const QByteArray baRoot = qgetenv("BORVANE_INSTALL_ROOT");
    ASSERT_FALSE(baRoot.isEmpty()) << "the test main gives every test run an installation root";
    const QString clStrProgram = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    EXPECT_EQ(CPathHandler().cStrGetModulePath(), QDir(QString::fromLocal8Bit(baRoot)).filePath("Container/" + clStrProgram));
    EXPECT_EQ(CPathHandler().cStrGetApplicationsDirectory(), QDir(QString::fromLocal8Bit(baRoot)).absolutePath());

    // The environment belongs to the whole process. The old value is put back before the result is
    // checked, because later tests rely on the same root.
    qunsetenv("BORVANE_INSTALL_ROOT");
    const QString clStrModule = CPathHandler().cStrGetModulePath();
    qputenv("BORVANE_INSTALL_ROOT", baRoot);
    EXPECT_EQ(clStrModule, QCoreApplication::applicationFilePath());
}

TEST(CPathHandler, ModuleExtensionsKeepTheirStoredTexts)
{
    const CModuleExtensionList cl;
    // Both tables are indexed by the extension number. The three kinds of Windows library share
    // the suffix "so", while HTM and the empty extension stay as they are.
    const char* apszExtensions[] = {"DLL", "OCX", "VBX", "HTM", ""};
    const char* apszSuffixes[] = {"so", "so", "so", "HTM", ""};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(cl.cStrGetModuleExtension(i), apszExtensions[i]) << i;
        EXPECT_EQ(cl.cStrGetModuleFileSuffix(i), apszSuffixes[i]) << i;
    }
}

namespace {

// An installation tree in a temporary folder, with the program in Container.
class CInstalledPathHandlerTest : public TempDirFixture {
protected:
    // Only the text of the path is needed; the program file itself is not created.
    void SetUp() override { m_clHandler.vSetModulePath(path("Container/Pellmoor")); }
    CPathHandler m_clHandler;
};

} // namespace

TEST_F(CInstalledPathHandlerTest, TheTemporaryFolderIsCreatedTheOthersAreNot)
{
    // Asking for the folder is what creates it. The help folder below is merely named, and a
    // missing one stays missing.
    EXPECT_EQ(m_clHandler.cStrGetTempDirectory(), path("Temp"));
    EXPECT_TRUE(QFileInfo(path("Temp")).isDir());
    EXPECT_EQ(m_clHandler.cStrGetHelpDirectory(), path("Hilfe"));
    EXPECT_FALSE(QFileInfo::exists(path("Hilfe")));
}

TEST_F(CInstalledPathHandlerTest, ApplicationLibrariesAreTheSharedLibrariesOfTheApplicationsFolder)
{
    // Two files qualify, as the suffix is compared without case. The text file has the wrong
    // suffix, the library in Manager lies one folder too deep, and Ordner.so is a folder.
    writeFile("Applikationen/Kestrum.so", "");
    writeFile("Applikationen/Zweite.SO", "");
    writeFile("Applikationen/Applikationen.txt", "");
    writeFile("Applikationen/Manager/Eigenschaften.so", "");
    QDir().mkpath(path("Applikationen/Ordner.so"));
    // The old entry shows that the function appends to the list and does not clear it.
    QStringList aclStrList = {"vorher"};
    m_clHandler.vGetApplicationDllList(aclStrList);
    // Sorting makes the comparison independent of the order in which the folder is read.
    aclStrList.sort();
    EXPECT_EQ(aclStrList, QStringList({path("Applikationen/Kestrum.so"), path("Applikationen/Zweite.SO"), "vorher"}));

    QStringList aclStrNone;
    CPathHandler clNoRoot;
    // The path has a Container, so there is a root, but no folder Applikationen below it. That
    // gives an empty list and not an exception.
    clNoRoot.vSetModulePath(path("fehlt/Container/Pellmoor"));
    clNoRoot.vGetApplicationDllList(aclStrNone);
    EXPECT_TRUE(aclStrNone.isEmpty());
}

TEST_F(CInstalledPathHandlerTest, PlugInFilesAreFoundWithoutCase)
{
    writeFile("Applikationen/Manager/eigenschaften.SO", "");
    writeFile("Applikationen/KnotenHandler/Archiv.so", "");
    writeFile("Applikationen/KnotenHandler/hilfe.htm", "");
    struct Case { bool fManager; const char* pszName; int iExtension; QString clStrFile; };
    // The answer has the spelling found on disk: asking for "ARCHIV" gives Archiv.so. EXT_OCX
    // leads to the same suffix as EXT_DLL.
    const Case aCases[] = {
        {true, "Eigenschaften", CModuleExtensionList::EXT_DLL, path("Applikationen/Manager/eigenschaften.SO")},
        {true, "Upload", CModuleExtensionList::EXT_DLL, path("Applikationen/Manager/Upload.so")},    // missing: the plain name
        {false, "ARCHIV", CModuleExtensionList::EXT_OCX, path("Applikationen/KnotenHandler/Archiv.so")},
        {false, "Hilfe", CModuleExtensionList::EXT_HTM, path("Applikationen/KnotenHandler/hilfe.htm")},
    };
    for (const Case& c : aCases) {
        QString clStr = c.pszName;
        if (c.fManager)
            m_clHandler.vGetManagerFilePath(clStr, c.iExtension);
        else
            m_clHandler.vGetNodeHandlerFilePath(clStr, c.iExtension);
        EXPECT_EQ(clStr, c.clStrFile) << c.pszName;
    }
}

TEST_F(CInstalledPathHandlerTest, SharedLibraryFolderBecomesTheCurrentFolder)
{
    // The current folder is shared by the whole process, so it is noted here and restored at the
    // end for the tests that follow.
    const QString clStrBefore = QDir::currentPath();
    m_clHandler.vSetCurrentDirToSharedDll();
    EXPECT_EQ(QDir::currentPath(), clStrBefore) << "a missing folder is ignored";
    QDir().mkpath(path("SharedDll"));
    m_clHandler.vSetCurrentDirToSharedDll();
    // currentPath answers the resolved folder, so the expected path must have its links resolved
    // too; the temporary folder may itself be reached through one.
    EXPECT_EQ(QDir::currentPath(), QFileInfo(path("SharedDll")).canonicalFilePath());
    QDir::setCurrent(clStrBefore);
}
