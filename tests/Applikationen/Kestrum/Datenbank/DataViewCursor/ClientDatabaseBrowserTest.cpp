// The client-side database in a real browser: a page generated with the
// loader of a data view's JavaScript data libraries and a page script that
// lists the records through qkClientDB.js, the libraries generated, the
// shipped client files in the resource folder, all served by the staged
// preview server as a presentation port serves them, and loaded by headless
// Chromium, whose document then holds the records exactly, in pages of
// either encoding; and a page of the Java kind that loads to its end.
#include "Applikationen/Kestrum/Datenbank/DBDocument/GenerateFixture.h"
#include "CursorDataFixture.h"

#include "Applikationen/Kestrum/Datenbank/DB/SqlLiteral.h"
#include "support/HeadlessChromium.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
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
    // Why it gave no port: what it said before it ended, and how it ended.
    QByteArray baWhyNoPort()
    {
        m_clPortctl.waitForFinished(5000);
        return m_clPortctl.readAllStandardError() + "(Ende mit " + QByteArray::number(m_clPortctl.exitCode()) + ")";
    }

private:
    QProcess m_clPortctl;
};

class ClientDatabaseBrowserTest : public CursorDataFixture<GenerateFixture> {
protected:
    // Generates the page and the data view's libraries and puts the shipped client files beside them.
    void vPublish()
    {
        ASSERT_TRUE(fGenerate()) << clStrReports().toStdString();
        CDBSourceTable clViews(&m_clDatabase);
        clViews.vInit(&m_clDatabase, &m_clInterface);
        clViews.vOpen(QStringLiteral("SELECT * FROM [SOURCETABLE] WHERE ID = %1").arg(m_lView));
        clViews.vBuildOnDemand();
        clViews.Close();
        // The resource folder as a fresh installation ships it.
        for (const char* pszShipped : {"qkClientDB.js", "qkUtil.js"}) {
            const QString clStrTarget = QDir(m_clPaths.cStrGetResourceDirectory()).filePath(QLatin1String(pszShipped));
            ASSERT_TRUE(QFileInfo::exists(clStrTarget)
                        || QFile::copy(QStringLiteral(STAGE_DIR "/Applikationen/Kestrum/Ressourcen/") + QLatin1String(pszShipped), clStrTarget));
        }
    }
    // The document headless Chromium holds once it has read the page from the preview server.
    QString clStrBrowse()
    {
        const QString clStrChromium = QStandardPaths::findExecutable(QStringLiteral("chromium"));
        if (clStrChromium.isEmpty()) {
            ADD_FAILURE() << "chromium is not installed (scripts/setup installs it)";
            return QString();
        }
        CPresentationPort clPort({m_clPaths.cStrGetDocumentDirectory(), m_clPaths.cStrGetResourceDirectory(), m_clPaths.cStrGetSdbDirectory()});
        const int iPort = clPort.iPort();
        if (iPort <= 0) {
            ADD_FAILURE() << "no port: " << clPort.baWhyNoPort().constData();
            return QString();
        }
        QTemporaryDir clProfile;
        QProcess clBrowser;
        clBrowser.start(clStrChromium, clStrAryHeadlessChromium(clProfile.path()) << QStringLiteral("--dump-dom")
                                                                                  << QStringLiteral("http://localhost:%1/Shop/start.htm").arg(iPort));
        EXPECT_TRUE(clBrowser.waitForFinished(s_iSafetyMs));
        const QString clStrDocument = QString::fromUtf8(clBrowser.readAllStandardOutput());
        if (clStrDocument.isEmpty())
            ADD_FAILURE() << "exit " << clBrowser.exitCode() << ": " << clBrowser.readAllStandardError().constData();
        return clStrDocument;
    }
    // The element of that id, as the document holds it.
    static QString clStrElement(const QString& clStrDocument, const QString& clStrStart, const QString& clStrEnd)
    {
        const qsizetype iStart = clStrDocument.indexOf(clStrStart);
        if (iStart < 0)
            return QString();
        return clStrDocument.mid(iStart, clStrDocument.indexOf(clStrEnd, iStart) - iStart + clStrEnd.size());
    }
};

TEST_F(ClientDatabaseBrowserTest, AGeneratedPageShowsTheDataViewsRecordsInTheBrowser)
{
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
    vPublish();
    const QString clStrDocument = clStrBrowse();
    EXPECT_EQ(clStrElement(clStrDocument, QStringLiteral("<ul id=\"liste\">"), QStringLiteral("</ul>")),
              QStringLiteral("<ul id=\"liste\"><li>Hans Müller | 150,00 DEM</li><li>Eva Meier | 80,00 DEM</li>"
                             "<li>Otto Schmidt | 220,00 DEM</li><li>Anna Müller | 120,50 DEM</li>"
                             "<li>Karl \"Kalle\" Weiß | 99,00 DEM</li></ul>"))
        << clStrDocument.toStdString();
    // 150 DEM in Euro, by the factors of qkUtil.js.
    EXPECT_TRUE(clStrDocument.contains(QStringLiteral("<p id=\"anzahl\">5 Kunden, Preis 76,69 EUR</p>"))) << clStrDocument.toStdString();
}

