// Field bindings on a real project database: kind names, the table check
// with its repairs, the record information with the binding's generated
// files, which never include another binding's files.
#include "../DBSourceTable/DataViewRecordFixture.h"

#include "Applikationen/Kestrum/Datenbank/DB/RecordInfoBlocks.h"
#include "Applikationen/Kestrum/Datenbank/DBFieldBinding/FieldBindingFiles.h"
#include "BasicTools/CKestrumPathHandler.h"
#include "BasicTools/CTextOutEdit.h"
#include "BasicTools/CVarDatumArray.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// Tests field bindings from three sides: the table check on deliberately faulty rows, the search
// for generated files by view and binding id, and the record information that combines both.
// pclBindings opens a fresh recordset for each call, so a check or query sees the current rows.
// vTouch creates the files that the search and the record information are expected to find.
class CDBFieldBindingTest : public DataViewRecordFixture {
protected:
    std::unique_ptr<CDBFieldBinding> pclBindings(const QString& clStrSql = QString())
    {
        auto pcl = std::make_unique<CDBFieldBinding>(&m_clDatabase);
        pcl->vInit(&m_clDatabase, &m_clInterface);
        pcl->vOpen(clStrSql);
        return pcl;
    }
    // A failed assertion leaves only this helper, not the calling test, which would then fail on
    // its own comparisons.
    void vTouch(const QString& clStrFolder, const QString& clStrName)
    {
        QDir().mkpath(clStrFolder);
        QFile clFile(QDir(clStrFolder).filePath(clStrName));
        ASSERT_TRUE(clFile.open(QIODevice::WriteOnly));
        clFile.write("x");
    }
};

} // namespace

TEST(CDBFieldBindingTypeTest, KindNames)
{
    // Covers the six valid kinds and the values just outside them, 0 and 7, plus a negative one.
    // All outsiders share one text instead of failing.
    const std::pair<long, const char*> aCases[] = {
        {1, "Text"}, {2, "Zahl"}, {3, "Betrag"}, {4, "Grafik"}, {5, "Hyperlink"}, {6, "Text (HTML-sicher)"},
        {0, "nicht unterstützer Datentyp"}, {7, "nicht unterstützer Datentyp"}, {-1, "nicht unterstützer Datentyp"},
    };
    for (const auto& [lType, pszName] : aCases)
        EXPECT_EQ(CDBFieldBinding::cStrTypeName(lType), QString::fromUtf8(pszName)) << lType;
}

TEST_F(CDBFieldBindingTest, TheCheckReportsAndRepairsKindsBlockSizesAndNamesTwice)
{
    // fConsistent is the expected result of both runs, the reporting and the repairing one. The
    // two repaired values are what the row holds after the second run.
    struct Case {
        const char* pszName;
        long lType;
        long lBlockSize;
        bool fSecondWithSameName;
        bool fOtherViewWithSameName;
        bool fConsistent;
        const char* pszFinding;
        long lRepairedType;
        long lRepairedBlockSize;
    };
    // A wrong block size is reported and corrected to 64 while the check still returns true; a
    // wrong kind or a repeated name makes it return false. The valid block size 32 in the third
    // case has to survive the repair of the kind.
    const Case aCases[] = {
        {"block size 0 is repaired but no fault", 1, 0, false, false, true, "Die Blockgrösse ist illegal. Sie wird auf 64KB gesetzt", 1, 64},
        {"block size 65 too", 2, 65, false, false, true, "Die Blockgrösse ist illegal", 2, 64},
        {"a kind outside 1 to 6 becomes text", 9, 32, false, false, false, "Der FeldDatenTyp ist ungültig. Er wird auf Text gesetzt", 1, 32},
        {"the same name twice in one view", 1, 64, true, false, false, "Der Name", 1, 64},
        {"the same name in two views is no fault", 1, 64, false, true, true, "", 1, 64},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // Bindings left from the previous case would otherwise add their own findings to the
        // protocol.
        m_clDatabase.Execute(QStringLiteral("DELETE FROM FIELDBINDING"));
        const long lView = lAddView(QStringLiteral("V%1").arg(c.pszName), QStringLiteral("v.db"), QStringLiteral("SELECT * FROM T"));
        const long lBinding = lAddBinding(lView, "Preis", 0, c.lType, c.lBlockSize);
        if (c.fSecondWithSameName)
            lAddBinding(lView, "Preis", 1);
        // No view is added under this id. The second "Preis" merely has to belong to a different
        // view than the first.
        if (c.fOtherViewWithSameName)
            lAddBinding(lView + 1000, "Preis", 0);
        CTextOutEdit clReport;
        EXPECT_EQ(pclBindings()->CheckTableConsistency(&clReport, nullptr, true), c.fConsistent);
        EXPECT_TRUE(clReport.cStrGetProtocol().contains(QString::fromUtf8(c.pszFinding))) << clReport.cStrGetProtocol().toStdString();
        // Every text contains the empty string, so the test above proves nothing for a case
        // without a finding. Here the protocol itself has to be empty.
        if (!*c.pszFinding) {
            EXPECT_TRUE(clReport.cStrGetProtocol().isEmpty()) << clReport.cStrGetProtocol().toStdString();
        }
        // Reporting only changed nothing; the repair stores the corrections.
        EXPECT_EQ(lScalar(QStringLiteral("SELECT BlockSize FROM FIELDBINDING WHERE ID = %1").arg(lBinding)), c.lBlockSize);
        // A protocol of its own keeps the findings of the reporting run apart from those of the
        // repair.
        CTextOutEdit clRepair;
        EXPECT_EQ(pclBindings()->CheckTableConsistency(&clRepair, nullptr, false), c.fConsistent);
        EXPECT_EQ(lScalar(QStringLiteral("SELECT Type FROM FIELDBINDING WHERE ID = %1").arg(lBinding)), c.lRepairedType);
        EXPECT_EQ(lScalar(QStringLiteral("SELECT BlockSize FROM FIELDBINDING WHERE ID = %1").arg(lBinding)), c.lRepairedBlockSize);
    }
}

