// A run over many documents that the user can stop and that does not drown
// him in reports: its progress is asked before each page and a cancel ends
// it there; a failure that comes again on every page is reported once with
// the pages it hit; an action that writes without end fails its page and
// leaves the run going, and pages that do so are reported once.
#include "GenerateFixture.h"

#include "Applikationen/Kestrum/Datenbank/DBDocument/CParallelPageRun.h"
#include "Applikationen/Kestrum/Datenbank/DBDocument/ScriptObjects/CScriptObject_Action.h"

#include <QDir>
#include <QLocale>

#include <gtest/gtest.h>

namespace {

class GenerationRun : public GenerateFixture {
protected:
    // So many documents, the page of document i made by the action of aiActions[i % size].
    void vDocuments(int iCount, const std::vector<long>& alActions)
    {
        vWriteTemplate("<HTML><BODY><INPUT TYPE=BUTTON ID=ATV_A VALUE=A></BODY></HTML>");
        for (int i = 0; i < iCount; ++i) {
            const QByteArray baName = "Seite " + QByteArray::number(i);
            const QByteArray baSource = "seite" + QByteArray::number(i) + ".htm";
            const long lPage = i == 0 ? m_lDocument : lDocument(baName.constData(), baSource.constData());
            lInsert(DBD_Variable, {{"Name", "A"}, {"CodingId", alActions[size_t(i) % alActions.size()]}, {"DocumentId", lPage}});
        }
    }
    // "Alle Dokumente aktualisieren"; inside a transaction of the caller the
    // run stays on this thread. The pages written.
    QStringList clStrAryRun(bool fOnOneThread)
    {
        QDir(m_clPaths.cStrGetDocumentDirectory() + QStringLiteral("/Shop")).removeRecursively();
        m_clDialogs.m_aclReports.clear();
        m_clDialogs.m_clStrAryRunSteps.clear();
        CDBDocument clDocuments(&m_clDatabase);
        clDocuments.vInit(&m_clDatabase, &m_clInterface);
        clDocuments.vOpen(QStringLiteral("SELECT * FROM DOCUMENT ORDER BY ID"));
        if (fOnOneThread)
            m_clWorkspace.BeginTrans();
        clDocuments.vBuildOnDemand();
        if (fOnOneThread)
            m_clWorkspace.CommitTrans();
        clDocuments.Close();
        return QDir(m_clPaths.cStrGetDocumentDirectory() + QStringLiteral("/Shop")).entryList(QDir::Files);
    }
};

} // namespace

TEST_F(GenerationRun, ACancelEndsTheRunBeforeItsNextPage)
{
    // Pages that take a while, so that the workers are not done before the first answer.
    vDocuments(150, {lNewAction("Zähler", QStringLiteral("<**For i = 1 To 20000: x = x + 1: Next: ACTION.Write x**>"))});
    m_clDialogs.m_iCancelRunAtStep = 4;
    const QStringList clStrAryOneThread = clStrAryRun(true);
    EXPECT_EQ(clStrAryOneThread.size(), 3) << clStrAryOneThread.join(u' ').toStdString();
    EXPECT_EQ(m_clDialogs.m_clStrAryRunSteps, (QStringList{QStringLiteral("Startseite"), QStringLiteral("Seite 1"), QStringLiteral("Seite 2"),
                                                           QStringLiteral("Seite 3")}));
    if (CParallelPageRun::iWorkerCount(150) == 0)
        return;
    m_clDialogs.m_iCancelRunAtStep = 1;
    const QStringList clStrAryWorkers = clStrAryRun(false);
    EXPECT_LT(clStrAryWorkers.size(), 150) << "the workers took no more pages after the cancel";
    EXPECT_EQ(m_clDialogs.m_clStrAryRunSteps.size(), 1) << "nothing was generated on this thread after the cancel";
    // Not cancelled, the run does all its pages.
    m_clDialogs.m_iCancelRunAtStep = 0;
    EXPECT_EQ(clStrAryRun(false).size(), 150);
}

