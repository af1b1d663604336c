// Object scripts on a real project database: which scripts fit a set of
// objects, their menu entries, runs in the script host with script objects
// standing in for the page model's, and the key/value store.
#include "Applikationen/Kestrum/Datenbank/DBObjectScript/CDBObjectScript.h"

#include "Applikationen/Kestrum/Datenbank/DB/DBPopUpIds.h"
#include "Applikationen/Kestrum/Datenbank/DBObjectScript/CObjectScriptObjects.h"
#include "Applikationen/Kestrum/Datenbank/support/ProjectFixture.h"
#include "Applikationen/Kestrum/Datenbank/support/ReimportedTable.h"
#include "Applikationen/Kestrum/Datenbank/QKArchive/CImportIdMap.h"
#include "BasicTools/CMenu.h"
#include "BasicTools/CScriptedInteraction.h"
#include "Exception/CKestrumException.h"
#include "Platform/Script/CScriptDispatch.h"
#include "Platform/Script/CScriptError.h"
#include "Platform/Script/ScriptConvert.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// Runs object scripts against resource rows, with small test objects in place of the real script
// objects. The fixture registers clMakeObjects as the factory, and each run gets its APPLICATION
// and OBJECT from there. Write collects its text in a list that the tests compare, and Touch
// changes a real file so that the detection of changes can be observed. The list and the folder
// are global because the factory is a plain function and the records are created by table kind, so
// neither can reach the fixture; SetUp has to renew both for each test.
QStringList s_clStrAryWritten;
// Set by SetUp to the folder of the running test; CFileResource builds its paths from it.
QString s_clStrFolder;

// A resource whose file lies in the test's folder.
class CFileResource : public CTestRecordOf<DBD_Resource> {
public:
    using CTestRecordOf::CTestRecordOf;
    QString cStrSourcePath() override { return s_clStrFolder + u'/' + GetFieldValue(QStringLiteral("Source")).cStrGetText(); }
};

// APPLICATION.Write(text) and APPLICATION.Touch (rewrites the object's file), OBJECT.ID.
class CTestObject : public CScriptDispatch {
public:
    CTestObject(En_DbDataType eTable, long lId, CDaoDatabase* pclDatabase) : m_eTable(eTable), m_lId(lId), m_pclDatabase(pclDatabase) {}
    // The position in the list is the member number that vInvoke receives: 0 is Write, 1 is Touch
    // and 2 is ID. The list is in lower case because VBScript ignores case in names. An unknown
    // name gives -1.
    int iGetMemberId(const QString& clStrName) override
    {
        static const QStringList s_clStrAryMembers{QStringLiteral("write"), QStringLiteral("touch"), QStringLiteral("id")};
        return int(s_clStrAryMembers.indexOf(clStrName.toLower()));
    }
    void vInvoke(int iMember, EScriptInvoke, CScriptArgs& rArgs, CScriptValue& rResult) override
    {
        if (iMember == 0) {
            s_clStrAryWritten << ScriptConvert::cStrOf(rArgs[0]);
        } else if (iMember == 1) {
            // The instance is created by table kind, so the registered CFileResource answers and
            // cStrSourcePath leads into the test's folder. The query names RESOURCE directly, so
            // Touch fits resources only.
            auto pclResource = CDB::GetInstanceFromId(m_eTable, m_pclDatabase, nullptr);
            pclResource->Open(dbOpenDynaset, QStringLiteral("SELECT * FROM RESOURCE WHERE ID=%1").arg(m_lId));
            QFile clFile(pclResource->cStrSourcePath());
            // Appending keeps the old content, so a test can see both parts. The file is closed
            // when the variable goes out of scope, before the script continues.
            clFile.open(QIODevice::Append);
            clFile.write("geändert");
        } else {
            rResult = CScriptValue::clLong(int32_t(m_lId));
        }
    }

private:
    En_DbDataType m_eTable;
    long m_lId;
    CDaoDatabase* m_pclDatabase;
};

