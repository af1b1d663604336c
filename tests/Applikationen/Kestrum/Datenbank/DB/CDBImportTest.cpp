// The import of object archives between two real project databases: every
// table the record classes cover travels with its values and references, the
// references among imported records are rewritten once and those to records
// outside the archive stay, and a second import of the same archive numbers
// the names it brings.
#include "ImportFixture.h"

#include "Applikationen/Kestrum/Datenbank/DBDocumentGroup/CDBDocumentGroup.h"
#include "Applikationen/Kestrum/Datenbank/DBTemplate/CDBTemplate.h"
#include "Applikationen/Kestrum/Datenbank/DBTemplateGroup/CDBTemplateGroup.h"
#include "Applikationen/Kestrum/Datenbank/DBVariable/CDBVariable.h"
#include "Applikationen/Kestrum/Datenbank/QKArchive/ArchiveBytes.h"
#include "Applikationen/Kestrum/Datenbank/QKArchive/CQKArchive.h"
#include "BasicTools/CGZipFile.h"
#include "BasicTools/CPathTools.h"
#include "Platform/Dao/CDaoRecordset.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// The rows of a table with every foreign key shown as the name of the
// record it points to, so that two projects with different ids compare.
struct CTableView {
    // Tells which record class adds the target's earlier row, while pszTable names the same table
    // in SQL.
    En_DbDataType eTableId;
    const char* pszTable;
    // A select list over the alias t. Inside a sub-query the bare ID and Name belong to the table
    // looked up, and only t. reaches the outer row.
    const char* pszColumns;
};

// %1 stands for the table's alias t; references go through sub-queries.
const CTableView s_aclViews[] = {
    {DBD_Presentation, "PRESENTATION", "t.Name, t.Destination, (SELECT Name FROM PUBLICATION WHERE ID = t.PublicationId)"},
    {DBD_Document, "DOCUMENT",
     "t.Name, t.Source, (SELECT Name FROM PRESENTATION WHERE ID = t.PresentationId), (SELECT Name FROM TEMPLATE WHERE ID = "
     "t.TemplateId), (SELECT Name FROM DOCUMENTGROUP WHERE ID = t.DocumentGroupId)"},
    {DBD_DocumentGroup, "DOCUMENTGROUP", "t.Name, t.Description"},
    {DBD_PResource, "PRESOURCE",
     "(SELECT Name FROM RESOURCE WHERE ID = t.ResourceId), (SELECT Name FROM PRESENTATION WHERE ID = t.PresentationId)"},
    {DBD_Resource, "RESOURCE", "t.Name, t.Source, (SELECT Name FROM RESOURCEGROUP WHERE ID = t.ResourceGroupId)"},
    {DBD_Variable, "VARIABLE",
     "t.Name, (SELECT Name FROM DOCUMENT WHERE ID = t.DocumentId), (SELECT Name FROM CODING WHERE ID = t.CodingId), (SELECT "
     "Name FROM TVARIABLE WHERE ID = t.TVariableId), t.CreatesNamedAnchor"},
    {DBD_TVariable, "TVARIABLE",
     "t.Name, (SELECT Name FROM TEMPLATE WHERE ID = t.TemplateId), (SELECT Name FROM CODING WHERE ID = t.DefaultCodingId), "
     "t.BindingMode, t.Position"},
    {DBD_SourceTable, "SOURCETABLE", "t.Name"},
    {DBD_Template, "TEMPLATE",
     "t.Name, t.Description, t.Source, t.LastWrite, (SELECT Name FROM TEMPLATEGROUP WHERE ID = t.TemplateGroupId)"},
    {DBD_TemplateGroup, "TEMPLATEGROUP", "t.Name, t.Description"},
    {DBD_System, "SYSTEM", "t.Name, t.Value, t.Type"},
    {DBD_TResource, "TRESOURCE",
     "(SELECT Name FROM TEMPLATE WHERE ID = t.TemplateId), (SELECT Name FROM RESOURCE WHERE ID = t.ResourceId)"},
    {DBD_VariableParameter, "VARIABLEPARAMETER",
     "t.Value, (SELECT Name FROM VARIABLE WHERE ID = t.VariableId), (SELECT Name FROM DOCUMENT WHERE ID = t.DocumentId), "
     "(SELECT Name FROM RESOURCE WHERE ID = t.ResourceId), (SELECT Name FROM SOURCETABLE WHERE ID = t.SourceTableId), (SELECT "
     "Name FROM SYSTEM WHERE ID = t.SystemId), (SELECT Name FROM RESOURCEGROUP WHERE ID = t.ResourceGroupId)"},
    {DBD_Coding, "CODING", "t.Name"},
    {DBD_ResourceGroup, "RESOURCEGROUP", "t.Name, t.Description"},
    {DBD_Publication, "PUBLICATION", "t.Name, t.Protocol"},
    {DBD_DBObjectScript, "OBJECTSCRIPT", "t.Name, t.Script, t.Object, t.Extensions"},
};

