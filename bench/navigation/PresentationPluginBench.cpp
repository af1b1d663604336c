// The node handler Presentation over projects of 1,000 and 10,000 documents
// in 100 presentations: the navigation pane opening the project (the plug-in
// loaded from the installation, the first level filled), and one renamed
// document of an opened presentation brought into the tree. Linear growth
// gives a ratio of 10; the first level does not grow with the documents.
#include "bench/navigation/PresentationPluginBench.h"

#include "Applikationen/Kestrum/Applikation/Registry/CSettingsInterface.h"
#include "Applikationen/Kestrum/Applikation/TreeView/CKestromNav.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"
#include "Applikationen/Kestrum/Datenbank/DB/CProjectDatabase.h"
#include "Applikationen/Kestrum/RecordSetClasses/KnotenAndManager/CAllKnotenHandlerAndManagerHandling.h"
#include "Applikationen/Kestrum/RecordSetClasses/PresentationAndChilds/CAllPresentationsHandling.h"
#include "BasicTools/CKestrumPathHandler.h"
#include "Platform/Dao/CDaoDatabase.h"
#include "Platform/Dao/CDaoWorkspace.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <map>
#include <memory>

namespace {

// The same for both project sizes, so 1,000 documents give 10 per presentation and 10,000 give
// 100, while the first level stays at 100 entries.
constexpr int s_iPluginBenchPresentations = 100;

// Keeps nothing: writes are dropped and reads give 0 or an empty string, so no pane starts from
// settings an earlier one left behind.
class CPluginBenchSettings : public CSettingsInterface {
public:
    void vWriteBinary(ERegistryNameId, const void*, int) override {}
    void vWriteString(ERegistryNameId, const QString&) override {}
    void vWriteDWord(ERegistryNameId, std::uint32_t) override {}
    int iReadBinary(ERegistryNameId, void*, int) override { return 0; }
    QString cStrReadString(ERegistryNameId) override { return QString(); }
    std::uint32_t dwReadDWord(ERegistryNameId) override { return 0; }
};

// Puts a reported change in the queue instead of acting on it. The change benchmark fills the same
// queue directly and has the pane work it off with vSendDeliverChanges.
class CPluginBenchInterface : public CApplikationInterface {
public:
    void vNotifyChange(En_DbDataType eTableId, long lRecordId, En_KindOfChange eKind) override
    {
        vQueueChange(eTableId, lRecordId, eKind);
    }
};

// Made on the first call and removed with its contents when the program ends. The installation,
// the project files and the folders for the environment variables share it.
QTemporaryDir& clPluginBenchFolder()
{
    static QTemporaryDir s_clFolder;
    return s_clFolder;
}

// The installation of the run: its node-handler folder holds the plug-in.
QString cStrPluginBenchInstallation()
{
    static QString s_clStrRoot;
    // A filled path means the folders and the plug-in copy are already there, so later projects
    // reuse them.
    if (!s_clStrRoot.isEmpty())
        return s_clStrRoot;
    s_clStrRoot = clPluginBenchFolder().filePath(QStringLiteral("Installation"));
    for (const char* pszFolder : {"Container", "Applikationen/KnotenHandler", "Applikationen/Manager", "Hilfe"})
        QDir().mkpath(s_clStrRoot + u'/' + QLatin1String(pszFolder));
    QFile::copy(QStringLiteral(PRESENTATION_PLUGIN_PATH), s_clStrRoot + QStringLiteral("/Applikationen/KnotenHandler/Presentation.so"));
    return s_clStrRoot;
}

// The project of N documents, one template, made once per N.
QString cStrPluginBenchProject(int iDocuments)
{
    static std::map<int, QString> s_clPaths;
    // A later project of the same size opens the same file again, including a document name
    // changed by an earlier run.
    if (const auto it = s_clPaths.find(iDocuments); it != s_clPaths.end())
        return it->second;
    const QString clStrPath = clPluginBenchFolder().filePath(QStringLiteral("Navigation%1.mdb").arg(iDocuments));
    CDaoWorkspace clWorkspace;
    CDaoDatabase clDatabase(&clWorkspace);
    CProjectDatabase::vOpen(clDatabase, clStrPath);
    // One transaction around all the inserts spares a commit for each of up to 10,000 documents.
    clWorkspace.BeginTrans();
    // The FileName matches the base name of the Presentation.so copied into the installation's
    // node-handler folder.
    clDatabase.Execute(QStringLiteral("INSERT INTO MainKnotenHandler (FileName, Bezeichnung, Reihenfolge) VALUES ('Presentation', 'Präsentationen', 1)"));
    clDatabase.Execute(QStringLiteral("INSERT INTO TEMPLATE (Name, Source) VALUES ('Seite', 'seite.htm')"));
    for (int i = 0; i < s_iPluginBenchPresentations; ++i)
        clDatabase.Execute(QStringLiteral("INSERT INTO PRESENTATION (Name, Destination) VALUES ('Auftritt %1', 'auftritt%1')").arg(i));
    // i = 0, 100, 200 go to presentation 1, so the document with ID 1 lies in the presentation
    // that the change benchmark opens.
    for (int i = 0; i < iDocuments; ++i)
        clDatabase.Execute(QStringLiteral("INSERT INTO DOCUMENT (Name, Source, PresentationId, TemplateId, Extension) VALUES "
                                          "('Seite %1', 'seite%1.htm', %2, 1, 'htm')")
                               .arg(QString::number(i), QString::number(1 + i % s_iPluginBenchPresentations)));
    clWorkspace.CommitTrans();
    // Closed before the path is handed out, because the caller opens the file through a workspace
    // of its own.
    clDatabase.Close();
    s_clPaths[iDocuments] = clStrPath;
    return clStrPath;
}

// The application's parts around one pane over one project.
struct SPluginBenchProject {
    CPluginBenchSettings clSettings;
    CPluginBenchInterface clInterface;
    CDaoWorkspace clWorkspace;
    // Built on the address of clWorkspace, so it has to stay declared after it.
    CDaoDatabase clDatabase{&clWorkspace};
    CAllKnotenHandlerAndManagerHandling clTables;
    CAllPresentationsHandling clAll;
    CKestrumPathHandler clPaths;
    std::unique_ptr<CKestromNav> pclPane;

