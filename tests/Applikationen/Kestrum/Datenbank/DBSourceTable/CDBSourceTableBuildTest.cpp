// The build-on-demand side of a data view over a real user database: the
// files its clients need are registered and written, and a view nobody reads
// as a client gets none; the files of a kind that no label uses any more go
// with the next generation. (The record limit is tested on the application's
// settings store, with the application library.)
#include "DataViewRecordFixture.h"

#include "BasicTools/CKestrumPathHandler.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// Each test follows the same path: a user database is written, views are added over it,
// UpdateFieldBindings gives them their fields, and rows in VARIABLEPARAMETER name the kind of
// client. vBuildOnDemand then writes or removes files, and the tests judge it by the names found
// in the folder. The bindings have to exist before the build, because the libraries are numbered
// by field position.
class CDBSourceTableBuildTest : public DataViewRecordFixture {
protected:
    QStringList clStrAryDataFiles(long lView)
    {
        // The underscore after the id keeps views apart: the pattern for view 1 matches
        // "qkDB1_0.js" but not "qkDB12_0.js". Sorting by name lets callers compare with an ordered
        // list.
        return QDir(CDB::pcGetKPH()->cStrGetSdbDirectory()).entryList({QStringLiteral("qkDB%1_*").arg(lView)}, QDir::Files, QDir::Name);
    }
};

} // namespace

TEST_F(CDBSourceTableBuildTest, ClientsOfKindJsGetOneLibraryPerFieldAndOthersNone)
{
    // A missing folder lists as empty, so without this step it would look the same as a view
    // without files.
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

    // One call on a set holding both views has to serve the one and skip the other.
    pclViews(QStringLiteral("SELECT * FROM SOURCETABLE WHERE ID IN (%1, %2)").arg(QString::number(lJs), QString::number(lNone)))->vBuildOnDemand();
    EXPECT_EQ(clStrAryDataFiles(lJs), (QStringList{QStringLiteral("qkDB%1_0.js").arg(lJs), QStringLiteral("qkDB%1_1.js").arg(lJs)}));
    EXPECT_TRUE(clStrAryDataFiles(lNone).isEmpty());
    QFile clLibrary(QDir(CDB::pcGetKPH()->cStrGetSdbDirectory()).filePath(QStringLiteral("qkDB%1_1.js").arg(lJs)));
    ASSERT_TRUE(clLibrary.open(QIODevice::ReadOnly));
    // A library holds the rows' values, then the field's name and its type, joined by no-break
    // spaces: "12", "Preis", "1". The comparison is in Latin-1, where the separator is a single
    // byte.
    EXPECT_EQ(clLibrary.readAll(), QStringLiteral("qkDB%1_1=\"12\u00A0Preis\u00A01\".split(\"\u00A0\");").arg(lJs).toLatin1());

    // Deleting the data view takes its files along.
    std::unique_ptr<CDBSourceTable> pclGone = pclView(lJs);
    pclGone->Delete();
    EXPECT_TRUE(clStrAryDataFiles(lJs).isEmpty());
}

TEST_F(CDBSourceTableBuildTest, FilesOfAKindNoLabelUsesAnyMoreGoWithTheNextGeneration)
{
    QDir().mkpath(CDB::pcGetKPH()->cStrGetSdbDirectory());
    const QString clStrUser = cStrUserDatabase(QStringLiteral("preise.db"), {QStringLiteral("CREATE TABLE T (Name TEXT, Preis TEXT)"),
                                                                              QStringLiteral("INSERT INTO T VALUES ('Tee', '12')")});
    // The two lists are the label values before and after the change. An empty string stands for a
    // label without a value, an empty list for no label at all. "Einzelwert" is a value that adds
    // no files of its own, so only the Js libraries are expected beside it.
    const struct {
        const char* pszCase;
        QStringList clStrAryBefore;
        QStringList clStrAryAfter;
        bool fSdbAfter;
        bool fLibrariesAfter;
    } aclCases[] = {
        {"Java, then Js", {"Java"}, {"Js"}, false, true},
        {"Js, then Java", {"Js"}, {"Java"}, true, false},
        {"Java, then HTML", {"Java"}, {""}, false, false},
        {"Js and Java, then Js alone", {"Js", "Java"}, {"Js", "Einzelwert"}, false, true},
        {"Js and Java, then no label", {"Js", "Java"}, {}, false, false},
    };
    for (const auto& clCase : aclCases) {
        SCOPED_TRACE(clCase.pszCase);
        // A new view for each case gives new file names, so leftovers of one case cannot satisfy
        // or spoil the next.
        const long lView = lAddView(QString::fromUtf8(clCase.pszCase), clStrUser, QStringLiteral("SELECT * FROM T"));
        pclView(lView)->UpdateFieldBindings();
        for (const QString& clStrValue : clCase.clStrAryBefore)
            lAdd(DBD_VariableParameter, {{"SourceTableId", lView}, {"Value", clStrValue}});
        const QString clStrSql = QStringLiteral("SELECT * FROM SOURCETABLE WHERE ID = %1").arg(lView);
        pclViews(clStrSql)->vBuildOnDemand();
        // Without files from the first build, the checks for vanished files below would prove
        // nothing.
        ASSERT_FALSE(clStrAryDataFiles(lView).isEmpty());

        // The labels are exchanged in the table alone, so it is the second vBuildOnDemand that has
        // to notice the change.
        m_clDatabase.Execute(QStringLiteral("DELETE FROM VARIABLEPARAMETER WHERE SourceTableId = %1").arg(lView));
        for (const QString& clStrValue : clCase.clStrAryAfter) {
            // An empty value (HTML clients) is stored as Null.
            if (clStrValue.isEmpty())
                lAdd(DBD_VariableParameter, {{"SourceTableId", lView}});
            else
                lAdd(DBD_VariableParameter, {{"SourceTableId", lView}, {"Value", clStrValue}});
        }
        pclViews(clStrSql)->vBuildOnDemand();
        const QStringList clStrAryFiles = clStrAryDataFiles(lView);
        const QStringList clStrAryLibraries{QStringLiteral("qkDB%1_0.js").arg(lView), QStringLiteral("qkDB%1_1.js").arg(lView)};
        EXPECT_EQ(clStrAryFiles.filter(QStringLiteral(".js")), clCase.fLibrariesAfter ? clStrAryLibraries : QStringList());
        EXPECT_EQ(clStrAryFiles.contains(QStringLiteral("qkDB%1_inf.sdb").arg(lView)), clCase.fSdbAfter) << clStrAryFiles.join(u' ').toStdString();
        // Checks the other .sdb files as well: when Java is no longer used, not even one for a
        // single field may stay behind.
        EXPECT_EQ(clStrAryFiles.filter(QStringLiteral(".sdb")).isEmpty(), !clCase.fSdbAfter) << clStrAryFiles.join(u' ').toStdString();
    }
}