// Adds two queries to the import fixture: view() turns rows into comparable text without ids, and
// maxId() gives the border above which the imported rows lie. The registrations are members, so
// every test has these record classes in place before its body adds or imports a row.
class CDBImportTest : public ImportFixture {
protected:
    // The rows of the view with an id above the given one, each as "a|b|c".
    QStringList view(CDaoDatabase& clDatabase, const CTableView& clView, long lAbove)
    {
        CDaoRecordset clSet(&clDatabase);
        // All three places are filled by one call, so inserted text is not searched for place
        // marks again. Sorting by ID gives the rows in the order they were added, which lets two
        // databases be compared line by line.
        clSet.Open(dbOpenSnapshot, QStringLiteral("SELECT %1 FROM %2 AS t WHERE t.ID > %3 ORDER BY t.ID")
                                       .arg(QString::fromUtf8(clView.pszColumns), QString::fromUtf8(clView.pszTable),
                                            QString::number(lAbove)));
        QStringList clStrAryRows;
        for (; !clSet.IsEOF(); clSet.MoveNext()) {
            QStringList clStrAryValues;
            for (int i = 0; i < clSet.GetFieldCount(); ++i) {
                const COleVariant clValue = clSet.GetFieldValue(i);
                // NULL is written out so that it differs from an empty text. A reference to a
                // record that does not exist shows as NULL too, because its sub-query finds no
                // row; a reference lost on the way therefore makes source and target differ.
                clStrAryValues << (clValue.IsNull() ? QStringLiteral("NULL") : clValue.cStrGetText());
            }
            clStrAryRows << clStrAryValues.join(u'|');
        }
        return clStrAryRows;
    }

    long maxId(CDaoDatabase& clDatabase, const char* pszTable)
    {
        CDaoRecordset clSet(&clDatabase);
        clSet.Open(dbOpenSnapshot, QStringLiteral("SELECT Max(ID) FROM %1").arg(QString::fromUtf8(pszTable)));
        // An aggregate query returns one row even for an empty table, so no check for the end is
        // needed. The value is Null in that case and becomes 0, which is below every id counted
        // from 1.
        const COleVariant clValue = clSet.GetFieldValue(0);
        return clValue.IsNull() ? 0 : static_cast<long>(clValue.dGetDouble());
    }

    // The record classes of the data model where they exist.
    CDBRecordClassRegistration<CDBTemplate> m_clTemplates{DBD_Template};
    CDBRecordClassRegistration<CDBTemplateGroup> m_clTemplateGroups{DBD_TemplateGroup};
    CDBRecordClassRegistration<CDBDocumentGroup> m_clDocumentGroups{DBD_DocumentGroup};
    CDBRecordClassRegistration<CDBVariable> m_clVariables{DBD_Variable};
};

