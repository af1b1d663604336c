// Document groups on a real project database: creation with and without the
// dialog, changes with their invalidation, an unknown id, the check.
#include "Applikationen/Kestrum/Datenbank/DBDocumentGroup/CDBDocumentGroup.h"

#include "Applikationen/Kestrum/Datenbank/DB/CMixedRecordList.h"
#include "Applikationen/Kestrum/Datenbank/support/ProjectFixture.h"
#include "Applikationen/Kestrum/Datenbank/support/ReimportedTable.h"
#include "Applikationen/Kestrum/Datenbank/QKArchive/CImportIdMap.h"
#include "BasicTools/CScriptedInteraction.h"
#include "BasicTools/CTextOutEdit.h"

#include <gtest/gtest.h>

namespace {

// The group-name dialog: answers with the texts it was given unless told to cancel.
class CGroupDialog : public CScriptedInteraction {
public:
    // Notes the incoming texts before it decides, so a cancelled call is recorded too. Cancelling
    // leaves both strings as the caller passed them.
    bool fEditGroupName(int iKind, QString& clStrName, QString& clStrDescription, QObject*, CDaoDatabase*, CApplikationInterface*) override
    {
        m_clStrAsked << QStringLiteral("%1|%2|%3").arg(QString::number(iKind), clStrName, clStrDescription);
        if (!m_fOk)
            return false;
        clStrName = m_clStrName;
        clStrDescription = m_clStrDescription;
        return true;
    }
    bool m_fOk = true;
    QString m_clStrName;
    QString m_clStrDescription;
    QStringList m_clStrAsked;
};

class CDBDocumentGroupTest : public ProjectFixture {
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        // The list of invalid records is reached through a static function and outlives a single
        // test. Without clearing it, the exact comparison of the ids marked by vChange would also
        // see groups from earlier tests.
        CDB::clGetInvalidRecords().vRemoveDBObjects();
    }
    // Hands out a fresh object on the same database for each call, so what a test reads back comes
    // from stored rows and not from an earlier object's fields. Reports and sends end up in
    // m_clInterface.
    std::unique_ptr<CDBDocumentGroup> groups()
    {
        auto pclGroups = std::make_unique<CDBDocumentGroup>(&m_clDatabase);
        pclGroups->vInit(&m_clDatabase, &m_clInterface);
        return pclGroups;
    }
    const CDBRecordClassRegistration<CDBDocumentGroup> m_clRealClass{DBD_DocumentGroup};
    // It is not handed to groups(), yet lNew and vChange take their answers from it, so it has to
    // exist before either is called.
    CGroupDialog m_clDialog;
};

} // namespace

TEST_F(CDBDocumentGroupTest, ANewGroupIsStoredReportedAndDelivered)
{
    m_clDialog.m_clStrName = QStringLiteral("Produkte");
    m_clDialog.m_clStrDescription = QStringLiteral("Alles über Produkte");
    // The cast gives the null pointer the type QObject*, which selects the lNew that asks the
    // dialog.
    const long lId = groups()->lNew(static_cast<QObject*>(nullptr));
    EXPECT_GT(lId, 0);
    // Kind 4 with two empty texts: the dialog for a new group starts blank.
    EXPECT_EQ(m_clDialog.m_clStrAsked, QStringList{QStringLiteral("4||")});
    EXPECT_EQ(clNames(QStringLiteral("SELECT * FROM DocumentGroup WHERE Description = 'Alles über Produkte'")), QStringList{"Produkte"});
    EXPECT_EQ(m_clInterface.m_aclReports, (std::vector<CChangeReport>{{DBD_DocumentGroup, lId, KoC_New}}));
    EXPECT_EQ(m_clInterface.m_iSends, 1);

    // A cancelled dialog yields the id 0. The row count and the number of sends stay at 1 from the
    // first half, so nothing is stored or delivered.
    m_clDialog.m_fOk = false;
    EXPECT_EQ(groups()->lNew(static_cast<QObject*>(nullptr)), 0);
    EXPECT_EQ(lScalar(QStringLiteral("SELECT Count(*) FROM DocumentGroup")), 1);
    EXPECT_EQ(m_clInterface.m_iSends, 1);
}

