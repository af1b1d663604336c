// The running processes and the files they have loaded, read from /proc: a
// process's modules are the files it has mapped with an executable segment
// (the program, its shared libraries and the plug-ins it loaded).
#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

class CModuleEnumerator {
public:
    // Process id as "%u" → name of its program file, for every process this
    // user may look at; false when /proc cannot be read.
    bool fGetProcessList(QMap<QString, QString>& clMapProcesses) const;
    // The full paths of the process's modules (0: this process), each once,
    // sorted; false when none could be read.
    bool fGetProcessModules(unsigned uiProcessId, QStringList& clStrAryModules) const;
    // The first process of the map that has loaded the file (compared by
    // canonical path), as the only entry of the out map; false when none has.
    bool fFindProcessesWithModule(const QString& clStrFile, const QMap<QString, QString>& clMapProcesses,
                                  QMap<QString, QString>& clMapFound) const;
    // That process's id, 0 when none has loaded the file.
    unsigned dwGetProcessIdWithModule(const QString& clStrFile, const QMap<QString, QString>& clMapProcesses) const;
    // The full path of the process's program file; empty when unknown.
    QString cStrGetProcessExecutable(unsigned uiProcessId) const;
};
