// The FTP source of the copier against a real anonymous FTP server on
// loopback: the ".gz" form where the server has one, stored as it came, then
// unpacked by the file copier; folders made on the way; a file the server
// does not have ends the run naming it.
#include "Controls/Shuttler/CFileToShuttler.h"
#include "Controls/Shuttler/CFtpToShuttler.h"

#include "../../Platform/Internet/CFtpServerProcess.h"
#include "BasicTools/CFileInfoList.h"
#include "Platform/Internet/CFtpConnection.h"
#include "Platform/Internet/CInternetSession.h"
#include "GzipTestData.h"
#include "support/TempDirFixture.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// An update list of entries "<folder>\<name>" read from text, as the server's list would be.
void vWriteList(const QString& clStrFile, const QList<std::pair<QString, QString>>& aclEntries)
{
    QByteArray baText = "[UpdateInfo]\r\nVersion=7\r\nDateiAnzahl=" + QByteArray::number(aclEntries.size())
                        + "\r\nDatum=20260101120000\r\n";
    for (int i = 0; i < aclEntries.size(); ++i)
        baText += "[FileInfo" + QByteArray::number(i) + "]\r\nPfad=" + aclEntries[i].first.toLatin1() + "\r\nName="
                  + aclEntries[i].second.toLatin1() + "\r\nVersion=!unknown!\r\nDatum=20260101120000\r\nGroesse=0\r\n";
    QFile clFile(clStrFile);
    ASSERT_TRUE(clFile.open(QIODevice::WriteOnly));
    clFile.write(baText);
}

class CFtpToShuttlerTest : public TempDirFixture {
protected:
    void SetUp() override
    {
        QDir().mkpath(path("server/Telluvo/upd7"));
        m_pclServer = std::make_unique<CFtpServerProcess>(path("server"), 0, CFtpServerProcess::ELogin::eAnonymous);
        ASSERT_TRUE(m_pclServer->fRunning()) << "pyftpdlib did not start";
        m_pclConnection = m_clSession.pclGetFtpConnection("127.0.0.1", QString(), QString(), m_pclServer->usPort(), false);
    }

    // Fetches the entries (read from a list as the server's would be) from
    // the server's update folder into the installation, as the update does.
    bool fDownload(CFileInfoList& clList, const QList<std::pair<QString, QString>>& aclEntries,
                   std::unique_ptr<CKestrumException>& pclError)
    {
        QDir().mkpath(path("Install/Container"));
        vWriteList(path("liste.inf"), aclEntries);
        QString clStrError;
        EXPECT_TRUE(clList.fReadInf(path("liste.inf"), clStrError)) << clStrError.toStdString();
        CFtpToShuttler clDownload(m_pclConnection.get(), &clList);
        clDownload.vSetSrcPath("/Telluvo/upd7", true);
        clDownload.vSetDestPath(path("Install/Container"), false);
        clDownload.vSetCopyOrder(CO_FromGz);
        return clDownload.fStartCopying("Transferiere Dateien des Online-Updates", nullptr, -1, -1, &pclError);
    }

    CInternetSession m_clSession{QStringLiteral("Telluvo! Online-Update"), EInternetAccess::eDirect};
    std::unique_ptr<CFtpServerProcess> m_pclServer;
    std::unique_ptr<CFtpConnection> m_pclConnection;
};

} // namespace

TEST_F(CFtpToShuttlerTest, DownloadsTheGzFormAsItCameAndTheFileCopierUnpacksIt)
{
    const QByteArray baLibrary = QByteArray("\x7f" "ELF Bibliothek ").repeated(3000);
    const QByteArray baPacked = baGzip(baLibrary);
    writeFile("server/Telluvo/upd7/lib.so.gz", baPacked);
    writeFile("server/Telluvo/upd7/lib.so", "die ungepackte Fassung wird nicht geholt");
    writeFile("server/Telluvo/upd7/hilfe.htm", "<p>nur ungepackt</p>");
    CFileInfoList clList;
    std::unique_ptr<CKestrumException> pclError;
    ASSERT_TRUE(fDownload(clList, {{"..\\SharedDll", "lib.so"}, {"..\\Hilfe", "hilfe.htm"}}, pclError))
        << pclError->cStrGetFullText().toStdString();
    // The missing folders were made; each download lies as "<target>.gz", bytes as served.
    EXPECT_EQ(readFile(path("Install/SharedDll/lib.so.gz")), baPacked);
    EXPECT_EQ(readFile(path("Install/Hilfe/hilfe.htm.gz")), "<p>nur ungepackt</p>");

    CFileToShuttler clUnpack(&clList);
    clUnpack.vSetSrcPath(path("Install/Container"), false);
    clUnpack.vSetDestPath(path("Install/Container"), false);
    clUnpack.vSetCopyOrder(CO_FromGzDelete);
    ASSERT_TRUE(clUnpack.fStartCopying("Entpacke Dateien des Online-Updates", nullptr, -1, -1, &pclError))
        << pclError->cStrGetFullText().toStdString();
    EXPECT_EQ(readFile(path("Install/SharedDll/lib.so")), baLibrary);
    EXPECT_EQ(readFile(path("Install/Hilfe/hilfe.htm")), "<p>nur ungepackt</p>");
    EXPECT_EQ(QDir(path("Install/SharedDll")).entryList(QDir::Files), QStringList{"lib.so"});
    EXPECT_EQ(QDir(path("Install/Hilfe")).entryList(QDir::Files), QStringList{"hilfe.htm"});
}

TEST_F(CFtpToShuttlerTest, AFileTheServerLacksOrAFolderThatCannotBeMadeEndsTheRun)
{
    writeFile("server/Telluvo/upd7/da.so", "da");
    struct Case {
        const char* pszFolder;
        const char* pszName;
        const char* pszInText;
    };
    const Case aCases[] = {
        {".\\", "fehlt.so", "fehlt.so"},
        {"..\\Gibt\\Es\\Nicht", "da.so", "Fehler beim Erzeugen eines neuen relativen Pfades"},
    };
    for (const Case& c : aCases) {
        CFileInfoList clList;
        std::unique_ptr<CKestrumException> pclError;
        EXPECT_FALSE(fDownload(clList, {{c.pszFolder, c.pszName}}, pclError)) << c.pszName;
        ASSERT_TRUE(pclError);
        EXPECT_TRUE(pclError->cStrGetFullText().contains(c.pszInText)) << pclError->cStrGetFullText().toStdString();
    }
}

// A file named in a message by its server path is divided with "/" alone.
TEST_F(CFtpToShuttlerTest, AServerPathInAMessageIsDividedWithSlashes)
{
    m_pclConnection.reset();
    CFileInfoList clList;
    std::unique_ptr<CKestrumException> pclError;
    EXPECT_FALSE(fDownload(clList, {{".\\", "Erste Schritte.inf"}}, pclError));
    ASSERT_TRUE(pclError);
    EXPECT_TRUE(pclError->cStrGetFullText().contains("'/Telluvo/upd7/Erste Schritte.inf'")) << pclError->cStrGetFullText().toStdString();
}
