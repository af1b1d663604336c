// Publication targets on a real project database: the password is sealed at
// rest, a password in clear from an earlier version is read and sealed on
// the next store, and a missing key file reads as empty with a message while
// the stored value stays.
#include "Applikationen/Kestrum/Datenbank/DBPresentation/CDBPublication.h"

#include "Applikationen/Kestrum/Datenbank/support/ProjectFixture.h"
#include "Applikationen/Kestrum/Datenbank/support/ReimportedTable.h"
#include "BasicTools/CScriptedInteraction.h"
#include "Applikationen/Kestrum/Datenbank/DB/CProjectDatabase.h"
#include "Platform/System/CSecretBox.h"

#include <QFile>

namespace {

// Puts publication rows into a real project database, reads and changes them through
// CDBPublication, and compares the result with what the table holds. Two views of one row carry
// most of the tests: stored() fetches the raw password column, while target() opens a new record
// object and reads through the record class. A change runs through Edit, a setter or field, and
// Update, and is then judged on a newly opened object, so that the values come from the table. The
// tests of the consistency check and of the archives follow the same pattern with rows that are
// wrong or come from a second database.
class CDBPublicationTest : public ProjectFixture {
protected:
    void SetUp() override
    {
        // The DELETE works on the database of the base fixture, so the base set-up has to run
        // first.
        ProjectFixture::SetUp();
        // Each test makes its own targets, the default one included.
        m_clDatabase.Execute(QStringLiteral("DELETE FROM PUBLICATION"));
    }
    std::unique_ptr<CDBPublication> target(long lId)
    {
        auto pclTarget = std::make_unique<CDBPublication>(&m_clDatabase);
        pclTarget->vInit(&m_clDatabase, &m_clInterface);
        pclTarget->vOpen(QStringLiteral("SELECT * FROM PUBLICATION WHERE ID = %1").arg(lId));
        return pclTarget;
    }
    // The column is renamed to Name because clNames is asked for names. A query without a row
    // gives an empty string through value(0), so a missing row looks like an empty password here.
    QString stored(long lId) { return clNames(QStringLiteral("SELECT UserPassword AS Name FROM PUBLICATION WHERE ID = %1").arg(lId)).value(0); }

    // Built together with the fixture and therefore before SetUp, so the record class is
    // registered before a test body runs.
    const CDBRecordClassRegistration<CDBPublication> m_clPublications{DBD_Publication};
    CScriptedInteraction m_clDialogs;
};

} // namespace

TEST_F(CDBPublicationTest, ThePasswordIsSealedAtRestAndReadInClear)
{
    const long lId = lAdd(DBD_Publication, {{"Name", "FTP"}, {"Protocol", 2}, {"DefaultDocument", "index.htm"}});
    std::unique_ptr<CDBPublication> pclTarget = target(lId);
    pclTarget->Edit();
    // The setter belongs between Edit and Update; the assertions afterwards look at the table and
    // not at this object.
    pclTarget->vSetUserPassword(QStringLiteral("geheim"));
    pclTarget->Update();
    EXPECT_TRUE(CSecretBox::fIsSealed(stored(lId)));
    // Checked apart from the seal test, so that a value which merely looks sealed but still
    // carries the clear text would fail.
    EXPECT_FALSE(stored(lId).contains(QStringLiteral("geheim")));
    EXPECT_EQ(target(lId)->cStrGetUserPassword(), QStringLiteral("geheim"));
}

TEST_F(CDBPublicationTest, AClearPasswordOfAnEarlierVersionIsSealedOnTheNextStore)
{
    // lAdd writes the column directly and goes around vSetUserPassword, which is how a clear value
    // gets into the table.
    const long lId = lAdd(DBD_Publication, {{"Name", "Alt"}, {"Protocol", 2}, {"UserPassword", "klartext"}, {"DefaultDocument", "index.htm"}});
    EXPECT_EQ(target(lId)->cStrGetUserPassword(), QStringLiteral("klartext"));
    std::unique_ptr<CDBPublication> pclTarget = target(lId);
    pclTarget->Edit();
    // Only the address changes and the password setter is not called, so the sealing checked below
    // has to come from storing the record itself.
    pclTarget->m_clStrServerAddress = QStringLiteral("ftp.example.org");
    pclTarget->Update();
    EXPECT_TRUE(CSecretBox::fIsSealed(stored(lId)));
    EXPECT_EQ(target(lId)->cStrGetUserPassword(), QStringLiteral("klartext"));
}

