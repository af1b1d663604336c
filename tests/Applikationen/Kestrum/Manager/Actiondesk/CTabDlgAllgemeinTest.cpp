// The General page of Actiondesk, bound by the real host: each field is
// written when it loses the focus, names stay unique and move the help
// folder (only inside Hilfe/Aktionen, never over another folder), a new
// marker rewrites the body, and the group choices.
#include "Applikationen/Kestrum/Manager/Actiondesk/ActiondeskFixture.h"

#include "Platform/System/MessageBoxTypes.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Each test starts with the action m_lAnmeldung shown and with the logs of writes and reports
// empty, so whatever they hold later comes from the test's own steps.
class TabDlgAllgemeinTest : public ActiondeskFixture {
protected:
    void SetUp() override
    {
        ActiondeskFixture::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so the tests need not check
        // for a missing action again. The logs are cleared after the action is shown, which keeps
        // anything logged while showing out of the counts.
        ASSERT_NE(pclShowAction(m_lAnmeldung), nullptr);
        m_clApplication.m_clStrAryWrites.clear();
        m_clUser.m_aclReports.clear();
    }

    void vEnter(const char* pszId, const QString& clStrText)
    {
        QWidget* pclEdit = pclControl<QWidget>(pszId);
        vTypeInto(pclEdit, clStrText);
        vLeave(pclEdit);
    }

    // The entry expected in the write log for this action: the prefix "22/" and its ID, so an ID
    // of 5 gives "22/5".
    QString cStrAction() const { return QStringLiteral("22/%1").arg(m_lAnmeldung); }
};

} // namespace

TEST_F(TabDlgAllgemeinTest, EachFieldIsWrittenWhenItLosesTheFocusChangedOrNot)
{
    // The last two rows show the stored form of 1237: upper case, with one blank on both sides of
    // each word. "htm  asp" becomes " HTM " and " ASP " joined, hence the two blanks in the
    // middle.
    const struct {
        const char* pszId;
        const char* pszColumn;
        QString clStrTyped;
        QString clStrStored;
    } aclCases[] = {
        {"1030", "Description", QStringLiteral("Meldet an"), QStringLiteral("Meldet an")},
        {"1202", "Producer", QStringLiteral("Büro Süd"), QStringLiteral("Büro Süd")},
        {"1237", "LegalContext", QStringLiteral("htm  asp"), QStringLiteral(" HTM  ASP ")},
        {"1237", "LegalContext", QStringLiteral("  shtml "), QStringLiteral(" SHTML ")},
    };
    for (const auto& clCase : aclCases) {
        SCOPED_TRACE(clCase.pszId);
        m_clApplication.m_clStrAryWrites.clear();
        QWidget* pclEdit = pclControl<QWidget>(clCase.pszId);
        pclEdit->setFocus();
        // qobject_cast gives null for anything but a QLineEdit, and the other branch then casts
        // unchecked, so the table may name only line edits and plain text edits.
        if (auto* pclLine = qobject_cast<QLineEdit*>(pclEdit))
            pclLine->setText(clCase.clStrTyped);
        else
            static_cast<QPlainTextEdit*>(pclEdit)->setPlainText(clCase.clStrTyped);
        vLeave(pclEdit);
        EXPECT_EQ(cStrColumn(m_lAnmeldung, clCase.pszColumn), clCase.clStrStored);
        // Comparing the whole list checks that there was exactly one write and that it was this
        // action's.
        EXPECT_EQ(m_clApplication.m_clStrAryWrites, QStringList{cStrAction()});
    }
    // Leaving the description unchanged still writes the row.
    m_clApplication.m_clStrAryWrites.clear();
    vLeave(pclControl<QWidget>("1030"));
    EXPECT_EQ(m_clApplication.m_clStrAryWrites, QStringList{cStrAction()});
    EXPECT_TRUE(m_clUser.m_aclReports.isEmpty()) << qPrintable(clReportTexts().join(u'\n'));
}

TEST_F(TabDlgAllgemeinTest, ANameInUseIsIncrementedAndAnEmptyNameRefused)
{
    // With "Abmeldung" and "Abmeldung (2)" both taken, the trimmed "abmeldung" has to go on to the
    // number 3, keeping the typed lower case.
    lAddRecord(m_clDatabase, DBD_Coding, {{"Name", "Abmeldung (2)"}, {"ParameterMarker", "%%"}});
    vEnter("1028", QStringLiteral("  abmeldung "));
    // Names compare without case; the edit shows what is stored.
    EXPECT_EQ(pclControl<QLineEdit>("1028")->text(), QStringLiteral("abmeldung (3)"));
    EXPECT_EQ(cStrColumn(m_lAnmeldung, "Name"), QStringLiteral("abmeldung (3)"));

    m_clApplication.m_clStrAryWrites.clear();
    // Blanks are trimmed away, so this counts as empty: one report, the edit goes back to the
    // stored name and no write takes place.
    vEnter("1028", QStringLiteral("   "));
    ASSERT_EQ(m_clUser.m_aclReports.size(), 1);
    EXPECT_EQ(m_clUser.m_aclReports[0].clStrText, QStringLiteral("Der Name benötigt mindestens ein Zeichen."));
    EXPECT_EQ(pclControl<QLineEdit>("1028")->text(), QStringLiteral("abmeldung (3)"));
    EXPECT_EQ(cStrColumn(m_lAnmeldung, "Name"), QStringLiteral("abmeldung (3)"));
    EXPECT_TRUE(m_clApplication.m_clStrAryWrites.isEmpty());
}

