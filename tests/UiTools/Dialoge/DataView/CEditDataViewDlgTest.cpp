// "Datensicht bearbeiten" / "Neue Datensicht erstellen" on a real project
// database through the window requests: the free default name, names taken
// in any case, the refused "ODBC;" connection, the connections a database
// file gets by its filter, the question before an existing data view's
// parameters are replaced, the ODBC chooser over a real SQLite source, and
// what the data-view record stores after OK.
#include "DataViewDialogFixture.h"

#include "UiTools/CFileDialogWithPreview.h"
#include "UiTools/CODBCSourceDialog.h"
#include "UiTools/CWindowInteractionDataViews.h"
#include "UiTools/Dialoge/DataView/CEditDataViewDlg.h"

#include "Applikationen/Kestrum/Datenbank/DB/DBPopUpIds.h"
#include "Applikationen/Kestrum/Datenbank/DBSourceTable/CDBSourceTable.h"
#include "Platform/System/MessageBoxTypes.h"

#include "support/FileDialogAnswers.h"
#include "support/TypeText.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

const QString s_clStrNameMessage =
    QStringLiteral("Der von Ihnen gewählte Name für die Datensicht wird bereits verwendet.\r\nBitte wählen Sie einen anderen Namen");

class CEditDataViewDlgTest : public DataViewDialogFixture {
protected:
    void SetUp() override
    {
        DataViewDialogFixture::SetUp();
        // Three views make three kinds of taken name: a plain one, one with an umlaut, and the
        // default name itself, which forces a new view to be proposed as "Neue Datensicht (2)".
        m_lKunden = lAddRow(DBD_SourceTable, {{"Name", QStringLiteral("Kunden")}, {"DatabasePath", QStringLiteral("kunden.db")},
                                              {"SqlCommand", QStringLiteral("SELECT * FROM T")}});
        lAddRow(DBD_SourceTable, {{"Name", QStringLiteral("Bestände")}, {"DatabasePath", QStringLiteral("lager.db")}});
        lAddRow(DBD_SourceTable, {{"Name", QStringLiteral("Neue Datensicht")}});
    }

    static QLineEdit* pclEdit(QDialog& clDialog, const char* pszId) { return clDialog.findChild<QLineEdit*>(QLatin1String(pszId)); }
    static QCheckBox* pclCheck(QDialog& clDialog, const char* pszId) { return clDialog.findChild<QCheckBox*>(QLatin1String(pszId)); }
    static bool fOkEnabled(QDialog& clDialog) { return clDialog.findChild<QPushButton*>(QStringLiteral("1"))->isEnabled(); }
    // The name check that runs when typing has stopped for a while.
    static void vLetNameTimerElapse(QDialog& clDialog)
    {
        // An inactive timer means that typing did not start the check, and everything after this
        // would test nothing.
        auto* pclTimer = clDialog.findChild<QTimer*>(QStringLiteral("NameCheckTimer"));
        ASSERT_TRUE(pclTimer->isActive());
        EXPECT_EQ(pclTimer->interval(), 600);
        // Restarting with 0 ms lets the check run in the next event round instead of after 600 ms.
        // It also changes the timer's interval, so the check for 600 holds on a later call only
        // because typing sets the interval again.
        pclTimer->start(0);
        QCoreApplication::processEvents();
    }
    // Counts the reports with exactly this text since the list was last empty. A test that
    // provokes the same message repeatedly has to compare the count before and after.
    int iMessages(const QString& clStrText) const
    {
        return static_cast<int>(std::count_if(m_clUser.m_aclReports.cbegin(), m_clUser.m_aclReports.cend(),
                                              [&](const CScriptedInteraction::Report& clReport) { return clReport.clStrText == clStrText; }));
    }

    CWindowDataViewRequests m_clRequests;
    long m_lKunden = 0;
};

} // namespace

