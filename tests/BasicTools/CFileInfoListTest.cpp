#include "BasicTools/CFileInfoList.h"

#include "BasicTools/CScriptedInteraction.h"
#include "Exception/CGetLastErrorException.h"
#include "support/TempDirFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

class CFileInfoListTest : public TempDirFixture {
protected:
    QStringList clNames(const CFileInfoList& clList) const
    {
        QStringList clStrAry;
        for (int i = 0; i < clList.iGetCount(); ++i)
            clStrAry << clList.cStrGetPath(i) + QLatin1Char('|') + clList.cStrGetName(i);
        return clStrAry;
    }
    void vSetTime(const QString& clStrFile, const QDateTime& clTime) const
    {
        QFile clFile(path(clStrFile));
        ASSERT_TRUE(clFile.open(QIODevice::ReadWrite));
        ASSERT_TRUE(clFile.setFileTime(clTime, QFileDevice::FileModificationTime));
    }
};

} // namespace

TEST_F(CFileInfoListTest, CollectsEachNameOnceReportsMissingFoldersAndPutsOneFirst)
{
    CScriptedInteraction clUser;
    writeFile("Container/b.txt", "bb");
    writeFile("Container/_update.inf", "x");
    writeFile("Container/Lib.dll.gz", "12345");
    writeFile("Container/Leer.txt", "");
    writeFile("SharedDll/B.TXT", "other");
    writeFile("SharedDll/a.tmp", "temp");
    writeFile("SharedDll/Start.exe", "s");
    QDir().mkpath(path("Container/Unterordner"));
    vSetTime("Container/b.txt", QDateTime(QDate(2024, 2, 29), QTime(13, 5, 9)));

    CFileInfoList clList;
    clList.vSetFolders({".\\", "..\\Fehlt", "..\\SharedDLL"});
    const QStringList clExclusions = {"*.TMP"};
    QStringList clProgress;
    QString clStrLog;
    clList.vCollectFiles(path("Container"), &clExclusions, "start.EXE", [&](const QString& s) { clProgress << s; }, &clStrLog);

    // Names sort without case; the file put first changes places with entry 0.
    EXPECT_EQ(clNames(clList), QStringList({"..\\SharedDLL|Start.exe", ".\\|Leer.txt", ".\\|Lib.dll.gz", ".\\|b.txt"}));
    EXPECT_EQ(clStrLog, "\t" + path("Container/_update.inf") + "\r\n\t" + path("SharedDll/B.TXT") + "\r\n");
    EXPECT_EQ(clProgress.first(), "Erfasse " + path("Container/_update.inf"));
    EXPECT_EQ(clProgress.last(), "Erstellung des Updates beendet (2 doppelte Dateien ignoriert).");

    const int iB = clList.iFindName("B.txt");
    ASSERT_GE(iB, 0);
    EXPECT_EQ(clList.cStrGetDate(iB), "20240229130509");
    EXPECT_EQ(clList.cStrGetVersion(iB), "!unknown!");
    EXPECT_EQ(clList.dwGetSize(iB), 2u);
    const int iGz = clList.iFindName("LIB.DLL.GZ");
    EXPECT_EQ(clList.dwGetSize(iGz), 0u);
    EXPECT_EQ(clList.dwGetComprSize(iGz), 5u);
    EXPECT_EQ(clList.iFindName("nichts"), -1);
    // The folder that is not there is reported once, and the next one is still collected.
    ASSERT_EQ(clUser.m_aclReports.size(), 1);
    EXPECT_TRUE(clUser.m_aclReports.first().clStrText.startsWith(QStringLiteral("Unerwartetes Ereignis:\r\nfFileFound ")))
        << clUser.m_aclReports.first().clStrText.toStdString();
}

TEST_F(CFileInfoListTest, ExclusionPatternsAreExpressionsAndOneThatIsNoneStopsTheCollection)
{
    for (const char* pszName : {"a.txt", "b.txt", "c.txt", "ab.log"})
        writeFile(QStringLiteral("Container/") + QLatin1String(pszName), "x");
    CFileInfoList clList;
    clList.vSetFolders({".\\"});
    const QStringList clRanges = {"[ab].TXT", "(A|B)+.LOG"};
    clList.vCollectFiles(path("Container"), &clRanges);
    EXPECT_EQ(clNames(clList), QStringList({".\\|c.txt"}));

    const QStringList clBroken = {"*.TXT", "C++*"};
    try {
        clList.vCollectFiles(path("Container"), &clBroken);
        ADD_FAILURE() << "collected with a pattern that is no expression";
    } catch (const CPellmoorException& e) {
        EXPECT_EQ(e.cStrGetMessage(), QStringLiteral("Das Ausschlussmuster \"C++*\" ist kein gültiger regulärer Ausdruck."));
    }
}

