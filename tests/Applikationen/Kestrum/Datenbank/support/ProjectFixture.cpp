// The project database of each test in its temporary folder, and the
// helpers that fill and read it.
#include "ProjectFixture.h"

#include "Applikationen/Kestrum/Datenbank/DB/CProjectDatabase.h"
#include "Platform/Dao/CDaoRecordset.h"

// Gives each test its own open database and short ways to fill and query it. The helpers work on
// m_clDatabase, so SetUp must have run first; some accept another database instead. lAdd and
// pclOpen go through the registered record classes, the former without an interface, while lScalar
// and clNames run their SQL directly on a recordset.
void ProjectFixture::SetUp()
{
    m_clStrPath = path(QStringLiteral("Kestrum.mdb"));
    CProjectDatabase::vOpen(m_clDatabase, m_clStrPath);
}

void ProjectFixture::TearDown()
{
    CTestRecord::s_clStrFailingName.clear();
    // A test may have closed the database itself.
    if (m_clDatabase.IsOpen())
        m_clDatabase.Close();
}

long ProjectFixture::lAdd(En_DbDataType eTableId, CValues aclValues, CDaoDatabase* pclDatabase)
{
    std::unique_ptr<CDB> pclTable = CDB::GetInstanceFromId(eTableId, pclDatabase ? pclDatabase : &m_clDatabase, nullptr);
    pclTable->Open(dbOpenDynaset);
    pclTable->AddNew();
    for (const auto& [pszColumn, clCell] : aclValues)
        pclTable->SetFieldValue(QString::fromUtf8(pszColumn), clCell.m_clValue);
    pclTable->Update();
    // After Update() a DAO recordset is not on the new row, so it must be moved there before
    // GetID() can answer the new id.
    pclTable->SetBookmark(pclTable->GetLastModifiedBookmark());
    return pclTable->GetID();
}

std::unique_ptr<CDB> ProjectFixture::pclOpen(En_DbDataType eTableId, const QString& clStrSql)
{
    std::unique_ptr<CDB> pclRecords = CDB::GetInstanceFromId(eTableId, &m_clDatabase, &m_clInterface);
    pclRecords->vOpen(clStrSql);
    return pclRecords;
}

long ProjectFixture::lScalar(const QString& clStrSql, CDaoDatabase* pclDatabase)
{
    CDaoRecordset clSet(pclDatabase ? pclDatabase : &m_clDatabase);
    clSet.Open(dbOpenSnapshot, clStrSql);
    // Going through double accepts any numeric column; a fraction is cut off, so 2.7 becomes 2.
    return static_cast<long>(clSet.GetFieldValue(0).dGetDouble());
}

QStringList ProjectFixture::clNames(const QString& clStrSql, CDaoDatabase* pclDatabase)
{
    CDaoRecordset clSet(pclDatabase ? pclDatabase : &m_clDatabase);
    clSet.Open(dbOpenSnapshot, clStrSql);
    QStringList clStrAryNames;
    for (; !clSet.IsEOF(); clSet.MoveNext())
        clStrAryNames << clSet.GetFieldValue(QStringLiteral("Name")).cStrGetText();
    return clStrAryNames;
}
