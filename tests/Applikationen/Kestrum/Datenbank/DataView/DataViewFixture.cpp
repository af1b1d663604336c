// Data-view rows of the project database and the user database Kunden.
#include "Applikationen/Kestrum/Datenbank/DataView/DataViewFixture.h"

#include "Applikationen/Kestrum/Datenbank/DB/CProjectDatabase.h"
#include "Exception/CPellmoorException.h"
#include "Platform/Dao/CDaoRecordset.h"

#include <QDate>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

const char* const s_apszDataViewUserNames[] = {"Ulrike Straße", "Jürgen Weiß", "Änne Größer", "Ödön Maßmann"};

QString cStrUserRowHundredths(long long llHundredths)
{
    const QString clStrSign = llHundredths < 0 && llHundredths > -100 ? QStringLiteral("-") : QString();
    return clStrSign + QString::asprintf("%lld,%02lld", llHundredths / 100, std::llabs(llHundredths % 100));
}

} // namespace

void DataViewFixture::SetUp()
{
    try {
        CProjectDatabase::vOpen(m_clDatabase, path(QStringLiteral("Kestrum.mdb")));
    } catch (const CPellmoorException& clError) {
        FAIL() << clError.cStrGetFullText().toStdString();
    }
}

void DataViewFixture::TearDown()
{
    if (m_clDatabase.IsOpen())
        m_clDatabase.Close();
}

long DataViewFixture::lScalar(const QString& clStrSql)
{
    CDaoRecordset clSet(&m_clDatabase);
    clSet.Open(dbOpenSnapshot, clStrSql);
    return static_cast<long>(clSet.GetFieldValue(0).dGetDouble());
}

long DataViewFixture::lAddView(const QString& clStrName, const QString& clStrPath, const QString& clStrSql, const QString& clStrConnect,
                               bool fDBValid, bool fSQLValid)
{
    std::unique_ptr<CDB> pclRecords = CDB::GetInstanceFromId(DBD_SourceTable, &m_clDatabase, nullptr);
    auto* pclViews = dynamic_cast<CDBSourceTable*>(pclRecords.get());
    pclViews->Open(dbOpenDynaset, QStringLiteral("SELECT * FROM [SOURCETABLE] WHERE ID = 0"));
    pclViews->AddNew();
    pclViews->m_clStrName = clStrName;
    pclViews->m_clStrDatabasePath = clStrPath;
    pclViews->m_clStrQueryTable = QStringLiteral("Kunden");
    pclViews->m_clStrSqlCommand = clStrSql;
    pclViews->vSetDatabaseOpenParameters(clStrConnect);
    pclViews->m_fDBValid = fDBValid;
    pclViews->m_fSQLValid = fSQLValid;
    pclViews->Update();
    pclViews->SetBookmark(pclViews->GetLastModifiedBookmark());
    return pclViews->m_lID;
}

std::unique_ptr<CDBSourceTable> DataViewFixture::pclOpenView(long lId)
{
    std::unique_ptr<CDB> pclRecords = CDB::GetInstanceFromId(DBD_SourceTable, &m_clDatabase, &m_clInterface);
    std::unique_ptr<CDBSourceTable> pclView(dynamic_cast<CDBSourceTable*>(pclRecords.release()));
    pclView->Open(dbOpenDynaset, QStringLiteral("SELECT * FROM [SOURCETABLE] WHERE ID = %1").arg(lId));
    return pclView;
}

void DataViewFixture::lAdd(CDaoDatabase& clDatabase, const QString& clStrTable, const std::vector<std::pair<QString, COleVariant>>& aclValues)
{
    CDaoRecordset clTable(&clDatabase);
    clTable.Open(dbOpenDynaset, u'[' + clStrTable + u']');
    clTable.AddNew();
    for (const auto& [clStrColumn, clValue] : aclValues)
        clTable.SetFieldValue(clStrColumn, clValue);
    clTable.Update();
}