TEST_F(CDBImportTest, EveryTableTravelsIntoAnotherProjectWithItsValuesAndReferences)
{
    // Builds one record in each table of s_aclViews. Referenced records come first because lAdd
    // returns the id that the next record has to point to. Umlauts and quotation marks in the
    // values would show up a fault in encoding or quoting.
    const long lGroup = lAdd(DBD_TemplateGroup, {{"Name", "Basis"}, {"Description", "Für Übersichten"}});
    const long lTemplate = lAdd(DBD_Template, {{"Name", "Kopf"}, {"Description", "Seitenkopf \"oben\""}, {"Source", "kopf.htm"},
                                               {"LastWrite", 5}, {"TemplateGroupId", lGroup}});
    const long lCoding = lAdd(DBD_Coding, {{"Name", "Start"}});
    const long lSlot = lAdd(DBD_TVariable, {{"Name", "Titel"}, {"TemplateId", lTemplate}, {"DefaultCodingId", lCoding},
                                            {"BindingMode", 2}, {"Position", 3}});
    const long lPictures = lAdd(DBD_ResourceGroup, {{"Name", "Bilder"}, {"Description", "GIF und PNG"}});
    const long lLogo = lAdd(DBD_Resource, {{"Name", "Logo"}, {"Source", "logo.gif"}, {"ResourceGroupId", lPictures}});
    // The Source columns hold only names. The files have to exist before the export so that their
    // contents can travel along, and they are compared in the target at the end.
    vWriteInto(sourceResources(), QStringLiteral("logo.gif"), "GIF89a-Logo");
    vWriteInto(m_clSourcePaths.cStrGetTemplateDirectory(), QStringLiteral("kopf.htm"), "<html>Kopf</html>");
    lAdd(DBD_TResource, {{"TemplateId", lTemplate}, {"ResourceId", lLogo}});
    const long lWeb = lAdd(DBD_Publication, {{"Name", "Netz"}, {"Protocol", 0}});
    const long lSite = lAdd(DBD_Presentation, {{"Name", "Auftritt"}, {"Destination", "auftritt"}, {"PublicationId", lWeb}});
    lAdd(DBD_PResource, {{"ResourceId", lLogo}, {"PresentationId", lSite}});
    const long lGeneral = lAdd(DBD_DocumentGroup, {{"Name", "Sonstiges"}, {"Description", "Alles andere"}});
    const long lIndex = lAdd(DBD_Document, {{"Name", "Index"}, {"Source", "index.htm"}, {"PresentationId", lSite},
                                            {"TemplateId", lTemplate}, {"DocumentGroupId", lGeneral}});
    const long lLabel = lAdd(DBD_Variable, {{"Name", "Titel"}, {"DocumentId", lIndex}, {"CodingId", lCoding}, {"TVariableId", lSlot}});
    const long lPrices = lAdd(DBD_SourceTable, {{"Name", "Preise"}});
    const long lColour = lAdd(DBD_System, {{"Name", "Farbe"}, {"Value", "#ff0000"}, {"Type", 1}});
    // The richest record of the set: six references into six different tables, each of which has
    // to receive the new id of its own table.
    lAdd(DBD_VariableParameter, {{"Value", "rot"}, {"VariableId", lLabel}, {"DocumentId", lIndex}, {"ResourceId", lLogo},
                                 {"SourceTableId", lPrices}, {"SystemId", lColour}, {"ResourceGroupId", lPictures}});
    lAdd(DBD_DBObjectScript, {{"Name", "Prüfen"}, {"Script", "MsgBox \"ok\""}, {"Object", 15}, {"Extensions", "htm;html"}});

    // The target has a record in every table, so that no id can be kept.
    std::vector<long> alBefore;
    for (const CTableView& clView : s_aclViews) {
        // The link tables are filled through ResourceId and the parameters through Value, as their
        // views show no Name of their own. The 0 points to no record.
        if (clView.eTableId == DBD_PResource || clView.eTableId == DBD_TResource)
            lAdd(clView.eTableId, {{"ResourceId", 0}}, &m_clTarget);
        else if (clView.eTableId == DBD_VariableParameter)
            lAdd(clView.eTableId, {{"Value", "Vorher"}}, &m_clTarget);
        else
            lAdd(clView.eTableId, {{"Name", "Vorher"}}, &m_clTarget);
        // Read after the earlier record was added, so that this record lies on the border and
        // view() leaves it out.
        alBefore.push_back(maxId(m_clTarget, clView.pszTable));
    }

    const QString clStrArchive = exportTables({DBD_Presentation, DBD_Document, DBD_DocumentGroup, DBD_PResource, DBD_Resource,
                                               DBD_Variable, DBD_TVariable, DBD_SourceTable, DBD_Template, DBD_TemplateGroup,
                                               DBD_System, DBD_TResource, DBD_VariableParameter, DBD_Coding, DBD_ResourceGroup,
                                               DBD_Publication, DBD_DBObjectScript});
    ASSERT_TRUE(importIntoTarget(clStrArchive)) << errors().join(u'\n').toStdString();

    for (size_t i = 0; i < std::size(s_aclViews); ++i) {
        const CTableView& clView = s_aclViews[i];
        // An id above 0 takes in the whole source table. Exactly one row is demanded first, since
        // two empty tables would also compare as equal.
        const QStringList clStrArySource = view(m_clDatabase, clView, 0);
        ASSERT_EQ(clStrArySource.size(), 1) << clView.pszTable;
        // The texts hold names in place of ids. They match only if every reference was moved to
        // the imported copy or to a record of the same name, although the numbers behind them
        // differ.
        EXPECT_EQ(view(m_clTarget, clView, alBefore[i]).join(u'\n'), clStrArySource.join(u'\n')) << clView.pszTable;
    }
    EXPECT_EQ(readFile(CPathTools::cStrAppendPath(targetResources(), QStringLiteral("logo.gif"))), QByteArray("GIF89a-Logo"));
    EXPECT_EQ(readFile(CPathTools::cStrAppendPath(m_clTargetPaths.cStrGetTemplateDirectory(), QStringLiteral("kopf.htm"))),
              QByteArray("<html>Kopf</html>"));
    // The folder is not packed in the archive: it comes from the Destination of the imported
    // presentation.
    EXPECT_TRUE(QFileInfo(CPathTools::cStrAppendPath(targetDocuments(), QStringLiteral("auftritt"))).isDir());
    EXPECT_EQ(m_clTargetInterface.m_iSends, 1) << "the changes are delivered once, at the end";
    EXPECT_TRUE(files(path(QStringLiteral("Ziel"))).filter(QStringLiteral("Temp/")).isEmpty()) << "no unpacked copy is left";
}

