// The shared fixture of the record-set tests.
#include "DaoFixture.h"

#include "Platform/Dao/CDaoException.h"
#include "Platform/Dao/CDaoTableDef.h"

// Catches CDaoException alone, so an exception of another type still reaches the test framework
// and fails the test.
long lErrorOf(const std::function<void()>& fnAction)
{
    try {
        fnAction();
    } catch (const CDaoException& e) {
        return e.lGetErrorCode();
    }
    return 0;
}

// The eight DFX calls match the m_nFields = 8 of the constructor. A new column needs a call here,
// a higher count there and a field in vCreateKunden.
void CKundeSet::DoFieldExchange(CDaoFieldExchange* pFX)
{
    pFX->SetFieldType(CDaoFieldExchange::outputColumn);
    DFX_Long(pFX, "[ID]", m_lID);
    DFX_Text(pFX, "[Name]", m_clStrName);
    DFX_Text(pFX, "[Ort]", m_clStrOrt);
    DFX_Long(pFX, "[Punkte]", m_lPunkte);
    DFX_Bool(pFX, "[Aktiv]", m_fAktiv);
    DFX_DateTime(pFX, "[Seit]", m_clSeit);
    DFX_Currency(pFX, "[Umsatz]", m_clUmsatz);
    DFX_Text(pFX, "[Notiz]", m_clStrNotiz);
}

void DaoFixture::SetUp()
{
    m_clStrPath = path(QStringLiteral("Kestrum.mdb"));
    m_clDatabase.Create(m_clStrPath);
    vCreateKunden(m_clDatabase);
}

void DaoFixture::TearDown()
{
    // Tests may have closed the database before, as vFillAndClose does, so Close runs a second
    // time here.
    m_clDatabase.Close();
}

void DaoFixture::vCreateKunden(CDaoDatabase& clDatabase)
{
    CDaoTableDef clTable(&clDatabase);
    clTable.Create(QStringLiteral("KUNDE"));
    clTable.CreateField(QStringLiteral("ID"), dbLong, 4, dbAutoIncrField);
    clTable.CreateField(QStringLiteral("Name"), dbText, 20);
    // Ort goes through a CDaoFieldInfo because it must also accept empty texts, which the short
    // CreateField call has no argument for.
    CDaoFieldInfo clOrt;
    clOrt.m_strName = QStringLiteral("Ort");
    clOrt.m_nType = dbText;
    clOrt.m_lSize = 30;
    clOrt.m_bAllowZeroLength = true;
    clTable.CreateField(clOrt);
    clTable.CreateField(QStringLiteral("Punkte"), dbLong, 4);
    clTable.CreateField(QStringLiteral("Aktiv"), dbBoolean, 1);
    clTable.CreateField(QStringLiteral("Seit"), dbDate, 8);
    clTable.CreateField(QStringLiteral("Umsatz"), dbCurrency, 8);
    clTable.CreateField(QStringLiteral("Notiz"), dbMemo, 0);
    // Only Append creates the table in the database, so it comes after the last field and before
    // the first INSERT.
    clTable.Append();
    // Jet date literals put the month first: #1/15/2020# is 15 January 2020.
    clDatabase.Execute(QStringLiteral("INSERT INTO KUNDE (Name, Ort, Punkte, Aktiv, Seit, Umsatz) VALUES (\"Meier\", \"Berlin\", 10, True, #1/15/2020#, 100.5)"));
    clDatabase.Execute(QStringLiteral("INSERT INTO KUNDE (Name, Ort, Punkte, Aktiv, Seit, Umsatz) VALUES (\"Müller\", \"Hamburg\", 20, False, #2/15/2021#, 200)"));
    clDatabase.Execute(QStringLiteral("INSERT INTO KUNDE (Name, Ort, Punkte, Aktiv) VALUES (\"Schulz\", \"Berlin\", 30, True)"));
}

COleVariant DaoFixture::clScalar(const QString& clStrSql)
{
    CDaoRecordset clSet(&m_clDatabase);
    clSet.Open(dbOpenSnapshot, clStrSql);
    // A query without rows gives an empty variant, as there is no current record to read.
    return clSet.IsEOF() ? COleVariant() : clSet.GetFieldValue(0);
}

QStringList clNamesOf(CDaoRecordset& clSet)
{
    QStringList clNames;
    // MoveFirst throws on a set without records, so an empty set is returned early.
    if (clSet.IsBOF() && clSet.IsEOF())
        return clNames;
    for (clSet.MoveFirst(); !clSet.IsEOF(); clSet.MoveNext())
        clNames << clSet.GetFieldValue(QStringLiteral("Name")).cStrGetText();
    return clNames;
}
