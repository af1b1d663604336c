// Actiondesk as the host binds it: loading an action into the pages, the
// read-only action, the missing action, the help topics, the Code page's
// status field and the question when a body fails to store, on a tab switch
// and when the host asks whether the manager may be hidden.
#include "Applikationen/Kestrum/Manager/Actiondesk/ActiondeskFixture.h"

#include "Platform/System/MessageBoxTypes.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

class ActiondeskViewTest : public ActiondeskFixture {
protected:
    // The Code page with the body typed over; the editor is modified.
    void vTypeBody(const QString& clStrBody)
    {
        // The switch is checked before typing, as the keys are meant for the editor on the shown
        // page. The modified flag is checked because storing depends on it: an unmodified body is
        // not written.
        vSelectTab(1);
        ASSERT_EQ(iCurrentTab(), 1);
        vTypeInto(pclCodeEditor(), clStrBody);
        ASSERT_TRUE(pclCodeEditor()->document()->isModified());
    }
};

} // namespace

// Follows one action from its CODING row into the fields, then selects a second one to see that
// the page shown is kept.
TEST_F(ActiondeskViewTest, AnActionIsLoadedIntoThePagesOfTheActionDeskTab)
{
    QWidget* pclShown = pclShowAction(m_lAnmeldung);
    ASSERT_NE(pclShown, nullptr) << qPrintable(clReportTexts().join(u'\n'));
    EXPECT_TRUE(clReportTexts().isEmpty()) << qPrintable(clReportTexts().join(u'\n'));
    auto* pclTabs = pclControl<QTabWidget>("1011");
    ASSERT_NE(pclTabs, nullptr);
    QStringList clStrAryTabs;
    for (int i = 0; i < pclTabs->count(); ++i)
        clStrAryTabs.append(pclTabs->tabText(i));
    EXPECT_EQ(clStrAryTabs, (QStringList{"Allgemein", "Code", "Parameter", "Ressourcen"}));
    EXPECT_EQ(pclControl<QLineEdit>("1028")->text(), QStringLiteral("Anmeldung"));
    EXPECT_EQ(pclControl<QLineEdit>("1202")->text(), QStringLiteral("Redaktion"));
    // The stored 2020-05-04 10:30:00 appears day first and without its seconds.
    EXPECT_EQ(pclControl<QLineEdit>("1203")->text(), QStringLiteral("04.05.2020 10:30"));
    // The row holds " HTM ASP "; the outer blanks are gone in the field.
    EXPECT_EQ(pclControl<QLineEdit>("1237")->text(), QStringLiteral("HTM ASP"));
    EXPECT_EQ(pclControl<QLineEdit>("1237")->maxLength(), 48);
    EXPECT_EQ(pclControl<QLineEdit>("1037")->text(), QStringLiteral("%%"));
    auto* pclGroups = pclControl<QComboBox>("1031");
    EXPECT_EQ(pclGroups->currentText(), QStringLiteral("Formulare"));
    ASSERT_EQ(pclGroups->count(), 2);
    EXPECT_EQ(pclGroups->itemText(0), QStringLiteral("Allgemein"));
    EXPECT_EQ(pclCodeEditor()->toPlainText(), QStringLiteral("%%x%%%%y%%"));
    EXPECT_FALSE(pclCodeEditor()->isReadOnly());
    // Editable, but without links nothing can be deleted.
    EXPECT_TRUE(pclControl<QPushButton>("1045")->isEnabled());
    EXPECT_FALSE(pclControl<QPushButton>("1046")->isEnabled());

    // The page shown survives the next action.
    vSelectTab(3);
    pclShowAction(m_lAbmeldung);
    EXPECT_EQ(iCurrentTab(), 3);
    EXPECT_EQ(pclControl<QLineEdit>("1028")->text(), QStringLiteral("Abmeldung"));
}

