/*
 * Sets up what the Actiondesk tests share: a project database with two groups and two added
 * actions, the record sets over it, the staged plug-in and a manager host with its pane. A test
 * selects an action, works the widgets through their numeric object names, and checks the outcome
 * in the widgets, in the application's recordings or by reading CODING directly. SetUp goes from
 * the database outwards to the pane and TearDown goes back the other way, since the outer objects
 * are given pointers to the inner ones. The scripted user stands in for the dialogs, so its
 * answers have to be set before the step that opens one.
 */
#include "Applikationen/Kestrum/Manager/Actiondesk/ActiondeskFixture.h"

#include "Applikationen/Kestrum/Datenbank/DB/CProjectDatabase.h"
#include "Applikationen/Kestrum/Datenbank/support/AddedRecord.h"
#include "Applikationen/Kestrum/Manager/support/StagedManagerHost.h"
#include "BasicTools/CKestrumPathHandler.h"
#include "Platform/Dao/CDaoRecordset.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

bool CActiondeskUser::fEditGroupName(int, QString& clStrName, QString&, QObject*, CDaoDatabase*, CApplikationInterface*)
{
    // On a cancel the caller's name stays untouched. The description is not filled in either way.
    if (m_clStrNewGroup.isEmpty())
        return false;
    clStrName = m_clStrNewGroup;
    return true;
}

bool CActiondeskUser::fSelectResources(CResourceSelection& clSelection, QObject*, CDaoDatabase*, CApplikationInterface*)
{
    // The hook runs before the choice is copied, so it can still change m_alChoose, and if it
    // throws, the caller's selection is left as it was.
    if (m_fnWhileSelecting)
        m_fnWhileSelecting();
    clSelection.alChosen = m_alChoose;
    // An empty choice counts as a cancel, although alChosen has been overwritten with the empty
    // list by then.
    return !m_alChoose.isEmpty();
}

bool CActiondeskUser::fShowHelp(const CHelpRequest& clRequest)
{
    m_clStrAryHelp.append(clRequest.clStrTopic + u'?' + clRequest.clStrKeyword);
    return true;
}

void ActiondeskFixture::SetUp()
{
    RegistryDirFixture::SetUp();
    CProjectDatabase::vOpen(m_clDatabase, path(QStringLiteral("Kestrum.mdb")));
    m_clTables.vInit(&m_clDatabase, &m_clApplication);
    m_clApplication.m_pclDatabase = &m_clDatabase;
    m_clApplication.m_pclTables = &m_clTables;
    m_clApplication.m_pclAll = &m_clAll;

    // The groups come first because the actions below store their ids in CodingGroupId.
    m_lGroupAllgemein = lAddRecord(m_clDatabase, DBD_CodingGroup, {{"Name", "Allgemein"}});
    m_lGroupFormulare = lAddRecord(m_clDatabase, DBD_CodingGroup, {{"Name", "Formulare"}});
    // With the marker "%%" the body holds two parameters, x and y, directly after one another. The
    // blanks around " HTM ASP " are part of the stored value; the view test expects the field to
    // show it without them.
    m_lAnmeldung = lAddRecord(m_clDatabase, DBD_Coding,
                              {{"Name", "Anmeldung"}, {"BodyFormat", "%%x%%%%y%%"}, {"ParameterMarker", "%%"},
                               {"CodingGroupId", m_lGroupFormulare}, {"HelpDir", "Anmeldung"}, {"LegalContext", " HTM ASP "},
                               {"Producer", "Redaktion"}, {"Version", COleDateTime(2020, 5, 4, 10, 30, 0)}});
    // No Producer is given here, and the navigation test relies on that column being empty.
    m_lAbmeldung = lAddRecord(m_clDatabase, DBD_Coding,
                              {{"Name", "Abmeldung"}, {"BodyFormat", "<p>Tschüss</p>"}, {"ParameterMarker", "%%"},
                               {"CodingGroupId", m_lGroupAllgemein}});
    // "(Keine)" is not added above: its row is already there once the database is open, so its id
    // has to be looked up by name.
    CDaoRecordset clPlaceholder(&m_clDatabase);
    clPlaceholder.Open(dbOpenSnapshot, QStringLiteral("SELECT ID FROM CODING WHERE Name = '(Keine)'"));
    m_lKeine = long(clPlaceholder.GetFieldValue(0).dGetDouble());
    clPlaceholder.Close();
    // The shared record sets open over the rows above.
    m_clAll.vInit(&m_clDatabase, &m_clApplication);
    ASSERT_TRUE(QDir().mkpath(cStrActionHelpFolder() + QStringLiteral("/Anmeldung")));
    const QDir clDatabaseFolder(CKestrumPathHandler().cStrGetDatabaseDirectory());
    ASSERT_TRUE(clDatabaseFolder.mkpath(QStringLiteral(".")));
    for (const char* pszFile : {"Keywords.txt"}) {
        const QString clStrTarget = clDatabaseFolder.filePath(QString::fromLatin1(pszFile));
        // QFile::copy refuses to overwrite and returns false, so a file that is already there must
        // be skipped or the assertion would fail.
        if (!QFile::exists(clStrTarget)) {
            ASSERT_TRUE(QFile::copy(QStringLiteral(SHIPPED_DATABASE_FOLDER "/") + pszFile, clStrTarget)) << pszFile;
        }
    }

    // A fatal assertion inside a helper leaves just that helper. The macro makes SetUp stop as
    // well, so that no host is opened without its plug-in.
    ASSERT_NO_FATAL_FAILURE(vStageManagerPlugin(QStringLiteral(ACTIONDESK_PLUGIN_PATH), QStringLiteral("Actiondesk.so")));
    m_lManager = m_clTables.lAddManager(QStringLiteral("Actiondesk"), QStringLiteral("Action-Desk"), 3, 1);
    ASSERT_NO_FATAL_FAILURE(vOpenManagerHost(m_clApplication, m_clApplication, QStringLiteral("Aktion"), m_pclHost, m_pclPane));
}

