// The build-on-demand side of a data view over a real user database: the
// files its clients need are registered and written, and a view nobody reads
// as a client gets none. (The record limit is tested on the application's
// settings store, with the application library.)
#include "DataViewRecordFixture.h"

#include "BasicTools/CKestrumPathHandler.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

class CDBSourceTableBuildTest : public DataViewRecordFixture {
protected:
    QStringList clStrAryDataFiles(long lView)
    {
        return QDir(CDB::pcGetKPH()->cStrGetSdbDirectory()).entryList({QStringLiteral("qkDB%1_*").arg(lView)}, QDir::Files, QDir::Name);
    }
};

} // namespace

TEST_F(CDBSourceTableBuildTest, ClientsOfKindJsGetOneLibraryPerFieldAndOthersNone)
{
    QDir().mkpath(CDB::pcGetKPH()->cStrGetSdbDirectory());
    const QString clStrUser = cStrUserDatabase(QStringLiteral("preise.db"), {QStringLiteral("CREATE TABLE T (Name TEXT, Preis TEXT)"),
                                                                              QStringLiteral("INSERT INTO T VALUES ('Tee', '12')")});
    const long lJs = lAddView(QStringLiteral("Preise"), clStrUser, QStringLiteral("SELECT * FROM T"));
    const long lNone = lAddView(QStringLiteral("Ohne"), clStrUser, QStringLiteral("SELECT * FROM T"));
    pclView(lJs)->UpdateFieldBindings();
    pclView(lNone)->UpdateFieldBindings();
    lAdd(DBD_VariableParameter, {{"SourceTableId", lJs}, {"Value", "Js"}});
    // An empty value (HTML clients) is stored as Null.
    lAdd(DBD_VariableParameter, {{"SourceTableId", lNone}});

    pclViews(QStringLiteral("SELECT * FROM SOURCETABLE WHERE ID IN (%1, %2)").arg(QString::number(lJs), QString::number(lNone)))->vBuildOnDemand();
    EXPECT_EQ(clStrAryDataFiles(lJs), (QStringList{QStringLiteral("qkDB%1_0.js").arg(lJs), QStringLiteral("qkDB%1_1.js").arg(lJs)}));
    EXPECT_TRUE(clStrAryDataFiles(lNone).isEmpty());
    QFile clLibrary(QDir(CDB::pcGetKPH()->cStrGetSdbDirectory()).filePath(QStringLiteral("qkDB%1_1.js").arg(lJs)));
    ASSERT_TRUE(clLibrary.open(QIODevice::ReadOnly));
    EXPECT_EQ(clLibrary.readAll(), QStringLiteral("qkDB%1_1=\"12\u00A0Preis\u00A01\".split(\"\u00A0\");").arg(lJs).toLatin1());

    // Deleting the data view takes its files along.
    std::unique_ptr<CDBSourceTable> pclGone = pclView(lJs);
    pclGone->Delete();
    EXPECT_TRUE(clStrAryDataFiles(lJs).isEmpty());
}
