// Requester messages over the message channel.
#include "Portwarden/CChannelRequesterLink.h"

#include "Platform/System/CChannelFolder.h"
#include "Platform/System/CCodePage.h"
#include "Platform/System/CException.h"
#include "Platform/System/CMessageChannel.h"

#include <QFile>

bool CChannelRequesterLink::fIsWindow(std::uint64_t hWindow)
{
    return CMessageChannel::fIsWindow(quint32(hWindow));
}

bool CChannelRequesterLink::fIsGone(std::uint64_t hWindow)
{
    const auto hChannel = quint32(hWindow);
    QString clStrFolder;
    try {
        clStrFolder = CChannelFolder::clStrPath();
    } catch (const CFileException&) {
        // A check that cannot run says nothing, unless the folder went with the session.
        return CChannelFolder::fRuntimeFolderVanished();
    }
    // An endpoint that ended took its title with it; one whose process died
    // left a socket that nobody answers. A probe that found neither says nothing.
    if (!QFile::exists(CChannelFolder::clStrTitlePath(clStrFolder, hChannel)))
        return true;
    const CChannelFolder::EProbe eProbe = CChannelFolder::eProbe(CChannelFolder::clStrSocketPath(clStrFolder, hChannel));
    return eProbe == CChannelFolder::EProbe::eGone || eProbe == CChannelFolder::EProbe::eForeign;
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
