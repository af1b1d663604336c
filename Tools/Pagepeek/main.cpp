// Pagepeek, the small browser program of the preview: started by the preview
// view with "/w:<handle>" of its endpoint, it shows the pages the view asks
// for and ends when the view closes it or goes.
#include "Tools/Pagepeek/CBrowserApp.h"

#include "Platform/System/CMessageChannel.h"

#include <QApplication>

#include <cstdio>

namespace {

bool fCanShowWindows()
{
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY")
           || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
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
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication clApp(argc, argv);
    if (!CMessageChannel::fIsWindow(*ohOwner)) {
        std::fprintf(stderr, "Pagepeek: /w:%u nennt kein Fenster.\n", *ohOwner);
        return 2;
    }
    CBrowserApp clBrowser(*ohOwner);
    if (!clBrowser.fInitInstance())
        return 2;
    return QApplication::exec();
}
