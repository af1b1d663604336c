#include "Applikationen/Kestrum/Datenbank/DataFiles/CDataFileGeneration.h"

#include "Applikationen/Kestrum/Applikation/SDB/SDBTestReader.h"
#include "Applikationen/Kestrum/Datenbank/DataFiles/CFileWorkspace.h"
#include "BasicTools/CScriptedInteraction.h"
#include "Exception/CKestrumException.h"
#include "Platform/System/MessageBoxTypes.h"
#include "support/TempDirFixture.h"

#include <QDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// Rows built by hand.
class CDataFileListRows : public IDataFileRows {
public:
    explicit CDataFileListRows(QList<QStringList> clAryRows) : m_clAryRows(std::move(clAryRows)) {}
    bool fReadRow(QStringList& clStrAryTexts) override
    {
        if (m_iNext >= m_clAryRows.size())
            return false;
        clStrAryTexts = m_clAryRows.at(m_iNext++);
        return true;
    }

private:
    QList<QStringList> m_clAryRows;
    qsizetype m_iNext = 0;
};

class CDataFileGenerationTest : public TempDirFixture {
protected:
    void SetUp() override { QDir().mkpath(sdb()); }
    QString sdb() const { return path("Sdb"); }
    QString sdbFile(const QString& clStrName) const { return QDir(sdb()).filePath(clStrName); }
    QStringList clStrAryFiles() const
    {
        return QDir(sdb()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }
    static ino_t inode(const QString& clStrPath)
    {
        struct stat clStat {};
        return ::stat(QFile::encodeName(clStrPath).constData(), &clStat) == 0 ? clStat.st_ino : 0;
    }

    void vRun(const QList<SDataFileBinding>& clAryBindings, const QList<QStringList>& clAryRows, bool fSdb, bool fJs,
              quint16 wLimit = CDataFileGeneration::s_wMaxRecords)
    {
        CDataFileListRows clRows(clAryRows);
        CFileWorkspace clWorkspace(path("Temp"));
        CDataFileGeneration(7, sdb()).vGenerateDataFiles(clAryBindings, clRows, wLimit, fSdb, fJs, clWorkspace);
    }

    const QList<SDataFileBinding> m_clAryBindings = {{12, 1, 1, "Name", 64}, {13, 2, 3, "Preis", 1}};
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
        QDir(sdb()).removeRecursively();
        QDir().mkpath(sdb());
        vRun(m_clAryBindings, m_clAryRows, clCase.fSdb, clCase.fJs);
        EXPECT_EQ(clStrAryFiles(), clCase.clStrAryFiles) << clCase.fSdb << clCase.fJs;
    }
    // Amounts keep only their digits, in the library as in the SDB files.
    const char acPreis[] = "qkDB7_2=\"123450\xA0" "12\xA0x\\\\y\xA0Preis\xA0" "3\".split(\"\xA0\");";
    vRun(m_clAryBindings, m_clAryRows, true, true);
    EXPECT_EQ(readFile(sdbFile("qkDB7_2.js")), QByteArray(acPreis, sizeof acPreis - 1));
    const SDBTestReader::STable clTable = SDBTestReader::clRead(sdb(), 7);
    ASSERT_EQ(clTable.clAryFields.size(), 2);
    EXPECT_EQ(clTable.clAryFields[0].clAryValues, QList<QByteArray>({"M\xFCller", "Meier", "Schulz"}));
    EXPECT_EQ(clTable.clAryFields[1].clAryValues, QList<QByteArray>({"123450", "12", "x\\y"}));
    EXPECT_EQ(clTable.clAryFields[1].iType, 3);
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
    for (qsizetype i = 0; i < clStrAryFirst.size(); ++i)
        EXPECT_EQ(inode(sdbFile(clStrAryFirst[i])), clAryInodes[i]) << clStrAryFirst[i].toStdString();
}

TEST_F(CDataFileGenerationTest, RemovedBindingsAndRecordCountChanges)
{
    vRun(m_clAryBindings, m_clAryRows, true, true);
    // The binding at position 2 is gone, and there is one record less.
    vRun({m_clAryBindings[0]}, m_clAryRows.mid(0, 2), true, true);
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

    struct SLimit {
        long lLimit;
        bool fValid;
        quint16 wExpected;
    };
    for (const SLimit& clCase : {SLimit{10, true, 10}, SLimit{10, false, 64000}, SLimit{70000, true, 64000},
                                 SLimit{-5, true, 0}})
        EXPECT_EQ(CDataFileGeneration::wRecordLimit(clCase.lLimit, clCase.fValid), clCase.wExpected) << clCase.lLimit;
    struct SBlock {
        long lUnits;
        quint16 wBytes;
    };
    for (const SBlock& clCase : {SBlock{0, 0}, SBlock{1, 1024}, SBlock{63, 64512}, SBlock{64, 65535},
                                 SBlock{1000, 65535}, SBlock{-1, 0}})
        EXPECT_EQ(CDataFileGeneration::wBlockSizeBytes(clCase.lUnits), clCase.wBytes) << clCase.lUnits;
}

TEST_F(CDataFileGenerationTest, CancelledCommitLeavesThePublishedFiles)
{
    vRun(m_clAryBindings, m_clAryRows, true, false);
    const QStringList clStrAryBefore = clStrAryFiles();
    const QByteArray baInfo = readFile(sdbFile("qkDB7_inf.sdb"));
    // A folder where a library goes: the commit cannot write it.
    QDir().mkpath(sdbFile("qkDB7_2.js"));
    CScriptedInteraction clAnswers;
    clAnswers.vQueueAnswer(IDRETRY);
    clAnswers.vQueueAnswer(IDCANCEL);
    try {
        vRun(m_clAryBindings, m_clAryRows.mid(0, 1), true, true);
        ADD_FAILURE() << "no error";
    } catch (const CKestrumException& clError) {
        EXPECT_EQ(clError.cStrGetMessage(), "Fehler beim Aktualisieren der Statischen Datenbank");
        EXPECT_TRUE(clError.cStrGetFullText().contains("Dateioperationen gescheitert"));
    }
    EXPECT_EQ(clAnswers.m_aclReports.size(), 2);
    QStringList clStrAryExpected = clStrAryBefore + QStringList({"qkDB7_2.js"});
    clStrAryExpected.sort();
    EXPECT_EQ(clStrAryFiles(), clStrAryExpected);
    EXPECT_EQ(readFile(sdbFile("qkDB7_inf.sdb")), baInfo);
}

} // namespace
