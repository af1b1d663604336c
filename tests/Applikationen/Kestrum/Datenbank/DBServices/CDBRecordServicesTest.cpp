// The record services on a real project database: invalidation and the
// update pass, the data-view check, default objects, manager jumps, external
// programs and the dialogs asked through the interaction.
#include "Applikationen/Kestrum/Datenbank/support/ProjectFixture.h"
#include "Applikationen/Kestrum/Datenbank/support/CDialogInteraction.h"

#include "Applikationen/Kestrum/Datenbank/DB/CMixedRecordList.h"
#include "Applikationen/Kestrum/Datenbank/DB/CProjectDatabase.h"
#include "Applikationen/Kestrum/Datenbank/DB/DBPopUpIds.h"
#include "Applikationen/Kestrum/Datenbank/DBObjectScript/CExtPrgOutputThread.h"
#include "BasicTools/CScriptedInteraction.h"
#include "BasicTools/CVarDatum.h"
#include "BasicTools/CVarDatumArray.h"
#include "Exception/CKestrumException.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <gtest/gtest.h>

namespace {

// The order in which the update pass reached the tables, with the ids of each set.
QStringList s_clStrAryUpdates;
// Run by the first document update, to list records while the pass runs.
std::function<void(CDB&)> s_fnDuringDocumentUpdate;

// Stands in for the record class of one table and notes the update instead of carrying it out.
// Tests register it before they open records, so that the records made for that table are of this
// class. Each table type has its own s_clStrSourcePath.
template <En_DbDataType eTableId>
class CUpdateRecorder : public CTestRecordOf<eTableId> {
public:
    using CTestRecordOf<eTableId>::CTestRecordOf;
    void vUpdateAll() override
    {
        // An entry is the table number, a colon and the ids of the set, such as 3:1,2 for
        // documents 1 and 2. The base depends on the template parameter, hence the explicit this.
        s_clStrAryUpdates << QStringLiteral("%1:%2").arg(QString::number(eTableId), this->cStrEnumerateIds());
        // The exchange empties the hook before it runs. It therefore fires once, even when further
        // document updates follow or when the hook itself causes one.
        if (eTableId == DBD_Document && s_fnDuringDocumentUpdate)
            std::exchange(s_fnDuringDocumentUpdate, nullptr)(*this);
    }
    QString cStrSourcePath() override { return s_clStrSourcePath; }
    // The address contains [FILE] on purpose, to show that replaced text is not searched for
    // placeholders again.
    QString cStrSourceUrl() override { return QStringLiteral("http://localhost/[FILE]/seite.htm"); }
    static inline QString s_clStrSourcePath;
};

// Answers request 10 with the given manager names and records every request.
class CManagerInterface : public CRecordingInterface {
public:
    // Turns each request into one line of text with its parts joined by a bar, so that tests can
    // compare it as a whole. The parts are read by type: pointer, number, then text.
    int iRequest(CVarDatumArray* pclRequest) override
    {
        QStringList clStrAryRequest;
        for (int i = 0; i < pclRequest->GetSize(); ++i) {
            CVarDatum* pclDatum = pclRequest->GetAt(i);
            // An address differs from run to run, so a pointer is written as a star to keep the
            // expected text stable.
            if (pclDatum->eGetType() == Dt_Pointer)
                clStrAryRequest << QStringLiteral("*");
            else if (const std::int32_t* piValue = pclDatum->piGetInt())
                clStrAryRequest << QString::number(*piValue);
            else
                clStrAryRequest << pclDatum->cStrGetText();
        }
        m_clStrAryRequests << clStrAryRequest.join(u'|');
        // Part 0 is the request number. For request 10, part 3 points to a QStringList owned by
        // the caller, and the answer is written straight into it.
        if (pclRequest->GetAt(0)->iGetInt() == 10)
            *static_cast<QStringList*>(pclRequest->GetAt(3)->pvGetPointer()) = m_clStrAryManagers;
        return 0;
    }
    QStringList m_clStrAryManagers;
    QStringList m_clStrAryRequests;
};

class CDBRecordServicesTest : public ProjectFixture {
protected:
    // The invalid records and the two recorder variables are static and outlive the fixture. They
    // are emptied before each test, or marks and hooks left by an earlier one would show up in the
    // results.
    void SetUp() override
    {
        ProjectFixture::SetUp();
        CDB::clGetInvalidRecords().vRemoveDBObjects();
        s_clStrAryUpdates.clear();
        s_fnDuringDocumentUpdate = nullptr;
    }
    void TearDown() override
    {
        // Emptied while the project database of the base fixture is still there, in the reverse
        // order of SetUp.
        CDB::clGetInvalidRecords().vRemoveDBObjects();
        ProjectFixture::TearDown();
    }

