// portctl as the application the web-server link serves: its own window on
// the message channel, which answers the server's messages, and a module path
// beside the server program, so the link starts that server when none runs.
#pragma once

#include "Applikationen/Kestrum/Applikation/Registry/CDefaultSettings.h"
#include "Applikationen/Kestrum/Applikation/WebServerHandler/CWebServerLinkHost.h"
#include "Platform/System/CChannelEndpoint.h"

class CPortctlHost : public CWebServerLinkHost {
public:
    CPortctlHost(const QString& clStrServerFolder, char cKind);

    CSettingsInterface& clGetSettings() override { return m_clSettings; }
    QString cStrGetModulePath() override;
    QString cStrGetHelpDirectory() override { return {}; }
    QString cStrGetDocumentDirectory() override { return {}; }
    QString cStrGetResourceDirectory() override { return {}; }
    QString cStrGetTemplateDirectory() override { return {}; }
    QString cStrGetSdbDirectory() override { return {}; }
    std::uint32_t hGetMainWindow() override { return m_clWindow.hWnd(); }
    int iAddStatusField(int, int, int, void*) override { return 0; }
    void vSetStatusFieldText(int, const QString&) override {}
    void vRemoveStatusField(int) override {}

private:
    // Writes every path the server wants up to date on a line of its own and answers 1.
    CChannelAnswer clHandle(const CChannelMessage& clMessage);

    QString m_clStrServerFolder;
    CDefaultSettings m_clSettings;
    CChannelEndpoint m_clWindow;
};