// Both names get objects of the same class, so either one knows Write, Touch and ID. The returned
// list owns them.
CObjectScriptObjects::CObjects clMakeObjects(CDaoDatabase* pclDatabase, CApplikationInterface*, En_DbDataType eTable, long lObjectId, long)
{
    CObjectScriptObjects::CObjects aclObjects;
    aclObjects.emplace_back(QStringLiteral("APPLICATION"), std::make_unique<CTestObject>(eTable, lObjectId, pclDatabase));
    aclObjects.emplace_back(QStringLiteral("OBJECT"), std::make_unique<CTestObject>(eTable, lObjectId, pclDatabase));
    return aclObjects;
}

// Records what the export proposes and answers with m_clStrAnswer. An empty answer counts as
// cancelling, which is also the state of a new dialog.
class CSaveDialog : public CScriptedInteraction {
public:
    bool fChooseFile(CFileChoice& clChoice, QObject*) override
    {
        m_clStrAsked << QStringLiteral("%1|%2|%3|%4").arg(clChoice.clStrTitle, clChoice.clStrFileName, clChoice.clStrFilter, clChoice.clStrDefaultExtension);
        clChoice.clStrChosen = m_clStrAnswer;
        return !m_clStrAnswer.isEmpty();
    }
    QStringList m_clStrAsked;
    QString m_clStrAnswer;
};

class CDBObjectScriptTest : public ProjectFixture {
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        s_clStrAryWritten.clear();
        s_clStrFolder = path();
        // The factory is global. Registering returns the one used before, and TearDown puts it
        // back so that later tests do not run with this one.
        m_pfnPrevious = CObjectScriptObjects::pfnRegister(&clMakeObjects);
    }
    void TearDown() override
    {
        CObjectScriptObjects::pfnRegister(m_pfnPrevious);
        ProjectFixture::TearDown();
    }
    // Callers write a blank before and after every extension, as in " htm asp ", which keeps htm
    // distinct from xhtm or html.
    long script(const char* pszName, const char* pszExtensions, const QString& clStrScript = QStringLiteral("x = 1"))
    {
        return lAdd(DBD_DBObjectScript, {{"Name", pszName}, {"Extensions", pszExtensions}, {"Script", clStrScript}});
    }
    std::unique_ptr<CDBObjectScript> scripts()
    {
        auto pclScripts = std::make_unique<CDBObjectScript>(&m_clDatabase);
        pclScripts->vInit(&m_clDatabase, &m_clRenotify);
        return pclScripts;
    }
    // Returns a recordset over the whole table, so rows from earlier calls are included too. Name
    // and Source are the same text, and the part after the dot is the extension that matters.
    std::unique_ptr<CDB> resources(std::initializer_list<const char*> aclSources)
    {
        for (const char* pszSource : aclSources)
            lAdd(DBD_Resource, {{"Name", pszSource}, {"Source", pszSource}});
        return pclOpen(DBD_Resource);
    }

    const CDBRecordClassRegistration<CDBObjectScript> m_clRealClass{DBD_DBObjectScript};
    const CDBRecordClassRegistration<CFileResource> m_clResources{DBD_Resource};
    CObjectScriptObjects::FnMake m_pfnPrevious = nullptr;
    CRecordingInterface m_clRenotify;
    CScriptedInteraction m_clReports;
};

} // namespace

// The objects need htm and asp. "Nur htm" lacks asp, and "Teil" has xhtm, which does not count as
// htm. "Eins" fits in spite of its additional html, and it comes first although it was added
// later.
TEST_F(CDBObjectScriptTest, OnlyScriptsListingEveryExtensionFitInNameOrder)
{
    script("Zwei", " htm asp ");
    script("Nur htm", " htm ");
    script("Eins", " asp htm html ");
    script("Teil", " xhtm asp ");
    auto pclResources = resources({"a.htm", "b.htm", "c.asp"});
    // Moves off the first row, since a selection that merely went back to the start would
    // otherwise pass the check at the end.
    pclResources->MoveNext();
    const long lSecond = pclResources->GetID();
    auto pclScripts = scripts();
    pclScripts->vSelect(pclResources.get());
    QStringList clStrAryNames;
    for (; !pclScripts->IsEOF(); pclScripts->MoveNext())
        clStrAryNames << pclScripts->m_clStrName;
    EXPECT_EQ(clStrAryNames, (QStringList{"Eins", "Zwei"}));
    EXPECT_EQ(pclResources->GetID(), lSecond) << "the objects' position is restored";
}

