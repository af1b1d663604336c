// The transfer to a real FTP server (pyftpdlib) on loopback, passive and
// active: remote folders completed part by part, files checked byte for byte
// on the server's side, foreign files deleted, a refused login shown, and a
// server that goes away in the middle of the copy.
#include "UploadTransferSupport.h"

#include "Applikationen/Kestrum/Manager/Upload/CUploadInfoFile.h"
#include "Applikationen/Kestrum/Manager/Upload/UploadInfoMarks.h"
#include "CFtpServerProcess.h"

#include <QDir>
#include <QFile>

namespace {

class CUploadTransferFtpTest : public UploadTransferFixture {
protected:
    void SetUp() override { vStartServer(0); }
    void vStartServer(quint16 usPort)
    {
        QDir().mkpath(cStrServer());
        m_pclServer.reset();
        m_pclServer = std::make_unique<CFtpServerProcess>(cStrServer(), usPort);
        ASSERT_TRUE(m_pclServer->fRunning()) << "pyftpdlib did not start";
    }
    QString cStrServer(const QString& clStrName = QString()) const { return path(QStringLiteral("server/") + clStrName); }
    CLocationValues clFtpLocation(bool fPassive, const QString& clStrFolder) const
    {
        CLocationValues clLocation;
        clLocation.lProtocol = CLocationValues::Protocol_Ftp;
        clLocation.clStrServerAddress = QStringLiteral("127.0.0.1");
        clLocation.lServerPort = m_pclServer->usPort();
        clLocation.clStrUserName = QString::fromLatin1(CFtpServerProcess::s_pszUser);
        clLocation.clStrUserPassword = QString::fromLatin1(CFtpServerProcess::s_pszPassword);
        clLocation.fFTPPassiveMode = fPassive;
        clLocation.clStrServerLocalPath = clStrFolder;
        return clLocation;
    }
    QStringList clStrAryNewOrChanged() const
    {
        QStringList clStrAryNames;
        for (const CPubFile& clFile : m_clCollection)
            if (fIsNewOrChanged(clFile))
                clStrAryNames.append(clFile.cStrName());
        clStrAryNames.sort();
        return clStrAryNames;
    }

