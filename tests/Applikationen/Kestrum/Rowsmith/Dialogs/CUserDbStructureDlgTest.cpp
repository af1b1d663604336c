// The structure dialog of the user database offscreen on real SQLite files:
// the tree and its panes, the lock while an edit is pending, the name and
// field checks with their messages, and the changes (rename, new field,
// field change through the write-error dialog, order, deletion, templates)
// with their rows, ids and indexes.
#include "Applikationen/Kestrum/Rowsmith/Dialogs/CUserDbStructureDlg.h"

#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/DB/SqlLiteral.h"
#include "Applikationen/Kestrum/Datenbank/DBServices/CDBRecordServices.h"
#include "Applikationen/Kestrum/Datenbank/DBSourceTable/CDBSourceTable.h"
#include "Applikationen/Kestrum/Rowsmith/Dialogs/CFieldOrderDlg.h"
#include "Applikationen/Kestrum/Rowsmith/Dialogs/CSaveTemplateDlg.h"
#include "Applikationen/Kestrum/Rowsmith/Dialogs/CWriteErrorDlg.h"
#include "BasicTools/CKestrumPathHandler.h"
#include "BasicTools/CScriptedInteraction.h"
#include "BasicTools/CVarDatumArray.h"
#include "Platform/Dao/CDaoDatabase.h"
#include "Platform/Dao/CDaoRecordset.h"
#include "Platform/Dao/CDaoTableDef.h"
#include "Platform/Dao/CDaoWorkspace.h"
#include "support/FileDialogAnswers.h"
#include "support/NextModalDialog.h"
#include "support/TempDirFixture.h"
#include "support/RowClick.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The application as the dialog asks it: the user database is "User.mdb".
class CUserDbApplication : public CApplikationInterface {
public:
    int iRequest(CVarDatumArray* pclRequest) override
    {
        if (pclRequest->GetAt(0)->iGetInt() == 3)
            pclRequest->GetAt(1)->AssignString(QStringLiteral("User.mdb"));
        return 0;
    }
};

// Answers the next modal dialog, which must be of the type.
template <class T>
void vAnswerModal(std::function<void(T&)> fnAnswer)
{
    vInNextDialog([fnAnswer = std::move(fnAnswer)](QDialog& clDialog) {
        auto* pclDialog = qobject_cast<T*>(&clDialog);
        ASSERT_NE(pclDialog, nullptr) << clDialog.metaObject()->className();
        fnAnswer(*pclDialog);
    });
}

// Records the help topics asked for besides the messages.
class CHelpRecordingInteraction : public CScriptedInteraction {
public:
    bool fShowHelp(const CHelpRequest& clRequest) override
    {
        m_clStrAryHelpTopics << clRequest.clStrTopic;
        return true;
    }
    QStringList m_clStrAryHelpTopics;
};

void vLeave(QWidget* pclControl)
{
    QFocusEvent clEvent(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(pclControl, &clEvent);
}

void vRetype(QLineEdit* pclEdit, const QString& clStrText)
{
    pclEdit->selectAll();
    QTest::keyClick(pclEdit, Qt::Key_Delete);
    QTest::keyClicks(pclEdit, clStrText);
}

} // namespace

class CUserDbStructureDlgTest : public TempDirFixture {
protected:
    void SetUp() override
    {
        m_clStrUserPath = CDBSourceTable::cStrAbsoluteDatabasePath(QStringLiteral("User.mdb"));
        QDir().mkpath(QFileInfo(m_clStrUserPath).absolutePath());
        QFile::remove(m_clStrUserPath);
        m_clProject.Create(path(QStringLiteral("Kestrum.mdb")));
        CDaoTableDef clViews(&m_clProject);
        clViews.Create(QStringLiteral("SOURCETABLE"));
        clViews.CreateField(QStringLiteral("ID"), dbLong, 4, dbAutoIncrField);
        for (const char* psz : {"Name", "DatabasePath", "TableName"})
            clViews.CreateField(QString::fromLatin1(psz), dbText, 255);
        clViews.CreateField(QStringLiteral("SqlCommand"), dbMemo, 0);
        clViews.Append();
        m_clUser.Create(m_clStrUserPath);
    }
    void TearDown() override
    {
        m_pclDialog.reset();
        m_clUser.Close();
        m_clProject.Close();
        QFile::remove(m_clStrUserPath);
    }

    // Kunden: ID (auto-increment) 1, 5, 6; Name text 20 with a unique index; Ort text 30.
    void vCreateKunden()
    {
        CDaoTableDef clTable(&m_clUser);
        clTable.Create(QStringLiteral("Kunden"));
        clTable.CreateField(QStringLiteral("ID"), dbLong, 4, dbAutoIncrField);
        clTable.CreateField(QStringLiteral("Name"), dbText, 20);
        clTable.CreateField(QStringLiteral("Ort"), dbText, 30);
        CDaoIndexInfo clIndex;
        clIndex.m_strName = QStringLiteral("NameIndex");
        clIndex.m_bUnique = true;
        clIndex.m_clFields.push_back({QStringLiteral("Name"), false});
        clTable.CreateIndex(clIndex);
        clTable.Append();
        for (const char* psz : {"(1, 'Meier', '12')", "(5, 'Huber', 'Ulm')", "(6, 'Kurz', '7')"})
            m_clUser.Execute(QStringLiteral("INSERT INTO Kunden (ID, Name, Ort) VALUES %1").arg(QLatin1String(psz)));
    }
    void vCreateTable(const QString& clStrName, long lAttributes = 0)
    {
        CDaoTableDef clTable(&m_clUser);
        clTable.Create(clStrName, lAttributes);
        clTable.CreateField(QStringLiteral("ID"), dbLong, 4, dbAutoIncrField);
        clTable.Append();
    }
    void vAddView(const QString& clStrName, const QString& clStrPath, const QString& clStrTable, const QString& clStrSql = QString())
    {
        m_clProject.Execute(QStringLiteral("INSERT INTO SOURCETABLE (Name, DatabasePath, TableName, SqlCommand) VALUES (%1, %2, %3, %4)")
                                .arg(cStrSqlTextLiteral(clStrName), cStrSqlTextLiteral(clStrPath), cStrSqlTextLiteral(clStrTable),
                                     cStrSqlTextLiteral(clStrSql.isEmpty() ? QStringLiteral("-") : clStrSql)));
    }