    explicit SPluginBenchProject(int iDocuments)
    {
        clPaths.vSetModulePath(cStrPluginBenchInstallation() + QStringLiteral("/Container/Pellmoor"));
        CProjectDatabase::vOpen(clDatabase, cStrPluginBenchProject(iDocuments));
        clTables.vInit(&clDatabase, &clInterface);
        clAll.vInit(&clDatabase, &clInterface);
    }
    // The pane holds pointers to the database and the table objects, so it goes before the
    // database is closed.
    ~SPluginBenchProject()
    {
        pclPane.reset();
        clDatabase.Close();
    }

    // Builds a new pane over the members of this struct, which therefore have to outlive it. The
    // pending events are processed here so that work the pane has posted counts towards the
    // opening time.
    void vOpen()
    {
        CNavigationPaneServices clServices;
        clServices.pclApplikationInterface = &clInterface;
        clServices.pclDatabase = &clDatabase;
        clServices.pclTableAccess = &clTables;
        clServices.pclPresentations = &clAll;
        clServices.pclSettings = &clSettings;
        clServices.pclPathHandler = &clPaths;
        clServices.fSwitchT = true;
        pclPane = std::make_unique<CKestromNav>(clServices);
        pclPane->resize(320, 800);
        pclPane->show();
        pclPane->vInitDialog();
        QApplication::processEvents();
    }
};

// The project is made and opened before the loop, so the measured time covers the pane alone.
void BM_PresentationPluginOpen(benchmark::State& state)
{
    SPluginBenchProject clProject(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        clProject.vOpen();
        if (clProject.pclPane->clGetTree().topLevelItemCount() != s_iPluginBenchPresentations)
            state.SkipWithError("the presentations are not shown");
        // Taking the pane down is not part of opening a project, so the clock stands still for it.
        state.PauseTiming();
        clProject.pclPane.reset();
        state.ResumeTiming();
    }
}

// Measures how long the pane takes to bring one queued change into a tree that is already open.
void BM_PresentationPluginChange(benchmark::State& state)
{
    SPluginBenchProject clProject(static_cast<int>(state.range(0)));
    clProject.vOpen();
    CTrCtrlNavigation& clTree = clProject.pclPane->clGetTree();
    // The first presentation open with its template.
    HTREEITEM hPresentation = clTree.hFindChildItem(nullptr, DBD_Presentation, 1);
    // Both levels are expanded so that document 1 has an entry in the tree for the change to
    // update.
    hPresentation->setExpanded(true);
    hPresentation->child(0)->setExpanded(true);
    int iRename = 0;
    for (auto _ : state) {
        // The SQL update and the queueing stay outside the measured time; the delivery to the pane
        // is what counts.
        state.PauseTiming();
        // The counter gives a new name in each round, so every delivery has a different text to
        // show. After 20 rounds the name is 'Umbenannt 20'.
        clProject.clDatabase.Execute(QStringLiteral("UPDATE DOCUMENT SET Name = 'Umbenannt %1' WHERE ID = 1").arg(++iRename));
        clProject.clInterface.vQueueChange(DBD_Document, 1, KoC_Modified);
        state.ResumeTiming();
        clProject.pclPane->vSendDeliverChanges();
    }
    // Checks the last name after the loop, which keeps the search through the tree out of the
    // timing.
    if (clTree.hFindChildItem(nullptr, DBD_Document, 1)->text(0) != QStringLiteral("Umbenannt %1").arg(iRename))
        state.SkipWithError("the renamed document is not shown");
}

// The fixed iteration count becomes part of the run name, as in "/1000/iterations:5". Changing it
// here means changing the names in vPrintPresentationPluginRatios as well.
BENCHMARK(BM_PresentationPluginOpen)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PresentationPluginChange)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

