// The synchronisation dialog offscreen against a data server on loopback:
// the local data views marked "Server" merged with the server's answer, the
// log of the run, Enter that closes nothing, no server set, and closing
// while the server keeps silent.
#include "Applikationen/Kestrum/Rowsmith/Dialogs/CSynchronizeDlg.h"

#include "Applikationen/Kestrum/Rowsmith/support/CDataServerResponder.h"
#include "Platform/Dao/CDaoDatabase.h"
#include "Platform/Dao/CDaoTableDef.h"
#include "Platform/Dao/CDaoWorkspace.h"
#include "Platform/System/CRegistryStore.h"
#include "support/TempDirFixture.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

class CSynchronizeDlgTest : public TempDirFixture {
protected:
    void SetUp() override
    {
        m_clProject.Create(path(QStringLiteral("Kestrum.mdb")));
        CDaoTableDef clViews(&m_clProject);
        clViews.Create(QStringLiteral("SOURCETABLE"));
        clViews.CreateField(QStringLiteral("ID"), dbLong, 4, dbAutoIncrField);
        clViews.CreateField(QStringLiteral("Name"), dbText, 50);
        clViews.Append();
        CDaoTableDef clParameters(&m_clProject);
        clParameters.Create(QStringLiteral("VariableParameter"));
        clParameters.CreateField(QStringLiteral("ID"), dbLong, 4, dbAutoIncrField);
        clParameters.CreateField(QStringLiteral("SourceTableId"), dbLong, 4);
        clParameters.CreateField(QStringLiteral("Type"), dbLong, 4);
        clParameters.CreateField(QStringLiteral("Value"), dbText, 50);
        clParameters.Append();
        for (const char* psz : {"Kunden", "Artikel", "Lokal"})
            m_clProject.Execute(QStringLiteral("INSERT INTO SOURCETABLE (Name) VALUES ('%1')").arg(QLatin1String(psz)));
        // Kunden (1) and Artikel (2) are server-side; Lokal (3) is not.
        m_clProject.Execute(QStringLiteral("INSERT INTO VariableParameter (SourceTableId, Type, Value) VALUES (1, 6, 'Server')"));
        m_clProject.Execute(QStringLiteral("INSERT INTO VariableParameter (SourceTableId, Type, Value) VALUES (2, 6, 'Server')"));
        m_clProject.Execute(QStringLiteral("INSERT INTO VariableParameter (SourceTableId, Type, Value) VALUES (3, 5, 'Server')"));
    }
    void TearDown() override { m_clProject.Close(); }

    static void vSetServer(const QString& clStrHost, quint16 usPort)
    {
        CRegistryStore clStore(HKEY_CURRENT_USER);
        const QString clStrKey = QString::fromLatin1(CDataServerSetting::s_pszKey);
        clStore.lCreateKey(clStrKey);
        clStore.lSetValue(clStrKey, QStringLiteral("Host"), CRegistryValue::clString(clStrHost));
        clStore.lSetValue(clStrKey, QStringLiteral("Port"), CRegistryValue::clDWord(usPort));
    }

    static QStringList clRows(const CSynchronizeDlg& clDialog)
    {
        const auto* pclList = clDialog.findChild<QTreeWidget*>(QStringLiteral("9042"));
        QStringList clRows;
        for (int i = 0; i < pclList->topLevelItemCount(); ++i) {
            QStringList clCells;
            for (int c = 0; c < 4; ++c)
                clCells << pclList->topLevelItem(i)->text(c);
            clRows << clCells.join(QLatin1Char('|'));
        }
        return clRows;
    }

    static QString cStrLog(const CSynchronizeDlg& clDialog)
    {
        return clDialog.findChild<QPlainTextEdit*>(QStringLiteral("9039"))->toPlainText();
    }

    CDaoWorkspace m_clWorkspace;
    CDaoDatabase m_clProject{&m_clWorkspace};
};

TEST_F(CSynchronizeDlgTest, TheServersAnswerIsMergedIntoTheLocalDataViews)
{
    CDataServerResponder clServer(baReply(QByteArray("OK\0" "1\0" "20240101\0" "5\0" "9\0" "7\0" "3\0", 22)));
    vSetServer(QStringLiteral("127.0.0.1"), clServer.usPort());
    CSynchronizeDlg clDialog(&m_clProject, nullptr);
    QSignalSpy clFinished(&clDialog, &CSynchronizeDlg::vWorkerFinished);
    clDialog.show();
    ASSERT_TRUE(clFinished.wait(30000));
    EXPECT_EQ(clRows(clDialog), (QStringList{QStringLiteral("2|Artikel|(Server-seitig nicht vorhanden)|???"), QStringLiteral("1|Kunden|20240101|R-H"),
                                             QStringLiteral("9|(Lokal nicht vorhanden)|7|RW-")}))
        << clRows(clDialog).join(QLatin1Char('/')).toStdString();
    EXPECT_TRUE(cStrLog(clDialog).endsWith(QStringLiteral("Ok.\n\n"))) << cStrLog(clDialog).toStdString();
    EXPECT_TRUE(clDialog.findChild<QPushButton*>(QStringLiteral("9034"))->isEnabled());
    // Enter closes nothing.
    QTest::keyClick(&clDialog, Qt::Key_Return);
    EXPECT_TRUE(clDialog.isVisible());
}