    void vOpenDialog()
    {
        m_clUser.Close();
        m_pclDialog = std::make_unique<CUserDbStructureDlg>(&m_clProject, &m_clApplication, nullptr);
        m_pclDialog->show();
        m_pclTree = m_pclDialog->findChild<QTreeWidget*>(QStringLiteral("9000"));
    }
    QWidget* pclPane(const char* pszName) const { return m_pclDialog->findChild<QWidget*>(QString::fromLatin1(pszName)); }
    template <class T>
    T* pcl(const char* pszPane, int iId) const
    {
        return pclPane(pszPane)->findChild<T*>(QString::number(iId));
    }
    QPushButton* pclButton(int iId) const { return m_pclDialog->findChild<QPushButton*>(QString::number(iId)); }
    QTreeWidgetItem* pclItem(const QString& clStrTable, const QString& clStrField = QString()) const
    {
        for (int i = 0; i < m_pclTree->topLevelItemCount(); ++i) {
            QTreeWidgetItem* pclTable = m_pclTree->topLevelItem(i);
            if (pclTable->text(0) != clStrTable)
                continue;
            if (clStrField.isEmpty())
                return pclTable;
            for (int f = 0; f < pclTable->childCount(); ++f)
                if (pclTable->child(f)->text(0) == clStrField)
                    return pclTable->child(f);
        }
        return nullptr;
    }
    QStringList clTreeText() const
    {
        QStringList clText;
        for (int i = 0; i < m_pclTree->topLevelItemCount(); ++i) {
            QStringList clFields;
            for (int f = 0; f < m_pclTree->topLevelItem(i)->childCount(); ++f)
                clFields << m_pclTree->topLevelItem(i)->child(f)->text(0);
            clText << m_pclTree->topLevelItem(i)->text(0) + QLatin1Char(':') + clFields.join(QLatin1Char(','));
        }
        return clText;
    }
    void vWaitForCheck(const char* pszPane)
    {
        auto* pclTimer = pclPane(pszPane)->findChild<QTimer*>(QStringLiteral("1"));
        ASSERT_TRUE(pclTimer->isActive());
        QSignalSpy clFired(pclTimer, &QTimer::timeout);
        ASSERT_TRUE(clFired.wait());
    }
    // The rows of the user database's table, "ID|values" in id order.
    QStringList clRows(const QString& clStrSql)
    {
        CDaoDatabase clDatabase(&m_clWorkspace);
        clDatabase.Open(m_clStrUserPath);
        CDaoRecordset clSet(&clDatabase);
        clSet.Open(dbOpenSnapshot, clStrSql);
        QStringList clRows;
        for (; !clSet.IsEOF(); clSet.MoveNext()) {
            QStringList clValues;
            for (int i = 0; i < clSet.GetFieldCount(); ++i) {
                const COleVariant clValue = clSet.GetFieldValue(i);
                clValues << (clValue.IsNull() ? QString() : clValue.cStrGetText());
            }
            clRows << clValues.join(QLatin1Char('|'));
        }
        return clRows;
    }
    QStringList clIndexes(const QString& clStrTable)
    {
        CDaoDatabase clDatabase(&m_clWorkspace);
        clDatabase.Open(m_clStrUserPath);
        CDaoTableDef clTable(&clDatabase);
        clTable.Open(clStrTable);
        QStringList clNames;
        for (int i = 0; i < clTable.GetIndexCount(); ++i) {
            CDaoIndexInfo clInfo;
            clTable.GetIndexInfo(i, clInfo);
            clNames << clInfo.m_strName;
        }
        return clNames;
    }

    QString cStrReportTexts() const
    {
        QStringList clTexts;
        for (const auto& clReport : m_clInteraction.m_aclReports)
            clTexts << clReport.clStrText;
        return clTexts.join(QLatin1Char('\n'));
    }

    CHelpRecordingInteraction m_clInteraction;
    CUserDbApplication m_clApplication;
    QString m_clStrUserPath;
    CDaoWorkspace m_clWorkspace;
    CDaoDatabase m_clProject{&m_clWorkspace};
    CDaoDatabase m_clUser{&m_clWorkspace};
    std::unique_ptr<CUserDbStructureDlg> m_pclDialog;
    QTreeWidget* m_pclTree = nullptr;
};

TEST_F(CUserDbStructureDlgTest, WithoutVisibleTablesTheNewTablePaneProposesAFreeName)
{
    // Hidden tables stay out of the tree, but count as taken and serve as sources.
    vCreateTable(QStringLiteral("Neue Tabelle"), dbHiddenObject);
    vCreateTable(QStringLiteral("neue tabelle 1"), dbHiddenObject);
    vOpenDialog();
    EXPECT_EQ(m_pclTree->topLevelItemCount(), 0);
    EXPECT_TRUE(pclPane("NewTableSettingsDlg")->isVisible());
    EXPECT_FALSE(pclPane("TableSettingsDlg")->isVisible());
    EXPECT_FALSE(pclButton(9001)->isEnabled());
    EXPECT_EQ(pcl<QLineEdit>("NewTableSettingsDlg", 9008)->text(), QStringLiteral("Neue Tabelle 2"));
    auto* pclSources = pcl<QListWidget>("NewTableSettingsDlg", 9015);
    QStringList clSources;
    for (int i = 0; i < pclSources->count(); ++i)
        clSources << pclSources->item(i)->text();
    EXPECT_EQ(clSources, (QStringList{"(Leere Vorlage)", "Datenbanktabelle \"Neue Tabelle\"", "Datenbanktabelle \"neue tabelle 1\""}));

    // A taken name disables the creation once the check ran.
    vRetype(pcl<QLineEdit>("NewTableSettingsDlg", 9008), QStringLiteral("NEUE TABELLE"));
    vWaitForCheck("NewTableSettingsDlg");
    EXPECT_FALSE(pcl<QPushButton>("NewTableSettingsDlg", 9041)->isEnabled());
    vLeave(pcl<QLineEdit>("NewTableSettingsDlg", 9008));
    ASSERT_EQ(m_clInteraction.m_aclReports.size(), 1);
    EXPECT_EQ(m_clInteraction.m_aclReports[0].clStrText,
              QStringLiteral("Der von Ihnen gewählte Name wird bereits verwendet.\r\nBitte wählen sie einen anderen, eindeutigen Namen."));

    // The empty template makes a table of only the auto-increment ID, shown at once.
    vRetype(pcl<QLineEdit>("NewTableSettingsDlg", 9008), QStringLiteral("Adressen"));
    vWaitForCheck("NewTableSettingsDlg");
    pcl<QPushButton>("NewTableSettingsDlg", 9041)->click();
    EXPECT_EQ(clTreeText(), QStringList{"Adressen:ID"});
    EXPECT_TRUE(pclPane("TableSettingsDlg")->isVisible());
    EXPECT_TRUE(pclButton(9001)->isEnabled());
    EXPECT_TRUE(m_pclDialog->fGetChanged());
}

