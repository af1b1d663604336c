// The HTML source manager on a template, a generated document and a text
// resource: loading by table, the buttons that follow the modified state,
// the caret field, saving with the bound-label warning, failed writes that
// keep the manager, restoring, the leave question, and the object scripts,
// which never leave the object's file changed.
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/DBSettingIds.h"
#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"
#include "Applikationen/Kestrum/Datenbank/DBDocument/CDBDocument.h"
#include "BasicTools/CKestrumPathHandler.h"
#include "Applikationen/Kestrum/Manager/Markupdesk/CScriptFileGuard.h"
#include "Platform/System/MessageBoxTypes.h"
#include "Syntaxpane/CExtProgHandler.h"
#include "Syntaxpane/CHtmlCodeView.h"
#include "support/TypeText.h"
#include "../support/ManagerPluginFixture.h"
#include "../support/WaitFor.h"

#include <QDir>
#include <QFile>
#include <QTextCursor>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Returns the file's bytes as they stand. A file that cannot be opened gives "<fehlt>", so a
// missing file fails a comparison visibly instead of passing for an empty one.
QByteArray baRead(const QString& clStrPath)
{
    QFile clFile(clStrPath);
    return clFile.open(QIODevice::ReadOnly) ? clFile.readAll() : QByteArray("<fehlt>");
}

} // namespace

class MarkupdeskTest : public ManagerPluginFixture {
protected:
    // The base class goes first, because the directories and the record helpers used below come
    // from it.
    void SetUp() override
    {
        ManagerPluginFixture::SetUp();
        // The file name has to match the record's Source in the next line. The returned full path
        // is kept for reading the file back and for the path quoted in error reports.
        m_clStrTemplate = cStrWrite(m_clPaths.cStrGetTemplateDirectory(), QStringLiteral("seite.htm"), s_baTemplate);
        m_lTemplate = lAdd(DBD_Template, {{"Name", "Seite"}, {"Source", "seite.htm"}});
        m_clStrResource = cStrWrite(m_clPaths.cStrGetResourceDirectory(), QStringLiteral("stil.css"), s_baResource);
        m_lResource = lAdd(DBD_Resource, {{"Name", "Stil"}, {"Source", "stil.css"}, {"Type", 6}});
    }
    // Selects no object; the test does that afterwards with vNotify.
    void vLoad()
    {
        // The editor's keywords file ships beside the project database.
        cStrWrite(CDB::pcGetKPH()->cStrGetDatabaseDirectory(), QStringLiteral("Keywords.txt"), "HTML\r\nBODY\r\n");
        vLoadPlugin(MARKUPDESK_PLUGIN);
        vShow();
    }
    // Looked up below the plug-in's view on each call, so it may be used only after vLoad.
    CHtmlCodeView& clEditor() const { return *m_pclView->findChild<CHtmlCodeView*>(); }
    QString cStrEditorText() const { return clEditor().toPlainText(); }
    // Typing goes in front of the existing text, so the saved file is expected to be the typed
    // text followed by the old content. Typing "b" and later "c" thus gives "cb" before the
    // template.
    void vType(const QString& clStrText)
    {
        clEditor().moveCursor(QTextCursor::Start);
        vTypeText(&clEditor(), clStrText);
    }
    // A label of a document of the template bound to an action: saving the template warns.
    void vBindLabel()
    {
        // The chain is template, document (TemplateId), label (DocumentId) and action (CodingId).
        // The label is added last because it needs the IDs of both the document and the action.
        m_clSettings.vSetDWord(DBSetting::BoundVariableWarning, 1);
        const long lAction = lAdd(DBD_Coding, {{"Name", "Zähler"}});
        const long lDocument = lAdd(DBD_Document, {{"Name", "Start"}, {"Source", "start.htm"}, {"TemplateId", m_lTemplate}});
        lAdd(DBD_Variable, {{"Name", "Z"}, {"DocumentId", lDocument}, {"CodingId", lAction}});
    }
    // The "Skripte" entries as the editor asks for them.
    CExtProgHandler& clScripts() const { return *clEditor().m_pclExtProgHandler; }

    // Both texts end their lines with CR LF, so comparing bytes after a save also shows that the
    // line ends survive the editor, which hands out plain LF.
    static inline const QByteArray s_baTemplate = "<HTML>\r\n<BODY>Vorlage</BODY>\r\n</HTML>\r\n";
    static inline const QByteArray s_baResource = "body { color: red; }\r\n";
    QString m_clStrTemplate;
    QString m_clStrResource;
    long m_lTemplate = 0;
    long m_lResource = 0;
};

