// Pagepeek, the small browser program of the preview: started by the preview
// view with "/w:<handle>" of its endpoint, it shows the pages the view asks
// for and ends when the view closes it or goes.
#include "Tools/Pagepeek/CBrowserApp.h"

#include "Platform/System/CMessageChannel.h"
#include "Platform/System/CQtGermanTranslations.h"

#include <QApplication>

#include <cstdio>

namespace {

bool fCanShowWindows()
{
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY")
           || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

// The ports above 80 that the web engine refuses unless told otherwise. The
// preview server takes the ports from 81 upwards as they come, so a page of
// the preview may be served on any of them.
constexpr const char* s_pszPreviewPorts =
    "87,95,101,102,103,104,109,110,111,113,115,117,119,123,135,137,139,143,161,179,389,427,465,512,513,514,515,"
    "526,530,531,532,540,548,554,556,563,587,601,636,989,990,993,995,1719,1720,1723,2049,3659,4045,5060,5061,"
    "6000,6566,6665,6666,6667,6668,6669,6697,10080";

void vAllowPreviewPorts()
{
    QByteArray baFlags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    baFlags += QByteArray(" --explicitly-allowed-ports=") + s_pszPreviewPorts;
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", baFlags.trimmed());
}

} // namespace

int main(int argc, char** argv)
{
    if (!fCanShowWindows()) {
        std::fputs("Pagepeek kann nicht starten: es ist keine Anzeige vorhanden (weder DISPLAY noch WAYLAND_DISPLAY "
                   "ist gesetzt) und keine Plattform angegeben (QT_QPA_PLATFORM, zum Beispiel offscreen).\n",
                   stderr);
        return 1;
    }
    QStringList clStrAryArguments;
    for (int i = 1; i < argc; ++i)
        clStrAryArguments.append(QString::fromLocal8Bit(argv[i]));
    const std::optional<std::uint32_t> ohOwner = BrowserProtocol::ohParseOwnerArgument(clStrAryArguments);
    if (!ohOwner) {
        std::fputs("Pagepeek: Aufruf: Pagepeek /w:<Fensternummer des Vorschaufensters>\n", stderr);
        return 2;
    }
    vAllowPreviewPorts();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication clApp(argc, argv);
    const CQtGermanTranslations clQtTexts;
    if (!CMessageChannel::fIsWindow(*ohOwner)) {
        std::fprintf(stderr, "Pagepeek: /w:%u nennt kein Fenster.\n", *ohOwner);
        return 2;
    }
    CBrowserApp clBrowser(*ohOwner, BrowserProtocol::ouiParseParentWindowArgument(clStrAryArguments).value_or(0));
    if (!clBrowser.fInitInstance())
        return 2;
    return QApplication::exec();
}
