/*
 * Runs CDataFileGeneration over small tables built in memory and compares the files it leaves in a
 * folder below a temporary directory. A run takes bindings, a source of rows, a record limit and
 * two switches, one for the SDB files and one for the JavaScript libraries. Two row sources feed
 * it: one can just be read forward, the other also hands out single cells by row and column and
 * can raise at a chosen cell. The results are checked as file names, as raw bytes, as inode
 * numbers, or through SDBTestReader, which reads the SDB files back into fields and values.
 */
#include "Applikationen/Kestrum/Datenbank/DataFiles/CDataFileGeneration.h"

#include "Applikationen/Kestrum/Applikation/SDB/SDBTestReader.h"
#include "Applikationen/Kestrum/Datenbank/DataFiles/CFileWorkspace.h"
#include "BasicTools/CScriptedInteraction.h"
#include "Exception/CKestrumException.h"
#include "Platform/System/MessageBoxTypes.h"
#include "support/TempDirFixture.h"

#include <QDir>
#include <QMap>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// Rows built by hand.
class CDataFileListRows : public IDataFileRows {
public:
    explicit CDataFileListRows(QList<QStringList> clAryRows) : m_clAryRows(std::move(clAryRows)) {}
    bool fReadRow(QStringList& clStrAryTexts) override
    {
        // At the end clStrAryTexts stays as the caller passed it; the return value alone tells
        // that no row came.
        if (m_iNext >= m_clAryRows.size())
            return false;
        clStrAryTexts = m_clAryRows.at(m_iNext++);
        return true;
    }

private:
    QList<QStringList> m_clAryRows;
    // Nothing sets this back, so an object that was read through yields no rows in a second run.
    // The tests build a new one for each run.
    qsizetype m_iNext = 0;
};

// The same rows, readable in any order as well; the cell named by
// iFailingRow / iFailingColumn raises when read in any order, and when read
// row by row too if fRowFails.
class CDataFileTableRows : public CDataFileListRows {
public:
    // The base class is initialized before the members, so it gets its copy of the rows before
    // they are moved into the table here. The default -1 matches no row, because the counter and
    // the row indices start at 0.
    CDataFileTableRows(QList<QStringList> clAryRows, qsizetype iFailingRow = -1, qsizetype iFailingColumn = -1, bool fRowFails = false)
        : CDataFileListRows(clAryRows), m_clAryTable(std::move(clAryRows)), m_iFailingRow(iFailingRow), m_iFailingColumn(iFailingColumn),
          m_fRowFails(fRowFails)
    {
    }
    bool fReadRow(QStringList& clStrAryTexts) override
    {
        // Without m_fRowFails the counter stands still and forward reading succeeds, which is what
        // lets a failure in any order be made good row by row. With failing row 1500 the 1501st
        // call raises.
        if (m_fRowFails && m_iRowsRead++ == m_iFailingRow)
            THROW_KESTRUM(QStringLiteral("Zeile kaputt"));
        return CDataFileListRows::fReadRow(clStrAryTexts);
    }
    // The type is named because the size and the limit have different integer types. Offers no
    // more rows than the limit: 9000 rows with limit 4097 give 4097.
    qsizetype iRandomAccessRows(quint32 ulLimit) override { return std::min<qsizetype>(m_clAryTable.size(), ulLimit); }
    void vAppendText(qsizetype iRow, qsizetype iBinding, CAnsiValues& clValues) const override
    {
        if (iRow == m_iFailingRow && iBinding == m_iFailingColumn)
            THROW_KESTRUM(QStringLiteral("Zelle kaputt"));
        // A row shorter than the bindings gives an empty text through value(), while iRow has to
        // lie within the table.
        clValues.vAppend(m_clAryTable.at(iRow).value(iBinding));
    }

private:
    QList<QStringList> m_clAryTable;
    qsizetype m_iFailingRow;
    qsizetype m_iFailingColumn;
    bool m_fRowFails;
    qsizetype m_iRowsRead = 0;
};

