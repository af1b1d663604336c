/*
 * Pins the column layout of the label, resource link and group tables and the rules their record
 * classes keep. Each test adds rows with lAdd, gives a record object the database and the
 * interface through vInit, acts through that object and then compares the tables by SQL. Change
 * reports collected by the interface show which rows were announced, so a test can tell a silent
 * write from a reported one.
 */
#include "Applikationen/Kestrum/Datenbank/DBTResource/CDBTResource.h"
#include "Applikationen/Kestrum/Datenbank/DBTVariable/CDBTVariable.h"
#include "Applikationen/Kestrum/Datenbank/DBTemplateGroup/CDBTemplateGroup.h"
#include "BasicTools/CTextOutEdit.h"
#include "Platform/Dao/DaoInfo.h"

#include "../support/ProjectFixture.h"

#include <gtest/gtest.h>

namespace {

// A project database in which the template side's own record classes serve
// their tables (the stand-ins of the other tests step aside).
class TemplateRecords : public ProjectFixture {
protected:
    // Turns each column into name:type:size in table order, for example "Name:10:50", so that one
    // vector comparison catches a column that is added, dropped, moved, retyped or resized. The
    // select has no condition because only the field descriptions are read; an empty table serves
    // as well.
    std::vector<std::string> aColumns(const char* pszTable)
    {
        CDaoRecordset clSet(&m_clDatabase);
        clSet.Open(dbOpenSnapshot, QStringLiteral("SELECT * FROM %1").arg(QString::fromUtf8(pszTable)));
        std::vector<std::string> a;
        for (short i = 0; i < clSet.GetFieldCount(); ++i) {
            CDaoFieldInfo clInfo;
            clSet.GetFieldInfo(i, clInfo);
            a.push_back(clInfo.m_strName.toStdString() + ":" + std::to_string(clInfo.m_nType) + ":"
                        + std::to_string(clInfo.m_lSize));
        }
        return a;
    }

    // As a member it lasts for the whole test, so the group table stays bound to CDBTemplateGroup
    // until the fixture goes.
    CDBRecordClassRegistration<CDBTemplateGroup> m_clGroups{DBD_TemplateGroup};
};

} // namespace

TEST_F(TemplateRecords, ANewProjectDatabaseHoldsTheLabelLinkAndGroupTables)
{
    EXPECT_EQ(aColumns("TVARIABLE"),
              (std::vector<std::string>{"ID:4:4", "Name:10:50", "TemplateId:4:4", "DefaultCodingId:4:4",
                                        "DefaultCodingGroupId:4:4", "BindingMode:4:4", "Position:4:4"}));
    EXPECT_EQ(aColumns("TRESOURCE"), (std::vector<std::string>{"ID:4:4", "ResourceId:4:4", "TemplateId:4:4"}));
    EXPECT_EQ(aColumns("TEMPLATEGROUP"), (std::vector<std::string>{"ID:4:4", "Name:10:50", "Description:12:0"}));
}

// Rename is followed through the TVariableId link: the two document labels that point to the
// renamed label change with it, while "Fuss" in the same document 10 keeps its name. The double
// quotes in the new name show that it reaches both tables unharmed.
TEST_F(TemplateRecords, ARenamedLabelRenamesItsDocumentsLabelsAndReportsEveryRow)
{
    const long lKopf = lAdd(DBD_TVariable, {{"Name", "Kopf"}, {"TemplateId", 1}});
    const long lOther = lAdd(DBD_TVariable, {{"Name", "Fuss"}, {"TemplateId", 1}});
    const long lA = lAdd(DBD_Variable, {{"Name", "Kopf"}, {"DocumentId", 10}, {"TVariableId", qlonglong(lKopf)}});
    const long lB = lAdd(DBD_Variable, {{"Name", "Kopf"}, {"DocumentId", 11}, {"TVariableId", qlonglong(lKopf)}});
    lAdd(DBD_Variable, {{"Name", "Fuss"}, {"DocumentId", 10}, {"TVariableId", qlonglong(lOther)}});

    CDBTVariable clLabel(&m_clDatabase);
    clLabel.vInit(&m_clDatabase, &m_clInterface);
    clLabel.vOpen(QStringLiteral("SELECT * FROM TVARIABLE WHERE ID=%1").arg(lKopf));
    clLabel.vRename(QStringLiteral("Titel \"neu\""));
    clLabel.Close();

    EXPECT_EQ(clNames("SELECT Name FROM TVARIABLE ORDER BY ID"), (QStringList{"Titel \"neu\"", "Fuss"}));
    EXPECT_EQ(clNames("SELECT Name FROM VARIABLE ORDER BY ID"), (QStringList{"Titel \"neu\"", "Titel \"neu\"", "Fuss"}));
    // The order counts too: first the template label, then its document labels by ascending ID.
    // The untouched "Fuss" rows must not be reported.
    EXPECT_EQ(m_clInterface.m_aclReports,
              (std::vector<CChangeReport>{{DBD_TVariable, lKopf, 2}, {DBD_Variable, lA, 2}, {DBD_Variable, lB, 2}}));
}

