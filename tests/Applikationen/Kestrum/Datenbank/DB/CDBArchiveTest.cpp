// Table blocks of object archives on real project databases: an archive of
// two template groups compared with bytes built by hand and read into a
// fresh project, and how the reader maps, converts and drops columns.
#include "Applikationen/Kestrum/Datenbank/support/ProjectFixture.h"

#include "Applikationen/Kestrum/Datenbank/DBTemplateGroup/CDBTemplateGroup.h"
#include "Applikationen/Kestrum/Datenbank/DB/CMixedRecordList.h"
#include "Applikationen/Kestrum/Datenbank/DB/CProjectDatabase.h"
#include "Applikationen/Kestrum/Datenbank/QKArchive/ArchiveBytes.h"
#include "Applikationen/Kestrum/Datenbank/QKArchive/CImportIdMap.h"
#include "Applikationen/Kestrum/Datenbank/QKArchive/CQKArchive.h"
#include "BasicTools/CGZipFile.h"
#include "Exception/CKestrumException.h"

#include <gtest/gtest.h>

namespace {

// Action labels with their generated cache, which an archive never carries.
class CCachedLabels : public CDB {
public:
    explicit CCachedLabels(CDaoDatabase* pclDatabase) : CDB(pclDatabase)
    {
        // The table id has to match the registration m_clLabels in the fixture, since exported()
        // asks CDB::GetInstanceFromId for DBD_Variable and has to get this class.
        m_eTableId = DBD_Variable;
        m_clStrTableName = QStringLiteral("Variable");
        vAddField(QStringLiteral("Name"), dbText, 50, 0);
        vAddField(QStringLiteral("Cache"), dbMemo, 0, 0);
        vAddField(QStringLiteral("ValidCache"), dbBoolean, 1, 0);
    }
    // exported() opens the set without an SQL text, so this default decides that the whole table
    // is read.
    QString GetDefaultSQL() override { return QStringLiteral("[VARIABLE]"); }
};

// Data views with a column of a type that archives do not carry.
class CWeighedViews : public CDB {
public:
    explicit CWeighedViews(CDaoDatabase* pclDatabase) : CDB(pclDatabase)
    {
        m_eTableId = DBD_SourceTable;
        m_clStrTableName = QStringLiteral("SourceTable");
        vAddField(QStringLiteral("Name"), dbText, 50, 0);
        // AFailedExportIsReportedAndLeavesTheOldFile depends on this column: it makes the block of
        // DBD_SourceTable fail after the block of the template groups has gone through.
        vAddField(QStringLiteral("Gewicht"), dbDouble, 8, 0);
    }
    QString GetDefaultSQL() override { return QStringLiteral("[SOURCETABLE]"); }
};

class CDBArchiveTest : public ProjectFixture {
protected:
    // Exports the whole table as one block and answers the uncompressed bytes.
    QByteArray exported(En_DbDataType eTableId)
    {
        const QString clStrPath = path(QStringLiteral("Export.qkm"));
        {
            // The inner scope ends before the file is read back, so the record set, the archive
            // and the file are all destroyed by then, in that order.
            CGZipFile clFile(clStrPath, CFile::modeCreate | CFile::modeWrite);
            CQKArchive clArchive(&clFile, false);
            std::unique_ptr<CDB> pclRecords = CDB::GetInstanceFromId(eTableId, &m_clDatabase, nullptr);
            pclRecords->Open(dbOpenSnapshot);
            pclRecords->vDumpRecords(clArchive);
            // vDumpRecords writes just the table block. The mark has to follow it, or the bytes
            // would lack what end() adds to the expected ones.
            clArchive.vWriteEndMark();
            // The archive is closed before the file beneath it, because closing can still flush
            // buffered bytes into that file.
            clArchive.clGetArchive().Close();
            clFile.Close();
        }
        return baPlainArchive(clStrPath);
    }