TEST_F(CEditDataViewDlgTest, ANewDataViewGetsAFreeNameAndTakenNamesDisableOk)
{
    struct SNameCase {
        QString clStrTyped;
        bool fValid;
    };
    // The names are compared without regard to case or surrounding blanks: "  Kunden " is refused
    // like "kunden". "Kunden 2" only begins with a taken name and is allowed. An empty name is
    // invalid although no row has it.
    const SNameCase aclCases[] = {
        {QStringLiteral("kunden"), false},    {QStringLiteral("BESTÄNDE"), false}, {QString(), false},
        {QStringLiteral("  Kunden "), false}, {QStringLiteral("Lieferanten"), true}, {QStringLiteral("Kunden 2"), true},
    };
    // Shown without a modal loop, so the test itself can type and drive the timer. The id 0 stands
    // for a data view that has no row yet.
    CEditDataViewDlg clDialog({}, 0, &m_clDatabase, &m_clInterface);
    clDialog.show();
    EXPECT_EQ(clDialog.windowTitle(), QStringLiteral("Neue Datensicht erstellen"));
    EXPECT_EQ(pclEdit(clDialog, "1003")->text(), QStringLiteral("Neue Datensicht (2)"));
    EXPECT_TRUE(fOkEnabled(clDialog));
    for (const SNameCase& clCase : aclCases) {
        vRetype(clDialog, "1003", clCase.clStrTyped);
        // The state of OK is read only after the check has run; straight after typing it could
        // still belong to the previous case.
        vLetNameTimerElapse(clDialog);
        EXPECT_EQ(fOkEnabled(clDialog), clCase.fValid) << clCase.clStrTyped.toStdString();
    }
}

TEST_F(CEditDataViewDlgTest, LeavingAnInvalidNameShowsTheMessageButCancellingDoesNot)
{
    // Runs inside the modal dialog that fEditDataView opens further down, so the messages counted
    // here are raised while that call is still waiting.
    vInNextDialog([this](QDialog& clDialog) {
        // Focus events reach only the active window.
        QApplication::setActiveWindow(&clDialog);
        vRetype(clDialog, "1003", QStringLiteral("bestände"));
        // Tab takes the focus from the edit, which reports the taken name at once, without waiting
        // for the typing timer.
        QTest::keyClick(pclEdit(clDialog, "1003"), Qt::Key_Tab);
        ASSERT_EQ(iMessages(s_clStrNameMessage), 1);
        EXPECT_EQ(m_clUser.m_aclReports.constLast().clStrCaption, QStringLiteral("Fehler"));
        // Masking leaves only the icon bits of the message box type, so the button flags do not
        // matter here.
        EXPECT_EQ(m_clUser.m_aclReports.constLast().uiType & MB_ICONMASK, unsigned(MB_ICONHAND));
        EXPECT_FALSE(fOkEnabled(clDialog));
        // The name is made invalid again, this time by being empty, so that Cancel is pressed
        // while the edit holds something OK would not take.
        vRetype(clDialog, "1003", QString());
        QTest::mouseClick(clDialog.findChild<QPushButton*>(QStringLiteral("2")), Qt::LeftButton);
    });
    CDataViewRequests::CDataViewFields clFields;
    EXPECT_FALSE(m_clRequests.fEditDataView(clFields, 0, nullptr, &m_clDatabase, &m_clInterface));
    // Still the one message from the Tab key: cancelling over an invalid name added none.
    EXPECT_EQ(iMessages(s_clStrNameMessage), 1);
}

