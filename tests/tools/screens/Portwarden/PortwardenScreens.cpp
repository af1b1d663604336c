// Pictures of the preview server's windows: the two questions of the root
// folder check, with a folder that is missing and with a path that is a file.
#include "tools/screens/ScreenRegistry.h"

#include "Portwarden/Dialoge/CHttpRootFolderCheck.h"

#include <QDir>

namespace {

const Screens::CScreenRegistration s_clRootFolderMissingScreen([](const Screens::SScreenFixture& clFixture) -> std::unique_ptr<QWidget> {
    return std::make_unique<CHttpRootFolderDlg>(CHttpRootFolderDlg::MissingFolder,
                                                QDir(clFixture.clStrScratchDir).filePath(QStringLiteral("Präsentationen")));
});

const Screens::CScreenRegistration s_clRootFolderNoFolderScreen([](const Screens::SScreenFixture& clFixture) -> std::unique_ptr<QWidget> {
    return std::make_unique<CHttpRootFolderDlg>(CHttpRootFolderDlg::NotAFolder,
                                                QDir(clFixture.clStrScratchDir).filePath(QStringLiteral("index.htm")));
});

} // namespace