TEST_F(CDBObjectScriptTest, ExtensionsAreValuesNotPatternsOrSql)
{
    script("Alle", " htm asp ");
    script("Stern", " * ");
    // Each extension would do harm if it were put into the query as it is: the star and the
    // question mark as wildcards, the quotes by ending the string. Taken literally, only "*"
    // equals a listed extension, that of "Stern". As a pattern, "h?m" would also have matched htm
    // in "Alle".
    for (const char* pszSource : {"x.*", "x.\"or\"1", "x.h?m"}) {
        // resources() opens the whole table, so the file of the previous round would still demand
        // its own extension.
        m_clDatabase.Execute(QStringLiteral("DELETE FROM RESOURCE"));
        auto pclResources = resources({pszSource});
        auto pclScripts = scripts();
        pclScripts->vSelect(pclResources.get());
        QStringList clStrAryNames;
        for (; !pclScripts->IsEOF(); pclScripts->MoveNext())
            clStrAryNames << pclScripts->m_clStrName;
        EXPECT_EQ(clStrAryNames, QString::fromUtf8(pszSource) == QStringLiteral("x.*") ? QStringList{"Stern"} : QStringList()) << pszSource;
    }
}

TEST_F(CDBObjectScriptTest, OtherKindsOfObjectHaveNoScripts)
{
    lAdd(DBD_Presentation, {{"Name", "P"}});
    auto pclPresentations = pclOpen(DBD_Presentation);
    // The refusal comes as an exception with a text for the user. FAIL covers the case in which
    // vSelect returns normally.
    try {
        scripts()->vSelect(pclPresentations.get());
        FAIL() << "presentations have no scripts";
    } catch (const CKestrumException& e) {
        EXPECT_EQ(e.cStrGetMessage(), QStringLiteral("Externe Programme werden für diesen Objecttyp nicht unterstützt"));
    }
}

TEST_F(CDBObjectScriptTest, TheMenuOffersAtMost49Scripts)
{
    auto pclResources = resources({"a.htm"});
    CMenu clEmpty;
    scripts()->vAddToMenu(pclResources.get(), &clEmpty);
    EXPECT_EQ(clEmpty.GetMenuItemCount(), 0) << "no script fits: not even a separator";

    // Two digits with a leading zero make the order by name the same as the order by number, so
    // "Skript 00" is certain to come first.
    for (int i = 0; i < 60; ++i)
        script(QStringLiteral("Skript %1").arg(i, 2, 10, QLatin1Char('0')).toUtf8().constData(), " htm ");
    CMenu clMenu;
    auto pclScripts = scripts();
    pclScripts->vAddToMenu(pclResources.get(), &clMenu);
    // One separator and 49 scripts; the other 11 of the 60 are left out. The ids run from the
    // first at item 1 to the last at item 49, without a gap.
    ASSERT_EQ(clMenu.GetMenuItemCount(), 50);
    EXPECT_TRUE(clMenu.pclGetItem(0)->fSeparator);
    EXPECT_EQ(clMenu.GetMenuItemID(1), int(DB_PopUpId_FirstObjectScript));
    EXPECT_EQ(clMenu.pclGetItem(1)->clStrText, QStringLiteral("Skript 00"));
    EXPECT_EQ(clMenu.GetMenuItemID(49), int(DB_PopUpId_LastObjectScript));
    // Filling the menu leaves the recordset closed, so a caller that wants to go on with it has to
    // select again.
    EXPECT_FALSE(pclScripts->IsOpen());
}

