// Loading the node-handler plug-ins that fill the navigation tree, and the
// configuration node the pane builds itself for the row "KestrumKonfiguration".
// Plug-ins come only from the installation's node-handler and manager
// folders; a library that cannot be loaded, lacks an export or answers
// another interface version is reported and skipped, and the others load.
#include "Applikationen/Kestrum/Applikation/TreeView/CKestromNav.h"

#include "Applikationen/Kestrum/Applikation/ManagerHandler/CManagerInterface.h"
#include "Applikationen/Kestrum/Applikation/TreeView/CKnotenHandlerInterface.h"
#include "Applikationen/Kestrum/Applikation/TreeView/CNavigationManagerSide.h"
#include "Applikationen/Kestrum/Applikation/TreeView/NavigationDefaultImage.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/RecordSetClasses/KnotenAndManager/CAllKnotenHandlerAndManagerHandling.h"
#include "BasicTools/CPathHandler.h"
#include "Exception/CFileAccessException.h"
#include "Exception/CKestrumException.h"
#include "Exception/CheckReport.h"

#include <QDir>
#include <QFileInfo>

#include <exception>

namespace {

// Turns the database's handler rows into tree entries. vLoadNodeHandlers clears the old tree,
// reads the rows as parallel lists, loads a library for each plug-in row and sends it one shared
// init command with that row's name and id filled in. The configuration row takes a different
// path: vBuildConfigurationNode finds the managers of that type, registers unknown ones and
// inserts the item itself. To question a manager library, the probe functions load it for a single
// call, while node-handler libraries are kept in m_clAryKnotenHandlerInfo with their interface.
const QString s_clStrConfigurationFile = QStringLiteral("KestrumKonfiguration");
// The table id the configuration node's entry carries: that of MainKnotenHandler.
constexpr long s_lConfigurationTableId = 10;

// Shows the error and returns instead of throwing, so the caller can go on with the next library.
// The base-class reference accepts both the file-access and the general exceptions built here.
void vReportNodeHandlerLoadError(const CPellmoorException& clError)
{
    clError.ReportError(MB_OK);
}

// The path of a plug-in's file in its folder, or empty when the stored name
// would lead out of it (a name with a folder part).
QString cStrPluginPathInFolder(const QString& clStrFolder, QString clStrPath)
{
    const QFileInfo clFile(clStrPath);
    // The two folders must be equal, not merely start alike: for the folder /a/nodes,
    // /a/nodes/X.so passes, while /a/nodes/sub/X.so and /a/nodes/../X.so give an empty result.
    if (QDir::cleanPath(clFile.absolutePath()) != QDir::cleanPath(QFileInfo(clStrFolder).absoluteFilePath()))
        return QString();
    return clStrPath;
}

// A plug-in library loaded for one question; let go when it goes.
class CNavigationProbeLibrary {
public:
    explicit CNavigationProbeLibrary(const QString& clStrPath) : m_clLibrary(clStrPath) {}
    CSharedLibrary m_clLibrary;
};

// Loads a manager library and checks its version; null (after the report)
// when it cannot be used.
QFunctionPointer pfnResolveProbedManagerExport(CNavigationProbeLibrary& clProbe, const QString& clStrPath,
                                         const char* pszExport)
{
    // The returned pointer leads into the library held by clProbe, so the caller must keep clProbe
    // alive until its last call through it.
    if (!clProbe.m_clLibrary.fLoad()) {
        vReportNodeHandlerLoadError(CFileAccessException(clStrPath, std::make_unique<CPellmoorException>(clProbe.m_clLibrary.cStrErrorString())));
        return nullptr;
    }
    auto pfnVersion = reinterpret_cast<FnGetManagerInterfaceVersion>(clProbe.m_clLibrary.pfnResolve(g_szManagerVersionExport));
    const QFunctionPointer pfnExport = clProbe.m_clLibrary.pfnResolve(pszExport);
    if (!pfnVersion || !pfnExport) {
        // If both exports are missing, the message names the version export; pszExport is named
        // only when the version export was found.
        vReportNodeHandlerLoadError(CKestrumException(
            QStringLiteral("Die Funktion %1 fehlt in der Bibliothek %2.")
                .arg(QLatin1String(pfnVersion ? pszExport : g_szManagerVersionExport), clStrPath)));
        return nullptr;
    }
    // The versions must match exactly, and this is settled before the export is handed out, since
    // its signature is only known for the expected version.
    if (pfnVersion() != g_iManagerInterfaceVersion) {
        vReportNodeHandlerLoadError(CKestrumException(
            QStringLiteral("Die Bibliothek %1 hat die Schnittstellenversion %2, erwartet wird %3.")
                .arg(clStrPath, QString::number(pfnVersion()), QString::number(g_iManagerInterfaceVersion))));
        return nullptr;
    }
    return pfnExport;
}

} // namespace

