/*
 * Builds a manager container on an open project database for each test and gives tests the means
 * to drive and inspect it. SetUp opens the database, connects the table access and the application
 * to it, and then creates the container and stages the plug-in files. The pane is left to
 * vMakePane, which needs that container. Results are read back from the outside: views through the
 * container's records, tab texts from the pane's tab bar, and received commands from the
 * "commands" property of a view.
 */
#include "Applikationen/Kestrum/Applikation/ManagerHandler/ManagerHostFixture.h"

#include "Applikationen/Kestrum/Datenbank/DB/CProjectDatabase.h"

#include <QDir>
#include <QDynamicPropertyChangeEvent>
#include <QFile>

// Element 0 holds the request code and element 1 receives the pointer: code 4 fetches the
// database, 6 the table access. Other codes leave the array untouched and return 0 as well, so the
// return value does not tell whether a request was answered.
int CManagerTestApplication::iRequest(CVarDatumArray* pclRequest)
{
    CVarDatumArray& clRequest = *pclRequest;
    switch (clRequest.GetAt(0)->iGetInt()) {
    case 4:
        clRequest.GetAt(1)->AssignPointer(m_pclDatabase);
        break;
    case 6:
        clRequest.GetAt(1)->AssignPointer(m_pclTables);
        break;
    default:
        break;
    }
    return 0;
}

QString CManagerTestApplication::cStrGetPortSuffix(char cServerKind)
{
    const long lPort = m_clPorts.value(cServerKind);
    return lPort == 0 || lPort == 80 ? QString() : QStringLiteral(":%1").arg(lPort);
}

void ManagerHostFixture::SetUp()
{
    RegistryDirFixture::SetUp();
    CProjectDatabase::vOpen(m_clDatabase, path(QStringLiteral("Kestrum.mdb")));
    m_clTables.vInit(&m_clDatabase, &m_clApplication);
    // Both pointers are null until here; they are set before the container exists so that it can
    // already ask for them.
    m_clApplication.m_pclDatabase = &m_clDatabase;
    m_clApplication.m_pclTables = &m_clTables;
    m_pclHost = std::make_unique<CManagerContainer>();
    // The same application object is handed over twice, once for each of the two interfaces it
    // implements.
    m_pclHost->vSetApplikationInterface(&m_clApplication);
    m_pclHost->vSetServices(&m_clApplication);
    // One built library is copied under three names, which gives the host three separate plug-in
    // files to load.
    vStageManagerPlugin(QStringLiteral(TEST_MANAGER_LIBRARY), QStringLiteral("Vorschau.so"));
    vStageManagerPlugin(QStringLiteral(TEST_MANAGER_LIBRARY), QStringLiteral("Eigenschaften.so"));
    vStageManagerPlugin(QStringLiteral(TEST_MANAGER_LIBRARY), QStringLiteral("Pagepane.so"));
    vStageManagerPlugin(QStringLiteral(TEST_MANAGER_WRONG_VERSION_LIBRARY), QStringLiteral("Falsch.so"));
    vStageManagerPlugin(QStringLiteral(TEST_MANAGER_WITHOUT_VERSION_LIBRARY), QStringLiteral("Ohneversion.so"));
}

void ManagerHostFixture::TearDown()
{
    // The pane takes the views with it; the host then frees the libraries.
    m_pclPane.reset();
    m_pclHost.reset();
    // The database closes after pane and host are gone. The check matters because TearDown also
    // runs when SetUp stopped early, or a test may have closed the database itself.
    if (m_clDatabase.IsOpen())
        m_clDatabase.Close();
    RegistryDirFixture::TearDown();
}

