// Pictures of the container's windows: the main window with the
// application's menu, the navigation pane (filled by the shipped node
// handlers) and the manager pane the application makes over a small
// project, with the test manager shown for the selected document and two of
// its buttons, its navigation bar and two status-bar fields (one of them
// busy), the grouped context menu of a template entry, and the ODBC
// data-source chooser.
#include "tools/screens/ScreenRegistry.h"

#include "Server/ApplicationHandler/CDlgBarNavigation.h"
#include "Server/CMainFrame.h"
#include "UiTools/CODBCSourceDialog.h"
#include "Server/CSplashWindow.h"
#include "Server/RegisterDatenbank/WINDOWSETTINGS.h"

#include "Applikationen/Kestrum/Applikation/Kestrum/CKestrumApp.h"
#include "Applikationen/Kestrum/Applikation/ManagerHandler/CManagerCommand.h"
#include "Applikationen/Kestrum/Applikation/ManagerHandler/CEntryCaption.h"
#include "Applikationen/Kestrum/Applikation/MenuHandler/CApplicationMenu.h"
#include "Applikationen/Kestrum/Applikation/MenuHandler/CContextMenuGrouping.h"
#include "Applikationen/Kestrum/Applikation/TreeView/CKestromNav.h"
#include "Applikationen/Kestrum/Datenbank/DB/En_DbDataType.h"
#include "BasicTools/CMenu.h"
#include "BasicTools/CVarDatumArray.h"
#include "Platform/Dao/CDaoDatabase.h"
#include "Platform/Dao/CDaoRecordset.h"
#include "UiTools/CMenuAdapter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QPointer>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {

// The menus outlive the windows that show them.
CMenu& clServerScreensApplicationMenu()
{
    static const std::unique_ptr<CMenu> s_pclMenu = pclCreateApplicationMenu();
    return *s_pclMenu;
}

// What the container answers the application here: its menu, the menu
// bar's redraw and the window title.
class CServerScreensContainer : public CContainerCommandInterface {
public:
    explicit CServerScreensContainer(CMainFrame& clFrame) : m_clFrame(clFrame) {}
    bool vCommand(CCoCommand* pclCoCommandIn) override
    {
        CVarDatumArray& clParameters = pclCoCommandIn->m_clVDAryAllPara;
        if (pclCoCommandIn->m_iCode == 5)
            clParameters.iAddPointer(&clServerScreensApplicationMenu());
        else if (pclCoCommandIn->m_iCode == 6)
            m_clFrame.vSetMainMenu(&clServerScreensApplicationMenu());
        else if (pclCoCommandIn->m_iCode == 36 && clParameters.GetSize() > 0)
            m_clFrame.vSetTitle(&clParameters);
        return false;
    }

private:
    CMainFrame& m_clFrame;
};

// The main window with the application that made its panes; the
// application goes after the window and its panes.
class CServerScreensMainWindow : public CMainFrame {
public:
    CServerScreensMainWindow() : CMainFrame(true) {}
    ~CServerScreensMainWindow() override
    {
        delete m_pclNavigation.data();
        delete m_pclManagerFrame.data();
    }

    std::unique_ptr<CKestrumApp> m_pclApplication;
    CServerScreensContainer m_clContainer{*this};
    QPointer<QWidget> m_pclNavigation;
    QPointer<QWidget> m_pclManagerFrame;
};