    // Lists the invalid ids of one table in the order the list keeps them, not sorted, and joined
    // by commas. No entries give an empty string.
    QString invalid(En_DbDataType eTableId) const
    {
        QStringList clStrAryIds;
        for (const long lId : CDB::clGetInvalidRecords().clArrayDBObjectID(eTableId))
            clStrAryIds << QString::number(lId);
        return clStrAryIds.join(u',');
    }

    // A data view "Dokumente" with one parameter of a label on document 2,
    // and a second data view used by a label on document 3.
    void addDataViews()
    {
        m_lPresentation = int(lAdd(DBD_Presentation, {{"Name", "P"}, {"Destination", "p"}}));
        m_lDocuments = int(lAdd(DBD_SourceTable, {{"Name", "Dokumente"}}));
        m_lOtherView = int(lAdd(DBD_SourceTable, {{"Name", "Kunden"}}));
        // Template ids 5 and 6 are plain numbers without template records behind them. They only
        // let the data-view check tell the two documents apart.
        m_lDocument1 = int(lAdd(DBD_Document, {{"Name", "Eins"}, {"PresentationId", m_lPresentation}, {"TemplateId", 5}}));
        m_lDocument2 = int(lAdd(DBD_Document, {{"Name", "Zwei"}, {"PresentationId", m_lPresentation}, {"TemplateId", 6}}));
        // The two chains do not cross: label 1 on document 1 takes its parameter from "Dokumente",
        // label 2 on document 2 takes its parameter from "Kunden". An invalidation that spreads
        // along one chain can thus be told from one that marks too much.
        m_lLabel1 = int(lAdd(DBD_Variable, {{"Name", "L1"}, {"DocumentId", m_lDocument1}}));
        m_lLabel2 = int(lAdd(DBD_Variable, {{"Name", "L2"}, {"DocumentId", m_lDocument2}}));
        lAdd(DBD_VariableParameter, {{"VariableId", m_lLabel1}, {"DocumentId", m_lDocument1}, {"SourceTableId", m_lDocuments}});
        lAdd(DBD_VariableParameter, {{"VariableId", m_lLabel2}, {"DocumentId", m_lDocument2}, {"SourceTableId", m_lOtherView}});
    }

    int m_lPresentation = 0, m_lDocuments = 0, m_lOtherView = 0, m_lDocument1 = 0, m_lDocument2 = 0, m_lLabel1 = 0, m_lLabel2 = 0;
};

} // namespace

TEST_F(CDBRecordServicesTest, InvalidatingADocumentTakesTheDocumentsViewAndItsDependents)
{
    addDataViews();
    // Opens document 2 alone. Marking it also marks "Dokumente", and from there label 1 and
    // document 1 follow through the parameter. "Kunden" and label 2 are not part of that chain and
    // stay unmarked.
    auto pclDocument = pclOpen(DBD_Document, QStringLiteral("SELECT * FROM DOCUMENT WHERE ID=%1").arg(m_lDocument2));
    pclDocument->vInvalidate();
    EXPECT_EQ(invalid(DBD_Document), QStringLiteral("%1,%2").arg(QString::number(m_lDocument1), QString::number(m_lDocument2)))
        << "the view's parameter sits on document 1";
    EXPECT_EQ(invalid(DBD_SourceTable), QString::number(m_lDocuments));
    EXPECT_EQ(invalid(DBD_Variable), QString::number(m_lLabel1));

    CDB::clGetInvalidRecords().vRemoveDBObjects();
    auto pclView = pclOpen(DBD_SourceTable);
    // Starts from "Kunden" this time, so its parameter leads to document 2. The presentation that
    // holds the document is not marked.
    pclView->vInvalidateWithDependents(m_lOtherView);
    EXPECT_EQ(invalid(DBD_SourceTable), QString::number(m_lOtherView));
    EXPECT_EQ(invalid(DBD_Document), QString::number(m_lDocument2));
    EXPECT_EQ(invalid(DBD_Presentation), QString());
    pclView->vInvalidateAll();
    // "Kunden" was listed already, so it is kept once and stays in front; vInvalidateAll only
    // appends the missing view.
    EXPECT_EQ(invalid(DBD_SourceTable), QStringLiteral("%1,%2").arg(QString::number(m_lOtherView), QString::number(m_lDocuments)));
}