QString DataViewFixture::cStrCreateUserDatabase(const QString& clStrName, int iRows)
{
    const QString clStrFile = path(clStrName);
    const QString clStrScript = QStringLiteral(
        "CREATE TABLE Kunden (ID INTEGER PRIMARY KEY, Nr INTEGER, Name VARCHAR(80), Bemerkung TEXT, Preis CURRENCY,"
        " Menge DOUBLE, Datum DATE, Aktiv BOOLEAN, Bild BLOB);\n"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1)\n"
        "INSERT INTO Kunden SELECT i, i * 7 - 30000,"
        " CASE WHEN i % 10 = 0 THEN NULL ELSE CASE i % 4 WHEN 0 THEN '%2' WHEN 1 THEN '%3' WHEN 2 THEN '%4' ELSE '%5' END || ' ' || i END,"
        " 'Zeile ' || i || ': \"zitiert\" & <b>fett</b>',"
        " CASE WHEN i % 7 = 0 THEN NULL ELSE i * 1.25 END,"
        " i / 4.0,"
        " CASE WHEN i % 13 = 0 THEN NULL ELSE date('2024-01-01', '+' || i || ' days') END,"
        " i % 3 = 0,"
        " CASE WHEN i % 2 = 0 THEN NULL ELSE x'00FF' END"
        " FROM n;\n")
                                       .arg(QString::number(iRows), QString::fromUtf8(s_apszDataViewUserNames[0]), QString::fromUtf8(s_apszDataViewUserNames[1]),
                                            QString::fromUtf8(s_apszDataViewUserNames[2]), QString::fromUtf8(s_apszDataViewUserNames[3]));
    QProcess clShell;
    clShell.setProcessChannelMode(QProcess::MergedChannels);
    clShell.start(QStringLiteral("sqlite3"), {QStringLiteral("-batch"), clStrFile});
    if (!clShell.waitForStarted(10000)) {
        ADD_FAILURE() << "the sqlite3 shell does not start: " << clShell.errorString().toStdString();
        return clStrFile;
    }
    clShell.write(clStrScript.toUtf8());
    clShell.closeWriteChannel();
    clShell.waitForFinished(60000);
    EXPECT_EQ(clShell.exitCode(), 0) << clShell.readAll().toStdString();
    return clStrFile;
}

QStringList DataViewFixture::cStrAryUserColumns()
{
    return {"ID", "Nr", "Name", "Bemerkung", "Preis", "Menge", "Datum", "Aktiv", "Bild"};
}

QStringList DataViewFixture::cStrAryExpectedUserRow(int iRow)
{
    const int iNumber = iUserNumber(iRow);
    return {
        QString::number(iNumber),
        cStrUserRowHundredths(iNumber),
        iRow % 10 == 0 ? QString() : QString::fromUtf8(s_apszDataViewUserNames[iRow % 4]) + u' ' + QString::number(iRow),
        QStringLiteral("Zeile %1: \"zitiert\" & <b>fett</b>").arg(iRow),
        iRow % 7 == 0 ? QStringLiteral("0,00") : cStrUserRowHundredths(iRow * 125LL),
        QString::number(iRow / 4.0, 'f', 6),
        iRow % 13 == 0 ? QString() : QDate(2024, 1, 1).addDays(iRow).toString(QStringLiteral("dd.MM.yyyy")),
        iRow % 3 == 0 ? QStringLiteral("Ja") : QStringLiteral("Nein"),
    };
}

QStringList DataViewFixture::cStrAryReadUserRow(CDataView& clView)
{
    return {
        clView.GetFieldValue(QStringLiteral("Nr"), FVT_Number),
        clView.GetFieldValue(QStringLiteral("Nr"), FVT_Amount),
        clView.GetFieldValue(QStringLiteral("Name"), FVT_Text),
        clView.GetFieldValue(QStringLiteral("Bemerkung"), FVT_HtmlText),
        clView.GetFieldValue(QStringLiteral("Preis"), FVT_Amount),
        clView.GetFieldValue(QStringLiteral("Menge"), FVT_Number),
        clView.GetFieldValue(QStringLiteral("Datum"), FVT_Text),
        clView.GetFieldValue(QStringLiteral("Aktiv"), FVT_Text),
    };
}
