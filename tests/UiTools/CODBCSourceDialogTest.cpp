// Choosing an ODBC data source: the sources unixODBC knows from the user's
// configuration, opened through the real SQLite and PostgreSQL drivers.
#include "UiTools/CODBCSourceDialog.h"
#include "support/RowClick.h"
#include "support/TempDirFixture.h"

#include "Applikationen/Kestrum/Datenbank/DataView/CPostgresTestServer.h"
#include "BasicTools/CScriptedInteraction.h"
#include "Platform/Dao/CDaoDatabase.h"
#include "Platform/Dao/CDaoRecordset.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// The user's data sources are the test's ini file; the environment is given back afterwards.
class CODBCIniFixture : public TempDirFixture {
protected:
    // Saves both unixODBC variables before overriding them, so that TearDown can put them back.
    // Call it once per test: a second call would save the test's own paths as the previous values.
    void vUseSources(const QByteArray& baIni)
    {
        m_baPreviousIni = qgetenv("ODBCINI");
        m_baPreviousSysIni = qgetenv("ODBCSYSINI");
        qputenv("ODBCINI", writeFile(QStringLiteral("odbc.ini"), baIni).toUtf8());
        qputenv("ODBCSYSINI", path().toUtf8());
        // ODBCSYSINI now names the test's directory, so unixODBC looks for its driver list there.
        // The list is empty, which is why the sources below name their driver by the path of its
        // library and not by a registered name.
        writeFile(QStringLiteral("odbcinst.ini"), "");
    }
    void TearDown() override
    {
        qputenv("ODBCINI", m_baPreviousIni);
        qputenv("ODBCSYSINI", m_baPreviousSysIni);
    }

    QByteArray m_baPreviousIni;
    QByteArray m_baPreviousSysIni;
};

class CODBCSourceDialogTest : public CODBCIniFixture {
protected:
    // Prepares one source that works and one that fails: Kunden points at a freshly created SQLite
    // file, Kaputt names a driver library that does not exist in the test's directory.
    void SetUp() override
    {
        CDaoDatabase clCreate(nullptr);
        clCreate.Create(path(QStringLiteral("kunden.db")));
        clCreate.Close();
        vUseSources("[Kunden]\nDescription=Kundendaten\nDriver=/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so\nDatabase="
                    + path(QStringLiteral("kunden.db")).toUtf8() + "\n\n[Kaputt]\nDriver=" + path(QStringLiteral("fehlt.so")).toUtf8() + "\n");
    }

    // Chooses the source in the dialog as soon as it shows; empty: cancels.
    static void vChooseWhenShown(const QString& clStrSource)
    {
        // pclOpenDataSource blocks while its dialog runs, so the choice has to be queued before
        // that call. The zero timer fires in the dialog's own event loop, when the dialog is the
        // active modal widget.
        QTimer::singleShot(0, [clStrSource] {
            auto* pclDialog = qobject_cast<CODBCSourceDialog*>(QApplication::activeModalWidget());
            // A failing ASSERT leaves just this lambda, not the test that queued it.
            ASSERT_NE(pclDialog, nullptr);
            if (clStrSource.isEmpty()) {
                pclDialog->reject();
                return;
            }
            // The row is found by the name stored under Qt::UserRole, so the visible text of the
            // row does not matter. If no row matches, the current row stays as it was.
            auto* pclList = pclDialog->findChild<QListWidget*>(QStringLiteral("DataSources"));
            for (int i = 0; i < pclList->count(); ++i)
                if (pclList->item(i)->data(Qt::UserRole).toString() == clStrSource)
                    pclList->setCurrentRow(i);
            pclDialog->accept();
        });
    }
};

} // namespace