TEST_F(CDBRecordServicesTest, TheUpdatePassRegeneratesDataViewsBeforeDocumentsAndDropsItsOwnTable)
{
    // The registrations come before the first record is opened, so that the update pass creates
    // recorders for these three tables.
    const CDBRecordClassRegistration<CUpdateRecorder<DBD_Document>> clDocuments(DBD_Document);
    const CDBRecordClassRegistration<CUpdateRecorder<DBD_SourceTable>> clViews(DBD_SourceTable);
    const CDBRecordClassRegistration<CUpdateRecorder<DBD_Template>> clTemplates(DBD_Template);
    addDataViews();
    const long lTemplate = lAdd(DBD_Template, {{"Name", "T"}});
    auto pclDocuments = pclOpen(DBD_Document);
    // Marks both documents and, through them, the view "Dokumente". That is the whole starting
    // list as far as the recorded tables are concerned.
    pclDocuments->vInvalidateAll();
    // While documents regenerate, records of later, earlier and the own table are listed.
    s_fnDuringDocumentUpdate = [&](CDB& clRecord) {
        for (const auto& [eTableId, lId] : {std::pair{DBD_SourceTable, long(m_lOtherView)}, std::pair{DBD_Presentation, long(m_lPresentation)},
                                            std::pair{DBD_Template, lTemplate}, std::pair{DBD_Document, long(m_lDocument1)}}) {
            auto pclMore = clRecord.GetInstanceFromId(eTableId);
            // The new record is made from the one being updated, and the text from GetDefaultSQL
            // serves as the table name in the query. Opening it on a single id marks just that
            // record, plus whatever its own invalidation pulls in.
            pclMore->Open(dbOpenDynaset, QStringLiteral("SELECT * FROM %1 WHERE ID=%2").arg(pclMore->GetDefaultSQL(), QString::number(lId)));
            pclMore->vInvalidate();
        }
    };
    pclDocuments->vUpdateInvalideRecords();
    // Data views come again after documents, so the views listed meanwhile
    // (the document took "Dokumente" along) are built in the same pass.
    const QStringList clStrAryExpected{
        QStringLiteral("14:%1").arg(m_lDocuments), QStringLiteral("3:%1,%2").arg(QString::number(m_lDocument1), QString::number(m_lDocument2)),
        QStringLiteral("14:%1,%2").arg(QString::number(m_lDocuments), QString::number(m_lOtherView)), QStringLiteral("15:%1").arg(lTemplate)};
    // Table 14 comes first with "Dokumente" alone, then table 3 with both documents, during which
    // the hook adds four more records. Table 14 therefore returns with both views, and table 15
    // gets the template that was added in the meantime. Without the second turn of table 14, the
    // views marked by the hook would stay unbuilt until another pass.
    EXPECT_EQ(s_clStrAryUpdates, clStrAryExpected);
    // The document listed during its own table's update is gone; the
    // presentation (its table came earlier) waits for the next pass.
    EXPECT_EQ(invalid(DBD_Document), QString());
    // Empty because the second turn of the data views took the entries made during the document
    // update.
    EXPECT_EQ(invalid(DBD_SourceTable), QString());
    EXPECT_EQ(invalid(DBD_Presentation), QString::number(m_lPresentation));
}