TEST_F(CDBFieldBindingTest, ABindingFindsItsOwnFilesOnly)
{
    const QString clStrFolder = CDB::pcGetKPH()->cStrGetSdbDirectory();
    // The near misses are binding 12, whose file names begin like those of binding 1, the name
    // with an x directly after the id, and view 17. A search for everything that starts with
    // qkDB7_1 would wrongly return most of them.
    for (const char* pszName : {"qkDB7_1.sdb", "qkDB7_1_btb.sdb", "qkDB7_1_off.sdb", "qkDB7_1_0.sdb", "qkDB7_12.sdb", "qkDB7_12_0.sdb",
                                "qkDB7_1x.sdb", "qkDB17_1.sdb"})
        vTouch(clStrFolder, QString::fromUtf8(pszName));
    EXPECT_EQ(clStrAryFieldFiles(clStrFolder, 7, 1),
              (QStringList{"qkDB7_1.sdb", "qkDB7_1_0.sdb", "qkDB7_1_btb.sdb", "qkDB7_1_off.sdb"}));
    EXPECT_EQ(clStrAryFieldFiles(clStrFolder, 7, 12), (QStringList{"qkDB7_12.sdb", "qkDB7_12_0.sdb"}));
}

TEST_F(CDBFieldBindingTest, RecordInformationListsTheFilesOrOnlyTheDescription)
{
    const long lView = lAddView(QStringLiteral("Kunden"), QStringLiteral("k.db"), QStringLiteral("SELECT * FROM T"));
    // The position 2 differs from the id 1 that the first binding of a new database gets, so the
    // two file names below cannot be confused.
    const long lBinding = lAdd(DBD_FieldBinding, {{"Name", "Preis"}, {"FieldName", "Preis"}, {"Remark", "in Euro"}, {"SourceTableId", lView},
                                                  {"Position", 2}, {"Type", 3}, {"BlockSize", 64}});
    const QString clStrFolder = CDB::pcGetKPH()->cStrGetSdbDirectory();
    vTouch(clStrFolder, QStringLiteral("qkDB%1_%2.sdb").arg(QString::number(lView), QString::number(lBinding)));
    // This file is named after the view and the binding's position, whereas the one above uses the
    // binding's id. Both have to be found for the same binding.
    vTouch(clStrFolder, QStringLiteral("qkDB%1_2.js").arg(lView));

    CVarDatumArray clDescription;
    // An entry in the array asks for that kind of information only. The answer is appended, which
    // is why the size grows to 2 and the block sits in slot 1.
    clDescription.iAddLong(RIT_DescriptionInfo);
    pclBindings()->vGetRecordInfo(&clDescription);
    ASSERT_EQ(clDescription.GetSize(), 2);
    // The void pointer is first cast to the base class and then to the derived one, matching the
    // type under which the block was stored. Going straight to the derived class would be wrong if
    // the base did not lie at its start.
    auto* pclUsage = static_cast<CRecordUsageInfo*>(static_cast<CRecordInfoBlock*>(clDescription.GetAt(1)->pvGetPointer()));
    EXPECT_EQ(pclUsage->clStrDescription, QStringLiteral("in Euro"));
    // The block belongs to the caller once it has been returned; the list further down is held by
    // a unique_ptr for the same reason.
    delete pclUsage;

    // An empty array leaves the choice to the record: slot 0 then names the kind of information
    // and slot 1 holds the block.
    CVarDatumArray clInfo;
    pclBindings()->vGetRecordInfo(&clInfo);
    ASSERT_EQ(clInfo.GetSize(), 2);
    EXPECT_EQ(clInfo.GetAt(0)->lGetLong(), RIT_SourceTableList);
    std::unique_ptr<CRecordListInfo> pclFiles(
        static_cast<CRecordListInfo*>(static_cast<CRecordInfoBlock*>(clInfo.GetAt(1)->pvGetPointer())));
    EXPECT_EQ(pclFiles->clStrListLabel, QStringLiteral("&Information:"));
    EXPECT_EQ(pclFiles->aclStrTypes, (QStringList{"Java", "J-Script"}));
    // Types and groups have one entry per file, here two, while the binding's remark appears just
    // once.
    EXPECT_EQ(pclFiles->aclStrGroups, (QStringList{"Kunden", "Kunden"}));
    EXPECT_EQ(pclFiles->aclStrDescriptions, (QStringList{"in Euro"}));
}