TEST_F(CUserDbStructureDlgTest, AMissingUserDatabaseStartsEmpty)
{
    m_clUser.Close();
    QFile::remove(m_clStrUserPath);
    vOpenDialog();
    EXPECT_TRUE(m_clInteraction.m_aclReports.isEmpty());
    EXPECT_TRUE(pclPane("NewTableSettingsDlg")->isVisible());
    // F1 opens the dialog's help topic.
    QMetaObject::invokeMethod(m_pclDialog->findChild<QShortcut*>(), "activated");
    ASSERT_EQ(m_clInteraction.m_clStrAryHelpTopics.size(), 1);
    EXPECT_TRUE(m_clInteraction.m_clStrAryHelpTopics[0].endsWith(QStringLiteral("Quillon.chm::/hlp_extern/area_menue/extras/menue_extras_10.htm")))
        << m_clInteraction.m_clStrAryHelpTopics[0].toStdString();
    EXPECT_EQ(pcl<QLineEdit>("NewTableSettingsDlg", 9008)->text(), QStringLiteral("Neue Tabelle"));
    pcl<QPushButton>("NewTableSettingsDlg", 9041)->click();
    EXPECT_EQ(clTreeText(), QStringList{"Neue Tabelle:ID"});
}

TEST_F(CUserDbStructureDlgTest, APendingNameLocksTheDialogUntilTheOldNameIsBack)
{
    vCreateKunden();
    vCreateTable(QStringLiteral("Artikel"));
    vOpenDialog();
    ASSERT_EQ(m_pclTree->currentItem(), pclItem(QStringLiteral("Artikel")));
    auto* pclName = pcl<QLineEdit>("TableSettingsDlg", 9008);
    vRetype(pclName, QStringLiteral("ArtikelX"));
    EXPECT_TRUE(pcl<QPushButton>("TableSettingsDlg", 9023)->isEnabled());
    for (int iId : {9001, 9002, 9003})
        EXPECT_FALSE(pclButton(iId)->isEnabled()) << iId;
    for (int iId : {9005, 9010, 9006})
        EXPECT_FALSE(pcl<QPushButton>("TableSettingsDlg", iId)->isEnabled()) << iId;

    // Neither another item nor Esc, Enter or the close box get through.
    QTest::mouseClick(m_pclTree->viewport(), Qt::LeftButton, {}, clRowClickPoint(m_pclTree, pclItem(QStringLiteral("Kunden"))));
    QTest::keyClick(m_pclTree, Qt::Key_Down);
    EXPECT_EQ(m_pclTree->currentItem(), pclItem(QStringLiteral("Artikel")));
    QTest::keyClick(m_pclDialog.get(), Qt::Key_Escape);
    QTest::keyClick(m_pclDialog.get(), Qt::Key_Return);
    m_pclDialog->close();
    EXPECT_TRUE(m_pclDialog->isVisible());

    // Typing the old name back ends the edit at once.
    QTest::keyClick(pclName, Qt::Key_End);
    QTest::keyClick(pclName, Qt::Key_Backspace);
    ASSERT_EQ(pclName->text(), QStringLiteral("Artikel"));
    EXPECT_TRUE(pclButton(9003)->isEnabled());
    EXPECT_FALSE(pcl<QPushButton>("TableSettingsDlg", 9023)->isEnabled());
    EXPECT_FALSE(pcl<QPushButton>("TableSettingsDlg", 9024)->isEnabled());
    QTest::mouseClick(m_pclTree->viewport(), Qt::LeftButton, {}, clRowClickPoint(m_pclTree, pclItem(QStringLiteral("Kunden"))));
    EXPECT_EQ(m_pclTree->currentItem(), pclItem(QStringLiteral("Kunden")));
    EXPECT_TRUE(m_clInteraction.m_aclReports.isEmpty());
    EXPECT_FALSE(m_pclDialog->fGetChanged());
}

TEST_F(CUserDbStructureDlgTest, TableNamesThatCannotBeTaken)
{
    vCreateKunden();
    vCreateTable(QStringLiteral("Artikel"));
    vOpenDialog();
    const QString clStrTaken = QStringLiteral("Der von Ihnen gewählte Tabellenname wird bereits verwendet.\r\nBitte wählen sie einen anderen Namen");
    const QString clStrLength = QStringLiteral("Der von Ihnen gewählte Tabellenname muß zwischen einem und 50 Zeichen enthalten.");
    const struct {
        QString clStrName;
        QString clStrMessage;
    } aclCases[] = {
        {QString(), clStrLength},
        {QString(51, u'x'), clStrLength},
        {QString(50, u'x'), QString()},
        {QStringLiteral("kunden"), clStrTaken},
        // The engine's own catalogue is a table of the database too.
        {QStringLiteral("__DaoCatalog"), clStrTaken},
    };
    auto* pclName = pcl<QLineEdit>("TableSettingsDlg", 9008);
    for (const auto& clCase : aclCases) {
        SCOPED_TRACE(clCase.clStrName.toStdString());
        m_clInteraction.m_aclReports.clear();
        vRetype(pclName, clCase.clStrName);
        vLeave(pclName);
        EXPECT_EQ(pcl<QPushButton>("TableSettingsDlg", 9024)->isEnabled(), clCase.clStrMessage.isEmpty());
        if (clCase.clStrMessage.isEmpty()) {
            EXPECT_TRUE(m_clInteraction.m_aclReports.isEmpty());
        } else {
            ASSERT_EQ(m_clInteraction.m_aclReports.size(), 1);
            EXPECT_EQ(m_clInteraction.m_aclReports[0].clStrText, clCase.clStrMessage);
            EXPECT_EQ(m_clInteraction.m_aclReports[0].clStrCaption, QStringLiteral("Fehler"));
        }
    }
    // "Wiederherstellen" puts the stored name back and unlocks.
    pcl<QPushButton>("TableSettingsDlg", 9023)->click();
    EXPECT_EQ(pclName->text(), QStringLiteral("Artikel"));
    EXPECT_TRUE(m_pclDialog->fIsValid());
}