TEST_F(MarkupdeskTest, EachTableLoadsItsFileAndOnlyADocumentIsReadOnly)
{
    const long lPublication = lScalar(QStringLiteral("SELECT ID FROM PUBLICATION"));
    const long lPresentation = lAdd(DBD_Presentation, {{"Name", "Shop"}, {"Destination", "Shop"}, {"PublicationId", lPublication}});
    const long lDocument = lAdd(DBD_Document, {{"Name", "Start"}, {"Source", "start.htm"}, {"PresentationId", lPresentation},
                                               {"TemplateId", m_lTemplate}, {"Extension", "htm"}});
    // The page must be generated before it is selected, since the third case below expects the
    // generated file's text in the editor.
    ASSERT_TRUE(static_cast<CDBDocument&>(*pclRecord(DBD_Document, lDocument)).fGenerateDocument(QString(), CDBDocument::NAVMODE_Page));
    vLoad();
    struct {
        long lTable;
        long lId;
        const char* pszText;
        bool fReadOnly;
    } const aclCases[] = {
        {DBD_Template, m_lTemplate, "Vorlage", false},
        {DBD_Resource, m_lResource, "color: red", false},
        // The generated page: the template's body.
        {DBD_Document, lDocument, "Vorlage", true},
    };
    // "Vorlage" occurs in the template and in the generated page. The resource loaded between them
    // replaces that text, so finding it again in the third round proves a fresh load.
    for (const auto& clCase : aclCases) {
        vNotify(clCase.lTable, clCase.lId);
        EXPECT_TRUE(cStrEditorText().contains(QString::fromUtf8(clCase.pszText))) << clCase.lTable << cStrReports().toStdString();
        EXPECT_EQ(clEditor().isReadOnly(), clCase.fReadOnly) << clCase.lTable;
        EXPECT_TRUE(pclControl("1036")->isVisible()) << clCase.lTable;
    }
    EXPECT_TRUE(m_clInteraction.m_aclReports.isEmpty()) << cStrReports().toStdString();
}

TEST_F(MarkupdeskTest, AMissingRecordOrFileIsReportedAndHidesTheEditor)
{
    vLoad();
    // The first two IDs belong to no record. The third record exists, but its file is removed
    // before the loop, so the cause named is the full path of the unreadable file.
    struct {
        long lTable;
        long lId;
        QString clStrCause;
    } const aclCases[] = {
        {DBD_Resource, 99, QStringLiteral("Ressource Nr. 99 existiert nicht")},
        {DBD_Template, 98, QStringLiteral("Vorlage Nr. 98 existiert nicht")},
        {DBD_Template, m_lTemplate, QStringLiteral("Fehler beim Lesen der Vorlagendatei \"%1\"").arg(m_clStrTemplate)},
    };
    QFile::remove(m_clStrTemplate);
    for (const auto& clCase : aclCases) {
        m_clInteraction.m_aclReports.clear();
        // With the map emptied, value() gives 0 for a button that was not set again. The 3
        // expected below must therefore come from this failed load and not from an earlier round.
        m_clInterface.m_clButtons.clear();
        vNotify(clCase.lTable, clCase.lId);
        const QString clStrReports = cStrReports();
        EXPECT_TRUE(clStrReports.contains(QStringLiteral("Fehler beim Selektieren eines neuen Objekts"))) << clStrReports.toStdString();
        EXPECT_TRUE(clStrReports.contains(clCase.clStrCause)) << clStrReports.toStdString();
        EXPECT_FALSE(pclControl("1036")->isVisible());
        EXPECT_EQ(m_clInterface.m_clButtons.value(TOOLBAR_APPLY), 3);
        EXPECT_EQ(m_clInterface.m_clButtons.value(TOOLBAR_RESTORE), 3);
    }
}

