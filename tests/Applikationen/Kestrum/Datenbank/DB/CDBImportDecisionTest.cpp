// What the import does with the decisions of the record classes: a record
// that gives way disappears and every reference moves to the survivor, a
// chain of replacements ends on its last member, owned children merge by
// name, files follow the records, and the report lists each replacement
// under its table's section.
#include "ImportFixture.h"

#include "Applikationen/Kestrum/Datenbank/QKArchive/CImportIdMap.h"
#include "BasicTools/CPathTools.h"

#include <gtest/gtest.h>

namespace {

// Templates that meet by their file; the imported one replaces the existing one.
class CReplacingTemplate : public CTestRecord {
public:
    // Tied to DBD_Template, so once registered for that table it stands for the imported templates
    // and for the existing ones they meet.
    explicit CReplacingTemplate(CDaoDatabase* pclDatabase) : CTestRecord(pclDatabase, DBD_Template) {}
    // The bracketed names on the right are filled with this record's own values. An imported
    // template with Source kopf.htm thus looks for rows with the same Source, and the ID condition
    // keeps it from meeting itself.
    QString cStrGetConflictCriteria() override { return QStringLiteral("Source = [Source] AND ID <> [ID]"); }
    // The first ID is the record that gives way, the second the survivor. Swapping them would turn
    // the decision round and keep the existing template.
    void vDecideAbout(CDB* pclExisting) override { pcGetImportIdMap()->vSetReplacement(pclExisting->GetID(), GetID()); }
};

class CDBImportDecisionTest : public ImportFixture {
protected:
    QString resourceFile(const char* pszName) const
    {
        return CPathTools::cStrAppendPath(targetResources(), QString::fromUtf8(pszName));
    }
    // Joins the names in the order of the query, so one comparison checks number, names and order
    // of the rows. Queries that can return several rows need an ORDER BY to give a stable text.
    QString rowsOf(const QString& clStrSql) { return clNames(clStrSql, &m_clTarget).join(u','); }
};

TEST_F(CDBImportDecisionTest, ReplacedRecordsGoReferencesFollowTheSurvivorsFilesFollowTheRecordsAndTheReportListsEach)
{
    const QString clStrArchive = arrangeConflicts();
    ASSERT_TRUE(importIntoTarget(clStrArchive, false)) << errors().join(u'\n').toStdString();

    // "Logo" gave way to the existing resource, "Alt-Banner" to the imported "Banner".
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT * FROM RESOURCE ORDER BY ID")), QStringLiteral("Alt-Logo,Banner"));
    // Looked up after the import, because the record has the ID it was given in the target, not
    // the one from its source database.
    const long lBanner = lScalar(QStringLiteral("SELECT ID FROM RESOURCE WHERE Name = 'Banner'"), &m_clTarget);
    // Each parameter with the resource it must use now. Two of them end on the same "Banner", one
    // of them having used the record that was replaced.
    const struct {
        const char* pszValue;
        long lResource;
    } aclParameters[] = {{"neu-logo", m_lOldLogo}, {"neu-banner", lBanner}, {"alt-banner", lBanner}};
    for (const auto& c : aclParameters)
        EXPECT_EQ(lScalar(QStringLiteral("SELECT ResourceId FROM VARIABLEPARAMETER WHERE Value = '%1'").arg(QString::fromUtf8(c.pszValue)),
                          &m_clTarget),
                  c.lResource)
            << c.pszValue;
    // Both actions stay, the one with the higher ID under a numbered name. No replacement took
    // place here, which is why the section "Aktionen" of the report below is empty.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT * FROM CODING ORDER BY ID")), QStringLiteral("Start,Start (2)"));

    // The files: the kept one untouched, the replaced one's file given up for the import's.
    EXPECT_EQ(files(targetResources()).join(u','), QStringLiteral("banner.gif=%1,logo.gif=%2")
                                                       .arg(QString::fromLatin1(QByteArray("GIF-B").toHex()),
                                                            QString::fromLatin1(QByteArray("GIF-A").toHex())));
    EXPECT_TRUE(files(path(QStringLiteral("Ziel"))).filter(QStringLiteral("Temp/")).isEmpty());

    // Has to stop the test on failure, since the first report is read by index below.
    ASSERT_EQ(m_clUser.m_aclStrImportReports.size(), 1);
    // The imported "Logo" is no longer in the table, so its ID is worked out. Of the two rows left
    // "Banner" has the highest ID, and "Logo" came directly before it: if "Banner" is 4, the
    // report must name "Logo" as 3.
    const long lImportedLogo = lScalar(QStringLiteral("SELECT Max(ID) FROM RESOURCE"), &m_clTarget) - 1;
    // The wording depends on the direction: "ersetzt" where the imported record survives, "wird
    // durch ... ersetzt" where it gives way. A section keeps its heading even without an entry.
    EXPECT_EQ(m_clUser.m_aclStrImportReports[0],
              QStringLiteral("Folgende Objektersetzungen fanden während des Imports statt:\r\n\r\n"
                             "<!-- Ressourcen -->\r\n\r\n"
                             "Die importierte RESOURCE \"Banner\" (ID %1)\r\nersetzt die RESOURCE \"Alt-Banner\" (ID %2)\r\n.\r\n\r\n"
                             "Die importierte RESOURCE \"Logo\" (ID %3)\r\nwird durch die RESOURCE \"Alt-Logo\" (ID %4)\r\nersetzt.\r\n\r\n"
                             "<!-- Aktionen -->\r\n\r\n")
                  .arg(QString::number(lBanner), QString::number(m_lOldBanner), QString::number(lImportedLogo), QString::number(m_lOldLogo)));
}

TEST_F(CDBImportDecisionTest, AChainOfReplacementsEndsOnItsLastMember)
{
    // The imported "Logo" gives way to the existing one, which gives way to the imported "Neu".
    const long lLogo = lAdd(DBD_Resource, {{"Name", "Logo"}, {"Source", "logo.gif"}});
    // Must follow "Logo" directly: the decision below reaches this record as the ID of the
    // imported "Logo" plus one.
    lAdd(DBD_Resource, {{"Name", "Neu"}, {"Source", "neu.gif"}});
    lAdd(DBD_VariableParameter, {{"Value", "p"}, {"ResourceId", lLogo}});
    vWriteInto(sourceResources(), QStringLiteral("logo.gif"), "A");
    vWriteInto(sourceResources(), QStringLiteral("neu.gif"), "N");
    const long lOld = lAdd(DBD_Resource, {{"Name", "Alt"}, {"Source", "logo.gif"}}, &m_clTarget);
    vWriteInto(targetResources(), QStringLiteral("logo.gif"), "A");
    // Builds the chain in two links. If the imported "Logo" has ID 7 and the existing record 3,
    // the map holds 7 to 3 and 3 to 8, where 8 is "Neu".
    CFiledResource::s_fnDecide = [](CFiledResource& clImported, CDB& clExisting) {
        CImportIdMap& clIds = *clImported.pcGetImportIdMap();
        clIds.vSetReplacement(clImported.GetID(), clExisting.GetID());
        clIds.vSetReplacement(clExisting.GetID(), clImported.GetID() + 1);
    };
    ASSERT_TRUE(importIntoTarget(exportTables({DBD_Resource, DBD_VariableParameter})));
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT * FROM RESOURCE ORDER BY ID")), QStringLiteral("Neu"));
    // The parameter was exported with a reference to "Logo", so it has to be carried over both
    // links. Stopping after the first would leave it on the existing record, which is gone as
    // well.
    EXPECT_EQ(lScalar(QStringLiteral("SELECT ResourceId FROM VARIABLEPARAMETER"), &m_clTarget),
              lScalar(QStringLiteral("SELECT ID FROM RESOURCE WHERE Name = 'Neu'"), &m_clTarget));
    // 4e is the letter N in hex, the content written for neu.gif.
    EXPECT_EQ(files(targetResources()).join(u','), QStringLiteral("neu.gif=4e")) << "the files of both replaced records are given up";
    EXPECT_NE(lOld, 0);
}

TEST_F(CDBImportDecisionTest, OwnedChildrenOfAReplacedRecordHandTheirReferencesToTheirNamesakes)
{
    // Has to be in place before the import and live until it is done, so that the templates are
    // decided by CReplacingTemplate.
    CDBRecordClassRegistration<CReplacingTemplate> clTemplates{DBD_Template};
    const long lTemplate = lAdd(DBD_Template, {{"Name", "Kopf"}, {"Source", "kopf.htm"}});
    lAdd(DBD_TVariable, {{"Name", "Titel"}, {"TemplateId", lTemplate}});
    // The two templates differ in name and share only the Source, which is what the criteria
    // compare.
    const long lOldTemplate = lAdd(DBD_Template, {{"Name", "Kopf alt"}, {"Source", "kopf.htm"}}, &m_clTarget);
    const long lOldTitle = lAdd(DBD_TVariable, {{"Name", "Titel"}, {"TemplateId", lOldTemplate}}, &m_clTarget);
    // Has no namesake in the archive and nothing refers to it, so it simply goes with its
    // template.
    lAdd(DBD_TVariable, {{"Name", "Fuß"}, {"TemplateId", lOldTemplate}}, &m_clTarget);
    // This reference hangs on a child of the replaced template, not on the template itself. It can
    // only be kept by matching the two "Titel" by name.
    lAdd(DBD_Variable, {{"Name", "Marke"}, {"TVariableId", lOldTitle}}, &m_clTarget);
    lAdd(DBD_Document, {{"Name", "Index"}, {"TemplateId", lOldTemplate}}, &m_clTarget);

    // VARIABLE and DOCUMENT are not exported, so the references checked below belong to rows that
    // were in the target before.
    ASSERT_TRUE(importIntoTarget(exportTables({DBD_Template, DBD_TVariable}))) << errors().join(u'\n').toStdString();
    const long lTemplateNow = lScalar(QStringLiteral("SELECT ID FROM TEMPLATE"), &m_clTarget);
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT * FROM TEMPLATE")), QStringLiteral("Kopf"));
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT * FROM TVARIABLE ORDER BY ID")), QStringLiteral("Titel"))
        << "the replaced template's children go";
    EXPECT_EQ(lScalar(QStringLiteral("SELECT TVariableId FROM VARIABLE"), &m_clTarget),
              lScalar(QStringLiteral("SELECT ID FROM TVARIABLE"), &m_clTarget));
    EXPECT_EQ(lScalar(QStringLiteral("SELECT TemplateId FROM DOCUMENT"), &m_clTarget), lTemplateNow);
}

TEST_F(CDBImportDecisionTest, AnImportedConstantThatExistsGivesWayToTheExistingOne)
{
    const long lColour = lAdd(DBD_System, {{"Name", "Farbe"}, {"Value", "#ff0000"}, {"Type", 1}});
    lAdd(DBD_VariableParameter, {{"Value", "neu"}, {"SystemId", lColour}});
    const QString clStrArchive = exportTables({DBD_System, DBD_VariableParameter});
    ASSERT_TRUE(importIntoTarget(clStrArchive, false));
    // The same archive again: the first run brings the constant, the second finds it there and has
    // to give way.
    ASSERT_TRUE(importIntoTarget(clStrArchive, false));

    EXPECT_EQ(lScalar(QStringLiteral("SELECT Count(*) FROM SYSTEM WHERE Name = 'Farbe'"), &m_clTarget), 1);
    // One parameter from each run. A second "Farbe", or a parameter left on the ID of the one that
    // gave way, would change this count.
    EXPECT_EQ(lScalar(QStringLiteral("SELECT Count(*) FROM VARIABLEPARAMETER WHERE SystemId = %1")
                          .arg(lScalar(QStringLiteral("SELECT ID FROM SYSTEM WHERE Name = 'Farbe'"), &m_clTarget)),
                      &m_clTarget),
              2)
        << "both imported parameters use the one constant";
    ASSERT_EQ(m_clUser.m_aclStrImportReports.size(), 2);
    // Only the second run replaces a constant. The text looked for joins the heading to the start
    // of an entry, so an empty section would not match.
    EXPECT_TRUE(m_clUser.m_aclStrImportReports[1].contains(QStringLiteral("<!-- Konstanten -->\r\n\r\nDie importierte ")))
        << m_clUser.m_aclStrImportReports[1].toStdString();
}

TEST_F(CDBImportDecisionTest, ValuesFromTheArchiveMeetTheirNamesakesWhateverCharactersTheyHold)
{
    // Quotes, brackets, date marks and patterns are text in the filled criteria, never SQL.
    const QString clStrOdd = QStringLiteral("a[1]\"b'#1.1.2000#*?%.gif");
    lAdd(DBD_Resource, {{"Name", "Seltsam \" OR 1=1 --"}, {"Source", clStrOdd}});
    vWriteInto(sourceResources(), clStrOdd, "X");
    CFiledResource::s_fnDecide = [](CFiledResource& clImported, CDB& clExisting) {
        clImported.pcGetImportIdMap()->vSetReplacement(clImported.GetID(), clExisting.GetID());
    };
    const QString clStrArchive = exportTables({DBD_Resource});
    ASSERT_TRUE(importIntoTarget(clStrArchive)) << errors().join(u'\n').toStdString();
    // Added between the two imports as a decoy whose Source shares the start a[1] with the odd
    // name.
    lAdd(DBD_Resource, {{"Name", "Anders"}, {"Source", "a[1].gif"}}, &m_clTarget);
    ASSERT_TRUE(importIntoTarget(clStrArchive)) << errors().join(u'\n').toStdString();
    // Had the second import not met the first one's record, a third row would stand here.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT * FROM RESOURCE ORDER BY ID")), QStringLiteral("Seltsam \" OR 1=1 --,Anders"))
        << "the second import met the first one's record, and only that";
    // 58 is the letter X in hex. The file keeps its odd name and is there once, although it was
    // imported twice.
    EXPECT_EQ(files(targetResources()).join(u','), clStrOdd + QStringLiteral("=58"));
}

} // namespace