TEST_F(CUserDbStructureDlgTest, RenamingAsksForDependentViewsAndKeepsRowsIdsAndIndexes)
{
    vCreateKunden();
    vAddView(QStringLiteral("Kundenliste"), QStringLiteral("User.mdb"), QStringLiteral("Kunden"));
    vAddView(QStringLiteral("Absolut"), m_clStrUserPath, QStringLiteral("Kunden"));
    vAddView(QStringLiteral("Fremd"), QStringLiteral("Andere.mdb"), QStringLiteral("Kunden"));
    vOpenDialog();
    auto* pclName = pcl<QLineEdit>("TableSettingsDlg", 9008);
    vRetype(pclName, QStringLiteral("Kundschaft"));
    ASSERT_TRUE(pcl<QPushButton>("TableSettingsDlg", 9024)->isEnabled());

    // A click straight after the last key gets through.
    m_clInteraction.vQueueAnswer(IDNO);
    QTest::mouseClick(pcl<QPushButton>("TableSettingsDlg", 9024), Qt::LeftButton);
    ASSERT_EQ(m_clInteraction.m_aclReports.size(), 1);
    EXPECT_EQ(m_clInteraction.m_aclReports[0].clStrCaption, QStringLiteral("Tabellenname ändern?"));
    EXPECT_EQ(m_clInteraction.m_aclReports[0].clStrText,
              QStringLiteral("Die Tabelle <Kunden> wird unter Umständen nach von folgenden Datensichten benötigt:\r\n<Absolut>\r\n<Kundenliste>"
                             "\r\nWenn Sie den Tabellennamen jetzt ändern, müssen Sie gegebenenfalls die SQL-Kommandos in den Datensichten "
                             "anpassen.\r\nSie sind sicher, daß sie den Tabellennamen ändern möchten?"));
    EXPECT_EQ(clTreeText(), QStringList{"Kunden:ID,Name,Ort"});
    EXPECT_FALSE(m_pclDialog->fIsValid());

    m_clInteraction.vQueueAnswer(IDYES);
    pcl<QPushButton>("TableSettingsDlg", 9024)->click();
    EXPECT_EQ(clTreeText(), QStringList{"Kundschaft:ID,Name,Ort"});
    EXPECT_EQ(m_pclTree->currentItem(), pclItem(QStringLiteral("Kundschaft")));
    EXPECT_TRUE(m_pclDialog->fIsValid());
    EXPECT_TRUE(m_pclDialog->fGetChanged());
    EXPECT_EQ(clRows(QStringLiteral("SELECT ID, Name FROM Kundschaft ORDER BY ID")), (QStringList{"1|Meier", "5|Huber", "6|Kurz"}));
    EXPECT_EQ(clIndexes(QStringLiteral("Kundschaft")), QStringList{"NameIndex"});
}

TEST_F(CUserDbStructureDlgTest, ANewFieldTakesTheFirstFreeNameAndIsSelectedWithItsTable)
{
    vCreateKunden();
    {
        CDaoTableDef clTable(&m_clUser);
        clTable.Open(QStringLiteral("Kunden"));
        clTable.CreateField(QStringLiteral("Neues Feld"), dbText, 50);
    }
    vOpenDialog();
    // The table is collapsed: the new field shows selected in it, with its pane.
    ASSERT_FALSE(pclItem(QStringLiteral("Kunden"))->isExpanded());
    QTest::mouseClick(pcl<QPushButton>("TableSettingsDlg", 9005), Qt::LeftButton);
    EXPECT_EQ(clTreeText(), QStringList{"Kunden:ID,Name,Ort,Neues Feld,Neues Feld 1"});
    EXPECT_TRUE(pclItem(QStringLiteral("Kunden"))->isExpanded());
    EXPECT_EQ(m_pclTree->currentItem(), pclItem(QStringLiteral("Kunden"), QStringLiteral("Neues Feld 1")));
    EXPECT_TRUE(pclPane("FieldSettingsDlg")->isVisible());
    EXPECT_FALSE(pclPane("TableSettingsDlg")->isVisible());
    EXPECT_EQ(pcl<QLineEdit>("FieldSettingsDlg", 9002)->text(), QStringLiteral("Neues Feld 1"));

    m_pclTree->setCurrentItem(pclItem(QStringLiteral("Kunden")));
    QTest::mouseClick(pcl<QPushButton>("TableSettingsDlg", 9005), Qt::LeftButton);
    EXPECT_EQ(clTreeText(), QStringList{"Kunden:ID,Name,Ort,Neues Feld,Neues Feld 1,Neues Feld 2"});
    EXPECT_EQ(m_pclTree->currentItem(), pclItem(QStringLiteral("Kunden"), QStringLiteral("Neues Feld 2")));
    EXPECT_TRUE(pclPane("FieldSettingsDlg")->isVisible());
    EXPECT_EQ(pcl<QComboBox>("FieldSettingsDlg", 9004)->currentText(), QStringLiteral("Text"));
    EXPECT_EQ(pcl<QLineEdit>("FieldSettingsDlg", 9021)->text(), QStringLiteral("50"));
    EXPECT_TRUE(m_pclDialog->fGetChanged());
}

