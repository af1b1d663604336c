// Repair and compaction: a sound file is left alone, a damaged one is never
// written to and what can be read of it lands in a new file; compaction
// writes a new file and refuses to overwrite one; the backup copies a live
// database, its write-ahead log included.
#include "DaoFixture.h"

#include "Platform/Dao/CDaoException.h"
#include "Platform/Dao/DaoFileMaintenance.h"

#include <QFile>

#include <gtest/gtest.h>

class DaoFileMaintenanceTest : public DaoFixture {
protected:
    // Fills KUNDE with enough rows to span many pages and closes the file.
    void vFillAndClose()
    {
        m_clWorkspace.BeginTrans();
        for (int i = 0; i < 3000; ++i)
            m_clDatabase.Execute(QStringLiteral("INSERT INTO KUNDE (Name, Notiz) VALUES ('Kunde %1', '%2')").arg(QString::number(i), QString(60, QLatin1Char('n'))));
        m_clWorkspace.CommitTrans();
        m_clDatabase.Close();
    }
};

TEST_F(DaoFileMaintenanceTest, ASoundFileIsLeftAloneAndCompactsIntoANewFile)
{
    vFillAndClose();
    const QByteArray baBefore = readFile(m_clStrPath);
    CDaoWorkspace::RepairDatabase(m_clStrPath);
    EXPECT_EQ(readFile(m_clStrPath), baBefore);
    EXPECT_FALSE(QFile::exists(m_clStrPath + QStringLiteral(".wiederhergestellt")));

    const QString clStrCopy = m_clStrPath + QStringLiteral(".bak");
    CDaoWorkspace::CompactDatabase(m_clStrPath, clStrCopy, QString::fromLatin1(dbLangGeneral), 0);
    EXPECT_EQ(readFile(m_clStrPath), baBefore);
    CDaoDatabase clCopy(&m_clWorkspace);
    clCopy.Open(clStrCopy);
    CDaoRecordset clSet(&clCopy);
    clSet.Open(dbOpenSnapshot, QStringLiteral("SELECT Count(*) FROM KUNDE"));
    EXPECT_EQ(clSet.GetFieldValue(0).lVal, 3003);
    clSet.Close();
    clCopy.Close();

    // A copy left over from an earlier run is not overwritten.
    const QByteArray baCopy = readFile(clStrCopy);
    try {
        CDaoWorkspace::CompactDatabase(m_clStrPath, clStrCopy);
        FAIL() << "compacted over an existing file";
    } catch (const CDaoException& e) {
        EXPECT_EQ(e.lGetErrorCode(), 3204);
    }
    EXPECT_EQ(readFile(clStrCopy), baCopy);
}

TEST_F(DaoFileMaintenanceTest, ADamagedFileIsNeverWrittenAndWhatCanBeReadIsSaved)
{
    vFillAndClose();
    QByteArray baDamaged = readFile(m_clStrPath);
    const qsizetype iPage = 4096;
    ASSERT_GT(baDamaged.size(), 40 * iPage);
    // Garbage over a page in the middle of the customer rows.
    const qsizetype iOffset = (baDamaged.size() / iPage / 2) * iPage;
    for (qsizetype i = 0; i < iPage; ++i)
        baDamaged[iOffset + i] = static_cast<char>(0xA5);
    writeFile(QStringLiteral("Kestrum.mdb"), baDamaged);

    try {
        CDaoWorkspace::RepairDatabase(m_clStrPath);
        FAIL() << "the damage went unnoticed";
    } catch (const CDaoException& e) {
        EXPECT_EQ(e.lGetErrorCode(), 3049);
        EXPECT_TRUE(e.cStrGetErrorMessage().contains(QStringLiteral("Kestrum.mdb.wiederhergestellt"))) << e.cStrGetErrorMessage().toStdString();
    }
    EXPECT_EQ(readFile(m_clStrPath), baDamaged);

    CDaoDatabase clRecovered(&m_clWorkspace);
    clRecovered.Open(m_clStrPath + QStringLiteral(".wiederhergestellt"));
    CDaoRecordset clSet(&clRecovered);
    clSet.Open(dbOpenSnapshot, QStringLiteral("SELECT Count(*), Max(ID) FROM KUNDE"));
    const long lRows = clSet.GetFieldValue(0).lVal;
    EXPECT_GT(lRows, 1000);
    EXPECT_LT(lRows, 3003);
    clSet.Close();
    // The catalogue came along: the fields keep their DAO types.
    CDaoFieldInfo clField;
    CDaoRecordset clKunden(&clRecovered);
    clKunden.Open(dbOpenDynaset, QStringLiteral("KUNDE"));
    clKunden.GetFieldInfo(QStringLiteral("Umsatz"), clField);
    EXPECT_EQ(clField.m_nType, dbCurrency);
    // New rows get ids above every old one, the lost ones included.
    clKunden.AddNew();
    clKunden.SetFieldValue(QStringLiteral("Name"), COleVariant(QStringLiteral("Neu")));
    clKunden.Update();
    clKunden.SetBookmark(clKunden.GetLastModifiedBookmark());
    EXPECT_EQ(clKunden.GetFieldValue(QStringLiteral("ID")).lVal, 3004);

    // A second repair does not overwrite the first recovery.
    clKunden.Close();
    clRecovered.Close();
    EXPECT_THROW(CDaoWorkspace::RepairDatabase(m_clStrPath), CDaoException);
    EXPECT_TRUE(QFile::exists(m_clStrPath + QStringLiteral(".wiederhergestellt2")));
}

