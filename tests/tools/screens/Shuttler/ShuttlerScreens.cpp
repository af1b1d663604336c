// The picture of the file copier's progress dialog after a run of one file.
#include "tools/screens/ScreenRegistry.h"

#include "BasicTools/CFileInfoList.h"
#include "Controls/Shuttler/CFileToShuttler.h"
#include "Controls/Shuttler/CShuttlerDlg.h"

#include <QDir>
#include <QFile>

namespace {

// The copier outlives every dialog of the tool.
struct SShuttlerScreenRun {
    // The list must stay declared before the copier: members are built in this order, and the
    // copier takes the list's address while it is being built.
    CFileInfoList clList;
    CFileToShuttler clCopier{&clList};
};

const Screens::CScreenRegistration s_clShuttlerDlgScreen([](const Screens::SScreenFixture& clFixture) -> std::unique_ptr<QWidget> {
    // Built on the first call and kept after the lambda returns, because the returned dialog is
    // handed this copier. A second call gets the same pair with its old contents.
    static SShuttlerScreenRun s_clRun;
    const QString clStrSource = clFixture.clStrScratchDir + QStringLiteral("/Quelle");
    const QString clStrTarget = clFixture.clStrScratchDir + QStringLiteral("/Ziel");
    QDir().mkpath(clStrSource);
    QDir().mkpath(clStrTarget);
    QFile clFile(clStrSource + QStringLiteral("/Kestrum.so"));
    clFile.open(QIODevice::WriteOnly);
    // 300 * 1024 gives a source file of 307200 bytes, each of them the letter k.
    clFile.write(QByteArray(300 * 1024, 'k'));
    clFile.close();
    // The list is static, so without clearing it a repeated call would add Kestrum.so a second
    // time.
    s_clRun.clList.vClear();
    s_clRun.clList.vAddFile(clStrSource, QStringLiteral(".\\"), QStringLiteral("Kestrum.so"));
    s_clRun.clCopier.vSetSrcPath(clStrSource, true);
    s_clRun.clCopier.vSetDestPath(clStrTarget, true);
    return std::make_unique<CShuttlerDlg>(s_clRun.clCopier, QStringLiteral("Übertrage für Online-Update benötigte Dateien"),
                                          nullptr);
});

} // namespace
