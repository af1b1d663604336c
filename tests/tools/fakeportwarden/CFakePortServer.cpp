// The fake server's answers to port requests and releases.
#include "tools/fakeportwarden/CFakePortServer.h"

#include "Platform/System/CMessageChannel.h"

CFakePortServer::CFakePortServer()
    : m_clWindow(QStringLiteral("Borvane WebServer       \u00A0\"test\" auf 127.0.0.1 mit 0 aktiven Port(s)"))
{
    m_clWindow.vSetHandler([this](const CChannelMessage& clMessage) { return clHandle(clMessage); });
}

CChannelAnswer CFakePortServer::clHandle(const CChannelMessage& clMessage)
{
    if (clMessage.uiMessage == 1035) {
        m_auiReleases.append(unsigned(clMessage.lParam));
        m_setOpen.remove(unsigned(clMessage.lParam));
        if (m_fnLog)
            m_fnLog("release " + QByteArray::number(clMessage.lParam));
        if (m_setOpen.isEmpty() && m_fnLastReleased)
            m_fnLastReleased();
        return {0, {}};
    }
    if (clMessage.uiMessage == WM_COPYDATA && m_fnBeforeRequest)
        m_fnBeforeRequest();
    CRequest clRequest;
    if (clMessage.uiMessage != WM_COPYDATA || clMessage.dwData != 1034 || !clRequest.clRecord.fFromBytes(clMessage.baData))
        return {0, {}};
    clRequest.hRequester = quint32(clMessage.wParam);
    if (m_fRefuse) {
        CChannelMessage clKill;
        clKill.uiMessage = 1104;
        CMessageChannel::clSendMessage(clRequest.hRequester, clKill, 5000);
    } else {
        clRequest.uiAnswer = uiOpen(clRequest.clRecord.m_uiPortId);
    }
    m_aclRequests.append(clRequest);
    if (m_fnLog)
        m_fnLog("request " + QByteArray::number(clRequest.uiAnswer) + ' ' + clRequest.clRecord.m_clStrName.cStrGet().toUtf8());
    return {clRequest.uiAnswer, {}};
}

unsigned CFakePortServer::uiOpen(unsigned uiWanted)
{
    unsigned uiCandidate = uiWanted != 0 ? uiWanted : m_uiLastAutomatic + 1;
    for (int i = 0; i < 100; ++i, ++uiCandidate) {
        if (m_setOpen.contains(uiCandidate) || m_setTaken.contains(uiCandidate))
            continue;
        m_setOpen.insert(uiCandidate);
        if (uiCandidate != uiWanted)
            m_uiLastAutomatic = uiCandidate;
        return uiCandidate;
    }
    return 0;
}
