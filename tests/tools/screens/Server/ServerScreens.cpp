// Pictures of the container's windows: the main window with the
// application's menu, its navigation bar and two status-bar fields (one of
// them busy), the grouped context menu of a template entry, and the ODBC
// data-source chooser.
#include "tools/screens/ScreenRegistry.h"

#include "Server/ApplicationHandler/CDlgBarNavigation.h"
#include "Server/CMainFrame.h"
#include "Server/CODBCSourceDialog.h"
#include "Server/CSplashWindow.h"

#include "Applikationen/Kestrum/Applikation/MenuHandler/CApplicationMenu.h"
#include "Applikationen/Kestrum/Applikation/MenuHandler/CContextMenuGrouping.h"
#include "BasicTools/CMenu.h"
#include "BasicTools/CVarDatumArray.h"
#include "UiTools/CMenuAdapter.h"

#include <QDir>
#include <QFile>
#include <QMenu>
#include <QStatusBar>

namespace {

// The menus outlive the windows that show them.
CMenu& clServerScreensApplicationMenu()
{
    static const std::unique_ptr<CMenu> s_pclMenu = pclCreateApplicationMenu();
    return *s_pclMenu;
}

const Screens::CScreenRegistration s_clServerMainFrameScreen([](const Screens::SScreenFixture&) -> std::unique_ptr<QWidget> {
    auto pclFrame = std::make_unique<CMainFrame>(true);
    pclFrame->vSetMainMenu(&clServerScreensApplicationMenu());
    CVarDatumArray clTitle;
    clTitle.iAddText(QStringLiteral("Beispielprojekt"));
    pclFrame->vSetTitle(&clTitle);
    pclFrame->vInsertStatusField(0, 120);
    pclFrame->vSetStatusFieldText(0, QStringLiteral("Webserver: Port 8080"));
    pclFrame->vInsertStatusField(1, 90);
    pclFrame->pclAddFieldAnimation(1);
    pclFrame->statusBar()->showMessage(QStringLiteral("Bereit"));
    pclFrame->resize(800, 600);
    pclFrame->pclGetNavigationBar()->vSetExtentAndState({200, CDlgBarNavigation::NavAuf});
    return pclFrame;
});

const Screens::CScreenRegistration s_clServerContextMenuScreen([](const Screens::SScreenFixture&) -> std::unique_ptr<QWidget> {
    // The menu a template of a presentation offers, grouped as the tree shows it.
    CMenu clRecordMenu;
    const std::pair<unsigned, const char*> aclItems[] = {
        {40437, "&Löschen..."},         {40445, "&Ändern..."},        {40444, "&Grundeinstellung..."},
        {40390, "Dokumente l&öschen..."}, {40391, "Vorlage au&stauschen..."}, {40393, "Neues D&okument..."},
        {40250, "&Exportieren..."},      {40251, "Dupli&zieren..."},  {40200, "Seitenzähler"},
        {40201, "Sitemap"},              {40187, "zum &Entwurf"},
    };
    for (const auto& [uiId, pszText] : aclItems)
        clRecordMenu.AppendMenu(MF_STRING, uiId, QString::fromUtf8(pszText));
    static std::unique_ptr<CMenu> s_pclGrouped;
    const QString clStrTitle = QStringLiteral("Vorlage: Übersicht");
    s_pclGrouped = pclGroupContextMenu(clRecordMenu, &clStrTitle);
    std::unique_ptr<QMenu> pclMenu(pclCreateModelMenu(*s_pclGrouped, QString(), nullptr, [](unsigned) {}));
    pclMenu->setObjectName(QStringLiteral("ContextMenu"));
    return pclMenu;
});

const Screens::CScreenRegistration s_clServerOdbcScreen([](const Screens::SScreenFixture& clFixture) -> std::unique_ptr<QWidget> {
    // Two configured sources of the fixture.
    QFile clIni(QDir(clFixture.clStrScratchDir).filePath(QStringLiteral("odbc.ini")));
    if (clIni.open(QIODevice::WriteOnly))
        clIni.write("[Kunden]\nDescription=Kundendaten\nDriver=SQLite3\n\n[Artikel]\nDescription=Artikelstamm\nDriver=PostgreSQL\n");
    clIni.close();
    qputenv("ODBCINI", clIni.fileName().toUtf8());
    return std::make_unique<CODBCSourceDialog>(nullptr);
});

} // namespace