// Uniqueness holds per TemplateId, not for the whole table. The check returns false when it found
// something, even if it repaired it in the same run, and true only for a run without findings.
TEST_F(TemplateRecords, TheCheckMakesLabelNamesLegalAndUniqueWithinTheirTemplate)
{
    lAdd(DBD_TVariable, {{"Name", "Kopf"}, {"TemplateId", 1}});
    lAdd(DBD_TVariable, {{"Name", "Kopf"}, {"TemplateId", 1}});
    lAdd(DBD_TVariable, {{"Name", "Kopf"}, {"TemplateId", 2}});
    lAdd(DBD_TVariable, {{"Name", "Na/me"}, {"TemplateId", 2}});

    CTextOutEdit clProtocol;
    CDBTVariable clCheck(&m_clDatabase);
    clCheck.vInit(&m_clDatabase, &m_clInterface);
    // Simulated: the faults are found, nothing is written.
    EXPECT_FALSE(clCheck.CheckTableConsistency(&clProtocol, nullptr, true));
    // The third argument was true, so the names must be as added although the protocol already has
    // text.
    EXPECT_EQ(clNames("SELECT Name FROM TVARIABLE ORDER BY ID"), (QStringList{"Kopf", "Kopf", "Kopf", "Na/me"}));
    EXPECT_FALSE(clProtocol.cStrGetProtocol().isEmpty());

    EXPECT_FALSE(clCheck.CheckTableConsistency(&clProtocol, nullptr, false));
    const QStringList clStrAryNames = clNames("SELECT Name FROM TVARIABLE ORDER BY ID");
    ASSERT_EQ(clStrAryNames.size(), 4);
    EXPECT_EQ(clStrAryNames[2], "Kopf");     // another template: no clash
    EXPECT_EQ(clStrAryNames[3], "Na_me");
    // Which of the two clashing labels gets a new name is left open; they only have to differ.
    EXPECT_NE(clStrAryNames[0], clStrAryNames[1]);
    // A second run over the repaired table finds nothing, so the repairs themselves are legal and
    // unique.
    EXPECT_TRUE(clCheck.CheckTableConsistency(&clProtocol, nullptr, false));
}

TEST_F(TemplateRecords, TheGroupCheckRepairsNamesAndSkipsTheListedRecords)
{
    const long lSkipped = lAdd(DBD_TemplateGroup, {{"Name", "Alt/1"}});
    lAdd(DBD_TemplateGroup, {{"Name", "Neu/2"}, {"Description", "ok"}});
    // The skip list holds one key made from table and record ID, so the same ID in another table
    // is not meant by it.
    QList<qint64> clSkip{CDB::Int64Key(DBD_TemplateGroup, lSkipped)};
    CTextOutEdit clProtocol;
    CDBTemplateGroup clCheck(&m_clDatabase);
    clCheck.vInit(&m_clDatabase, &m_clInterface);
    EXPECT_FALSE(clCheck.CheckTableConsistency(&clProtocol, &clSkip, false));
    // Both names hold a slash, but only the record that is not listed is repaired: "Neu/2" becomes
    // "Neu_2".
    EXPECT_EQ(clNames("SELECT Name FROM TEMPLATEGROUP ORDER BY ID"), (QStringList{"Alt/1", "Neu_2"}));
    EXPECT_EQ(clCheck.cStrGetConflictCriteria(), "Name = [Name] AND ID <> [ID]");
}

// Links are appended to the caller's arrays, which are not cleared first, and either array may be
// null. The row of template 2 lies between the two of template 1 and must be left out.
TEST_F(TemplateRecords, ResourceLinksOfOneTemplateAreReadInTableOrderAfterWhatTheArraysHold)
{
    CDBTResource clLinks(&m_clDatabase);
    clLinks.vInit(&m_clDatabase, &m_clInterface);
    const long l1 = clLinks.lNew(100, 1);
    clLinks.lNew(200, 2);
    const long l3 = clLinks.lNew(300, 1);
    EXPECT_EQ(m_clInterface.m_iSends, 3);
    // A new link is reported with 1, where the rename above reports 2.
    EXPECT_EQ(m_clInterface.m_aclReports.back(), (CChangeReport{DBD_TResource, l3, 1}));

    clLinks.vOpen();
    MyCArray<long, long> clResources;
    MyCArray<long, long> clIds;
    clResources.Add(7);
    clLinks.vReadAllResourcenFromTemplate(1, &clResources, &clIds);
    // With both arrays null the call must simply return; the sizes checked next show that it added
    // nothing.
    clLinks.vReadAllResourcenFromTemplate(1, nullptr, nullptr);
    ASSERT_EQ(clResources.GetSize(), 3);
    // The 7 put in beforehand stays in front, so clResources ends as 7, 100, 300 while clIds,
    // which started empty, holds just the two link IDs.
    EXPECT_EQ(clResources[0], 7);
    EXPECT_EQ(clResources[1], 100);
    EXPECT_EQ(clResources[2], 300);
    ASSERT_EQ(clIds.GetSize(), 2);
    EXPECT_EQ(clIds[0], l1);
    EXPECT_EQ(clIds[1], l3);
    MyCArray<long, long> clNone;
    clLinks.vReadAllResourcenFromTemplate(3, &clNone, nullptr);
    EXPECT_EQ(clNone.GetSize(), 0);
    EXPECT_TRUE(clLinks.CheckTableConsistency(nullptr, nullptr, false));
}
