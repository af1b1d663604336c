/*
 * Gives each test an installation folder of its own, an application bound to a recording
 * container, and a navigation pane made by that application. Control runs both ways: the fixture
 * sends commands to the application, while the container records those it receives and answers
 * some by appending to the command's parameter array. The root variable is set and the node
 * handler copied before the application is created, and teardown restores the variable before
 * binding a shared application again.
 */
#include "Applikationen/Kestrum/Applikation/Kestrum/KestrumAppNavigationFixture.h"

#include "Applikationen/Kestrum/Applikation/MenuHandler/CApplicationMenu.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

CNavigationTestContainer::CNavigationTestContainer() : m_pclMenu(pclCreateApplicationMenu()) {}

CNavigationTestContainer::~CNavigationTestContainer() = default;

bool CNavigationTestContainer::vCommand(CCoCommand* pclCoCommandIn)
{
    CVarDatumArray& clParameters = pclCoCommandIn->m_clVDAryAllPara;
    // Code 34 alone has its first parameter read as text here; other codes are logged with an
    // empty string, so they may arrive without parameters.
    m_aclCommands.append({pclCoCommandIn->m_iCode, pclCoCommandIn->m_iCode == 34 ? clParameters.GetAt(0)->cStrGetText() : QString()});
    switch (pclCoCommandIn->m_iCode) {
    case 11:
        clParameters.iAddPointer(&m_clStatusBar);
        break;
    // The application's menu as the container holds it.
    case 5:
        clParameters.iAddPointer(m_pclMenu.get());
        break;
    // The Ctrl and Shift flags and the focus record, kept as the container keeps them.
    case 22:
    case 23:
        // Both codes share this line: 22 makes the comparison true and sets the flag, 23 makes it
        // false and clears it.
        m_fCtrl = pclCoCommandIn->m_iCode == 22;
        break;
    case 24:
        clParameters.iAddBool(m_fCtrl);
        break;
    case 25:
    case 26:
        m_fShift = pclCoCommandIn->m_iCode == 25;
        break;
    case 27:
        clParameters.iAddBool(m_fShift);
        break;
    case 30:
        m_pvFocusWindow = clParameters.GetAt(0)->pvGetPointer();
        break;
    case 31:
        clParameters.iAddPointer(m_pvFocusWindow);
        break;
    default:
        break;
    }
    // False even for answered commands, so a caller finds the answer in the parameter array, not
    // in the return value.
    return false;
}

void KestrumAppNavigationFixture::SetUp()
{
    RegistryDirFixture::SetUp();
    // The application finds its installation, database and plug-ins here.
    m_baPreviousRoot = qgetenv("BORVANE_INSTALL_ROOT");
    qputenv("BORVANE_INSTALL_ROOT", path(QStringLiteral("Root")).toLocal8Bit());
    const QDir clRoot(path(QStringLiteral("Root")));
    for (const char* pszFolder : {"Container", "Applikationen/KnotenHandler", "Applikationen/Manager", "Hilfe", "Temp"})
        ASSERT_TRUE(clRoot.mkpath(QString::fromLatin1(pszFolder)));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TEST_KNOTENHANDLER_DIR "/TestKnotenHandler.so"),
                            clRoot.filePath(QStringLiteral("Applikationen/KnotenHandler/TestKnotenHandler.so"))));

    m_pclApp = std::make_unique<CKestrumApp>();
    ASSERT_TRUE(fBind(*m_pclApp));
    // Presentations offer type 2, documents type 3.
    CAllKnotenHandlerAndManagerHandling& clTables = m_pclApp->clGetKnotenHandlerAndManager();
    // The returned id ties the manager registered next to this handler.
    const long lHandler = clTables.lAddKnotenHandler(QStringLiteral("TestKnotenHandler"), QStringLiteral("Test"), 1);
    clTables.lRegisterManager(lHandler, QStringLiteral("Eigenschaften"), QStringLiteral("Eigenschaften"), 3, 1);

    m_pclPane = m_pclApp->m_pclNavigationViewClass(&m_clFrame);
    ASSERT_NE(m_pclPane, nullptr);
    ASSERT_EQ(m_pclApp->pclGetNavigation(), m_pclPane);
}

void KestrumAppNavigationFixture::TearDown()
{
    // If an ASSERT ended SetUp early, the pane is still null and this delete does nothing.
    delete m_pclPane;
    m_pclApp.reset();
    qputenv("BORVANE_INSTALL_ROOT", m_baPreviousRoot);
    // The data model's services go back to the run's installation, which
    // outlives this test's.
    CKestrumApp clShared;
    EXPECT_TRUE(fBind(clShared));
    RegistryDirFixture::TearDown();
}

bool KestrumAppNavigationFixture::fBind(CKestrumApp& clApp)
{
    if (!clApp.fInitInstance())
        return false;
    CApCommand clInit;
    clInit.m_iCode = 1;
    // The cast fixes which base address is stored, since an untyped pointer can't be adjusted when
    // it is read back.
    clInit.m_clVDAryAllPara.iAddPointer(static_cast<CContainerCommandInterface*>(&m_clContainer));
    clInit.m_clVDAryAllPara.iAddPointer(&m_clContainer.m_clMainWindow);
    clInit.m_clVDAryAllPara.iAddBool(true);
    return clApp.vCommand(&clInit);
}

// Compares the first column exactly and returns the first match, or null if there is none.
HTREEITEM KestrumAppNavigationFixture::hFind(const QString& clStrText)
{
    for (HTREEITEM hItem : clTree().clGetDescendants(nullptr))
        if (hItem->text(0) == clStrText)
            return hItem;
    return nullptr;
}

QString KestrumAppNavigationFixture::cStrSelected()
{
    HTREEITEM hItem = clTree().hGetSelectedItem();
    return hItem ? hItem->text(0) : QString();
}

// The command is local, so anything appended to its parameters is lost; tests see just the
// returned bool.
bool KestrumAppNavigationFixture::fCommand(int iCode)
{
    CApCommand clCommand;
    clCommand.m_iCode = iCode;
    return m_pclApp->vCommand(&clCommand);
}