    std::unique_ptr<CFtpServerProcess> m_pclServer;
};

QByteArray baBinary(int iSize)
{
    QByteArray baOut(iSize, '\0');
    for (int i = 0; i < iSize; ++i)
        baOut[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
    return baOut;
}

} // namespace

TEST_F(CUploadTransferFtpTest, PassiveAndActiveCompleteTheRemotePathAndSendEveryByte)
{
    for (const bool fPassive : {true, false}) {
        const QString clStrRoot = fPassive ? QStringLiteral("passiv") : QStringLiteral("aktiv");
        QDir().mkpath(cStrServer(clStrRoot));
        m_clCollection.vRemoveAll();
        m_clState.vRemoveAll();
        vAddPage(QStringLiteral("index.htm"), "<html>\r\nstart\r\n</html>");
        vAddPage(QStringLiteral("Bild Ü.gif"), baBinary(200 * 1024));
        vPublish(clFtpLocation(fPassive, clStrRoot + QStringLiteral("/zwei/drei")));

        const QString& clStrProtocol = m_clHost.m_clStrProtocol;
        for (const char* pszLine : {"Erzeuge Verzeichnis \"zwei\"...ok\r\n", "Erzeuge Verzeichnis \"drei\"...ok\r\n",
                                    "Kopiere Datei \"Bild Ü.gif\"...ok\r\n", "\r\n2 Datei(en) übertragen\r\n"})
            EXPECT_TRUE(clStrProtocol.contains(QString::fromUtf8(pszLine))) << pszLine << clStrProtocol.toStdString();
        EXPECT_FALSE(clStrProtocol.contains(QStringLiteral("Erzeuge Verzeichnis \"%1\"").arg(clStrRoot)));
        EXPECT_FALSE(clStrProtocol.contains(QString::fromLatin1(CFtpServerProcess::s_pszPassword)));
        EXPECT_EQ(readFile(cStrServer(clStrRoot + QStringLiteral("/zwei/drei/Bild Ü.gif"))), baBinary(200 * 1024)) << fPassive;
        EXPECT_EQ(readFile(cStrServer(clStrRoot + QStringLiteral("/zwei/drei/index.htm"))), QByteArray("<html>\r\nstart\r\n</html>"));
        EXPECT_EQ(clStrAryStateNames(), QStringList({"Bild Ü.gif", "index.htm"}));
    }
}

TEST_F(CUploadTransferFtpTest, AbsolutePathIsWalkedFromTheRootAndForeignFilesGo)
{
    QDir().mkpath(cStrServer(QStringLiteral("web/Unterordner")));
    for (const char* pszName : {"web/fremd.htm", "web/.htaccess", "web/@UPLOADINFO_2"})
        writeFile(QStringLiteral("server/") + QString::fromLatin1(pszName), "x");
    vAddPage(QStringLiteral("index.htm"), "1");
    CLocationValues clLocation = clFtpLocation(true, QStringLiteral("/web/neu"));
    clLocation.fDeleteUnknownFiles = true;
    vPublish(clLocation);
    EXPECT_TRUE(m_clHost.m_clStrProtocol.contains(QStringLiteral("Wechsele zum Verzeichnis \"/\"...ok\r\n")));
    EXPECT_TRUE(QFile::exists(cStrServer(QStringLiteral("web/neu/index.htm"))));

    vPublish(clFtpLocation(true, QStringLiteral("/web")));
    EXPECT_TRUE(QFile::exists(cStrServer(QStringLiteral("web/fremd.htm"))));
    clLocation.clStrServerLocalPath = QStringLiteral("/web");
    vPublish(clLocation);
    EXPECT_TRUE(m_clHost.m_clStrProtocol.contains(QStringLiteral("Lösche Datei \"fremd.htm\"...ok\r\n")));
    EXPECT_FALSE(QFile::exists(cStrServer(QStringLiteral("web/fremd.htm"))));
    for (const char* pszKept : {"web/.htaccess", "web/@UPLOADINFO_2", "web/Unterordner", "web/index.htm"})
        EXPECT_TRUE(QFile::exists(cStrServer(QString::fromLatin1(pszKept)))) << pszKept;
}

TEST_F(CUploadTransferFtpTest, RefusedLoginShowsTheServersReplyAndRecordsNothing)
{
    vAddPage(QStringLiteral("index.htm"), "1");
    CLocationValues clLocation = clFtpLocation(true, QString());
    clLocation.clStrUserPassword = QStringLiteral("falsch-geheim");
    vPublish(clLocation);
    EXPECT_TRUE(m_clHost.m_clStrProtocol.contains(QStringLiteral("530"))) << m_clHost.m_clStrProtocol.toStdString();
    EXPECT_FALSE(m_clHost.m_clStrProtocol.contains(QStringLiteral("falsch-geheim")));
    EXPECT_FALSE(m_clHost.m_clStrProtocol.contains(QStringLiteral("Kopiere")));
    EXPECT_EQ(m_clState.iGetCount(), 0);
}

TEST_F(CUploadTransferFtpTest, ChangedFileIsMarkedAloneAndTheNextRunSendsOnlyIt)
{
    for (const char* pszName : {"a.htm", "b.htm", "c.htm"})
        vAddPage(QString::fromLatin1(pszName), "1");
    vPublish(clFtpLocation(true, QString()));
    vApplyUploadInfo(m_clCollection, m_clState);
    EXPECT_TRUE(clStrAryNewOrChanged().isEmpty());

    vAddPage(QStringLiteral("b.htm"), "zwei");
    vApplyUploadInfo(m_clCollection, m_clState);
    EXPECT_EQ(m_clCollection.pclFind(QStringLiteral("b.htm"))->cStrPublished(), QStringLiteral("-"));
    EXPECT_EQ(clStrAryNewOrChanged(), QStringList{QStringLiteral("b.htm")});
    vPublish(clFtpLocation(true, QString()), clStrAryNewOrChanged());
    EXPECT_EQ(m_pclTransfer->iTransferred(), 1);
    EXPECT_EQ(readFile(cStrServer(QStringLiteral("b.htm"))), QByteArray("zwei"));
}

TEST_F(CUploadTransferFtpTest, ServerGoneDuringTheCopyLeavesAWholeStateFileAndTheNextRunSendsTheRest)
{
    for (const char* pszName : {"a.htm", "b.htm", "c.htm", "d.htm"})
        vAddPage(QString::fromLatin1(pszName), "inhalt");
    // The port stays the server's, so it can come back on it.
    vStartServer(usServerPort());
    m_clHost.m_fSilence = true;
    m_clHost.m_fnOnLog = [this](const QString& clStrText) {
        if (clStrText == QStringLiteral("Kopiere Datei \"c.htm\"..."))
            m_pclServer->vStop();
    };
    vPublish(clFtpLocation(true, QString()));
    EXPECT_EQ(m_pclTransfer->iTransferred(), 2);
    EXPECT_EQ(m_pclTransfer->iNotTransferred(), 2);

    // The state file holds what arrived, read back as the next run reads it.
    CPubFileList clOnDisk;
    CUploadInfoFile::vLoad(cStrStateFile(), clOnDisk);
    QStringList clStrAryOnDisk;
    for (const CPubFile& clFile : clOnDisk)
        clStrAryOnDisk.append(clFile.cStrName());
    clStrAryOnDisk.sort();
    EXPECT_EQ(clStrAryOnDisk, QStringList({"a.htm", "b.htm"}));

    const quint16 usPort = m_pclServer->usPort();
    vStartServer(usPort);
    m_clHost = CScriptedTransferHost();
    CUploadInfoFile::vLoad(cStrStateFile(), m_clState);
    vApplyUploadInfo(m_clCollection, m_clState);
    EXPECT_EQ(clStrAryNewOrChanged(), QStringList({"c.htm", "d.htm"}));
    vPublish(clFtpLocation(true, QString()), clStrAryNewOrChanged());
    EXPECT_EQ(m_pclTransfer->iTransferred(), 2);
    EXPECT_EQ(readFile(cStrServer(QStringLiteral("d.htm"))), QByteArray("inhalt"));
}

TEST_F(CUploadTransferFtpTest, FilesTheServerKeptOnlyInPartAreFailuresAndStayOutOfTheStateFile)
{
    for (const char* pszName : {"a.htm", "b.htm", "c.htm"})
        vAddPage(QString::fromLatin1(pszName), "neunzehn Bytes lang");
    m_pclServer = std::make_unique<CFtpServerProcess>(cStrServer(), "short-store");
    ASSERT_TRUE(m_pclServer->fRunning());
    m_clHost.m_fSilence = true;
    vPublish(clFtpLocation(true, QString()));
    EXPECT_EQ(m_pclTransfer->iTransferred(), 0);
    EXPECT_EQ(m_pclTransfer->iNotTransferred(), 3);
    EXPECT_EQ(m_clHost.m_clStrAryQuestions.size(), 1) << "the same error is asked about once";
    EXPECT_TRUE(m_clHost.m_clStrProtocol.contains(QStringLiteral("nicht vollständig gespeichert"))) << m_clHost.m_clStrProtocol.toStdString();
    EXPECT_FALSE(m_clHost.m_clStrProtocol.contains(QStringLiteral("...ok")));
    EXPECT_EQ(clStrAryStateNames(), QStringList());
}

TEST_F(CUploadTransferFtpTest, AListingBeyondTheLimitIsAnErrorAndDeletesNothing)
{
    vAddPage(QStringLiteral("index.htm"), "1");
    writeFile(QStringLiteral("server/fremd.htm"), "bleibt");
    m_pclServer = std::make_unique<CFtpServerProcess>(cStrServer(), "huge-listing");
    ASSERT_TRUE(m_pclServer->fRunning());
    CLocationValues clLocation = clFtpLocation(true, QString());
    clLocation.fDeleteUnknownFiles = true;
    vPublish(clLocation);
    EXPECT_TRUE(m_clHost.m_clStrProtocol.contains(QStringLiteral("Das Verzeichnis auf dem Server ist zu groß")))
        << m_clHost.m_clStrProtocol.toStdString();
    // Said once, in our words alone: the server's reply to the listing cut off is no part of it.
    EXPECT_TRUE(m_clHost.m_clStrProtocol.endsWith(QStringLiteral(
        "Lösche nicht der Präsentation zugehörige Dateien...\r\n"
        "Das Verzeichnis auf dem Server ist zu groß: Seine Liste ist länger als 8 MB und kann nicht gelesen werden.\r\n"
        "Übertragung beendet\r\n")))
        << m_clHost.m_clStrProtocol.toStdString();
    EXPECT_FALSE(m_clHost.m_clStrProtocol.contains(QStringLiteral("Lösche Datei")));
    EXPECT_TRUE(QFile::exists(cStrServer(QStringLiteral("fremd.htm"))));
}

TEST_F(CUploadTransferFtpTest, AForeignNameTooLongToSendIsPassedOverWithItsReason)
{
    vAddPage(QStringLiteral("index.htm"), "1");
    m_pclServer = std::make_unique<CFtpServerProcess>(cStrServer(), "long-name");
    ASSERT_TRUE(m_pclServer->fRunning());
    CLocationValues clLocation = clFtpLocation(true, QString());
    clLocation.fDeleteUnknownFiles = true;
    vPublish(clLocation);
    ASSERT_FALSE(m_clHost.m_clStrAryQuestions.isEmpty());
    EXPECT_TRUE(m_clHost.m_clStrAryQuestions[0].endsWith(QStringLiteral(".htm>.\r\n\r\nDie Adresse oder ein Name darin ist ungültig.")))
        << m_clHost.m_clStrAryQuestions[0].right(200).toStdString();
    EXPECT_FALSE(m_clHost.m_clStrProtocol.contains(QStringLiteral("interner Fehler")));
    EXPECT_TRUE(m_clHost.m_clStrProtocol.contains(QStringLiteral("Kopiere Datei \"index.htm\"...ok")));
}

TEST_F(CUploadTransferFtpTest, ForeignNamesWithControlBytesArePassedOverAndShownEscaped)
{
    vAddPage(QStringLiteral("index.htm"), "1");
    m_pclServer = std::make_unique<CFtpServerProcess>(cStrServer(), "control-name");
    ASSERT_TRUE(m_pclServer->fRunning());
    CLocationValues clLocation = clFtpLocation(true, QString());
    clLocation.fDeleteUnknownFiles = true;
    vPublish(clLocation);
    const QString& clStrProtocol = m_clHost.m_clStrProtocol;
    for (const char* pszShown : {"Ungültiger Dateiname \"a\\x00b.htm\", Datei wird übergangen\r\n",
                                 "Ungültiger Dateiname \"c\\x1B[31m.htm\", Datei wird übergangen\r\n"})
        EXPECT_TRUE(clStrProtocol.contains(QString::fromUtf8(pszShown))) << pszShown << clStrProtocol.toStdString();
    EXPECT_FALSE(clStrProtocol.contains(QChar(0)));
    EXPECT_FALSE(clStrProtocol.contains(QChar(0x1B)));
    EXPECT_TRUE(m_clHost.m_clStrAryQuestions.isEmpty());
}

TEST_F(CUploadTransferFtpTest, WithoutASizeAnswerAShortFileIsCaughtAnotherWayOrTheProtocolSaysItWentUnchecked)
{
    vAddPage(QStringLiteral("a.htm"), "neunzehn Bytes lang");
    vAddPage(QStringLiteral("b.htm"), "neunzehn Bytes lang");
    vAddPage(QStringLiteral("c.gif"), baBinary(300000));
    struct Case {
        const char* pszMisbehaviours;
        int iTransferred;
        bool fUncheckedLines;   // one line for each file: its size could not be checked
    };
    const Case aCases[] = {
        {"short-store,no-size", 0, false},
        {"short-store,size-550", 0, false},
        {"short-store,no-size,no-mlst", 0, false},
        {"padded-size", 3, false},
        {"no-size,no-mlst", 3, false},
        {"no-size,no-mlst,no-list", 3, true},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszMisbehaviours);
        QDir(cStrServer()).removeRecursively();
        QDir().mkpath(cStrServer());
        m_pclServer = std::make_unique<CFtpServerProcess>(cStrServer(), c.pszMisbehaviours);
        ASSERT_TRUE(m_pclServer->fRunning());
        m_clState.vRemoveAll();
        m_clHost = CScriptedTransferHost();
        m_clHost.m_fSilence = true;
        vPublish(clFtpLocation(true, QString()));
        const QString& clStrProtocol = m_clHost.m_clStrProtocol;
        EXPECT_EQ(m_pclTransfer->iTransferred(), c.iTransferred) << clStrProtocol.toStdString();
        EXPECT_EQ(m_pclTransfer->iNotTransferred(), 3 - c.iTransferred);
        EXPECT_EQ(clStrAryStateNames().size(), c.iTransferred);
        if (c.iTransferred == 0) {
            EXPECT_EQ(m_clHost.m_clStrAryQuestions.size(), 2) << "a size differs from file to file, the error text with it";
            EXPECT_TRUE(clStrProtocol.contains(QStringLiteral("nicht vollständig gespeichert"))) << clStrProtocol.toStdString();
            EXPECT_TRUE(clStrProtocol.contains(QStringLiteral("Auf dem Server: 150000 Bytes, gesendet: 300000 Bytes")));
        }
        EXPECT_EQ(clStrProtocol.count(QStringLiteral("konnte nicht geprüft werden")), c.fUncheckedLines ? 3 : 0) << clStrProtocol.toStdString();
        if (c.fUncheckedLines) {
            EXPECT_TRUE(clStrProtocol.contains(QStringLiteral(
                "Kopiere Datei \"c.gif\"...ok\r\nDer Server nennt die Größe der Datei \"c.gif\" nicht: Ob er sie vollständig gespeichert hat, "
                "konnte nicht geprüft werden.\r\n")));
        }
    }
}

