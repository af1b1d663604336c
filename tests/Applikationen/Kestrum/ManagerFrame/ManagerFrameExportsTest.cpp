// The frame's exports, resolved by name from the test manager built on it:
// the version, the display name, the type codes into a list that held
// others, the tab picture read once from the plug-in's own resources, and
// the view's interface, which follows the view made last. A factory that
// fails is reported once as the failure of a call into the module.
#include "Applikationen/Kestrum/Applikation/ManagerHandler/CManagerInterface.h"
#include "BasicTools/CScriptedInteraction.h"

#include <QImage>
#include "Platform/System/CSharedLibrary.h"
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

class ManagerFrameExportsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_clLibrary.fLoad()) << m_clLibrary.cStrErrorString().toStdString(); }

    template <class TFn>
    TFn fn(const char* pszName)
    {
        return reinterpret_cast<TFn>(m_clLibrary.pfnResolve(pszName));
    }

    CManagerInterface* pclInterface()
    {
        CManagerInterface* pclResult = nullptr;
        fn<FnGetManagerInterface>(g_szManagerInterfaceExport)(&pclResult);
        return pclResult;
    }

    CSharedLibrary m_clLibrary{QStringLiteral(TEST_MANAGER_LIBRARY)};
    CScriptedInteraction m_clInteraction;
};

} // namespace

TEST_F(ManagerFrameExportsTest, TheLibraryAnswersVersionNameTypesAndOneTabPicture)
{
    EXPECT_EQ(fn<FnGetManagerInterfaceVersion>(g_szManagerVersionExport)(), g_iManagerInterfaceVersion);
    QString clStrName;
    fn<FnGetModulBezeichnung>(g_szModulBezeichnungExport)(&clStrName);
    EXPECT_EQ(clStrName, QStringLiteral("Testmanager"));

    CManagerTypeList clTypes{99, 98, 97};
    fn<FnGetManagerTypen>(g_szManagerTypenExport)(&clTypes);
    EXPECT_EQ(clTypes, CManagerTypeList{3});

    const auto fnPicture = fn<FnGetTabCtrlBitmap>(g_szTabCtrlBitmapExport);
    QImage clFirst;
    QImage clSecond;
    const QImage* pclKept = fnPicture(3, &clFirst);
    ASSERT_NE(pclKept, nullptr);
    EXPECT_EQ(fnPicture(7, &clSecond), pclKept);
    EXPECT_EQ(clFirst.size(), QSize(16, 16));
    EXPECT_EQ(clSecond, clFirst);
    // Each call hands out a picture of its own.
    EXPECT_NE(clFirst.constBits(), pclKept->constBits());
    EXPECT_TRUE(m_clInteraction.m_aclReports.isEmpty());
}

TEST_F(ManagerFrameExportsTest, TheInterfaceFollowsTheViewMadeLast)
{
    EXPECT_EQ(pclInterface(), nullptr);
    FnCreateManagerView fnCreate = nullptr;
    fn<FnGetRunTimeClass>(g_szRunTimeClassExport)(&fnCreate);
    ASSERT_NE(fnCreate, nullptr);
    QWidget clPane;
    std::unique_ptr<QWidget> pclFirst(fnCreate(&clPane));
    ASSERT_NE(pclFirst, nullptr);
    EXPECT_EQ(pclFirst->parentWidget(), &clPane);
    CManagerInterface* pclFirstInterface = pclInterface();
    ASSERT_NE(pclFirstInterface, nullptr);
    EXPECT_EQ(dynamic_cast<QWidget*>(pclFirstInterface), pclFirst.get());
    std::unique_ptr<QWidget> pclSecond(fnCreate(&clPane));
    EXPECT_EQ(dynamic_cast<QWidget*>(pclInterface()), pclSecond.get());

    // A view that cannot be made leaves the interface as it was and says why, once.
    QWidget clFailingPane;
    clFailingPane.setProperty("failManagerView", true);
    EXPECT_EQ(fnCreate(&clFailingPane), nullptr);
    EXPECT_EQ(dynamic_cast<QWidget*>(pclInterface()), pclSecond.get());
    ASSERT_EQ(m_clInteraction.m_aclReports.size(), 1);
    EXPECT_TRUE(m_clInteraction.m_aclReports[0].clStrText.startsWith(
        QStringLiteral("Fehler bei Aufruf der Interfacefunktion im Modul Testmanager")))
        << m_clInteraction.m_aclReports[0].clStrText.toStdString();
    EXPECT_TRUE(m_clInteraction.m_aclReports[0].clStrText.contains(QStringLiteral("Die Ansicht des Testmanagers fehlt.")));
}
