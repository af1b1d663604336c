// The text naming a navigation entry for the title and the context menu.
#include "Applikationen/Kestrum/Applikation/ManagerHandler/CEntryCaption.h"

#include <gtest/gtest.h>

// The flags add up: 1 asks for the kind, 2 for the quoted item, 4 for the manager. So 7 gives all
// three parts, 3 drops the manager and 4 leaves it alone. The quoted item brings its own trailing
// space, hence the two spaces before the dash.
TEST(EntryCaptionTest, DescribesKindItemAndManagerOrAMultiSelection)
{
    // The id count matters when fSelected is false: a count of 4 then gives "4 Dokumente", yet the
    // same count on the selected entry names the item.
    const struct {
        unsigned uiFlags;
        long lTableId;
        long lRecordId;
        int iIdCount;
        bool fSelected;
        const char* pszItem;
        const char* pszManager;
        const char* pszExpected;
    } aclCases[] = {
        {7, 3, 12, 0, true, "Start", "Eigenschaften", "Dokument 'Start'  - Eigenschaften"},
        {3, 3, 12, 0, true, "Start", "Eigenschaften", "Dokument 'Start' "},
        {4, 3, 12, 0, true, "Start", "Eigenschaften", "Eigenschaften"},
        {7, 3, 12, 0, true, "Start", "", "Dokument 'Start' "},
        {2, 2, 1, 0, true, "Firma", "", "'Firma' "},
        {3, 3, 12, 4, false, "Start", "", "4 Dokumente"},
        {3, 3, 12, 4, true, "Start", "", "Dokument 'Start' "},   // the selected entry is never a multi-selection
        {3, 14, 0, 0, true, "Datensichten", "", "Alle Datensichten"},
        {3, 14, 5, 0, true, "Kunden", "", "Datensicht 'Kunden' "},
        {3, 6, 0, 0, true, "Bilder", "", "Ressourcentyp 'Bilder' "},
        {3, 16, 0, 0, true, "Vorlagen", "", "Alle Vorlagen"},
        {3, 25, 0, 3, false, "x", "", "3 Alle Ressourcen"},
        {3, 19, 4, 0, true, "Logo", "", "'Logo' "},                // a table without names
        {7, 19, 4, 0, true, "", "", ""},
    };
    for (const auto& clCase : aclCases) {
        // Rows have no name of their own, so the expected text also labels a failure; the last
        // row's label is empty.
        EXPECT_EQ(CEntryCaption::cStrDescribe(clCase.uiFlags, clCase.lTableId, clCase.lRecordId, clCase.iIdCount,
                                              clCase.fSelected, QString::fromUtf8(clCase.pszItem),
                                              QString::fromUtf8(clCase.pszManager)),
                  QString::fromUtf8(clCase.pszExpected))
            << clCase.pszExpected;
    }
}