TEST_F(DaoFileMaintenanceTest, AFileThatIsNoDatabaseIsRefused)
{
    const QString clStrFile = writeFile(QStringLiteral("brief.mdb"), QByteArray("Lieber Kunde,\r\n"));
    try {
        CDaoWorkspace::RepairDatabase(clStrFile);
        FAIL() << "a letter was repaired";
    } catch (const CDaoException& e) {
        EXPECT_EQ(e.lGetErrorCode(), 3343);
    }
    EXPECT_EQ(readFile(clStrFile), QByteArray("Lieber Kunde,\r\n"));
    EXPECT_FALSE(QFile::exists(clStrFile + QStringLiteral(".wiederhergestellt")));
}

TEST_F(DaoFileMaintenanceTest, TheBackupCopiesWhatTheWriteAheadLogHoldsBothWays)
{
    // Databases run with a write-ahead log: the row stays in it while this connection keeps the file open.
    m_clDatabase.Execute(QStringLiteral("INSERT INTO KUNDE (Name) VALUES ('im Protokoll')"));
    ASSERT_TRUE(QFile::exists(m_clStrPath + QStringLiteral("-wal")));
    const QString clStrCopy = m_clStrPath + QStringLiteral("_");
    DaoFileMaintenance::vBackup(m_clStrPath, clStrCopy);
    const auto lCount = [this](const QString& clStrFile, const char* pszWhere) {
        CDaoDatabase clOther(&m_clWorkspace);
        clOther.Open(clStrFile);
        CDaoRecordset clSet(&clOther);
        clSet.Open(dbOpenSnapshot, QStringLiteral("SELECT Count(*) FROM KUNDE WHERE %1").arg(QLatin1String(pszWhere)));
        return clSet.GetFieldValue(0).lVal;
    };
    EXPECT_EQ(lCount(clStrCopy, "Name = 'im Protokoll'"), 1);

    // Back over the live file, which its open connection then reads.
    m_clDatabase.Execute(QStringLiteral("DELETE FROM KUNDE"));
    DaoFileMaintenance::vBackup(clStrCopy, m_clStrPath);
    CDaoRecordset clSet(&m_clDatabase);
    clSet.Open(dbOpenSnapshot, QStringLiteral("SELECT Count(*) FROM KUNDE"));
    EXPECT_EQ(clSet.GetFieldValue(0).lVal, 4);

    // A source that is no database leaves the destination as it was.
    writeFile(QStringLiteral("kaputt.mdb"), "keine Datenbank");
    const QByteArray baCopy = readFile(clStrCopy);
    EXPECT_THROW(DaoFileMaintenance::vBackup(path(QStringLiteral("kaputt.mdb")), clStrCopy), CDaoException);
    EXPECT_EQ(readFile(clStrCopy), baCopy);
}
