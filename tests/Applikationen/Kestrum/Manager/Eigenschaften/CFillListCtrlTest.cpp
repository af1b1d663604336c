// The record list fillers as a table of record lists: which columns they
// show (group and type columns only when the rows differ), the count widths,
// the file facts of a missing file, and the size order of both file lists.
#include "Applikationen/Kestrum/Datenbank/DB/RecordInfoBlocks.h"
#include "Applikationen/Kestrum/Manager/Eigenschaften/CFillListCtrlCodings.h"
#include "Applikationen/Kestrum/Manager/Eigenschaften/CFillListCtrlFiles.h"
#include "Applikationen/Kestrum/Manager/Eigenschaften/CFillListCtrlSourceFiles.h"
#include "UiTools/CListCtrlManager.h"
#include "support/TempDirFixture.h"

#include <gtest/gtest.h>

namespace {

// Each test puts real files into the fixture's temporary directory, passes their paths to a filler
// in a CRecordListInfo and checks the CFilledList that comes back, or the rows of a real list
// control. The lists inside the info run in parallel: entry i of the names, groups and types
// belongs to path i. Expected columns are compared as whole title lists, so their order counts as
// well. The actions test needs no files, because that filler works from names, manufacturers,
// versions and groups.
class FillListCtrlTest : public TempDirFixture {
protected:
    // n files of the given size in one folder, named f0 ... .
    CRecordListInfo clFiles(int n, qsizetype iSize = 1)
    {
        // Paths alone are filled in, so a test adds just the names, groups or types it is about.
        CRecordListInfo clInfo;
        for (int i = 0; i < n; ++i)
            clInfo.aclStrPaths.append(writeFile(QStringLiteral("f%1.gif").arg(i), QByteArray(iSize, 'x')));
        return clInfo;
    }
};

} // namespace

TEST_F(FillListCtrlTest, GroupAndTypeColumnsAndCountWidthsFollowTheRows)
{
    // An empty group or type list means the info carries none. The two widths are the digits of
    // the largest count within one group or type, not of the row count: ten rows split into 9
    // "Bild" and 1 "Sonstiges" need 1 digit, ten times "Bild" need 2, even though the type column
    // is then left out.
    struct {
        const char* pszCase;
        int iRows;
        QStringList clStrAryGroups;
        QStringList clStrAryTypes;
        QStringList clStrAryColumns;
        int iGroupWidth;
        int iTypeWidth;
    } const aclCases[] = {
        {"one group", 2, {"A", "A"}, {}, {"Dateiname", "Größe", "Angelegt", "Geändert", "Attribute"}, 1, 1},
        {"two groups", 2, {"A", "B"}, {}, {"Dateiname", "Gruppe", "Größe", "Angelegt", "Geändert", "Attribute"}, 1, 1},
        {"9 of a type", 9, {}, QStringList(9, "Bild"), {"Dateiname", "Größe", "Angelegt", "Geändert", "Attribute"}, 1, 1},
        {"10 of a type", 10, {}, QStringList(9, "Bild") << "Sonstiges", {"Dateiname", "Typ", "Größe", "Angelegt", "Geändert", "Attribute"}, 1, 1},
        {"10 of one type", 10, {}, QStringList(10, "Bild"), {"Dateiname", "Größe", "Angelegt", "Geändert", "Attribute"}, 1, 2},
    };
    for (const auto& clCase : aclCases) {
        CRecordListInfo clInfo = clFiles(clCase.iRows);
        clInfo.aclStrGroups = clCase.clStrAryGroups;
        clInfo.aclStrTypes = clCase.clStrAryTypes;
        // A new filler for each case, because the widths and the group flag are members that
        // clMakeList sets and the checks below read.
        CFillListCtrlFiles clFiller;
        const CFilledList clList = clFiller.clMakeList(&clInfo);
        EXPECT_EQ(clList.clStrAryTitles, clCase.clStrAryColumns) << clCase.pszCase;
        EXPECT_EQ(clList.aiIds.size(), clCase.iRows) << clCase.pszCase;
        EXPECT_EQ(clFiller.m_iGroupCountWidth, clCase.iGroupWidth) << clCase.pszCase;
        EXPECT_EQ(clFiller.m_iTypeCountWidth, clCase.iTypeWidth) << clCase.pszCase;
        EXPECT_EQ(clFiller.m_fSeveralGroups, clCase.clStrAryColumns.contains("Gruppe")) << clCase.pszCase;
    }
}

