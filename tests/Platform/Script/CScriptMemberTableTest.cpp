// Names found without case in a table of built-in members: written in any
// case, with letters beyond ASCII, and longer than the lowered names the key
// holds itself.
#include "Platform/Script/CScriptMemberTable.h"

#include <gtest/gtest.h>

namespace {

const QString s_clStrLong = QStringLiteral("EinSehrLangerNameDerMehrZeichenHatAlsDerSchluesselSelbstFasst");

struct CLookupCase {
    QString clStrName;
    int iMember;
};

} // namespace

TEST(CScriptMemberTable, FindsANameInAnyCase)
{
    const CScriptMemberTable clTable{"GetValue", "Write", "EinSehrLangerNameDerMehrZeichenHatAlsDerSchluesselSelbstFasst"};
    const CLookupCase aclCases[] = {
        {QStringLiteral("GetValue"), 0},
        {QStringLiteral("getvalue"), 0},
        {QStringLiteral("GETVALUE"), 0},
        {QStringLiteral("wRiTe"), 1},
        {QStringLiteral("WRITÉ"), -1},
        {QStringLiteral("Wrıte"), -1},
        {s_clStrLong.toUpper(), 2},
        {s_clStrLong.toLower(), 2},
        {QStringLiteral("Writ"), -1},
        {QStringLiteral("Writes"), -1},
        {QString(), -1},
    };
    for (const CLookupCase& clCase : aclCases)
        EXPECT_EQ(clTable.iFind(clCase.clStrName), clCase.iMember) << clCase.clStrName.toStdString();
}