TEST_F(GenerationRun, AFailureOnEveryPageIsReportedOnceWithThePagesItHit)
{
    const long lEndless = lNewAction("Endlos", QStringLiteral("<**Sub R()\r\nR\r\nEnd Sub\r\nR**>"));
    const long lBroken = lNewAction("Kaputt", QStringLiteral("<**ACTION.Gibtsnicht**>"));
    const long lFine = lNewAction("Gut", QStringLiteral("gut"));
    // Twenty pages recurse without end, one fails otherwise, three are fine.
    std::vector<long> alActions(24, lEndless);
    alActions[5] = lBroken;
    alActions[6] = alActions[7] = alActions[8] = lFine;
    vDocuments(24, alActions);
    for (const bool fOnOneThread : {true, false}) {
        SCOPED_TRACE(fOnOneThread ? "one thread" : "workers");
        EXPECT_EQ(clStrAryRun(fOnOneThread).size(), 3);
        ASSERT_EQ(m_clDialogs.m_aclReports.size(), 2) << clStrReports().toStdString();
        // The other failure where it happened; the repeating one at the run's end, naming its pages.
        EXPECT_TRUE(m_clDialogs.m_aclReports[0].clStrText.contains(QStringLiteral("Fehler bei Aktionsausführung \"Kaputt\"")));
        const QString clStrOnce = m_clDialogs.m_aclReports[1].clStrText;
        EXPECT_TRUE(clStrOnce.startsWith(QStringLiteral("Derselbe Fehler trat bei 20 Dokumenten dieses Durchlaufs auf: \"Startseite\", \"Seite 1\", "))) << clStrOnce.toStdString();
        EXPECT_TRUE(clStrOnce.contains(QStringLiteral("Nicht genügend Stapelspeicher"))) << clStrOnce.toStdString();
    }
}

TEST_F(GenerationRun, AnActionThatWritesWithoutEndFailsItsPagesWithOneMessage)
{
    const long lFlood = lNewAction("Flut", QStringLiteral("<**For i = 1 To 2000: ACTION.Write String(10000, \"x\"): Next**>"));
    const long lDoubling = lNewAction("Verdoppelt", QStringLiteral("<**s = \"x\": Do: s = s & s: Loop**>"));
    const long lFine = lNewAction("Gut", QStringLiteral("gut"));
    vDocuments(5, {lFlood, lFlood, lFine, lDoubling, lFlood});
    EXPECT_EQ(clStrAryRun(true), QStringList{QStringLiteral("seite2.htm")});
    // The pages past the output's bound once, with their names; the string past
    // the engine's bound, with the same number but another text, for itself.
    ASSERT_EQ(m_clDialogs.m_aclReports.size(), 2) << clStrReports().toStdString();
    const QString clStrFlood = m_clDialogs.m_aclReports[0].clStrText;
    EXPECT_TRUE(clStrFlood.startsWith(
        QStringLiteral("Derselbe Fehler trat bei 3 Dokumenten dieses Durchlaufs auf: \"Startseite\", \"Seite 1\", \"Seite 4\"")))
        << clStrFlood.toStdString();
    EXPECT_TRUE(clStrFlood.contains(QStringLiteral("Die Aktion schreibt mehr als %1 Zeichen; ihre Ausgabe wird nicht übernommen.")
                                        .arg(QLocale(QLocale::German).toString(ScriptObjects::CScriptObject_Action::s_iMaxOutput))))
        << clStrFlood.toStdString();
    const QString clStrDoubling = m_clDialogs.m_aclReports[1].clStrText;
    EXPECT_TRUE(clStrDoubling.contains(QStringLiteral("\"Seite 3\""))) << clStrDoubling.toStdString();
    EXPECT_TRUE(clStrDoubling.contains(QStringLiteral("Nicht genügend Zeichenfolgenspeicher"))) << clStrDoubling.toStdString();
    EXPECT_FALSE(clStrDoubling.contains(QStringLiteral("Derselbe Fehler"))) << clStrDoubling.toStdString();
}
