// Data-view rows, field bindings and user databases of the data-view record tests.
#include "DataViewRecordFixture.h"

#include "Platform/Dao/CDaoRecordset.h"

// Writes and reads the rows that data-view tests work on. A view is added through a CDBSourceTable
// on an otherwise unused query and changed through pclView, which finds the row by id with the
// help of pclViews. Bindings go in through lAdd and come back through a plain snapshot, past the
// record class. User databases are built in the fixture's workspace and closed again before their
// path is returned.
long DataViewRecordFixture::lAddView(const QString& clStrName, const QString& clStrPath, const QString& clStrSql, const QString& clStrConnect)
{
    CDBSourceTable clViews(&m_clDatabase);
    clViews.vInit(&m_clDatabase, nullptr);
    // The query only supplies the columns for AddNew; the new row need not match its condition.
    clViews.vOpen(QStringLiteral("SELECT * FROM [SOURCETABLE] WHERE ID = 0"));
    clViews.AddNew();
    clViews.m_clStrName = clStrName;
    clViews.m_clStrDatabasePath = clStrPath;
    clViews.m_clStrQueryTable = QStringLiteral("T");
    clViews.m_clStrSqlCommand = clStrSql;
    clViews.vSetDatabaseOpenParameters(clStrConnect);
    clViews.Update();
    // After Update, a DAO set does not stand on the row just added, so m_lID can be read only
    // after the jump to the last modified bookmark.
    clViews.SetBookmark(clViews.GetLastModifiedBookmark());
    return clViews.m_lID;
}

std::unique_ptr<CDBSourceTable> DataViewRecordFixture::pclView(long lId)
{
    return pclViews(QStringLiteral("SELECT * FROM [SOURCETABLE] WHERE ID = %1").arg(lId));
}

std::unique_ptr<CDBSourceTable> DataViewRecordFixture::pclViews(const QString& clStrSql)
{
    auto pclRecords = std::make_unique<CDBSourceTable>(&m_clDatabase);
    pclRecords->vInit(&m_clDatabase, &m_clInterface);
    pclRecords->vOpen(clStrSql);
    return pclRecords;
}

QString DataViewRecordFixture::cStrUserDatabase(const QString& clStrName, const QStringList& clStrAryStatements)
{
    CDaoDatabase clUser(&m_clWorkspace);
    clUser.Create(path(clStrName));
    for (const QString& clStrStatement : clStrAryStatements)
        clUser.Execute(clStrStatement);
    // Closed first, so that the caller gets the path of a finished file that this function no
    // longer holds open.
    clUser.Close();
    return path(clStrName);
}

long DataViewRecordFixture::lAddBinding(long lView, const char* pszName, long lPosition, long lType, long lBlockSize, const char* pszFieldName)
{
    return lAdd(DBD_FieldBinding, {{"Name", pszName}, {"FieldName", pszFieldName ? pszFieldName : pszName}, {"SourceTableId", lView},
                                   {"Position", lPosition}, {"Type", lType}, {"BlockSize", lBlockSize}, {"FieldType", 10}, {"FilterType", 1}});
}

QStringList DataViewRecordFixture::clBindings(long lView)
{
    CDaoRecordset clSet(&m_clDatabase);
    // Sorting by Position keeps the result independent of the order in which the bindings were
    // added.
    clSet.Open(dbOpenSnapshot, QStringLiteral("SELECT * FROM FIELDBINDING WHERE SourceTableId = %1 ORDER BY Position").arg(lView));
    QStringList clStrAryBindings;
    // A binding with field name A, position 2 and type 1 becomes "A@2:1"; a view without bindings
    // gives an empty list.
    for (; !clSet.IsEOF(); clSet.MoveNext())
        clStrAryBindings << QStringLiteral("%1@%2:%3")
                                .arg(clSet.GetFieldValue(QStringLiteral("FieldName")).cStrGetText(),
                                     clSet.GetFieldValue(QStringLiteral("Position")).cStrGetText(),
                                     clSet.GetFieldValue(QStringLiteral("Type")).cStrGetText());
    return clStrAryBindings;
}

void DataViewRecordFixture::vSetSql(long lView, const QString& clStrSql)
{
    std::unique_ptr<CDBSourceTable> pclRow = pclView(lView);
    // Edit needs a current record, so lView must name an existing view; without Update the new
    // statement would be lost.
    pclRow->Edit();
    pclRow->m_clStrSqlCommand = clStrSql;
    pclRow->Update();
}
