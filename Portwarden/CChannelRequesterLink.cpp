// Requester messages over the message channel.
#include "Portwarden/CChannelRequesterLink.h"

#include "Platform/System/CCodePage.h"
#include "Platform/System/CMessageChannel.h"

bool CChannelRequesterLink::fIsWindow(std::uint64_t hWindow)
{
    return CMessageChannel::fIsWindow(quint32(hWindow));
}

void CChannelRequesterLink::vKillSplashScreen(std::uint64_t hWindow)
{
    CChannelMessage clMessage;
    clMessage.uiMessage = s_uiKillSplashScreen;
    CMessageChannel::clSendMessage(quint32(hWindow), clMessage, 5000);
}

void CChannelRequesterLink::vEnsureUptodate(std::uint64_t hWindow, const QString& clStrPath,
                                            std::function<void()> fnDone)
{
    CChannelMessage clMessage;
    clMessage.uiMessage = WM_COPYDATA;
    clMessage.wParam = 0;
    clMessage.dwData = s_uiEnsureUptodate;
    clMessage.baData = CCodePage::baToAnsi(clStrPath) + '\0';
    // Whatever the requester answers, or when it cannot answer, the request goes on.
    CMessageChannel::vSendMessageAsync(quint32(hWindow), clMessage, s_iEnsureTimeoutMs, this,
                                       [fnDone = std::move(fnDone)](const CChannelReply&) { fnDone(); });
}