// The folder name is the new name with the blank turned into an underscore, and gets "_2" if that
// folder exists: "Login Seite" gives "Login_Seite", or else "Login_Seite_2". The new Name is
// expected in every case, even where no folder can be moved and HelpDir keeps its old value.
TEST_F(TabDlgAllgemeinTest, ARenameMovesTheHelpFolderAfterTheRowIsStoredAndOnlyInsideHilfeAktionen)
{
    const QString clStrHelp = cStrActionHelpFolder();
    const struct {
        const char* pszCase;
        QString clStrHelpDir;        // stored before the rename
        QString clStrExistingFolder; // made before the rename, besides the action's own
        bool fOwnFolder;
        QString clStrNewHelpDir;
        QString clStrReport;         // the start of the one report, empty: none
        QString clStrFolderAfter;    // must exist afterwards, empty: none
    } aclCases[] = {
        {"moved", "Anmeldung", QString(), true, "Login_Seite", QString(), "Login_Seite"},
        {"target exists", "Anmeldung", "Login_Seite", true, "Login_Seite_2", QString(), "Login_Seite_2"},
        {"folder missing", "Anmeldung", QString(), false, "Anmeldung", "Anmeldung", QString()},
        {"leads outside", "../Geheim", QString(), false, "../Geheim",
         "Der Hilfeordner liegt außerhalb von Hilfe/Aktionen und wird nicht verschoben.", QString()},
        {"none", QString(), QString(), false, QString(), QString(), QString()},
    };
    for (const auto& clCase : aclCases) {
        SCOPED_TRACE(clCase.pszCase);
        // Each case rebuilds the help folder, since a "Login_Seite" left by the case before could
        // change the target name. Geheim lies beside it and is not removed.
        ASSERT_TRUE(QDir(clStrHelp).removeRecursively());
        ASSERT_TRUE(QDir().mkpath(clStrHelp));
        ASSERT_TRUE(QDir().mkpath(clStrHelp + QStringLiteral("/../Geheim")));
        if (clCase.fOwnFolder) {
            ASSERT_TRUE(QDir().mkpath(clStrHelp + u'/' + clCase.clStrHelpDir));
        }
        if (!clCase.clStrExistingFolder.isEmpty()) {
            // The subfolder Inhalt serves as a mark: if another folder had taken the place of the
            // existing one, a plain check for the name would not show it.
            ASSERT_TRUE(QDir().mkpath(clStrHelp + u'/' + clCase.clStrExistingFolder + QStringLiteral("/Inhalt")));
        }
        // Null has to go in unquoted; in quotes it would be a folder named Null.
        const QString clStrHelpDir = clCase.clStrHelpDir.isEmpty() ? QStringLiteral("Null") : u'\'' + clCase.clStrHelpDir + u'\'';
        // Undoes the rename of the case before, as entering "Login Seite" over itself would rename
        // nothing. The update goes past the page, so the action is shown again afterwards to load
        // it.
        m_clDatabase.Execute(
            QStringLiteral("UPDATE CODING SET Name = 'Anmeldung', HelpDir = %1 WHERE ID = %2").arg(clStrHelpDir, QString::number(m_lAnmeldung)));
        pclShowAction(m_lAnmeldung);
        m_clUser.m_aclReports.clear();

        vEnter("1028", QStringLiteral("Login Seite"));

        EXPECT_EQ(cStrColumn(m_lAnmeldung, "Name"), QStringLiteral("Login Seite"));
        EXPECT_EQ(cStrColumn(m_lAnmeldung, "HelpDir"), clCase.clStrNewHelpDir);
        if (clCase.clStrReport.isEmpty()) {
            EXPECT_TRUE(m_clUser.m_aclReports.isEmpty()) << qPrintable(clReportTexts().join(u'\n'));
        } else {
            ASSERT_EQ(m_clUser.m_aclReports.size(), 1);
            EXPECT_TRUE(m_clUser.m_aclReports[0].clStrText.contains(clCase.clStrReport)) << qPrintable(m_clUser.m_aclReports[0].clStrText);
        }
        if (!clCase.clStrFolderAfter.isEmpty()) {
            EXPECT_TRUE(QDir(clStrHelp + u'/' + clCase.clStrFolderAfter).exists());
        }
        // Nothing was replaced or moved out.
        if (!clCase.clStrExistingFolder.isEmpty()) {
            EXPECT_TRUE(QDir(clStrHelp + u'/' + clCase.clStrExistingFolder + QStringLiteral("/Inhalt")).exists());
        }
        EXPECT_TRUE(QDir(clStrHelp + QStringLiteral("/../Geheim")).exists());
    }
}