TEST_F(CDBDocumentGroupTest, ANameTheDialogWouldRefuseIsReportedAndNotStored)
{
    lAdd(DBD_DocumentGroup, {{"Name", "Produkte"}});
    const long lOld = lAdd(DBD_DocumentGroup, {{"Name", "Alt"}});
    // The message chooses the branch in the loop below. clStrStored is read only for accepted
    // names, where it may differ from the answer.
    struct Case {
        bool fNew;
        QString clStrAnswer;
        QString clStrMessage;   // empty: taken
        QString clStrStored;
    };
    // The rows stay between cases, so the order counts. Refused cases expect the second group
    // still to be called "Alt", which holds only because the renaming to "ALT" comes last. That
    // renaming is accepted since a group does not conflict with itself, while "PRODUKTE" collides
    // with the other group regardless of case. Accepted names are tidied first: " Neu " loses its
    // blanks, and in Rabatt%1" the percent sign and the quote each become an underscore.
    const Case aclCases[] = {
        {true, QString(), QStringLiteral("Geben Sie einen Namen für eine neue Gruppe ein."), QString()},
        {true, QString(51, u'x'), QStringLiteral("Bitte für den Namen nicht mehr als 50 Zeichen verwenden (akt. 51)."), QString()},
        {true, QStringLiteral("produkte "), QStringLiteral("Der angegebene Name ist schon vergeben."), QString()},
        {true, QStringLiteral("Rabatt%1\""), QString(), QStringLiteral("Rabatt_1_")},
        {true, QStringLiteral(" Neu "), QString(), QStringLiteral("Neu")},
        {false, QString(), QStringLiteral("Der Name benötigt mindestens ein Zeichen."), QString()},
        {false, QStringLiteral("PRODUKTE"), QStringLiteral("Der angegebene Name ist schon vergeben."), QString()},
        {false, QStringLiteral("ALT"), QString(), QStringLiteral("ALT")},
    };
    for (const Case& c : aclCases) {
        // One dialog serves all cases, so old reports have to go before the count of exactly one
        // is checked.
        m_clDialog.m_aclReports.clear();
        m_clDialog.m_clStrName = c.clStrAnswer;
        const long lBefore = lScalar(QStringLiteral("SELECT Count(*) FROM DocumentGroup"));
        if (c.fNew) {
            groups()->lNew(static_cast<QObject*>(nullptr));
        } else {
            groups()->vChange(lOld);
        }
        const QString clStrWhat = (c.fNew ? QStringLiteral("neu: ") : QStringLiteral("ändern: ")) + c.clStrAnswer;
        if (c.clStrMessage.isEmpty()) {
            EXPECT_TRUE(m_clDialog.m_aclReports.isEmpty()) << clStrWhat.toStdString();
            EXPECT_EQ(lScalar(QStringLiteral("SELECT Count(*) FROM DocumentGroup WHERE Name = '%1'").arg(c.clStrStored)), 1)
                << clStrWhat.toStdString();
            continue;
        }
        // The assertion ends the test when there is no report, because the next line reads element
        // 0.
        ASSERT_EQ(m_clDialog.m_aclReports.size(), 1) << clStrWhat.toStdString();
        EXPECT_EQ(m_clDialog.m_aclReports[0].clStrText, c.clStrMessage);
        // A refused new name must not add a row, and a refused change must not touch the old one;
        // the next line checks the latter by id.
        EXPECT_EQ(lScalar(QStringLiteral("SELECT Count(*) FROM DocumentGroup")), lBefore) << clStrWhat.toStdString();
        EXPECT_EQ(clNames(QStringLiteral("SELECT * FROM DocumentGroup WHERE ID = %1").arg(lOld)), QStringList{"Alt"});
    }
}

TEST_F(CDBDocumentGroupTest, ChangingAGroupMarksItForRegenerationAndDelivers)
{
    const long lGroup = lAdd(DBD_DocumentGroup, {{"Name", "Alt"}, {"Description", "vorher"}});
    m_clDialog.m_clStrName = QStringLiteral("Neu");
    m_clDialog.m_clStrDescription = QStringLiteral("nachher");
    auto pclGroups = groups();
    pclGroups->vChange(lGroup);
    // For an existing group the dialog is filled with the stored name and description, unlike the
    // blank one of lNew.
    EXPECT_EQ(m_clDialog.m_clStrAsked, QStringList{QStringLiteral("4|Alt|vorher")});
    EXPECT_EQ(clNames(QStringLiteral("SELECT * FROM DocumentGroup WHERE Description = 'nachher'")), QStringList{"Neu"});
    EXPECT_EQ(CDB::clGetInvalidRecords().clArrayDBObjectID(DBD_DocumentGroup), (MyCArray<long, long>{lGroup}));
    EXPECT_EQ(m_clInterface.m_iSends, 1);

    // Only one group exists, so this id matches no row. The failure arrives as a report marked as
    // an exception and does not leave vChange as a throw.
    pclGroups->vChange(lGroup + 100);
    ASSERT_EQ(m_clDialog.m_aclReports.size(), 1);
    EXPECT_TRUE(m_clDialog.m_aclReports[0].fException);
    EXPECT_EQ(m_clDialog.m_clStrAsked.size(), 1) << "no dialog for a group that is not there";
}