// Runs the dialog three times against one collector of reports, so the counts build on each other:
// none after the success, one after the broken driver, still one after the cancel.
TEST_F(CODBCSourceDialogTest, TheChosenSourceOpensAndAFailureStillHandsBackTheDatabase)
{
    QStringList clStrAryNames;
    for (const CODBCSourceDialog::SDataSource& clSource : CODBCSourceDialog::clGetDataSources())
        clStrAryNames << clSource.clStrName;
    // Looks for the two names within the list instead of comparing the whole list, so neither the
    // order nor a further source matters.
    EXPECT_TRUE(clStrAryNames.contains(QStringLiteral("Kunden")));
    EXPECT_TRUE(clStrAryNames.contains(QStringLiteral("Kaputt")));

    CScriptedInteraction clInteraction;
    vChooseWhenShown(QStringLiteral("Kunden"));
    // The last argument asks for read-only access, which the CanUpdate check below confirms.
    std::unique_ptr<CDaoDatabase> pclOpened = CODBCSourceDialog::pclOpenDataSource(nullptr, false, true);
    ASSERT_NE(pclOpened, nullptr);
    EXPECT_TRUE(pclOpened->IsOpen());
    EXPECT_FALSE(pclOpened->CanUpdate()) << "opened read-only";
    EXPECT_TRUE(clInteraction.m_aclReports.isEmpty()) << clInteraction.m_aclReports.value(0).clStrText.toStdString();

    vChooseWhenShown(QStringLiteral("Kaputt"));
    std::unique_ptr<CDaoDatabase> pclFailed = CODBCSourceDialog::pclOpenDataSource(nullptr, false, false);
    // A failed open still returns an object. Callers have to ask IsOpen, as the pointer alone does
    // not tell success from failure.
    ASSERT_NE(pclFailed, nullptr);
    EXPECT_FALSE(pclFailed->IsOpen());
    EXPECT_EQ(clInteraction.m_aclReports.size(), 1);

    vChooseWhenShown(QString());
    std::unique_ptr<CDaoDatabase> pclCancelled = CODBCSourceDialog::pclOpenDataSource(nullptr, false, false);
    ASSERT_NE(pclCancelled, nullptr);
    EXPECT_FALSE(pclCancelled->IsOpen());
    EXPECT_EQ(clInteraction.m_aclReports.size(), 1) << "a cancelled choice is no failure";
}

// A name with special characters is put in braces, and a closing brace within it is doubled, so
// b}c becomes {b}}c}. Without the braces, a;UID=x would be read as the source a followed by a UID
// attribute. Letters, digits, inner spaces and a hyphen need no braces, but a leading space does.
TEST(CODBCSourceDialogConnectTest, APlainNameStandsAsItIsAndNoNameCanAddAttributes)
{
    const struct {
        const char* pszName;
        const char* pszConnect;
    } aclCases[] = {
        {"Kunden", "ODBC;DSN=Kunden;"},
        {"Pg Kunden-2", "ODBC;DSN=Pg Kunden-2;"},
        {"a;UID=x", "ODBC;DSN={a;UID=x};"},
        {"b}c", "ODBC;DSN={b}}c};"},
        {"{d", "ODBC;DSN={{d};"},
        {" e", "ODBC;DSN={ e};"},
    };
    for (const auto& clCase : aclCases)
        EXPECT_EQ(CODBCSourceDialog::cStrGetConnect(QString::fromUtf8(clCase.pszName)), QString::fromUtf8(clCase.pszConnect));
}

namespace {

// A source of each installed driver that can make its database here, picked
// with the mouse in the real chooser: the PostgreSQL source points at the
// tests' private server, the SQLite source at a file of the test.
class CODBCSourceDialogDriversTest : public CODBCIniFixture {
protected:
    // One server serves the whole suite. The reason for a failed start lands in s_clStrNoServer,
    // which SetUp reads before each test; empty means the server runs.
    static void SetUpTestSuite()
    {
        s_pclServer = std::make_unique<CPostgresTestServer>();
        s_pclServer->fStart(s_clStrNoServer);
    }
    // Ends the server with the suite instead of leaving it to the destruction of statics at
    // program exit.
    static void TearDownTestSuite() { s_pclServer.reset(); }

    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so a missing server counts as
        // a failed test and not as a skipped one.
        if (!s_clStrNoServer.isEmpty())
            GTEST_FAIL() << "no PostgreSQL server can be started here: " << s_clStrNoServer.toStdString();
        QString clStrError;
        // The server outlives a single test, so a table left by an earlier one is dropped before
        // it is created again.
        ASSERT_TRUE(s_pclServer->fRunSql(QStringLiteral("DROP TABLE IF EXISTS kunden; CREATE TABLE kunden (name varchar(20));"
                                                        "INSERT INTO kunden VALUES ('Anna');"),
                                         clStrError))
            << clStrError.toStdString();
        // The SQLite table has the same name and column as the PostgreSQL one but holds Bert
        // instead of Anna, so the row read back tells which database answered.
        CDaoDatabase clCreate(nullptr);
        clCreate.Create(path(QStringLiteral("lager.db")));
        clCreate.Execute(QStringLiteral("CREATE TABLE kunden (name TEXT)"));
        clCreate.Execute(QStringLiteral("INSERT INTO kunden VALUES ('Bert')"));
        clCreate.Close();
        // The ini text is put together here because the server's port is known only once it has
        // started.
        vUseSources("[PgKunden]\nDriver=/usr/lib/x86_64-linux-gnu/odbc/psqlodbcw.so\nServername=127.0.0.1\nPort="
                    + QByteArray::number(s_pclServer->iPort())
                    + "\nDatabase=postgres\nUsername=postgres\n\n[Lager]\nDriver=/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so\nDatabase="
                    + path(QStringLiteral("lager.db")).toUtf8() + "\n");
    }