// A small project: two presentations with their templates and documents,
// and in the archive data views, resources and templates.
void vServerScreensFillProject(CDaoDatabase& clDatabase)
{
    const auto lAdd = [&](const char* pszTable, std::initializer_list<std::pair<const char*, COleVariant>> aclValues) {
        CDaoRecordset clSet(&clDatabase);
        clSet.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM %1 WHERE ID = 0").arg(QLatin1String(pszTable)));
        clSet.AddNew();
        for (const auto& [pszColumn, clValue] : aclValues)
            clSet.SetFieldValue(QString::fromLatin1(pszColumn), clValue);
        clSet.Update();
        clSet.SetBookmark(clSet.GetLastModifiedBookmark());
        return static_cast<long>(clSet.GetFieldValue(QStringLiteral("ID")).dGetDouble());
    };
    const auto clText = [](const char* pszText) { return COleVariant(QString::fromUtf8(pszText)); };
    const long lFirma = lAdd("PRESENTATION", {{"Name", clText("Firmenauftritt")}, {"Destination", clText("firma")}});
    lAdd("PRESENTATION", {{"Name", clText("Vereinsseite")}, {"Destination", clText("verein")}});
    const long lLayout = lAdd("TEMPLATEGROUP", {{"Name", clText("Layout")}});
    const long lSeite = lAdd("TEMPLATE", {{"Name", clText("Übersicht")}, {"Source", clText("seite.htm")}, {"TemplateGroupId", COleVariant(lLayout)}});
    const long lStil = lAdd("TEMPLATE", {{"Name", clText("Stil")}, {"Source", clText("stil.css")}, {"TemplateGroupId", COleVariant(lLayout)}});
    const struct {
        const char* pszName;
        const char* pszSource;
        long lTemplate;
        long lStart;
    } aclDocuments[] = {{"Startseite", "index.htm", lSeite, 1}, {"Über uns", "ueber.htm", lSeite, 0},
                        {"Kontakt", "kontakt.htm", lSeite, 0}, {"Gestaltung", "gestaltung.css", lStil, 0}};
    for (const auto& clDocument : aclDocuments)
        lAdd("DOCUMENT", {{"Name", clText(clDocument.pszName)}, {"Source", clText(clDocument.pszSource)},
                          {"PresentationId", COleVariant(lFirma)}, {"TemplateId", COleVariant(clDocument.lTemplate)},
                          {"Extension", COleVariant(QFileInfo(QString::fromUtf8(clDocument.pszSource)).suffix())},
                          {"IsStartdocument", COleVariant(clDocument.lStart)}});
    lAdd("SOURCETABLE", {{"Name", clText("Kunden")}, {"DBValid", COleVariant(1L)}, {"SQLValid", COleVariant(1L)}});
    lAdd("SOURCETABLE", {{"Name", clText("Artikel")}, {"DBValid", COleVariant(1L)}, {"SQLValid", COleVariant(0L)}});
    const long lNavigation = lAdd("CODINGGROUP", {{"Name", clText("Navigation")}});
    for (const char* pszAction : {"Menü", "Brotkrumen"})
        lAdd("CODING", {{"Name", clText(pszAction)}, {"CodingGroupId", COleVariant(lNavigation)}});
    const long lBilder = lAdd("RESOURCEGROUP", {{"Name", clText("Bilder")}});
    for (const char* pszImage : {"logo.png", "kopf.jpg"})
        lAdd("RESOURCE", {{"Name", clText(pszImage)}, {"Type", COleVariant(1L)}, {"ResourceGroupId", COleVariant(lBilder)}});
}