// The check answers true when the scope uses a data view other than "Dokumente". A scope of 0
// means not given, and the narrowest one given decides.
TEST_F(CDBRecordServicesTest, TheDataViewCheckCountsOnlyTheScopeAsked)
{
    addDataViews();
    auto pclRecord = pclOpen(DBD_Document);
    struct Case {
        int iPresentation, iTemplate, iDocument, iVariable;
        bool fOthers;
    };
    // Label 2 and document 2 lead to "Kunden", so they give true. Template 5 narrows the
    // presentation to document 1 and gives false, template 6 to document 2 and gives true. Without
    // a template both documents count, hence true. A presentation id that does not exist finds
    // nothing and gives false.
    const Case aclCases[] = {
        {0, 0, 0, int(m_lLabel1), false},          // uses "Dokumente" only
        {0, 0, 0, int(m_lLabel2), true},
        {int(m_lPresentation), 0, 0, int(m_lLabel1), false}, // the label wins over the wider scope
        {0, 0, int(m_lDocument1), 0, false},
        {0, 0, int(m_lDocument2), 0, true},
        {int(m_lPresentation), 5, 0, 0, false},
        {int(m_lPresentation), 6, 0, 0, true},
        {int(m_lPresentation), 0, 0, 0, true},
        {int(m_lPresentation) + 1, 0, 0, 0, false},
    };
    for (const Case& c : aclCases)
        EXPECT_EQ(pclRecord->CheckDataviewMapping(c.iPresentation, c.iTemplate, c.iDocument, c.iVariable), c.fOthers)
            << c.iPresentation << ' ' << c.iTemplate << ' ' << c.iDocument << ' ' << c.iVariable;
}

TEST_F(CDBRecordServicesTest, DefaultObjectsAreFoundOrMadeOnceAndRemembered)
{
    auto pclRecord = pclOpen(DBD_Document);
    // No such group exists yet, so the call creates it and reports it to the application once as
    // new.
    const long lGroup = pclRecord->lGetAutomaticResourceGroupId();
    EXPECT_EQ(clNames(QStringLiteral("SELECT * FROM RESOURCEGROUP")), QStringList{QStringLiteral("Automatisch erfasste Ressourcen")});
    EXPECT_EQ(lScalar(QStringLiteral("SELECT Count(*) FROM RESOURCEGROUP WHERE Description='Gruppe für automatisch erfasste Ressourcen'")), 1);
    EXPECT_EQ(m_clInterface.m_aclReports, (std::vector<CChangeReport>{{DBD_ResourceGroup, lGroup, KoC_New}}));
    // The row is removed behind the back of the record class. Getting the same id again shows that
    // a remembered id is returned without a look at the table.
    m_clDatabase.Execute(QStringLiteral("DELETE FROM RESOURCEGROUP"));
    EXPECT_EQ(pclRecord->lGetAutomaticResourceGroupId(), lGroup) << "remembered, not asked again";

    // A group with the expected name is already there, so its id is taken over.
    const long lGeneral = lAdd(DBD_DocumentGroup, {{"Name", "Allgemein"}});
    EXPECT_EQ(pclRecord->lGetDefaultDocumentGroupId(), lGeneral);

    // Both variables start with values the call would not return, so it can be seen that it
    // overwrites them even when there is no target.
    long lPublication = -5;
    QString clStrName = QStringLiteral("x");
    pclRecord->vGetDefaultPublication(lPublication, clStrName);
    EXPECT_EQ(lPublication, 0);
    EXPECT_EQ(clStrName, QString());
    lAdd(DBD_Publication, {{"Name", "Lokal"}, {"Protocol", 0}});
    pclRecord->vGetDefaultPublication(lPublication, clStrName);
    EXPECT_EQ(lPublication, 0) << "the missing target is remembered too";

    // No data view was added in this test, and the answer is 0 rather than an exception. The
    // action asked for next behaves differently and raises.
    EXPECT_EQ(pclRecord->lGetDocumentSourcetableId(), 0);
    try {
        pclRecord->lGetDefaultCodingId();
        FAIL() << "without the placeholder action";
    } catch (const CKestrumException& e) {
        EXPECT_EQ(e.cStrGetMessage(), QStringLiteral("Keine Defaultaktion in der Datenbank vorhanden"));
    }
    // Unlike the missing publication target, the failed search for the action is not remembered.
    // The call finds the record as soon as it exists.
    const long lNone = lAdd(DBD_Coding, {{"Name", "(Keine)"}});
    EXPECT_EQ(pclRecord->lGetDefaultCodingId(), lNone) << "a failed look-up is tried again";
}