// A failed ASSERT_TRUE leaves just this function, so a caller carries on after it; the macro also
// requires the void return type.
void vStageManagerPlugin(const QString& clStrBuilt, const QString& clStrFileName)
{
    const QDir clFolder(qEnvironmentVariable("BORVANE_INSTALL_ROOT") + QStringLiteral("/Applikationen/Manager"));
    ASSERT_TRUE(clFolder.mkpath(QStringLiteral(".")));
    const QString clStrTarget = clFolder.filePath(clStrFileName);
    if (!QFile::exists(clStrTarget)) {
        ASSERT_TRUE(QFile::copy(clStrBuilt, clStrTarget)) << qPrintable(clStrTarget);
    }
}

CManagerCommandWatch::CManagerCommandWatch(QWidget* pclView, std::function<void(int)> fnOnCommand)
    : m_fnOnCommand(std::move(fnOnCommand))
{
    pclView->installEventFilter(this);
}

bool CManagerCommandWatch::eventFilter(QObject* pclWatched, QEvent* pclEvent)
{
    // The event type is tested first, since the cast is valid for that type alone.
    if (pclEvent->type() == QEvent::DynamicPropertyChange
        && static_cast<QDynamicPropertyChangeEvent*>(pclEvent)->propertyName() == "commands") {
        // Qt sends this event after storing the value, so the list already contains the new code
        // as its last element.
        const QVariantList clCodes = pclWatched->property("commands").toList();
        if (!clCodes.isEmpty())
            m_fnOnCommand(clCodes.last().toInt());
    }
    // Returning false passes the event on to the view; the watch only listens.
    return false;
}

long ManagerHostFixture::lAddManager(const QString& clStrFileName, const QString& clStrName, long lOrder)
{
    return m_clTables.lAddManager(clStrFileName, clStrName, 3, lOrder);
}

// Each manager id goes into the list, which keeps the order given, and serves as key to its type
// codes in the map.
CTreeViewEntry ManagerHostFixture::clEntry(long lTableId, long lRecordId,
                                           const QList<QPair<long, QList<std::uint32_t>>>& clManagers)
{
    CTreeViewEntry clNew;
    clNew.m_lTableId = lTableId;
    clNew.m_lRecordId = lRecordId;
    for (const auto& clManager : clManagers) {
        clNew.m_clDwAryManagerIds.append(std::uint32_t(clManager.first));
        clNew.m_clMapManagerTypes.insert(std::uint32_t(clManager.first), clManager.second);
    }
    return clNew;
}

void ManagerHostFixture::vMakePane()
{
    // The pane keeps no Qt parent, so m_pclPane is its sole owner and TearDown decides when it
    // goes.
    m_pclPane = std::make_unique<CManagerFormView>(*m_pclHost, nullptr);
    m_pclPane->resize(500, 300);
    m_pclPane->show();
}

QWidget* ManagerHostFixture::pclView(const QString& clStrFileName) const
{
    // The name must match the record's file name exactly. Null comes back both when no record
    // matches and when the matching record has no view yet.
    for (CManagerInfo* pclRecord : m_pclHost->clGetRecords()) {
        if (pclRecord->m_clStrFileName == clStrFileName)
            return pclRecord->m_pCWnd;
    }
    return nullptr;
}

QList<int> ManagerHostFixture::clCommands(const QString& clStrFileName) const
{
    QList<int> clCodes;
    // A missing view and a view that has received no command both give an empty list.
    if (QWidget* pclManagerView = pclView(clStrFileName)) {
        for (const QVariant& clCode : pclManagerView->property("commands").toList())
            clCodes.append(clCode.toInt());
    }
    return clCodes;
}

QTabBar* ManagerHostFixture::pclTabs() const
{
    // The tab bar is found by its object name; before vMakePane there is no pane to search, and
    // the result is null.
    return m_pclPane ? m_pclPane->findChild<QTabBar*>(QStringLiteral("1003")) : nullptr;
}

QStringList ManagerHostFixture::clTabTexts() const
{
    QStringList clTexts;
    if (QTabBar* pclTabBar = pclTabs()) {
        for (int i = 0; i < pclTabBar->count(); ++i)
            clTexts.append(pclTabBar->tabText(i));
    }
    return clTexts;
}
