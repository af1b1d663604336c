// The choice submenu and the combo list of image and hyperlink fields: the
// grouping by parent, the item texts and ids, what a choice inserts, and an
// entry without "->" reported as a failed check and left out.
#include "Applikationen/Kestrum/Manager/Columnlink/ColumnlinkChoices.h"
#include "BasicTools/CScriptedInteraction.h"

#include <gtest/gtest.h>

namespace {

// The groups as "parent: id text=insert; …| …".
QString cStrGroups(const std::vector<ColumnlinkChoices::CChoiceGroup>& aclGroups)
{
    QStringList clStrAryGroups;
    for (const ColumnlinkChoices::CChoiceGroup& clGroup : aclGroups) {
        QStringList clStrAryItems;
        // All values go through one arg() call as strings, so a "%1" inside a choice's text is
        // printed as it stands instead of being filled in by a later call.
        for (const ColumnlinkChoices::CChoiceItem& clItem : clGroup.aclItems)
            clStrAryItems << QStringLiteral("%1 %2=%3").arg(QString::number(clItem.iId), clItem.clStrText, clItem.clStrInsert);
        clStrAryGroups << QStringLiteral("%1: %2").arg(clGroup.clStrParent, clStrAryItems.join(QStringLiteral("; ")));
    }
    return clStrAryGroups.join(QStringLiteral(" | "));
}

} // namespace

TEST(ColumnlinkChoicesTest, GroupsConsecutiveParentsAndInsertsChildOrWholeEntry)
{
    // Ids run on through the whole list from 32789, while the number before the text restarts in
    // each group. In the third case "WEB" joins the "Web" before it and the group keeps the first
    // spelling. The last "Web->D" follows "Intern", so it opens a second "Web" group with number 1
    // but id 32792.
    struct {
        const char* pszName;
        QStringList clStrAryChoices;
        bool fImages;
        const char* pszGroups;
    } const aclCases[] = {
        {"one group of images", {"Bilder->a.gif", "Bilder->b.gif"}, true, "Bilder: 32789 1. a.gif=a.gif; 32790 2. b.gif=b.gif"},
        {"documents insert the whole entry", {"Web->Start", "Web->Kontakt"}, false,
         "Web: 32789 1. Start=Web->Start; 32790 2. Kontakt=Web->Kontakt"},
        {"parents compared without case, numbered per group", {"Web->A", "WEB->B", "Intern->C", "Web->D"}, false,
         "Web: 32789 1. A=Web->A; 32790 2. B=WEB->B | Intern: 32791 1. C=Intern->C | Web: 32792 1. D=Web->D"},
        {"split at the first arrow", {"a->b->c"}, true, "a: 32789 1. b->c=b->c"},
        {"empty list", {}, true, ""},
    };
    for (const auto& clCase : aclCases)
        EXPECT_EQ(cStrGroups(ColumnlinkChoices::aclGroups(clCase.clStrAryChoices, clCase.fImages)), QString::fromUtf8(clCase.pszGroups))
            << clCase.pszName;
}

TEST(ColumnlinkChoicesTest, AnEntryWithoutArrowIsAFailedCheckAndLeftOut)
{
    CScriptedInteraction clInteraction;
    const QStringList clStrAryChoices{QStringLiteral("Bilder->a.gif"), QStringLiteral("ohne Pfeil"), QStringLiteral("Bilder->b.gif")};
    // The entry left out still uses up its id: "b.gif" is third in the list and gets 32791, yet it
    // is numbered 2 because the number counts only the items shown.
    EXPECT_EQ(cStrGroups(ColumnlinkChoices::aclGroups(clStrAryChoices, true)),
              QStringLiteral("Bilder: 32789 1. a.gif=a.gif; 32791 2. b.gif=b.gif"));
    EXPECT_EQ(ColumnlinkChoices::clStrAryComboTexts(clStrAryChoices, true), QStringList({QStringLiteral("a.gif"), QStringLiteral("b.gif")}));
    EXPECT_EQ(ColumnlinkChoices::clStrAryComboTexts(clStrAryChoices, false), clStrAryChoices) << "documents show whole";
    // Two reports come from two calls, the groups and the combo texts for images. The combo texts
    // for documents take entries whole, need no arrow and report nothing. The ASSERT also guards
    // the index below.
    ASSERT_EQ(clInteraction.m_aclReports.size(), 2);
    EXPECT_TRUE(clInteraction.m_aclReports[0].clStrText.startsWith(QStringLiteral("Unerwartetes Ereignis:\r\niParentPos != -1 ")));
}

TEST(ColumnlinkChoicesTest, OnlyTheIdsUpTo40000AreOffered)
{
    QStringList clStrAryChoices;
    for (int i = 0; i < 7300; ++i)
        clStrAryChoices << QStringLiteral("G->%1").arg(i);
    const std::vector<ColumnlinkChoices::CChoiceGroup> aclGroups = ColumnlinkChoices::aclGroups(clStrAryChoices, true);
    ASSERT_EQ(aclGroups.size(), 1u);
    // From 32789 to 40000 there are 40000 - 32789 + 1 = 7212 ids, so the last 88 of the 7300
    // choices are dropped.
    ASSERT_EQ(aclGroups[0].aclItems.size(), 7212u);
    EXPECT_EQ(aclGroups[0].aclItems.back().iId, 40000);
}