TEST_F(MarkupdeskTest, ButtonsFollowTheModifiedStateAndTheCaretStandsInItsFieldWhileShown)
{
    vLoad();
    vNotify(DBD_Resource, m_lResource);
    // Waiting for 3, the unmodified state, first makes sure that the 2 seen after typing is caused
    // by the typing.
    ASSERT_TRUE(fWaitFor([&] { return m_clInterface.m_clButtons.value(TOOLBAR_APPLY) == 3; }));
    vType(QStringLiteral("x"));
    EXPECT_TRUE(fWaitFor([&] { return m_clInterface.m_clButtons.value(TOOLBAR_APPLY) == 2; }));
    // Read without a further wait, so restore has to switch together with apply.
    EXPECT_EQ(m_clInterface.m_clButtons.value(TOOLBAR_RESTORE), 2);
    clEditor().moveCursor(QTextCursor::Start);
    // Must hold before begin() is dereferenced in the next line.
    ASSERT_EQ(m_clInterface.m_clStatusFields.size(), 1);
    EXPECT_EQ(m_clInterface.m_clStatusFields.begin().value(), QStringLiteral("Z: 1, Sp: 1"));
    vToolbar(TOOLBAR_APPLY);
    EXPECT_EQ(baRead(m_clStrResource), "x" + s_baResource);
    EXPECT_TRUE(fWaitFor([&] { return m_clInterface.m_clButtons.value(TOOLBAR_APPLY) == 3; }));
    // One save yields one change entry, with the resource's ID in the middle, and one send.
    EXPECT_EQ(m_clInterface.m_clStrAryChanges, QStringList{QStringLiteral("6/%1/2").arg(m_lResource)});
    EXPECT_EQ(m_clInterface.m_iSends, 1);
    vSend(CMD_HIDE);
    EXPECT_TRUE(m_clInterface.m_clStatusFields.isEmpty());
}

TEST_F(MarkupdeskTest, SavingATemplateWithBoundLabelsWritesOnlyWhenTheWarningIsAccepted)
{
    vBindLabel();
    vLoad();
    vNotify(DBD_Template, m_lTemplate);
    vType(QStringLiteral("a"));
    // Declined: nothing written, and leaving with "Ja" keeps the manager and the edits.
    m_clInteraction.vQueueAnswer(IDYES);
    // Two decisions meet here. "Ja" to the leave question starts the save, the save raises the
    // bound-label warning, and the declined warning stops the write. Leaving is then refused,
    // because the edits would be lost.
    EXPECT_FALSE(fIsHideAble(false));
    EXPECT_EQ(m_clInteraction.m_iWarnings, 1);
    EXPECT_EQ(baRead(m_clStrTemplate), s_baTemplate);
    EXPECT_TRUE(clEditor().document()->isModified());
    // Accepted: written, the template reported as changed.
    m_clInteraction.m_iWarningAnswer = IDOK;
    // Apply saves directly, without the leave question, so no answer is queued; the warning is
    // answered by the value set above.
    vToolbar(TOOLBAR_APPLY);
    EXPECT_EQ(baRead(m_clStrTemplate), "a" + s_baTemplate);
    EXPECT_TRUE(m_clInterface.m_clStrAryChanges.contains(QStringLiteral("15/%1/2").arg(m_lTemplate)));
    // Nothing is modified after the save, so leaving is allowed without a queued answer.
    EXPECT_TRUE(fIsHideAble(false));
}

TEST_F(MarkupdeskTest, AFailedWriteKeepsTheManagerWithTheEdits)
{
    vLoad();
    vNotify(DBD_Resource, m_lResource);
    vType(QStringLiteral("neu"));
    // The file's place is taken by a folder: no write can succeed.
    ASSERT_TRUE(QFile::remove(m_clStrResource));
    // A folder blocks writing even for a user whom file permissions would not stop.
    ASSERT_TRUE(QDir().mkpath(m_clStrResource));
    // Covers both ways into the save on leaving: through the question and, with AutoSaving,
    // without it. The text is typed only once, because a failed write has to leave the edits in
    // place for the second round.
    for (const bool fAutoSaving : {false, true}) {
        m_clSettings.vSetDWord(DBSetting::AutoSaving, fAutoSaving ? 1 : 0);
        if (!fAutoSaving)
            m_clInteraction.vQueueAnswer(IDYES);
        EXPECT_FALSE(fIsHideAble(false)) << fAutoSaving;
        EXPECT_TRUE(clEditor().document()->isModified()) << fAutoSaving;
        EXPECT_TRUE(cStrEditorText().startsWith(QStringLiteral("neu")));
    }
    // A change is reported only for a write that succeeded.
    EXPECT_TRUE(m_clInterface.m_clStrAryChanges.isEmpty());
}

