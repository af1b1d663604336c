// The windows the picture tool draws. Each library with windows adds a file
// to its folder here (UiTools/, Tintkit/, Syntaxpane/ …) that registers one
// maker per window or dialog:
//
//   static const Screens::CScreenRegistration s_clMessageDialogScreen(
//       [](const Screens::SScreenFixture& clFixture) -> std::unique_ptr<QWidget> { … });
//
// The maker returns the window in a typical state, not yet shown; its
// objectName names the picture (<objectName>.png). Registration names are
// file-local and must be unique in the whole tool (unity build).
#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

namespace Screens {

// What a maker may use: the temporary installation root (BORVANE_INSTALL_ROOT)
// and a folder for fixture files of its own.
struct SScreenFixture {
    QString clStrInstallRoot;
    QString clStrScratchDir;
};

using MakeScreen = std::function<std::unique_ptr<QWidget>(const SScreenFixture&)>;

class CScreenRegistration {
public:
    explicit CScreenRegistration(MakeScreen fnMake);
};

const std::vector<MakeScreen>& vecRegisteredScreens();

// A pane as the program shows it: inside a main window, whose colour scheme it
// takes. The window is named after the pane and has its size.
std::unique_ptr<QWidget> pclInMainWindow(std::unique_ptr<QWidget> pclPane);

// A plug-in's dialog, whose id another module's dialog may share: its
// picture is named "<module>-<id>".
template <typename Window>
std::unique_ptr<Window> pclOfModule(const char* pszModule, std::unique_ptr<Window> pclWindow)
{
    pclWindow->setObjectName(QString::fromLatin1(pszModule) + u'-' + pclWindow->objectName());
    return pclWindow;
}

} // namespace Screens