TEST_F(CDBImportTest, OnlyReferencesAmongImportedRecordsAreRewrittenAndEachColumnOnce)
{
    // Groups of the archive get the new ids 2 and 3: the new id of "Eins" is
    // the archive id of "Zwei", and A, rewritten to 2, must not move on to 3.
    lAdd(DBD_TemplateGroup, {{"Name", "Vorhanden"}}, &m_clTarget);
    // This template was in the target before and points to group 1, a number that is also the
    // archive id of "Eins". It was not imported, so its reference must not be rewritten.
    const long lOld = lAdd(DBD_Template, {{"Name", "Alt"}, {"TemplateGroupId", 1}}, &m_clTarget);
    // The templates are written before their groups. Their references are thus read while the new
    // ids of the groups are still unknown and can only be resolved later.
    ArchiveBytes clBytes;
    clBytes.header()
        .word(15).word(3).text("ID").word(4).text("Name").word(10).text("TemplateGroupId").word(4).dword(3).dword(0);
    // The ids of the templates are the character codes of their names, 65 to 67, which keeps them
    // apart from the group ids. The group 99 of C does not occur in the archive.
    for (const auto& [pszName, dwGroup] : {std::pair{"A", 1u}, std::pair{"B", 2u}, std::pair{"C", 99u}})
        clBytes.word(3).dword(static_cast<std::uint32_t>(pszName[0])).word(8).dword(1).raw(pszName).word(3).dword(dwGroup);
    // Two rows with the archive ids 1 and 2. The existing group already holds id 1 in the target,
    // so both have to move up by one.
    clBytes.word(16).word(2).text("ID").word(4).text("Name").word(10).dword(2).dword(0)
        .word(3).dword(1).word(8).dword(4).raw("Eins")
        .word(3).dword(2).word(8).dword(4).raw("Zwei")
        .end();
    ASSERT_TRUE(importIntoTarget(writeFile(QStringLiteral("Hand.qkt"), clBytes))) << errors().join(u'\n').toStdString();

    EXPECT_EQ(lScalar(QStringLiteral("SELECT ID FROM TEMPLATEGROUP WHERE Name = 'Eins'"), &m_clTarget), 2);
    EXPECT_EQ(lScalar(QStringLiteral("SELECT ID FROM TEMPLATEGROUP WHERE Name = 'Zwei'"), &m_clTarget), 3);
    // A goes from 1 to 2 and B from 2 to 3. A second pass over the column would take A on to 3. C
    // keeps 99 because no imported group had that id, and Alt keeps 1 because it is not part of
    // the import.
    const struct {
        const char* pszTemplate;
        long lGroup;
    } aclExpected[] = {{"A", 2}, {"B", 3}, {"C", 99}, {"Alt", 1}};
    for (const auto& c : aclExpected)
        EXPECT_EQ(lScalar(QStringLiteral("SELECT TemplateGroupId FROM TEMPLATE WHERE Name = '%1'").arg(QString::fromUtf8(c.pszTemplate)),
                          &m_clTarget),
                  c.lGroup)
            << c.pszTemplate;
    EXPECT_NE(lOld, 0);
}

