#include "bench/navigation/NavigationBenchTiming.h"

#include "Applikationen/Kestrum/Applikation/TreeView/CTrCtrlNavigation.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>

#include <algorithm>

double dTimedDownStep(CTrCtrlNavigation& clTree)
{
    QElapsedTimer clTimer;
    clTimer.start();
    QKeyEvent clPress(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(&clTree, &clPress);
    QKeyEvent clRelease(QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(&clTree, &clRelease);
    QApplication::processEvents();
    clTree.viewport()->repaint();
    return static_cast<double>(clTimer.nsecsElapsed()) / 1e6;
}

double dMedianMs(std::vector<double> adTimes)
{
    if (adTimes.empty())
        return 0;
    std::nth_element(adTimes.begin(), adTimes.begin() + adTimes.size() / 2, adTimes.end());
    return adTimes[adTimes.size() / 2];
}
