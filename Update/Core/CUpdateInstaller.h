// An online update and its rollback, as the update program runs them. The
// check fetches the signed checksum list, the update list and the history
// from the server and keeps only what is newer than the installed files. The
// update downloads every file into Temp/Update and checks each against the
// list before the first one is installed; each file is then unpacked beside
// its target and renamed over it once the old one is in Rollback_New. A
// failure puts every replaced file back, removes the added ones and restores
// the project database; a run that was cut off is undone at the next start.
#pragma once

#include "BasicTools/CFileInfoList.h"
#include "Update/Core/CUpdateChecksums.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include "Exception/CKestrumException.h"

class CFtpConnection;
class CUpdateHooks;
class QWidget;

struct SUpdateLayout {
    // From the installation root (the folder above Container).
    explicit SUpdateLayout(const QString& clStrRoot);

    QString clStrRoot;
    QString clStrProgramFolder;   // Container
    QString clStrTempFolder;      // Temp/Update
    QString clStrRollback;        // Temp/Update/Rollback
    QString clStrRollbackNew;     // Temp/Update/Rollback_New
    QString clStrDownload;        // Temp/Update/Download: the files as served
    QString clStrJournal;         // Temp/Update/_journal.json
    QString clStrKeyFile;         // Container/UpdateKey.pub
};

// An update whose files and database were installed, but whose bookkeeping
// (the rollback folder, the recorded version) could not be finished.
class CUpdateUnfinishedException : public CKestrumException {
public:
    explicit CUpdateUnfinishedException(const CException& clCause)
        : CKestrumException(QStringLiteral("Das Online-Update wurde installiert, konnte aber nicht abgeschlossen werden."), clCause)
    {
    }
    BORVANE_EXCEPTION_CLASS(CUpdateUnfinishedException)
};

class CUpdateInstaller {
public:
    enum class EResult { eNothing, eInstalled, eSelfUpdate };

    CUpdateInstaller(const SUpdateLayout& clLayout, CUpdateHooks& clHooks, QWidget* pclParent);

    // Asks the server; throws with the failing step's message. The list
    // then holds the newer files; it is empty when its version is not above
    // the installed update number, whatever the files' versions say.
    void vCheck(CFtpConnection& clConnection, const QString& clStrInitialPath, int iInstalledVersion);
    CFileInfoList& clGetList() { return m_clList; }
    const QString& cStrGetHistory() const { return m_clStrHistory; }
    QString cStrGetListDate() const { return m_clStrListDate; }

    // Downloads and checks, then installs the checked list; the database
    // file is the open project database. Throws "Fehler während des
    // Online-Updates\r\nDas Update findet nicht statt." with the cause after
    // everything has been put back.
    EResult eRunUpdate(CFtpConnection& clConnection, const QString& clStrDatabaseFile, int iInstalledVersion,
                       const QDateTime& clInstalledDate);
    // The two halves of a run, so that nothing is closed for an update that
    // would be refused: the download checks every file against the signed
    // list and changes nothing of the installation (false: nothing to do);
    // the install then uses what was downloaded. Each throws as eRunUpdate.
    bool fDownload(CFtpConnection& clConnection);
    EResult eInstallDownloaded(const QString& clStrDatabaseFile, int iInstalledVersion, const QDateTime& clInstalledDate);
    // A download that will not be installed goes, and nothing of its run stays.
    void vDiscardDownload();
    // The program files fetched by a self-update, "<name>" each.
    const QStringList& clGetSelfUpdateFiles() const { return m_clStrArySelfUpdate; }

    // Restores the files of the last update from the rollback folder.
    // Throws "Abbruch beim rückgängig Machen des letzten Online-Updates" with the cause.
    void vRunRollback(const QString& clStrDatabaseFile, int iInstalledVersion);

    // Undoes a run that a crash cut off (its journal is still there); nothing without one.
    static void vUndoInterruptedRun(const SUpdateLayout& clLayout);

    // "Update", "Shuttler" and "Patchaid" as the list names them ("Update.exe",
    // "Shuttler.so", "libShuttler.so", …), without case.
    static int iFindProgramFile(const CFileInfoList& clList, const QString& clStrBaseName);

private:
    QByteArray baFetch(CFtpConnection& clConnection, const QString& clStrRemote, const QString& clStrLocal);
    void vInstall(const QString& clStrDatabaseFile, int iInstalledVersion, const QDateTime& clInstalledDate);
    void vSelfUpdate();
    void vDownloadAndCheck(CFtpConnection& clConnection);
    void vCallHook(const char* pszName, void* pvArgument, const QString& clStrFailure);
    void vWriteAddedList(const QList<int>& aiAdded) const;
    void vReplaceRollbackFolder() const;

    SUpdateLayout m_clLayout;
    CUpdateHooks& m_clHooks;
    QWidget* m_pclParent;
    CUpdateChecksums m_clChecksums;
    CFileInfoList m_clList;
    QString m_clStrRemoteFolder;
    QString m_clStrListDate;
    QString m_clStrHistory;
    QStringList m_clStrArySelfUpdate;
    bool m_fSelfUpdate = false;
};