TEST_F(ActiondeskViewTest, AReadOnlyActionShowsItsValuesWithEveryEditingControlDisabled)
{
    pclShowAction(m_lKeine);
    ASSERT_NE(pclView(), nullptr);
    EXPECT_EQ(pclControl<QLineEdit>("1028")->text(), QStringLiteral("(Keine)"));
    for (const char* pszId : {"1031", "1030", "1028", "1037", "1202", "1203", "1247", "1237", "1013", "1045", "1044", "1046"}) {
        // A null control has to stop the test here, because the next line dereferences it.
        // Controls on a hidden page are found too: pclControl falls back to the first match when
        // none is shown.
        ASSERT_NE(pclControl<QWidget>(pszId), nullptr) << pszId;
        EXPECT_FALSE(pclControl<QWidget>(pszId)->isEnabled()) << pszId;
    }
    // The editor is set to read-only and not disabled, so it is checked apart from the list above.
    EXPECT_TRUE(pclCodeEditor()->isReadOnly());
    // The next editable action is editable again.
    pclShowAction(m_lAbmeldung);
    EXPECT_TRUE(pclControl<QWidget>("1028")->isEnabled());
    EXPECT_FALSE(pclCodeEditor()->isReadOnly());
}

TEST_F(ActiondeskViewTest, AMissingActionIsReportedAndLeavesNothingEditable)
{
    // A valid action is shown first so that there are texts which could wrongly remain when the
    // next selection fails.
    pclShowAction(m_lAnmeldung);
    vSelectTab(1);
    pclShowAction(999);
    // The failure must arrive as one report, in which each level of the call has put its line
    // above the cause.
    ASSERT_EQ(m_clUser.m_aclReports.size(), 1);
    const QString clStrReport = m_clUser.m_aclReports[0].clStrText;
    EXPECT_TRUE(clStrReport.contains(QStringLiteral("Fehler in ManagerCommand Routine des Actiondesks\r\n"
                                                      "Fehler beim Initialisieren des Aktionsmanagers\r\n"
                                                      "Aktion mit der AutoId 999 nicht gefunden")))
        << qPrintable(clStrReport);
    EXPECT_EQ(iCurrentTab(), 1);
    // The previous action's texts are gone; leaving a field writes nothing.
    EXPECT_EQ(pclControl<QLineEdit>("1028")->text(), QString());
    EXPECT_EQ(pclCodeEditor()->toPlainText(), QString());
    EXPECT_FALSE(pclControl<QWidget>("1030")->isEnabled());
    EXPECT_TRUE(pclCodeEditor()->isReadOnly());
    // Writes recorded so far would hide the result, so the list is emptied just before the switch
    // away from the Code page, the moment at which a changed body is stored.
    m_clApplication.m_clStrAryWrites.clear();
    vSelectTab(0);
    EXPECT_TRUE(m_clApplication.m_clStrAryWrites.isEmpty());
    // The emptied name field must not have been written back to the action shown before.
    EXPECT_EQ(cStrColumn(m_lAnmeldung, "Name"), QStringLiteral("Anmeldung"));
}

TEST_F(ActiondeskViewTest, EveryPageHasItsHelpTopic)
{
    pclShowAction(m_lAnmeldung);
    const QString clStrRegister = QStringLiteral("mdefinition.chm::/hlp_extern/area_manager/definition/aktion/register/");
    const QString aclStrTopics[] = {QStringLiteral("mdefinition.chm::/hlp_extern/area_manager/definition/aktion/index.htm"),
                                    clStrRegister + QStringLiteral("def_aktion_15.htm"), clStrRegister + QStringLiteral("def_aktion_25.htm"),
                                    clStrRegister + QStringLiteral("def_aktion_41.htm")};
    // The first page has the index topic and the other three have one each under "register". The
    // host is asked, not the view, so the test covers the way through it. The string starts empty
    // on each pass, so a topic that was not set fails the comparison.
    for (int iTab = 0; iTab < 4; ++iTab) {
        vSelectTab(iTab);
        QString clStrTopic;
        m_pclHost->iGetHelpTopic(&clStrTopic);
        EXPECT_EQ(clStrTopic, aclStrTopics[iTab]) << iTab;
    }
}