std::unique_ptr<QWidget> pclMakeServerMainFrameScreen(const Screens::SScreenFixture& clFixture)
{
    auto pclFrame = std::make_unique<CServerScreensMainWindow>();
    pclFrame->vSetMainMenu(&clServerScreensApplicationMenu());
    CVarDatumArray clTitle;
    clTitle.iAddText(QStringLiteral("Beispielprojekt"));
    pclFrame->vSetTitle(&clTitle);
    pclFrame->vInsertStatusField(0, 120);
    pclFrame->vSetStatusFieldText(0, QStringLiteral("Webserver: Port 8080"));
    pclFrame->vInsertStatusField(1, 90);
    pclFrame->pclAddFieldAnimation(1);
    pclFrame->statusBar()->showMessage(QStringLiteral("Bereit"));
    // The size and navigation bar of a first start.
    const WINDOWSETTINGS clFirstStart = WINDOWSETTINGS::clGetDefault(QSize(800, 600));
    pclFrame->resize(clFirstStart.clGetNormalRect().size());
    pclFrame->pclGetNavigationBar()->vSetExtentAndState({clFirstStart.iNavigationExtent, clFirstStart.iNavigationState});

#if defined(SCREENS_PRESENTATION_PLUGIN) && defined(SCREENS_ARCHIV_PLUGIN)
    // The application over the fixture project, with the shipped node
    // handlers in its installation, which it lists in the new project.
    const QDir clRoot(clFixture.clStrInstallRoot);
    clRoot.mkpath(QStringLiteral("Applikationen/KnotenHandler"));
    QFile::copy(QStringLiteral(SCREENS_PRESENTATION_PLUGIN), clRoot.filePath(QStringLiteral("Applikationen/KnotenHandler/Presentation.so")));
    QFile::copy(QStringLiteral(SCREENS_ARCHIV_PLUGIN), clRoot.filePath(QStringLiteral("Applikationen/KnotenHandler/Archiv.so")));
#ifdef SCREENS_TEST_MANAGER_PLUGIN
    // A manager for the selected document, as a shipped one is listed.
    clRoot.mkpath(QStringLiteral("Applikationen/Manager"));
    QFile::copy(QStringLiteral(SCREENS_TEST_MANAGER_PLUGIN), clRoot.filePath(QStringLiteral("Applikationen/Manager/TestManager.so")));
#endif
    pclFrame->m_pclApplication = std::make_unique<CKestrumApp>();
    CKestrumApp& clApplication = *pclFrame->m_pclApplication;
    if (!clApplication.fInitInstance())
        return pclFrame;
    vServerScreensFillProject(*clApplication.pclGetDatabase());
    // Bound as the container binds it, with the command line's quit switch:
    // the data are bound, and no preview server is linked or started.
    CApCommand clInit;
    clInit.m_iCode = 1;
    clInit.m_clVDAryAllPara.iAddPointer(static_cast<CContainerCommandInterface*>(&pclFrame->m_clContainer));
    clInit.m_clVDAryAllPara.iAddPointer(static_cast<QObject*>(pclFrame.get()));
    clInit.m_clVDAryAllPara.iAddText(QStringLiteral("Q"));
    clInit.m_clVDAryAllPara.iAddBool(true);
    clApplication.vCommand(&clInit);

    // The panes, made and placed as the container places them.
    auto* pclManagerFrame = new QWidget(pclFrame->pclGetManagerArea());
    pclManagerFrame->setObjectName(QStringLiteral("CChildFrame"));
    pclManagerFrame->setWindowTitle(clApplication.m_clStrTitle);
    pclFrame->vAddManagerFrame(pclManagerFrame);
    if (QWidget* pclManagerView = clApplication.m_pclManagerViewClass(pclManagerFrame)) {
        auto* pclLayout = new QVBoxLayout(pclManagerFrame);
        pclLayout->setContentsMargins(0, 0, 0, 0);
        pclLayout->addWidget(pclManagerView);
    }
    pclFrame->vShowManagerFrame(pclManagerFrame);
    pclFrame->m_pclManagerFrame = pclManagerFrame;
    if (QWidget* pclNavigation = clApplication.m_pclNavigationViewClass(pclFrame->pclGetNavigationParent())) {
        pclFrame->vAddNavigationView(pclNavigation);
        pclFrame->vShowNavigationView(pclNavigation);
        pclFrame->m_pclNavigation = pclNavigation;
        if (CKestromNav* pclPane = clApplication.pclGetNavigation()) {
            // The first presentation opened down to the documents of its
            // main template, one of them selected; the archive with its
            // actions and resources.
            CTrCtrlNavigation& clTree = pclPane->clGetTree();
            const auto hOpen = [&](HTREEITEM hParent, const char* pszText) -> HTREEITEM {
                for (HTREEITEM hItem : clTree.clGetChildren(hParent))
                    if (hItem->text(0) == QString::fromUtf8(pszText)) {
                        clTree.vExpandItem(hItem, true);
                        return hItem;
                    }
                return nullptr;
            };
            if (HTREEITEM hTemplate = hOpen(hOpen(nullptr, "Firmenauftritt"), "Übersicht"))
                for (HTREEITEM hDocument : clTree.clGetChildren(hTemplate))
                    if (hDocument->text(0) == QStringLiteral("Kontakt"))
                        clTree.fSelectItem(hDocument);
            // The shown manager's buttons: apply and restore on, restore disabled.
            clApplication.vShowToolbarButtons(TOOLBAR_APPLY | TOOLBAR_RESTORE, 5);
            clApplication.vShowToolbarButtons(TOOLBAR_RESTORE, 3);
            HTREEITEM hArchiv = hOpen(nullptr, "Archiv");
            hOpen(hOpen(hArchiv, "Aktion"), "Navigation");
            hOpen(hOpen(hArchiv, "Ressource"), "Bilder");
        }
    }
#else
    (void)clFixture;
#endif
    return pclFrame;
}

const Screens::CScreenRegistration s_clServerMainFrameScreen(pclMakeServerMainFrameScreen);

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
    // Headed as the menu handler heads it: the entry's kind and item text.
    const QString clStrTitle = CEntryCaption::cStrDescribe(CEntryCaption::ADD_TYPE | CEntryCaption::ADD_ITEM_TEXT, DBD_Template, 1,
                                                           0, true, QStringLiteral("Übersicht"), QString());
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
