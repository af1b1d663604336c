/*
 * Runs the consistency check in one pass: iRun reports unknown switches, opens the database, loads
 * the check library, calls its export and closes database and workspace. Messages go through
 * vMessage, which chooses between a message box and standard error with the protocol by whether a
 * protocol path was given. Failures before the export is called end with exit code 1.
 */
#include "Tools/Prelaunch/CPrelaunchApp.h"

#include "Applikationen/Kestrum/Datenbank/BOD/CBOD.h"
#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"
#include "Applikationen/Kestrum/Datenbank/DB/CMixedRecordList.h"
#include "Applikationen/Kestrum/Datenbank/DB/DamagedDatabase.h"
#include "BasicTools/CInteraction.h"
#include "BasicTools/CKestrumPathHandler.h"
#include "BasicTools/CTextOutEdit.h"
#include "Platform/Dao/CDaoDatabase.h"
#include "Platform/Dao/CDaoWorkspace.h"
#include "Platform/System/CException.h"
#include "Platform/System/MessageBoxTypes.h"
#include "Platform/System/CSharedLibrary.h"
#include "Platform/System/SharedLibraryByName.h"

#include <QFile>

#include <cstdio>

namespace {

using FnShowDbauditDlg = int (*)(CDaoDatabase*, CApplikationInterface*, const char*, int, int, int);

const QString s_clStrNotPossible = QStringLiteral("Ausführen der Konsistenzprüfung nicht möglich.\r\n");

} // namespace

CPrelaunchApp::CPrelaunchApp(const CPrelaunchCommandLine& clCommandLine) : m_clCommandLine(clCommandLine)
{
}

void CPrelaunchApp::vMessage(const QString& clStrText)
{
    if (m_clCommandLine.clStrProtocolPath.isEmpty()) {
        CInteraction::instance().iMessageBox(clStrText, MB_OK);
        return;
    }
    std::fprintf(stderr, "%s\n", clStrText.toLocal8Bit().constData());
    // A protocol that cannot be written must not stop the run, so the exception ends here.
    try {
        CTextOutEdit clProtocol;
        clProtocol.fOpenLogFile(m_clCommandLine.clStrProtocolPath);
        clProtocol.vAddText(clStrText + QStringLiteral("\r\n"));
    } catch (const CException&) {
        // Standard error has the message already.
    }
}

int CPrelaunchApp::iRun()
{
    // Unknown switches are reported, one message each, but do not stop the check.
    for (qsizetype i = 0; i < m_clCommandLine.clStrAryUnknown.size(); ++i)
        vMessage(QStringLiteral("Unbekannter Kommandozeilenparameter"));

    const CKestrumPathHandler clPathHandler;
    clPathHandler.vSetCurrentDirToSharedDll();
    const QString clStrDatabaseFile = clPathHandler.cStrGetDatabaseFile();
    // Declared before the database, which holds its address: locals are destroyed in reverse
    // order, so the workspace outlives the database.
    CDaoWorkspace clWorkspace;
    clWorkspace.Create(QStringLiteral("Pellmoor"), QStringLiteral("Admin"), QString());
    CDaoDatabase clDatabase(&clWorkspace);
    // A check needs the project as it is: a missing file is not made anew.
    bool fOpened = QFile::exists(clStrDatabaseFile);
    // Stays false for a missing file, which therefore gets the plain "cannot be opened" text and
    // not the advice for a damaged database.
    bool fDamaged = false;
    try {
        if (fOpened)
            clDatabase.Open(clStrDatabaseFile, false, false, QString());
    } catch (const CException& e) {
        fOpened = false;
        fDamaged = fIsDamagedDatabase(e);
    }
    if (!fOpened) {
        vMessage(s_clStrNotPossible + (fDamaged ? cStrDamagedDatabaseAdvice(clStrDatabaseFile)
                                                : QStringLiteral("Die Datenbank \"%1\" kann nicht geöffnet werden.").arg(clStrDatabaseFile)));
        return 1;
    }

    // The two library failures below keep this 1 and fall through instead of returning, so the
    // database and workspace are still closed.
    int iExitCode = 1;
    CSharedLibrary clLibrary(cStrFindSharedLibrary(clPathHandler.cStrGetSharedDllDirectory(), QStringLiteral("Dbaudit.dll")));
    if (clLibrary.cStrFileName().isEmpty() || !clLibrary.fLoad()) {
        vMessage(s_clStrNotPossible + QStringLiteral("Kann \"Dbaudit.dll\" nicht laden."));
    } else if (auto pfnShow = reinterpret_cast<FnShowDbauditDlg>(clLibrary.pfnResolve("fShowDbauditDlg")); !pfnShow) {
        vMessage(s_clStrNotPossible + QStringLiteral("Einsprungsfunktion in Dbaudit.dll nicht ermittelbar."));
    } else {
        // Corrections regenerate the pages they touch.
        CDB::pcGetBOD()->vInit(&clDatabase, nullptr);
        // Kept in a local so that the pointer stays valid during the call; without a protocol path
        // the export gets an empty string, not null.
        const QByteArray baPath = m_clCommandLine.clStrProtocolPath.toUtf8();
        pfnShow(&clDatabase, nullptr, baPath.constData(), m_clCommandLine.fSimulate, m_clCommandLine.fReferential,
                m_clCommandLine.fObject);
        CDB::clGetInvalidRecords().vRemoveDBObjects();
        // The service saves its list while the database is open.
        CDB::vExitModule();
        iExitCode = 0;
    }
    clDatabase.Close();
    clWorkspace.Close();
    return iExitCode;
}