// The destructor and vLoadNodeHandlers both empty the tree before they call this.
void CKestromNav::vUnloadNodeHandlers()
{
    // The handlers' code stays mapped; only the records go.
    m_clAryKnotenHandlerInfo.clear();
}

void CKestromNav::vLoadNodeHandlers()
{
    // While the old content is removed, the tree counts as not ready and selection changes are
    // ignored, so deleting items does not set off the normal selection handling.
    m_clTree.vSetTreeReady(false);
    m_fIgnoreSelChange = true;
    vLockTree(true);
    m_fBulkOperation = true;
    m_clTree.vDeleteAllItems();
    if (m_clServices.pclManagerSide)
        m_clServices.pclManagerSide->vRemoveAll();
    // The records go only after the items and the managers, which may still refer to the plug-ins'
    // objects.
    vUnloadNodeHandlers();
    // Both handles point to items deleted above and would dangle if they were kept.
    m_hPendingItem = nullptr;
    m_hNotifiedItem = nullptr;
    // The protection covers only the clearing. The handlers below fill a tree that is ready again,
    // and drawing is off only if a caller holds a lock of its own.
    m_fIgnoreSelChange = false;
    m_fBulkOperation = false;
    m_clTree.vSetTreeReady(true);
    vLockTree(false);

    CAllKnotenHandlerAndManagerHandling* pclTableAccess = m_clServices.pclTableAccess;
    m_clTree.vInit(pclTableAccess, m_clServices.pclMenuSide);
    if (m_clServices.pclPathHandler)
        m_clTree.vSetHelpDirectory(m_clServices.pclPathHandler->cStrGetHelpDirectory());
    const QPixmap clDefault = clNavigationDefaultImage();
    // The default picture goes in twice before any handler can add its own, so the numbers of
    // later pictures depend on both calls staying here.
    m_clTree.iAddBitmap(clDefault);
    m_clTree.iAddBitmap(clDefault);
    // Without table access the tree stays empty but initialised. The return also protects
    // vAddConfigurationNode and vBuildConfigurationNode, which use the pointer unchecked.
    if (!pclTableAccess)
        return;

    QStringList clFileNames;
    QStringList clNames;
    QList<long> clIds;
    QList<long> clOrders;
    // Index i means the same row in the lists of file names, names and ids. The orders serve only
    // to place a new configuration row.
    pclTableAccess->vGetKnotenHandlers(&clFileNames, &clNames, &clIds, &clOrders);
    if (clIds.isEmpty()) {
        vAddConfigurationNode(clOrders);
        return;
    }

    CManagerCommand clInit;
    clInit.iCommand = CMD_INIT;
    clInit.fHasInitPara = 1;
    CVarDatumArray& clParameters = clInit.clVDAryAllPara;
    // The plug-in gets a bare pointer and must read it back as exactly this type; the cast matters
    // because a base class can lie at another address than the tree object. The positions are a
    // contract with the plug-ins: 0 tree, 2 name, 3 id, 4 application interface.
    clParameters.iAddPointer(static_cast<CTreeCtrlNavigationInterface*>(&m_clTree));
    clParameters.iAddInt(0);
    clParameters.iAddText(QString());
    clParameters.iAddLong(0);
    clParameters.iAddPointer(m_clServices.pclApplikationInterface);
    clInit.clVDAryInitPara.iAddPointer(m_clServices.pclDatabase);
    clInit.clVDAryInitPara.iAddPointer(static_cast<CKnotenAndManagerTableAccess*>(pclTableAccess));
    clInit.clVDAryInitPara.iAddPointer(m_clServices.pclPresentations);

    QString clStrFolder;
    if (m_clServices.pclPathHandler)
        m_clServices.pclPathHandler->vGetNodeHandlerDirectory(clStrFolder);
    bool fConfigurationSeen = false;
    for (qsizetype i = 0; i < clIds.size(); ++i) {
        // The tree must know whose turn it is before that handler inserts anything.
        m_clTree.vSetCurrentNodeHandler(clIds[i]);
        // This row names no library file, so it is handled before the path handler is needed and
        // works without one. Building it inside the loop keeps the node at its place in the row
        // order.
        if (clFileNames[i].compare(s_clStrConfigurationFile, Qt::CaseInsensitive) == 0) {
            vBuildConfigurationNode(clNames[i], clIds[i]);
            fConfigurationSeen = true;
            continue;
        }
        if (!m_clServices.pclPathHandler)
            continue;
        QString clStrPath = clFileNames[i];
        // The call replaces the stored name in clStrPath with the full path of the library file.
        m_clServices.pclPathHandler->vGetNodeHandlerFilePath(clStrPath, CModuleExtensionList::EXT_DLL);
        const QString clStrInFolder = cStrPluginPathInFolder(clStrFolder, clStrPath);
        auto pclLibrary = std::make_unique<CSharedLibrary>(clStrPath);
        // An empty clStrInFolder ends the test early, so fLoad is not called for a file outside
        // the folder; the report then carries an empty cause text, as there is no loader error to
        // quote.
        if (clStrInFolder.isEmpty() || !pclLibrary->fLoad()) {
            vReportNodeHandlerLoadError(CFileAccessException(
                clStrPath, std::make_unique<CPellmoorException>(clStrInFolder.isEmpty() ? QString() : pclLibrary->cStrErrorString())));
            continue;
        }
        auto pfnVersion =
            reinterpret_cast<FnGetKnotenHandlerInterfaceVersion>(pclLibrary->pfnResolve(g_szKnotenHandlerVersionExport));
        auto pfnInterface =
            reinterpret_cast<FnGetKnotenHandlerInterface>(pclLibrary->pfnResolve(g_szKnotenHandlerInterfaceExport));
        if (!pfnVersion || !pfnInterface) {
            vReportNodeHandlerLoadError(CKestrumException(
                QStringLiteral("Die Funktion %1 fehlt in der Bibliothek %2.")
                    .arg(QLatin1String(pfnVersion ? g_szKnotenHandlerInterfaceExport : g_szKnotenHandlerVersionExport),
                         clStrPath)));
            continue;
        }
        // Checked before the interface is requested, because calling virtual functions of a
        // differently laid out interface would be undefined.
        if (const int iVersion = pfnVersion(); iVersion != g_iKnotenHandlerInterfaceVersion) {
            vReportNodeHandlerLoadError(CKestrumException(
                QStringLiteral("Die Bibliothek %1 hat die Schnittstellenversion %2, erwartet wird %3.")
                    .arg(clStrPath, QString::number(iVersion), QString::number(g_iKnotenHandlerInterfaceVersion))));
            continue;
        }
        // Starts as null, so a plug-in that hands back nothing is noticed by the check further
        // down.
        CKnotenHandlerInterface* pclInterface = nullptr;
        pfnInterface(&pclInterface);
        auto pclInfo = std::make_unique<CKnotenHandlerInfo>();
        pclInfo->m_hInstance = std::move(pclLibrary);
        pclInfo->m_lId = clIds[i];
        pclInfo->m_clStrFileName = clFileNames[i];
        pclInfo->m_clStrBezeichnung = clNames[i];
        pclInfo->m_pcI_Interface = pclInterface;
        // The reference is to the object the unique_ptr owns, so it stays valid after pclInfo is
        // moved from and when the vector grows.
        CKnotenHandlerInfo& clKnotenHandlerInfo = *pclInfo;
        m_clAryKnotenHandlerInfo.push_back(std::move(pclInfo));
        // Name and id overwrite the placeholders in the shared command, so each handler sees its
        // own values while the other parameters stay the same.
        clParameters.GetAt(2)->AssignString(clNames[i]);
        clParameters.GetAt(3)->AssignLong(clIds[i]);
        // A null interface skips only the init call. The record remains in the list, so code that
        // walks the list must test the pointer.
        if (!KESTRUM_CHECK(clKnotenHandlerInfo.m_pcI_Interface != NULL))
            continue;
        if (m_clServices.pclApplikationInterface)
            m_clServices.pclApplikationInterface->vSetSplashText(
                QStringLiteral("Initialisiere Navigationseinträge für %1").arg(clNames[i]));
        try {
            clKnotenHandlerInfo.m_pcI_Interface->HR_KnotenCommand(&clInit);
        } catch (const CException& clError) {
            // A handler that throws during init is reported by name and keeps its record, and the
            // loop goes on with the next row.
            vReport(QStringLiteral("Fehler bei Aufruf der Interfacefunktion im Modul ") + clNames[i], clError);
        } catch (const std::exception& clError) {
            vReport(QStringLiteral("Fehler bei Aufruf der Interfacefunktion im Modul ") + clNames[i],
                    CKestrumException(QString::fromLocal8Bit(clError.what())));
        }
    }
    // No configuration row was among those read; vAddConfigurationNode decides whether one is to
    // be created.
    if (!fConfigurationSeen)
        vAddConfigurationNode(clOrders);
    if (m_clServices.pclApplikationInterface)
        m_clServices.pclApplikationInterface->vSetSplashText(QString());
}

