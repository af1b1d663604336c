// The application library's module exit: the build-on-demand service saves
// its status then and there, not at static destruction.
#include "Applikationen/Kestrum/Applikation/Module/KestrumModule.h"

#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/BOD/CBOD.h"
#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"
#include "BasicTools/CKestrumPathHandler.h"
#include "support/TempDirFixture.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// Sends both the database and the template directory to one folder, so the service's files land in
// the test's temporary directory.
class CModuleFolders : public CKestrumPathHandler {
public:
    explicit CModuleFolders(QString clStrFolder) : m_clStrFolder(std::move(clStrFolder)) {}
    QString cStrGetDatabaseDirectory() const override { return m_clStrFolder; }
    QString cStrGetTemplateDirectory() const override { return m_clStrFolder; }
    QString m_clStrFolder;
};

class KestrumModuleTest : public TempDirFixture {};

} // namespace

// A definition leaves the marker file at once, while the saved list appears only with the exit.
// The exit object's destructor does the work, so the inner block fixes the moment it happens.
TEST_F(KestrumModuleTest, TheExitSavesThePendingListAndEndsTheService)
{
    CModuleFolders clFolders(path());
    CApplikationInterface clInterface;
    clInterface.m_pclPathHandler = &clFolders;
    CDB::pcGetBOD()->vInit(nullptr, &clInterface);
    CDB::pcGetBOD()->vDefine(QStringLiteral("qkDB7_inf.sdb"), DBD_SourceTable, 7, -1);
    // Without the marker present now, its absence after the exit would prove nothing.
    ASSERT_TRUE(QFileInfo::exists(path(QStringLiteral("BOD.MRK"))));
    {
        const CKestrumModuleExit clExit;
    }
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("BOD.PER"))));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("BOD.MRK"))));
    EXPECT_EQ(CDB::pcGetApplicationInterface(), nullptr) << "the service is gone with its interface";
    // A second exit, with the service already ended, has to get through as well.
    vExitKestrumModule();
}