void ActiondeskFixture::TearDown()
{
    // The pane goes before the host, and both before the database closes. GoogleTest calls
    // TearDown even after a SetUp that stopped early, hence the IsOpen question; resetting an
    // empty pointer does no harm.
    m_pclPane.reset();
    m_pclHost.reset();
    if (m_clDatabase.IsOpen())
        m_clDatabase.Close();
    RegistryDirFixture::TearDown();
}

QWidget* ActiondeskFixture::pclShowAction(long lActionId)
{
    vSelectActionEntry(*m_pclHost, m_lManager, lActionId);
    return pclView();
}

QWidget* ActiondeskFixture::pclView() const
{
    // The view is looked up afresh on each call, so callers get the host's present window, or null
    // if the record has none.
    for (CManagerInfo* pclRecord : m_pclHost->clGetRecords())
        if (pclRecord->m_clStrFileName == QStringLiteral("Actiondesk"))
            return pclRecord->m_pCWnd;
    return nullptr;
}

QPlainTextEdit* ActiondeskFixture::pclCodeEditor() const
{
    // The editor has no id of its own to search for: it is found as a descendant of the widget
    // "1089".
    QWidget* pclPlace = pclControl<QWidget>("1089");
    return pclPlace ? pclPlace->findChild<QPlainTextEdit*>() : nullptr;
}

QString ActiondeskFixture::cStrColumn(long lActionId, const char* pszColumn)
{
    // A fresh snapshot shows what is stored, not what a widget still holds. A missing row gives
    // "<keine Zeile>", while a Null column gives a null string, which compares equal to an empty
    // one. The column name goes into the statement as it is, so it must name a column of CODING.
    CDaoRecordset clRow(&m_clDatabase);
    clRow.Open(dbOpenSnapshot, QStringLiteral("SELECT %1 FROM CODING WHERE ID = %2").arg(QString::fromLatin1(pszColumn), QString::number(lActionId)));
    QString clStrValue = QStringLiteral("<keine Zeile>");
    if (!clRow.IsEOF()) {
        const COleVariant clValue = clRow.GetFieldValue(0);
        clStrValue = clValue.IsNull() ? QString() : clValue.cStrGetText();
    }
    clRow.Close();
    return clStrValue;
}

void ActiondeskFixture::vLeave(QWidget* pclEdit)
{
    pclEdit->setFocus(Qt::OtherFocusReason);
    // The tab control takes the focus next, as a click on it would.
    pclControl<QWidget>("1011")->setFocus(Qt::OtherFocusReason);
}

void ActiondeskFixture::vTypeInto(QWidget* pclControl, const QString& clStrText)
{
    pclControl->setFocus(Qt::OtherFocusReason);
    // Ctrl+A selects the old text, so the first key typed replaces it. An empty clStrText sends no
    // further key and leaves the old text standing.
    QTest::keyClick(pclControl, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(pclControl, clStrText);
}

void ActiondeskFixture::vSelectTab(int iTab)
{
    auto* pclTabs = pclControl<QTabWidget>("1011");
    QTabBar* pclBar = pclTabs->tabBar();
    // A click on the tab, unlike setCurrentIndex, takes the user's path, focus change included.
    // The view may refuse the switch, so a test that depends on it should check iCurrentTab
    // afterwards.
    QTest::mouseClick(pclBar, Qt::LeftButton, {}, pclBar->tabRect(iTab).center());
}

int ActiondeskFixture::iCurrentTab() const
{
    return pclControl<QTabWidget>("1011")->currentIndex();
}

QString ActiondeskFixture::cStrActionHelpFolder() const
{
    return CKestrumPathHandler().cStrGetHelpDirectory() + QStringLiteral("/Aktionen");
}

QStringList ActiondeskFixture::clReportTexts() const
{
    QStringList clTexts;
    for (const auto& clReport : m_clUser.m_aclReports)
        clTexts.append(clReport.clStrText);
    return clTexts;
}
