// Pictures of Rowsmith's dialogs: the synchronisation after its first run
// over a project with two server-side data views and no data server set.
#include "tools/screens/ScreenRegistry.h"

#include "Applikationen/Kestrum/Datenbank/DB/CProjectDatabase.h"
#include "Applikationen/Kestrum/Rowsmith/Dialogs/CSynchronizeDlg.h"
#include "Platform/Dao/CDaoDatabase.h"
#include "Platform/Dao/CDaoWorkspace.h"

#include <QDir>
#include <QEventLoop>

namespace {

struct SRowsmithSyncProject {
    explicit SRowsmithSyncProject(const QString& clStrFolder)
    {
        CProjectDatabase::vOpen(m_clDatabase, QDir(clStrFolder).filePath(QStringLiteral("Synchron.mdb")));
        for (const char* pszName : {"Kunden", "Artikel"}) {
            m_clDatabase.Execute(QStringLiteral("INSERT INTO SOURCETABLE (Name) VALUES ('%1')").arg(QLatin1String(pszName)));
            m_clDatabase.Execute(QStringLiteral("INSERT INTO VARIABLEPARAMETER (SourceTableId, Type, Value) SELECT Max(ID), 6, 'Server' FROM SOURCETABLE"));
        }
    }
    CDaoWorkspace m_clWorkspace;
    CDaoDatabase m_clDatabase{&m_clWorkspace};
};

class CRowsmithSyncScreen : private SRowsmithSyncProject, public CSynchronizeDlg {
public:
    explicit CRowsmithSyncScreen(const QString& clStrFolder) : SRowsmithSyncProject(clStrFolder), CSynchronizeDlg(&m_clDatabase, nullptr)
    {
        // The picture shows the dialog after its first run.
        QEventLoop clLoop;
        connect(this, &CSynchronizeDlg::vWorkerFinished, &clLoop, &QEventLoop::quit);
        if (fIsRunning())
            clLoop.exec();
    }
};

} // namespace

const Screens::CScreenRegistration s_clRowsmithSyncScreen([](const Screens::SScreenFixture& clFixture) -> std::unique_ptr<QWidget> {
    return std::make_unique<CRowsmithSyncScreen>(clFixture.clStrScratchDir);
});
