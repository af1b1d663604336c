// The pictures of the update program's dialogs: the main dialog over an
// installation with the update hooks, the details of an update of three
// files, and the proxy settings.
#include "tools/screens/ScreenRegistry.h"

#include "BasicTools/CFileInfoList.h"
#include "Update/Program/CProxySettingsDlg.h"
#include "Update/Program/CUpdateDetailsDlg.h"
#include "Update/Program/CUpdateDlg.h"

#include <QDir>
#include <QFile>

namespace {

const Screens::CScreenRegistration s_clUpdateDlgScreen([](const Screens::SScreenFixture& clFixture) -> std::unique_ptr<QWidget> {
    const QString clStrShared = clFixture.clStrInstallRoot + QStringLiteral("/SharedDll");
    QDir().mkpath(clStrShared);
    // The hooks have to be in SharedDll before the dialog is constructed over the root.
    // QFile::copy does not overwrite, so a file already there under that name stays as it is.
    QFile::copy(QStringLiteral(SCREENS_PATCHAID_LIBRARY), clStrShared + QStringLiteral("/Patchaid.so"));
    QFile::copy(QStringLiteral(SCREENS_DB_LIBRARY), clStrShared + QStringLiteral("/libDB.so"));
    return std::make_unique<CUpdateDlg>(clFixture.clStrInstallRoot);
});

const Screens::CScreenRegistration s_clUpdateDetailsScreen([](const Screens::SScreenFixture& clFixture) -> std::unique_ptr<QWidget> {
    // Static, so that the list outlives the returned dialog whether the dialog keeps a reference
    // or a copy.
    static CFileInfoList s_clList;
    const QString clStrList = clFixture.clStrScratchDir + QStringLiteral("/_update.inf");
    QFile clFile(clStrList);
    clFile.open(QIODevice::WriteOnly);
    // DateiAnzahl must agree with the number of FileInfo sections, which count from 0: three
    // files, FileInfo0 to FileInfo2.
    clFile.write("[UpdateInfo]\r\nVersion=7\r\nDateiAnzahl=3\r\nDatum=20261201120000\r\n"
                 "[FileInfo0]\r\nPfad=..\\SharedDll\r\nName=Patchaid.so\r\nVersion=2.0.0.0\r\nDatum=20261130100000\r\nGroesse=81234\r\nComprGroesse=30211\r\n"
                 "[FileInfo1]\r\nPfad=..\\SharedDll\r\nName=libDB.so\r\nVersion=2.0.1.0\r\nDatum=20261130100500\r\nGroesse=5000000\r\nComprGroesse=1800000\r\n"
                 "[FileInfo2]\r\nPfad=..\\Hilfe\r\nName=index.htm\r\nVersion=!unknown!\r\nDatum=20261129083000\r\nGroesse=5000\r\nComprGroesse=1200\r\n");
    // Closed before fReadInf opens the same path, as the text could otherwise still sit in the
    // buffer.
    clFile.close();
    QString clStrError;
    s_clList.fReadInf(clStrList, clStrError);
    // The text is written by hand to suit the head of the file above: version 7 and 20261201,
    // shown as 1.12.2026.
    return std::make_unique<CUpdateDetailsDlg>(
        QStringLiteral("Update 7 vom 1.12.2026\r\n- Die Datenbank wird auf die neue Version gebracht.\r\n- Neue Hilfeseiten."), s_clList, nullptr);
});

// Uses nothing from the fixture; host, port and the last setting go straight to the constructor.
const Screens::CScreenRegistration s_clProxySettingsScreen([](const Screens::SScreenFixture&) -> std::unique_ptr<QWidget> {
    return std::make_unique<CProxySettingsDlg>(QStringLiteral("proxy.example.net"), 3128, 2, nullptr);
});

} // namespace