TEST_F(CUserDbStructureDlgTest, TheFieldPaneEnablesByTypeAndChecksTheDefault)
{
    vCreateKunden();
    {
        CDaoTableDef clTable(&m_clUser);
        clTable.Open(QStringLiteral("Kunden"));
        clTable.CreateField(QStringLiteral("Aktiv"), dbBoolean, 1);
        clTable.CreateField(QStringLiteral("Klein"), dbByte, 1);
    }
    vOpenDialog();
    auto* pclType = pcl<QComboBox>("FieldSettingsDlg", 9004);
    auto* pclMaxLength = pcl<QLineEdit>("FieldSettingsDlg", 9021);
    auto* pclZeroLength = pcl<QCheckBox>("FieldSettingsDlg", 9017);

    // The auto-increment ID takes no input at all.
    m_pclTree->setCurrentItem(pclItem(QStringLiteral("Kunden"), QStringLiteral("ID")));
    for (int iId : {9002, 9003, 9004, 9016, 9017, 9021, 9007})
        EXPECT_FALSE(pcl<QWidget>("FieldSettingsDlg", iId)->isEnabled()) << iId;

    m_pclTree->setCurrentItem(pclItem(QStringLiteral("Kunden"), QStringLiteral("Ort")));
    const struct {
        const char* pszType;
        bool fMaxLength;
        bool fZeroLength;
    } aclTypes[] = {{"Memo", false, true}, {"Ganzzahl", false, false}, {"Text", true, true}};
    for (const auto& clType : aclTypes) {
        pclType->setFocus();
        const int iIndex = pclType->findText(QString::fromLatin1(clType.pszType));
        while (pclType->currentIndex() != iIndex)
            QTest::keyClick(pclType, pclType->currentIndex() < iIndex ? Qt::Key_Down : Qt::Key_Up);
        EXPECT_EQ(pclMaxLength->isEnabled(), clType.fMaxLength) << clType.pszType;
        EXPECT_EQ(pclZeroLength->isEnabled(), clType.fZeroLength) << clType.pszType;
        // Another type locks the dialog; back at the field's own type the change ends by itself.
        const bool fOwnType = qstrcmp(clType.pszType, "Text") == 0;
        EXPECT_EQ(m_pclDialog->fIsValid(), fOwnType) << clType.pszType;
        EXPECT_EQ(pcl<QPushButton>("FieldSettingsDlg", 9023)->isEnabled(), !fOwnType) << clType.pszType;
    }

    // A yes/no default is read as a truth value or refused.
    m_pclTree->setCurrentItem(pclItem(QStringLiteral("Kunden"), QStringLiteral("Aktiv")));
    auto* pclDefault = pcl<QLineEdit>("FieldSettingsDlg", 9003);
    vRetype(pclDefault, QStringLiteral("wahr"));
    EXPECT_EQ(pclDefault->text(), QStringLiteral("Ja"));
    EXPECT_TRUE(pcl<QPushButton>("FieldSettingsDlg", 9024)->isEnabled());
    vRetype(pclDefault, QStringLiteral("vielleicht"));
    vLeave(pclDefault);
    EXPECT_FALSE(pcl<QPushButton>("FieldSettingsDlg", 9024)->isEnabled());
    ASSERT_EQ(m_clInteraction.m_aclReports.size(), 1);
    EXPECT_EQ(m_clInteraction.m_aclReports[0].clStrText,
              QStringLiteral("Der von Ihnen gewählte DefaultWert passt nicht zu dem von Ihnen ausgewählten Typ.\r\n"
                             "Bitte geben sie einen anderen Defaultwert ein."));
    pcl<QPushButton>("FieldSettingsDlg", 9023)->click();

    // A type the list does not offer cannot be shown.
    m_clInteraction.m_aclReports.clear();
    m_pclTree->setCurrentItem(pclItem(QStringLiteral("Kunden"), QStringLiteral("Klein")));
    ASSERT_EQ(m_clInteraction.m_aclReports.size(), 1);
    EXPECT_TRUE(m_clInteraction.m_aclReports[0].clStrText.startsWith(QStringLiteral("Der Typ eines Feldes wird nicht unterstützt")));
    EXPECT_FALSE(pclPane("FieldSettingsDlg")->isVisible());
}

// German defaults typed into the field pane are read by the field's type,
// kept as literals the table takes, given to a new row and shown again as
// typed; a text that is no value of the type is refused and changes nothing.
TEST_F(CUserDbStructureDlgTest, GermanDefaultsAreReadByTheFieldsTypeAndKeptAsLiterals)
{
    {
        CDaoTableDef clTable(&m_clUser);
        clTable.Create(QStringLiteral("Posten"));
        clTable.CreateField(QStringLiteral("ID"), dbLong, 4, dbAutoIncrField);
        const struct {
            const char* pszName;
            short nType;
        } aclFields[] = {{"Notiz", dbText}, {"Menge", dbLong}, {"Wert", dbDouble}, {"Datum", dbDate},
                         {"Preis", dbCurrency}, {"Aktiv", dbBoolean}, {"Text", dbMemo}};
        for (const auto& clField : aclFields)
            clTable.CreateField(QString::fromLatin1(clField.pszName), clField.nType, clField.nType == dbText ? 50 : 0);
        clTable.Append();
        m_clUser.Execute(QStringLiteral("INSERT INTO Posten (ID, Notiz, Preis) VALUES (1, 'alt', 2.5)"));
    }
    vOpenDialog();
    const auto cStrKeptDefault = [this](const QString& clStrField) {
        CDaoDatabase clDatabase(&m_clWorkspace);
        clDatabase.Open(m_clStrUserPath);
        CDaoTableDef clTable(&clDatabase);
        clTable.Open(QStringLiteral("Posten"));
        CDaoFieldInfo clInfo;
        clTable.GetFieldInfo(clStrField, clInfo, AFX_DAO_ALL_INFO);
        return clInfo.m_strDefaultValue;
    };
    const auto cStrNewRowValue = [this](const QString& clStrField) {
        {
            CDaoDatabase clDatabase(&m_clWorkspace);
            clDatabase.Open(m_clStrUserPath);
            clDatabase.Execute(QStringLiteral("INSERT INTO Posten (ID) VALUES (100)"));
        }
        const QStringList clValues = clRows(QStringLiteral("SELECT %1 FROM Posten WHERE ID = 100").arg(clStrField));
        CDaoDatabase clDatabase(&m_clWorkspace);
        clDatabase.Open(m_clStrUserPath);
        clDatabase.Execute(QStringLiteral("DELETE FROM Posten WHERE ID = 100"));
        return clValues.value(0);
    };
    const struct {
        const char* pszField;
        const char* pszTyped;
        const char* pszKept;
        const char* pszShown;
        const char* pszNewRow;
    } aclCases[] = {
        {"Preis", "1,5", "1.5", "1,50", "1,5"},
        {"Preis", "1.234,56", "1234.56", "1234,56", "1234,56"},
        {"Wert", "-0,25", "-0.25", "-0,25", "-0,25"},
        {"Wert", "1.5", "1.5", "1,5", "1,5"},
        {"Menge", "42", "42", "42", "42"},
        {"Datum", "24.12.2025", "#2025-12-24#", "24.12.2025", "24.12.2025"},
        {"Datum", "24.12.2025 14:30", "#2025-12-24 14:30:00#", "24.12.2025 14:30:00", "24.12.2025 14:30:00"},
        {"Notiz", "Hallo \"Welt\"", "\"Hallo \"\"Welt\"\"\"", "Hallo \"Welt\"", "Hallo \"Welt\""},
        {"Text", "1,5", "\"1,5\"", "1,5", "1,5"},
        {"Aktiv", "ja", "-1", "Ja", "Wahr"},
    };
    auto* pclApply = pcl<QPushButton>("FieldSettingsDlg", 9024);
    for (const auto& clCase : aclCases) {
        SCOPED_TRACE(clCase.pszTyped);
        const QString clStrField = QString::fromLatin1(clCase.pszField);
        m_pclTree->setCurrentItem(pclItem(QStringLiteral("Posten"), clStrField));
        auto* pclDefault = pcl<QLineEdit>("FieldSettingsDlg", 9003);
        vRetype(pclDefault, QString::fromUtf8(clCase.pszTyped));
        vLeave(pclDefault);
        ASSERT_TRUE(pclApply->isEnabled()) << cStrReportTexts().toStdString();
        pclApply->click();
        EXPECT_EQ(cStrReportTexts(), QString());
        EXPECT_EQ(cStrKeptDefault(clStrField), QString::fromUtf8(clCase.pszKept));
        EXPECT_EQ(m_pclTree->currentItem(), pclItem(QStringLiteral("Posten"), clStrField));
        EXPECT_EQ(pcl<QLineEdit>("FieldSettingsDlg", 9003)->text(), QString::fromUtf8(clCase.pszShown));
        EXPECT_EQ(cStrNewRowValue(clStrField), QString::fromUtf8(clCase.pszNewRow));
    }
    EXPECT_EQ(clRows(QStringLiteral("SELECT ID, Notiz, Preis FROM Posten")), QStringList{"1|alt|2,5"});

    // Texts that are no value of the field's type: refused when the entry is
    // left, "Übernehmen" stays disabled, the kept default stays.
    const struct {
        const char* pszField;
        const char* pszTyped;
    } aclRefused[] = {{"Preis", "1,5x"}, {"Wert", "1.23,4"}, {"Menge", "1,5"}, {"Menge", "3000000000"},
                      {"Datum", "32.12.2025"}, {"Datum", "morgen"}, {"Aktiv", "vielleicht"}};
    for (const auto& clCase : aclRefused) {
        SCOPED_TRACE(clCase.pszTyped);
        const QString clStrField = QString::fromLatin1(clCase.pszField);
        const QString clStrKept = cStrKeptDefault(clStrField);
        m_clInteraction.m_aclReports.clear();
        m_pclTree->setCurrentItem(pclItem(QStringLiteral("Posten"), clStrField));
        auto* pclDefault = pcl<QLineEdit>("FieldSettingsDlg", 9003);
        vRetype(pclDefault, QString::fromUtf8(clCase.pszTyped));
        vLeave(pclDefault);
        EXPECT_FALSE(pclApply->isEnabled());
        EXPECT_EQ(cStrReportTexts(), QStringLiteral("Der von Ihnen gewählte DefaultWert passt nicht zu dem von Ihnen ausgewählten Typ.\r\n"
                                                    "Bitte geben sie einen anderen Defaultwert ein."));
        pcl<QPushButton>("FieldSettingsDlg", 9023)->click();
        EXPECT_EQ(cStrKeptDefault(clStrField), clStrKept);
    }
}

