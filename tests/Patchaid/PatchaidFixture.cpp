#include "PatchaidFixture.h"

#include "support/ElfImage.h"

#include "Platform/Dao/CDaoRecordset.h"
#include "Platform/Dao/CDaoTableDef.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <sqlite3.h>

void PatchaidFixture::SetUp()
{
    m_pclDatabase = std::make_unique<CDaoDatabase>(&m_clWorkspace);
    m_pclDatabase->Create(path(QStringLiteral("Kestrum.mdb")));
}

void PatchaidFixture::TearDown()
{
    m_pclDatabase->Close();
    QDir(cStrInstallRoot() + QStringLiteral("/Temp/Update")).removeRecursively();
    QFile::remove(cStrInstallRoot() + QStringLiteral("/SharedDll/libDB.so"));
}

QString PatchaidFixture::cStrInstallRoot() const
{
    return qEnvironmentVariable("BORVANE_INSTALL_ROOT");
}

void PatchaidFixture::vCreateTable(const QString& clStrTable, const QStringList& clStrAryTextFields)
{
    CDaoTableDef clTable(m_pclDatabase.get());
    clTable.Create(clStrTable);
    clTable.CreateField(QStringLiteral("ID"), dbLong, 4, dbAutoIncrField);
    for (const QString& clStrField : clStrAryTextFields) {
        const QString clStrSize = clStrField.section(u':', 1, 1);
        if (clStrSize == QLatin1String("long"))
            clTable.CreateField(clStrField.section(u':', 0, 0), dbLong, 4, dbUpdatableField);
        else if (clStrSize == QLatin1String("date"))
            clTable.CreateField(clStrField.section(u':', 0, 0), dbDate, 8, dbUpdatableField);
        else
            clTable.CreateField(clStrField.section(u':', 0, 0), dbText, clStrSize.toLong(), dbUpdatableField);
    }
    clTable.Append();
}

void PatchaidFixture::vInstallDbLibrary(const QString& clStrVersion) const
{
    const QString clStrFile = cStrInstallRoot() + QStringLiteral("/SharedDll/libDB.so");
    QDir().mkpath(QFileInfo(clStrFile).absolutePath());
    QFile clFile(clStrFile);
    ASSERT_TRUE(clFile.open(QIODevice::WriteOnly));
    clFile.write(ElfImage::baElf(true, ElfImage::baVersionNote("FileVersion=" + clStrVersion.toLatin1() + '\0'
                                                                + "Translation=040704b0" + '\0')));
}

void PatchaidFixture::vWriteDbListEntry(const QString& clStrList, const QString& clStrVersion, quint32 dwSize) const
{
    const QString clStrFile = cStrInstallRoot() + QStringLiteral("/Temp/Update/") + clStrList;
    QDir().mkpath(QFileInfo(clStrFile).absolutePath());
    QFile clFile(clStrFile);
    ASSERT_TRUE(clFile.open(QIODevice::WriteOnly));
    clFile.write("[UpdateInfo]\r\nVersion=7\r\nDateiAnzahl=1\r\nDatum=20261201120000\r\n[FileInfo0]\r\nPfad=..\\SharedDll\r\n"
                 "Name=DB.DLL\r\nVersion=" + clStrVersion.toLatin1() + "\r\nDatum=20261201120000\r\nGroesse="
                 + QByteArray::number(dwSize) + "\r\n");
}

std::pair<short, long> PatchaidFixture::clFieldType(const QString& clStrTable, const QString& clStrField)
{
    CDaoTableDef clTable(m_pclDatabase.get());
    clTable.Open(clStrTable);
    for (int i = 0; i < clTable.GetFieldCount(); ++i) {
        CDaoFieldInfo clInfo;
        clTable.GetFieldInfo(i, clInfo);
        if (clInfo.m_strName.compare(clStrField, Qt::CaseInsensitive) == 0)
            return {clInfo.m_nType, clInfo.m_lSize};
    }
    return {0, 0};
}

QStringList PatchaidFixture::clValues(const QString& clStrSql)
{
    QStringList clStrAryValues;
    CDaoRecordset clRows(m_pclDatabase.get());
    clRows.Open(dbOpenSnapshot, clStrSql);
    for (; !clRows.IsEOF(); clRows.MoveNext()) {
        const COleVariant clValue = clRows.GetFieldValue(0);
        clStrAryValues << (clValue.IsNull() ? QStringLiteral("<null>") : clValue.cStrGetText());
    }
    return clStrAryValues;
}

void PatchaidFixture::vExecute(const QString& clStrSql)
{
    m_pclDatabase->Execute(clStrSql);
}

void PatchaidFixture::vExecuteInFile(const char* pszSql) const
{
    sqlite3* pDatabase = nullptr;
    ASSERT_EQ(sqlite3_open(path(QStringLiteral("Kestrum.mdb")).toUtf8().constData(), &pDatabase), SQLITE_OK);
    const int iResult = sqlite3_exec(pDatabase, pszSql, nullptr, nullptr, nullptr);
    EXPECT_EQ(iResult, SQLITE_OK) << sqlite3_errmsg(pDatabase);
    sqlite3_close(pDatabase);
}

QStringList PatchaidFixture::clFileImage() const
{
    QStringList clStrAryLines;
    sqlite3* pDatabase = nullptr;
    if (sqlite3_open_v2(path(QStringLiteral("Kestrum.mdb")).toUtf8().constData(), &pDatabase, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(pDatabase);
        return {QStringLiteral("<not readable>")};
    }
    const auto vRows = [&](const QString& clStrSql) {
        sqlite3_stmt* pStatement = nullptr;
        sqlite3_prepare_v2(pDatabase, clStrSql.toUtf8().constData(), -1, &pStatement, nullptr);
        while (pStatement && sqlite3_step(pStatement) == SQLITE_ROW) {
            QStringList clStrAryCells;
            for (int i = 0; i < sqlite3_column_count(pStatement); ++i)
                clStrAryCells << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(pStatement, i)));
            clStrAryLines << clStrAryCells.join(u'|');
        }
        sqlite3_finalize(pStatement);
    };
    vRows(QStringLiteral("SELECT type, name, sql FROM sqlite_schema ORDER BY type, name"));
    const QStringList clStrAryTables = clStrAryLines.filter(QRegularExpression(QStringLiteral("^table\\|")));
    for (const QString& clStrTable : clStrAryTables)
        vRows(QStringLiteral("SELECT * FROM \"%1\"").arg(clStrTable.section(u'|', 1, 1)));
    sqlite3_close(pDatabase);
    return clStrAryLines;
}
