// Engineswitch: started by the update hooks from the installation's Temp
// folder after an online update, it writes the two registry script files
// that choose the database interface at the application's next start, in
// its own folder, and puts two shortcuts into the start menu's Tools folder
// of the suite that import them with the registry editor. The start menu
// here is the XDG applications folder, which Folderfind names; the shortcuts
// are desktop entries that run Regedit of the installation's Container
// folder. Files and shortcuts that are there already are never written
// again. Whatever fails is reported (in a message box where windows can be
// shown, else on standard error) and the program goes on; it ends with 0.
#include "BasicTools/CInteraction.h"
#include "Exception/CGetLastErrorException.h"
#include "Platform/System/CQtGermanTranslations.h"
#include "Platform/System/CSharedLibrary.h"
#include "Platform/System/MessageBoxTypes.h"
#include "Platform/System/SharedLibraryByName.h"
#include "Tools/Engineswitch/CDesktopEntry.h"
#include "UiTools/CWindowInteraction.h"
#include "UiTools/WindowTools.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <memory>

namespace {

const QString s_clStrCaption = QStringLiteral("BORVANE Telluvo! OnlineUpdate");

struct CSwitch {
    const char* pszScriptName;
    const char* pszScript;
    const char* pszShortcutName;
    const char* pszDescription;
};

// The exact bytes of the files, single-byte text without a terminator; the
// shortcuts' names, which end in ".desktop" as the menus want them.
constexpr CSwitch s_aclSwitches[] = {
    {"Dao 350 Benutzen.reg",
     "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Borvane\\BORVANE Telluvo!\\1.0]\r\n\"Dao360\"=dword:00000000\r\n",
     "Dao 3.5-Schnittstelle benutzen.desktop", "BORVANE Telluvo! verwendet beim nächsten Aufruf die DAO 3.5-Schnittstelle."},
    {"Dao 360 Benutzen.reg",
     "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Borvane\\BORVANE Telluvo!\\1.0]\r\n\"Dao360\"=dword:00000001\r\n",
     "Dao 3.6-Schnittstelle benutzen.desktop",
     "BORVANE Telluvo! verwendet beim nächsten Aufruf die DAO 3.6-Schnittstelle ( z.B. für Microsoft® Access 2000)"},
};

void vWarn(const QString& clStrText)
{
    CInteraction::instance().iMessageBox(clStrText, MB_OK | MB_ICONEXCLAMATION | MB_TOPMOST, s_clStrCaption);
}

// True when the file was there already.
bool fWriteScriptFile(const QString& clStrPath, const char* pszContent)
{
    if (QFile::exists(clStrPath))
        return true;
    QFile clFile(clStrPath);
    // Made anew or not at all: a file of that name made meanwhile stays.
    const QByteArray baContent(pszContent);
    if (clFile.open(QIODevice::WriteOnly | QIODevice::NewOnly) && clFile.write(baContent) == baContent.size() && clFile.flush())
        return false;
    const int iError = errno;
    CGetLastErrorException(clStrPath, nullptr, static_cast<unsigned long>(iError)).ReportError(MB_OK | MB_TOPMOST);
    return false;
}

using FnSpecialFolder = bool (*)(void*, char*, int, bool);

// The start menu's programs folders, the common one first; empty where
// Folderfind or its answer is missing.
QStringList clStrAryProgramsFolders(const QDir& clInstallRoot)
{
    const QString clStrLibrary = cStrFindSharedLibrary(clInstallRoot.filePath(QStringLiteral("SharedDll")), QStringLiteral("Folderfind"));
    if (clStrLibrary.isEmpty())
        return {};
    CSharedLibrary clFolderfind(clStrLibrary);
    auto pfnFolder = reinterpret_cast<FnSpecialFolder>(clFolderfind.pfnResolve("Wraper_SHGetSpecialFolderPath"));
    QStringList clStrAryFolders;
    for (const int iFolder : {23, 2}) {
        char acPath[260] = {};
        if (pfnFolder && pfnFolder(nullptr, acPath, iFolder, false))
            clStrAryFolders.append(QString::fromUtf8(acPath));
    }
    return clStrAryFolders;
}

// The suite's Tools folder in the start menu. Only an installation for all
// users makes it below the common folder, which a user cannot write: the
// common one counts only where the folder is there.
QString cStrToolsFolder(const QStringList& clStrAryProgramsFolders)
{
    const QString clStrBelow = QStringLiteral("BORVANE Software/BORVANE Telluvo!/Tools");
    for (const QString& clStrFolder : clStrAryProgramsFolders) {
        if (QFileInfo(QDir(clStrFolder).filePath(clStrBelow)).isDir())
            return QDir(clStrFolder).filePath(clStrBelow);
    }
    return clStrAryProgramsFolders.isEmpty() ? QString() : QDir(clStrAryProgramsFolders.last()).filePath(clStrBelow);
}

void vCreateShortcut(const QString& clStrPath, const QString& clStrRegedit, const QString& clStrScript, const char* pszDescription)
{
    if (QFileInfo::exists(clStrPath) || QFileInfo(clStrPath).isSymLink())
        return;
    CDesktopEntry clEntry;
    clEntry.clStrName = QFileInfo(clStrPath).completeBaseName();
    clEntry.clStrComment = QString::fromUtf8(pszDescription);
    clEntry.clStrProgram = clStrRegedit;
    clEntry.clStrAryArguments = {QStringLiteral("/s"), clStrScript};
    if (!QFileInfo(clStrRegedit).isExecutable() || clEntry.baText().isEmpty())
        vWarn(QStringLiteral("Fehler in der Vorbereitung zum Erstellen der Datei\r\n") + clStrPath);
    else if (!clEntry.fCreate(clStrPath))
        vWarn(QStringLiteral("Fehler beim Erstellen der Datei\r\n") + clStrPath);
}

// Without the start menu's Tools folder the shortcuts stay in the program
// folder, and the user is asked to copy those that are there.
void vAskToCopyShortcuts(const QString& clStrProgramFolder)
{
    QString clStrFiles;
    for (const CSwitch& clSwitch : s_aclSwitches) {
        const QString clStrName = QString::fromUtf8(clSwitch.pszShortcutName);
        if (QFileInfo::exists(QDir(clStrProgramFolder).filePath(clStrName)))
            clStrFiles += QStringLiteral("- <%1>\r\n").arg(clStrName);
    }
    if (clStrFiles.isEmpty())
        return;
    vWarn(QStringLiteral("Das Updateprogramm konnte den Eintrag von BORVANE Telluvo! im Startmenü nicht finden.\r\n"
                         "In dem Startmenü soll ein Eintrag für die Unterstützung der Microsoft® DAO 3.6 Schnittstelle (z.B. für die "
                         "Verwendung von Microsoft® Access 2000) kopiert werden.\r\n\r\nBitte kopieren Sie die Dateien:\r\n%1\r\n"
                         "aus dem Verzeichnis:\r\n<%2>\r\n\r\nin das Unterverzeichnis <Tools> des aktuellen Startmenüeintrages von "
                         "BORVANE Telluvo!.")
              .arg(clStrFiles, clStrProgramFolder + u'/'));
}

} // namespace