    // Reads an archive of table blocks into the database; the record sets
    // stay in the archive's slots, so the caller inspects them through fnCheck.
    void imported(const QByteArray& baFile, CDaoDatabase& clTarget, const std::function<void(CQKArchive&)>& fnCheck)
    {
        // The bytes are stored uncompressed as they were built, so the import relies on CGZipFile
        // reading plain data as well.
        CGZipFile clFile(writeFile(QStringLiteral("Import.qkm"), baFile), CFile::modeRead);
        CQKArchive clArchive(&clFile, true);
        // A table id of 0 ends the loop. Any other id selects the record class for its block, so a
        // test that adds a block for a new table also needs a class registered for that table.
        while (const std::uint16_t wTableId = clArchive.wReadNextTableId()) {
            std::unique_ptr<CDB> pclRecords =
                CDB::GetInstanceFromId(static_cast<En_DbDataType>(wTableId), &clTarget, &m_clInterface);
            // The block is loaded before the set is handed over: the move leaves pclRecords null,
            // and from then on the archive owns the set.
            pclRecords->vLoadRecords(clArchive);
            clArchive.vAddTableRecords(std::move(pclRecords));
        }
        // The check runs while the archive is still open, because its slots own the record sets.
        // An ASSERT that fails inside fnCheck leaves just that function, so the archive is still
        // closed below and the test carries on after imported().
        fnCheck(clArchive);
        clArchive.clGetArchive().Close();
    }