// Pages in either encoding read the very values of the records: umlauts, "&",
// quotes, characters beyond Windows-1252 (which the libraries write as string
// escapes), the no-break space (which the libraries keep as a blank) and the
// letters right before a separator, which a UTF-8 reading of the Windows-1252
// bytes would join with it. The libraries are loaded by the generated tags
// and by tags a template writes itself (then the server's answer names the
// encoding).
TEST_F(ClientDatabaseBrowserTest, PagesOfEitherEncodingReadTheRecordsValuesExactly)
{
    {
        CDaoDatabase clUser(&m_clWorkspace);
        clUser.Open(path(QStringLiteral("kunden.db")));
        const QString aclStrNames[] = {QStringLiteral("Ölmühle & Söhne"), QStringLiteral("Groß"), QStringLiteral("\"Zitat\" und 'Hochkomma'"),
                                       QStringLiteral("a\u00A0b"), QStringLiteral("Weiß, Łódź → Ωmega 😀")};
        for (int i = 0; i < 5; ++i)
            clUser.Execute(QStringLiteral("UPDATE Kunden SET Name = %1 WHERE ID = %2").arg(cStrSqlTextLiteral(aclStrNames[i]), QString::number(i + 1)));
        clUser.Close();
    }
    const QString clStrExpected = QStringLiteral("<ul id=\"liste\"><li>Ölmühle &amp; Söhne|Berlin</li><li>Groß|Hamburg</li>"
                                                 "<li>\"Zitat\" und 'Hochkomma'|Berlin</li><li>a b|München</li><li>Weiß, Łódź → Ωmega 😀|</li></ul>");
    const QByteArray baList = "<UL id=\"liste\"></UL>\r\n<script>\r\nvar liste = document.getElementById(\"liste\");\r\n"
                              "for (kdb.moveFirst(); !kdb.isEOF(); kdb.moveNext()) {\r\n"
                              "  var eintrag = document.createElement(\"li\");\r\n"
                              "  eintrag.textContent = kdb.getValue(\"Name\") + \"|\" + kdb.getValue(\"Ort\");\r\n"
                              "  liste.appendChild(eintrag);\r\n}\r\n</script>";
    const QByteArray baView = QByteArray::number(qlonglong(m_lView));
    const QByteArray baOwnTags = "<script src=\"qkDB" + baView + "_1.js\"></script><script src=\"qkDB" + baView + "_2.js\"></script>";
    const struct {
        const char* pszCase;
        QByteArray baStart;
        QByteArray baHead;
        long lMask;
    } aclCases[] = {
        {"a Windows-1252 page", "", "", BitName | BitOrt},
        {"a page declared UTF-8", "", "<meta charset=\"utf-8\">", BitName | BitOrt},
        {"a page with the UTF-8 byte-order mark", "\xEF\xBB\xBF", "", BitName | BitOrt},
        {"a UTF-8 page with tags of its own", "", "<meta charset=\"utf-8\">" + baOwnTags, 0},
    };
    for (const auto& clCase : aclCases) {
        SCOPED_TRACE(clCase.pszCase);
        // An action and a label of their own per case: nothing of the previous page is replayed.
        m_clDatabase.Execute(QStringLiteral("DELETE FROM VARIABLEPARAMETER"));
        m_clDatabase.Execute(QStringLiteral("DELETE FROM VARIABLE"));
        vWriteTemplate(clCase.baStart + "<HTML><HEAD><TITLE>Kunden</TITLE>" + clCase.baHead
                       + "</HEAD><BODY><INPUT TYPE=BUTTON ID=ATV_Db VALUE=Db>" + baList + "</BODY></HTML>");
        const long lAction = lNewAction(clCase.pszCase, QStringLiteral("<**Set dv = COMMON.GetDataview(\"%1 Js\")\r\n"
                                                                       "ACTION.Write dv.CreateClientDB(\"kdb\", %2, \"\")**>")
                                                            .arg(QString::number(m_lView), QString::number(clCase.lMask)));
        const long lLabel = lPageLabel("Db", lAction);
        lInsert(DBD_VariableParameter, {{"VariableId", lLabel}, {"SourceTableId", m_lView}, {"Value", "Js"}});
        vPublish();
        const QString clStrDocument = clStrBrowse();
        EXPECT_EQ(clStrElement(clStrDocument, QStringLiteral("<ul id=\"liste\">"), QStringLiteral("</ul>")), clStrExpected)
            << clStrDocument.toStdString();
    }
}

// The Java kind, which no browser here runs, still gives a page that loads to
// its end: nothing waits for the applet.
TEST_F(ClientDatabaseBrowserTest, APageOfTheJavaKindLoadsToItsEnd)
{
    vWriteTemplate("<HTML><HEAD><TITLE>Kunden</TITLE></HEAD><BODY><INPUT TYPE=BUTTON ID=ATV_Db VALUE=Db>"
                   "<P id=\"weiter\"></P><script>document.getElementById(\"weiter\").textContent = typeof jdb;</script></BODY></HTML>");
    const long lLabel = lPageLabel("Db", lNewAction("Datenbank", QStringLiteral("<**Set dv = COMMON.GetDataview(\"%1 Java\")\r\n"
                                                                                "ACTION.Write dv.CreateClientDB(\"jdb\", 1, \"\")**>")
                                                                     .arg(m_lView)));
    lInsert(DBD_VariableParameter, {{"VariableId", lLabel}, {"SourceTableId", m_lView}, {"Value", "Java"}});
    vPublish();
    const QString clStrDocument = clStrBrowse();
    EXPECT_TRUE(clStrDocument.contains(QStringLiteral("<p id=\"weiter\">undefined</p>"))) << clStrDocument.toStdString();
}

} // namespace