TEST_F(CDBPublicationTest, AMissingKeyFileReadsEmptyWithAMessageAndKeepsTheRecord)
{
    const long lId = lAdd(DBD_Publication, {{"Name", "FTP"}, {"Protocol", 2}, {"DefaultDocument", "index.htm"}});
    std::unique_ptr<CDBPublication> pclTarget = target(lId);
    pclTarget->Edit();
    pclTarget->vSetUserPassword(QStringLiteral("geheim"));
    pclTarget->Update();
    // Kept for an exact comparison after the second store, which tells an untouched value from one
    // that was emptied or sealed anew.
    const QString clStrSealed = stored(lId);
    const QString clStrKey = CSecretBox::cStrDefaultKeyFile();
    // The key file is moved and not deleted, because the end of the test needs this same key to
    // open the value again. If the move failed, the rest would run with the key in place, hence
    // the ASSERT.
    ASSERT_TRUE(QFile::rename(clStrKey, clStrKey + QStringLiteral(".weg")));
    QString clStrError;
    // Qt treats a null and an empty string as equal, so this accepts either. The cause comes back
    // only through the optional error text.
    EXPECT_EQ(target(lId)->cStrGetUserPassword(&clStrError), QString());
    EXPECT_TRUE(clStrError.contains(QStringLiteral("fehlt"))) << clStrError.toStdString();
    EXPECT_FALSE(clStrError.contains(QStringLiteral("geheim")));
    // Storing the record for another change keeps the sealed value.
    pclTarget = target(lId);
    pclTarget->Edit();
    pclTarget->m_clStrServerAddress = QStringLiteral("ftp.example.org");
    pclTarget->Update();
    EXPECT_EQ(stored(lId), clStrSealed);
    // QFile::rename does not overwrite, so a key file made in the meantime would block the way
    // back. If there is none, remove just returns false, which does not matter here.
    QFile::remove(clStrKey);
    ASSERT_TRUE(QFile::rename(clStrKey + QStringLiteral(".weg"), clStrKey));
    EXPECT_EQ(target(lId)->cStrGetUserPassword(), QStringLiteral("geheim"));
}

TEST_F(CDBPublicationTest, TheCheckRepairsPortsProxiesAndStartDocuments)
{
    struct Case {
        long lProtocol;
        long lPort;
        bool fProxy;
        const char* pszProxy;
        const char* pszDocument;
        // The verdict tells what the check found, not the state it leaves: a row that was repaired
        // still expects false.
        bool fConsistent;
        long lRepairedPort;
        const char* pszRepairedProxy;
        const char* pszRepairedDocument;
    };
    // For protocol 2, port 65535 is the last one accepted, while -1 and 65536 become 21; for
    // protocol 1 even 70000 stays and counts as consistent. A proxy in use loses its whole address
    // when the port in it is out of range, as in "proxy:70000", but may leave the port out.
    // "Default.HTM" passes in its own spelling, while "start.htm" turns into "default.htm".
    const Case aclCases[] = {
        {2, 65535, true, "proxy:8080", "Default.HTM", true, 65535, "proxy:8080", "Default.HTM"},
        {2, -1, false, "kein", "index.htm", false, 21, "kein", "index.htm"},
        {2, 65536, false, "kein", "index.htm", false, 21, "kein", "index.htm"},
        {1, 70000, false, "kein", "index.htm", true, 70000, "kein", "index.htm"},
        {2, 21, true, "proxy:70000", "index.htm", false, 21, "", "index.htm"},
        {2, 21, true, "proxy", "index.htm", true, 21, "proxy", "index.htm"},
        {2, 21, false, "kein", "start.htm", false, 21, "kein", "default.htm"},
    };
    for (const Case& clCase : aclCases) {
        // The check judges the whole table, so a row left from the previous case would mix into
        // the verdict.
        m_clDatabase.Execute(QStringLiteral("DELETE FROM PUBLICATION"));
        const long lId = lAdd(DBD_Publication, {{"Name", "Ziel"},
                                                {"Protocol", clCase.lProtocol},
                                                {"ServerPort", clCase.lPort},
                                                {"UseProxy", clCase.fProxy ? 1 : 0},
                                                {"ProxyAddress", clCase.pszProxy},
                                                {"DefaultDocument", clCase.pszDocument}});
        CDBPublication clCheck(&m_clDatabase);
        clCheck.vInit(&m_clDatabase, &m_clInterface);
        EXPECT_EQ(clCheck.CheckTableConsistency(nullptr, nullptr, false), clCase.fConsistent) << clCase.lPort << clCase.pszProxy;
        // Opened only after the check, so that the fields show the repaired row.
        std::unique_ptr<CDBPublication> pclTarget = target(lId);
        EXPECT_EQ(pclTarget->m_lServerPort, clCase.lRepairedPort);
        EXPECT_EQ(pclTarget->m_clStrProxyAddress, QString::fromUtf8(clCase.pszRepairedProxy));
        EXPECT_EQ(pclTarget->m_clStrDefaultDocument, QString::fromUtf8(clCase.pszRepairedDocument));
    }
}