TEST_F(MarkupdeskTest, LeavingAsksForTheObjectAndFollowsTheAnswer)
{
    vLoad();
    struct {
        int iAnswer;
        bool fHideAble;
        QByteArray baFileAfter;
    } const aclCases[] = {
        {IDCANCEL, false, s_baTemplate},
        {IDNO, true, s_baTemplate},
        {IDYES, true, "b" + s_baTemplate},
    };
    for (const auto& clCase : aclCases) {
        // Puts the original content back, so that each round's expected file depends on its own
        // answer alone. The load that follows also drops edits left in the editor, as after
        // IDCANCEL.
        cStrWrite(m_clPaths.cStrGetTemplateDirectory(), QStringLiteral("seite.htm"), s_baTemplate);
        vNotify(DBD_Template, m_lTemplate);
        EXPECT_TRUE(fIsHideAble(false)) << "unchanged";
        vType(QStringLiteral("b"));
        EXPECT_FALSE(fIsHideAble(true)) << "staying";
        // Drops anything reported by the calls above, so the single report counted below belongs
        // to the leave question.
        m_clInteraction.m_aclReports.clear();
        m_clInteraction.vQueueAnswer(clCase.iAnswer);
        EXPECT_EQ(fIsHideAble(false), clCase.fHideAble) << clCase.iAnswer;
        ASSERT_EQ(m_clInteraction.m_aclReports.size(), 1);
        EXPECT_EQ(m_clInteraction.m_aclReports.first().clStrText,
                  QStringLiteral("Sie haben die Änderungen an dieser Vorlage noch nicht gespeichert.\r\nMöchten sie die Daten jetzt speichern?"));
        EXPECT_EQ(m_clInteraction.m_aclReports.first().clStrCaption, QStringLiteral("Änderungen speichern?"));
        EXPECT_EQ(baRead(m_clStrTemplate), clCase.baFileAfter) << clCase.iAnswer;
    }
    // With No the next load shows the file's content.
    vNotify(DBD_Template, m_lTemplate);
    // The last round answered IDYES, so the file now begins with "b". The editor's LF becomes CR
    // LF before comparing; had a line already ended in CR LF, the first replace would make CR CR
    // LF and the second would reduce it to CR LF again.
    EXPECT_EQ(cStrEditorText().toUtf8().replace("\n", "\r\n").replace("\r\r", "\r"), "b" + s_baTemplate);
    // Saving without a question when AutoSaving is set.
    m_clSettings.vSetDWord(DBSetting::AutoSaving, 1);
    vType(QStringLiteral("c"));
    m_clInteraction.m_aclReports.clear();
    // No answer is queued: the save has to happen without asking, which the empty report list
    // confirms.
    EXPECT_TRUE(fIsHideAble(false));
    EXPECT_TRUE(m_clInteraction.m_aclReports.isEmpty());
    EXPECT_EQ(baRead(m_clStrTemplate), "cb" + s_baTemplate);
}

TEST_F(MarkupdeskTest, RestoreAsksForTheObjectAndReloadsTheFile)
{
    const long lPublication = lScalar(QStringLiteral("SELECT ID FROM PUBLICATION"));
    const long lPresentation = lAdd(DBD_Presentation, {{"Name", "Shop"}, {"Destination", "Shop"}, {"PublicationId", lPublication}});
    const long lDocument = lAdd(DBD_Document, {{"Name", "Start"}, {"Source", "start.htm"}, {"PresentationId", lPresentation},
                                               {"TemplateId", m_lTemplate}, {"Extension", "htm"}});
    ASSERT_TRUE(static_cast<CDBDocument&>(*pclRecord(DBD_Document, lDocument)).fGenerateDocument(QString(), CDBDocument::NAVMODE_Page));
    vLoad();
    struct {
        long lTable;
        long lId;
        const char* pszWords;
    } const aclCases[] = {{DBD_Template, m_lTemplate, "an dieser Vorlage"}, {DBD_Document, lDocument, "an diesem Dokument"}};
    for (const auto& clCase : aclCases) {
        vNotify(clCase.lTable, clCase.lId);
        const QString clStrLoaded = cStrEditorText();
        // The generated document is loaded read-only and would refuse the typing. The check at the
        // end of the round shows that restoring sets the state again for the document and leaves
        // the template editable.
        clEditor().setReadOnly(false);
        vType(QStringLiteral("z"));
        m_clInteraction.m_aclReports.clear();
        m_clInteraction.vQueueAnswer(IDNO);
        vToolbar(TOOLBAR_RESTORE);
        // "Nein" keeps the edit, so the second press still has something to restore.
        EXPECT_TRUE(cStrEditorText().startsWith(u'z'));
        m_clInteraction.vQueueAnswer(IDYES);
        vToolbar(TOOLBAR_RESTORE);
        EXPECT_EQ(cStrEditorText(), clStrLoaded);
        // One question for each press of the button; first() below is the one that was declined.
        ASSERT_EQ(m_clInteraction.m_aclReports.size(), 2);
        EXPECT_EQ(m_clInteraction.m_aclReports.first().clStrText,
                  QStringLiteral("Sind Sie sicher, daß sie die Änderungen %1 löschen wollen?").arg(QString::fromUtf8(clCase.pszWords)));
        EXPECT_EQ(m_clInteraction.m_aclReports.first().clStrCaption, QStringLiteral("Änderungen löschen?"));
        EXPECT_EQ(clEditor().isReadOnly(), clCase.lTable == DBD_Document);
    }
}