TEST_F(CDBImportTest, ASecondImportOfTheSameArchiveNumbersTheNamesItBrings)
{
    // The source already holds a numbered name, so the second import meets both the plain name and
    // its first numbered form as taken.
    lAdd(DBD_Coding, {{"Name", "Start"}});
    lAdd(DBD_Coding, {{"Name", "Start (2)"}});
    lAdd(DBD_Document, {{"Name", "Index"}});
    const QString clStrArchive = exportTables({DBD_Coding, DBD_Document});
    ASSERT_TRUE(importIntoTarget(clStrArchive));
    ASSERT_TRUE(importIntoTarget(clStrArchive));
    // The first import meets no equal names and keeps both. In the second, Start finds itself and
    // number 2 taken and becomes Start (3); Start (2) then counts on to Start (4) instead of
    // getting a second number behind the first.
    EXPECT_EQ(clNames(QStringLiteral("SELECT * FROM CODING ORDER BY ID"), &m_clTarget).join(u','),
              QStringLiteral("Start,Start (2),Start (3),Start (4)"));
    EXPECT_EQ(clNames(QStringLiteral("SELECT * FROM DOCUMENT ORDER BY ID"), &m_clTarget).join(u','), QStringLiteral("Index,Index"))
        << "document names need not be unique";
}

TEST_F(CDBImportTest, NamesEqualInAnyCaseAreNumberedAndNamesNobodySharesStay)
{
    // These three records keep their names whatever the archive brings, for only the imported side
    // is renumbered.
    lAdd(DBD_Coding, {{"Name", "Start"}}, &m_clTarget);
    lAdd(DBD_Coding, {{"Name", "MÜLLER"}}, &m_clTarget);
    lAdd(DBD_Coding, {{"Name", "Neu (2)"}}, &m_clTarget);
    // The names cover a clash in plain letters, one with an umlaut, a name whose numbered form
    // alone is taken, two names that clash within the archive, and one without any clash.
    for (const char* pszName : {"start", "Müller", "Neu", "Doppel", "DOPPEL", "Einzeln"})
        lAdd(DBD_Coding, {{"Name", pszName}});
    ASSERT_TRUE(importIntoTarget(exportTables({DBD_Coding})));
    // The first of two equal imported names sees the second and moves on.
    EXPECT_EQ(clNames(QStringLiteral("SELECT * FROM CODING ORDER BY ID"), &m_clTarget).join(u','),
              QStringLiteral("Start,MÜLLER,Neu (2),start (2),Müller (2),Neu,Doppel (2),DOPPEL,Einzeln"));
}

