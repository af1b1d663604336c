// The channel test peer: "ChannelPeer <title>" registers an endpoint with that
// title, prints its handle on a line of its own and serves until it is killed.
#include "ChannelPeer.h"

#include "Platform/System/CChannelEndpoint.h"
#include "Platform/System/CMessageChannel.h"

#include <QCoreApplication>
#include <QStringList>
#include <QThread>

#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv)
{
    QCoreApplication clApp(argc, argv);
    if (argc < 2)
        return 2;
    CChannelEndpoint clEndpoint(QString::fromUtf8(argv[1]));
    QStringList clRemembered;
    clEndpoint.vSetHandler([&](const CChannelMessage& clMessage) -> CChannelAnswer {
        using namespace ChannelPeer;
        const auto hFrom = quint32(clMessage.wParam);
        switch (clMessage.uiMessage) {
        case WM_COPYDATA:
            return {qint64(clMessage.dwData) + clMessage.baData.size(), clMessage.baData.toUpper()};
        case s_uiEcho:
            return {clMessage.lParam * 2, "echo:" + clMessage.baData};
        case s_uiAskBack: {
            CChannelMessage clBack;
            clBack.uiMessage = s_uiCallBack;
            clBack.lParam = clMessage.lParam;
            return {CMessageChannel::clSendMessage(hFrom, clBack).lResult + 1000, {}};
        }
        case s_uiHang:
            QThread::sleep(3600);
            return {};
        case s_uiDie:
            ::_exit(3);
        case s_uiRemember:
            clRemembered.append(QString::number(clMessage.lParam));
            return {};
        case s_uiRecall:
            return {clRemembered.size(), clRemembered.join(QLatin1Char(',')).toUtf8()};
        case s_uiPostThenAskBack: {
            CChannelMessage clPosted;
            clPosted.uiMessage = s_uiPostedBack;
            CMessageChannel::fPostMessage(hFrom, clPosted);
            CChannelMessage clBack;
            clBack.uiMessage = s_uiCallBack;
            return {CMessageChannel::clSendMessage(hFrom, clBack).lResult, {}};
        }
        default:
            return {-1, {}};
        }
    });
    std::printf("%u\n", clEndpoint.hWnd());
    std::fflush(stdout);
    return clApp.exec();
}