void CKestromNav::vAddConfigurationNode(const QList<long>& clOrders)
{
    CAllKnotenHandlerAndManagerHandling* pclTableAccess = m_clServices.pclTableAccess;
    // A configuration row the user set to order 0 hides the node; it is not
    // added again beside it.
    if (pclTableAccess->m_clDBMainKnotenHandler.FindFirst(QStringLiteral("[FileName] = \"KestrumKonfiguration\"")))
        return;
    long lOrder = 1;
    // The new row goes behind the highest order: orders 3, 7 and 5 give 7, so it gets 8. With an
    // empty list the start value 1 leads to order 2.
    for (long lExisting : clOrders)
        lOrder = qMax(lOrder, lExisting);
    const long lId = pclTableAccess->lAddKnotenHandler(s_clStrConfigurationFile, s_clStrConfigurationFile, lOrder + 1);
    vBuildConfigurationNode(s_clStrConfigurationFile, lId);
}

void CKestromNav::vBuildConfigurationNode(const QString& clStrCaption, long lId)
{
    CAllKnotenHandlerAndManagerHandling* pclTableAccess = m_clServices.pclTableAccess;
    m_clTree.vSetCurrentNodeHandler(lId);
    QStringList clToRegisterTitles;
    QStringList clToRegisterNames;
    bool fConfigurationManagerExists = false;
    if (m_clServices.fSwitchK) {
        QStringList clTitles;
        QStringList clNames;
        QList<long> clTypes;
        // The scan gives one row for each library and type, so a library with several types
        // appears several times and only its configuration row counts here.
        vScanManagerFolder(clTitles, clNames, clTypes);
        for (qsizetype i = 0; i < clTitles.size(); ++i) {
            if (clTypes[i] != NAV_TYPE_CONFIGURATION)
                continue;
            fConfigurationManagerExists = true;
            // The null arguments ask only whether the manager is known. One already registered
            // still sets the flag above but is not registered twice.
            if (!pclTableAccess->fFindManager(clTitles[i], nullptr, nullptr, nullptr)) {
                clToRegisterTitles.append(clTitles[i]);
                clToRegisterNames.append(clNames[i]);
            }
        }
    } else if (m_clServices.pclPathHandler) {
        const QString clStrTitle = QStringLiteral("TreeViewEntry");
        QString clStrPath = clStrTitle;
        m_clServices.pclPathHandler->vGetManagerFilePath(clStrPath, CModuleExtensionList::EXT_DLL);
        // Without the K switch a single fixed library is looked for. Its existence is tested
        // without loading it; it is loaded for its name only when it is not yet registered.
        if (QFileInfo::exists(clStrPath)) {
            fConfigurationManagerExists = true;
            if (!pclTableAccess->fFindManager(clStrTitle, nullptr, nullptr, nullptr)) {
                clToRegisterTitles.append(clStrTitle);
                clToRegisterNames.append(cStrGetModulBezeichnung(clStrPath));
            }
        }
    }
    DWordArray clRegistered;
    // Read before the registration below, so the list holds the managers known until now and not
    // the new ones. It stays empty when no configuration library was found.
    if (fConfigurationManagerExists)
        clRegistered = m_clTree.clGetManagersForTypes(DWordArray{NAV_TYPE_CONFIGURATION});
    if (!clToRegisterTitles.isEmpty()) {
        CAllKnotenHandlerAndManagerHandling::IdList clRegisteredIds;
        for (std::uint32_t dwId : clRegistered)
            clRegisteredIds.append(static_cast<long>(dwId));
        CAllKnotenHandlerAndManagerHandling::IdList clOrders;
        pclTableAccess->vGetManagers(clRegisteredIds, nullptr, nullptr, &clOrders);
        long lNext = 1;
        // New managers follow the registered ones: orders 2 and 5 give 6, so two new managers get
        // 6 and 7. With none registered, counting starts at 1.
        for (long lOrder : clOrders)
            lNext = qMax(lNext, lOrder + 1);
        for (qsizetype i = 0; i < clToRegisterTitles.size(); ++i) {
            const long lLinkId = pclTableAccess->lRegisterManager(lId, clToRegisterTitles[i], clToRegisterNames[i],
                                                                  NAV_TYPE_CONFIGURATION, lNext++);
            long lManagerId = 0;
            // lRegisterManager returns the id of the link, while the tree's list needs the id of
            // the manager, hence the second lookup. If it fails, the manager is not appended.
            if (pclTableAccess->fGetLinkedManagerId(lLinkId, lManagerId))
                m_clTree.vAppendManager(static_cast<std::uint32_t>(lManagerId), NAV_TYPE_CONFIGURATION);
        }
        // The map is rebuilt once after all new managers are appended. The handler was made
        // current before they existed, so it is reset and set again afterwards.
        m_clTree.vBuildTypeManagerMap();
        m_clTree.vResetCurrentNodeHandler();
        m_clTree.vSetCurrentNodeHandler(lId);
    }
    // With neither a known nor a new configuration manager the node would lead nowhere, so none is
    // inserted.
    if (clRegistered.isEmpty() && clToRegisterTitles.isEmpty())
        return;
    const int iImage = m_clTree.iAddBitmap(clNavigationDefaultImage());
    // Without a parent item the entry goes to the end of the top level, and it carries the handler
    // row's id under the table id of the node handlers.
    m_clTree.hInsertItemImgType(nullptr, TVI_LAST, clStrCaption, iImage, QString(), QString(), QString(),
                                s_lConfigurationTableId, lId, nullptr, NAV_TYPE_CONFIGURATION);
}

