// Two projects for the import tests: the source that the tests fill and
// export from (ProjectFixture's database) and a fresh target with its own
// installation folders, application interface and scripted user. Resources
// here are records with a file in the resource folder that decide about a
// conflict as the test tells them; the snapshot of the target (every row,
// the change queue, every file) shows what an import left behind.
#pragma once

#include "Applikationen/Kestrum/Datenbank/support/CFiledResource.h"
#include "Applikationen/Kestrum/Datenbank/support/ProjectFixture.h"

#include "BasicTools/CKestrumPathHandler.h"
#include "BasicTools/CScriptedInteraction.h"

#include <functional>

// Queues like the application and remembers what each delivery carried,
// and how deep the busy indicator is.
class CDeliveringInterface : public CRecordingInterface {
public:
    void vSendChanges() override;
    void vSetBusy(int iLevel) override { m_iBusy += iLevel == 0 ? -1 : 1; }
    // One "table:id:kind" per delivered change.
    QStringList m_clStrAryDelivered;
    int m_iBusy = 0;
};

class ImportFixture : public ProjectFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Exports every record of the tables of the source project into an archive.
    QString exportTables(std::initializer_list<En_DbDataType> aeTables, const QString& clStrName = QStringLiteral("Export.qkm"));
    // Runs the steps with the source's folders as the application's: record
    // classes that take the application's folders (the build-on-demand
    // service's interface, bound to the target) then export the source's files.
    void vWithSourceFolders(const std::function<void()>& fnSteps);
    // Imports the file into the target through the driver; true when no error was reported.
    bool importIntoTarget(const QString& clStrPath, bool fQuiet = true);
    // The reports of errors the user saw, one text each.
    QStringList errors() const;

    // Two resources meet their namesakes in the target: "Logo" with the same
    // file gives way to the existing one, "Banner" with another file replaces
    // its namesake (whose parameter then points to the import). A coding of
    // a name in use and a presentation come along. Answers the archive.
    QString arrangeConflicts();
    // The targets's existing records of that scenario.
    long m_lOldLogo = 0;
    long m_lOldBanner = 0;
    long m_lOldParameter = 0;

    // Every row of every table of the target and every file of the
    // target's installation; the change queue when asked.
    QStringList snapshot(bool fWithQueue = false);
    QStringList rows(CDaoDatabase& clDatabase);
    QStringList files(const QString& clStrFolder) const;

    // Writes a file into a folder of an installation, the folder made when missing.
    static void vWriteInto(const QString& clStrFolder, const QString& clStrName, const QByteArray& baContent);
    QString targetResources() const { return m_clTargetPaths.cStrGetResourceDirectory(); }
    QString targetDocuments() const { return m_clTargetPaths.cStrGetDocumentDirectory(); }
    QString sourceResources() const { return m_clSourcePaths.cStrGetResourceDirectory(); }

    CDBRecordClassRegistration<CFiledResource> m_clResources{DBD_Resource};
    CKestrumPathHandler m_clSourcePaths;
    CKestrumPathHandler m_clTargetPaths;
    CDaoWorkspace m_clTargetWorkspace;
    CDaoDatabase m_clTarget{&m_clTargetWorkspace};
    CDeliveringInterface m_clTargetInterface;
    CScriptedInteraction m_clUser;
};
