// The exports of both node-handler plug-ins, resolved by name from the built
// libraries: the interface version, the interface objects (Presentation
// makes one per call, Archiv hands out its one object) and the display name.
#include "Applikationen/Kestrum/Applikation/TreeView/CKnotenHandlerInterface.h"

#include "Platform/System/CSharedLibrary.h"
#include <QString>

#include <gtest/gtest.h>

#include <set>

TEST(KnotenHandlerExportsTest, EachPluginAnswersItsVersionNameAndInterfaceObjects)
{
    const struct {
        const char* pszFile;
        const char* pszName;
        std::size_t uiDifferentObjects;
    } aclCases[] = {
        {PRESENTATION_PLUGIN_PATH, "Presentation", 3},
        {ARCHIV_PLUGIN_PATH, "Archiv", 1},
    };
    for (const auto& clCase : aclCases) {
        CSharedLibrary clLibrary(QString::fromUtf8(clCase.pszFile));
        ASSERT_TRUE(clLibrary.fLoad()) << clLibrary.cStrErrorString().toStdString();
        auto fnVersion = reinterpret_cast<FnGetKnotenHandlerInterfaceVersion>(clLibrary.pfnResolve(g_szKnotenHandlerVersionExport));
        auto fnInterface = reinterpret_cast<FnGetKnotenHandlerInterface>(clLibrary.pfnResolve(g_szKnotenHandlerInterfaceExport));
        auto fnName = reinterpret_cast<void (*)(QString*)>(clLibrary.pfnResolve("vGetModulBezeichnung"));
        ASSERT_TRUE(fnVersion && fnInterface && fnName) << clCase.pszName;
        EXPECT_EQ(fnVersion(), g_iKnotenHandlerInterfaceVersion) << clCase.pszName;
        std::set<CKnotenHandlerInterface*> clObjects;
        for (int i = 0; i < 3; ++i) {
            CKnotenHandlerInterface* pclInterface = nullptr;
            fnInterface(&pclInterface);
            ASSERT_NE(pclInterface, nullptr) << clCase.pszName;
            // Empty until the build command.
            EXPECT_EQ(pclInterface->m_lKnotenHandlerId, 0) << clCase.pszName;
            clObjects.insert(pclInterface);
        }
        EXPECT_EQ(clObjects.size(), clCase.uiDifferentObjects) << clCase.pszName;
        QString clStrName;
        fnName(&clStrName);
        EXPECT_EQ(clStrName, QString::fromLatin1(clCase.pszName));
        // A command other than build and refresh changes nothing.
        for (int iCode : {2, 3, 5}) {
            CManagerCommand clOther;
            clOther.iCommand = iCode;
            EXPECT_EQ((*clObjects.begin())->HR_KnotenCommand(&clOther), 0) << clCase.pszName << ' ' << iCode;
        }
    }
}
