// Plain files: found free of data-view calls once, then sent by the kernel
// while they stay unchanged; the bytes are the same either way.
#include "Portwarden/WebServer/CServedFileCache.h"
#include "Portwarden/support/EngineFixture.h"
#include "Portwarden/support/HttpClient.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ctime>

using ::testing::Contains;

namespace {

CServedFileCache::Ident clIdentOf(const QString& clStrPath)
{
    struct stat clStat {};
    EXPECT_EQ(::stat(QFile::encodeName(clStrPath).constData(), &clStat), 0);
    return CServedFileCache::Ident::clFrom(clStat);
}

// The answer without its Date line, which may change between two requests.
QByteArray clWithoutDate(const QByteArray& clAnswer)
{
    const qsizetype iDate = clAnswer.indexOf("\r\nDate: ");
    if (iDate < 0)
        return clAnswer;
    return clAnswer.left(iDate) + clAnswer.mid(clAnswer.indexOf("\r\n", iDate + 2));
}

// The kept content of a plain file; null when the file is not plain or not kept.
const QByteArray* pclKeptBody(const CServedFileCache& clCache, const QString& clStrPath,
                              const CServedFileCache::Ident& clIdent)
{
    const QByteArray* pclBody = nullptr;
    clCache.fIsPlain(clStrPath, clIdent, pclBody);
    return pclBody;
}

// How many open files of this process lead to the path (a deleted one included).
int iOpenFilesOf(const QString& clStrPath)
{
    int iCount = 0;
    const QDir clFds("/proc/self/fd");
    for (const QString& clStrFd : clFds.entryList(QDir::Files | QDir::System)) {
        const QString clStrTarget = QFile::symLinkTarget(clFds.filePath(clStrFd));
        if (clStrTarget == clStrPath || clStrTarget == clStrPath + " (deleted)")
            ++iCount;
    }
    return iCount;
}

QByteArray clPattern(int iSize, int iStep)
{
    QByteArray clData;
    for (int i = 0; i < iSize; ++i)
        clData.append(char('a' + (i * iStep) % 26));
    return clData;
}

} // namespace

class CServedFileCacheTest : public EngineFixture {
protected:
    // Files changed within the last second are not remembered: wait until they have settled.
    static void vLetSettle() { waitFor([] { return false; }, 1200); }
    CServedFileCache& clCache() { return m_pclHandler->clGetFileCache(); }
};

TEST_F(CServedFileCacheTest, APlainFileSentByTheKernelHasTheSameBytes)
{
    QByteArray clBig;
    for (int i = 0; i < 300000; ++i)
        clBig.append(char('a' + (i * 7) % 26));
    const QString clStrBig = writeFile("root/big.bin", clBig);
    const QString clStrSmall = writeFile("root/small.htm", QByteArray(4096, 'h'));
    const QString clStrEmpty = writeFile("root/empty.txt", QByteArray());
    vLetSettle();
    const unsigned uiPort = openPort(clRecord());
    for (const QString& clStrFile : {clStrBig, clStrSmall, clStrEmpty}) {
        const QByteArray clRequest = "GET /" + QFile::encodeName(clStrFile.section('/', -1)) + " HTTP/1.0\r\n\r\n";
        EXPECT_FALSE(clCache().fIsPlain(clStrFile, clIdentOf(clStrFile)));
        const QByteArray clRead = rawRequest(uiPort, {clRequest});
        ASSERT_TRUE(clCache().fIsPlain(clStrFile, clIdentOf(clStrFile))) << clStrFile.toStdString();
        // Small files are kept whole and go out from memory, larger ones from the kernel's file cache.
        const bool fSmall = QFileInfo(clStrFile).size() > 0 && QFileInfo(clStrFile).size() <= CServedFileCache::s_iMaxKeptBody;
        EXPECT_EQ(pclKeptBody(clCache(), clStrFile, clIdentOf(clStrFile)) != nullptr, fSmall) << clStrFile.toStdString();
        const QByteArray clSent = rawRequest(uiPort, {clRequest});
        EXPECT_EQ(clWithoutDate(clSent), clWithoutDate(clRead)) << clStrFile.toStdString();
        EXPECT_TRUE(clSent.endsWith("\r\n\r\n" + readFile(clStrFile))) << clStrFile.toStdString();
    }
    // HEAD answers the same headers and no body either way.
    const QByteArray clHead = rawRequest(uiPort, {"HEAD /big.bin HTTP/1.0\r\n\r\n"});
    EXPECT_TRUE(clHead.contains("\r\nContent-length: 300000\r\n"));
    EXPECT_TRUE(clHead.endsWith("\r\n\r\n"));
}

TEST_F(CServedFileCacheTest, AChangedFileIsScannedAgain)
{
    const QByteArray clPlain = "<html><script>x.show(5);</script></html>";
    QByteArray clWithCall = clPlain;
    clWithCall.replace("show", "init");
    const QString clStrPage = writeFile("root/page.htm", clPlain);
    vLetSettle();
    const unsigned uiPort = openPort(clRecord());
    EXPECT_EQ(runCurl({url(uiPort, "/page.htm")}).clBody(), clPlain);
    ASSERT_TRUE(clCache().fIsPlain(clStrPage, clIdentOf(clStrPage)));
    // Same size, same name: only its times tell the change.
    writeFile("root/page.htm", clWithCall);
    EXPECT_EQ(runCurl({url(uiPort, "/page.htm")}).clBody(), clWithCall);
    EXPECT_THAT(m_clRequester.m_clStrAryEnsured, Contains("qkDB5_inf.sdb"));
    EXPECT_FALSE(clCache().fIsPlain(clStrPage, clIdentOf(clStrPage)));
}