TEST_F(CFileInfoListTest, ProgramFoldersKeepTheirSpellingAndAreFoundWithoutCase)
{
    CScriptedInteraction clUser;
    writeFile("Container/Pellmoor", "p");
    writeFile("SharedDll/libDB.so", "d");
    writeFile("hilfe/image/Bild.gif", "g");
    QDir().mkpath(path("Applikationen/Manager"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(BORVANE_DB_LIBRARY), path("Applikationen/Manager/Versioniert.so")));
    CFileInfoList clList;
    clList.vSetProgramFolders();
    clList.vCollectFiles(path("Container"));
    EXPECT_EQ(clNames(clList), QStringList({".\\|Pellmoor", "..\\SharedDLL|libDB.so", "..\\Applikationen\\Manager|Versioniert.so",
                                            "..\\Hilfe\\image|Bild.gif"}));
    EXPECT_EQ(clList.cStrGetVersion(2), "2.0.0.0") << "the fixed file version with points (the data model's own)";
    // KnotenHandler, BrowserFileListIcons and TEMP are not there.
    EXPECT_EQ(clUser.m_aclReports.size(), 3);
}

TEST_F(CFileInfoListTest, WritesTheListFormatAndLeavesStaleSections)
{
    writeFile("Container/a.dll", "aaa");
    writeFile("Container/b.gz", "bbbb");
    vSetTime("Container/a.dll", QDateTime(QDate(2001, 12, 31), QTime(23, 59, 58)));
    vSetTime("Container/b.gz", QDateTime(QDate(2002, 1, 2), QTime(3, 4, 5)));
    const QString clStrInf = writeFile("_UPDATE.INF", "[FileInfo2]\r\nName=alt\r\n[FileInfo3]\r\nName=alt\r\n");
    CFileInfoList clList;
    clList.vSetFolders({"..\\Container"});
    clList.vCollectFiles(path("Container"));
    clList.vSetListVersion(7);
    const QString clStrDate = QStringLiteral("20030405060708");
    clList.vWriteInf(clStrInf, &clStrDate);
    EXPECT_EQ(readFile(clStrInf), QByteArray("[FileInfo2]\r\nName=alt\r\n[FileInfo3]\r\nName=alt\r\n"
                                             "[UpdateInfo]\r\nVersion=7\r\nDateiAnzahl=2\r\nDatum=20030405060708\r\n"
                                             "UpdateExeVersion=2.0.0.0\r\nShuttlerDllVersion=2.0.0.0\r\n"
                                             "[FileInfo0]\r\nPfad=..\\Container\r\nName=a.dll\r\nVersion=!unknown!\r\n"
                                             "Datum=20011231235958\r\nGroesse=3\r\nComprGroesse=0\r\n"
                                             "[FileInfo1]\r\nPfad=..\\Container\r\nName=b.gz\r\nVersion=!unknown!\r\n"
                                             "Datum=20020102030405\r\nGroesse=0\r\nComprGroesse=4\r\n"));

    CFileInfoList clRead;
    QString clStrError;
    ASSERT_TRUE(clRead.fReadInf(clStrInf, clStrError)) << clStrError.toStdString();
    EXPECT_EQ(clNames(clRead), clNames(clList));
    EXPECT_EQ(clRead.iGetListVersion(), 7u);
    EXPECT_EQ(clRead.cStrGetListDate(), clStrDate);
    EXPECT_EQ(clRead.dwGetComprSize(1), 4u);
    QDateTime clDate;
    ASSERT_TRUE(fReadInfDate(clStrInf, clDate));
    EXPECT_EQ(clDate, QDateTime(QDate(2003, 4, 5), QTime(6, 7, 8)));

    // A list that cannot be written is the system error naming the file.
    QDir().mkpath(path("Ordner"));
    try {
        clList.vWriteInf(path("Ordner"));
        ADD_FAILURE() << "no error";
    } catch (const CGetLastErrorException& e) {
        EXPECT_TRUE(e.cStrGetFullText().contains(path("Ordner"))) << e.cStrGetFullText().toStdString();
    }
}