// Holds the output folder, the default table and the ways to run a generation and look at its
// result. SetUp creates the folder, so each test starts with an empty one.
class CDataFileGenerationTest : public TempDirFixture {
protected:
    void SetUp() override { QDir().mkpath(sdb()); }
    QString sdb() const { return path("Sdb"); }
    QString sdbFile(const QString& clStrName) const { return QDir(sdb()).filePath(clStrName); }
    QStringList clStrAryFiles() const
    {
        // Folders and hidden entries count too, so anything left behind shows up in the
        // comparisons. The order by name lets the tests compare with fixed lists.
        return QDir(sdb()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }
    static ino_t inode(const QString& clStrPath)
    {
        struct stat clStat {};
        // Gives 0 if the path cannot be read. A file that is replaced by a newly created one shows
        // by a changed number even when its bytes are the same.
        return ::stat(QFile::encodeName(clStrPath).constData(), &clStat) == 0 ? clStat.st_ino : 0;
    }

    void vRun(const QList<SDataFileBinding>& clAryBindings, const QList<QStringList>& clAryRows, bool fSdb, bool fJs,
              quint16 wLimit = CDataFileGeneration::s_wMaxRecords)
    {
        CDataFileListRows clRows(clAryRows);
        vRun(clAryBindings, clRows, fSdb, fJs, wLimit);
    }
    void vRun(const QList<SDataFileBinding>& clAryBindings, IDataFileRows& clRows, bool fSdb, bool fJs,
              quint16 wLimit = CDataFileGeneration::s_wMaxRecords)
    {
        CFileWorkspace clWorkspace(path("Temp"));
        // The 7 is the number that appears in the file names as qkDB7_ and that SDBTestReader is
        // given to find them.
        CDataFileGeneration(7, sdb()).vGenerateDataFiles(clAryBindings, clRows, wLimit, fSdb, fJs, clWorkspace);
    }
    // Every file of the folder with its bytes; the folder is emptied.
    QMap<QString, QByteArray> clTakeFiles()
    {
        QMap<QString, QByteArray> clFiles;
        // The bytes are read before the folder goes. It is created again at once, so that the next
        // run starts from an empty folder and its files are not mixed with these.
        for (const QString& clStrName : clStrAryFiles())
            clFiles.insert(clStrName, readFile(sdbFile(clStrName)));
        QDir(sdb()).removeRecursively();
        QDir().mkpath(sdb());
        return clFiles;
    }

    // In order: the number in the SDB file names (qkDB7_12.sdb), the position in the library name
    // (qkDB7_1.js), the type, the field name and the block size in units of 512 bytes.
    const QList<SDataFileBinding> m_clAryBindings = {{12, 1, 1, "Name", 64}, {13, 2, 3, "Preis", 1}};
    // The texts cover a letter outside ASCII, an amount with separators (1.234,50 becomes 123450)
    // and a backslash, which is doubled in the library but single in the SDB value.
    const QList<QStringList> m_clAryRows = {{"Müller", "1.234,50"}, {"Meier", "12"}, {"Schulz", "x\\y"}};
};

TEST_F(CDataFileGenerationTest, WritesTheFilesTheClientsNeed)
{
    struct SKinds {
        bool fSdb;
        bool fJs;
        QStringList clStrAryFiles;
    };
    const SKinds aclCases[] = {
        {false, false, {}},
        {false, true, {"qkDB7_1.js", "qkDB7_2.js"}},
        {true, false, {"qkDB7_12.sdb", "qkDB7_12_btb.sdb", "qkDB7_13.sdb", "qkDB7_13_btb.sdb", "qkDB7_inf.sdb"}},
    };
    for (const SKinds& clCase : aclCases) {
        // Files of the case before would otherwise be listed with those of this one.
        QDir(sdb()).removeRecursively();
        QDir().mkpath(sdb());
        vRun(m_clAryBindings, m_clAryRows, clCase.fSdb, clCase.fJs);
        EXPECT_EQ(clStrAryFiles(), clCase.clStrAryFiles) << clCase.fSdb << clCase.fJs;
    }
    // Amounts keep only their digits, in the library as in the SDB files.
    const char acPreis[] = "qkDB7_2=\"123450\xA0" "12\xA0x\\\\y\xA0Preis\xA0" "3\".split(\"\xA0\");";
    vRun(m_clAryBindings, m_clAryRows, true, true);
    // A library holds the values, then the field name and the type, separated by the byte A0:
    // 123450, 12, x\\y, Preis, 3. The literal is split after \xA0 because a hex escape would
    // swallow the digits that follow. The subtraction drops the closing zero byte.
    EXPECT_EQ(readFile(sdbFile("qkDB7_2.js")), QByteArray(acPreis, sizeof acPreis - 1));
    const SDBTestReader::STable clTable = SDBTestReader::clRead(sdb(), 7);
    ASSERT_EQ(clTable.clAryFields.size(), 2);
    EXPECT_EQ(clTable.clAryFields[0].clAryValues, QList<QByteArray>({"M\xFCller", "Meier", "Schulz"}));
    EXPECT_EQ(clTable.clAryFields[1].clAryValues, QList<QByteArray>({"123450", "12", "x\\y"}));
    EXPECT_EQ(clTable.clAryFields[1].iType, 3);
    // Of two bindings with one position, the later one's library is the one written.
    const char acLater[] = "qkDB7_1=\"123450\xA0" "12\xA0x\\\\y\xA0Preis\xA0" "3\".split(\"\xA0\");";
    vRun({{12, 1, 1, "Name", 64}, {13, 1, 3, "Preis", 1}}, m_clAryRows, false, true);
    EXPECT_EQ(readFile(sdbFile("qkDB7_1.js")), QByteArray(acLater, sizeof acLater - 1));
}

TEST_F(CDataFileGenerationTest, SecondRunOverUnchangedDataTouchesNothing)
{
    vRun(m_clAryBindings, m_clAryRows, true, true);
    const QStringList clStrAryFirst = clStrAryFiles();
    QList<ino_t> clAryInodes;
    for (const QString& clStrName : clStrAryFirst)
        clAryInodes.append(inode(sdbFile(clStrName)));
    vRun(m_clAryBindings, m_clAryRows, true, true);
    ASSERT_EQ(clStrAryFiles(), clStrAryFirst);
    // The same inode for each name means that the second run did not put a new file in the place
    // of the first.
    for (qsizetype i = 0; i < clStrAryFirst.size(); ++i)
        EXPECT_EQ(inode(sdbFile(clStrAryFirst[i])), clAryInodes[i]) << clStrAryFirst[i].toStdString();
}

TEST_F(CDataFileGenerationTest, RemovedBindingsAndRecordCountChanges)
{
    vRun(m_clAryBindings, m_clAryRows, true, true);
    // The binding at position 2 is gone, and there is one record less.
    vRun({m_clAryBindings[0]}, m_clAryRows.mid(0, 2), true, true);
    // Gone are qkDB7_2.js and both files of binding 13, although the second run was not told about
    // that binding. The info file stays as long as a binding is left.
    EXPECT_EQ(clStrAryFiles(), QStringList({"qkDB7_1.js", "qkDB7_12.sdb", "qkDB7_12_btb.sdb", "qkDB7_inf.sdb"}));
    const SDBTestReader::STable clTable = SDBTestReader::clRead(sdb(), 7);
    EXPECT_EQ(clTable.ulRecords, 2u);
    EXPECT_EQ(clTable.clAryFields.value(0).clAryValues, QList<QByteArray>({"M\xFCller", "Meier"}));
    // Without bindings nothing of the data view is left.
    vRun({}, {}, true, true);
    EXPECT_TRUE(clStrAryFiles().isEmpty());
}

TEST_F(CDataFileGenerationTest, RecordLimitAndBlockSizeUnits)
{
    QList<QStringList> clAryRows;
    for (int i = 0; i < 30; ++i)
        clAryRows.append({QString::number(i), "0"});
    vRun(m_clAryBindings, clAryRows, true, false, CDataFileGeneration::wRecordLimit(10, true));
    EXPECT_EQ(SDBTestReader::clRead(sdb(), 7).ulRecords, 10u);

    // A limit that is not valid counts as the maximum, and a negative one as 0. 70000 has to be
    // capped before it becomes a quint16, where it would wrap to 4464.
    struct SLimit {
        long lLimit;
        bool fValid;
        quint16 wExpected;
    };
    for (const SLimit& clCase : {SLimit{10, true, 10}, SLimit{10, false, 64000}, SLimit{70000, true, 64000},
                                 SLimit{-5, true, 0}})
        EXPECT_EQ(CDataFileGeneration::wRecordLimit(clCase.lLimit, clCase.fValid), clCase.wExpected) << clCase.lLimit;
    // 63 units are 63 * 512 = 32256 bytes. 128 units would be 65536, which a quint16 cannot hold;
    // like 0, -1 and 65 they yield the 32768 bytes of 64 units.
    struct SBlock {
        long lUnits;
        quint16 wBytes;
    };
    // Units of 512 bytes; what the bindings' check repairs to 64 counts as 64.
    for (const SBlock& clCase : {SBlock{1, 512}, SBlock{2, 1024}, SBlock{63, 32256}, SBlock{64, 32768}, SBlock{0, 32768},
                                 SBlock{65, 32768}, SBlock{128, 32768}, SBlock{-1, 32768}})
        EXPECT_EQ(CDataFileGeneration::wBlockSizeBytes(clCase.lUnits), clCase.wBytes) << clCase.lUnits;
}

TEST_F(CDataFileGenerationTest, TheBindingsBlockSizeCutsTheFieldIntoBlockFiles)
{
    // Distinct values of 50 bytes each, too many for a byte table.
    struct SCut {
        long lBlockSize;
        int iValues;
        int iBlockFiles;
    };
    // The numbers of files follow by rounding up: 1000 records in blocks of 436 make 436 + 436 +
    // 128, so 3 files; 300 / 6 is 50; 300 / 13 is a little over 23, so 24.
    const SCut aclCases[] = {
        {64, 800, 1},   // 40000 bytes, below 1.3 times 32768: one block
        {64, 1000, 3},  // 50000 bytes, above 1.3 times 32768 and below 65535: blocks of 436 records
        {1, 300, 50},   // blocks of 512 bytes hold 6 records
        {2, 300, 24},   // blocks of 1024 bytes hold 13 records
    };
    for (const SCut& clCase : aclCases) {
        QList<QStringList> clAryRows;
        // Padding with zeros to 50 digits keeps the values distinct and equally long, so the size
        // of the field is simply 50 times their number.
        for (int i = 0; i < clCase.iValues; ++i)
            clAryRows.append({QStringLiteral("%1").arg(i, 50, 10, QLatin1Char('0'))});
        vRun({{12, 1, 1, "Name", clCase.lBlockSize}}, clAryRows, true, false);
        // The pattern takes the numbered block files and leaves out qkDB7_12.sdb and
        // qkDB7_12_btb.sdb.
        const QStringList clStrAryBlocks = clStrAryFiles().filter(QRegularExpression(QStringLiteral("^qkDB7_12_\\d+\\.sdb$")));
        EXPECT_EQ(clStrAryBlocks.size(), clCase.iBlockFiles) << clCase.lBlockSize << " " << clCase.iValues;
        const SDBTestReader::STable clTable = SDBTestReader::clRead(sdb(), 7);
        ASSERT_EQ(clTable.clAryFields.size(), 1);
        EXPECT_EQ(clTable.clAryFields[0].clAryValues.size(), clCase.iValues);
        // The last record lies in the last, often partly filled block, so a wrong cut would show
        // here.
        EXPECT_EQ(clTable.clAryFields[0].clAryValues.value(clCase.iValues - 1), clAryRows.last().first().toLatin1());
        clTakeFiles();
    }
}

TEST_F(CDataFileGenerationTest, RowsReadInAnyOrderGiveTheSameFiles)
{
    // Enough values for several block files and for several runs of rows
    // read side by side, and a column of few distinct ones.
    QList<QStringList> clAryRows;
    // 3001 is prime and does not divide 7919, so the first 3001 rows all have different names in
    // scattered order, and the names then repeat. The second column has seven distinct values.
    for (int i = 0; i < 9000; ++i)
        clAryRows.append({QStringLiteral("Wert %1 für Köln").arg(i * 7919 % 3001), QString::number(i % 7) + QStringLiteral(",50")});
    const QList<SDataFileBinding> clAryBindings = {{12, 1, 1, "Name", 1}, {13, 2, 3, "Preis", 1}};
    // The limits cover no record, a single one, a part of the 9000 rows, and the maximum.
    for (const quint16 wLimit : {quint16(0), quint16(1), quint16(4097), CDataFileGeneration::s_wMaxRecords}) {
        vRun(clAryBindings, clAryRows, true, true, wLimit);
        const QMap<QString, QByteArray> clExpected = clTakeFiles();
        CDataFileTableRows clAnyOrder(clAryRows);
        vRun(clAryBindings, clAnyOrder, true, true, wLimit);
        EXPECT_EQ(clTakeFiles(), clExpected) << wLimit;
        // A cell that cannot be read in any order: the rows are read one by one.
        CDataFileTableRows clFailing(clAryRows, 1500, 1);
        // Row 1500 lies beyond the limits 0 and 1, so the failing cell matters for the two larger
        // ones. The files must be the same, with no row missing or doubled by the change to
        // forward reading.
        vRun(clAryBindings, clFailing, true, true, wLimit);
        EXPECT_EQ(clTakeFiles(), clExpected) << wLimit;
    }
    // A value that fails row by row too is reported as such.
    CDataFileTableRows clBroken(clAryRows, 1500, 1, true);
    try {
        vRun(clAryBindings, clBroken, true, true);
        ADD_FAILURE() << "no error";
    } catch (const CKestrumException& clError) {
        // The message is the outermost one; the full text also carries the causes below it, down
        // to the one raised by the row source.
        EXPECT_EQ(clError.cStrGetMessage(), "Fehler beim Aktualisieren der Statischen Datenbank");
        EXPECT_TRUE(clError.cStrGetFullText().contains("Fehler beim Füllen eines SBD-Felds mit Daten"));
        EXPECT_TRUE(clError.cStrGetFullText().contains("Zeile kaputt"));
    }
    // clTakeFiles emptied the folder after the last good run, so a file found here would come from
    // the failed one.
    EXPECT_TRUE(clStrAryFiles().isEmpty());
}

TEST_F(CDataFileGenerationTest, CancelledCommitLeavesThePublishedFiles)
{
    vRun(m_clAryBindings, m_clAryRows, true, false);
    const QStringList clStrAryBefore = clStrAryFiles();
    const QByteArray baInfo = readFile(sdbFile("qkDB7_inf.sdb"));
    // A folder where a library goes: the commit cannot write it.
    QDir().mkpath(sdbFile("qkDB7_2.js"));
    CScriptedInteraction clAnswers;
    // The answers are used in order: the first failure is tried again, the second gives up. Hence
    // the two reports expected below.
    clAnswers.vQueueAnswer(IDRETRY);
    clAnswers.vQueueAnswer(IDCANCEL);
    try {
        // One record instead of three, so that the new data differs from what is already
        // published.
        vRun(m_clAryBindings, m_clAryRows.mid(0, 1), true, true);
        ADD_FAILURE() << "no error";
    } catch (const CKestrumException& clError) {
        EXPECT_EQ(clError.cStrGetMessage(), "Fehler beim Aktualisieren der Statischen Datenbank");
        EXPECT_TRUE(clError.cStrGetFullText().contains("Dateioperationen gescheitert"));
    }
    EXPECT_EQ(clAnswers.m_aclReports.size(), 2);
    QStringList clStrAryExpected = clStrAryBefore + QStringList({"qkDB7_2.js"});
    // The folder added above was appended at the end, but clStrAryFiles lists by name, where
    // qkDB7_2.js comes before qkDB7_inf.sdb.
    clStrAryExpected.sort();
    EXPECT_EQ(clStrAryFiles(), clStrAryExpected);
    EXPECT_EQ(readFile(sdbFile("qkDB7_inf.sdb")), baInfo);
}

} // namespace

