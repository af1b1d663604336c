// portctl serve --kind P --root DIR [--root DIR ...] [--port N] [--listing] [--cgi] [--server-folder DIR]
//
// Asks the preview server (started when it does not run) for a port of the
// kind with the given root folders, prints the port on the first line, then
// every path the server asks it to bring up to date on a line of its own, and
// releases the port when it ends (SIGTERM, SIGINT). The server program is
// "Portwarden" in the server folder (the staged one unless told otherwise).
// --listing answers folders without a default document with a listing; --cgi
// is accepted for the tests' command lines, the server runs programs on POST
// in any case.
#include "CPortctlHost.h"
#include "CQuitOnSignal.h"

#include "Applikationen/Kestrum/Applikation/Module/KestrumModule.h"
#include "Applikationen/Kestrum/Applikation/WebServerHandler/CWebServerHandler.h"
#include "BasicTools/CScriptedInteraction.h"
#include "Platform/System/CException.h"
#include "Platform/System/CMessageChannel.h"
#include "Portwarden/WebServer/CPortParameterInterface.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

namespace {

int iUsage(const QString& clStrError)
{
    std::fprintf(stderr, "portctl: %s\nAufruf: portctl serve --kind P|T|R|H --root DIR [--root DIR ...] "
                         "[--port N] [--listing] [--cgi] [--server-folder ORDNER]\n",
                 clStrError.toUtf8().constData());
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication clApp(argc, argv);
    // The application library ends before the application object does.
    const CKestrumModuleExit clModuleExit;
    QCommandLineParser clParser;
    const QCommandLineOption clKind(QStringLiteral("kind"), QString(), QStringLiteral("P|T|R|H"));
    const QCommandLineOption clRoot(QStringLiteral("root"), QString(), QStringLiteral("DIR"));
    const QCommandLineOption clPort(QStringLiteral("port"), QString(), QStringLiteral("N"), QStringLiteral("0"));
    const QCommandLineOption clListing(QStringLiteral("listing"));
    const QCommandLineOption clCgi(QStringLiteral("cgi"));
    const QCommandLineOption clServer(QStringLiteral("server-folder"), QString(), QStringLiteral("ORDNER"),
                                      QStringLiteral(BORVANE_STAGED_SERVER_FOLDER));
    clParser.addOptions({clKind, clRoot, clPort, clListing, clCgi, clServer});
    clParser.addPositionalArgument(QStringLiteral("serve"), QString());
    if (!clParser.parse(clApp.arguments()))
        return iUsage(clParser.errorText());
    if (clParser.positionalArguments() != QStringList{QStringLiteral("serve")})
        return iUsage(QStringLiteral("nur der Befehl serve ist bekannt"));
    const QString clStrKind = clParser.value(clKind);
    if (clStrKind.size() != 1 || !QStringLiteral("PTRH").contains(clStrKind))
        return iUsage(QStringLiteral("--kind muss P, T, R oder H sein"));
    bool fPortOk = false;
    const unsigned uiPort = clParser.value(clPort).toUInt(&fPortOk);
    if (!fPortOk || uiPort > 0xFFFF)
        return iUsage(QStringLiteral("--port muss eine Portnummer sein"));
    if (clParser.values(clRoot).isEmpty())
        return iUsage(QStringLiteral("mindestens ein --root fehlt"));

    // Reports go to standard error instead of dialogs.
    CScriptedInteraction clInteraction;
    const char cKind = clStrKind.at(0).toLatin1();
    CPortctlHost clHost(clParser.value(clServer), cKind);
    CWebServerHandler clLink;
    clLink.vInit(nullptr, &clHost);

    CPortParameterInterface clRecord;
    clRecord.m_clStrName.vSet(clLink.cStrGetPortName(cKind));
    for (const QString& clStrRoot : clParser.values(clRoot))
        if (!clRecord.m_clStrAryRootDirectorys.fAdd(clStrRoot))
            return iUsage(QStringLiteral("höchstens neun Stammordner, jeder kürzer als 260 Zeichen"));
    clRecord.m_uiPortId = uiPort;
    clRecord.m_fFolderListing = clParser.isSet(clListing) ? 1 : 0;
    clRecord.m_fListingIcons = clRecord.m_fFolderListing;
    const long lPort = clLink.lSendPortRequest(clRecord);
    for (const CScriptedInteraction::Report& clReport : clInteraction.m_aclReports)
        std::fprintf(stderr, "portctl: %s\n", clReport.clStrText.toUtf8().constData());
    std::printf("%ld\n", lPort);
    std::fflush(stdout);
    if (lPort == 0)
        return 1;

    const CQuitOnSignal clQuit;
    clApp.exec();

    CChannelMessage clRelease;
    clRelease.uiMessage = CWebServerHandler::WM_RELEASEPORT;
    clRelease.lParam = lPort;
    try {
        CMessageChannel::clSendMessage(CMessageChannel::hFindWindowContaining(QStringLiteral("BORVANE WEBSERVER")),
                                       clRelease, CWebServerHandler::s_iReleaseTimeoutMs);
    } catch (const CException& e) {
        std::fprintf(stderr, "portctl: %s\n", e.what());
        return 1;
    }
    return 0;
}