TEST_F(CDBDocumentGroupTest, TheCheckCleansNamesMakesThemUniqueAndSkipsScheduledGroups)
{
    lAdd(DBD_DocumentGroup, {{"Name", "Gruppe"}, {"Description", "gut"}});
    // The twin has two faults, a name already in use and a control character in its description.
    // The hex escape ends before the S because S is no hex digit; a letter from A to F there would
    // be read as part of the number.
    const long lTwin = lAdd(DBD_DocumentGroup, {{"Name", "Gruppe"}, {"Description", QStringLiteral("mit\x01Steuerzeichen")}});
    CTextOutEdit clProtocol;
    QList<qint64> clSkip;
    // With true as the last argument the check only reports. False says that it found faults, and
    // both rows keep their name.
    EXPECT_FALSE(groups()->CheckTableConsistency(&clProtocol, &clSkip, true));
    EXPECT_EQ(lScalar(QStringLiteral("SELECT Count(*) FROM DocumentGroup WHERE Name = 'Gruppe'")), 2) << "simulated";

    // The repairing run returns false as well, since the result tells what was found and not what
    // is left. Only the next run, on the repaired table, returns true.
    EXPECT_FALSE(groups()->CheckTableConsistency(&clProtocol, &clSkip, false));
    EXPECT_EQ(lScalar(QStringLiteral("SELECT Count(*) FROM DocumentGroup WHERE Name = 'Gruppe'")), 1);
    EXPECT_EQ(lScalar(QStringLiteral("SELECT Count(*) FROM DocumentGroup WHERE Description = 'mitSteuerzeichen'")), 1);
    EXPECT_TRUE(groups()->CheckTableConsistency(&clProtocol, &clSkip, false));

    // Puts a new fault into the row by plain SQL, so that skipping the group can be told apart
    // from finding nothing wrong.
    m_clDatabase.Execute(QStringLiteral("UPDATE DocumentGroup SET Description = 'wieder\x02' WHERE ID = %1").arg(lTwin));
    // The key joins the table and the record id in one 64-bit number, so the list can name records
    // of different tables.
    clSkip << CDB::Int64Key(DBD_DocumentGroup, lTwin);
    EXPECT_TRUE(groups()->CheckTableConsistency(&clProtocol, &clSkip, false)) << "the twin is about to go";
    // The control character is still there: a skipped group is neither reported nor repaired.
    EXPECT_EQ(lScalar(QStringLiteral("SELECT Count(*) FROM DocumentGroup WHERE Description = 'wieder\x02'")), 1);
    EXPECT_EQ(groups()->cStrGetConflictCriteria(), QStringLiteral("Name = [Name] AND ID <> [ID]"));
}

TEST_F(CDBDocumentGroupTest, AnImportedGroupOfAnExistingNameGivesWayWithoutAReport)
{
    const long lExisting = lAdd(DBD_DocumentGroup, {{"Name", "Allgemein"}});
    std::unique_ptr<CDB> pclImported = pclReimportedTable(m_clDatabase, &m_clInterface, DBD_DocumentGroup, path(QStringLiteral("g.qkm")));
    const long lImported = pclImported->GetID();
    // Different ids are needed for the mapping below to prove anything.
    ASSERT_NE(lImported, lExisting);

    // The temporary record lives until the end of this statement, which is long enough for the
    // call but not for keeping its pointer.
    pclImported->vDecideAbout(pclRecordById(m_clDatabase, DBD_DocumentGroup, lExisting).get());

    EXPECT_EQ(pclImported->pcGetImportIdMap()->lGetFinalReplacementId(lImported), lExisting);
    // A null text means that there is nothing to tell the user about this replacement, although
    // the id is mapped.
    EXPECT_EQ(pclImported->pcGetImportIdMap()->pcGetReplacementText(lImported, lExisting), nullptr);
}