void CKestromNav::vScanManagerFolder(QStringList& clTitles, QStringList& clNames, QList<long>& clTypes)
{
    // Emptied first, since the callers read the three lists by a common index.
    clTitles.clear();
    clNames.clear();
    clTypes.clear();
    if (!m_clServices.pclPathHandler)
        return;
    QString clStrFolder;
    m_clServices.pclPathHandler->vGetManagerDirectory(clStrFolder);
    // The filter is case-sensitive, so X.so is found but X.SO is not. Unsorted means the rows come
    // in whatever order the file system yields.
    const QFileInfoList clFiles = QDir(clStrFolder).entryInfoList(QStringList{QStringLiteral("*.so")},
                                                                  QDir::Files | QDir::CaseSensitive, QDir::Unsorted);
    for (const QFileInfo& clFile : clFiles) {
        // Only the last suffix is cut off: a.b.so gives the title a.b.
        const QString clStrTitle = clFile.completeBaseName();
        QString clStrPath = clStrTitle;
        m_clServices.pclPathHandler->vGetManagerFilePath(clStrPath, CModuleExtensionList::EXT_DLL);
        const QString clStrName = cStrGetModulBezeichnung(clStrPath);
        // A library that could not be used has already been reported while its name was asked for;
        // skipping it here avoids a second report from clGetManagerTypen.
        if (clStrName.isEmpty())
            continue;
        for (long lType : clGetManagerTypen(clStrPath)) {
            clTitles.append(clStrTitle);
            clNames.append(clStrName);
            clTypes.append(lType);
        }
    }
}