TEST_F(CEditDataViewDlgTest, OkRefusesAnEmptyPathWithTheBareOdbcConnection)
{
    struct SConnectionCase {
        QString clStrPath;
        QString clStrConnect;
        bool fAccepted;
    };
    // Refused is only the pair of an empty path and the bare "ODBC;", in any case. Either a path
    // or a DSN behind the prefix lifts the refusal, and so does leaving both edits empty.
    const SConnectionCase aclCases[] = {
        {QString(), QStringLiteral("odbc;"), false},
        {QString(), QStringLiteral("ODBC;"), false},
        {QString(), QString(), true},
        {QStringLiteral("kunden.db"), QStringLiteral("ODBC;"), true},
        {QString(), QStringLiteral("ODBC;DSN={Lager};"), true},
    };
    const QString clStrRefusal = QStringLiteral("Bitte geben sie einen Pfad-/Namen oder einen Verbindungsstring ungleich \"ODBC;\" ein.");
    for (const SConnectionCase& clCase : aclCases) {
        // Has to be noted inside the steps: vInNextDialog closes a dialog that is still open with
        // Escape, so after the call there is nothing left to ask.
        bool fOpenAfterOk = false;
        vInNextDialog([&](QDialog& clDialog) {
            vRetype(clDialog, "1003", QStringLiteral("Lieferanten Übersee"));
            vRetype(clDialog, "1006", clCase.clStrPath);
            vRetype(clDialog, "1007", clCase.clStrConnect);
            vClick(clDialog, "1");
            fOpenAfterOk = clDialog.isVisible();
        });
        CDataViewRequests::CDataViewFields clFields;
        // The reports pile up over the cases. With the difference, the second refused case yields
        // 2 - 1 = 1 and an accepted one 2 - 2 = 0.
        const int iRefusals = iMessages(clStrRefusal);
        const bool fAnswer = m_clRequests.fEditDataView(clFields, 0, nullptr, &m_clDatabase, &m_clInterface);
        // For a refused case the false comes from the Escape that ends the open dialog, not from
        // the refusal itself.
        EXPECT_EQ(fAnswer, clCase.fAccepted) << clCase.clStrConnect.toStdString();
        EXPECT_EQ(fOpenAfterOk, !clCase.fAccepted) << clCase.clStrConnect.toStdString();
        EXPECT_EQ(iMessages(clStrRefusal) - iRefusals, clCase.fAccepted ? 0 : 1) << clCase.clStrConnect.toStdString();
        if (fAnswer) {
            // The fields are compared only after an accepted dialog, and they must carry the typed
            // texts unchanged.
            EXPECT_EQ(clFields.clStrName, QStringLiteral("Lieferanten Übersee"));
            EXPECT_EQ(clFields.clStrDatabasePath, clCase.clStrPath);
            EXPECT_EQ(clFields.clStrConnect, clCase.clStrConnect);
        }
    }
}

TEST_F(CEditDataViewDlgTest, ADatabaseFileGetsItsConnectionAndPathByTheChosenFilter)
{
    struct SFileCase {
        int iFilter;
        const char* pszConnect;
        bool fFolder;
    };
    // The filter number counts from 1. Where fFolder is set, the path is the file's folder: filter
    // 2 turns "/daten/Lager/bestände.dbf" into "/daten/Lager" with "dBASE III;". Filter 5 keeps
    // the whole file path with "Excel 3.0;". Filters 1 and 16 need no connection text.
    const SFileCase aclCases[] = {
        {1, "", false},           {2, "dBASE III;", true},   {3, "dBASE IV;", true},    {4, "dBASE 5.0;", true},
        {5, "Excel 3.0;", false}, {6, "Excel 4.0;", false},  {7, "Excel 5.0;", false},  {8, "Excel 8.0;", false},
        {9, "FoxPro 2.0;", true}, {10, "FoxPro 2.5;", true}, {11, "FoxPro 2.6;", true}, {12, "Paradox 3.x;", true},
        {13, "Paradox 4.x;", true}, {14, "Paradox 5.x;", true}, {15, "Text;", true},     {16, "", false},
    };
    const QString clStrFile = QStringLiteral("/daten/Lager/bestände.dbf");
    for (const SFileCase& clCase : aclCases) {
        QString clStrPath;
        // Starts with an old text, so that the empty result for filters 1 and 16 proves it was
        // overwritten and not just left alone.
        QString clStrConnect = QStringLiteral("alt");
        // The file ends in .dbf in all cases, Excel and Text included, so the result can depend on
        // the filter number alone and not on the suffix.
        CEditDataViewDlg::vDatabaseFileConnection(clCase.iFilter, clStrFile, clStrPath, clStrConnect);
        EXPECT_EQ(clStrConnect, QString::fromLatin1(clCase.pszConnect)) << clCase.iFilter;
        EXPECT_EQ(clStrPath, clCase.fFolder ? QStringLiteral("/daten/Lager") : clStrFile) << clCase.iFilter;
    }
    // Ties the table to the dialog's filter text: a filter added or dropped there shifts the
    // numbers and has to be followed here.
    EXPECT_EQ(clStrAryNameFilters(CEditDataViewDlg::cStrDatabaseFileFilter()).size(), 16);
}

