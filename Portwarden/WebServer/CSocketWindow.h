// Where the socket events of the server's listeners and connections come
// from: one kernel event set holds every socket, and the main thread's event
// loop watches that set through one notifier. A socket's owner is told of
// readiness on the main thread, one event at a time, as the server's design
// wants; no socket needs an object or timer of the event loop of its own.
#pragma once

#include <QObject>
#include <QPointer>
#include <QSocketNotifier>

#include <cstdint>
#include <vector>

// The owner of a watched socket.
class CSocketEventTarget {
public:
    virtual ~CSocketEventTarget() = default;
    // The socket can be read (or has ended) or written, as the watch asked; fError when it failed.
    virtual void vOnSocketEvent(bool fReadable, bool fWritable, bool fError) = 0;
};

class CSocketWindow : public QObject {
    Q_OBJECT
public:
    explicit CSocketWindow(QObject* pclParent = nullptr);
    ~CSocketWindow() override;

    // Watches the socket for reading and, with fWrite, for writing. False when
    // the kernel refuses (the socket cannot be served).
    bool fWatch(int iSocket, CSocketEventTarget* pclTarget, bool fRead, bool fWrite);
    // Changes what is watched for a watched socket.
    void vChange(int iSocket, CSocketEventTarget* pclTarget, bool fRead, bool fWrite);
    // Stops watching; call before the socket is closed. Events of this round
    // that are still due to the target are not delivered.
    void vForget(int iSocket, CSocketEventTarget* pclTarget);
    // Deletes the object when the events of this round have been delivered
    // (outside a round, as the event loop's deferred deletion does); cheaper
    // than a posted deletion for every connection.
    void vDeleteLater(QObject* pclObject);

private:
    void vDispatch();

    static constexpr int s_iBatch = 64;

    // A round of events being delivered (rounds nest when a report opens a
    // dialog with its own event loop), so that a forgotten target gets none of it.
    struct Round {
        struct epoll_event* pEvents;
        int iCount;
        Round* pOuter;
        bool fWindowGone = false;   // a target's report ended the window inside the round
    };

    int m_iEventSet;
    QSocketNotifier m_clNotifier;
    Round* m_pRound = nullptr;
    std::vector<QPointer<QObject>> m_aclDoomed;
};
