// Which records a consistency walk must ask about, on a real project
// database: the answer must never be "no clash" where the column's own
// comparison finds another record with the value in the same scope.
#include "Applikationen/Kestrum/Datenbank/support/ProjectFixture.h"

#include "Applikationen/Kestrum/Datenbank/DB/CSharedValues.h"

#include <gtest/gtest.h>

class CSharedValuesTest : public ProjectFixture {};

TEST_F(CSharedValuesTest, OnlyValuesTheColumnFindsTwiceInAScopeMayClash)
{
    struct Row { const char* pszName; long lTemplate; bool fClashes; };
    const Row aRows[] = {
        {"Übersicht", 1, true}, {"ÜBERSICHT", 1, true}, // case, umlauts included
        {"Übersicht", 2, false},                         // another template
        {"Straße", 1, false}, {"Strasse", 1, false},     // the column keeps them apart
        {"Fuß", 1, true}, {"fuss", 2, false}, {"FUß", 1, true},
        {"Titel", 0, false},
    };
    std::vector<long> alIds;
    for (const Row& r : aRows)
        alIds.push_back(lAdd(DBD_TVariable, {{"Name", r.pszName}, {"TemplateId", r.lTemplate}}));
    const CSharedValues clNames(&m_clDatabase, QStringLiteral("[TVARIABLE]"), QStringLiteral("Name"), QStringLiteral("TemplateId"));
    auto pclLabels = pclOpen(DBD_TVariable);
    for (size_t i = 0; i < std::size(aRows); ++i) {
        const Row& r = aRows[i];
        const QString clStrName = QString::fromUtf8(r.pszName);
        // The look-up the check makes, as the truth the set must agree with.
        const bool fTaken = !pclLabels->IsEmptyResult(
            QStringLiteral("Name = ? AND TemplateId = %1 AND ID <> %2").arg(QString::number(r.lTemplate), QString::number(alIds[i])),
            DBD_TVariable, {COleVariant(clStrName)});
        EXPECT_EQ(fTaken, r.fClashes) << r.pszName << " in " << r.lTemplate;
        EXPECT_EQ(clNames.fMayClash(alIds[i], r.lTemplate, clStrName), r.fClashes) << r.pszName << " in " << r.lTemplate;
    }
    // What the walk changed, and what it added, is asked about whatever it holds.
    EXPECT_TRUE(clNames.fMayClash(alIds[2], 2, QStringLiteral("Übersicht2")));
    EXPECT_TRUE(clNames.fMayClash(alIds[2], 3, QStringLiteral("Übersicht")));
    EXPECT_TRUE(clNames.fMayClash(alIds.back() + 1, 1, QStringLiteral("Neu")));
}