TEST_F(CDBObjectScriptTest, AFailingRunIsShownOnceAndTheOthersStillRun)
{
    // For object 2 the call of the undeclared Unbekannt fails after the first Write, so its second
    // line is missing. The last line joins six constants to one text, "3615123", which checks all
    // their values at once. Objects 1 and 3 write two lines and object 2 one, five in all.
    script("Protokoll", " htm ",
           QStringLiteral("APPLICATION.Write \"Lauf \" & OBJECT.ID\r\nIf OBJECT.ID = 2 Then Unbekannt 1\r\n"
                          "APPLICATION.Write DOCUMENT & RESOURCE & TEMPLATE & STDOUT & STDERR & ANY\r\n"));
    auto pclResources = resources({"a.htm", "b.htm", "c.htm"});
    // One failing object makes the whole result false, even though the run goes on to the third
    // object.
    EXPECT_FALSE(scripts()->fExecute(pclResources.get(), int(DB_PopUpId_FirstObjectScript), false));
    EXPECT_EQ(s_clStrAryWritten, (QStringList{"Lauf 1", "3615123", "Lauf 2", "Lauf 3", "3615123"}));
    ASSERT_EQ(m_clReports.m_aclReports.size(), 1);
    EXPECT_TRUE(m_clReports.m_aclReports[0].clStrText.startsWith(QStringLiteral("Fehler beim Ausführen des Skripts \"Protokoll\"\r\n")))
        << m_clReports.m_aclReports[0].clStrText.toStdString();
    EXPECT_EQ(m_clReports.m_aclReports[0].uiType, unsigned(MB_OK | MB_ICONHAND));

    // An id past the fitting scripts runs nothing and is no failure; one before them is.
    EXPECT_TRUE(scripts()->fExecute(pclResources.get(), int(DB_PopUpId_FirstObjectScript) + 1, false));
    EXPECT_FALSE(scripts()->fExecute(pclResources.get(), int(DB_PopUpId_FirstObjectScript) - 1, false));
    EXPECT_EQ(s_clStrAryWritten.size(), 5);

    // Index 0 runs the first of the scripts the set holds: it is closed afterwards all the same.
    auto pclScripts = scripts();
    pclScripts->vSelect(pclResources.get());
    ASSERT_TRUE(pclScripts->IsOpen());
    EXPECT_FALSE(pclScripts->fExecute(pclResources.get(), 0, false)) << "the script fails on the second object again";
    // The second complete run adds another five lines to the first five.
    EXPECT_EQ(s_clStrAryWritten.size(), 10);
    EXPECT_FALSE(pclScripts->IsOpen());
}

TEST_F(CDBObjectScriptTest, AChangedFileOfTheOneObjectRenotifiesTheManager)
{
    // The menu ids follow the order by name: "Anfassen" has the first id and "Lesen" the next one.
    script("Anfassen", " htm ", QStringLiteral("APPLICATION.Touch\r\n"));
    script("Lesen", " htm ", QStringLiteral("APPLICATION.Write OBJECT.ID\r\n"));
    writeFile(QStringLiteral("a.htm"), "vorher");
    auto pclResources = resources({"a.htm"});
    EXPECT_TRUE(scripts()->fExecute(pclResources.get(), int(DB_PopUpId_FirstObjectScript) + 1, true)) << "Lesen";
    // The script only read the object, so its file is unchanged and the manager is not told.
    EXPECT_EQ(m_clRenotify.m_iRenotified, 0);
    // File times have a coarse grain: make the change visible by the time itself.
    QFile clFile(path(QStringLiteral("a.htm")));
    // QFile needs an open file to set its time. ReadWrite does not truncate, so "vorher" stays in
    // place.
    clFile.open(QIODevice::ReadWrite);
    // With the old time 100 seconds back, the append by Touch moves it visibly even where the file
    // system counts in whole seconds.
    clFile.setFileTime(QDateTime::currentDateTime().addSecs(-100), QFileDevice::FileModificationTime);
    clFile.close();
    EXPECT_TRUE(scripts()->fExecute(pclResources.get(), int(DB_PopUpId_FirstObjectScript), true)) << "Anfassen";
    EXPECT_EQ(m_clRenotify.m_iRenotified, 1);
    EXPECT_EQ(readFile(path(QStringLiteral("a.htm"))), "vorhergeändert");
}