TEST_F(CSynchronizeDlgTest, WithoutAServerTheLogSaysSo)
{
    CRegistryStore(HKEY_CURRENT_USER).lDeleteValue(QString::fromLatin1(CDataServerSetting::s_pszKey), QStringLiteral("Host"));
    CSynchronizeDlg clDialog(&m_clProject, nullptr);
    QSignalSpy clFinished(&clDialog, &CSynchronizeDlg::vWorkerFinished);
    ASSERT_TRUE(clFinished.wait(30000));
    EXPECT_TRUE(cStrLog(clDialog).startsWith(QStringLiteral("Fehler in uiStartWorker"))) << cStrLog(clDialog).toStdString();
    EXPECT_TRUE(cStrLog(clDialog).contains(QStringLiteral("Es ist kein Datenserver eingestellt")));
    EXPECT_EQ(clRows(clDialog).size(), 2);
}

TEST_F(CSynchronizeDlgTest, TheLogIsAProtocolWindowThatHoldsWhereTheUserReadsAndKeepsItsBound)
{
    CRegistryStore(HKEY_CURRENT_USER).lDeleteValue(QString::fromLatin1(CDataServerSetting::s_pszKey), QStringLiteral("Host"));
    CSynchronizeDlg clDialog(&m_clProject, nullptr);
    QSignalSpy clFinished(&clDialog, &CSynchronizeDlg::vWorkerFinished);
    clDialog.show();
    ASSERT_TRUE(clFinished.wait(30000));
    auto* pclLog = clDialog.findChild<QPlainTextEdit*>(QStringLiteral("9039"));
    auto* pclToServer = clDialog.findChild<QPushButton*>(QStringLiteral("9034"));
    const QString clStrFirstRun = pclLog->toPlainText();
    ASSERT_FALSE(clStrFirstRun.isEmpty());
    const auto fnRunAgain = [&] {
        const qsizetype iRuns = clFinished.size();
        QTest::mouseClick(pclToServer, Qt::LeftButton);
        return clFinished.size() > iRuns || clFinished.wait(30000);
    };

    // The user goes to the first line: further runs keep the caret and the view there.
    pclLog->setFocus();
    QTest::keyClick(pclLog, Qt::Key_Home, Qt::ControlModifier);
    for (int i = 0; i < 40; ++i)
        ASSERT_TRUE(fnRunAgain());
    EXPECT_EQ(pclLog->textCursor().position(), 0);
    EXPECT_EQ(pclLog->verticalScrollBar()->value(), 0);
    EXPECT_TRUE(pclLog->toPlainText().startsWith(clStrFirstRun + clStrFirstRun));

    // Back at the end, it follows; and it shows no more than the last 32767 characters.
    QTest::keyClick(pclLog, Qt::Key_End, Qt::ControlModifier);
    const int iRunsToTheBound = int(32767 / (clStrFirstRun.size() + clStrFirstRun.count(u'\n'))) + 2;
    for (int i = 0; i < iRunsToTheBound; ++i)
        ASSERT_TRUE(fnRunAgain());
    const QString clStrShown = pclLog->toPlainText();
    EXPECT_TRUE(clStrShown.endsWith(clStrFirstRun));
    EXPECT_LE(clStrShown.size() + clStrShown.count(u'\n'), 32768) << "a cut between the two ends of a line break leaves one";
    EXPECT_TRUE(pclLog->textCursor().block() == pclLog->document()->lastBlock());
    EXPECT_TRUE(pclLog->viewport()->rect().contains(pclLog->cursorRect()));
}

TEST_F(CSynchronizeDlgTest, ClosingWhileTheServerIsSilentEndsTheRun)
{
    CDataServerResponder clServer(QByteArray(), true);
    vSetServer(QStringLiteral("127.0.0.1"), clServer.usPort());
    CSynchronizeDlg clDialog(&m_clProject, nullptr);
    clDialog.show();
    clServer.baRequest();
    EXPECT_TRUE(clDialog.fIsRunning());
    clDialog.reject();
    EXPECT_FALSE(clDialog.isVisible());
}