// A field that becomes a text field is given a length its converted values
// fit in, so no row is refused by the change itself.
TEST_F(CUserDbStructureDlgTest, AFieldChangedToTextGetsALengthItsConvertedValuesFit)
{
    {
        CDaoTableDef clTable(&m_clUser);
        clTable.Create(QStringLiteral("Posten"));
        clTable.CreateField(QStringLiteral("ID"), dbLong, 4, dbAutoIncrField);
        clTable.CreateField(QStringLiteral("Aktiv"), dbBoolean, 1);
        clTable.CreateField(QStringLiteral("Datum"), dbDate, 8);
        clTable.Append();
        m_clUser.Execute(QStringLiteral("INSERT INTO Posten (ID, Aktiv, Datum) VALUES (1, -1, 46015.5), (2, 0, 46016), (3, NULL, NULL)"));
    }
    vOpenDialog();
    const struct {
        const char* pszField;
        const char* pszLength;
        const char* pszRows;
    } aclCases[] = {
        {"Aktiv", "6", "1|Wahr,2|Falsch,3|"},
        {"Datum", "19", "1|24.12.2025 12:00:00,2|25.12.2025,3|"},
    };
    for (const auto& clCase : aclCases) {
        SCOPED_TRACE(clCase.pszField);
        const QString clStrField = QString::fromLatin1(clCase.pszField);
        m_pclTree->setCurrentItem(pclItem(QStringLiteral("Posten"), clStrField));
        auto* pclType = pcl<QComboBox>("FieldSettingsDlg", 9004);
        pclType->setFocus();
        while (pclType->currentText() != QStringLiteral("Text"))
            QTest::keyClick(pclType, Qt::Key_Up);
        EXPECT_EQ(pcl<QLineEdit>("FieldSettingsDlg", 9021)->text(), QString::fromLatin1(clCase.pszLength));
        ASSERT_TRUE(pcl<QPushButton>("FieldSettingsDlg", 9024)->isEnabled());
        // A dialog that asks is recorded and cancelled; the guard ends with the step.
        QStringList clStrAryAsked;
        QTimer clGuard;
        clGuard.setSingleShot(true);
        QObject::connect(&clGuard, &QTimer::timeout, [&] {
            if (auto* pclAsking = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                clStrAryAsked << pclAsking->metaObject()->className();
                pclAsking->reject();
            }
        });
        clGuard.start(0);
        pcl<QPushButton>("FieldSettingsDlg", 9024)->click();
        EXPECT_EQ(clStrAryAsked, QStringList());
        EXPECT_EQ(cStrReportTexts(), QString());
        EXPECT_EQ(clRows(QStringLiteral("SELECT ID, %1 FROM Posten ORDER BY ID").arg(clStrField)).join(u','), QString::fromUtf8(clCase.pszRows));
    }
}