TEST_F(CDBObjectScriptTest, TheStoreKeepsUpperCaseKeysAndNoSeparatorsInside)
{
    const long lId = script("Speicher", " htm ");
    auto pclScripts = scripts();
    pclScripts->Open(dbOpenDynaset, QStringLiteral("SELECT * FROM OBJECTSCRIPT WHERE ID=%1").arg(lId));
    // The key is stored in upper case, umlaut included, and the key of a query is treated the same
    // way. That is why "ZÄHLER" and "Zähler" both find this value.
    pclScripts->vSetValue(QStringLiteral("zähler"), QStringLiteral("1"));
    // The no-break space separates keys and values in the stored text. Inside either of them it is
    // replaced by an ordinary blank, as it would otherwise split the entry.
    pclScripts->vSetValue(QStringLiteral("mit\u00A0trenner"), QStringLiteral("a\u00A0b"));
    EXPECT_EQ(pclScripts->cStrGetValue(QStringLiteral("ZÄHLER")), QStringLiteral("1"));
    EXPECT_EQ(pclScripts->cStrGetValue(QStringLiteral("MIT TRENNER")), QStringLiteral("a b"));
    EXPECT_EQ(pclScripts->cStrGetValue(QStringLiteral("fehlt")), QString());

    // A second object reads the row anew, which shows that vSetValue has already written it to the
    // database.
    auto pclFresh = scripts();
    pclFresh->Open(dbOpenDynaset, QStringLiteral("SELECT * FROM OBJECTSCRIPT WHERE ID=%1").arg(lId));
    // Each key and each value is followed by a separator, including the last. "MIT TRENNER" comes
    // first although "zähler" was set before it.
    EXPECT_EQ(pclFresh->m_clStrData, QStringLiteral("MIT TRENNER\u00A0a b\u00A0ZÄHLER\u00A01\u00A0"));
    EXPECT_EQ(pclFresh->cStrGetValue(QStringLiteral("Zähler")), QStringLiteral("1"));
}

TEST_F(CDBObjectScriptTest, ExportingNamesTheFileAfterASingleScript)
{
    const long lFirst = script("Prüfen", " htm ");
    script("Zählen", " htm ");
    CSaveDialog clDialog;
    auto pclOne = scripts();
    pclOne->Open(dbOpenDynaset, QStringLiteral("SELECT * FROM OBJECTSCRIPT WHERE ID=%1").arg(lFirst));
    // The dialog has no answer yet, so this export is cancelled. It only shows that a single
    // script proposes its own name, "Prüfen", as the file name.
    pclOne->DoContextMenuFunction(int(DB_PopUpId_Export), nullptr);
    auto pclBoth = scripts();
    pclBoth->vOpen();
    clDialog.m_clStrAnswer = path(QStringLiteral("Skripte.qkm"));
    pclBoth->DoContextMenuFunction(int(DB_PopUpId_Export), nullptr);
    // The filter contains bars of its own and ends in two; with the bar that joins the parts,
    // three stand before ".qkm". For two scripts the title is in the plural and the proposed name
    // is the general "Skript".
    EXPECT_EQ(clDialog.m_clStrAsked, (QStringList{QStringLiteral("Skript exportieren als :|Prüfen|Skripte|*.qkm|Alle Dateien|*.*|||.qkm"),
                                                  QStringLiteral("Skripte exportieren als :|Skript|Skripte|*.qkm|Alle Dateien|*.*|||.qkm")}));
    EXPECT_GT(QFileInfo(path(QStringLiteral("Skripte.qkm"))).size(), 0);
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("Prüfen.qkm")))) << "cancelled";
}

TEST_F(CDBObjectScriptTest, AnImportedScriptOfTheSameTextGivesWayToTheExistingOne)
{
    const long lExisting = script("Zählen", " htm ");
    std::unique_ptr<CDB> pclImported = pclReimportedTable(m_clDatabase, &m_clRenotify, DBD_DBObjectScript, path(QStringLiteral("s.qkm")));
    const long lImported = pclImported->GetID();

    // The imported copy has the same text as the existing script, so it is dropped in favour of
    // that one and its id is redirected.
    pclImported->vDecideAbout(pclRecordById(m_clDatabase, DBD_DBObjectScript, lExisting).get());

    const QString* pclStrText = pclImported->pcGetImportIdMap()->pcGetReplacementText(lImported, lExisting);
    // The map returns null when no text was recorded, so this has to hold before the pointer is
    // read below.
    ASSERT_NE(pclStrText, nullptr);
    EXPECT_EQ(*pclStrText, QStringLiteral("Die importierte OBJECTSCRIPT \"Zählen\" (ID %1)\r\nwird durch die OBJECTSCRIPT \"Zählen\" (ID %2)\r\n"
                                          "ersetzt, da sie skriptgleich sind.\r\n\r\n")
                               .arg(QString::number(lImported), QString::number(lExisting)));
    EXPECT_EQ(pclImported->pcGetImportIdMap()->lGetFinalReplacementId(lImported), lExisting);
}
