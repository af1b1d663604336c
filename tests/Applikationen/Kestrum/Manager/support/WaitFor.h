// Processes events until the condition holds (at most a few seconds); the
// condition's result.
#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>

template <class Condition>
bool fWaitFor(Condition&& fnCondition)
{
    QDeadlineTimer clDeadline(10000);
    while (!fnCondition() && !clDeadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    return fnCondition();
}