TEST_F(CUserDbStructureDlgTest, AFieldChangedToLongAsksForEachRefusedValueAndKeepsIdsAndIndexes)
{
    vCreateKunden();
    vOpenDialog();
    m_pclTree->setCurrentItem(pclItem(QStringLiteral("Kunden"), QStringLiteral("Ort")));
    auto* pclType = pcl<QComboBox>("FieldSettingsDlg", 9004);
    pclType->setFocus();
    QTest::keyClick(pclType, Qt::Key_Down);
    ASSERT_EQ(pclType->currentText(), QStringLiteral("Ganzzahl"));
    vRetype(pcl<QLineEdit>("FieldSettingsDlg", 9002), QStringLiteral("PLZ"));
    ASSERT_TRUE(pcl<QPushButton>("FieldSettingsDlg", 9024)->isEnabled());

    QStringList clAsked;
    vAnswerModal<CWriteErrorDlg>([&](CWriteErrorDlg& clDialog) {
        clAsked << clDialog.findChild<QLineEdit*>(QStringLiteral("9030"))->text();
        EXPECT_TRUE(clDialog.findChild<QCheckBox*>(QStringLiteral("9016"))->isChecked());
        clDialog.findChild<QLineEdit*>(QStringLiteral("9030"))->setText(QStringLiteral("89000"));
        clDialog.accept();
    });
    pcl<QPushButton>("FieldSettingsDlg", 9024)->click();
    EXPECT_EQ(clAsked, QStringList{"Ulm"});
    EXPECT_EQ(clRows(QStringLiteral("SELECT ID, PLZ FROM Kunden ORDER BY ID")), (QStringList{"1|12", "5|89000", "6|7"}));
    EXPECT_EQ(clIndexes(QStringLiteral("Kunden")), QStringList{"NameIndex"});
    EXPECT_EQ(m_pclTree->currentItem(), pclItem(QStringLiteral("Kunden"), QStringLiteral("PLZ")));
    EXPECT_TRUE(m_pclDialog->fGetChanged());

    // "Abbrechen" leaves the table as it was.
    m_pclTree->setCurrentItem(pclItem(QStringLiteral("Kunden"), QStringLiteral("Name")));
    pclType = pcl<QComboBox>("FieldSettingsDlg", 9004);
    pclType->setFocus();
    QTest::keyClick(pclType, Qt::Key_Down);
    vAnswerModal<CWriteErrorDlg>([](CWriteErrorDlg& clDialog) { clDialog.reject(); });
    m_clInteraction.m_aclReports.clear();
    pcl<QPushButton>("FieldSettingsDlg", 9024)->click();
    ASSERT_EQ(m_clInteraction.m_aclReports.size(), 1);
    EXPECT_TRUE(m_clInteraction.m_aclReports[0].clStrText.startsWith(QStringLiteral("Fehler beim Ändern eines Feldes")));
    EXPECT_EQ(clRows(QStringLiteral("SELECT ID, Name FROM Kunden ORDER BY ID")), (QStringList{"1|Meier", "5|Huber", "6|Kurz"}));
}

TEST_F(CUserDbStructureDlgTest, AnyFieldCanBeRenamedAndKeepsItsValues)
{
    {
        CDaoTableDef clTable(&m_clUser);
        clTable.Create(QStringLiteral("Preise"));
        clTable.CreateField(QStringLiteral("ID"), dbLong, 4, dbAutoIncrField);
        const struct {
            const char* pszName;
            short nType;
        } aclFields[] = {{"Betrag", dbCurrency}, {"Stand", dbDate}, {"Faktor", dbDouble}, {"Aktiv", dbBoolean},
                         {"Menge", dbLong},     {"Notiz", dbMemo}, {"Name", dbText}};
        for (const auto& clField : aclFields)
            clTable.CreateField(QString::fromLatin1(clField.pszName), clField.nType, clField.nType == dbText ? 20 : 0);
        clTable.Append();
        m_clUser.Execute(QStringLiteral("INSERT INTO Preise (Betrag, Stand, Faktor, Aktiv, Menge, Notiz, Name) "
                                        "VALUES (12.5, #03/06/2024 14:30:15#, 3.14159265, True, 7, 'lang', 'Öl')"));
        m_clUser.Execute(QStringLiteral("INSERT INTO Preise (Name) VALUES ('leer')"));
    }
    // A data view over another source, whose path and command are empty, is looked at too.
    vAddView(QStringLiteral("Preisliste"), QStringLiteral("User.mdb"), QStringLiteral("Preise"));
    m_clProject.Execute(QStringLiteral("INSERT INTO SOURCETABLE (Name) VALUES ('Extern')"));
    const QString clStrRows = QStringLiteral("SELECT ID, Betrag, Stand, Faktor, Aktiv, Menge, Notiz, Name FROM Preise ORDER BY ID");
    vOpenDialog();
    const QStringList clStored = clRows(clStrRows);
    ASSERT_EQ(clStored, (QStringList{"1|12,5|06.03.2024 14:30:15|3,14159265|Wahr|7|lang|Öl", "2|||||||leer"}));

    for (const char* pszField : {"Betrag", "Stand", "Faktor", "Aktiv", "Menge", "Notiz", "Name"}) {
        const QString clStrOld = QString::fromLatin1(pszField);
        const QString clStrNew = clStrOld + QStringLiteral("Neu");
        m_clInteraction.m_aclReports.clear();
        m_pclTree->setCurrentItem(pclItem(QStringLiteral("Preise"), clStrOld));
        ASSERT_TRUE(pclPane("FieldSettingsDlg")->isVisible()) << pszField;
        vRetype(pcl<QLineEdit>("FieldSettingsDlg", 9002), clStrNew);
        ASSERT_TRUE(pcl<QPushButton>("FieldSettingsDlg", 9024)->isEnabled()) << pszField << cStrReportTexts().toStdString();
        m_clInteraction.vQueueAnswer(IDYES);
        QTest::mouseClick(pcl<QPushButton>("FieldSettingsDlg", 9024), Qt::LeftButton);
        // The one question is the one about the dependent data view.
        ASSERT_EQ(m_clInteraction.m_aclReports.size(), 1) << pszField << cStrReportTexts().toStdString();
        EXPECT_EQ(m_clInteraction.m_aclReports[0].clStrCaption, QStringLiteral("Feldname ändern?")) << cStrReportTexts().toStdString();
        EXPECT_EQ(m_pclTree->currentItem(), pclItem(QStringLiteral("Preise"), clStrNew)) << pszField;
        EXPECT_TRUE(m_pclDialog->fIsValid()) << pszField;
        EXPECT_TRUE(pclButton(9003)->isEnabled()) << pszField;
    }
    EXPECT_EQ(clRows(QStringLiteral("SELECT ID, BetragNeu, StandNeu, FaktorNeu, AktivNeu, MengeNeu, NotizNeu, NameNeu FROM Preise ORDER BY ID")),
              clStored);
}