TEST_F(CDBRecordServicesTest, DefaultObjectsOfAnotherDatabaseAreLookedUpThere)
{
    // Fills the remembered id from the first database, so that the second look-up has something it
    // could wrongly reuse.
    const long lFirst = lAdd(DBD_DocumentGroup, {{"Name", "Allgemein"}});
    EXPECT_EQ(pclOpen(DBD_Document)->lGetDefaultDocumentGroupId(), lFirst);

    CDaoDatabase clOther(&m_clWorkspace);
    CProjectDatabase::vOpen(clOther, path(QStringLiteral("Zweites.mdb")));
    auto pclOther = CDB::GetInstanceFromId(DBD_Document, &clOther, &m_clInterface);
    // Another group is added first, so that "Allgemein" is not the first one this test puts into
    // the second database.
    lAdd(DBD_DocumentGroup, {{"Name", "Zweite"}});
    const long lMade = pclOther->lGetDefaultDocumentGroupId();
    CDaoRecordset clGroups(&clOther);
    clGroups.Open(dbOpenSnapshot, QStringLiteral("SELECT * FROM DOCUMENTGROUP WHERE Name='Allgemein'"));
    // The id is read from the table itself and compared with the one returned, which proves that
    // the group was made in the second database.
    EXPECT_EQ(static_cast<long>(clGroups.GetFieldValue(QStringLiteral("ID")).dGetDouble()), lMade);
    // The recordset is closed before the database it reads from.
    clGroups.Close();
    clOther.Close();
}

TEST_F(CDBRecordServicesTest, ManagerJumpsFollowTheApplicationsListForASingleRecord)
{
    CManagerInterface clInterface;
    // Four names give three entries: the unknown one is dropped, upper and lower case do not
    // matter, and a name that appears twice is kept twice.
    clInterface.m_clStrAryManagers = {QStringLiteral("Eigenschaften"), QStringLiteral("vorschau"), QStringLiteral("unbekannt"),
                                      QStringLiteral("VORSCHAU")};
    const long lId = lAdd(DBD_Document, {{"Name", "Eins"}});
    auto pclOne = CDB::GetInstanceFromId(DBD_Document, &m_clDatabase, &clInterface);
    pclOne->vOpen();
    CMenu clMenu;
    pclOne->AddGotoFunctions(&clMenu, DBD_Document, lId, QStringLiteral(" (Dokument)"));
    ASSERT_EQ(clMenu.GetMenuItemCount(), 3);
    // The text is an ampersand for the keyboard shortcut, the name as the application wrote it,
    // and the suffix passed in.
    EXPECT_EQ(clMenu.pclGetItem(0)->clStrText, QStringLiteral("&Eigenschaften (Dokument)"));
    EXPECT_EQ(clMenu.GetMenuItemID(0), int(DB_PopUpId_GotoProperty));
    EXPECT_EQ(clMenu.GetMenuItemID(1), int(DB_PopUpId_GotoPreview));
    EXPECT_EQ(clMenu.GetMenuItemID(2), int(DB_PopUpId_GotoPreview));
    // The parts are request 10, table number 3 for documents, the record id and the pointer that
    // receives the names.
    EXPECT_EQ(clInterface.m_clStrAryRequests, QStringList{QStringLiteral("10|3|%1|*").arg(lId)});

    pclOne->GotoManager(QStringLiteral("quelltext"), DBD_Document, lId, DBD_Presentation, 7);
    // Request 9 carries the same table and record, then the manager's name and the second table
    // and id: 2 is the presentation table.
    EXPECT_EQ(clInterface.m_clStrAryRequests.last(), QStringLiteral("9|3|%1|quelltext|2|7").arg(lId));

    // With a second document in the table, the record opened next covers two rows, and the menu
    // has to stay empty.
    lAdd(DBD_Document, {{"Name", "Zwei"}});
    auto pclTwo = CDB::GetInstanceFromId(DBD_Document, &m_clDatabase, &clInterface);
    pclTwo->vOpen();
    CMenu clNone;
    pclTwo->AddGotoFunctions(&clNone, DBD_Document, lId, QString());
    EXPECT_EQ(clNone.GetMenuItemCount(), 0);
    EXPECT_EQ(clInterface.m_clStrAryRequests.size(), 2) << "two records: not even asked";
}

