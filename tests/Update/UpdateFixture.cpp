/*
 * Sets up a throwaway installation and a loopback FTP server, and runs the real installer between
 * them so that a test can compare files and rows before and after. SetUp copies the staged tree,
 * creates the database and the key pair and starts the server. A test then fills the update folder
 * with vPublish, which signs it with that key, and calls cStrRunUpdate to connect, check and
 * install. clTree and clDatabaseRows read the outcome back from disk, not from the installer.
 */
#include "UpdateFixture.h"

#include "../Controls/Shuttler/GzipTestData.h"
#include "Exception/CPellmoorException.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <sqlite3.h>

// The name is noted before the callback runs, so a callback already finds its own call in the
// list. The answer is 0 only for the name in m_clStrFailing, otherwise 1.
int CRecordingHooks::iCall(const char* pszName, void* pvArgument)
{
    Q_UNUSED(pvArgument);
    const QString clStrName = QLatin1String(pszName);
    m_clStrAryCalls << clStrName;
    if (m_fnOnCall)
        m_fnOnCall(clStrName);
    return clStrName == m_clStrFailing ? 0 : 1;
}

namespace {

bool fRunSqlite(const QString& clStrDatabase, const char* pszSql)
{
    sqlite3* pDatabase = nullptr;
    const bool fOk = sqlite3_open(clStrDatabase.toUtf8().constData(), &pDatabase) == SQLITE_OK
                     && sqlite3_exec(pDatabase, pszSql, nullptr, nullptr, nullptr) == SQLITE_OK;
    // Closed on failure too: a failed sqlite3_open usually still hands out a handle, and closing a
    // null one does nothing.
    sqlite3_close(pDatabase);
    return fOk;
}

} // namespace

void UpdateFixture::SetUp()
{
    ASSERT_EQ(QProcess::execute(QStringLiteral("/bin/cp"), {QStringLiteral("-a"), QStringLiteral(STAGE_DIR), cStrRoot()}), 0);
    ASSERT_TRUE(QFile::exists(cStrRoot() + QStringLiteral("/SharedDll/libTintkit.so")));
    for (const auto& [pszFile, pszContent] : {std::pair{"/Hilfe/index.htm", "<p>alt</p>"},
                                              std::pair{"/Applikationen/Manager/Bisher.so", "bisheriges Plug-in"}}) {
        QFile clFile(cStrRoot() + QLatin1String(pszFile));
        ASSERT_TRUE(clFile.open(QIODevice::WriteOnly) && clFile.write(pszContent) > 0) << pszFile;
    }
    // The database stays in the temporary folder even when m_clStrRoot points elsewhere; the copy
    // has then not made its folder, and SQLite creates no folders.
    QDir().mkpath(QFileInfo(cStrDatabase()).absolutePath());
    ASSERT_TRUE(fRunSqlite(cStrDatabase(), "PRAGMA journal_mode=WAL; CREATE TABLE Probe (Name TEXT); "
                                           "INSERT INTO Probe VALUES ('vorher');"));
    // Must follow the copy, which brings the Container folder. vSign later passes the same key
    // path.
    ASSERT_EQ(QProcess::execute(QStringLiteral(UPDATE_SIGN_EXE),
                                {QStringLiteral("keygen"), path(QStringLiteral("schluessel")),
                                 cStrRoot() + QStringLiteral("/Container/UpdateKey.pub")}),
              0);
    writeFile(QStringLiteral("server/Telluvo/current_update.txt"), "upd7");
    writeFile(QStringLiteral("server/Telluvo/Update_History.txt"), "Version 7: alles neu");
    QDir().mkpath(cStrUpdateFolder());
    m_pclServer = std::make_unique<CFtpServerProcess>(path(QStringLiteral("server")), 0, CFtpServerProcess::ELogin::eAnonymous);
    ASSERT_TRUE(m_pclServer->fRunning()) << "pyftpdlib did not start";
}

QList<SServedFile> UpdateFixture::clStandardUpdate() const
{
    // A real library (the staged one with a mark behind it), so that the staged programs still start.
    const QByteArray baLibrary = readFile(QStringLiteral(STAGE_DIR "/SharedDll/libTintkit.so")) + "neue Fassung";
    // The order matters: tests fetch the library's bytes as element 1.
    return {{QStringLiteral("..\\SharedDll"), QStringLiteral("Patchaid.so"), "neues Patchaid"},
            {QStringLiteral("..\\SharedDll"), QStringLiteral("libTintkit.so"), baLibrary},
            {QStringLiteral("..\\Hilfe"), QStringLiteral("index.htm"), "<p>neu</p>"},
            {QStringLiteral("..\\Applikationen\\Manager"), QStringLiteral("Neu.so"), "neues Plug-in"}};
}

