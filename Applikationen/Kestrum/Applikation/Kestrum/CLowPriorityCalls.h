// Calls run from the event loop behind everything already queued: the events
// of normal priority and the low-priority ones posted before them, among
// which are the paint requests of a window that has just been shown. Calls
// still pending when the object goes are dropped with it.
#pragma once

#include <QObject>

#include <functional>

class CLowPriorityCalls : public QObject {
public:
    void vPost(std::function<void()> fnCall);

protected:
    bool event(QEvent* pclEvent) override;
};
