// fuzz-link: DB Dao Platform
// Feeds arbitrary bytes as an object archive to the import of a project
// database made once: header, table blocks with their values and file
// blocks, the id fix-up, the conflicts, the insert step and the files. Every
// input either imports or is refused; a refused one leaves no row, no file in
// the project's folders and no open transaction. An imported one is taken
// back (an outer transaction, the folders emptied) before the next input.
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"
#include "Applikationen/Kestrum/Datenbank/DB/CDataModelTransaction.h"
#include "Applikationen/Kestrum/Datenbank/DB/CProjectDatabase.h"
#include "Applikationen/Kestrum/Datenbank/QKArchive/CQKArchive.h"
#include "BasicTools/CGZipFile.h"
#include "BasicTools/CKestrumPathHandler.h"
#include "BasicTools/CScriptedInteraction.h"
#include "Platform/Dao/CDaoDatabase.h"
#include "Platform/Dao/CDaoRecordset.h"
#include "Platform/Dao/CDaoWorkspace.h"
#include "Platform/Dao/DaoInfo.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

struct CProject {
    CProject()
    {
        clPaths.vSetModulePath(clRoot.filePath(QStringLiteral("Container/Pellmoor")));
        clInterface.m_pclPathHandler = &clPaths;
        CProjectDatabase::vOpen(clDatabase, clRoot.filePath(QStringLiteral("Kestrum.mdb")));
        aclStrFolders = {clPaths.cStrGetResourceDirectory(), clPaths.cStrGetTemplateDirectory(), clPaths.cStrGetHelpDirectory(),
                         clPaths.cStrGetDocumentDirectory()};
        // The tables do not change: one query, made once, counts them all, which
        // keeps the checks of each input below the import's own cost.
        QStringList clStrAryCounts;
        for (int i = 0; i < clDatabase.GetTableDefCount(); ++i) {
            CDaoTableDefInfo clInfo;
            clDatabase.GetTableDefInfo(i, clInfo);
            clStrAryCounts.append(QStringLiteral("SELECT Count(*) FROM [%1]").arg(clInfo.m_strName));
        }
        clCounts.Open(dbOpenSnapshot, clStrAryCounts.join(QStringLiteral(" UNION ALL ")));
    }

    // The number of rows of every table.
    long lRows()
    {
        long lRows = 0;
        for (clCounts.Requery(); !clCounts.IsEOF(); clCounts.MoveNext())
            lRows += static_cast<long>(clCounts.GetFieldValue(0).dGetDouble());
        return lRows;
    }

    // Files in the project's folders (not the temporary one).
    bool fFilesInFolders() const
    {
        for (const QString& clStrFolder : aclStrFolders) {
            QDirIterator clIt(clStrFolder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
            if (clIt.hasNext())
                return true;
        }
        return false;
    }

    void vEmptyFolders() const
    {
        for (const QString& clStrFolder : aclStrFolders) {
            QDir(clStrFolder).removeRecursively();
            QDir().mkpath(clStrFolder);
        }
    }

    QTemporaryDir clRoot;
    CKestrumPathHandler clPaths;
    CApplikationInterface clInterface;
    CDaoWorkspace clWorkspace;
    CDaoDatabase clDatabase{&clWorkspace};
    CScriptedInteraction clUser;
    QStringList aclStrFolders;
    CDaoRecordset clCounts{&clDatabase};
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pucData, std::size_t iSize)
{
    // Made once and kept to the end of the process.
    static CProject* s_pclProject = new CProject;
    CProject& clProject = *s_pclProject;
    const QString clStrArchive = clProject.clRoot.filePath(QStringLiteral("Eingabe.qkm"));
    {
        QFile clFile(clStrArchive);
        if (!clFile.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        clFile.write(reinterpret_cast<const char*>(pucData), static_cast<qint64>(iSize));
    }
    const long lRowsBefore = clProject.lRows();
    {
        CDataModelTransaction clOuter(&clProject.clDatabase, &clProject.clInterface);
        try {
            CGZipFile clFile(clStrArchive, CFile::modeRead);
            CQKArchive clArchive(&clFile, true);
            std::unique_ptr<CDB> pclAny = CDB::GetInstanceFromId(DBD_TemplateGroup, &clProject.clDatabase, &clProject.clInterface);
            const bool fImported = pclAny->fImport_LoadAndDecide(&clArchive) && pclAny->fImport_Insert(&clArchive, true);
            clArchive.clGetArchive().Close();
            if (!fImported && (clProject.lRows() != lRowsBefore || clProject.fFilesInFolders()))
                std::abort();
        } catch (const CException&) {
            // Refused before the import began: not an archive, or a newer one.
        }
    }
    // Unpacked copies go with the archive, whatever the input did.
    if (g_bTransactionOpen || clProject.lRows() != lRowsBefore)
        std::abort();
    QDirIterator clIt(clProject.clPaths.cStrGetTempDirectory(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    if (clIt.hasNext())
        std::abort();
    clProject.vEmptyFolders();
    clProject.clUser.m_aclReports.clear();
    return 0;
}