TEST_F(CEditDataViewDlgTest, TheFileDialogsFilterDecidesAndTheFlagsAreCleared)
{
    const QString clStrFile = writeFile(QStringLiteral("Lager/artikel.dbf"), "dbf");
    vInNextDialog([&](QDialog& clDialog) {
        // Both boxes are ticked beforehand; otherwise finding them clear after the file was chosen
        // would prove nothing.
        pclCheck(clDialog, "1008")->setChecked(true);
        pclCheck(clDialog, "1009")->setChecked(true);
        // A second timer nested in the steps: the click on "1005" blocks in the file dialog, so
        // the work on that dialog must already be queued and runs in its event loop.
        QTimer::singleShot(0, [&] {
            auto* pclFiles = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_TRUE(pclFiles);
            EXPECT_EQ(pclFiles->windowTitle(), QStringLiteral("Wählen Sie eine Datenbankdatei aus:"));
            // The eleventh filter, as the dialog lists it.
            ASSERT_EQ(pclFiles->nameFilters().size(), 16);
            // Index 10 counted from 0 is filter 11 of the connection table, hence "FoxPro 2.6;"
            // and the folder instead of the file.
            ASSERT_TRUE(pclFiles->nameFilters().at(10).startsWith(QStringLiteral("FoxPro 2.6 ")));
            pclFiles->selectNameFilter(pclFiles->nameFilters().at(10));
            vTypeIntoFileNameField(*pclFiles, clStrFile);
            // QFileDialog::accept is protected, so it is called by name through the meta-object
            // system.
            QMetaObject::invokeMethod(pclFiles, "accept");
        });
        vClick(clDialog, "1005");
        EXPECT_EQ(pclEdit(clDialog, "1006")->text(), QFileInfo(clStrFile).absolutePath());
        EXPECT_EQ(pclEdit(clDialog, "1007")->text(), QStringLiteral("FoxPro 2.6;"));
        EXPECT_FALSE(pclCheck(clDialog, "1008")->isChecked());
        EXPECT_FALSE(pclCheck(clDialog, "1009")->isChecked());
        // A cancelled file dialog changes nothing.
        QTimer::singleShot(0, [] { QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Escape); });
        // The click returns once Escape has ended the file dialog, and the connection must then
        // still be the one from the first choice.
        vClick(clDialog, "1005");
        EXPECT_EQ(pclEdit(clDialog, "1007")->text(), QStringLiteral("FoxPro 2.6;"));
        vClick(clDialog, "1");
    });
    CDataViewRequests::CDataViewFields clFields;
    ASSERT_TRUE(m_clRequests.fEditDataView(clFields, 0, nullptr, &m_clDatabase, &m_clInterface));
    EXPECT_EQ(clFields.clStrConnect, QStringLiteral("FoxPro 2.6;"));
    EXPECT_FALSE(clFields.fExclusive);
    EXPECT_FALSE(clFields.fReadOnly);
}

TEST_F(CEditDataViewDlgTest, AnExistingDataViewAsksBeforeItsParametersAreReplaced)
{
    // Both flags start as true and the connection is filled, so each later clearing is visible.
    CDataViewRequests::CDataViewFields clShown{QStringLiteral("Kunden"), QStringLiteral("kunden.db"), QStringLiteral("Text;"), true, true};
    vInNextDialog([&](QDialog& clDialog) {
        EXPECT_EQ(clDialog.windowTitle(), QStringLiteral("Datensicht bearbeiten"));
        // Its own name is no other data view's.
        EXPECT_TRUE(fOkEnabled(clDialog));
        // The answer has to be queued before the click, because the question is asked and answered
        // while the click is being handled.
        m_clUser.vQueueAnswer(IDCANCEL);
        vClick(clDialog, "1004");
        // A reference into the list of reports. It is used only up to the next click, which adds a
        // report and may move the list's elements.
        const CScriptedInteraction::Report& clQuestion = m_clUser.m_aclReports.constLast();
        EXPECT_EQ(clQuestion.clStrText, QStringLiteral("Wollen sie die bisher eingebenenen Datenbankparameter wirklich löschen?"));
        EXPECT_EQ(clQuestion.clStrCaption, QStringLiteral("Datenbankparameter löschen?"));
        EXPECT_EQ(clQuestion.uiType, unsigned(MB_OKCANCEL | MB_DEFBUTTON2 | MB_ICONQUESTION));
        // After Cancel the old path and flag are still there, so nothing was replaced before the
        // question was answered.
        EXPECT_EQ(pclEdit(clDialog, "1006")->text(), QStringLiteral("kunden.db"));
        EXPECT_TRUE(pclCheck(clDialog, "1008")->isChecked());
        m_clUser.vQueueAnswer(IDOK);
        vClick(clDialog, "1004");
        // The path comes from CDataViewDialogInterface::iRequest, which writes "User.mdb" into the
        // request's second element.
        EXPECT_EQ(pclEdit(clDialog, "1006")->text(), QStringLiteral("User.mdb"));
        EXPECT_EQ(pclEdit(clDialog, "1007")->text(), QString());
        EXPECT_FALSE(pclCheck(clDialog, "1008")->isChecked());
        EXPECT_FALSE(pclCheck(clDialog, "1009")->isChecked());
        vClick(clDialog, "1");
    });
    // The row's id is passed along with its fields, which lets the dialog tell the view's own name
    // "Kunden" from one taken by another row.
    ASSERT_TRUE(m_clRequests.fEditDataView(clShown, m_lKunden, nullptr, &m_clDatabase, &m_clInterface));
    EXPECT_EQ(clShown.clStrName, QStringLiteral("Kunden"));
    EXPECT_EQ(clShown.clStrDatabasePath, QStringLiteral("User.mdb"));
    EXPECT_FALSE(clShown.fExclusive);
}