TEST_F(CDBImportTest, ImportedAgainTheRecordsOfTheDataModelGiveWayToTheirFirstCopiesAndEveryReferenceFollows)
{
    // The records form a chain: the variable points to a document and a slot, the document to a
    // template and a group, the template to its own group. When one of them gives way to its first
    // copy, the references of the others have to follow.
    const long lGroup = lAdd(DBD_TemplateGroup, {{"Name", "Basis"}});
    const long lTemplate = lAdd(DBD_Template, {{"Name", "Kopf"}, {"Source", "kopf.htm"}, {"TemplateGroupId", lGroup}});
    vWriteInto(m_clSourcePaths.cStrGetTemplateDirectory(), QStringLiteral("kopf.htm"), "<html>Kopf</html>");
    const long lSlot = lAdd(DBD_TVariable, {{"Name", "Titel"}, {"TemplateId", lTemplate}});
    const long lDocuments = lAdd(DBD_DocumentGroup, {{"Name", "Sonstiges"}});
    const long lIndex = lAdd(DBD_Document, {{"Name", "Index"}, {"TemplateId", lTemplate}, {"DocumentGroupId", lDocuments}});
    lAdd(DBD_Variable, {{"Name", "Titel"}, {"DocumentId", lIndex}, {"TVariableId", lSlot}});
    lAdd(DBD_System, {{"Name", "Farbe"}, {"Value", "#ff0000"}, {"Type", 1}});
    lAdd(DBD_DBObjectScript, {{"Name", "Prüfen"}, {"Script", "MsgBox 1"}});
    const QString clStrArchive = exportTables({DBD_TemplateGroup, DBD_Template, DBD_TVariable, DBD_DocumentGroup, DBD_Document,
                                               DBD_Variable, DBD_System, DBD_DBObjectScript});
    ASSERT_TRUE(importIntoTarget(clStrArchive)) << errors().join(u'\n').toStdString();
    // The second time through the two phases, so that the report can be read
    // without the regeneration of a project whose actions have no table yet.
    QString clStrReport;
    {
        CGZipFile clFile(clStrArchive, CFile::modeRead);
        CQKArchive clArchive(&clFile, true);
        std::unique_ptr<CDB> pclAny = CDB::GetInstanceFromId(DBD_Coding, &m_clTarget, &m_clTargetInterface);
        // The second phase needs the decisions made by the first, and the && keeps it from running
        // when the first has failed.
        ASSERT_TRUE(pclAny->fImport_LoadAndDecide(&clArchive) && pclAny->fImport_Insert(&clArchive, true))
            << errors().join(u'\n').toStdString();
        // Copied out while the archive still exists, because the check of the text comes after the
        // block has destroyed it.
        clStrReport = clArchive.cStrGetReplacementReport();
        clArchive.clGetArchive().Close();
    }

    // Records of the data model stay at 1 after two imports, while documents and variables are
    // content and arrive twice. The last three queries check the references, so that a copy
    // pointing to a record that gave way is noticed as well.
    const struct {
        const char* pszQuery;
        long lExpected;
    } aclCounts[] = {
        {"SELECT Count(*) FROM TEMPLATEGROUP WHERE Name = 'Basis'", 1},
        {"SELECT Count(*) FROM TEMPLATE", 1},
        {"SELECT Count(*) FROM TVARIABLE", 1},
        {"SELECT Count(*) FROM DOCUMENTGROUP WHERE Name = 'Sonstiges'", 1},
        {"SELECT Count(*) FROM SYSTEM WHERE Name = 'Farbe'", 1},
        {"SELECT Count(*) FROM OBJECTSCRIPT", 1},
        {"SELECT Count(*) FROM DOCUMENT", 2},
        {"SELECT Count(*) FROM VARIABLE", 2},
        // Both copies of the document and its label use the one template, group and slot.
        {"SELECT Count(*) FROM DOCUMENT WHERE TemplateId = (SELECT ID FROM TEMPLATE) AND DocumentGroupId = "
         "(SELECT ID FROM DOCUMENTGROUP WHERE Name = 'Sonstiges')", 2},
        {"SELECT Count(*) FROM VARIABLE WHERE TVariableId = (SELECT ID FROM TVARIABLE)", 2},
        {"SELECT Count(*) FROM TEMPLATE WHERE TemplateGroupId = (SELECT ID FROM TEMPLATEGROUP WHERE Name = 'Basis')", 1},
    };
    // The bare counts come before the queries that compare with (SELECT ID FROM TEMPLATE) or the
    // like. Such a sub-query names one record only as long as its table has a single row, which
    // the earlier counts establish.
    for (const auto& c : aclCounts)
        EXPECT_EQ(lScalar(QString::fromUtf8(c.pszQuery), &m_clTarget), c.lExpected) << c.pszQuery;
    // One entry with the old contents, given in hex, means that the second import neither left a
    // copy under another name nor changed the file.
    EXPECT_EQ(files(m_clTargetPaths.cStrGetTemplateDirectory()).join(u','),
              QStringLiteral("kopf.htm=%1").arg(QString::fromLatin1(QByteArray("<html>Kopf</html>").toHex())));
    // Each text is a section heading followed by the start of its first entry, so a section that
    // is present but empty does not pass.
    for (const char* pszSection : {"<!-- Vorlagen -->\r\n\r\nDie importierte ", "<!-- Konstanten -->\r\n\r\nDie importierte "})
        EXPECT_TRUE(clStrReport.contains(QString::fromUtf8(pszSection))) << pszSection << clStrReport.toStdString();
}