QString CKestromNav::cStrGetModulBezeichnung(const QString& clStrDllPath)
{
    CNavigationProbeLibrary clProbe(clStrDllPath);
    auto pfnName = reinterpret_cast<FnGetModulBezeichnung>(
        pfnResolveProbedManagerExport(clProbe, clStrDllPath, g_szModulBezeichnungExport));
    // Declared after clProbe and therefore destroyed before it, so the string is gone before the
    // library that may hold its text. It stays empty when the export could not be used.
    QString clStrName;
    if (pfnName)
        pfnName(&clStrName);
    // The text may lie in the library's own constant data, which goes when
    // the library is freed: keep a copy of our own.
    return QString(clStrName.constData(), clStrName.size());
}

QList<long> CKestromNav::clGetManagerTypen(const QString& clStrDllPath)
{
    CNavigationProbeLibrary clProbe(clStrDllPath);
    auto pfnTypes =
        reinterpret_cast<FnGetManagerTypen>(pfnResolveProbedManagerExport(clProbe, clStrDllPath, g_szManagerTypenExport));
    QList<long> clTypes;
    if (pfnTypes) {
        // The list lives only inside this block, and its values are copied as plain numbers, so
        // nothing returned depends on the library. A library that cannot be used gives an empty
        // list.
        CManagerTypeList clList;
        pfnTypes(&clList);
        for (std::uint32_t dwType : clList)
            clTypes.append(static_cast<long>(dwType));
    }
    return clTypes;
}
