// The application's command line: switches, the quit request and its answer,
// and the data-view update requests of "QK" tokens, also as the container's
// first command hands them to a real application whose data views read a
// SQLite user database.
#include "Applikationen/Kestrum/Applikation/Kestrum/CommandLineProcessing.h"

#include "Applikationen/Kestrum/Applikation/Kestrum/CKestrumApp.h"
#include "Applikationen/Kestrum/Applikation/Kestrum/ContainerCommands.h"
#include "Applikationen/Kestrum/Datenbank/DBSourceTable/CDBSourceTable.h"
#include "BasicTools/CKestrumPathHandler.h"
#include "BasicTools/CScriptedInteraction.h"
#include "BasicTools/CVarDatumArray.h"
#include "Platform/Dao/CDaoDatabase.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct SCommandLineCase {
    std::vector<const char*> aszItems;
    bool fQuit, fSwitchK, fSwitchT;
    // Each update as the name, "*" for all data views.
    QStringList clUpdates;
};

} // namespace

TEST(CommandLineProcessingTest, TokensGiveTheirSwitchesAndUpdates)
{
    const SCommandLineCase aclCases[] = {
        {{"K", "T"}, false, true, true, {}},
        {{"q"}, true, false, false, {}},
        {{"QKDSR*Q"}, true, false, false, {"*"}},
        {{"QKDSRA:RB"}, false, false, false, {"A", "B"}},
        // Each name needs its own R.
        {{"QKDSRA:B"}, false, false, false, {"A"}},
        // Two characters after the asterisk: the separator goes, T is a switch.
        {{"QKDSR*:T"}, false, false, true, {"*"}},
        {{"QKX"}, false, false, false, {}},
        // Only QK tokens reach the data-view requests.
        {{"DSR*"}, false, false, false, {}},
        {{"qkdsrkunden"}, false, false, false, {"KUNDEN"}},
        {{"QKKT"}, false, true, true, {}},
        {{"open", "kx"}, false, false, false, {}},
    };
    for (const SCommandLineCase& clCase : aclCases) {
        CVarDatumArray clItems;
        clItems.iAddPointer(nullptr);
        clItems.iAddPointer(nullptr);
        for (const char* pszItem : clCase.aszItems)
            clItems.iAddText(QString::fromLatin1(pszItem));
        const int iAnswer = clItems.iAddBool(true);
        QStringList clUpdates;
        const auto fnUpdate = [&](CDaoDatabase*, CApplikationInterface*, const QString* pclStrName) {
            clUpdates.append(pclStrName ? *pclStrName : QStringLiteral("*"));
        };
        const SCommandLineSwitches clSwitches = clProcessCommandLine(clItems, 2, nullptr, nullptr, fnUpdate);
        const std::string strCase = clCase.aszItems.front();
        EXPECT_EQ(clSwitches.fQuit, clCase.fQuit) << strCase;
        EXPECT_EQ(clSwitches.fSwitchK, clCase.fSwitchK) << strCase;
        EXPECT_EQ(clSwitches.fSwitchT, clCase.fSwitchT) << strCase;
        EXPECT_EQ(clItems.GetAt(iAnswer)->fGetBool(), !clCase.fQuit) << strCase;
        EXPECT_EQ(clUpdates, clCase.clUpdates) << strCase;
    }
}

TEST(CommandLineProcessingTest, CharacterItemsCountAndOnlyATrailingBoolIsTheAnswer)
{
    CVarDatumArray clItems;
    clItems.iAddPointer(nullptr);
    clItems.iAddPointer(nullptr);
    const int iInner = clItems.iAddBool(true);
    clItems.iAddChar('q');
    clItems.iAddChar('K');
    const SCommandLineSwitches clSwitches = clProcessCommandLine(clItems, 2, nullptr, nullptr, nullptr);
    EXPECT_TRUE(clSwitches.fQuit);
    EXPECT_TRUE(clSwitches.fSwitchK);
    // The bool is not last, so it is no answer and stays as it was.
    EXPECT_TRUE(clItems.GetAt(iInner)->fGetBool());
}

namespace {

class CCommandLineTestContainer : public CContainerCommandInterface {
public:
    bool vCommand(CCoCommand*) override { return false; }
    QObject m_clMainWindow;
};

// The libraries the last generation left of the data view.
QStringList clStrAryCommandLineLibraries(long lView)
{
    return QDir(CDB::pcGetKPH()->cStrGetSdbDirectory()).entryList({QStringLiteral("qkDB%1_*.js").arg(lView)}, QDir::Files, QDir::Name);
}

} // namespace