TEST_F(CDBRecordServicesTest, ExternalProgramsGetTheFileAsOneArgumentEachTime)
{
    const CDBRecordClassRegistration<CUpdateRecorder<DBD_Document>> clDocuments(DBD_Document);
    // The file really exists, because the script reads it. Its name has a blank, which would split
    // a careless command line, and a placeholder that must not be replaced.
    CUpdateRecorder<DBD_Document>::s_clStrSourcePath = writeFile(QStringLiteral("mit blank [URL].htm"), "<p>");
    lAdd(DBD_Document, {{"Name", "Eins"}});
    auto pclDocument = pclOpen(DBD_Document);
    const QString clStrOut = path(QStringLiteral("aus.txt"));
    // The script writes its first two arguments' files and then the fourth argument into the
    // third. If a blank in a name split an argument, the positions would shift and the output
    // would differ. The script's own name has a blank too and is therefore quoted in the argument
    // text.
    const QString clStrScript = writeFile(QStringLiteral("zwei mal.sh"), "cat \"$1\" \"$2\" > \"$3\"; echo \"$4\" >> \"$3\"\n");
    pclDocument->vExecuteExternalProgram(QStringLiteral("/bin/sh"), u'"' + clStrScript + QStringLiteral("\" [FILE] [FILE] \"") + clStrOut +
                                                                        QStringLiteral("\" [URL]"));
    // The only line break comes from the final echo, so its arrival means that the script has
    // written everything. The wait is limited to about 20 seconds.
    for (int i = 0; i < 2000 && !readFile(clStrOut).endsWith('\n'); ++i)
        QThread::msleep(10);
    // The "[URL]" inside the file name and the "[FILE]" inside the address stay as they are.
    EXPECT_EQ(readFile(clStrOut), "<p><p>http://localhost/[FILE]/seite.htm\n");

    try {
        pclDocument->vExecuteExternalProgram(path(QStringLiteral("fehlt")), QStringLiteral("-x [FILE]"));
        FAIL() << "a missing program raises";
    } catch (const CKestrumException& e) {
        // The message quotes the command as it was started, with [FILE] already replaced by the
        // path, so that the user sees what was really called.
        EXPECT_EQ(e.cStrGetMessage(), QStringLiteral("Fehler beim Aufruf eines externen Programms (\"") + path(QStringLiteral("fehlt")) +
                                          QStringLiteral(" -x ") + CUpdateRecorder<DBD_Document>::s_clStrSourcePath +
                                          QStringLiteral("\")\r\nÜberprüfen Sie bitte die Einstellungen im Menü Extras-Externe Programme."));
    }
}

