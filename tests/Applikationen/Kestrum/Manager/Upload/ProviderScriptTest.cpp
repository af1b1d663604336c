// The provider script: the answers and the help folder reach it as texts
// (quotes and line breaks included), the defaults of a new FTP location stand
// when the script sets nothing, its values come back by kind, and it runs in
// the safe subset.
#include "Applikationen/Kestrum/Manager/Upload/ProviderScript.h"

#include "Applikationen/Kestrum/Applikation/Exception/CScriptException.h"

#include <gtest/gtest.h>

TEST(ProviderScriptTest, AnswersReachTheScriptUnchanged)
{
    const QStringList clStrAryAnswers{QStringLiteral("sag \"hallo\""), QStringLiteral("zwei\r\nZeilen"), QString(), QStringLiteral("ä\tß")};
    const CLocationValues clValues = clRunProviderScript(
        QStringLiteral("ServerAddress=P1\r\nServerLocalPath=P2\r\nUserName=P3 & \"|\" & P4\r\nHttpBaseUrl=HelpDir"), clStrAryAnswers,
        QStringLiteral("/hilfe/\"x\""));
    EXPECT_EQ(clValues.clStrServerAddress, clStrAryAnswers.at(0));
    EXPECT_EQ(clValues.clStrServerLocalPath, clStrAryAnswers.at(1));
    EXPECT_EQ(clValues.clStrUserName, QStringLiteral("|ä\tß"));
    EXPECT_EQ(clValues.clStrHttpBaseUrl, QStringLiteral("/hilfe/\"x\""));
}

TEST(ProviderScriptTest, DefaultsStandAndValuesComeBackByKind)
{
    const CLocationValues clDefaults = clRunProviderScript(QString(), {}, QString());
    EXPECT_EQ(clDefaults.lProtocol, 2);
    EXPECT_EQ(clDefaults.lServerPort, 21);
    EXPECT_EQ(clDefaults.clStrDefaultDocument, QStringLiteral("default.htm"));
    EXPECT_EQ(clDefaults.clStrServerAddress, QString());
    EXPECT_FALSE(clDefaults.fFTPPassiveMode);
    EXPECT_FALSE(clDefaults.fLimitCapacity);

    const CLocationValues clSet = clRunProviderScript(
        QStringLiteral("ServerPort=2121\r\nCapacity=5000000\r\nPassiveMode=true\r\nDeleteUnknownFiles=true\r\n"
                       "UserPassword=\"geheim\"\r\nDefaultDocument=42\r\nProtocol=\"3\""),
        {}, QString());
    EXPECT_EQ(clSet.lServerPort, 2121);
    EXPECT_EQ(clSet.lCapacity, 5000000);
    EXPECT_TRUE(clSet.fLimitCapacity);
    EXPECT_TRUE(clSet.fFTPPassiveMode);
    EXPECT_TRUE(clSet.fDeleteUnknownFiles);
    EXPECT_EQ(clSet.clStrUserPassword, QStringLiteral("geheim"));
    // A number is no text, a text no number.
    EXPECT_EQ(clSet.clStrDefaultDocument, QString());
    EXPECT_EQ(clSet.lProtocol, 0);
}

TEST(ProviderScriptTest, ScriptErrorsAndUnsafeObjectsThrow)
{
    for (const char* pszScript : {"ServerAddress = (", "Set o = CreateObject(\"WScript.Shell\")", "x = 1 / 0"})
        EXPECT_THROW(clRunProviderScript(QString::fromUtf8(pszScript), {}, QString()), CScriptException) << pszScript;
}