    // Clicks the source's row and then OK in the chooser once it shows.
    static void vPickWhenShown(const QString& clStrSource)
    {
        // Queued before the blocking call, as in vChooseWhenShown, but this way goes through real
        // mouse clicks instead of setting the row and accepting directly.
        QTimer::singleShot(0, [clStrSource] {
            auto* pclDialog = qobject_cast<CODBCSourceDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(pclDialog, nullptr);
            auto* pclList = pclDialog->findChild<QListWidget*>(QStringLiteral("DataSources"));
            // Matches the start of the row's text, so text after the name does no harm. Exactly
            // one hit is required, since a second source with the same beginning would make the
            // click ambiguous.
            const QList<QListWidgetItem*> aclItems = pclList->findItems(clStrSource, Qt::MatchStartsWith);
            ASSERT_EQ(aclItems.size(), 1) << clStrSource.toStdString();
            // Item views take their mouse events on the viewport, so the click goes there and not
            // to the list itself.
            QTest::mouseClick(pclList->viewport(), Qt::LeftButton, Qt::NoModifier, clRowClickPoint(pclList, aclItems.first()));
            ASSERT_EQ(pclList->currentItem(), aclItems.first());
            // The OK button is found by its object name 1.
            QTest::mouseClick(pclDialog->findChild<QPushButton*>(QStringLiteral("1")), Qt::LeftButton);
        });
    }

    static inline std::unique_ptr<CPostgresTestServer> s_pclServer;
    static inline QString s_clStrNoServer;
};

} // namespace

TEST_F(CODBCSourceDialogDriversTest, ASourcePickedFromTheListConnectsWithEachDriver)
{
    const struct {
        const char* pszSource;
        const char* pszName;
    } aclCases[] = {
        {"PgKunden", "Anna"},
        {"Lager", "Bert"},
    };
    for (const auto& clCase : aclCases) {
        SCOPED_TRACE(clCase.pszSource);
        // A collector for each case, so that a report from one driver is not counted against the
        // next.
        CScriptedInteraction clInteraction;
        vPickWhenShown(QString::fromUtf8(clCase.pszSource));
        std::unique_ptr<CDaoDatabase> pclOpened = CODBCSourceDialog::pclOpenDataSource(nullptr, false, true);
        ASSERT_NE(pclOpened, nullptr);
        // value(0) yields an empty report when the list has none, so the message can be built even
        // if the open failed silently.
        ASSERT_TRUE(pclOpened->IsOpen()) << clInteraction.m_aclReports.value(0).clStrText.toStdString();
        EXPECT_TRUE(clInteraction.m_aclReports.isEmpty());
        // The recordset works on the database held by pclOpened. Being declared later, it is
        // destroyed first.
        CDaoRecordset clRows(pclOpened.get());
        clRows.Open(dbOpenSnapshot, QStringLiteral("SELECT name FROM kunden"));
        // Stops before the field is read if the query gave no row.
        ASSERT_FALSE(clRows.IsEOF());
        EXPECT_EQ(clRows.GetFieldValue(0).cStrGetText(), QString::fromUtf8(clCase.pszName));
    }
}
