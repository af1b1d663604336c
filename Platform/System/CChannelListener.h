// The listening local socket of a channel endpoint. QLocalServer closes
// itself, and removes its socket file, when one of its accepts fails, and so
// the first time its process runs out of descriptors: the window would be
// gone for good. This listener keeps listening instead. Connections that
// arrive while no descriptor is free are closed at once with the process's
// reserved descriptor (CDescriptorReserve), so their senders fail without
// waiting for their time-out; the first connection after descriptors are
// free again is taken as usual.
#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QSocketNotifier;

class CChannelListener : public QObject {
    Q_OBJECT
public:
    // Gets each connection taken; the descriptor is the receiver's from then on.
    using Accepted = std::function<void(int iSocket)>;

    // Binds the socket file (mode 0600) and listens. Throws CFileException when
    // the socket cannot be set up.
    CChannelListener(const QString& clStrPath, Accepted fnAccepted, QObject* pclParent = nullptr);
    // Stops listening; the socket file stays for its owner to remove.
    ~CChannelListener() override;

private:
    void vOnReadable();
    void vPauseAccepting();

    Accepted m_fnAccepted;
    int m_iSocket = -1;
    QSocketNotifier* m_pclNotifier = nullptr;
};