TEST_F(CDBRecordServicesTest, WhatAnExternalProgramWritesReachesTheOutputWindow)
{
    const CDBRecordClassRegistration<CUpdateRecorder<DBD_Document>> clDocuments(DBD_Document);
    // The file is not created here; the first program merely prints its name.
    CUpdateRecorder<DBD_Document>::s_clStrSourcePath = path(QStringLiteral("Seite eins.htm"));
    lAdd(DBD_Document, {{"Name", "Eins"}});
    auto pclDocument = pclOpen(DBD_Document);
    struct Case {
        const char* pszProgram;
        QString clStrArguments;
        // The expected text, or for a trimmed case just the expected end of it.
        QString clStrShown;
        // Longer than the window keeps: only the end is shown, the start was trimmed.
        bool fTrimmed;
    };
    // The second case covers the error stream and text outside ASCII. In the third, an odd fourth
    // digit from the right in the SigIgn mask means that bit 12 is set, which is signal 13,
    // SIGPIPE; grep then counts 1 matching line. The last one prints 70000 x, a line break and
    // "Ende" with its line break, 70006 characters in all.
    const Case aclCases[] = {
        {"/bin/echo", QStringLiteral("Datei: [FILE]"), QStringLiteral("Datei: ") + path(QStringLiteral("Seite eins.htm")) + u'\n', false},
        {"/bin/sh", QStringLiteral("-c \"echo Fehler >&2; echo ßäö\""), QStringLiteral("Fehler\nßäö\n"), false},
        // Writing after the application has gone fails for the program instead of ending it.
        {"/bin/sh", QStringLiteral("-c \"grep -c '^SigIgn:.*[13579bdf][0-9a-f][0-9a-f][0-9a-f]$' /proc/self/status\""), QStringLiteral("1\n"), false},
        {"/bin/sh", QStringLiteral("-c \"head -c 70000 /dev/zero | tr '\\0' x; echo; echo Ende\""), QStringLiteral("xxx\nEnde\n"), true},
    };
    for (const Case& c : aclCases) {
        // Ends the output of the case before, so that the exact comparison below sees only the
        // text of this program.
        CExtPrgOutputThread::vShutdown();
        pclDocument->vExecuteExternalProgram(QString::fromUtf8(c.pszProgram), c.clStrArguments);
        // Bounded, so that a fault fails instead of hanging.
        const QDeadlineTimer clDeadline(20000);
        // No application loop runs in a test, so the events that bring the output to the window
        // have to be processed here, for at most 50 ms a turn.
        while (!CExtPrgOutputThread::cStrGetShownText().endsWith(c.clStrShown) && !clDeadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        const QString clStrShown = CExtPrgOutputThread::cStrGetShownText();
        if (!c.fTrimmed) {
            EXPECT_EQ(clStrShown, c.clStrShown) << c.clStrArguments.toStdString();
            continue;
        }
        EXPECT_TRUE(clStrShown.endsWith(c.clStrShown));
        // Fewer than 70006 characters means that the start was cut off. The closing line breaks
        // and "Ende" make up 6 characters, so all the others must be x, with no notice or gap in
        // between.
        EXPECT_LT(clStrShown.size(), 70006);
        EXPECT_EQ(clStrShown.count(u'x'), clStrShown.size() - 6) << "nothing but the program's output";
    }
    CExtPrgOutputThread::vShutdown();

    // A file that is no program cannot be started either.
    const QString clStrText = writeFile(QStringLiteral("kein Programm"), "text");
    // Without the execute permission the text file cannot be started, and neither can the folder
    // in the loop. Both must raise like a missing program.
    QFile(clStrText).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    for (const QString& clStrProgram : {clStrText, path()})
        EXPECT_THROW(pclDocument->vExecuteExternalProgram(clStrProgram, QStringLiteral("[FILE]")), CKestrumException) << clStrProgram.toStdString();
}

TEST_F(CDBRecordServicesTest, TextEditorAndColourPickerChangeOnlyOnOk)
{
    CDialogInteraction clDialogs;
    QString clStrText = QStringLiteral("alt");
    EXPECT_FALSE(CDB::fEditTextModal(clStrText, nullptr, 1, 7, &m_clDatabase));
    EXPECT_EQ(clStrText, QStringLiteral("alt"));
    // The dialog is asked with the current text and the two numbers of the call, joined by bars.
    EXPECT_EQ(clDialogs.m_clStrAsked, QStringLiteral("alt|1|7"));
    clDialogs.m_clStrAnswer = QStringLiteral("neu");
    EXPECT_TRUE(CDB::fEditTextModal(clStrText, nullptr, 1, 7, &m_clDatabase));
    EXPECT_EQ(clStrText, QStringLiteral("neu"));

    QString clStrColor = QStringLiteral("#0000cc");
    unsigned long ulColor = 0;
    // Takes back the answer "neu", so that the colour dialog starts out cancelled as well.
    clDialogs.m_clStrAnswer = QString();
    EXPECT_FALSE(CDB::bChooseColor(clStrColor, QStringLiteral("Farbwert"), &ulColor));
    EXPECT_EQ(clStrColor, QStringLiteral("#0000cc"));
    EXPECT_EQ(clDialogs.m_clStrAsked, QStringLiteral("#0000cc|Farbwert"));
    clDialogs.m_clStrAnswer = QStringLiteral("#FF8001");
    EXPECT_TRUE(CDB::bChooseColor(clStrColor, QStringLiteral("Farbwert"), &ulColor));
    // The picked colour comes back in lower case, whatever case the dialog used.
    EXPECT_EQ(clStrColor, QStringLiteral("#ff8001"));
    // The number has red in the lowest byte, the reverse of the text: #FF8001 is red FF, green 80
    // and blue 01, which gives 0x0180FF.
    EXPECT_EQ(ulColor, 0x0180FFul);
}