TEST_F(ActiondeskViewTest, TheCaretIsShownInAStatusFieldOnlyWhileTheCodePageIsShown)
{
    pclShowAction(m_lAnmeldung);
    EXPECT_TRUE(m_clApplication.m_clStatusTexts.isEmpty());
    vSelectTab(1);
    ASSERT_EQ(m_clApplication.m_clStatusTexts.size(), 1);
    EXPECT_EQ(m_clApplication.m_aiStatusSizes, QList<int>{88});
    pclCodeEditor()->setFocus();
    QTest::keyClick(pclCodeEditor(), Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(pclCodeEditor(), Qt::Key_Right);
    QTest::keyClick(pclCodeEditor(), Qt::Key_Right);
    EXPECT_EQ(m_clApplication.m_clStatusTexts.first(), QStringLiteral("Z: 1, Sp: 3"));

    vSelectTab(2);
    EXPECT_TRUE(m_clApplication.m_clStatusTexts.isEmpty());
    vSelectTab(1);
    // Coming back must give one field again, not a second one beside a leftover.
    EXPECT_EQ(m_clApplication.m_clStatusTexts.size(), 1);
    // Hiding the manager removes it, showing it again brings it back.
    m_pclHost->vHideCurrent();
    EXPECT_TRUE(m_clApplication.m_clStatusTexts.isEmpty());
}

TEST_F(ActiondeskViewTest, ABodyThatFailsToStoreAsksToGoOnEditingOrToDropTheChanges)
{
    // The four cases pair both triggers, a tab switch and the host's question, with both answers.
    // fStaysOnCode is true for "Wiederholen": the typed body is kept and editing goes on.
    const struct {
        const char* pszCase;
        int iAnswer;
        bool fByHost;
        bool fStaysOnCode;
    } aclCases[] = {
        {"tab switch, Wiederholen", IDRETRY, false, true},
        {"tab switch, Abbrechen", IDCANCEL, false, false},
        {"hiding, Wiederholen", IDRETRY, true, true},
        {"hiding, Abbrechen", IDCANCEL, true, false},
    };
    for (const auto& clCase : aclCases) {
        SCOPED_TRACE(clCase.pszCase);
        pclShowAction(m_lAnmeldung);
        m_clUser.m_aclReports.clear();
        // The marker is opened but never closed, so the body can't be split into text and
        // parameters and storing it fails.
        vTypeBody(QStringLiteral("%%offen"));
        // The answer has to be queued first, because the question is asked and answered inside the
        // call that triggers it.
        m_clUser.vQueueAnswer(clCase.iAnswer);
        // For a tab switch the value is just a filler and is not checked below.
        const bool fHideable = clCase.fByHost ? m_pclHost->fIsHideable(false, nullptr) : true;
        if (!clCase.fByHost)
            vSelectTab(2);
        ASSERT_EQ(m_clUser.m_aclReports.size(), 1);
        EXPECT_TRUE(m_clUser.m_aclReports[0].clStrText.startsWith(
            QStringLiteral("Fehler im Code\r\n\r\nMöchten sie den Code weitereditieren oder das Speichern des Codes abbrechen "
                           "und alle Änderungen verwerfen?")))
            << qPrintable(m_clUser.m_aclReports[0].clStrText);
        EXPECT_TRUE(m_clUser.m_aclReports[0].clStrText.contains(QStringLiteral("Nicht abgeschlossener Aktionsparameter")));
        // The low four bits of a message box type hold the set of buttons; the icon and default
        // button lie in higher bits and are masked out.
        EXPECT_EQ(m_clUser.m_aclReports[0].uiType & 0xF, unsigned(MB_RETRYCANCEL));
        // Neither answer may touch the stored body: with "Wiederholen" it isn't stored yet, with
        // "Abbrechen" it never will be.
        EXPECT_EQ(cStrColumn(m_lAnmeldung, "BodyFormat"), QStringLiteral("%%x%%%%y%%"));
        // After "Wiederholen" the host is told no, or the tab stays at 1. After "Abbrechen" hiding
        // is allowed, or the tab moves on to 2.
        if (clCase.fByHost)
            EXPECT_EQ(fHideable, !clCase.fStaysOnCode);
        else
            EXPECT_EQ(iCurrentTab(), clCase.fStaysOnCode ? 1 : 2);
        if (clCase.fStaysOnCode) {
            EXPECT_EQ(pclCodeEditor()->toPlainText(), QStringLiteral("%%offen"));
            // The flag must survive the failed attempt, or the corrected text would be taken for
            // unchanged and not stored.
            EXPECT_TRUE(pclCodeEditor()->document()->isModified());
        } else {
            // What the question promised: the changes are gone.
            EXPECT_EQ(pclCodeEditor()->toPlainText(), QStringLiteral("%%x%%%%y%%"));
            EXPECT_FALSE(pclCodeEditor()->document()->isModified());
        }
        // Put right and stored the next time.
        vSelectTab(1);
        pclCodeEditor()->setPlainText(QStringLiteral("%%x%% neu"));
        // setPlainText clears the modified flag, and without the flag the body would not be
        // stored.
        pclCodeEditor()->document()->setModified(true);
        m_clUser.m_aclReports.clear();
        // No answer is queued for this call: a body that can be stored must not raise a question.
        EXPECT_TRUE(m_pclHost->fIsHideable(false, nullptr));
        EXPECT_TRUE(m_clUser.m_aclReports.isEmpty()) << qPrintable(clReportTexts().join(u'\n'));
        EXPECT_EQ(cStrColumn(m_lAnmeldung, "BodyFormat"), QStringLiteral("%%x%% neu"));
        // The Code page is left before the row is changed behind the view's back. The editor is
        // unmodified by now, so this switch has nothing to store.
        vSelectTab(0);
        // Back to the fixture's body for the next case.
        m_clDatabase.Execute(QStringLiteral("UPDATE CODING SET BodyFormat = '%%x%%%%y%%' WHERE ID = %1").arg(m_lAnmeldung));
    }
}

TEST_F(ActiondeskViewTest, StoringTheBodyHappensOnlyWhenItChangedAndStampsTheVersion)
{
    pclShowAction(m_lAnmeldung);
    vSelectTab(1);
    m_clApplication.m_clStrAryWrites.clear();
    // Leaving the Code page with an untouched body must neither write a row nor move the version.
    vSelectTab(0);
    EXPECT_TRUE(m_clApplication.m_clStrAryWrites.isEmpty());
    EXPECT_EQ(pclControl<QLineEdit>("1203")->text(), QStringLiteral("04.05.2020 10:30"));

    vTypeBody(QStringLiteral("<b>%%Titel%%</b>"));
    // The version field shows whole minutes: a stamp made at 10:30:45 reads back as 10:30:00 and
    // would seem older than the start of the test. The 60 seconds make up for the dropped part.
    const QDateTime clBefore = QDateTime::currentDateTime().addSecs(-60);
    // The host asks before the selection changes: the body is stored then.
    EXPECT_TRUE(m_pclHost->fIsHideable(false, nullptr));
    EXPECT_EQ(cStrColumn(m_lAnmeldung, "BodyFormat"), QStringLiteral("<b>%%Titel%%</b>"));
    const QDateTime clStamped = QDateTime::fromString(pclControl<QLineEdit>("1203")->text(), QStringLiteral("dd.MM.yyyy HH:mm"));
    EXPECT_GE(clStamped, clBefore);
    // With the flag cleared, the next page switch does not store the same body again.
    EXPECT_FALSE(pclCodeEditor()->document()->isModified());
    // The parameter rows followed the body.
    CDaoRecordset clParameters(&m_clDatabase);
    clParameters.Open(dbOpenSnapshot, QStringLiteral("SELECT Name FROM CODINGPARAMETER WHERE CodingId = %1").arg(m_lAnmeldung));
    // GetFieldValue needs a current row, so an empty result has to end the test here.
    ASSERT_FALSE(clParameters.IsEOF());
    EXPECT_EQ(clParameters.GetFieldValue(0).cStrGetText(), QStringLiteral("Titel"));
}