TEST_F(CServedFileCacheTest, AKeptOpenFileIsLetGoWhenItChangesOrIsNotAskedFor)
{
    const QByteArray clFirst = clPattern(300000, 7);
    const QByteArray clSecond = clPattern(300000, 11);
    const QString clStrBig = writeFile("root/big.bin", clFirst);
    vLetSettle();
    const unsigned uiPort = openPort(clRecord());
    // Read through the server once, then sent by the kernel from a file kept open.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(runCurl({url(uiPort, "/big.bin")}).clBody(), clFirst) << i;
    EXPECT_EQ(iOpenFilesOf(clStrBig), 1);
    // Replaced by another file of the same size: the new one is served, not the one kept open.
    const QString clStrNew = writeFile("new.bin", clSecond);
    ASSERT_TRUE(QFile::remove(clStrBig));
    ASSERT_TRUE(QFile::rename(clStrNew, clStrBig));
    EXPECT_EQ(runCurl({url(uiPort, "/big.bin")}).clBody(), clSecond);
    // Deleted, the file kept open goes soon, so that its space is given back.
    ASSERT_TRUE(QFile::remove(clStrBig));
    EXPECT_TRUE(waitFor([&] { return iOpenFilesOf(clStrBig) == 0; }));
}

TEST(CServedFileCache, OnlySettledUnchangedFilesAreRemembered)
{
    timespec tNow {};
    clock_gettime(CLOCK_REALTIME, &tNow);
    CServedFileCache::Ident clOld;
    clOld.uiInode = 42;
    clOld.iSize = 100;
    clOld.tModified = clOld.tChanged = {tNow.tv_sec - 10, 0};
    CServedFileCache::Ident clFresh = clOld;
    clFresh.tChanged = tNow;
    CServedFileCache clCache;
    clCache.vRememberPlain("/site/fresh.htm", clFresh, QByteArray(100, 'f'));
    clCache.vRememberPlain("/site/old.htm", clOld, QByteArray(100, 'o'));
    clCache.vRememberPlain("/site/short.htm", clOld, QByteArray(99, 's'));   // not what the file holds
    EXPECT_FALSE(clCache.fIsPlain("/site/fresh.htm", clFresh));
    EXPECT_EQ(pclKeptBody(clCache, "/site/fresh.htm", clFresh), nullptr);
    EXPECT_TRUE(clCache.fIsPlain("/site/old.htm", clOld));
    ASSERT_NE(pclKeptBody(clCache, "/site/old.htm", clOld), nullptr);
    EXPECT_EQ(*pclKeptBody(clCache, "/site/old.htm", clOld), QByteArray(100, 'o'));
    EXPECT_TRUE(clCache.fIsPlain("/site/short.htm", clOld));
    EXPECT_EQ(pclKeptBody(clCache, "/site/short.htm", clOld), nullptr);
    struct Case {
        const char* pszWhat;
        CServedFileCache::Ident clIdent;
    };
    Case aCases[] = {{"size", clOld}, {"inode", clOld}, {"modified", clOld}, {"changed", clOld}};
    aCases[0].clIdent.iSize = 101;
    aCases[1].clIdent.uiInode = 43;
    aCases[2].clIdent.tModified.tv_nsec = 1;
    aCases[3].clIdent.tChanged.tv_nsec = 1;
    for (const Case& c : aCases) {
        EXPECT_FALSE(clCache.fIsPlain("/site/old.htm", c.clIdent)) << c.pszWhat;
        EXPECT_EQ(pclKeptBody(clCache, "/site/old.htm", c.clIdent), nullptr) << c.pszWhat;
    }
}

TEST(CServedFileCache, AKeptFileHoldsOnlyItsBytesAndTheCapCountsWhatIsHeld)
{
    timespec tNow {};
    clock_gettime(CLOCK_REALTIME, &tNow);
    CServedFileCache::Ident clIdent;
    clIdent.iSize = 1000;
    clIdent.tModified = clIdent.tChanged = {tNow.tv_sec - 10, 0};
    CServedFileCache clCache;
    // Read in a block far larger than the file, as a server reads.
    QByteArray clBlock;
    clBlock.reserve(128 * 1024);
    clBlock.append(QByteArray(1000, 'k'));
    for (int i = 0; i < 4000; ++i) {
        clIdent.uiInode = ino_t(i + 1);
        clCache.vRememberPlain(QStringLiteral("/site/f%1.htm").arg(i), clIdent, clBlock);
        ASSERT_LE(clCache.iGetHeldBytes(), 16 * 1024 * 1024) << i;
    }
    const QByteArray* pclKept = pclKeptBody(clCache, "/site/f3999.htm", clIdent);
    ASSERT_NE(pclKept, nullptr);
    EXPECT_EQ(*pclKept, QByteArray(1000, 'k'));
    EXPECT_LT(pclKept->capacity(), 2000);
    // Each entry counts at least its bytes, and not much more.
    EXPECT_GE(clCache.iGetHeldBytes(), 4000 * 1000);
    EXPECT_LT(clCache.iGetHeldBytes(), 4000 * 2000);
}
