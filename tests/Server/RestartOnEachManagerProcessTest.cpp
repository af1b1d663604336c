// The staged container with every shipped manager, closed on each manager of
// a presentation in turn: the next start comes up and shows that manager
// again. Each manager library is loaded for a question and let go at every
// start before its view is made; what it handed Qt then must still be there.
#include "Server/support/ContainerInstallation.h"
#include "support/RegistryDirFixture.h"

#include "Applikationen/Kestrum/Datenbank/DB/CProjectDatabase.h"
#include "BasicTools/CRegistry.h"
#include "Platform/Dao/CDaoDatabase.h"
#include "Platform/Dao/CDaoRecordset.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <sqlite3.h>

namespace {

const QString s_clStrSettingsKey = QStringLiteral("SOFTWARE\\BORVANE\\Pellmoor\\Applikationen\\Telluvo!");

} // namespace

class RestartOnEachManagerProcessTest : public RegistryDirFixture {
protected:
    void SetUp() override
    {
        RegistryDirFixture::SetUp();
        m_pclInstallation = std::make_unique<ContainerInstallation>(path(QStringLiteral("Run")));
        qputenv("BORVANE_REGISTRY_DIR", QFile::encodeName(m_pclInstallation->cStrGetRegistryDir()));
        m_pclInstallation->vAddApplication(QStringLiteral(KESTRUM_LIBRARY));
        const QDir clRoot(m_pclInstallation->cStrGetInstallRoot());
        const QDir clStage(QStringLiteral(STAGED_SHARED_DLL "/../Applikationen"));
        // The preview's browser program lies beside the container.
        ASSERT_TRUE(QFile::link(QStringLiteral(STAGED_SHARED_DLL "/../Container/Pagepeek"), clRoot.filePath(QStringLiteral("Container/Pagepeek"))));
        for (const char* pszFolder : {"KnotenHandler", "Manager"}) {
            ASSERT_TRUE(clRoot.mkpath(QStringLiteral("Applikationen/") + pszFolder));
            const QDir clFrom(clStage.filePath(QLatin1String(pszFolder)));
            for (const QString& clStrFile : clFrom.entryList({QStringLiteral("*.so")}, QDir::Files))
                ASSERT_TRUE(QFile::link(clFrom.filePath(clStrFile),
                                        clRoot.filePath(QStringLiteral("Applikationen/%1/%2").arg(QLatin1String(pszFolder), clStrFile))));
        }
    }

    // Starts the program, waits until its title names the manager, closes it; false when it did not come up so.
    bool fStartShowingAndClose(const QString& clStrManager)
    {
        m_pclInstallation->vStart({});
        const quint32 hWnd = ContainerInstallation::hWaitForWindowContaining(QStringLiteral("- ") + clStrManager);
        const bool fClosed = hWnd != 0 && ContainerInstallation::fCloseWindow(hWnd);
        const bool fEnded = m_pclInstallation->fWaitForExit();
        return fClosed && fEnded && !m_pclInstallation->fCrashed() && m_pclInstallation->iExitCode() == 0;
    }

    static void vSetLastManager(long lManagerId)
    {
        CRegistry clRegistry(HKEY_CURRENT_USER);
        clRegistry.REG_vSetKey(s_clStrSettingsKey);
        clRegistry.REG_vSetDWord(QStringLiteral("LastManagerId"), std::uint32_t(lManagerId));
    }

    std::unique_ptr<ContainerInstallation> m_pclInstallation;
};

TEST_F(RestartOnEachManagerProcessTest, ClosedOnEachManagerOfAPresentationTheProgramStartsAgainShowingIt)
{
    // The first start makes the project and lists the shipped managers.
    ASSERT_TRUE(m_pclInstallation->fRun({QStringLiteral("S"), QStringLiteral("Q")}));
    ASSERT_EQ(m_pclInstallation->iExitCode(), 0) << m_pclInstallation->baGetStandardError().constData();
    const QString clStrDatabase = m_pclInstallation->cStrGetDatabaseFile();
    // The presentation, and the ids of the managers of its tabs.
    QList<std::pair<QString, long>> aclManagers;
    {
        CDaoDatabase clDatabase;
        CProjectDatabase::vOpen(clDatabase, clStrDatabase);
        clDatabase.Execute(QStringLiteral("INSERT INTO PRESENTATION (Name, Destination, PublicationId) "
                                          "SELECT 'Firmenauftritt', 'firma', MIN(ID) FROM PUBLICATION"));
        // A presentation's entry offers the managers of types 7, 25 and 3.
        CDaoRecordset clRows(&clDatabase);
        clRows.Open(dbOpenSnapshot, QStringLiteral("SELECT Bezeichnung, ID FROM Manager WHERE Type IN (7, 25, 3) ORDER BY ID"));
        for (; !clRows.IsEOF(); clRows.MoveNext())
            aclManagers.append({clRows.GetFieldValue(0).cStrGetText(), long(clRows.GetFieldValue(1).dGetDouble())});
        clRows.Close();
        clDatabase.Close();
    }
    ASSERT_EQ(aclManagers.size(), 3) << "Vorschau, Publikation and Eigenschaften-Manager";
    for (const auto& [clStrManager, lId] : aclManagers) {
        SCOPED_TRACE(clStrManager.toStdString());
        vSetLastManager(lId);
        for (int iStart = 0; iStart < 2; ++iStart)
            EXPECT_TRUE(fStartShowingAndClose(clStrManager)) << "start " << iStart << '\n' << m_pclInstallation->baGetStandardError().constData();
    }
}