    // As members of the fixture, the registrations exist before a test body runs, so
    // GetInstanceFromId can already find the three classes there.
    CDBRecordClassRegistration<CDBTemplateGroup> m_clGroups{DBD_TemplateGroup};
    CDBRecordClassRegistration<CCachedLabels> m_clLabels{DBD_Variable};
    CDBRecordClassRegistration<CWeighedViews> m_clViews{DBD_SourceTable};
};

// The same hand-built bytes serve both directions: first they must equal what the export writes,
// then they are the input of the import. A change of the format therefore shows up in both halves.
TEST_F(CDBArchiveTest, TwoTemplateGroupsAreWrittenByteForByteAndReadIntoAFreshProject)
{
    // The umlauts test the single-byte encoding. The text has 15 characters and must take 15
    // bytes, with FC for ü and DC for Ü; in UTF-8 it would take 17.
    const long lBasis = lAdd(DBD_TemplateGroup, {{"Name", "Basis"}, {"Description", "Für Übersichten"}});
    // Without a description the field is NULL, which the block below holds as the bare tag 1 with
    // no length or data after it.
    const long lLeer = lAdd(DBD_TemplateGroup, {{"Name", "Leer"}});

    // A block holds the table id, the column count, a name and type per column, the record count,
    // the flag for file blocks and then the records. Column types are DAO field types: 4 Long, 10
    // Text, 12 Memo. Each value starts with a VARIANT type: 3 is followed by four bytes, 8 by a
    // byte length and the text, 1 (NULL) by nothing. The literal is split after \xDC because the
    // compiler would otherwise take the b and e that follow as further hex digits.
    const QByteArray baExpected = ArchiveBytes()
                                      .header()
                                      .word(16) // template groups
                                      .word(3)
                                      .text("ID").word(4)
                                      .text("Name").word(10)
                                      .text("Description").word(12)
                                      .dword(2) // records
                                      .dword(0) // no file blocks
                                      .word(3).dword(static_cast<std::uint32_t>(lBasis))
                                      .word(8).dword(5).raw("Basis")
                                      .word(8).dword(15).raw("F\xFCr \xDC" "bersichten")
                                      .word(3).dword(static_cast<std::uint32_t>(lLeer))
                                      .word(8).dword(4).raw("Leer")
                                      .word(1) // no description
                                      .end();
    // This is an ASSERT because importing bytes the export does not produce would say nothing
    // about a round trip. The hex form with blanks makes a differing byte easy to find in the
    // failure text.
    ASSERT_EQ(exported(DBD_TemplateGroup).toHex(' '), baExpected.toHex(' '));

    // The fresh project has a group already, so the archive's ids cannot be kept.
    CDaoDatabase clTarget(&m_clWorkspace);
    CProjectDatabase::vOpen(clTarget, path(QStringLiteral("Ziel.mdb")));
    {
        // The scope destroys this record set before the import writes to the same table. The new
        // record takes an id of the target's own counter: if that starts at 1, Vorhanden gets 1
        // and Basis has to move to 2.
        CDBTemplateGroup clExisting(&clTarget);
        clExisting.Open(dbOpenDynaset);
        clExisting.AddNew();
        clExisting.m_clStrName = QStringLiteral("Vorhanden");
        clExisting.Update();
    }
    imported(baExpected, clTarget, [&](CQKArchive& clArchive) {
        CDB* pclGroups = clArchive.pcGetTableRecords(DBD_TemplateGroup);
        ASSERT_NE(pclGroups, nullptr);
        // m_lFirstImportedId is the id the first archive record received in the target. The import
        // map leads from such a new id back to the id in the archive, not the other way round.
        const long lFirst = pclGroups->m_lFirstImportedId;
        EXPECT_NE(lFirst, lBasis) << "the archive ids are not kept";
        EXPECT_EQ(pclGroups->pcGetImportIdMap()->lGetImportId(lFirst), lBasis);
        // Leer must follow directly as lFirst + 1. That holds because nothing else adds a group to
        // the target while the block is being read.
        EXPECT_EQ(pclGroups->pcGetImportIdMap()->lGetImportId(lFirst + 1), lLeer);
        // When the slot is already filled, the call must hand back that very set. A second set
        // would have lost the import map and the first imported id.
        EXPECT_EQ(clArchive.pcGetOrCreateTableRecords(DBD_TemplateGroup), pclGroups);
    });

    CDBTemplateGroup clGroups(&clTarget);
    // The imported records get higher ids than the existing one, so sorting by ID lists Vorhanden
    // first and then the archive's records in their written order.
    clGroups.Open(dbOpenSnapshot, QStringLiteral("SELECT * FROM TEMPLATEGROUP ORDER BY ID"));
    QStringList clStrAryRows;
    // A missing description shows as nothing after the bar, so the NULL that Leer carried through
    // the archive ends up as an empty text in the member.
    for (; !clGroups.IsEOF(); clGroups.MoveNext())
        clStrAryRows << clGroups.m_clStrName + QLatin1Char('|') + clGroups.m_clStrDescription;
    EXPECT_EQ(clStrAryRows, (QStringList{QStringLiteral("Vorhanden|"), QStringLiteral("Basis|Für Übersichten"),
                                         QStringLiteral("Leer|")}));
    // The set reads through clTarget, so it is closed before the database.
    clGroups.Close();
    clTarget.Close();
}

TEST_F(CDBArchiveTest, ActionLabelsTravelWithoutTheirCache)
{
    // A gets a filled cache and B none, so the expected bytes show that both end up alike in the
    // archive.
    const long lA = lAdd(DBD_Variable, {{"Name", "A"}, {"Cache", "<b>alt</b>"}});
    const long lB = lAdd(DBD_Variable, {{"Name", "B"}});
    {
        // The flag is set through plain record sets after the records exist. The scope destroys
        // both sets before exported() opens the table.
        CDaoRecordset clSet(&m_clDatabase);
        clSet.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM VARIABLE WHERE Name = 'A'"));
        clSet.Edit();
        // A's flag is made true on purpose: only then does the false in the expected bytes prove
        // that the export replaced the value and did not just copy it.
        clSet.SetFieldValue(QStringLiteral("ValidCache"), COleVariant(1L, VT_BOOL));
        clSet.Update();
        clSet.Close();
        CDaoRecordset clSetB(&m_clDatabase);
        clSetB.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM VARIABLE WHERE Name = 'B'"));
        clSetB.Edit();
        // B is the counterpart with NULL in the flag. The export must turn true into false, but
        // must not turn NULL into false.
        clSetB.SetFieldValueNull(QStringLiteral("ValidCache"));
        clSetB.Update();
    }
    // Both columns of the cache stay in the column list; just their values are emptied. Cache
    // becomes a text of length 0 (8, then 0) for A and B alike, and A's flag becomes a VARIANT
    // boolean (11) with the two-byte value 0, which is false.
    const QByteArray baExpected = ArchiveBytes()
                                      .header()
                                      .word(7)
                                      .word(4)
                                      .text("ID").word(4)
                                      .text("Name").word(10)
                                      .text("Cache").word(12)
                                      .text("ValidCache").word(1)
                                      .dword(2)
                                      .dword(0)
                                      .word(3).dword(static_cast<std::uint32_t>(lA))
                                      .word(8).dword(1).raw("A")
                                      .word(8).dword(0)
                                      .word(11).word(0)
                                      .word(3).dword(static_cast<std::uint32_t>(lB))
                                      .word(8).dword(1).raw("B")
                                      .word(8).dword(0)
                                      .word(1) // a NULL stays NULL
                                      .end();
    EXPECT_EQ(exported(DBD_Variable).toHex(' '), baExpected.toHex(' '));
}

TEST_F(CDBArchiveTest, AColumnOfAnotherTypeFailsTheExport)
{
    lAdd(DBD_TemplateGroup, {{"Name", "Basis"}});
    CDBTemplateGroup clGroups(&m_clDatabase);
    // Gewicht exists just in this query and is no field of CDBTemplateGroup. The export has to go
    // by the columns of the open record set to notice it at all.
    clGroups.Open(dbOpenSnapshot, QStringLiteral("SELECT *, 1.5 AS Gewicht FROM TEMPLATEGROUP"));
    CGZipFile clFile(path(QStringLiteral("Export.qkm")), CFile::modeCreate | CFile::modeWrite);
    CQKArchive clArchive(&clFile, false);
    try {
        clGroups.vDumpRecords(clArchive);
        // ADD_FAILURE lets the test go on, so the archive and the file are closed below in either
        // case. FAIL would return from here.
        ADD_FAILURE() << "a real number was archived";
    } catch (const CKestrumException& e) {
        // The text has to name the table and the column, so that a user can tell which data
        // stopped the export.
        EXPECT_TRUE(cStrChainText(e).contains(
            QStringLiteral("CDB::Export(CQKArchive& cA) :\r\n[TEMPLATEGROUP].Gewicht beinhaltet Daten eines nicht unterstützten Typs")))
            << cStrChainText(e).toStdString();
    }
    clArchive.clGetArchive().Close();
    clFile.Close();
}

TEST_F(CDBArchiveTest, AnExportedTemplateCarriesItsGroupInAscendingTableOrder)
{
    const long lGroup = lAdd(DBD_TemplateGroup, {{"Name", "Basis"}, {"Description", "Alles"}});
    const long lHead = lAdd(DBD_Template, {{"Name", "Kopf"}, {"Source", "kopf.htm"}, {"TemplateGroupId", lGroup}});
    // This template shares the group but is not in the exported set. The record count of 1 in the
    // template block proves that it stays out.
    lAdd(DBD_Template, {{"Name", "Fuß"}, {"Source", "fuss.htm"}, {"TemplateGroupId", lGroup}});

    auto pclHead = pclOpen(DBD_Template, QStringLiteral("SELECT * FROM TEMPLATE WHERE Name = 'Kopf'"));
    const QString clStrPath = path(QStringLiteral("Kopf.qkt"));
    // Without a list the export works out for itself what belongs to the record: here the template
    // and the group its TemplateGroupId points to.
    pclHead->vExport(clStrPath, nullptr);

    // The template block (15) comes before the group block (16), although the template refers to
    // the group. The reference is written as the plain id lGroup, the same number that appears as
    // ID in the group block.
    const QByteArray baExpected = ArchiveBytes()
                                      .header()
                                      .word(15)
                                      .word(4)
                                      .text("ID").word(4)
                                      .text("Name").word(10)
                                      .text("Source").word(10)
                                      .text("TemplateGroupId").word(4)
                                      .dword(1)
                                      .dword(0)
                                      .word(3).dword(static_cast<std::uint32_t>(lHead))
                                      .word(8).dword(4).raw("Kopf")
                                      .word(8).dword(8).raw("kopf.htm")
                                      .word(3).dword(static_cast<std::uint32_t>(lGroup))
                                      .word(16)
                                      .word(3)
                                      .text("ID").word(4)
                                      .text("Name").word(10)
                                      .text("Description").word(12)
                                      .dword(1)
                                      .dword(0)
                                      .word(3).dword(static_cast<std::uint32_t>(lGroup))
                                      .word(8).dword(5).raw("Basis")
                                      .word(8).dword(5).raw("Alles")
                                      .end();
    EXPECT_EQ(baPlainArchive(clStrPath).toHex(' '), baExpected.toHex(' '));

    // An empty list is not the same as nullptr: it is taken as it is, nothing is gathered, and the
    // earlier file is replaced by one with just header and end mark.
    CMixedRecordList clEmpty;
    pclHead->vExport(clStrPath, &clEmpty);
    EXPECT_EQ(baPlainArchive(clStrPath).toHex(' '), ArchiveBytes().header().end().bytes().toHex(' ')) << "no table blocks";
}

// An archive holds Windows-1252 texts: a record with a character beyond it
// fails the export, naming the record and field, and the old file stays.
TEST_F(CDBArchiveTest, ATextBeyondTheCodePageFailsTheExportNamingRecordAndField)
{
    lAdd(DBD_TemplateGroup, {{"Name", "Basis"}});
    // Three characters here lie outside Windows-1252: Ł, ź and Ω, while ó is part of it. The
    // message must name the first one met, so it speaks of Name and Ł and not of Description. The
    // record before this one is valid, which shows that the reported id is that of the failing
    // record.
    const long lGroup = lAdd(DBD_TemplateGroup, {{"Name", "Łódź"}, {"Description", "Ω"}});
    auto pclGroups = pclOpen(DBD_TemplateGroup);
    CMixedRecordList clList;
    clList.vAddDBObjects(pclGroups.get());
    const QString clStrPath = writeFile(QStringLiteral("Alt.qkm"), "alt");
    try {
        pclGroups->vExport(clStrPath, &clList);
        ADD_FAILURE() << "the export succeeded";
    } catch (const CKestrumException& e) {
        EXPECT_TRUE(cStrChainText(e).contains(QStringLiteral("Der Datensatz %1 der Tabelle [TEMPLATEGROUP] enthält im Feld \"Name\" das Zeichen \"Ł\", "
                                                             "das ein Archiv (Windows-1252) nicht aufnehmen kann.")
                                                  .arg(lGroup)))
            << cStrChainText(e).toStdString();
    }
    // The old content is no archive at all, so any byte the failed export left behind would show.
    EXPECT_EQ(readFile(clStrPath), QByteArray("alt"));
}

TEST_F(CDBArchiveTest, AFailedExportIsReportedAndLeavesTheOldFile)
{
    lAdd(DBD_TemplateGroup, {{"Name", "Basis"}});
    lAdd(DBD_SourceTable, {{"Name", "Preise"}});
    auto pclGroups = pclOpen(DBD_TemplateGroup);
    auto pclViews = pclOpen(DBD_SourceTable);
    CMixedRecordList clList;
    clList.vAddDBObjects(pclGroups.get());
    clList.vAddDBObjects(pclViews.get());

    // The group's block is written before the view's fails.
    const QString clStrPath = writeFile(QStringLiteral("Alt.qkm"), "alt");
    // The second target lies in a folder that the test never creates, so there is no old file to
    // keep and none may appear.
    const QString aclStrPaths[] = {clStrPath, path(QStringLiteral("fehlt/Neu.qkm"))};
    for (const QString& clStrTarget : aclStrPaths) {
        try {
            pclGroups->vExport(clStrTarget, &clList);
            ADD_FAILURE() << "the export succeeded: " << clStrTarget.toStdString();
        } catch (const CKestrumException& e) {
            // Whatever the cause was, the outermost text in the chain must be the general export
            // message, with the details after it.
            EXPECT_TRUE(cStrChainText(e).startsWith(QStringLiteral("Fehler beim Exportieren von Daten")))
                << cStrChainText(e).toStdString();
        }
    }
    // The block of the groups was already produced when the failure came, so an unchanged file
    // means that no partial output reached the target.
    EXPECT_EQ(readFile(clStrPath), QByteArray("alt"));
    EXPECT_FALSE(QFile::exists(aclStrPaths[1]));
}

TEST_F(CDBArchiveTest, TheReaderMatchesNamesInAnyCaseDropsUnknownColumnsAndTurnsNullIntoZero)
{
    // Presentations: Name, Destination, PublicationId. The block names the key
    // in small letters, misses Destination and brings a column the table lacks.
    const QByteArray baFile = ArchiveBytes()
                                  .header()
                                  .word(2)
                                  .word(4)
                                  .text("id").word(4)
                                  .text("NAME").word(10)
                                  .text("Fremd").word(10)
                                  .text("PublicationId").word(4)
                                  .dword(1)
                                  .dword(0)
                                  .word(3).dword(77)
                                  .word(8).dword(5).raw("Start")
                                  .word(8).dword(3).raw("weg")
                                  .word(1) // NULL into a Long column
                                  .end();
    imported(baFile, m_clDatabase, [&](CQKArchive& clArchive) {
        CDB* pclPresentations = clArchive.pcGetTableRecords(DBD_Presentation);
        ASSERT_NE(pclPresentations, nullptr);
        // Getting 77 back shows that the column "id" was accepted as the key in spite of its small
        // letters.
        EXPECT_EQ(pclPresentations->pcGetImportIdMap()->lGetImportId(pclPresentations->m_lFirstImportedId), 77);
    });
    // The value "weg" has no column to go to, but it still has to be read from the stream.
    // Otherwise the reader would take its bytes for the value of PublicationId.
    EXPECT_EQ(clNames(QStringLiteral("SELECT * FROM PRESENTATION")), QStringList{QStringLiteral("Start")});
    // In SQL a NULL never equals 0, so a count of 1 proves that a real zero was stored. The second
    // condition shows that the record got a new id instead of 77.
    EXPECT_EQ(lScalar(QStringLiteral("SELECT Count(*) FROM PRESENTATION WHERE PublicationId = 0 AND ID <> 77")), 1);
}

TEST_F(CDBArchiveTest, FileBlocksOfAClassWithoutFilesAreReadAndDiscardedAndEmptySlotsOpenTheWholeTable)
{
    lAdd(DBD_Presentation, {{"Name", "Vorhanden"}});
    // With the file flag set to 1, a file block follows each record, here a mark and a zero. The
    // reader must consume it even though this class has no files, or record B would start at the
    // wrong position.
    const QByteArray baFile = ArchiveBytes()
                                  .header()
                                  .word(16)
                                  .word(2)
                                  .text("ID").word(4)
                                  .text("Name").word(10)
                                  .dword(2)
                                  .dword(1) // every record has a file block
                                  .word(3).dword(5).word(8).dword(1).raw("A")
                                  .dword(0xF11EC1C7).dword(0) // no base folder
                                  .word(3).dword(6).word(8).dword(1).raw("B")
                                  .dword(0xF11EC1C7).dword(0)
                                  .end();
    imported(baFile, m_clDatabase, [&](CQKArchive& clArchive) {
        CDB* pclGroups = clArchive.pcGetTableRecords(DBD_TemplateGroup);
        ASSERT_NE(pclGroups, nullptr);
        EXPECT_EQ(pclGroups->pcGetImportedFiles(pclGroups->m_lFirstImportedId), nullptr);
        EXPECT_EQ(pclGroups->GetName(), QStringLiteral("A")) << "the slot's set stands on its first record";

        // This call just looks into the slot and must not fill it. It has to come before the next
        // one, which opens the table and keeps the set in the slot.
        EXPECT_EQ(clArchive.pcGetTableRecords(DBD_Presentation), nullptr);
        CDB* pclPresentations = clArchive.pcGetOrCreateTableRecords(DBD_Presentation);
        ASSERT_NE(pclPresentations, nullptr);
        // The largest signed 32-bit number stands for a set that was opened from the table and
        // into which nothing was imported.
        EXPECT_EQ(pclPresentations->m_lFirstImportedId, 2147483647L);
        EXPECT_EQ(pclPresentations->GetName(), QStringLiteral("Vorhanden"));
        EXPECT_EQ(clArchive.pcGetTableRecords(DBD_Presentation), pclPresentations);
    });
    EXPECT_EQ(clNames(QStringLiteral("SELECT * FROM TEMPLATEGROUP ORDER BY ID")), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
}

TEST_F(CDBArchiveTest, ABlockWithoutAKeyColumnIsRefused)
{
    // The block has no records, so the refusal can come only from its column list, before any
    // value is read.
    const QByteArray baFile = ArchiveBytes().header().word(16).word(1).text("Name").word(10).dword(0).dword(0).end();
    try {
        // The check function is empty because it should not be reached: the exception leaves
        // imported() earlier, and the destructors clean up the archive and the file.
        imported(baFile, m_clDatabase, [](CQKArchive&) {});
        FAIL() << "a block without ID was read";
    } catch (const CKestrumException& e) {
        EXPECT_TRUE(cStrChainText(e).contains(QStringLiteral("Feld \"ID\" nicht gefunden"))) << cStrChainText(e).toStdString();
    }
}

} // namespace
