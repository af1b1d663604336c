// portctl's window: the server's 1036 paths go to standard output, its 1104 to standard error.
#include "CPortctlHost.h"

#include "Applikationen/Kestrum/Applikation/WebServerHandler/CWebServerHandler.h"
#include "Platform/System/CCodePage.h"

#include <QFileInfo>

#include <cstdio>

// Gives portctl a window on the message channel whose incoming messages all go to clHandle, while
// the link reads paths and the window handle through the overridden getters. The handler captures
// this, so the object must stay at its address.
CPortctlHost::CPortctlHost(const QString& clStrServerFolder, char cKind)
    : m_clStrServerFolder(clStrServerFolder), m_clWindow(QStringLiteral("portctl %1").arg(QLatin1Char(cKind)))
{
    m_clWindow.vSetHandler([this](const CChannelMessage& clMessage) { return clHandle(clMessage); });
}

QString CPortctlHost::cStrGetModulePath()
{
    // The link starts the program named Portwarden beside the module.
    return QFileInfo(m_clStrServerFolder).absoluteFilePath() + QStringLiteral("/portctl");
}

CChannelAnswer CPortctlHost::clHandle(const CChannelMessage& clMessage)
{
    if (clMessage.uiMessage == WM_COPYDATA && clMessage.dwData == CWebServerHandler::WM_EnsureUptodate) {
        const QByteArray& ba = clMessage.baData;
        // The payload may or may not end in a zero byte; qstrnlen stops at the first zero or at
        // the end of the data.
        const QString clStrPath = CCodePage::clStrFromAnsi(ba.constData(), qstrnlen(ba.constData(), size_t(ba.size())));
        std::printf("%s\n", clStrPath.toUtf8().constData());
        // Without the flush a reader on a pipe would get the path only when the buffer fills.
        std::fflush(stdout);
        return {1, {}};
    }
    if (clMessage.uiMessage == CWebServerHandler::WM_KILL_SPLASHSCREEN)
        std::fprintf(stderr, "portctl: der Server konnte den Port nicht öffnen (1104)\n");
    return {0, {}};
}
