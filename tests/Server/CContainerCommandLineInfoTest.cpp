// The container's command line: which switches it keeps for itself and which
// typed values the application library gets, in order.
#include "Server/CContainerCommandLineInfo.h"

#include <gtest/gtest.h>

namespace {

// Each value as its type letter and text: "c:K" for a char, "t:k" for a text.
QStringList clStrAryValues(const CVarDatumArray& clValues)
{
    QStringList clStrAry;
    for (int i = 0; i < clValues.GetSize(); ++i) {
        const CVarDatum& clValue = *clValues.GetAt(i);
        clStrAry.append((clValue.eGetType() == Dt_Char ? QStringLiteral("c:") : QStringLiteral("t:")) + clValue.cStrGetText());
    }
    return clStrAry;
}

} // namespace

TEST(CContainerCommandLineInfoTest, SwitchesAndValuesFollowTheCommandLine)
{
    const struct {
        QStringList clStrAryArguments;
        QStringList clStrAryValues;
        bool fNoSplash;
        bool fIgnoreWindowSettings;
    } aCases[] = {
        {{}, {}, false, false},
        {{"/k", "/s", "open"}, {"c:K", "t:k", "t:s", "t:OPEN"}, true, false},
        {{"/S", "/W"}, {"t:S", "t:W"}, true, true},
        {{"-w", "s"}, {"t:w", "t:s"}, true, true},
        {{"k"}, {"c:K", "t:k"}, false, false},
        {{"kx"}, {"t:KX"}, false, false},
        {{"T", "t"}, {"c:T", "t:T", "c:T", "t:t"}, false, false},
        {{"q", "QKDS12"}, {"t:Q", "t:QKDS12"}, false, false},
        // Only one leading slash or dash is dropped.
        {{"//s", "-"}, {"t:/S", "t:"}, false, false},
    };
    for (const auto& clCase : aCases) {
        SCOPED_TRACE(clCase.clStrAryArguments.join(u' ').toStdString());
        CContainerCommandLineInfo clInfo;
        clInfo.vParseCommandLine(clCase.clStrAryArguments);
        EXPECT_EQ(clStrAryValues(clInfo.m_clVDAryParameter), clCase.clStrAryValues);
        EXPECT_EQ(clInfo.m_fNoSplash, clCase.fNoSplash);
        EXPECT_EQ(clInfo.m_fIgnoreWindowSettings, clCase.fIgnoreWindowSettings);
    }
}
