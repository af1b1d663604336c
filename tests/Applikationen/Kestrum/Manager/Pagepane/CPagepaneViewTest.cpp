// The visual editor loaded from its built library as the manager host loads
// it, on the real editing component: a template in its encoding with an
// action label and action code, edited through the tool bar and the
// dialogs, saved and read again by the template loader; templates in each
// encoding; pictures that are or are no resource; a label's style; the hide
// decision on a document's label; a "$TE" work file.
#include "Applikationen/Kestrum/Applikation/ManagerHandler/CManagerCommand.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/DBSettingIds.h"
#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"
#include "Applikationen/Kestrum/Datenbank/DBTemplate/CDBTemplate.h"
#include "Platform/System/MessageBoxTypes.h"
#include "Applikationen/Kestrum/PopupManager/CManagerHostInterface.h"
#include "Applikationen/Kestrum/PopupManager/CManagerInfo.h"
#include "Platform/Web/CDesignHost.h"
#include "UiTools/CWindowInteraction.h"
#include "UiTools/Dialoge/CColorSampleStatic.h"
#include "../support/ManagerPluginFixture.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QInputDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QClipboard>
#include <QSignalSpy>
#include <QTimer>
#include <QToolBar>
#include <QWebEnginePage>
#include <QWebEngineScript>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Upper limit in milliseconds for one wait, not for a whole test. The waits end as soon as their
// signal arrives, so the large value costs time just when something fails.
constexpr int s_iWaitMs = 120000;
// A 1x1 GIF.
const QByteArray s_baPicture = QByteArray::fromBase64("R0lGODlhAQABAIAAAAAAAP///yH5BAEAAAAALAAAAAABAAEAAAIBRAA7");

QByteArray baRead(const QString& clStrPath)
{
    // A file that can't be opened yields a marker text instead of empty bytes, so a comparison
    // that fails on a missing file looks different from one that fails on an empty file.
    QFile clFile(clStrPath);
    return clFile.open(QIODevice::ReadOnly) ? clFile.readAll() : QByteArray("<fehlt>");
}

// Runs the work on the next modal dialog of the name, while the command that opened it waits.
void vOnDialog(const char* pszName, std::function<void(QDialog&)> fnWork)
{
    // Call this before the command that opens the dialog: the command blocks in the dialog's own
    // event loop, and the timer ticks inside that loop. The function itself returns at once, so
    // whatever the work captures by reference must live until the command has returned.
    auto* pclPoll = new QTimer(qApp);
    // The captures are copies because the lambda runs after the function has ended. Of the name
    // just the pointer is copied, so a string literal or something that lives as long is needed.
    QObject::connect(pclPoll, &QTimer::timeout, pclPoll, [pclPoll, pszName, fnWork] {
        auto* pclDialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // With no modal dialog yet, or one of another name, the timer keeps running and looks
        // again 20 ms later.
        if (!pclDialog || pclDialog->objectName() != QLatin1String(pszName))
            return;
        pclPoll->deleteLater();
        // Stopped before the work runs: the work may spin an event loop of its own, and a further
        // tick there would run it a second time on the same dialog. The deletion asked for above
        // is deferred, so the lambda and its captures stay valid until the work returns.
        pclPoll->stop();
        fnWork(*pclDialog);
    });
    pclPoll->start(20);
}

// The link dialog's hosted manager: a stand-in that notes the labels it is
// shown, reports changes to the dialog's buttons once told to and refuses to
// be left while told so.
class CLinkStandInHost : public CManagerHostInterface {
public:
    void vNotifyManager(CManagerInfo*, bool, CTreeViewEntry* pclEntry) override { m_alShown.append(pclEntry->m_lRecordId); }
    // Needs vLoadManager to have run, since the pointer to the manager side is null until then.
    // The link test calls it from inside the open dialog, when the manager has been loaded.
    void vReportChanges() { m_pclManagerSide->vShowToolbarButtons(TOOLBAR_APPLY | TOOLBAR_RESTORE, 2); }
    void vShowManager(CManagerInfo*, int) override {}
    bool fIsHideable(bool, CTreeViewEntry*, CManagerInfo*) override
    {
        ++m_iAsked;
        // The answer is a plain switch that the test turns while the dialog is open: false holds
        // the dialog at its current label, true lets it go on or close.
        return m_fHideable;
    }
    int iGetHelpTopic(QString*) override { return 0; }
    int HR_SendCommand(CManagerCommand* pclCommand, CManagerInfo*) override
    {
        // The number alone is noted and each command is reported as 0, so a test can check that a
        // command arrived but not with which parameters.
        m_aiCommands.append(pclCommand->iCommand);
        return 0;
    }
    void vLoadManager(CManagerInfo* pclRecord, QWidget* pclParent, CApplikationInterface* pclManagerSide) override
    {
        // The manager's window is an empty widget. As a child of the given parent it is deleted by
        // Qt together with that parent, so this class never frees it.
        pclRecord->m_pCWnd = new QWidget(pclParent);
        m_pclManagerSide = pclManagerSide;
    }
    CApplikationInterface* m_pclManagerSide = nullptr;
    QList<long> m_alShown;
    QList<int> m_aiCommands;
    bool m_fHideable = true;
    int m_iAsked = 0;
};

// The scripted user, but the action-label dialog is the real one; installed
// for the life of the object.
class CRealLabelDialog : public CManagerTestInteraction {
public:
    // pclInstall hands back the interaction that was active before. The destructor installs that
    // one again, so objects of this class must end in the reverse order of their creation, which
    // local variables do by themselves.
    CRealLabelDialog() : m_pclPrevious(CInteraction::pclInstall(this)) {}
    ~CRealLabelDialog() override { CInteraction::pclInstall(m_pclPrevious); }
    bool fEditActionLabel(CActionLabelFields& clFields, CDB& clTemplate) override
    {
        // Only this question goes to the real window; the others stay with the scripted base
        // class. While the object is installed, tests look for reports in its own m_aclReports and
        // not in the fixture's m_clInteraction.
        return CWindowInteraction().fEditActionLabel(clFields, clTemplate);
    }

private:
    CInteraction* m_pclPrevious;
};

} // namespace