// Shows the window between the phases: after fImport_LoadAndDecide the records can be edited, and
// fImport_Insert works with the edited values, down to the name of the folder it makes.
TEST_F(CDBImportTest, ACallerThatOwnsTheArchiveChangesTheImportedRecordsBetweenThePhases)
{
    lAdd(DBD_Presentation, {{"Name", "Vorlage"}, {"Destination", "vorlage"}});
    const QString clStrArchive = exportTables({DBD_Presentation}, QStringLiteral("Vorlage.qkp"));
    const long lTarget = lAdd(DBD_Coding, {{"Name", "Hier"}}, &m_clTarget);
    std::unique_ptr<CDB> pclStart =
        CDB::GetInstanceFromId(DBD_Coding, &m_clTarget, &m_clTargetInterface);
    // The opened set stands on the record "Hier". The archive takes table and id of the import
    // target from there, which is checked right after the first phase.
    pclStart->Open(dbOpenDynaset);

    CGZipFile clFile(clStrArchive, CFile::modeRead);
    CQKArchive clArchive(&clFile, true);
    ASSERT_TRUE(pclStart->fImport_LoadAndDecide(&clArchive));
    EXPECT_EQ(clArchive.eGetImportTargetType(), DBD_Coding);
    EXPECT_EQ(clArchive.lGetImportTargetId(), lTarget);
    // The set is used here but not released, and only while clArchive is alive.
    CDB* pclPresentations = clArchive.pcGetTableRecords(DBD_Presentation);
    // m_lFirstImportedId separates this import's records from those the table held before, so the
    // search cannot land on an older presentation.
    ASSERT_TRUE(pclPresentations->FindFirst(QStringLiteral("ID >= %1").arg(pclPresentations->m_lFirstImportedId)));
    // Edit has to come before the new values and Update after them. Without Update the changes
    // would be lost when the set moves on or the second phase begins.
    pclPresentations->Edit();
    pclPresentations->SetFieldValue(QStringLiteral("Name"), COleVariant(QStringLiteral("Mein Auftritt")));
    pclPresentations->SetFieldValue(QStringLiteral("Destination"), COleVariant(QStringLiteral("mein")));
    // With no field given, the mark is cleared for all bound fields. Otherwise Update could write
    // the values of the bound members over the two columns just set by name.
    pclPresentations->SetFieldDirty(nullptr, false);
    pclPresentations->Update();
    ASSERT_TRUE(pclStart->fImport_Insert(&clArchive, true));
    clArchive.clGetArchive().Close();

    EXPECT_EQ(clNames(QStringLiteral("SELECT * FROM PRESENTATION"), &m_clTarget).join(u','), QStringLiteral("Mein Auftritt"));
    // The folder has the edited name and none exists under the archived one, so folders are made
    // in the second phase and not while the archive is loaded.
    EXPECT_TRUE(QFileInfo(CPathTools::cStrAppendPath(targetDocuments(), QStringLiteral("mein"))).isDir());
    EXPECT_FALSE(QFileInfo::exists(CPathTools::cStrAppendPath(targetDocuments(), QStringLiteral("vorlage"))));
    pclStart->Close();
}

TEST_F(CDBImportTest, AnArchiveWithoutTableBlocksImportsNothingAndReportsNoReplacement)
{
    // Taken from the target itself, so that an import which merely succeeds without effect is told
    // apart from one that adds rows.
    const QStringList clStrAryBefore = rows(m_clTarget);
    ASSERT_TRUE(importIntoTarget(writeFile(QStringLiteral("Leer.qkm"), ArchiveBytes().header().end()), false));
    EXPECT_EQ(rows(m_clTarget).join(u'\n'), clStrAryBefore.join(u'\n'));
    // The report is given to the user even when nothing was replaced. It then consists of its
    // opening sentence and the blank line, with no section behind it.
    ASSERT_EQ(m_clUser.m_aclStrImportReports.size(), 1);
    EXPECT_EQ(m_clUser.m_aclStrImportReports[0], QStringLiteral("Folgende Objektersetzungen fanden während des Imports statt:\r\n\r\n"));
}