TEST_F(MarkupdeskTest, AScriptRunsOnTheEditorsTextAndTheFileKeepsItsSavedContent)
{
    // Both scripts name the extension of stil.css, so both are offered. This one reads the
    // object's text, turns it to upper case and writes it back.
    lAdd(DBD_DBObjectScript, {{"Name", "Gross"}, {"Extensions", " css "}, {"Script", "OBJECT.Write UCase(OBJECT.Read)\r\n"}});
    // Writes "halb" before it fails on the unknown statement, so the failure comes after the
    // object has already been overwritten.
    lAdd(DBD_DBObjectScript, {{"Name", "Kaputt"}, {"Extensions", " css "}, {"Script", "OBJECT.Write \"halb\"\r\nUnbekannt 1\r\n"}});
    vLoad();
    vNotify(DBD_Resource, m_lResource);
    // This text is never saved. Finding it as "P { }" in the result proves that the script worked
    // on the editor's text and not on the file's.
    vType(QStringLiteral("p { }\r\n"));
    ASSERT_EQ(clScripts().iGetCount(), 2);
    EXPECT_EQ(clScripts().cStrGetName(0), QStringLiteral("Gross"));
    QString clStrResult;
    EXPECT_TRUE(clScripts().fRun(0, clStrResult)) << cStrReports().toStdString();
    EXPECT_TRUE(clStrResult.startsWith(QStringLiteral("P { }"))) << clStrResult.toStdString();
    EXPECT_TRUE(clStrResult.contains(QStringLiteral("COLOR: RED")));
    EXPECT_EQ(baRead(m_clStrResource), s_baResource);
    // Running a script does not count as saving.
    EXPECT_TRUE(clEditor().document()->isModified());
    // A failing script: reported, and the file as it was.
    clStrResult.clear();
    EXPECT_FALSE(clScripts().fRun(1, clStrResult));
    EXPECT_FALSE(m_clInteraction.m_aclReports.isEmpty());
    EXPECT_EQ(baRead(m_clStrResource), s_baResource);
    // No copy stays beside the file.
    EXPECT_EQ(QDir(m_clPaths.cStrGetResourceDirectory()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST_F(MarkupdeskTest, ACopyThatAKilledRunLeftIsPutBackAtTheNextLoad)
{
    vLoad();
    vNotify(DBD_Resource, m_lResource);
    // A run killed while its script works on the file leaves the editor's text in it.
    const pid_t iChild = fork();
    ASSERT_NE(iChild, -1);
    if (iChild == 0) {
        CScriptFileGuard clGuard(m_clStrResource);
        clGuard.vWrite("vom Editor");
        // SIGKILL cannot be caught and runs no destructors, so clGuard gets no chance to put the
        // file back. The _exit after it keeps the child from ever running on into the parent's
        // part of the test.
        std::raise(SIGKILL);
        _exit(0);
    }
    int iStatus = 0;
    ASSERT_EQ(waitpid(iChild, &iStatus, 0), iChild);
    // Confirms that the child died by the signal; a normal exit would not be the case under test.
    ASSERT_TRUE(WIFSIGNALED(iStatus));
    // The file must really hold the foreign text at this point, otherwise the restored content
    // below would prove nothing.
    ASSERT_EQ(baRead(m_clStrResource), "vom Editor");
    // Selecting the same resource again is the trigger: the saved content is back in the file
    // before the editor shows it, and the copy is gone from the folder.
    vNotify(DBD_Resource, m_lResource);
    EXPECT_EQ(baRead(m_clStrResource), s_baResource);
    EXPECT_TRUE(cStrEditorText().contains(QStringLiteral("color: red")));
    EXPECT_EQ(QDir(m_clPaths.cStrGetResourceDirectory()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}
