// Backups, the rollback list and the repair of a broken copy, the gzip copy
// orders and the size check of unpacked files, on real temporary folders.
#include "Controls/Shuttler/CFileToShuttler.h"

#include "BasicTools/CFileInfoList.h"
#include "BasicTools/CGZipFile.h"
#include "CShuttlerSourceFixture.h"
#include "GzipTestData.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// Unpacks a whole file into memory, block by block, until Read returns 0 at the end.
QByteArray baGunzip(const QString& clStrFile)
{
    CGZipFile clFile(clStrFile, CFile::modeRead | CFile::typeBinary);
    QByteArray baData;
    char acBuffer[4096];
    while (const unsigned uRead = clFile.Read(acBuffer, sizeof acBuffer))
        baData.append(acBuffer, int(uRead));
    return baData;
}

// Adds existing destination files with a known old date to the listed source tree, so that a test
// can tell a restored file from a copied one, whose entry is dated 2005.
class CShuttlerBackupTest : public CShuttlerSourceFixture {
protected:
    void vSetOld(const QString& clStrName, const QByteArray& baContent)
    {
        // The content goes first and the date last, because writing would set the modification
        // time to now. QFile sets a file time only on an open file.
        writeFile("Ziel/" + clStrName, baContent);
        QFile clFile(path("Ziel/" + clStrName));
        ASSERT_TRUE(clFile.open(QIODevice::ReadWrite));
        ASSERT_TRUE(clFile.setFileTime(m_clOldTime, QFileDevice::FileModificationTime));
    }
    // Hides the base method of the same name and fixes title and range; -1, -1 takes the whole
    // list.
    bool fCopy(CShuttler& clCopier, std::unique_ptr<CKestrumException>* ppclError = nullptr)
    {
        return CShuttlerSourceFixture::fCopy(clCopier, "Entpacke Dateien des Online-Updates", -1, -1, ppclError);
    }

    const QDateTime m_clOldTime{QDate(2001, 2, 3), QTime(4, 5, 6)};
};

} // namespace

// Runs one copier through copy, rollback list and repair. The same object has to serve all three,
// as the later calls work from what its copy replaced and added.
TEST_F(CShuttlerBackupTest, BackupsListTheReplacedFilesAndTheRepairPutsThemBackAndRemovesTheAdded)
{
    vAddSource("Container", "alt.dll", "neue Bibliothek");
    vAddSource("Hilfe", "seite.htm", "neue Seite");
    vAddSource("Container", "neu.so", "ganz neu");
    vSetOld("Container/alt.dll", "alte Bibliothek");
    vSetOld("Hilfe/seite.htm", "alte Seite");
    QDir().mkpath(path("Backup"));
    // An unusual mode, with execution for the user and reading for the group, so that a file
    // created with default rights would not match by chance.
    const auto ePermissions = QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser | QFileDevice::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(path("Ziel/Container/alt.dll"), ePermissions));
    // A reader of the old file (a process that has the library mapped) keeps its copy.
    QFile clReader(path("Ziel/Container/alt.dll"));
    // Opened before the copy but read only after it: the old text can still come out only if the
    // new file takes over the name and the old file's content is not overwritten.
    ASSERT_TRUE(clReader.open(QIODevice::ReadOnly));

    CFileToShuttler clCopier(&m_clList);
    clCopier.vSetBackupPath(path("Backup"), true);
    ASSERT_TRUE(fCopy(clCopier));
    EXPECT_EQ(clReader.readAll(), "alte Bibliothek");
    EXPECT_EQ(readFile(path("Ziel/Container/alt.dll")), "neue Bibliothek");
    // The mask keeps the user, group and other bits and drops the owner bits, which Qt reports in
    // addition and which were not part of the value set.
    EXPECT_EQ(QFile::permissions(path("Ziel/Container/alt.dll")) & 0x0FFF, ePermissions & 0x0FFF) << "the replaced file keeps its mode";
    EXPECT_EQ(readFile(path("Ziel/Container/neu.so")), "ganz neu");
    EXPECT_EQ(readFile(path("Ziel/Hilfe/seite.htm")), "neue Seite");
    // The backups lie directly in the backup folder, without the entry's own folder: the one from
    // Hilfe is Backup/seite.htm.
    EXPECT_EQ(readFile(path("Backup/alt.dll")), "alte Bibliothek");
    EXPECT_EQ(QFileInfo(path("Backup/seite.htm")).lastModified(), m_clOldTime);
    // Nothing was replaced under this name, so there is nothing to back up; the repair has to know
    // the file as an added one.
    EXPECT_FALSE(QFile::exists(path("Backup/neu.so")));

    // The rollback list names what was replaced, in the replaced state.
    clCopier.vWriteRollbackInfo(path("Backup/_rollback.inf"), 7, "20010203040506");
    CFileInfoList clRollback;
    QString clStrError;
    ASSERT_TRUE(clRollback.fReadInf(path("Backup/_rollback.inf"), clStrError)) << clStrError.toStdString();
    EXPECT_EQ(clRollback.iGetListVersion(), 7u);
    EXPECT_EQ(clRollback.cStrGetListDate(), "20010203040506");
    // Three files were copied but only two replaced; neu.so is absent from the list.
    ASSERT_EQ(clRollback.iGetCount(), 2);
    EXPECT_EQ(clRollback.cStrGetName(0), "alt.dll");
    EXPECT_EQ(clRollback.cStrGetPath(1), "..\\Hilfe");
    // "alte Seite" has 10 bytes; the new page would have 10 as well, so it is the date in the next
    // check that tells the old state from the new.
    EXPECT_EQ(clRollback.dwGetSize(1), 10u);
    EXPECT_EQ(clRollback.cStrGetDate(1), "20010203040506");

    std::unique_ptr<CKestrumException> pclError;
    // Any value but 0 means success. The message reads the error only if there is one, since a
    // successful repair leaves the pointer empty.
    EXPECT_NE(clCopier.fFixBrokenCopying(&pclError), 0) << (pclError ? pclError->cStrGetFullText().toStdString() : "");
    EXPECT_EQ(readFile(path("Ziel/Container/alt.dll")), "alte Bibliothek");
    EXPECT_EQ(readFile(path("Ziel/Hilfe/seite.htm")), "alte Seite");
    EXPECT_EQ(QFileInfo(path("Ziel/Hilfe/seite.htm")).lastModified(), m_clOldTime);
    EXPECT_FALSE(QFile::exists(path("Ziel/Container/neu.so"))) << "a file new in the copy goes again";
}