// Files are served flat by name, whatever their Pfad: "..\Hilfe" with index.htm is served as
// upd7/index.htm.gz and expected at Hilfe/index.htm under the root. Two entries with the same name
// would overwrite each other. Another iListVersion changes only the list; the folder stays upd7.
void UpdateFixture::vPublish(const QList<SServedFile>& aclFiles, int iListVersion)
{
    QByteArray baList = "[UpdateInfo]\r\nVersion=" + QByteArray::number(iListVersion) + "\r\nDateiAnzahl="
                        + QByteArray::number(aclFiles.size())
                        + "\r\nDatum=20261201120000\r\nUpdateExeVersion=2.0.0.0\r\nShuttlerDllVersion=2.0.0.0\r\n";
    for (int i = 0; i < aclFiles.size(); ++i) {
        const QByteArray baPacked = baGzip(aclFiles[i].baContent);
        writeFile(QStringLiteral("server/Telluvo/upd7/") + aclFiles[i].clStrName + QStringLiteral(".gz"), baPacked);
        // Sections count from 0, so two files give DateiAnzahl=2 with FileInfo0 and FileInfo1.
        // Groesse is the unpacked size, ComprGroesse that of the .gz.
        baList += "[FileInfo" + QByteArray::number(i) + "]\r\nPfad=" + aclFiles[i].clStrPfad.toLatin1() + "\r\nName="
                  + aclFiles[i].clStrName.toLatin1() + "\r\nVersion=9.9.9.9\r\nDatum=20261130100000\r\nGroesse="
                  + QByteArray::number(aclFiles[i].baContent.size()) + "\r\nComprGroesse=" + QByteArray::number(baPacked.size())
                  + "\r\n";
    }
    writeFile(QStringLiteral("server/Telluvo/upd7/_update.inf"), baList);
    // Signing comes last, over the finished folder. A test that swaps a served file afterwards
    // gets one that no longer matches the signed list.
    vSign();
}

void UpdateFixture::vSign()
{
    ASSERT_EQ(QProcess::execute(QStringLiteral(UPDATE_SIGN_EXE),
                                {QStringLiteral("sign"), path(QStringLiteral("schluessel")), cStrUpdateFolder()}),
              0);
}

QMap<QString, QByteArray> UpdateFixture::clTree() const
{
    QMap<QString, QByteArray> clFiles;
    const QDir clRoot(cStrRoot());
    // Only files are listed, so an empty folder left behind does not show in a comparison.
    QDirIterator clWalk(cStrRoot(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (clWalk.hasNext()) {
        const QString clStrRelative = clRoot.relativeFilePath(clWalk.next());
        // Prefix matches, so SQLite's companions such as Kestrum.mdb-wal are left out as well.
        if (clStrRelative.startsWith(QLatin1String("Temp/Update")) || clStrRelative.startsWith(QLatin1String("Applikationen/Kestrum/Datenbank/Kestrum.mdb")))
            continue;
        clFiles.insert(clStrRelative, readFile(clWalk.filePath()));
    }
    return clFiles;
}

// A failed open or query gives an empty list, the same as an empty table.
QStringList UpdateFixture::clDatabaseRows() const
{
    QStringList clRows;
    sqlite3* pDatabase = nullptr;
    sqlite3_stmt* pStatement = nullptr;
    if (sqlite3_open(cStrDatabase().toUtf8().constData(), &pDatabase) == SQLITE_OK
        && sqlite3_prepare_v2(pDatabase, "SELECT Name FROM Probe ORDER BY rowid", -1, &pStatement, nullptr) == SQLITE_OK)
        while (sqlite3_step(pStatement) == SQLITE_ROW)
            clRows << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(pStatement, 0)));
    // Finalized first, because sqlite3_close refuses a connection that still has an open
    // statement.
    sqlite3_finalize(pStatement);
    sqlite3_close(pDatabase);
    return clRows;
}

std::unique_ptr<CFtpConnection> UpdateFixture::pclConnect()
{
    return m_clSession.pclGetFtpConnection(QStringLiteral("127.0.0.1"), QString(), QString(), m_pclServer->usPort(), false);
}

QString UpdateFixture::cStrRunUpdate(CUpdateInstaller::EResult* peResult)
{
    CUpdateInstaller clInstaller(SUpdateLayout(cStrRoot()), m_clHooks, nullptr);
    try {
        auto pclConnection = pclConnect();
        clInstaller.vCheck(*pclConnection, QStringLiteral("/Telluvo/"), 6);
        // A fixed time keeps the run independent of the clock. If anything throws, *peResult keeps
        // the caller's value.
        const CUpdateInstaller::EResult eResult =
            clInstaller.eRunUpdate(*pclConnection, cStrDatabase(), 6, QDateTime(QDate(2025, 3, 4), QTime(5, 6, 7)));
        if (peResult)
            *peResult = eResult;
    } catch (const CPellmoorException& e) {
        return e.cStrGetFullText();
    } catch (const CException& e) {
        QString clStrText;
        e.GetErrorMessage(clStrText, 4096);
        return clStrText;
    }
    return {};
}