TEST_F(CFileInfoListTest, ADamagedOrHostileListGivesTheReadErrorAndIsNotUsed)
{
    const QByteArray baHead = "[UpdateInfo]\r\nVersion=1\r\nDatum=20200101000000\r\n";
    const QByteArray baEntry0 = "[FileInfo0]\r\nPfad=..\\Hilfe\r\nName=a.htm\r\nVersion=1.0.0.0\r\nDatum=1\r\nGroesse=5\r\n";
    struct Case {
        QByteArray baText;
        const char* pszSection;   // null: reads
        const char* pszKey;
    };
    const Case aCases[] = {
        {baHead + "DateiAnzahl=1\r\n" + baEntry0, nullptr, nullptr},   // ComprGroesse may be missing
        {baHead + "DateiAnzahl=0\r\n", nullptr, nullptr},
        {baHead + "DateiAnzahl=2\r\n" + baEntry0 + "[FileInfo1]\r\nPfad=.\\\r\nName=b\r\nVersion=!unknown!\r\nDatum=1\r\n",
         "FileInfo1", "Groesse"},
        {baHead, "UpdateInfo", "DateiAnzahl"},
        {baHead + "DateiAnzahl=-1\r\n", "UpdateInfo", "DateiAnzahl"},
        {baHead + "DateiAnzahl=2000000000\r\n" + baEntry0, "FileInfo1", "Pfad"},
        {"[UpdateInfo]\r\nDateiAnzahl=0\r\nDatum=1\r\n", "UpdateInfo", "Version"},
        {baHead + "DateiAnzahl=1\r\n[FileInfo0]\r\nPfad=!illegal!\r\n", "FileInfo0", "Pfad"},
    };
    for (const Case& c : aCases) {
        const QString clStrInf = writeFile("_UPDATE.INF", c.baText);
        CFileInfoList clList;
        QString clStrError;
        const bool fRead = clList.fReadInf(clStrInf, clStrError);
        EXPECT_EQ(fRead, c.pszSection == nullptr) << c.baText.constData();
        if (c.pszSection) {
            EXPECT_EQ(clStrError, QStringLiteral("Fehler beim Lesen eines Schlüssels aus einer .INF-Datei :\r\nSektion : \t\"%1\"\r\n"
                                                 "Schlüssel :\t\"%2\"").arg(c.pszSection, c.pszKey));
            EXPECT_EQ(clList.iGetCount(), 0);
        }
    }

    struct Place {
        const char* pszPfad;
        const char* pszName;
        const char* pszBadKey;   // null: accepted
    };
    const Place aPlaces[] = {
        {".\\", "a.htm", nullptr}, {"..\\Hilfe\\image", "a.htm", nullptr}, {"Hilfe", "a..b", nullptr},
        {"..\\..\\etc", "a", "Pfad"}, {"Hilfe\\..\\..", "a", "Pfad"}, {"/etc", "a", "Pfad"}, {"\\Windows", "a", "Pfad"},
        {"C:\\x", "a", "Pfad"}, {".\\", "..", "Name"}, {".\\", "a/b", "Name"}, {".\\", "a\\b", "Name"}, {".\\", "c:a", "Name"},
    };
    for (const Place& c : aPlaces) {
        const QString clStrInf = writeFile("_UPDATE.INF", baHead + "DateiAnzahl=1\r\n[FileInfo0]\r\nPfad=" + c.pszPfad + "\r\nName="
                                                              + c.pszName + "\r\nVersion=1\r\nDatum=1\r\nGroesse=1\r\n");
        CFileInfoList clList;
        QString clStrError;
        EXPECT_EQ(clList.fReadInf(clStrInf, clStrError), c.pszBadKey == nullptr) << c.pszPfad << " " << c.pszName;
        if (c.pszBadKey) {
            EXPECT_TRUE(clStrError.endsWith(QStringLiteral("\"FileInfo0\"\r\nSchlüssel :\t\"%1\"").arg(c.pszBadKey)));
        }
    }
}

