// Ends the event loop on SIGTERM or SIGINT, so that what follows exec() (the
// release of the port) still runs.
#pragma once

#include <QObject>

class QSocketNotifier;

class CQuitOnSignal : public QObject {
    Q_OBJECT
public:
    CQuitOnSignal();
    ~CQuitOnSignal() override;

private:
    QSocketNotifier* m_pclNotifier = nullptr;
};