TEST_F(CUploadTransferFtpTest, RemovedPagesAreDeletedOnceAndOnesAlreadyGoneAreNoError)
{
    for (const char* pszName : {"a.htm", "b.htm", "c.htm", "d.htm"})
        vAddPage(QString::fromLatin1(pszName), "inhalt");
    vPublish(clFtpLocation(true, QString()));
    ASSERT_EQ(clStrAryStateNames(), QStringList({"a.htm", "b.htm", "c.htm", "d.htm"}));
    // b and c leave the presentation; d was deleted on the server by hand.
    for (const char* pszName : {"b.htm", "c.htm"})
        m_clCollection.vRemove(QString::fromLatin1(pszName));
    QFile::remove(cStrServer(QStringLiteral("d.htm")));
    m_clCollection.vRemove(QStringLiteral("d.htm"));

    for (const bool fDeleteUnknown : {true, false}) {
        SCOPED_TRACE(fDeleteUnknown);
        if (!fDeleteUnknown) {
            // Published again, then gone from the server by hand before the next run.
            vAddPage(QStringLiteral("b.htm"), "inhalt");
            vPublish(clFtpLocation(true, QString()));
            m_clCollection.vRemove(QStringLiteral("b.htm"));
            QFile::remove(cStrServer(QStringLiteral("b.htm")));
        }
        m_clHost = CScriptedTransferHost();
        CLocationValues clLocation = clFtpLocation(true, QString());
        clLocation.fDeleteUnknownFiles = fDeleteUnknown;
        vPublish(clLocation, {QStringLiteral("a.htm")});
        const QString& clStrProtocol = m_clHost.m_clStrProtocol;
        EXPECT_TRUE(m_clHost.m_clStrAryQuestions.isEmpty()) << m_clHost.m_clStrAryQuestions.join(u'|').toStdString();
        EXPECT_EQ(m_pclTransfer->iNotDeleted(), 0) << clStrProtocol.toStdString();
        EXPECT_FALSE(clStrProtocol.contains(QStringLiteral("nicht gelöscht"))) << clStrProtocol.toStdString();
        const QStringList clStrAryDeleted = fDeleteUnknown ? QStringList{"b.htm", "c.htm", "d.htm"} : QStringList{"b.htm"};
        EXPECT_EQ(m_pclTransfer->iDeleted(), clStrAryDeleted.size());
        for (const QString& clStrName : clStrAryDeleted) {
            EXPECT_EQ(clStrProtocol.count(QStringLiteral("Lösche Datei \"%1\"...ok\r\n").arg(clStrName)), 1) << clStrName.toStdString();
            EXPECT_FALSE(QFile::exists(cStrServer(clStrName)));
        }
        EXPECT_EQ(clStrAryStateNames(), QStringList{"a.htm"});
    }
}