TEST_F(TabDlgAllgemeinTest, ANewMarkerRewritesEveryOccurrenceOfTheOldOneAndABadOneIsRefused)
{
    // The cases build on each other: the two refused ones leave the marker "%%" and the body
    // alone, so the third still starts from them. "x%" is refused because the body already
    // contains it, right after the first marker. In the accepted case the four signs in the middle
    // count as two markers and become "$%$%".
    const struct {
        QString clStrTyped;
        QString clStrCaption;
        QString clStrMarkerAfter;
        QString clStrBodyAfter;
    } aclCases[] = {
        {QStringLiteral("%"), QStringLiteral("Parameter-Markerlänge ungültig"), QStringLiteral("%%"), QStringLiteral("%%x%%%%y%%")},
        {QStringLiteral("x%"), QStringLiteral("ParameterMarker nicht eingdeutig"), QStringLiteral("%%"), QStringLiteral("%%x%%%%y%%")},
        {QStringLiteral("$%"), QStringLiteral("Parameter-Marker ersetzt"), QStringLiteral("$%"), QStringLiteral("$%x$%$%y$%")},
    };
    for (const auto& clCase : aclCases) {
        SCOPED_TRACE(clCase.clStrTyped.toStdString());
        m_clUser.m_aclReports.clear();
        vEnter("1037", clCase.clStrTyped);
        // An accepted marker brings a report too, so each case expects exactly one and the caption
        // tells them apart.
        ASSERT_EQ(m_clUser.m_aclReports.size(), 1);
        EXPECT_EQ(m_clUser.m_aclReports[0].clStrCaption, clCase.clStrCaption);
        EXPECT_EQ(pclControl<QLineEdit>("1037")->text(), clCase.clStrMarkerAfter);
        EXPECT_EQ(cStrColumn(m_lAnmeldung, "ParameterMarker"), clCase.clStrMarkerAfter);
        EXPECT_EQ(cStrColumn(m_lAnmeldung, "BodyFormat"), clCase.clStrBodyAfter);
        EXPECT_EQ(pclCodeEditor()->toPlainText(), clCase.clStrBodyAfter);
    }
}

TEST_F(TabDlgAllgemeinTest, AGroupChoiceIsStoredAndANewGroupJoinsTheSortedList)
{
    auto* pclGroups = pclControl<QComboBox>("1031");
    pclGroups->setFocus();
    QTest::keyClick(pclGroups, Qt::Key_Up);
    ASSERT_EQ(pclGroups->currentText(), QStringLiteral("Allgemein"));
    EXPECT_EQ(cStrColumn(m_lAnmeldung, "CodingGroupId"), QString::number(m_lGroupAllgemein));

    // Cancelled: nothing is created, and the next selection loads its action.
    QTest::mouseClick(pclControl<QPushButton>("1013"), Qt::LeftButton);
    EXPECT_EQ(pclGroups->count(), 2);
    // After the cancelled click this first selection must already take effect, unlike the one
    // after a real creation below.
    pclShowAction(m_lAbmeldung);
    EXPECT_EQ(pclControl<QLineEdit>("1028")->text(), QStringLiteral("Abmeldung"));

    m_clUser.m_clStrNewGroup = QStringLiteral("Bestellung");
    QTest::mouseClick(pclControl<QPushButton>("1013"), Qt::LeftButton);
    ASSERT_EQ(pclGroups->count(), 3);
    EXPECT_EQ(pclGroups->itemText(1), QStringLiteral("Bestellung"));
    EXPECT_EQ(pclGroups->currentText(), QStringLiteral("Bestellung"));
    EXPECT_NE(cStrColumn(m_lAbmeldung, "CodingGroupId"), QString::number(m_lGroupAllgemein));
    EXPECT_TRUE(pclControl<QPushButton>("1013")->hasFocus());
    EXPECT_TRUE(m_clUser.m_aclReports.isEmpty()) << qPrintable(clReportTexts().join(u'\n'));
    // The notification the creation brings is swallowed once.
    pclShowAction(m_lAnmeldung);
    EXPECT_EQ(pclControl<QLineEdit>("1028")->text(), QStringLiteral("Abmeldung"));
    // The same action is asked for a second time on purpose, since the first call was dropped and
    // the page still showed "Abmeldung".
    pclShowAction(m_lAnmeldung);
    EXPECT_EQ(pclControl<QLineEdit>("1028")->text(), QStringLiteral("Anmeldung"));
}
