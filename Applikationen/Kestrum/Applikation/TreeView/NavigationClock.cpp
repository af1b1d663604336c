#include "Applikationen/Kestrum/Applikation/TreeView/NavigationClock.h"

#include <QElapsedTimer>

qint64 NavigationClock::iNowMs()
{
    static const QElapsedTimer s_clStarted = [] {
        QElapsedTimer clTimer;
        clTimer.start();
        return clTimer;
    }();
    return s_clStarted.elapsed();
}