TEST_F(FillListCtrlTest, AMissingFileShowsItsErrorInTheSizeColumnAndNoFacts)
{
    CRecordListInfo clInfo = clFiles(1);
    // path() only builds the name and nothing is written, so row 1 has no file behind it.
    clInfo.aclStrPaths.append(path(QStringLiteral("fehlt.gif")));
    // Names put a column in front of the file name, so the columns below are looked up by title
    // and not by a fixed number.
    clInfo.aclStrNames = QStringList{"Da", "Fehlt"};
    const CFilledList clList = CFillListCtrlFiles().clMakeList(&clInfo);
    ASSERT_EQ(clList.clStrAryTitles.first(), QStringLiteral("Bezeichnung"));
    const int iSize = static_cast<int>(clList.clStrAryTitles.indexOf(QStringLiteral("Größe")));
    // Cells are addressed as column, then row. The size is right-aligned in 13 characters: "1
    // Byte" has 6, so 7 blanks stand before it.
    EXPECT_EQ(clList.aclColumns[iSize][0], QStringLiteral("%1").arg(QStringLiteral("1 Byte"), 13));
    // The wording of the error is left open; it has to be there and must not look like a size.
    EXPECT_FALSE(clList.aclColumns[iSize][1].trimmed().isEmpty());
    EXPECT_FALSE(clList.aclColumns[iSize][1].contains(QStringLiteral("Byte")));
    for (const char* pszEmpty : {"Angelegt", "Geändert", "Attribute"})
        EXPECT_TRUE(clList.aclColumns[clList.clStrAryTitles.indexOf(QString::fromUtf8(pszEmpty))][1].isEmpty()) << pszEmpty;
    // The file name is taken from the path, so the missing file still shows one.
    EXPECT_EQ(clList.aclColumns[clList.clStrAryTitles.indexOf(QStringLiteral("Dateiname"))],
              (QStringList{"f0.gif", "fehlt.gif"}));
}

TEST_F(FillListCtrlTest, ASmallerFileSortsFirstInBothFileLists)
{
    CRecordListInfo clInfo;
    // The larger file is listed first, so the expected order can only come from sorting.
    clInfo.aclStrPaths = {writeFile(QStringLiteral("gross.gif"), QByteArray(12345, 'x')),
                          writeFile(QStringLiteral("klein.gif"), QByteArray(1234, 'x'))};
    clInfo.aclStrNames = QStringList{"g", "k"};
    clInfo.aclStrTypes = QStringList{"Bild", "Bild"};
    CFillListCtrlFiles clFiles;
    CFillListCtrlSourceFiles clSources;
    for (CFillListCtrlBasic* pclFiller : std::initializer_list<CFillListCtrlBasic*>{&clFiles, &clSources}) {
        CListCtrlManager clList;
        clList.vSetSortable(true);
        pclFiller->vFillList(clList, &clInfo);
        // The titles are fetched to find the size column of this filler, as the two need not have
        // it in the same place.
        const QStringList clStrAryTitles = pclFiller->clMakeList(&clInfo).clStrAryTitles;
        clList.vOnColumnClick(static_cast<int>(clStrAryTitles.indexOf(QStringLiteral("Größe"))), 16);
        QStringList clStrArySizes;
        for (int i = 0; i < clList.topLevelItemCount(); ++i)
            clStrArySizes.append(clList.topLevelItem(i)->text(static_cast<int>(clStrAryTitles.indexOf(QStringLiteral("Größe")))).trimmed());
        EXPECT_EQ(clStrArySizes, (QStringList{"1.234 Byte", "12.345 Byte"}));
    }
}

TEST_F(FillListCtrlTest, ActionsNeedManufacturersAndShowTheirGroupsOnlyWhenSeveral)
{
    CRecordListInfo clInfo;
    clInfo.aclStrNames = QStringList{"Zähler", "Datum"};
    // Names alone give no columns at all.
    EXPECT_FALSE(CFillListCtrlCodings().clMakeList(&clInfo).fHasColumns());
    // Both rows have the same manufacturer and the column is still expected, unlike the group
    // column, which here has two different groups to show.
    clInfo.aclStrManufacturers = QStringList{"Borvane", "Borvane"};
    clInfo.aclStrVersions = QStringList{"1.0", "2.1"};
    clInfo.aclStrGroups = QStringList{"Allgemein", "Datum"};
    CFillListCtrlCodings clFiller;
    const CFilledList clList = clFiller.clMakeList(&clInfo);
    EXPECT_EQ(clList.clStrAryTitles, (QStringList{"Bezeichnung", "Hersteller", "Versionsstand", "Gruppe"}));
    // The map counts rows per group; one of the two rows is in "Datum".
    EXPECT_EQ(clFiller.m_clMapGruppeNameToEntrys.value(QStringLiteral("Datum")), 1);
}