TEST_F(CDBPublicationTest, AClearPasswordArrivingInAnArchiveIsSealedByTheImport)
{
    CDaoWorkspace clOtherWorkspace;
    // The database refers to the workspace, which is declared first and so is destroyed last.
    CDaoDatabase clOther(&clOtherWorkspace);
    CProjectDatabase::vOpen(clOther, path(QStringLiteral("Alt.mdb")));
    // The clear password goes into the second database, past the setter, so that the export starts
    // from an unsealed row.
    lAdd(DBD_Publication, {{"Name", "Altes Ziel"}, {"Protocol", 2}, {"UserPassword", "klartext"}, {"DefaultDocument", "index.htm"}},
         &clOther);
    CDBPublication clExport(&clOther);
    clExport.vInit(&clOther, nullptr);
    clExport.vOpen();
    clExport.vExport(path(QStringLiteral("ziel.qkp")), nullptr);
    clExport.Close();
    clOther.Close();

    CDBPublication clImport(&m_clDatabase);
    clImport.vInit(&m_clDatabase, &m_clInterface);
    clImport.vOpen();
    clImport.vImport(path(QStringLiteral("ziel.qkp")), true);
    // Looked up by name, since the id given in this database need not be the one the row had in
    // the other.
    const long lId = lScalar(QStringLiteral("SELECT ID FROM PUBLICATION WHERE Name = 'Altes Ziel'"));
    // Without a row the password checks would say nothing, so the test stops here and shows the
    // first report of the import, if there is one.
    ASSERT_GT(lId, 0) << (m_clDialogs.m_aclReports.isEmpty() ? std::string() : m_clDialogs.m_aclReports[0].clStrText.toStdString());
    EXPECT_TRUE(CSecretBox::fIsSealed(stored(lId)));
    EXPECT_EQ(target(lId)->cStrGetUserPassword(), QStringLiteral("klartext"));
}

TEST_F(CDBPublicationTest, AnInvalidProtocolSendsItsPresentationsToTheDefaultTarget)
{
    const long lDefault = lAdd(DBD_Publication, {{"Name", "Kein Ziel"}, {"Protocol", 0}, {"DefaultDocument", "index.htm"}});
    // Protocol 3 is the invalid one; the row itself is otherwise complete, so the protocol alone
    // decides.
    const long lBad = lAdd(DBD_Publication, {{"Name", "Kaputt"}, {"Protocol", 3}, {"DefaultDocument", "index.htm"}});
    lAdd(DBD_Presentation, {{"Name", "A"}, {"Destination", "A"}, {"PublicationId", lBad}});
    lAdd(DBD_Presentation, {{"Name", "B"}, {"Destination", "B"}, {"PublicationId", lBad}});
    CDBPublication clCheck(&m_clDatabase);
    clCheck.vInit(&m_clDatabase, &m_clInterface);
    // With true as the last argument the check only reports: the verdict is false, yet both
    // presentations still point to the bad target. The second call with false moves them.
    EXPECT_FALSE(clCheck.CheckTableConsistency(nullptr, nullptr, true));
    EXPECT_EQ(lScalar(QStringLiteral("SELECT Count(*) FROM PRESENTATION WHERE PublicationId = %1").arg(lBad)), 2);
    EXPECT_FALSE(clCheck.CheckTableConsistency(nullptr, nullptr, false));
    EXPECT_EQ(lScalar(QStringLiteral("SELECT Count(*) FROM PRESENTATION WHERE PublicationId = %1").arg(lDefault)), 2);
}

TEST_F(CDBPublicationTest, AClearPasswordNeverLeavesInClearThroughTheColumns)
{
    const long lId = lAdd(DBD_Publication, {{"Name", "Alt"}, {"Protocol", 2}, {"UserPassword", "klartext"}, {"DefaultDocument", "index.htm"}});
    std::unique_ptr<CDBPublication> pclTarget = target(lId);
    // The table still holds the clear text, so the sealing happens while the column is read by
    // name.
    const QString clStrByName = pclTarget->GetFieldValue(QStringLiteral("UserPassword")).cStrGetText();
    EXPECT_TRUE(CSecretBox::fIsSealed(clStrByName));
    QString clStrClear;
    QString clStrError;
    // Opening the value proves that it is the same password under the usual key and not just any
    // sealed text.
    ASSERT_TRUE(CSecretBox().fOpen(clStrByName, clStrClear, clStrError));
    EXPECT_EQ(clStrClear, QStringLiteral("klartext"));
    // Other columns come back as they are stored.
    EXPECT_EQ(pclTarget->GetFieldValue(QStringLiteral("Name")).cStrGetText(), QStringLiteral("Alt"));

    // Written into an archive and read back: sealed, and it opens to the same password.
    std::unique_ptr<CDB> pclImported = pclReimportedTable(m_clDatabase, &m_clInterface, DBD_Publication, path(QStringLiteral("p.qkm")));
    const long lImported = pclImported->GetID();
    EXPECT_TRUE(CSecretBox::fIsSealed(stored(lImported)));
    EXPECT_EQ(target(lImported)->cStrGetUserPassword(), QStringLiteral("klartext"));
    // Neither the read by name nor the export has written to the original row.
    EXPECT_EQ(stored(lId), QStringLiteral("klartext")) << "reading changes nothing stored";
}