TEST_F(CShuttlerBackupTest, TheRepairGoesOnAfterAMissingBackupAndNamesIt)
{
    vAddSource("Container", "a.dll", "neu a");
    vAddSource("Container", "b.dll", "neu b");
    vSetOld("Container/a.dll", "alt a");
    vSetOld("Container/b.dll", "alt b");
    CFileToShuttler clCopier(&m_clList);
    clCopier.vSetBackupPath(path("Backup"), true);
    QDir().mkpath(path("Backup"));
    ASSERT_TRUE(fCopy(clCopier));
    // Taking one backup away after a good copy makes just this file impossible to restore.
    QFile::remove(path("Backup/a.dll"));
    std::unique_ptr<CKestrumException> pclError;
    // The result is 0 although b.dll is put back below: one failure decides the result but does
    // not stop the work on the other file.
    EXPECT_EQ(clCopier.fFixBrokenCopying(&pclError), 0);
    ASSERT_TRUE(pclError);
    const QString clStrText = pclError->cStrGetFullText();
    EXPECT_TRUE(clStrText.startsWith("Folgende Fehler traten während der Reperatur eines fehlerhaften Kopiervorgangs auf:\r\n"))
        << clStrText.toStdString();
    EXPECT_TRUE(clStrText.contains("a.dll")) << clStrText.toStdString();
    EXPECT_EQ(readFile(path("Ziel/Container/b.dll")), "alt b");

    // Without backups there is nothing to repair.
    CFileToShuttler clPlain(&m_clList);
    // pclError still holds the error of the repair above, so the check after this call also shows
    // that a successful call clears it.
    EXPECT_NE(clPlain.fFixBrokenCopying(&pclError), 0);
    EXPECT_FALSE(pclError);
}

