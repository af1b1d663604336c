// The project database of a data-view test (with the real record classes,
// so data views are CDBSourceTable rows) with its data-view rows, and a
// user database made by another program (the sqlite3 shell): the table
// Kunden with German text, numbers, amounts, dates, truth values and NULLs,
// whose expected texts each row computes on its own.
#pragma once

#include "Applikationen/Kestrum/Datenbank/support/ProjectFixture.h"

#include "Applikationen/Kestrum/Datenbank/DBSourceTable/CDBSourceTable.h"
#include "Applikationen/Kestrum/Datenbank/DataView/CDataView.h"

#include <QStringList>

#include <memory>
#include <utility>
#include <vector>

class DataViewFixture : public TempDirFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // A SOURCETABLE row; its id.
    long lAddView(const QString& clStrName, const QString& clStrPath, const QString& clStrSql, const QString& clStrConnect = QString(),
                  bool fDBValid = false, bool fSQLValid = false);
    // The row of that id, open as a dynaset on the recording interface.
    std::unique_ptr<CDBSourceTable> pclOpenView(long lId);
    // A row of a table without a record class.
    void lAdd(CDaoDatabase& clDatabase, const QString& clStrTable, const std::vector<std::pair<QString, COleVariant>>& aclValues);
    // The first column of the first row of a query on the project database, as a number.
    long lScalar(const QString& clStrSql);

    // Makes the user database with rows 1 to iRows in the temporary folder; its path.
    QString cStrCreateUserDatabase(const QString& clStrName, int iRows);
    static int iUserNumber(int iRow) { return iRow * 7 - 30000; }
    static QStringList cStrAryUserColumns();
    // The texts of a row as read with the kinds of cStrAryReadUserRow.
    static QStringList cStrAryExpectedUserRow(int iRow);
    // Nr as Zahl and as Betrag, Name as Text, Bemerkung as HTML-safe text,
    // Preis as Betrag, Menge as Zahl, Datum and Aktiv as Text.
    static QStringList cStrAryReadUserRow(CDataView& clView);

    CRecordingInterface m_clInterface;
    CDaoWorkspace m_clWorkspace;
    CDaoDatabase m_clDatabase{&m_clWorkspace};
};