TEST_F(CEditDataViewDlgTest, TheRecordStoresWhatTheDialogAnswersAndShowsAPasswordMasked)
{
    // The record opens its dialog through the installed requests, so they have to stay in place
    // until the context command has returned.
    const CInstalledDataViewRequests clInstalled(&m_clRequests);
    CDBSourceTable clViews(&m_clDatabase);
    clViews.vInit(&m_clDatabase, &m_clInterface);
    clViews.vOpen(QStringLiteral("SELECT * FROM SOURCETABLE WHERE ID = %1").arg(m_lKunden));
    clViews.Edit();
    // A source no other test configures: the driver manager remembers a
    // source it did not find for the rest of the process.
    clViews.vSetDatabaseOpenParameters(QStringLiteral("ODBC;DSN={Kundenserver};UID=otto;PWD=geheim;"));
    clViews.Update();
    // Makes the row just written the current one again, so that the context command works on the
    // stored connection.
    clViews.SetBookmark(clViews.GetLastModifiedBookmark());
    vInNextDialog([&](QDialog& clDialog) {
        // Only the password is replaced by stars; source and user stay readable.
        EXPECT_EQ(pclEdit(clDialog, "1007")->text(), QStringLiteral("ODBC;DSN={Kundenserver};UID=otto;PWD=***;"));
        // Only the name changes. The connection edit still holds "PWD=***;" when OK is clicked,
        // and the stored password must survive that.
        vRetype(clDialog, "1003", QStringLiteral("Kundenstamm Süd"));
        vClick(clDialog, "1");
    });
    clViews.DoContextMenuFunction(DB_PopUpId_Process, nullptr);
    clViews.Close();
    // A fresh record set reads the row again, so the checks see the database and not values left
    // in clViews.
    CDBSourceTable clStored(&m_clDatabase);
    clStored.vInit(&m_clDatabase, &m_clInterface);
    clStored.vOpen(QStringLiteral("SELECT * FROM SOURCETABLE WHERE ID = %1").arg(m_lKunden));
    EXPECT_EQ(clStored.m_clStrName, QStringLiteral("Kundenstamm Süd"));
    EXPECT_EQ(clStored.cStrGetDatabaseOpenParameters(), QStringLiteral("ODBC;DSN={Kundenserver};UID=otto;PWD=geheim;"));
    // Reads the raw column past the record class: the accessor above returns the password, while
    // the stored text must not contain it in the clear.
    EXPECT_FALSE(cStrColumn(QStringLiteral("SOURCETABLE"), m_lKunden, QStringLiteral("DatabaseOpenParameters")).contains(QStringLiteral("geheim")));
    clStored.Close();
}

