// The rewrite of a renamed parameter's references in an action body.
#include "Applikationen/Kestrum/Manager/Actiondesk/ParameterReferences.h"

#include <gtest/gtest.h>

TEST(ParameterReferencesTest, OnlyMarkedReferencesAreRewritten)
{
    const struct {
        const char* pszBody;
        const char* pszMarker;
        const char* pszOld;
        const char* pszNew;
        const char* pszExpected;
    } aclCases[] = {
        // At the very start the name has no marker before it.
        {"Nr %%Nr%% %%Nr.Wert%% %%Nr?x%%", "%%", "Nr", "Num", "Nr %%Num%% %%Num.Wert%% %%Num?x%%"},
        {"%%Bild(Nr)%% %%Nr%%", "%%", "Bild(Nr)", "Bild(Num)", "%%Bild(Num)%% %%Nr%%"},
        // A longer name with the same beginning, and the end of the text, are no references.
        {"%%Nrx%% %%Nr", "%%", "Nr", "Num", "%%Nrx%% %%Nr"},
        {"[#A#] [#A# #A]", "#]", "A", "B", "[#A#] [#A# #A]"},
        {"<$A$>", "<$", "A", "Lang", "<$Lang$>"},
        {"%%A%%%%A%%", "%%", "A", "AA", "%%AA%%%%AA%%"},
    };
    for (const auto& clCase : aclCases)
        EXPECT_EQ(cStrReplaceParameterReferences(QString::fromUtf8(clCase.pszBody), QString::fromUtf8(clCase.pszMarker),
                                                 QString::fromUtf8(clCase.pszOld), QString::fromUtf8(clCase.pszNew)),
                  QString::fromUtf8(clCase.pszExpected))
            << clCase.pszBody;
}
