// One clock for the time limits of every connection: a connection sets or
// clears its own deadline (a request that takes too long, an answer the
// client does not read, a lingering close) and the watch, ticking only while
// some deadline is set (and one tick beyond), tells it when the deadline has
// passed. A limit fires at most one tick late; setting and clearing cost no
// call to the event loop.
#pragma once

#include <QObject>
#include <QTimer>

#include <vector>

class CTimeLimitWatch;

// What a watch can tell that its time is up.
class CTimeLimited {
public:
    virtual ~CTimeLimited() = default;
    virtual void vOnTimeLimit() = 0;

private:
    friend class CTimeLimitWatch;
    qint64 m_iDeadlineMs = 0;
    std::size_t m_uiSlot = s_uiNoSlot;
    static constexpr std::size_t s_uiNoSlot = std::size_t(-1);
};

class CTimeLimitWatch : public QObject {
    Q_OBJECT
public:
    explicit CTimeLimitWatch(QObject* pclParent = nullptr);

    // (Re)starts the target's limit: it is told once iMs from now unless cleared or set again.
    void vSet(CTimeLimited& clTarget, int iMs);
    void vClear(CTimeLimited& clTarget);
    bool fIsSet(const CTimeLimited& clTarget) const { return clTarget.m_uiSlot != CTimeLimited::s_uiNoSlot; }
    // How many limits are running.
    int iGetWatchedCount() const { return int(m_aclWatched.size()); }

private:
    void vTick();
    static qint64 iNowMs();

    static constexpr int s_iTickMs = 50;

    std::vector<CTimeLimited*> m_aclWatched;
    QTimer m_clTick;
};