TEST_F(CEditDataViewDlgTest, TheOdbcButtonTakesTheChosenSourcesConnection)
{
    // The environment belongs to the whole test process, so the values are kept before this test
    // points the ODBC settings into its own folder.
    const QByteArray baPreviousIni = qgetenv("ODBCINI");
    const QByteArray baPreviousSysIni = qgetenv("ODBCSYSINI");
    CDaoDatabase clCreate(nullptr);
    // Creates the database file that the source "Lager" names; it is closed again before the ODBC
    // driver opens it.
    clCreate.Create(path(QStringLiteral("lager.db")));
    clCreate.Close();
    // Two sources: "Lager" with an existing database, and "Kaputt", whose driver library does not
    // exist in the test folder, so that opening it fails.
    qputenv("ODBCINI", writeFile(QStringLiteral("odbc.ini"), "[Lager]\nDriver=/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so\nDatabase="
                                                              + path(QStringLiteral("lager.db")).toUtf8() + "\n\n[Kaputt]\nDriver="
                                                              + path(QStringLiteral("fehlt.so")).toUtf8() + "\n")
                           .toUtf8());
    qputenv("ODBCSYSINI", path().toUtf8());
    writeFile(QStringLiteral("odbcinst.ini"), "");
    // Queues the user's work on the chooser and returns at once, so it must be called before the
    // click on "1002" that opens the chooser.
    const auto vChooseSource = [](const QString& clStrSource) {
        // The name is captured by value: the timer fires after this function has returned, when a
        // temporary passed as argument no longer exists.
        QTimer::singleShot(0, [clStrSource] {
            auto* pclChooser = qobject_cast<CODBCSourceDialog*>(QApplication::activeModalWidget());
            ASSERT_TRUE(pclChooser);
            // An empty name stands for a user who leaves the chooser with Escape.
            if (clStrSource.isEmpty()) {
                QTest::keyClick(pclChooser, Qt::Key_Escape);
                return;
            }
            auto* pclList = pclChooser->findChild<QListWidget*>(QStringLiteral("DataSources"));
            // Finds the source by the name kept in the item's user data rather than by the
            // displayed text.
            for (int i = 0; i < pclList->count(); ++i)
                if (pclList->item(i)->data(Qt::UserRole).toString() == clStrSource)
                    pclList->setCurrentRow(i);
            vClick(*pclChooser, "1");
        });
    };
    vInNextDialog([&](QDialog& clDialog) {
        // An old path is put in first, to show that choosing an ODBC source empties it.
        pclEdit(clDialog, "1006")->setText(QStringLiteral("alt.db"));
        vChooseSource(QStringLiteral("Lager"));
        vClick(clDialog, "1002");
        EXPECT_EQ(pclEdit(clDialog, "1006")->text(), QString());
        EXPECT_EQ(pclEdit(clDialog, "1007")->text(), QStringLiteral("ODBC;DSN=Lager;"));
        // A cancelled choice is silent, a source that cannot open is reported; both change nothing.
        const qsizetype iReports = m_clUser.m_aclReports.size();
        vChooseSource(QString());
        vClick(clDialog, "1002");
        EXPECT_EQ(m_clUser.m_aclReports.size(), iReports);
        vChooseSource(QStringLiteral("Kaputt"));
        vClick(clDialog, "1002");
        // Exactly one report more than before the cancelled choice, so the failure is reported
        // once and the cancel not at all.
        ASSERT_EQ(m_clUser.m_aclReports.size(), iReports + 1);
        EXPECT_TRUE(m_clUser.m_aclReports.constLast().fException);
        EXPECT_TRUE(m_clUser.m_aclReports.constLast().clStrText.startsWith(QStringLiteral("Fehler beim Aufruf des ODBC-Managers :")));
        EXPECT_EQ(pclEdit(clDialog, "1007")->text(), QStringLiteral("ODBC;DSN=Lager;"));
        // OK accepts the empty path here because the connection names a DSN and is not the bare
        // "ODBC;".
        vClick(clDialog, "1");
    });
    CDataViewRequests::CDataViewFields clFields;
    EXPECT_TRUE(m_clRequests.fEditDataView(clFields, 0, nullptr, &m_clDatabase, &m_clInterface));
    EXPECT_EQ(clFields.clStrConnect, QStringLiteral("ODBC;DSN=Lager;"));
    qputenv("ODBCINI", baPreviousIni);
    qputenv("ODBCSYSINI", baPreviousSysIni);
}

TEST_F(CEditDataViewDlgTest, ADialogThatCannotReadTheDataViewsEndsWithCancel)
{
    // Closing the database makes reading the taken names fail. No steps are queued for this test,
    // so DoModal has to return by itself instead of waiting for a user.
    m_clDatabase.Close();
    CEditDataViewDlg clDialog({}, 0, &m_clDatabase, &m_clInterface);
    EXPECT_EQ(clDialog.DoModal(), IDCANCEL);
    ASSERT_FALSE(m_clUser.m_aclReports.isEmpty());
    EXPECT_TRUE(m_clUser.m_aclReports.constLast().clStrText.startsWith(QStringLiteral("Fehler beim Initialisieren des Datensicht-Änderungsdialog")));
}