TEST_F(CShuttlerBackupTest, TheGzipOrdersPackUnpackAndRemoveTheSource)
{
    const QByteArray baData = QByteArray("Daten einer Bibliothek ").repeated(2000);
    // One row for each copy order and state of the source; the destination's name gains ".gz" when
    // packing and has none after unpacking.
    struct Case {
        E_CopyOrder eOrder;
        bool fGzBeside;          // the source lies as "<name>.gz" beside "<name>"
        const char* pszWritten;  // the destination's name
        bool fWrittenPacked;
        bool fSourceKept;
    };
    const Case aCases[] = {
        {CO_Compress, false, "b.dll.gz", true, true},
        {CO_FromGz, true, "b.dll", false, true},
        {CO_FromGz, false, "b.dll", false, true},   // not compressed: passes unchanged
        {CO_FromGzDelete, true, "b.dll", false, false},
    };
    for (const Case& c : aCases) {
        // Each row starts from empty trees and an empty list. A file left by the row before could
        // otherwise pass for a result of this one, and the list would name b.dll twice.
        QDir(path("Quelle")).removeRecursively();
        QDir(path("Ziel")).removeRecursively();
        QDir().mkpath(path("Ziel/Container"));
        m_clList.vClear();
        vAddSource("Container", "b.dll", baData);
        // The list entry keeps the name b.dll while only b.dll.gz remains on disk, so the copier
        // has to find the packed form by itself.
        if (c.fGzBeside) {
            writeFile("Quelle/Container/b.dll.gz", baGzip(baData));
            QFile::remove(path("Quelle/Container/b.dll"));
        }
        CFileToShuttler clCopier(&m_clList);
        clCopier.vSetCopyOrder(c.eOrder);
        ASSERT_TRUE(fCopy(clCopier)) << c.eOrder;
        const QString clStrWritten = path(QStringLiteral("Ziel/Container/") + c.pszWritten);
        // A packed result is compared after unpacking, because the packed bytes for the same data
        // depend on the packer and its settings.
        EXPECT_EQ(c.fWrittenPacked ? baGunzip(clStrWritten) : readFile(clStrWritten), baData) << c.eOrder;
        if (c.fWrittenPacked) {
            // 2000 repeats of one short text shrink well, so a smaller file shows that packing
            // took place.
            EXPECT_LT(QFileInfo(clStrWritten).size(), baData.size());
        }
        // Only CO_FromGzDelete removes its source, and what it removes is the packed file it read.
        const QString clStrSource = path(c.fGzBeside ? "Quelle/Container/b.dll.gz" : "Quelle/Container/b.dll");
        EXPECT_EQ(QFile::exists(clStrSource), c.fSourceKept) << c.eOrder;
    }
}

TEST_F(CShuttlerBackupTest, AnUnpackedFileMustHoldItsListedSize)
{
    const QByteArray baData(100000, 'x');
    struct Case {
        // The listed size is 100000; the packed file then holds 100000, 100001 or 99999 bytes, so
        // a difference of one byte either way must be noticed.
        int iExtra;   // bytes the packed file holds beyond the listed size
        bool fOk;
    };
    for (const Case& c : {Case{0, true}, Case{1, false}, Case{-1, false}}) {
        QDir(path("Quelle")).removeRecursively();
        m_clList.vClear();
        vAddSource("Container", "c.so", baData);
        // c.so with the right size stays beside the packed file. The rows with a wrong size can
        // fail only because the ".gz" form is the one that is read.
        writeFile("Quelle/Container/c.so.gz", baGzip(QByteArray(baData.size() + c.iExtra, 'x')));
        vSetOld("Container/c.so", "bisher");
        CFileToShuttler clCopier(&m_clList);
        clCopier.vSetCopyOrder(CO_FromGz);
        clCopier.vSetCheckSizes(true);
        std::unique_ptr<CKestrumException> pclError;
        EXPECT_EQ(fCopy(clCopier, &pclError), c.fOk) << c.iExtra;
        // After a failed check the destination still holds its former content, so the size has to
        // be settled before the new file takes the name.
        EXPECT_EQ(readFile(path("Ziel/Container/c.so")), c.fOk ? baData : QByteArray("bisher")) << c.iExtra;
        if (!c.fOk) {
            ASSERT_TRUE(pclError);
            EXPECT_TRUE(pclError->cStrGetFullText().contains("Größe")) << pclError->cStrGetFullText().toStdString();
        }
        EXPECT_EQ(QDir(path("Ziel/Container")).entryList(QDir::Files), QStringList{"c.so"}) << "no temporary file stays";
    }
}
