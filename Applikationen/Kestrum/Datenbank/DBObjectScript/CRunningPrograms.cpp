#include "Applikationen/Kestrum/Datenbank/DBObjectScript/CRunningPrograms.h"

#include <QProcess>
#include <QSet>

namespace {

// Never destroyed: watchers may still be listed when the statics go.
QSet<QObject*>& clWatchers()
{
    static auto* s_pclWatchers = new QSet<QObject*>;
    return *s_pclWatchers;
}

} // namespace

void CRunningPrograms::vKeepUntilFinished(QProcess& clProcess, QObject* pclWatcher)
{
    clWatchers().insert(pclWatcher);
    QObject::connect(&clProcess, &QProcess::finished, pclWatcher, [pclWatcher] {
        clWatchers().remove(pclWatcher);
        pclWatcher->deleteLater();
    });
}
