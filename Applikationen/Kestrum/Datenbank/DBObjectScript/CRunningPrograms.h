// The watchers of programs the user started that outlive their owner: each
// lives until its program has ended and is then deleted, and until then it
// is listed here. A watcher whose program outlives the application is never
// deleted, since deleting a process object ends its program; the list keeps
// it reachable for the process's whole life.
#pragma once

class QObject;
class QProcess;

class CRunningPrograms {
public:
    // Keeps the watcher until the process has finished, then deletes it later.
    static void vKeepUntilFinished(QProcess& clProcess, QObject* pclWatcher);
};