void vPrintPresentationPluginRatios(const CRatioReporter& clReporter)
{
    const struct {
        const char* pszSmall;
        const char* pszLarge;
        const char* pszText;
    } aclRatios[] = {
        {"BM_PresentationPluginOpen/1000/iterations:5", "BM_PresentationPluginOpen/10000/iterations:5", "open project"},
        {"BM_PresentationPluginChange/1000/iterations:20", "BM_PresentationPluginChange/10000/iterations:20",
         "one document changed"},
    };
    for (const auto& clRatio : aclRatios) {
        const double dSmall = clReporter.dRunTime(clRatio.pszSmall);
        const double dLarge = clReporter.dRunTime(clRatio.pszLarge);
        // Both times must be above zero, which also keeps the division defined. 2 ms against 20 ms
        // prints 10.00.
        if (dSmall > 0 && dLarge > 0)
            std::printf("ratio Presentation plug-in %s 10000/1000 documents time: %.2f (at most 12)\n", clRatio.pszText,
                        dLarge / dSmall);
    }
}

// Has to run before anything reads these variables. Each gets an empty folder named after it, so
// the user's own installation, registry and home are left alone.
void vIsolatePresentationPluginFolders()
{
    for (const char* pszName : {"BORVANE_INSTALL_ROOT", "BORVANE_REGISTRY_DIR", "HOME"}) {
        const QString clStrFolder = clPluginBenchFolder().filePath(QLatin1String(pszName));
        QDir().mkpath(clStrFolder);
        qputenv(pszName, QFile::encodeName(clStrFolder));
    }
}