// Each test starts with one template holding one label, one picture resource and one action, all
// in files and records, and with the editor loaded and shown. The helpers drive the page, which
// answers asynchronously, and return once the host has reported the result. Helpers that use
// ASSERT macros must return void, and a failed ASSERT leaves the helper alone, not the test that
// called it.
class PagepaneTest : public ManagerPluginFixture {
protected:
    void SetUp() override
    {
        ManagerPluginFixture::SetUp();
        // The virtual call works here because SetUp runs on the finished object; in a constructor
        // the override of the derived fixture would not be reached. The directories are switched
        // before the first file is written, so template and picture both land in the project
        // folder. They are siblings, so a saved link reads "../Ressourcen/logo.gif".
        if (const QString clStrProject = clStrProjectFolder(); !clStrProject.isEmpty()) {
            ASSERT_TRUE(QDir().mkpath(path(clStrProject + QStringLiteral("/Vorlagen"))));
            ASSERT_TRUE(QDir().mkpath(path(clStrProject + QStringLiteral("/Ressourcen"))));
            m_clPaths.vSetTemplateDirectory(path(clStrProject + QStringLiteral("/Vorlagen")));
            m_clPaths.vSetResourceDirectory(path(clStrProject + QStringLiteral("/Ressourcen")));
        }
        m_clStrTemplate = cStrWrite(m_clPaths.cStrGetTemplateDirectory(), QStringLiteral("seite.htm"), s_baTemplate);
        m_lTemplate = lAdd(DBD_Template, {{"Name", "Seite"}, {"Source", "seite.htm"}});
        cStrWrite(m_clPaths.cStrGetResourceDirectory(), QStringLiteral("logo.gif"), s_baPicture);
        lAdd(DBD_Resource, {{"Name", "Logo"}, {"Source", "logo.gif"}, {"Type", 1}});
        // Added before the template is parsed: the label names "Start" as its default action, and
        // the first test expects the parsed label to carry this record's id.
        m_lAction = lAdd(DBD_Coding, {{"Name", "Start"}});
        // The label rows must exist before the tests query TVARIABLE, and the file must have been
        // written and registered before this call.
        vReparse();
        vLoadPlugin(PAGEPANE_PLUGIN);
        vShow();
    }
    // The folder below the installation that holds the project's templates
    // and resources; none: the installation's own folders.
    virtual QString clStrProjectFolder() const { return {}; }
    // Looked up anew on each call and dereferenced without a check, so it can be used only after
    // SetUp has loaded and shown the plugin. The search goes by class and object name together; a
    // radio button in the label dialog has the same name.
    CDesignHost& clHost() const { return *m_pclView->findChild<CDesignHost*>(QStringLiteral("1232")); }
    void vReparse()
    {
        auto pclTemplate = pclRecord(DBD_Template, m_lTemplate);
        // The cast is unchecked and relies on the record having been fetched from DBD_Template.
        // The record is fetched afresh for each parse.
        static_cast<CDBTemplate&>(*pclTemplate).vReparseTemplate(nullptr);
    }
    // The template's labels as the loader read them: name, binding mode, default action.
    QStringList clStrLstLabels()
    {
        QStringList clStrLst;
        CDaoRecordset clRows(&m_clDatabase);
        // Sorted by name so that two readings can be compared as lists. One label gives one text
        // such as "Kopf/mode/id", with the id of its default action last.
        clRows.Open(dbOpenSnapshot, QStringLiteral("SELECT Name, BindingMode, DefaultCodingId FROM TVARIABLE WHERE TemplateId = %1 ORDER BY Name").arg(m_lTemplate));
        for (; !clRows.IsEOF(); clRows.MoveNext())
            clStrLst.append(QStringLiteral("%1/%2/%3").arg(clRows.GetFieldValue(0).cStrGetText(), clRows.GetFieldValue(1).cStrGetText(),
                                                          clRows.GetFieldValue(2).cStrGetText()));
        return clStrLst;
    }
    void vNotifyAndWait(long lTableId, long lId)
    {
        // The spy is set up before the notification so that it is connected when the page loads.
        // QSignalSpy::wait counts just the signals that arrive during the wait, so the state has
        // to come through the event loop, not from within vNotify.
        QSignalSpy clState(&clHost(), &CDesignHost::vStateChanged);
        vNotify(lTableId, lId);
        ASSERT_TRUE(clState.wait(s_iWaitMs)) << cStrReports().toStdString();
    }
    void vWaitForState()
    {
        QSignalSpy clState(&clHost(), &CDesignHost::vStateChanged);
        // One signal is not proof enough, because it may carry a state from before the last
        // command. The condition is therefore asked again after each signal, and nothing is waited
        // for when the state is current already.
        while (!clHost().fIsStateCurrent())
            ASSERT_TRUE(clState.wait(s_iWaitMs)) << cStrReports().toStdString();
    }
    void vExecAndWait(int iCommand)
    {
        clHost().vExec(iCommand);
        vWaitForState();
    }
    // Triggers the tool-bar button; the commands it sends are carried out when it returns.
    void vButton(int iCommand)
    {
        vTrigger(iCommand);
        vWaitForState();
    }
    void vTrigger(int iCommand)
    {
        // The actions carry their command number as object name, so 32772 is found as "32772"
        // below the tool bar "159". An unknown number gives a null action and ends in a crash, not
        // in a failed check.
        m_pclView->findChild<QToolBar*>(QStringLiteral("159"))->findChild<QAction*>(QString::number(iCommand))->trigger();
    }
    // The selection collapses to its end, in the editor's own world.
    void vCollapseSelection()
    {
        // The script's answer arrives later through the event loop and writes to this local
        // variable. The function must not return before that, or the callback would write to a
        // variable that no longer exists.
        bool fDone = false;
        clHost().page()->runJavaScript(QStringLiteral("document.getSelection().collapseToEnd()"), QWebEngineScript::ApplicationWorld,
                                       [&](const QVariant&) { fDone = true; });
        while (!fDone)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    // Selects a range by a script in the editor's own world and waits until the
    // page has pushed a state with a range selected (the link command enabled).
    // The selection is emptied first: a range equal to the one already
    // selected would change nothing, and the page would push no state. The
    // script runs in a block of its own: the world keeps its names from one
    // script to the next until the page is loaded again.
    void vSelectRange(const QString& clStrScript)
    {
        QSignalSpy clState(&clHost(), &CDesignHost::vStateChanged);
        clHost().page()->runJavaScript(QStringLiteral("getSelection().removeAllRanges(); { ") + clStrScript + QStringLiteral(" }"),
                                       QWebEngineScript::ApplicationWorld);
        // Both conditions are needed. The command may still be enabled from an earlier selection,
        // so at least one new state must have come; and that new state may be the one of the
        // emptied selection, so the command must be enabled as well.
        while ((clHost().iQueryStatus(40) & CDesignHost::s_iEnabled) == 0 || clState.isEmpty())
            ASSERT_TRUE(clState.wait(s_iWaitMs));
    }
    // A click on the page's label selects it whole.
    void vClickLabel()
    {
        QSignalSpy clSelected(&clHost(), &CDesignHost::vStateChanged);
        clHost().page()->runJavaScript(QStringLiteral("document.querySelector('input').click()"), QWebEngineScript::ApplicationWorld);
        // The script takes the first input element in document order. Class 3 is what the host
        // reports once a label is selected; if it reports that already, the loop does not wait.
        while (clHost().iSelectedClass() != 3)
            ASSERT_TRUE(clSelected.wait(s_iWaitMs));
    }
    // The caret goes to the start of the first paragraph, away from the label.
    void vCaretToParagraphStart()
    {
        QSignalSpy clMoved(&clHost(), &CDesignHost::vStateChanged);
        clHost().page()->runJavaScript(QStringLiteral("{ const t = document.querySelector('p').firstChild; getSelection().setBaseAndExtent(t, 0, t, 0); }"),
                                       QWebEngineScript::ApplicationWorld);
        // Waits only if a label was selected. From any other selection the loop ends at once, and
        // the script has then merely been sent ahead of whatever the test sends to the page next.
        while (clHost().iSelectedClass() == 3)
            ASSERT_TRUE(clMoved.wait(s_iWaitMs));
    }
    // Control and the key on the editing component; the commands it sends are carried out when it returns.
    void vKeyAndWait(Qt::Key eKey)
    {
        // A web engine view takes its keys through an inner widget that it names as focus proxy;
        // keys sent to the view itself would not reach the page. The view is used when there is no
        // proxy.
        QWidget* pclTarget = clHost().focusProxy() ? clHost().focusProxy() : &clHost();
        QTest::keyClick(pclTarget, eKey, Qt::ControlModifier);
        vWaitForState();
    }
    // Copies the range a script selects and pastes it right behind itself.
    // The engine hands the copy to the clipboard and takes the paste into the
    // page after the keys' states: each is waited for, so that the paste does
    // not take what the clipboard held before.
    void vCopyAndPasteBehind(const QString& clStrSelectScript)
    {
        vSelectRange(clStrSelectScript);
        QSignalSpy clCopied(QGuiApplication::clipboard(), &QClipboard::dataChanged);
        vKeyAndWait(Qt::Key_C);
        // The signal may have come while vKeyAndWait was still waiting. QSignalSpy::wait would not
        // count it then, so the signals already recorded are looked at first.
        ASSERT_TRUE(clCopied.count() > 0 || clCopied.wait(s_iWaitMs)) << "the copy did not reach the clipboard";
        // With the selection collapsed to its end, the paste goes in behind the copied range. Left
        // selected, the range would be replaced by its own copy, and the document might look
        // unchanged.
        vCollapseSelection();
        const QString clStrBefore = clHost().clStrDocumentHtml();
        vKeyAndWait(Qt::Key_V);
        // Any difference in the document's HTML counts as the arrival of the paste. The text to
        // compare with is taken after the copy and before the key, so the difference can't stem
        // from an earlier edit.
        ASSERT_TRUE(QTest::qWaitFor([&] { return clHost().clStrDocumentHtml() != clStrBefore; }, s_iWaitMs)) << "the paste changed nothing";
    }
    static void vSetField(QDialog& clDialog, const char* pszId, const QString& clStrText)
    {
        // The id must belong to a line edit of this dialog, as the result is used unchecked.
        // setText emits textChanged but not textEdited, so code in a dialog that listens to the
        // latter would not notice the entry.
        clDialog.findChild<QLineEdit*>(QString::fromLatin1(pszId))->setText(clStrText);
    }

    // Windows-1252, with an action label.
    static inline const QByteArray s_baTemplate =
        "<html><head><title>Gr\xfc\xdf" "e</title></head><body><p>Gr\xfc\xdf" "e Welt</p>"
        "<INPUT VALUE=\"Kopf\" TYPE=BUTTON ID=\"ATV_Kopf\" ACTIONLABELBINDING=\"1\" DEFAULTACTION=\"Start\"></body></html>";
    // Path as cStrWrite returned it; the tests read the saved file back through it.
    QString m_clStrTemplate;
    long m_lTemplate = 0;
    long m_lAction = 0;
};

TEST_F(PagepaneTest, EditsThroughTheToolBarAndTheTableDialogAreSavedInTheEncodingAndReparseWithTheSameLabels)
{
    const QStringList clStrLstBefore = clStrLstLabels();
    ASSERT_EQ(clStrLstBefore.size(), 1);
    ASSERT_TRUE(clStrLstBefore.first().startsWith(QStringLiteral("Kopf/"))) << clStrLstBefore.first().toStdString();
    ASSERT_TRUE(clStrLstBefore.first().endsWith(QStringLiteral("/%1").arg(m_lAction))) << clStrLstBefore.first().toStdString();
    vNotifyAndWait(DBD_Template, m_lTemplate);
    // The test takes 3 as the button's state for an unchanged page and 2 for a changed one, and
    // waits for the change from one to the other below.
    EXPECT_EQ(m_clInterface.m_clButtons.value(TOOLBAR_APPLY), 3);
    EXPECT_FALSE(clHost().fIsModified());

    vExecAndWait(54);
    vButton(32772);
    EXPECT_NE(clHost().iQueryStatus(28) & CDesignHost::s_iLatched, 0);
    // The 250 ms timer hands the modified state to the pane's buttons.
    QSignalSpy clTick(&clHost(), &CDesignHost::vStateChanged);
    // The button alone ends the loop; the result of the wait is ignored. Each wait of up to 300 ms
    // lets the event loop run long enough for the 250 ms timer to fire.
    while (m_clInterface.m_clButtons.value(TOOLBAR_APPLY) != 2)
        clTick.wait(300);

    vCollapseSelection();
    vOnDialog("166", [](QDialog& clDialog) {
        // The quotation marks would end the attribute early if they were written as they are, so
        // the saved title must hold them as &quot;.
        vSetField(clDialog, "1206", QStringLiteral("Sag \"Hallo\""));
        vSetField(clDialog, "1207", QStringLiteral("1"));
        vSetField(clDialog, "1208", QStringLiteral("3"));
        clDialog.accept();
    });
    vButton(32788);

    vToolbar(TOOLBAR_APPLY);
    const QByteArray baSaved = baRead(m_clStrTemplate);
    // The literal is split after \xdf because the following e is a hexadecimal digit and would
    // otherwise be read as part of the escape.
    EXPECT_TRUE(baSaved.contains("Gr\xfc\xdf" "e Welt")) << baSaved.toStdString();
    EXPECT_TRUE(baSaved.contains("title=\"Sag &quot;Hallo&quot;\"")) << baSaved.toStdString();
    // The dialog was given 1 and 3, which makes 1 x 3 = 3 cells, each filled with a non-breaking
    // space.
    EXPECT_EQ(baSaved.count("<td>&nbsp;</td>"), 3) << baSaved.toStdString();
    EXPECT_TRUE(baSaved.contains("<b>")) << baSaved.toStdString();
    EXPECT_TRUE(m_clInterface.m_clStrAryChanges.contains(QStringLiteral("15/%1/2").arg(m_lTemplate)));
    QSignalSpy clSaved(&clHost(), &CDesignHost::vStateChanged);
    // The save alone does not clear the flag at once; it falls with a later state from the page,
    // so the loop asks again after each one.
    while (clHost().fIsModified())
        ASSERT_TRUE(clSaved.wait(s_iWaitMs)) << "the saved page counts as unchanged";
    vReparse();
    // Parsing the saved file must give the same name, binding mode and default action, although
    // the file now also holds bold text and a table.
    EXPECT_EQ(clStrLstLabels(), clStrLstBefore);
    EXPECT_TRUE(m_clInteraction.m_aclReports.isEmpty()) << cStrReports().toStdString();
}

TEST_F(PagepaneTest, ATemplateIsShownAndSavedInTheEncodingItDeclaresOrItsBytesAreIn)
{
    // The same sentence in two encodings, with and without a declaration. The euro sign tells
    // most: it is E2 82 AC in UTF-8 and 80 in Windows-1252. Without a declaration the bytes must
    // decide, and FC, the 1252 form of ü, can't occur in valid UTF-8.
    const struct {
        const char* pszCase;
        QByteArray baStart;  // ahead of the HTML
        QByteArray baHead;
        QByteArray baText;   // "Grüße aus Köln, Maß 5 €" in the encoding
    } aCases[] = {
        {"undeclared UTF-8", "", "", "Gr\xC3\xBC\xC3\x9F" "e aus K\xC3\xB6ln, Ma\xC3\x9F 5 \xE2\x82\xAC"},
        {"undeclared 1252", "", "", "Gr\xFC\xDF" "e aus K\xF6ln, Ma\xDF 5 \x80"},
        {"declared UTF-8", "", "<meta charset=\"utf-8\">", "Gr\xC3\xBC\xC3\x9F" "e aus K\xC3\xB6ln, Ma\xC3\x9F 5 \xE2\x82\xAC"},
        {"declared 1252", "", "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">",
         "Gr\xFC\xDF" "e aus K\xF6ln, Ma\xDF 5 \x80"},
        {"byte-order mark", "\xEF\xBB\xBF", "", "Gr\xC3\xBC\xC3\x9F" "e aus K\xC3\xB6ln, Ma\xC3\x9F 5 \xE2\x82\xAC"},
    };
    // Each round overwrites the same file and notifies the same record again, so the page is
    // loaded anew and nothing is left over from the round before.
    for (const auto& c : aCases) {
        SCOPED_TRACE(c.pszCase);
        cStrWrite(m_clPaths.cStrGetTemplateDirectory(), QStringLiteral("seite.htm"),
                  c.baStart + "<html>\r\n<head>" + c.baHead + "<title>T</title></head>\r\n<body>\r\n<p>" + c.baText
                      + "</p>\r\n</body>\r\n</html>\r\n");
        vNotifyAndWait(DBD_Template, m_lTemplate);
        bool fDone = false;
        QString clStrShown;
        clHost().page()->runJavaScript(QStringLiteral("document.querySelector('p').textContent"), QWebEngineScript::ApplicationWorld,
                                       [&](const QVariant& clValue) { clStrShown = clValue.toString(); fDone = true; });
        while (!fDone)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        // textContent gives decoded characters, so a wrong guess at the encoding shows here,
        // before anything is saved.
        EXPECT_EQ(clStrShown, QStringLiteral("Grüße aus Köln, Maß 5 €"));
        vExecAndWait(54);
        vButton(32772);
        vToolbar(TOOLBAR_APPLY);
        const QByteArray baSaved = baRead(m_clStrTemplate);
        // The byte-order mark must come back where there was one. In the other cases baStart is
        // empty, and the file must begin with the tag itself.
        EXPECT_TRUE(baSaved.startsWith(c.baStart + "<html>")) << baSaved.toStdString();
        // Holds for an empty baHead in any case, so it tests just the two cases with a
        // declaration.
        EXPECT_TRUE(baSaved.contains(c.baHead)) << baSaved.toStdString();
        EXPECT_TRUE(baSaved.contains(c.baText)) << baSaved.toStdString();
        // Equal counts mean that no line feed stands without its carriage return: the line ends of
        // the file survive the way through the page.
        EXPECT_EQ(baSaved.count("\r\n"), baSaved.count('\n')) << baSaved.toStdString();
    }
}

TEST_F(PagepaneTest, APictureNameThatIsNoResourceKeepsTheImageDialogOpen)
{
    vNotifyAndWait(DBD_Template, m_lTemplate);
    vCollapseSelection();
    // Minus one means that the work on the dialog never ran, which is thus told apart from a
    // dialog that closed (0) and one that stayed open (1).
    int iOpenAfterUnknown = -1;
    vOnDialog("168", [&](QDialog& clDialog) {
        vSetField(clDialog, "1204", QStringLiteral("Fehlt"));
        clDialog.accept();
        // accept() hides a dialog immediately when it goes through, so visibility right after the
        // call shows whether the unknown name was refused. The same dialog is then filled with a
        // known name and accepted.
        iOpenAfterUnknown = clDialog.isVisible();
        vSetField(clDialog, "1204", QStringLiteral("Logo"));
        vSetField(clDialog, "1206", QStringLiteral("0"));
        clDialog.accept();
    });
    vButton(32792);
    EXPECT_EQ(iOpenAfterUnknown, 1);
    // Exactly one report: the unknown name raises it, and the second accept with "Logo" adds none.
    ASSERT_EQ(m_clInteraction.m_aclReports.size(), 1);
    EXPECT_EQ(m_clInteraction.m_aclReports.first().clStrText, QStringLiteral("Das angegebene Bild kann nicht gefunden werden"));
    EXPECT_EQ(m_clInteraction.m_aclReports.first().clStrCaption, QStringLiteral("Ressource unbekannt"));
    const QString clStrHtml = clHost().clStrDocumentHtml();
    const QString clStrAddress = QStringLiteral("FILE://") + m_clPaths.cStrGetResourceDirectory();
    EXPECT_TRUE(clStrHtml.contains(QStringLiteral("<img src=\"%1").arg(clStrAddress))) << clStrHtml.toStdString();
    EXPECT_TRUE(clStrHtml.contains(QStringLiteral("logo.gif\" border=\"0\">")))
        << clStrHtml.toStdString();
}

TEST_F(PagepaneTest, PicturesChosenInTheDialogsAreSavedAsResourceLinksOfTheTemplate)
{
    vNotifyAndWait(DBD_Template, m_lTemplate);
    vCollapseSelection();
    vOnDialog("168", [](QDialog& clDialog) {
        vSetField(clDialog, "1204", QStringLiteral("Logo"));
        clDialog.accept();
    });
    vButton(32792);
    // Puts the caret behind what was just inserted, so that the table does not replace it.
    vCollapseSelection();
    vOnDialog("166", [](QDialog& clDialog) {
        clDialog.findChild<QAbstractButton*>(QStringLiteral("1217"))->click();
        vSetField(clDialog, "1211", QStringLiteral("Logo"));
        clDialog.accept();
    });
    vButton(32788);
    ASSERT_TRUE(clHost().clStrDocumentHtml().contains(QStringLiteral("FILE://"))) << "the dialogs address the file";

    vToolbar(TOOLBAR_APPLY);
    const QByteArray baSaved = baRead(m_clStrTemplate);
    EXPECT_FALSE(baSaved.contains("FILE:")) << baSaved.toStdString();
    EXPECT_TRUE(baSaved.contains("<img src='../Ressourcen/logo.gif'")) << baSaved.toStdString();
    EXPECT_TRUE(baSaved.contains("background='../Ressourcen/logo.gif'")) << baSaved.toStdString();
    // The picture is used twice, as an image and as a table background, but template and resource
    // are linked by a single row.
    EXPECT_EQ(lScalar(QStringLiteral("SELECT COUNT(*) FROM TRESOURCE WHERE TemplateId = %1 AND ResourceId = "
                                     "(SELECT ID FROM RESOURCE WHERE Name = 'Logo')").arg(m_lTemplate)),
              1);
    EXPECT_EQ(lScalar(QStringLiteral("SELECT COUNT(*) FROM RESOURCE")), 1) << "no copy of the picture captured";
    EXPECT_TRUE(m_clInteraction.m_aclReports.isEmpty()) << cStrReports().toStdString();
}

// Templates and resources in a project folder whose path holds a blank and an umlaut.
class PagepaneProjectFolderTest : public PagepaneTest {
protected:
    // Called by the base SetUp, so the folders exist and are in use before the first file is
    // written.
    QString clStrProjectFolder() const override { return QStringLiteral("Mein Projekt/Grüße"); }
};

TEST_F(PagepaneProjectFolderTest, PicturesChosenOrCopiedInTheEditorAreSavedAsResourceLinksAndNothingElseChanges)
{
    vNotifyAndWait(DBD_Template, m_lTemplate);
    // Saved once without an edit to get the form in which the editor itself writes this template.
    // The later comparison then shows what the pictures changed and nothing else.
    vToolbar(TOOLBAR_APPLY);
    const QByteArray baUnchanged = baRead(m_clStrTemplate);

    vCaretToParagraphStart();
    vOnDialog("168", [](QDialog& clDialog) {
        vSetField(clDialog, "1204", QStringLiteral("Logo"));
        clDialog.accept();
    });
    vButton(32792);
    // A copied picture comes back with the address the engine resolved:
    // "file:///", blank and umlauts escaped as UTF-8.
    vCopyAndPasteBehind(QStringLiteral("const p = document.querySelector('p'); getSelection().setBaseAndExtent(p, 0, p, 1)"));
    const QString clStrEdited = clHost().clStrDocumentHtml();
    ASSERT_TRUE(clStrEdited.contains(QStringLiteral("FILE://"))) << "the dialog addresses the file";
    // The escapes are the UTF-8 bytes of the folder name: the blank is %20, ü is %C3%BC and ß is
    // %C3%9F, so "Grüße" becomes "Gr%C3%BC%C3%9Fe".
    ASSERT_TRUE(clStrEdited.contains(QStringLiteral("/Mein%20Projekt/Gr%C3%BC%C3%9Fe/Ressourcen/logo.gif\""))) << clStrEdited.toStdString();
    vToolbar(TOOLBAR_APPLY);

    const QByteArray baPicture = "<img src='../Ressourcen/logo.gif'>";
    // The caret stood at the start of the paragraph and the copy went in right behind the first
    // picture, so both must follow the opening tag directly. The whole file is compared, and
    // replace works on a copy because it changes its object in place.
    EXPECT_EQ(baRead(m_clStrTemplate).toStdString(), QByteArray(baUnchanged).replace("<p>", "<p>" + baPicture + baPicture).toStdString());
    EXPECT_EQ(lScalar(QStringLiteral("SELECT COUNT(*) FROM TRESOURCE WHERE TemplateId = %1 AND ResourceId = "
                                     "(SELECT ID FROM RESOURCE WHERE Name = 'Logo')").arg(m_lTemplate)),
              1);
    EXPECT_EQ(lScalar(QStringLiteral("SELECT COUNT(*) FROM RESOURCE")), 1) << "no copy of the picture captured";

    // A table's background, chosen and copied with the table.
    vCaretToParagraphStart();
    vOnDialog("166", [](QDialog& clDialog) {
        vSetField(clDialog, "1208", QStringLiteral("1"));
        vSetField(clDialog, "1207", QStringLiteral("1"));
        clDialog.findChild<QAbstractButton*>(QStringLiteral("1217"))->click();
        vSetField(clDialog, "1211", QStringLiteral("Logo"));
        clDialog.accept();
    });
    vButton(32788);
    // addRange takes effect because vSelectRange has emptied the selection before; the engine
    // ignores it while another range is selected.
    vCopyAndPasteBehind(QStringLiteral("const r = document.createRange(); r.selectNode(document.querySelector('table')); getSelection().addRange(r)"));
    ASSERT_TRUE(clHost().clStrDocumentHtml().contains(QStringLiteral("background=\"file:///"))) << clHost().clStrDocumentHtml().toStdString();
    vToolbar(TOOLBAR_APPLY);
    const QByteArray baSaved = baRead(m_clStrTemplate);
    // Lower-cased first, so that the dialog's spelling and the engine's are both caught.
    EXPECT_FALSE(baSaved.toLower().contains("file:")) << baSaved.toStdString();
    EXPECT_EQ(baSaved.count("background='../Ressourcen/logo.gif'"), 2) << baSaved.toStdString();
    EXPECT_EQ(baSaved.count(baPicture), 2) << baSaved.toStdString();
    // Two images and two backgrounds still make one link. Without a condition on the resource, the
    // count also shows that the template is linked to no other picture.
    EXPECT_EQ(lScalar(QStringLiteral("SELECT COUNT(*) FROM TRESOURCE WHERE TemplateId = %1").arg(m_lTemplate)), 1);
    EXPECT_TRUE(m_clInteraction.m_aclReports.isEmpty()) << cStrReports().toStdString();
}

TEST_F(PagepaneTest, ALabelKeepsItsStyleAsTheLabelDialogWritesItWhenInsertedAndEdited)
{
    // A label as the source editor writes it.
    const QByteArray baStyle = "{color:#ff0000; background:#00ff00; HEIGHT:20px; WIDTH:80%}";
    cStrWrite(m_clPaths.cStrGetTemplateDirectory(), QStringLiteral("seite.htm"),
              "<html><head></head><body><p>Text</p><INPUT VALUE=\"Kopf\" TYPE=BUTTON ID=\"ATV_Kopf\" STYLE=\"" + baStyle
                  + "\" ACTIONLABELBINDING=\"NONE\" DEFAULTACTION=\"(Keine)\"></body></html>");
    // Brings the label rows in line with the file just replaced, before the view opens it.
    vReparse();
    CRealLabelDialog clDialogs;
    vNotifyAndWait(DBD_Template, m_lTemplate);
    vClickLabel();
    QStringList clStrLstShown;
    vOnDialog("ActionLabelDlg", [&](QDialog& clDialog) {
        clStrLstShown << clDialog.windowTitle() << clDialog.findChild<QLineEdit*>(QStringLiteral("1209"))->text()
                      << clDialog.findChild<QComboBox*>(QStringLiteral("1288"))->currentText()
                      << clDialog.findChild<QLineEdit*>(QStringLiteral("1228"))->text()
                      << clDialog.findChild<QComboBox*>(QStringLiteral("1289"))->currentText()
                      << clDialog.findChild<CColorSampleStatic*>(QStringLiteral("1062"))->cStrGetColor()
                      << clDialog.findChild<CColorSampleStatic*>(QStringLiteral("1061"))->cStrGetColor();
        clDialog.accept();
    });
    // The command edits here because a label is selected. Further down the same command inserts a
    // new label, as the caret has been moved into the paragraph first.
    vButton(32787);
    // Read back from the style: WIDTH:80% becomes "80" and "%", HEIGHT:20px becomes "20" and "px",
    // and the two colours go to the colour samples.
    EXPECT_EQ(clStrLstShown, (QStringList{QStringLiteral("Eigenschaften Aktionsmarke"), QStringLiteral("80"), QStringLiteral("%"),
                                          QStringLiteral("20"), QStringLiteral("px"), QStringLiteral("#ff0000"), QStringLiteral("#00ff00")}));
    EXPECT_TRUE(clDialogs.m_aclReports.isEmpty()) << "the sizes read back are valid";

    // A new label with the dialog's colours and size.
    vCaretToParagraphStart();
    vOnDialog("ActionLabelDlg", [](QDialog& clDialog) {
        vSetField(clDialog, "1017", QStringLiteral("Begrüßung"));
        clDialog.accept();
    });
    vButton(32787);
    vToolbar(TOOLBAR_APPLY);
    const QByteArray baSaved = baRead(m_clStrTemplate);
    // The label the dialog showed and left as it was stays as written.
    EXPECT_TRUE(baSaved.contains("<INPUT VALUE=\"Kopf\" TYPE=BUTTON ID=\"ATV_Kopf\" STYLE=\"" + baStyle
                                 + "\" ACTIONLABELBINDING=\"NONE\" DEFAULTACTION=\"(Keine)\">"))
        << baSaved.toStdString();
    // The test entered nothing but the name for this label, so colours and size are the dialog's
    // own presets.
    EXPECT_TRUE(baSaved.contains("style=\"{color:#ffffff; background:#0000ff; HEIGHT:30px; WIDTH:50px}\"")) << baSaved.toStdString();
    // The test has not parsed the template again since the start, so the second row must have come
    // with the insertion or the save.
    EXPECT_EQ(clStrLstLabels().size(), 2) << clStrLstLabels().join(u' ').toStdString();
    EXPECT_TRUE(clDialogs.m_aclReports.isEmpty());
}

TEST_F(PagepaneTest, TheHyperlinkCommandAsksForTheAddressAndOffersALinksOwn)
{
    vNotifyAndWait(DBD_Template, m_lTemplate);
    QAction& clLinkButton = *m_pclView->findChild<QToolBar*>(QStringLiteral("159"))->findChild<QAction*>(QStringLiteral("32791"));
    EXPECT_FALSE(clLinkButton.isEnabled()) << "greyed without a selection";
    // "Welt", behind "Grüße ".
    vSelectRange(QStringLiteral("const t = document.querySelector('p').firstChild; getSelection().setBaseAndExtent(t, 6, t, 10)"));
    EXPECT_TRUE(clLinkButton.isEnabled());
    const QString clStrAddress = QStringLiteral("seite.htm?a=\"x y\"&b=<**Ziel**>");
    // Differs from an empty text, so the later check for an empty offer also proves that the
    // dialog was shown.
    QString clStrOffered = QStringLiteral("<nicht gefragt>");
    vOnDialog("Hyperlink", [&](QDialog& clDialog) {
        auto& clPrompt = static_cast<QInputDialog&>(clDialog);
        clStrOffered = clPrompt.textValue();
        clPrompt.setTextValue(clStrAddress);
        clPrompt.accept();
    });
    vButton(32791);
    EXPECT_EQ(clStrOffered, QString());
    const QString clStrLinked = clHost().clStrDocumentHtml();
    // Quotation marks and the ampersand are escaped in the attribute, while the angle brackets of
    // the action code stay as they are.
    EXPECT_TRUE(clStrLinked.contains(QStringLiteral("<a href=\"seite.htm?a=&quot;x y&quot;&amp;b=<**Ziel**>\">Welt</a>"))) << clStrLinked.toStdString();

    // Editing the link offers its address with the action code as written; cancelling changes nothing.
    vSelectRange(QStringLiteral("const t = document.querySelector('a').firstChild; getSelection().setBaseAndExtent(t, 0, t, 4)"));
    vOnDialog("Hyperlink", [&](QDialog& clDialog) {
        clStrOffered = static_cast<QInputDialog&>(clDialog).textValue();
        clDialog.reject();
    });
    vButton(32791);
    // The address must come back exactly as entered, with the escapes of the attribute undone.
    EXPECT_EQ(clStrOffered, clStrAddress);
    EXPECT_EQ(clHost().clStrDocumentHtml(), clStrLinked);
}

TEST_F(PagepaneTest, WithEditsALabelOfADocumentIsNotReachedUnaskedAndTheQuestionDecidesOtherwise)
{
    // The document is based on the template, and its label points to the template's label through
    // TVariableId. This lets the editor, which shows the template, be asked about a label of the
    // document.
    const long lDocument = lAdd(DBD_Document, {{"Name", "Start"}, {"Source", "start.htm"}, {"TemplateId", m_lTemplate}});
    const long lTemplateLabel = lScalar(QStringLiteral("SELECT ID FROM TVARIABLE WHERE TemplateId = %1").arg(m_lTemplate));
    const long lLabel = lAdd(DBD_Variable, {{"Name", "Kopf"}, {"DocumentId", lDocument}, {"TVariableId", lTemplateLabel}});
    const QByteArray baBefore = baRead(m_clStrTemplate);
    vNotifyAndWait(DBD_Template, m_lTemplate);
    EXPECT_TRUE(fIsHideAble(false)) << "unchanged";
    vExecAndWait(54);
    vExecAndWait(28);
    ASSERT_TRUE(clHost().fIsModified());

    CTreeViewEntry clLabelEntry;
    clLabelEntry.m_lTableId = DBD_Variable;
    clLabelEntry.m_lRecordId = lLabel;
    CManagerCommand clCommand;
    clCommand.iCommand = CMD_ISHIDEABLE;
    // The first parameter carries the question in and the answer out. It starts as true, so the
    // false read from it afterwards must have been set by the manager.
    clCommand.clVDAryAllPara.iAddBool(true);
    clCommand.clVDAryAllPara.iAddBool(false);
    clCommand.clVDAryAllPara.iAddPointer(&clLabelEntry);
    m_pclManager->HR_ManagerCommand(&clCommand);
    EXPECT_FALSE(clCommand.clVDAryAllPara.GetAt(0)->fGetBool());
    // The command was refused without asking the user; the question comes only with the calls
    // below.
    EXPECT_TRUE(m_clInteraction.m_aclReports.isEmpty()) << cStrReports().toStdString();

    // Answers are queued before the call that asks for them. Cancel keeps the template open, No
    // lets it go, and neither writes the file.
    m_clInteraction.vQueueAnswer(IDCANCEL);
    EXPECT_FALSE(fIsHideAble(false));
    ASSERT_EQ(m_clInteraction.m_aclReports.size(), 1);
    EXPECT_EQ(m_clInteraction.m_aclReports.first().clStrText, QStringLiteral("Wollen Sie Änderungen an dieser Vorlage übernehmen?"));
    EXPECT_EQ(baRead(m_clStrTemplate), baBefore);
    m_clInteraction.vQueueAnswer(IDNO);
    EXPECT_TRUE(fIsHideAble(false));
    EXPECT_EQ(baRead(m_clStrTemplate), baBefore);
}

TEST_F(PagepaneTest, AWorkFileIsABodyInUtf8AndItsSaveTouchesNoRecord)
{
    // The emoji takes four bytes in UTF-8 and has no place in Windows-1252. The action code holds
    // a "<b>" of its own, which must not be taken for markup.
    const QByteArray baFragment = "<p>Grüße € \xf0\x9f\x99\x82 <**x = \"<b>\"**></p>";
    const QString clStrWork = cStrWrite(m_clPaths.cStrGetTemplateDirectory(), QStringLiteral("$TE1234.htm"), baFragment);
    const long lWork = lAdd(DBD_Template, {{"Name", "$TE1234"}, {"Source", "$TE1234.htm"}});
    vNotifyAndWait(DBD_Template, lWork);
    m_clSettings.vSetDWord(DBSetting::AutoSaving, 0);
    vExecAndWait(54);
    vExecAndWait(28);
    // Unlike the template in the test before, this one is edited and may still be left without a
    // question.
    EXPECT_TRUE(fIsHideAble(false)) << "a fragment is taken back by its sheet";
    EXPECT_TRUE(m_clInteraction.m_aclReports.isEmpty()) << cStrReports().toStdString();
    // Drops what was noted up to here, so that the check at the end sees just the changes the save
    // reports.
    m_clInterface.m_clStrAryChanges.clear();
    vToolbar(TOOLBAR_APPLY);
    // Compared in full: no html, head or body tags may be added around the fragment, and the bold
    // tag goes outside the action code.
    EXPECT_EQ(baRead(clStrWork), "<p><b>Grüße € \xf0\x9f\x99\x82 <**x = \"<b>\"**></b></p>") << baRead(clStrWork).toStdString();
    EXPECT_TRUE(m_clInterface.m_clStrAryChanges.isEmpty());
}

TEST_F(PagepaneTest, TheLinkDialogStepsThroughTheDocumentsAndARefusingManagerKeepsItsLabel)
{
    const long lPublication = lScalar(QStringLiteral("SELECT ID FROM PUBLICATION"));
    const long lPresentation = lAdd(DBD_Presentation, {{"Name", "Shop"}, {"Destination", "Shop"}, {"PublicationId", lPublication}});
    const long lTemplateLabel = lScalar(QStringLiteral("SELECT ID FROM TVARIABLE WHERE TemplateId = %1").arg(m_lTemplate));
    QList<long> alLabels;
    for (const char* pszDocument : {"Eins", "Zwei"}) {
        const long lDocument = lAdd(DBD_Document, {{"Name", pszDocument}, {"Source", QStringLiteral("%1.htm").arg(QLatin1String(pszDocument))},
                                                   {"TemplateId", m_lTemplate}, {"PresentationId", lPresentation}});
        // Both documents fill the same template label, so the dialog has two entries to step
        // through. The ids are kept in that order for the check of what was shown.
        alLabels.append(lAdd(DBD_Variable, {{"Name", "Kopf"}, {"DocumentId", lDocument}, {"TVariableId", lTemplateLabel}}));
    }
    CLinkStandInHost clLinkHost;
    // The interface holds a pointer to a local object. It is set before the dialog opens and
    // cleared after the dialog has closed, before the object goes out of scope.
    m_clInterface.m_pclManagerHost = &clLinkHost;
    vNotifyAndWait(DBD_Template, m_lTemplate);
    vClickLabel();

    QStringList clStrLstSeen;
    vOnDialog("176", [&](QDialog& clDialog) {
        auto* pclGroup = clDialog.findChild<QGroupBox*>(QStringLiteral("1235"));
        auto* pclBox = clDialog.findChild<QComboBox*>(QStringLiteral("1233"));
        clStrLstSeen << clDialog.windowTitle() << pclBox->itemText(0) << pclBox->itemText(1) << pclGroup->title();
        auto* pclApply = clDialog.findChild<QPushButton*>(QStringLiteral("1081"));
        clStrLstSeen << QString::number(pclApply->isEnabled());
        clLinkHost.vReportChanges();
        clDialog.findChild<QPushButton*>(QStringLiteral("1083"))->click();
        clStrLstSeen << pclGroup->title();
        // At the end the dialog offers the start; the manager refuses to leave its label.
        clLinkHost.m_fHideable = false;
        // Yes accepts the offer to start again at the first document. The manager then refuses to
        // be left, so title and index stay at the second entry: "2 von 2" and 1.
        m_clInteraction.vQueueAnswer(IDYES);
        clDialog.findChild<QPushButton*>(QStringLiteral("1083"))->click();
        clStrLstSeen << pclGroup->title() << QString::number(pclBox->currentIndex());
        clDialog.findChild<QPushButton*>(QStringLiteral("1081"))->click();
        // The dialog must ignore this while the manager refuses, so it is still visible and "1" is
        // noted.
        clDialog.reject();
        clStrLstSeen << QString::number(clDialog.isVisible());
        // Without this the dialog could not be closed, and the command that opened it would not
        // return.
        clLinkHost.m_fHideable = true;
        clDialog.findChild<QPushButton*>(QStringLiteral("1"))->click();
    });
    vButton(32827);
    m_clInterface.m_pclManagerHost = nullptr;
    EXPECT_EQ(clStrLstSeen, (QStringList{QStringLiteral("Aktionsverknüpfung(en) der Marke 'Kopf' in Vorlage 'Seite'"),
                                         QStringLiteral("Eins (Shop)"), QStringLiteral("Zwei (Shop)"),
                                         QStringLiteral("&Auswahl Dokument (Präsentation)  1 von 2"), QStringLiteral("0"),
                                         QStringLiteral("&Auswahl Dokument (Präsentation)  2 von 2"),
                                         QStringLiteral("&Auswahl Dokument (Präsentation)  2 von 2"), QStringLiteral("1"),
                                         QStringLiteral("1")}));
    // Each label was shown once. The refused step back to the first must not show that one again.
    EXPECT_EQ(clLinkHost.m_alShown, (QList<long>{alLabels.at(0), alLabels.at(1)}));
    EXPECT_TRUE(clLinkHost.m_aiCommands.contains(CMD_TOOLBAR));
    ASSERT_FALSE(m_clInteraction.m_aclReports.isEmpty());
    EXPECT_EQ(m_clInteraction.m_aclReports.first().clStrCaption, QStringLiteral("Listenende erreicht"));
}

TEST_F(PagepaneTest, TheLabelDialogOffersTheTemplatesActionsAndKeepsOrSetsTheDefaultAction)
{
    // The contexts are words between blanks. For a template named "seite.htm" the entries with HTM
    // fit and the one with GIF does not, so "Nur GIF" must be missing from the list.
    vChange(DBD_Coding, m_lAction, {{"LegalContext", " HTM HTML "}});
    lAdd(DBD_Coding, {{"Name", "Galerie"}, {"LegalContext", " HTM "}});
    lAdd(DBD_Coding, {{"Name", "Nur GIF"}, {"LegalContext", " GIF "}});
    CRealLabelDialog clDialogs;
    vNotifyAndWait(DBD_Template, m_lTemplate);
    vClickLabel();

    // Editing the label offers the actions of .htm pages with the label's own
    // preselected; OK keeps it.
    QStringList clStrLstOffered;
    QString clStrPreselected;
    vOnDialog("ActionLabelDlg", [&](QDialog& clDialog) {
        auto* pclActions = clDialog.findChild<QComboBox*>(QStringLiteral("1205"));
        for (int i = 0; i < pclActions->count(); ++i)
            clStrLstOffered << pclActions->itemText(i);
        clStrPreselected = pclActions->currentText();
        // The label of the template has no size; the dialog wants one.
        vSetField(clDialog, "1209", QStringLiteral("50"));
        vSetField(clDialog, "1228", QStringLiteral("30"));
        clDialog.accept();

    });
    vButton(32787);
    // "Galerie" was added after "Start" but stands before it, so the list is not in the order of
    // creation; the entry for no action comes first.
    EXPECT_EQ(clStrLstOffered, (QStringList{QStringLiteral("(Keine)"), QStringLiteral("Galerie"), QStringLiteral("Start")}));
    EXPECT_EQ(clStrPreselected, QStringLiteral("Start"));
    QString clStrHtml = clHost().clStrDocumentHtml();
    EXPECT_TRUE(clStrHtml.contains(QStringLiteral("defaultaction=\"Start\""))) << clStrHtml.toStdString();

    // A new label gets the action chosen for it and the binding to that action alone.
    vCaretToParagraphStart();
    vOnDialog("ActionLabelDlg", [&](QDialog& clDialog) {
        // In a list that can't be typed into, setCurrentText selects the matching entry and does
        // nothing if there is none, so "Galerie" has to be on offer.
        clDialog.findChild<QComboBox*>(QStringLiteral("1205"))->setCurrentText(QStringLiteral("Galerie"));
        clDialog.findChild<QRadioButton*>(QStringLiteral("1232"))->setChecked(true);
        // No size is entered this time, because a new label starts with the dialog's preset size
        // and is accepted with it.
        clDialog.accept();
    });
    vButton(32787);
    clStrHtml = clHost().clStrDocumentHtml();
    EXPECT_TRUE(clStrHtml.contains(QStringLiteral("actionlabelbinding=\"ACTION\" defaultaction=\"Galerie\""))) << clStrHtml.toStdString();
    EXPECT_TRUE(clDialogs.m_aclReports.isEmpty());
}
