/*
 * Hands key presses that BrowserProtocol counts as container keys to the sink and consumes them by
 * returning true; other events, key releases included, go on to their receiver.
 */
#include "Tools/Pagepeek/CContainerKeyFilter.h"

#include "Applikationen/Kestrum/Manager/PreView/BrowserProtocol.h"

#include <QKeyEvent>

CContainerKeyFilter::CContainerKeyFilter(FnKeySink fnSink, QObject* pclParent)
    : QObject(pclParent), m_fnSink(std::move(fnSink))
{
}

bool CContainerKeyFilter::eventFilter(QObject*, QEvent* pclEvent)
{
    if (pclEvent->type() != QEvent::KeyPress)
        return false;
    const QKeyCombination clKey = static_cast<QKeyEvent*>(pclEvent)->keyCombination();
    if (!BrowserProtocol::fIsContainerKey(clKey))
        return false;
    m_fnSink(clKey);
    return true;
}
