// The build-on-demand service: keeps the generated objects (document pages
// and the data files of data views) that are out of date, each under the
// request path by which the web server will ask for it, and regenerates one
// the moment it is asked for. The list outlives a program run in BOD.PER; the
// marker BOD.MRK says it changed after the last save, so that an unclean end
// rebuilds it at the next start. One instance per process (CDB::pcGetBOD).
#pragma once

#include "Applikationen/Kestrum/Datenbank/BOD/CBODPendingMap.h"
#include "Applikationen/Kestrum/Datenbank/DB/En_DbDataType.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>
#include <memory>

class CApplikationInterface;
class CBODStatusFile;
class CDaoDatabase;
class CDB;
class CKestrumPathHandler;

class CBOD {
public:
    // The path handler is kept and never consulted: the folders come from
    // the application interface's.
    explicit CBOD(CKestrumPathHandler* pclPathHandler);
    // Saves the status, then waits for the template watch loop to end.
    ~CBOD();
    CBOD(const CBOD&) = delete;
    CBOD& operator=(const CBOD&) = delete;

    // Binds the service and restores the pending list, or rebuilds it from
    // every document and data view when the last run ended uncleanly or its
    // status file is damaged.
    void vInit(CDaoDatabase* pclDatabase, CApplikationInterface* pclApplicationInterface);
    // Forgets the database and interface, for an application that goes
    // before the service: nothing is left pointing at it, nothing is built
    // any more, and the pending list stays for the save at the end.
    void vRelease();
    // Marks one object out of date under one key: the path itself with a
    // presentation id of -1, else "/" + the presentation's Destination + "/" + path.
    void vDefine(const QString& clStrPath, En_DbDataType eTableId, long lId, long lPresentationId);
    // The object a request asks for, if it is pending ("/<Destination>" alone:
    // that presentation's pending objects). Its entries go before the build.
    void vEnsureUptodate(const QString& clStrRequestPath);
    // One document (any table id but 14) or data view (14), if it is pending;
    // its entries go after the build, so a failed build stays pending.
    void vEnsureUptodate(En_DbDataType eTableId, long lId);
    // The pending documents of the presentation and every pending data view.
    void vEnsureUptodate(long lPresentationId);
    // The same for every presentation in turn.
    void vEnsureUptodate();

    CApplikationInterface* pcGetApplicationInterface() const { return m_pclApplicationInterface; }
    const CBODStatusFile::Map& clGetPending() const { return m_clPending.clGetMap(); }

    // Thread procedure of the template watch loop (no deliverable starts it).
    static unsigned StartDirectoryWatchProcess(void* pvService);
    // Stores the modification times of changed template files in their
    // records, until the service goes.
    void vStartDirectoryWatchProcess();

private:
    // Released, or never bound: nothing can be built, so everything stays pending.
    bool fReleased() const { return m_pclDatabase == nullptr; }
    void vSaveBODStatus();
    void vRestoreBODStatus();
    void vRebuild();
    void vSetPersistentBODFlag(bool fSet);
    bool bGetPersistentBODFlag() const;
    QString cStrPresentationIdToPath(long lPresentationId);
    long lPresentationPathToId(const QString& clStrPath);
    void vEqualizeTemplateLastWriteDate();
    // The records of the table that satisfy the condition, null without a class.
    std::unique_ptr<CDB> pclSelect(En_DbDataType eTableId, const QString& clStrCondition, bool fReadOnly);
    // Builds the selected documents or data views through their record class.
    void vBuild(En_DbDataType eTableId, const QString& clStrCondition);
    void vBuild(std::uint32_t dwValue);

    CDaoDatabase* m_pclDatabase = nullptr;
    CApplikationInterface* m_pclApplicationInterface = nullptr;
    CKestrumPathHandler* m_pclPathHandler;
    QString m_clStrTemplateDirectory;
    std::unique_ptr<CBODStatusFile> m_pclStatusFiles;
    CBODPendingMap m_clPending;
    // Whether BOD.MRK is known to exist, so a change after a save marks the
    // list once instead of testing the file on every change.
    bool m_fMarkerSet = false;
    QStringList m_clStrAryPresentationPaths;
    QList<long> m_alPresentationIds;
    std::atomic<bool> m_fKeepWatching{true};
    std::atomic<bool> m_fWatchLoopRunning{false};
};