// Characters beyond Windows-1252: the library writes them as string escapes
// (a surrogate pair for one beyond the basic plane), read row by row and in
// any order alike; the SDB files cannot hold them, so the run refuses naming
// the record and the field, and writes nothing.
TEST_F(CDataFileGenerationTest, CharactersBeyondTheCodePageAreEscapedOrRefusedNeverLost)
{
    const QList<QStringList> clAryRows = {{"Müller", "12"}, {QStringLiteral("Łódź → \"Ωmega\" 😀\\"), "3"}, {"Weiß €", "4"}};
    const QByteArray baName = "qkDB7_1=\"M\xFCller\xA0\\u0141\xF3" "d\\u017A \\u2192 \\\"\\u03A9mega\\\" \\uD83D\\uDE00\\\\\xA0Wei\xDF \x80\xA0Name\xA0" "1\".split(\"\xA0\");";
    CDataFileListRows clByRow(clAryRows);
    vRun(m_clAryBindings, clByRow, false, true);
    EXPECT_EQ(clTakeFiles().value("qkDB7_1.js"), baName);
    CDataFileTableRows clAnyOrder(clAryRows);
    vRun(m_clAryBindings, clAnyOrder, false, true);
    EXPECT_EQ(clTakeFiles().value("qkDB7_1.js"), baName);

    // Libraries alone could hold these texts, as shown above, but together with SDB files the run
    // is refused as a whole and no library appears either.
    for (const bool fLibrariesToo : {false, true}) {
        CDataFileTableRows clRows(clAryRows);
        try {
            vRun(m_clAryBindings, clRows, true, fLibrariesToo);
            ADD_FAILURE() << "no error";
        } catch (const CKestrumException& clError) {
            // Records are counted from 1 here: the text stands at index 1 of the rows and is
            // reported as Datensatz 2, with the first character that does not fit.
            EXPECT_TRUE(clError.cStrGetFullText().contains(QStringLiteral(
                "Der Wert des Felds \"Name\" im Datensatz 2 enthält das Zeichen \"Ł\", das die Statische Datenbank (Windows-1252) nicht aufnehmen kann.")))
                << clError.cStrGetFullText().toStdString();
        }
        EXPECT_TRUE(clStrAryFiles().isEmpty());
    }
}
