// The client-side database in a real browser: a page generated with the
// loader of a data view's JavaScript data libraries and a page script that
// lists the records through qkClientDB.js, the libraries generated, the
// shipped client files in the resource folder, all served by the staged
// preview server as a presentation port serves them, and loaded by headless
// Chromium, whose document then holds the records.
#include "Applikationen/Kestrum/Datenbank/DBDocument/GenerateFixture.h"
#include "CursorDataFixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr int s_iSafetyMs = 120000;

// The staged preview server with a presentation port over the folders; its port once it answers.
class CPresentationPort {
public:
    explicit CPresentationPort(const QStringList& clStrAryRoots)
    {
        QStringList clStrAryArguments{QStringLiteral("serve"), QStringLiteral("--kind"), QStringLiteral("P")};
        for (const QString& clStrRoot : clStrAryRoots)
            clStrAryArguments << QStringLiteral("--root") << clStrRoot;
        m_clPortctl.start(QStringLiteral(PORTCTL_PATH), clStrAryArguments);
    }
    ~CPresentationPort()
    {
        m_clPortctl.terminate();
        if (!m_clPortctl.waitForFinished(s_iSafetyMs))
            m_clPortctl.kill();
    }
    int iPort()
    {
        if (!QTest::qWaitFor([&] { return m_clPortctl.canReadLine() || m_clPortctl.state() == QProcess::NotRunning; }, s_iSafetyMs))
            return 0;
        return m_clPortctl.readLine().trimmed().toInt();
    }

private:
    QProcess m_clPortctl;
};

class ClientDatabaseBrowserTest : public CursorDataFixture<GenerateFixture> {};

TEST_F(ClientDatabaseBrowserTest, AGeneratedPageShowsTheDataViewsRecordsInTheBrowser)
{
    const QString clStrChromium = QStandardPaths::findExecutable(QStringLiteral("chromium"));
    ASSERT_FALSE(clStrChromium.isEmpty()) << "chromium is not installed (scripts/setup installs it)";
    vSetBindingType(QStringLiteral("Preis"), FVT_Amount);
    // The names (position 1) and the prices (position 3); a page script lists them.
    vWriteTemplate("<HTML><HEAD><TITLE>Kunden</TITLE></HEAD><BODY><INPUT TYPE=BUTTON ID=ATV_Db VALUE=Db>"
                   "<P id=\"anzahl\"></P><UL id=\"liste\"></UL>\r\n<script>\r\n"
                   "var liste = document.getElementById(\"liste\");\r\n"
                   "for (kdb.moveFirst(); !kdb.isEOF(); kdb.moveNext()) {\r\n"
                   "  var eintrag = document.createElement(\"li\");\r\n"
                   "  eintrag.textContent = kdb.getValue(\"Name\") + \" | \" + kdb.formatAmount(3);\r\n"
                   "  liste.appendChild(eintrag);\r\n}\r\n"
                   "kdb.moveFirst(); qkCurrCurrency = \"EUR\";\r\n"
                   "document.getElementById(\"anzahl\").textContent = kdb.getRecordCount() + \" Kunden, \" + kdb.getFieldName(3) + \" \" + "
                   "kdb.formatAmount(\"Preis\");\r\n"
                   "</script></BODY></HTML>");
    const long lLabel = lPageLabel("Db", lNewAction("Datenbank", QStringLiteral("<**Set dv = COMMON.GetDataview(\"%1 Js\")\r\n"
                                                                                "ACTION.Write dv.CreateClientDB(\"kdb\", 10, \"\")**>")
                                                                     .arg(m_lView)));
    lInsert(DBD_VariableParameter, {{"VariableId", lLabel}, {"SourceTableId", m_lView}, {"Value", "Js"}});
    ASSERT_TRUE(fGenerate()) << clStrReports().toStdString();
    CDBSourceTable clViews(&m_clDatabase);
    clViews.vInit(&m_clDatabase, &m_clInterface);
    clViews.vOpen(QStringLiteral("SELECT * FROM [SOURCETABLE] WHERE ID = %1").arg(m_lView));
    clViews.vBuildOnDemand();
    clViews.Close();
    // The resource folder as a fresh installation ships it.
    for (const char* pszShipped : {"qkClientDB.js", "qkUtil.js"})
        ASSERT_TRUE(QFile::copy(QStringLiteral(STAGE_DIR "/Applikationen/Kestrum/Ressourcen/") + QLatin1String(pszShipped),
                                QDir(m_clPaths.cStrGetResourceDirectory()).filePath(QLatin1String(pszShipped))));

    CPresentationPort clPort({m_clPaths.cStrGetDocumentDirectory(), m_clPaths.cStrGetResourceDirectory(), m_clPaths.cStrGetSdbDirectory()});
    const int iPort = clPort.iPort();
    ASSERT_GT(iPort, 0);
    QTemporaryDir clProfile;
    QProcess clBrowser;
    clBrowser.start(clStrChromium, {"--headless", "--no-sandbox", "--disable-gpu", "--disable-background-networking",
                                    "--disable-component-update", "--disable-sync", "--no-first-run",
                                    "--user-data-dir=" + clProfile.path(), "--dump-dom",
                                    QStringLiteral("http://localhost:%1/Shop/start.htm").arg(iPort)});
    ASSERT_TRUE(clBrowser.waitForFinished(s_iSafetyMs));
    const QString clStrDocument = QString::fromUtf8(clBrowser.readAllStandardOutput());
    const qsizetype iList = clStrDocument.indexOf(QStringLiteral("<ul id=\"liste\">"));
    ASSERT_GE(iList, 0) << clStrDocument.toStdString() << "\nexit " << clBrowser.exitCode() << ": "
                        << clBrowser.readAllStandardError().constData();
    EXPECT_EQ(clStrDocument.mid(iList, clStrDocument.indexOf(QStringLiteral("</ul>"), iList) - iList + 5),
              QStringLiteral("<ul id=\"liste\"><li>Hans Müller | 150,00 DEM</li><li>Eva Meier | 80,00 DEM</li>"
                             "<li>Otto Schmidt | 220,00 DEM</li><li>Anna Müller | 120,50 DEM</li>"
                             "<li>Karl \"Kalle\" Weiß | 99,00 DEM</li></ul>"))
        << clStrDocument.toStdString();
    // 150 DEM in Euro, by the factors of qkUtil.js.
    EXPECT_TRUE(clStrDocument.contains(QStringLiteral("<p id=\"anzahl\">5 Kunden, Preis 76,69 EUR</p>"))) << clStrDocument.toStdString();
}

} // namespace
