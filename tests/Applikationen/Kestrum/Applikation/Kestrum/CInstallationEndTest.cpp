// The first start of a new installation: what it cannot make beside the
// database (the folder of table templates, the backup through Setupaid) is
// reported with its own message, once, and the start goes on; a backup that
// exists is left alone.
#include "Applikationen/Kestrum/Applikation/Kestrum/CInstallationEnd.h"
#include "BasicTools/CKestrumPathHandler.h"
#include "BasicTools/CScriptedInteraction.h"
#include "support/TempDirFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

class CInstallationEndTest : public TempDirFixture {
protected:
    void SetUp() override
    {
        m_clPaths.vSetModulePath(path(QStringLiteral("Inst/Container/Pellmoor")));
        ASSERT_TRUE(m_clPaths.cStrGetDatabaseDirectory().startsWith(path())) << m_clPaths.cStrGetDatabaseDirectory().toStdString();
        ASSERT_TRUE(m_clPaths.cStrGetSharedDllDirectory().startsWith(path())) << m_clPaths.cStrGetSharedDllDirectory().toStdString();
        QDir().mkpath(m_clPaths.cStrGetDatabaseDirectory());
        QDir().mkpath(m_clPaths.cStrGetSharedDllDirectory());
    }

    QString cStrInDatabaseFolder(const char* pszName) const { return QDir(m_clPaths.cStrGetDatabaseDirectory()).filePath(QLatin1String(pszName)); }
    QString cStrSetupaid() const { return QDir(m_clPaths.cStrGetSharedDllDirectory()).filePath(QStringLiteral("libSetupaid.so")); }

    CKestrumPathHandler m_clPaths;
};

TEST_F(CInstallationEndTest, WhatCannotBeMadeIsReportedOnceAndTheStartGoesOn)
{
    struct Case {
        const char* pszWhat;
        const char* pszLibrary;   // put in as Setupaid; none: no Setupaid
        bool fTemplatesBlocked;   // a file stands where the template folder goes
        bool fBackupThere;
        QString clStrReport;      // %1 the database folder, %2 the library; empty: nothing is said
    };
    const Case aclCases[] = {
        {"Vorlagenverzeichnis", nullptr, true, false,
         QStringLiteral("Das Verzeichnis der Tabellenvorlagen \"%1/DBVorlagen\" kann nicht angelegt werden.")},
        {"Setupaid ohne fFreezeDB", LOADED_LIBRARY_PATH, false, false,
         QStringLiteral("Die Sicherung der Installation kann nicht angelegt werden: die Bibliothek \"%2\" ist nicht ladbar oder ohne die "
                        "Funktion fFreezeDB.")},
        // No project database to copy: the backup fails.
        {"Sicherung scheitert", SETUPAID_LIBRARY, false, false,
         QStringLiteral("Die Sicherung der Installation im Verzeichnis \"%1/Backup\" konnte nicht angelegt werden.")},
        {"Sicherung vorhanden", SETUPAID_LIBRARY, false, true, QString()},
        {"ohne Setupaid", nullptr, false, false, QString()},
    };
    for (const Case& clCase : aclCases) {
        QDir(m_clPaths.cStrGetDatabaseDirectory()).removeRecursively();
        QDir().mkpath(m_clPaths.cStrGetDatabaseDirectory());
        QFile::remove(cStrSetupaid());
        if (clCase.pszLibrary) {
            ASSERT_TRUE(QFile::link(QString::fromUtf8(clCase.pszLibrary), cStrSetupaid())) << clCase.pszWhat;
        }
        if (clCase.fTemplatesBlocked)
            writeFile(QDir(path()).relativeFilePath(cStrInDatabaseFolder("DBVorlagen")), "im Weg");
        if (clCase.fBackupThere)
            writeFile(QDir(path()).relativeFilePath(cStrInDatabaseFolder("Backup/Kestrum.mdb")), "Sicherung");
        CScriptedInteraction clUser;
        CInstallationEnd::vFinish(m_clPaths);
        const QString clStrFolder = QDir::cleanPath(m_clPaths.cStrGetDatabaseDirectory());
        if (clCase.clStrReport.isEmpty()) {
            EXPECT_TRUE(clUser.m_aclReports.isEmpty()) << clCase.pszWhat << ": " << clUser.m_aclReports.first().clStrText.toStdString();
        } else {
            ASSERT_EQ(clUser.m_aclReports.size(), 1) << clCase.pszWhat;
            const QString clStrExpected = QString(clCase.clStrReport).replace(QLatin1String("%1"), clStrFolder).replace(QLatin1String("%2"), cStrSetupaid());
            EXPECT_TRUE(clUser.m_aclReports.first().clStrText.startsWith(clStrExpected))
                << clCase.pszWhat << ": " << clUser.m_aclReports.first().clStrText.toStdString();
        }
        EXPECT_EQ(QFileInfo(cStrInDatabaseFolder("DBVorlagen")).isDir(), !clCase.fTemplatesBlocked) << clCase.pszWhat;
        if (clCase.fBackupThere) {
            EXPECT_EQ(readFile(cStrInDatabaseFolder("Backup/Kestrum.mdb")), QByteArray("Sicherung")) << clCase.pszWhat;
        }
    }
}

} // namespace
