#include "Applikationen/Kestrum/Applikation/Kestrum/CLowPriorityCalls.h"

#include <QCoreApplication>
#include <QEvent>

namespace {

const QEvent::Type s_eCallEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

class CCallEvent : public QEvent {
public:
    explicit CCallEvent(std::function<void()> fnCall) : QEvent(s_eCallEvent), m_fnCall(std::move(fnCall)) {}

    std::function<void()> m_fnCall;
};

} // namespace

void CLowPriorityCalls::vPost(std::function<void()> fnCall)
{
    QCoreApplication::postEvent(this, new CCallEvent(std::move(fnCall)), Qt::LowEventPriority);
}

bool CLowPriorityCalls::event(QEvent* pclEvent)
{
    if (pclEvent->type() != s_eCallEvent)
        return QObject::event(pclEvent);
    static_cast<CCallEvent*>(pclEvent)->m_fnCall();
    return true;
}
