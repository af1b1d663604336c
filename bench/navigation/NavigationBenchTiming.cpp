/*
 * Sends a synthetic Down key press and release straight to the tree and times everything up to the
 * finished repaint.
 */
#include "bench/navigation/NavigationBenchTiming.h"

#include "Applikationen/Kestrum/Applikation/TreeView/CTrCtrlNavigation.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>

double dTimedDownStep(CTrCtrlNavigation& clTree)
{
    QElapsedTimer clTimer;
    clTimer.start();
    QKeyEvent clPress(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(&clTree, &clPress);
    QKeyEvent clRelease(QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(&clTree, &clRelease);
    QApplication::processEvents();
    // repaint() draws at once, so the drawing falls inside the measured time.
    clTree.viewport()->repaint();
    return static_cast<double>(clTimer.nsecsElapsed()) / 1e9;
}