TEST(CommandLineProcessingTest, DataViewRequestsRegenerateTheNamedOrAllDataViewsOfTheProject)
{
    CScriptedInteraction clInteraction;
    CCommandLineTestContainer clContainer;
    CKestrumApp clApp;
    ASSERT_TRUE(clApp.fInitInstance());
    CDaoDatabase* pclDatabase = clApp.pclGetDatabase();
    QTemporaryDir clUserFolder;
    const QString clStrUser = clUserFolder.filePath(QStringLiteral("preise.db"));
    {
        CDaoDatabase clUser;
        clUser.Create(clStrUser);
        clUser.Execute(QStringLiteral("CREATE TABLE T (Name TEXT, Preis TEXT)"));
        clUser.Execute(QStringLiteral("INSERT INTO T VALUES ('Tee', '12')"));
        clUser.Close();
    }
    QDir().mkpath(CDB::pcGetKPH()->cStrGetSdbDirectory());
    // A name with quotes and SQL in it addresses its own data view and no other.
    const QStringList clStrAryNames{QStringLiteral("Preise"), QStringLiteral("Kunden"), QStringLiteral("Tee\" OR \"\"=\"")};
    QList<long> alViews;
    for (const QString& clStrName : clStrAryNames) {
        CDBSourceTable clView(pclDatabase);
        clView.vInit(pclDatabase, &clApp);
        clView.vOpen(QStringLiteral("SELECT * FROM [SOURCETABLE] WHERE ID = 0"));
        clView.AddNew();
        clView.m_clStrName = clStrName;
        clView.m_clStrDatabasePath = clStrUser;
        clView.m_clStrQueryTable = QStringLiteral("T");
        clView.m_clStrSqlCommand = QStringLiteral("SELECT * FROM T");
        clView.Update();
        clView.SetBookmark(clView.GetLastModifiedBookmark());
        clView.UpdateFieldBindings();
        alViews << clView.m_lID;
        pclDatabase->Execute(QStringLiteral("INSERT INTO VARIABLEPARAMETER (SourceTableId, [Value]) VALUES (%1, 'Js')").arg(clView.m_lID));
    }

    struct SDataViewRequestCase {
        const char* pszItem;
        // Whether each data view has its libraries afterwards.
        std::vector<bool> afGenerated;
    };
    const SDataViewRequestCase aclCases[] = {
        {"qkdsrnirgends:q", {false, false, false}},
        {"qkdsrpreise:q", {true, false, false}},
        {"QKDSRTEE\" OR \"\"=\":Q", {true, false, true}},
        {"QKDSR*Q", {true, true, true}},
    };
    for (const SDataViewRequestCase& clCase : aclCases) {
        CApCommand clCommand;
        clCommand.m_iCode = 1;
        clCommand.m_clVDAryAllPara.iAddPointer(static_cast<CContainerCommandInterface*>(&clContainer));
        clCommand.m_clVDAryAllPara.iAddPointer(&clContainer.m_clMainWindow);
        clCommand.m_clVDAryAllPara.iAddText(QString::fromLatin1(clCase.pszItem));
        const int iAnswer = clCommand.m_clVDAryAllPara.iAddBool(true);
        EXPECT_TRUE(clApp.vCommand(&clCommand)) << clCase.pszItem;
        EXPECT_FALSE(clCommand.m_clVDAryAllPara.GetAt(iAnswer)->fGetBool()) << clCase.pszItem;
        for (qsizetype i = 0; i < alViews.size(); ++i) {
            const QStringList clStrAryExpected =
                clCase.afGenerated[size_t(i)]
                    ? QStringList{QStringLiteral("qkDB%1_0.js").arg(alViews[i]), QStringLiteral("qkDB%1_1.js").arg(alViews[i])}
                    : QStringList{};
            EXPECT_EQ(clStrAryCommandLineLibraries(alViews[i]), clStrAryExpected) << clCase.pszItem << " " << i;
        }
    }
    // The run reports other things of its start (the user currencies), but no failed update.
    for (const CScriptedInteraction::Report& clReport : clInteraction.m_aclReports)
        EXPECT_FALSE(clReport.clStrText.contains(QStringLiteral("Fehler beim Aktualisieren"))) << clReport.clStrText.toStdString();

    // The project database is the run's: the data views go with their files.
    for (const long lView : alViews) {
        CDBSourceTable clView(pclDatabase);
        clView.vInit(pclDatabase, &clApp);
        clView.vOpen(QStringLiteral("SELECT * FROM SOURCETABLE WHERE ID = %1").arg(lView));
        clView.Delete();
    }
}