int main(int argc, char** argv)
{
    // Where no window can be shown, what would be said goes to standard error.
    std::unique_ptr<QCoreApplication> pclApp;
    std::unique_ptr<CQtGermanTranslations> pclQtTexts;
    if (fCanShowWindows()) {
        CQtGermanTranslations::vTakeGermanAsSystemLocale();
        pclApp = std::make_unique<QApplication>(argc, argv);
        pclQtTexts = std::make_unique<CQtGermanTranslations>();
        fInstallWindowInteraction(s_clStrCaption);
    } else {
        pclApp = std::make_unique<QCoreApplication>(argc, argv);
    }
    const QString clStrProgramFolder = QCoreApplication::applicationDirPath();
    bool fBothExisted = true;
    for (const CSwitch& clSwitch : s_aclSwitches)
        fBothExisted = fWriteScriptFile(QDir(clStrProgramFolder).filePath(QString::fromUtf8(clSwitch.pszScriptName)), clSwitch.pszScript)
                       && fBothExisted;

    // The program lies in the installation's Temp folder.
    const QDir clInstallRoot(QDir::cleanPath(clStrProgramFolder + QStringLiteral("/..")));
    QString clStrTarget = cStrToolsFolder(clStrAryProgramsFolders(clInstallRoot));
    const bool fToolsFound = !clStrTarget.isEmpty() && QFileInfo(clStrTarget).isDir();
    if (!fToolsFound) {
        if (fBothExisted)
            return 0;
        clStrTarget = clStrProgramFolder;
    }
    const QString clStrRegedit = clInstallRoot.filePath(QStringLiteral("Container/Regedit"));
    for (const CSwitch& clSwitch : s_aclSwitches)
        vCreateShortcut(QDir(clStrTarget).filePath(QString::fromUtf8(clSwitch.pszShortcutName)), clStrRegedit,
                        QDir(clStrProgramFolder).filePath(QString::fromUtf8(clSwitch.pszScriptName)), clSwitch.pszDescription);
    // The user is asked to copy the shortcuts only once they are there: the
    // warning names those the program folder holds now.
    if (!fToolsFound)
        vAskToCopyShortcuts(clStrProgramFolder);
    return 0;
}
