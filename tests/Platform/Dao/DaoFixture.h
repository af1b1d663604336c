// A fresh database file per test with one small customer table, and a record
// class bound to it, for the tests of the record-set layer.
#pragma once

#include "Platform/Dao/CDaoDatabase.h"
#include "Platform/Dao/CDaoRecordset.h"
#include "Platform/Dao/CDaoWorkspace.h"
#include "support/TempDirFixture.h"

#include <QStringList>

#include <functional>
#include <ostream>

// Texts in test failures as text.
inline void PrintTo(const QString& clStr, std::ostream* pOut)
{
    *pOut << '"' << clStr.toStdString() << '"';
}

// KUNDE: ID (auto-increment), Name (Text 20), Ort (Text 30, empty allowed),
// Punkte (Long), Aktiv (Boolean), Seit (Date), Umsatz (Currency), Notiz (Memo).
class CKundeSet : public CDaoRecordset {
public:
    explicit CKundeSet(CDaoDatabase* pDatabase) : CDaoRecordset(pDatabase) { m_nFields = 8; }

    QString GetDefaultSQL() override { return QStringLiteral("[KUNDE]"); }
    void DoFieldExchange(CDaoFieldExchange* pFX) override;

    long m_lID = 0;
    QString m_clStrName;
    QString m_clStrOrt;
    long m_lPunkte = 0;
    bool m_fAktiv = false;
    COleDateTime m_clSeit;
    COleCurrency m_clUmsatz;
    QString m_clStrNotiz;
};

// The Name column of every row of an open set, from its first record.
QStringList clNamesOf(CDaoRecordset& clSet);

// The DAO error number the action throws; 0 when it throws none.
long lErrorOf(const std::function<void()>& fnAction);

class DaoFixture : public TempDirFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Creates KUNDE in the database with the rows Meier (Berlin, 10), Müller
    // (Hamburg, 20) and Schulz (Berlin, 30).
    static void vCreateKunden(CDaoDatabase& clDatabase);
    // The first column of the first row of a query.
    COleVariant clScalar(const QString& clStrSql);

    QString m_clStrPath;
    CDaoWorkspace m_clWorkspace;
    CDaoDatabase m_clDatabase{&m_clWorkspace};
};