TEST_F(CDBImportTest, TheNamesOfAQueryAreAppendedOneLineEachTheLaterOnesIndented)
{
    for (const char* pszName : {"Erste", "Zweite", "Dritte"})
        lAdd(DBD_Coding, {{"Name", pszName}});
    std::unique_ptr<CDB> pclAny = pclOpen(DBD_Coding);
    QString clStrText = QStringLiteral("Benutzt von:\r\n");
    // The names are appended to the text passed in. The first follows directly, each later one is
    // preceded by a line break and a tab, and nothing is added after the last.
    EXPECT_TRUE(pclAny->fAddTableNames(QStringLiteral("SELECT Name FROM CODING ORDER BY ID"), clStrText));
    EXPECT_EQ(clStrText, QStringLiteral("Benutzt von:\r\nErste\r\n\tZweite\r\n\tDritte"));
    // A query without rows returns false and leaves the text alone, so a caller can use the result
    // to decide whether to show the text at all.
    EXPECT_FALSE(pclAny->fAddTableNames(QStringLiteral("SELECT Name FROM CODING WHERE ID < 0"), clStrText));
    EXPECT_EQ(clStrText, QStringLiteral("Benutzt von:\r\nErste\r\n\tZweite\r\n\tDritte"));
}

TEST_F(CDBImportTest, APresentationFolderThatCannotBeMadeEndsTheImport)
{
    // The destination has two levels, so making the folder also requires its parent "tief".
    lAdd(DBD_Presentation, {{"Name", "Auftritt"}, {"Destination", "tief/auftritt"}});
    const QString clStrArchive = exportTables({DBD_Presentation});
    // A file stands where the folder's parent would go.
    vWriteInto(targetDocuments(), QStringLiteral("tief"), "kein Ordner");
    EXPECT_FALSE(importIntoTarget(clStrArchive));
    ASSERT_EQ(errors().size(), 1);
    EXPECT_TRUE(errors()[0].contains(QStringLiteral("Fehler beim Erzeugen eines Präsentationsverzeichnis für eine importierte Präsentation")))
        << errors()[0].toStdString();
    // The folder's failure takes the presentation's row with it; a row without its folder must not
    // remain.
    EXPECT_EQ(lScalar(QStringLiteral("SELECT Count(*) FROM PRESENTATION"), &m_clTarget), 0);
}

// Templates that expose how the import fills conflict criteria.
class CFillingTemplates : public CDBTemplate {
public:
    using CDBTemplate::CDBTemplate;
    using CDB::cStrInsertFieldValues;
};

TEST_F(CDBImportTest, FilledCriteriaWriteNumbersAsNumbersAndEverythingElseAsQuotedText)
{
    // Each value tests one rule: quotation marks inside a text, square brackets that look like a
    // column, and a number. Description is left unset and so stays Null.
    const long lId = lAdd(DBD_Template, {{"Name", "Sag \"Hallo\""}, {"Source", "[x].htm"}, {"TemplateGroupId", 17}});
    CFillingTemplates clTemplates(&m_clDatabase);
    clTemplates.vInit(&m_clDatabase, nullptr);
    // The placeholders are filled from the record the set stands on, which is the only template
    // here.
    clTemplates.Open(dbOpenDynaset);
    struct Case {
        const char* pszTemplate;
        QString clStrFilled;
    };
    // A column name in brackets is replaced by its value, whatever its case. Texts are quoted and
    // inner quotation marks doubled, so Sag "Hallo" ends in three of them: two for the inner mark
    // and one to close. Numbers and Null stay bare. The value [x].htm is not taken for another
    // column, so inserted text is not filled a second time. A bracket that is never closed and a
    // text without columns come back unchanged.
    const Case aclCases[] = {
        {"Name = [Name] AND ID <> [ID]", QStringLiteral("Name = \"Sag \"\"Hallo\"\"\" AND ID <> %1").arg(lId)},
        {"[SOURCE]=[templategroupid]", QStringLiteral("\"[x].htm\"=17")},
        {"Description = [Description]", QStringLiteral("Description = Null")},
        {"kein [Schluss", QStringLiteral("kein [Schluss")},
        {"ohne Spalten", QStringLiteral("ohne Spalten")},
    };
    for (const Case& c : aclCases)
        EXPECT_EQ(clTemplates.cStrInsertFieldValues(QString::fromUtf8(c.pszTemplate)), c.clStrFilled) << c.pszTemplate;
    clTemplates.Close();
}

} // namespace