TEST_F(CUserDbStructureDlgTest, FieldOrderAndDeletionRebuildTheTree)
{
    vCreateKunden();
    vCreateTable(QStringLiteral("Artikel"));
    vOpenDialog();
    m_pclTree->setCurrentItem(pclItem(QStringLiteral("Kunden")));

    // Ort moves up above Name.
    vAnswerModal<CFieldOrderDlg>([](CFieldOrderDlg& clDialog) {
        auto* pclList = clDialog.findChild<QListWidget*>(QStringLiteral("9018"));
        auto* pclUp = clDialog.findChild<QPushButton*>(QStringLiteral("9019"));
        EXPECT_FALSE(pclUp->isEnabled());
        pclList->setCurrentRow(2);
        pclUp->click();
        EXPECT_EQ(pclList->currentRow(), 1);
        clDialog.accept();
    });
    pcl<QPushButton>("TableSettingsDlg", 9006)->click();
    EXPECT_EQ(clTreeText(), (QStringList{"Artikel:ID", "Kunden:ID,Ort,Name"}));
    EXPECT_EQ(clRows(QStringLiteral("SELECT * FROM Kunden ORDER BY ID")), (QStringList{"1|12|Meier", "5|Ulm|Huber", "6|7|Kurz"}));
    EXPECT_EQ(clIndexes(QStringLiteral("Kunden")), QStringList{"NameIndex"});

    // A field goes with its index, after the question.
    m_pclTree->setCurrentItem(pclItem(QStringLiteral("Kunden"), QStringLiteral("Name")));
    m_clInteraction.vQueueAnswer(IDYES);
    pcl<QPushButton>("FieldSettingsDlg", 9007)->click();
    ASSERT_EQ(m_clInteraction.m_aclReports.size(), 1);
    EXPECT_EQ(m_clInteraction.m_aclReports[0].clStrText,
              QStringLiteral("Sind Sie sicher, daß sie das Feld \"Kunden.Name\" löschen wollen?\r\nAlle Daten des Feldes gehen unwideruflich verloren."));
    EXPECT_EQ(clTreeText(), (QStringList{"Artikel:ID", "Kunden:ID,Ort"}));
    EXPECT_EQ(m_pclTree->currentItem(), pclItem(QStringLiteral("Kunden")));
    EXPECT_TRUE(clIndexes(QStringLiteral("Kunden")).isEmpty());

    // A deleted table leaves the first one selected.
    m_clInteraction.vQueueAnswer(IDYES);
    pcl<QPushButton>("TableSettingsDlg", 9009)->click();
    EXPECT_EQ(m_clInteraction.m_aclReports.last().clStrText,
              QStringLiteral("Sie sind sicher, daß sie die Tabelle <Kunden> wirklich löschen wollen?\nAlle Daten in dieser Tabelle gehen unwiderruflich verloren."));
    EXPECT_EQ(clTreeText(), QStringList{"Artikel:ID"});
    EXPECT_EQ(m_pclTree->currentItem(), pclItem(QStringLiteral("Artikel")));
}

TEST_F(CUserDbStructureDlgTest, CancelledFieldOrderStillCountsAsAChangeButCompactionAloneDoesNot)
{
    vCreateKunden();
    vOpenDialog();
    pclButton(9002)->click();
    ASSERT_EQ(m_clInteraction.m_aclReports.size(), 1);
    EXPECT_EQ(m_clInteraction.m_aclReports[0].clStrText, QStringLiteral("Komprimieren / Reparieren der Datenbank erfolgreich."));
    EXPECT_EQ(m_clInteraction.m_aclReports[0].clStrCaption, QStringLiteral("Komprimieren erfolgreich"));
    EXPECT_EQ(clTreeText(), QStringList{"Kunden:ID,Name,Ort"});
    EXPECT_FALSE(m_pclDialog->fGetChanged());

    vAnswerModal<CFieldOrderDlg>([](CFieldOrderDlg& clDialog) { clDialog.reject(); });
    pcl<QPushButton>("TableSettingsDlg", 9006)->click();
    EXPECT_EQ(clTreeText(), QStringList{"Kunden:ID,Name,Ort"});
    EXPECT_TRUE(m_pclDialog->fGetChanged());
}

TEST_F(CUserDbStructureDlgTest, ATemplateSavedWithItsRowsMakesANewTableWithTheirIds)
{
    vCreateKunden();
    const QString clStrFolder = QDir(CDBRecordServices::pcGetKPH()->cStrGetDatabaseDirectory()).filePath(QStringLiteral("DBVorlagen"));
    QDir().mkpath(clStrFolder);
    vOpenDialog();
    for (const bool fWithData : {true, false}) {
        vAnswerModal<CSaveTemplateDlg>([&](CSaveTemplateDlg& clDialog) {
            auto* pclBox = clDialog.findChild<QCheckBox*>(QStringLiteral("24000"));
            EXPECT_TRUE(pclBox->isChecked());
            // It opens in the folder of table templates, which the installation makes.
            EXPECT_EQ(clDialog.directory().absolutePath(), QDir(clStrFolder).absolutePath());
            pclBox->setChecked(fWithData);
            vTypeIntoFileNameField(clDialog, QDir(clStrFolder).filePath(fWithData ? QStringLiteral("Mit") : QStringLiteral("Ohne")));
            clDialog.accept();
        });
        pcl<QPushButton>("TableSettingsDlg", 9010)->click();
    }
    EXPECT_TRUE(m_clInteraction.m_aclReports.isEmpty());
    EXPECT_FALSE(m_pclDialog->fGetChanged());

    // The templates are listed the next time the dialog opens.
    m_pclDialog.reset();
    vOpenDialog();
    for (const char* pszTemplate : {"Mit", "Ohne"}) {
        pclButton(9001)->click();
        auto* pclSources = pcl<QListWidget>("NewTableSettingsDlg", 9015);
        const QList<QListWidgetItem*> clFound =
            pclSources->findItems(QStringLiteral("DBVorlage \"%1\"").arg(QLatin1String(pszTemplate)), Qt::MatchExactly);
        ASSERT_EQ(clFound.size(), 1);
        pclSources->setCurrentItem(clFound[0]);
        pcl<QCheckBox>("NewTableSettingsDlg", 9014)->setChecked(true);
        vRetype(pcl<QLineEdit>("NewTableSettingsDlg", 9008), QString::fromLatin1(pszTemplate));
        pcl<QPushButton>("NewTableSettingsDlg", 9041)->click();
    }
    EXPECT_EQ(clTreeText(), (QStringList{"Kunden:ID,Name,Ort", "Mit:ID,Name,Ort", "Ohne:ID,Name,Ort"}));
    EXPECT_EQ(clRows(QStringLiteral("SELECT ID, Name FROM Mit ORDER BY ID")), (QStringList{"1|Meier", "5|Huber", "6|Kurz"}));
    EXPECT_TRUE(clRows(QStringLiteral("SELECT ID FROM Ohne")).isEmpty());
    EXPECT_TRUE(m_pclDialog->fGetChanged());
    QDir(clStrFolder).removeRecursively();
}