TEST_F(CFileInfoListTest, ComparingKeepsWhatIsNewNewerOrChanged)
{
    // Name, Pfad, Version, Datum, Groesse, ComprGroesse of this list and of the other, and whether the entry stays.
    struct Case {
        const char* pszName;
        const char* pszVersion;
        const char* pszDate;
        int iSize;
        const char* pszOtherPfad;
        const char* pszOtherVersion;
        const char* pszOtherDate;
        int iOtherSize;
        bool fKept;
    };
    const Case aCases[] = {
        {"a.dll", "1.0.0.5", "1", 10, ".\\", "1.0.0.12", "1", 99, false},   // older
        {"b.dll", "1.0.0.5", "1", 10, ".\\", "1.0.0.5", "1", 10, false},    // the same
        {"c.dll", "1.0.0.5", "1", 10, ".\\", "1.0.0.5", "1", 11, true},     // the same version, changed
        {"d.dll", "1.0.1.0", "1", 10, ".\\", "1.0.0.9", "1", 10, true},     // newer
        {"e.dll", "1.0.0.0", "1", 10, "..\\Hilfe", "1.0.0.0", "1", 10, true}, // elsewhere
        {"f.txt", "!unknown!", "20200101000000", 10, ".\\", "!unknown!", "20200101000000", 10, false},
        {"g.txt", "!unknown!", "20200101000001", 10, ".\\", "!unknown!", "20200101000000", 10, true},
        {"h.txt", "!unknown!", "20200101000000", 10, ".\\", "!unknown!", "20210101000000", 11, true},
        {"i.js.gz", "!unknown!", "1", 10, ".\\", "!unknown!", "1", 10, false},  // compressed sizes on both sides
        {"j.js.gz", "!unknown!", "1", 10, ".\\", "!unknown!", "1", 12, true},
        {"K.DLL", "1.0", "1", 10, ".\\", "1.0", "1", 10, false},           // names without case
    };
    QByteArray baThis = "[UpdateInfo]\r\nVersion=1\r\nDatum=1\r\nDateiAnzahl=" + QByteArray::number(int(std::size(aCases))) + "\r\n";
    QByteArray baOther = baThis + "[FileInfo11]\r\nPfad=.\\\r\nName=neu.dll\r\nVersion=1\r\nDatum=1\r\nGroesse=1\r\n";
    baOther.replace("DateiAnzahl=11", "DateiAnzahl=12");
    for (int i = 0; i < int(std::size(aCases)); ++i) {
        const Case& c = aCases[i];
        const bool fGz = CFileInfoList::fIsGzipName(c.pszName);
        auto baEntry = [&](const char* pszPfad, const char* pszName, const char* pszVersion, const char* pszDate, int iSize) {
            return "[FileInfo" + QByteArray::number(i) + "]\r\nPfad=" + pszPfad + "\r\nName=" + pszName + "\r\nVersion=" + pszVersion
                + "\r\nDatum=" + pszDate + "\r\nGroesse=" + QByteArray::number(fGz ? 0 : iSize)
                + "\r\nComprGroesse=" + QByteArray::number(fGz ? iSize : 0) + "\r\n";
        };
        baThis += baEntry(".\\", c.pszName, c.pszVersion, c.pszDate, c.iSize);
        baOther += baEntry(c.pszOtherPfad, QByteArray(c.pszName).toLower().constData(), c.pszOtherVersion, c.pszOtherDate, c.iOtherSize);
    }
    CFileInfoList clThis, clOther;
    QString clStrError;
    ASSERT_TRUE(clThis.fReadInf(writeFile("this.inf", baThis), clStrError)) << clStrError.toStdString();
    ASSERT_TRUE(clOther.fReadInf(writeFile("other.inf", baOther), clStrError)) << clStrError.toStdString();
    clThis.vCompareWith(clOther);
    QStringList clKept;
    for (const Case& c : aCases)
        if (c.fKept)
            clKept << QStringLiteral(".\\|") + c.pszName;
    EXPECT_EQ(clNames(clThis), clKept);
}

TEST(CFileInfoListNames, GzipNamesAndStamps)
{
    const std::pair<const char*, bool> aNames[] = {{"LIB.DLL.GZ", true}, {".gz", false}, {"X.GZIP", false}, {"a.Gz", true}, {"gz", false}};
    for (const auto& [pszName, fGzip] : aNames)
        EXPECT_EQ(CFileInfoList::fIsGzipName(pszName), fGzip) << pszName;
    EXPECT_EQ(cOleDateTimeFromStamp(QString()), QDateTime(QDate(1900, 1, 1), QTime(0, 0)));
    const QDateTime clTime(QDate(1999, 12, 31), QTime(23, 59, 59));
    EXPECT_EQ(cStrFromOleDateTime(clTime), "19991231235959");
    EXPECT_EQ(cOleDateTimeFromStamp("19991231235959"), clTime);
}
