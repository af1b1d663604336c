// The publication manager through the plug-in loaded from its built library:
// the locations a presentation may use, the marks and the status line, and a
// publication to a folder through the transfer dialog, after which the
// state file names what arrived and "Neue ma&rkieren" marks nothing; the new
// FTP location through the provider wizard, and the start page renamed to
// the location's default document.
#include "Applikationen/Kestrum/Datenbank/DBPresentation/CDBPublication.h"
#include "Applikationen/Kestrum/Manager/Upload/CPubFileList.h"
#include "Applikationen/Kestrum/Manager/Upload/CUploadInfoFile.h"
#include "Applikationen/Kestrum/Manager/support/ManagerPluginFixture.h"
#include "Applikationen/Kestrum/Manager/support/WaitFor.h"
#include "support/NextModalDialog.h"

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

class CUploadViewTest : public ManagerPluginFixture {
protected:
    void SetUp() override
    {
        ManagerPluginFixture::SetUp();
        m_clDatabase.Execute(QStringLiteral("INSERT INTO PRESENTATION (ID, Name, Destination, PublicationId) VALUES (5, 'Demo', 'demo', 0)"));
        m_lTarget = lAdd(DBD_Publication, {{"Name", "Ordner"}, {"Protocol", 1}, {"ServerLocalPath", path(QStringLiteral("Ziel"))}});
        // A location another presentation uses is not offered.
        const long lForeign = lAdd(DBD_Publication, {{"Name", "Fremd"}, {"Protocol", 1}, {"ServerLocalPath", path(QStringLiteral("F"))}});
        m_clDatabase.Execute(QStringLiteral("INSERT INTO PRESENTATION (ID, Name, Destination, PublicationId) VALUES (6, 'Andere', 'andere', %1)").arg(lForeign));
        vLoadPlugin(UPLOAD_PLUGIN);
        m_clStrOutput = QDir(m_clPaths.cStrGetDocumentDirectory()).filePath(QStringLiteral("demo"));
        cStrWrite(m_clStrOutput, QStringLiteral("index.htm"), "<html>1</html>");
        cStrWrite(m_clStrOutput, QStringLiteral("zwei.htm"), QByteArray(1500, 'z'));
    }

    QTreeWidget* pclFiles() const { return pclControl<QTreeWidget>("1057"); }
    // The status line and the buttons follow a 200 ms timer: its round that shows the text.
    bool fStatusShows(const QString& clStrText) const
    {
        return fWaitFor([this, &clStrText] { return pclControl<QLabel>("1206")->text() == clStrText; });
    }
    bool fEnabledSoon(const char* pszId) const
    {
        return fWaitFor([this, pszId] { return pclControl<QPushButton>(pszId)->isEnabled(); });
    }
    void vChooseLocation(const QString& clStrName)
    {
        auto* pclCombo = pclControl<QComboBox>("1063");
        pclCombo->setCurrentIndex(pclCombo->findText(clStrName));
        emit pclCombo->activated(pclCombo->currentIndex());
    }

    long m_lTarget = 0;
    QString m_clStrOutput;
};

} // namespace

TEST_F(CUploadViewTest, DefaultLocationOffersNothingAndAFolderLocationPublishesTheNewFiles)
{
    vNotify(DBD_Presentation, 5);
    auto* pclCombo = pclControl<QComboBox>("1063");
    QStringList clStrAryOffered;
    for (int i = 0; i < pclCombo->count(); ++i)
        clStrAryOffered.append(pclCombo->itemText(i));
    EXPECT_FALSE(clStrAryOffered.contains(QStringLiteral("Fremd")));
    EXPECT_TRUE(clStrAryOffered.contains(QStringLiteral("Ordner")));
    ASSERT_EQ(pclFiles()->topLevelItemCount(), 2);
    EXPECT_EQ(pclFiles()->topLevelItem(0)->text(0), QStringLiteral("index.htm"));
    EXPECT_EQ(pclFiles()->topLevelItem(1)->text(1), QStringLiteral("1.500 Bytes"));
    EXPECT_EQ(m_clInterface.m_clButtons.value(64), 2);

    // The default location: nothing marked, nothing to publish or edit.
    EXPECT_TRUE(fStatusShows(QStringLiteral("0 von 2 Dateien mit einer Gesamtgröße von 0 Bytes markiert")));
    EXPECT_FALSE(pclControl<QPushButton>("1037")->isEnabled());
    EXPECT_FALSE(pclControl<QPushButton>("1064")->isEnabled());
    pclControl<QPushButton>("1066")->click();
    EXPECT_TRUE(fStatusShows(QStringLiteral("2 von 2 Dateien mit einer Gesamtgröße von 1.514 Bytes markiert")));
    EXPECT_FALSE(pclControl<QPushButton>("1037")->isEnabled());

    vChooseLocation(QStringLiteral("Ordner"));
    EXPECT_EQ(lScalar(QStringLiteral("SELECT PublicationId FROM PRESENTATION WHERE ID = 5")), m_lTarget);
    EXPECT_EQ(pclFiles()->selectedItems().size(), 2);
    EXPECT_TRUE(fEnabledSoon("1037"));
    EXPECT_TRUE(pclControl<QPushButton>("1064")->isEnabled());

    QString clStrProtocol;
    vInNextDialog([&clStrProtocol](QDialog& clDialog) {
        EXPECT_EQ(clDialog.objectName(), QStringLiteral("159"));
        auto* pclButton = clDialog.findChild<QPushButton*>(QStringLiteral("2"));
        ASSERT_TRUE(fWaitFor([pclButton] { return pclButton->text() == QStringLiteral("&Beenden"); }));
        clStrProtocol = clDialog.findChild<QPlainTextEdit*>(QStringLiteral("1072"))->toPlainText();
        pclButton->click();
    });
    pclControl<QPushButton>("1037")->click();
    EXPECT_TRUE(clStrProtocol.contains(QStringLiteral("2 Datei(en) übertragen"))) << clStrProtocol.toStdString();
    EXPECT_EQ(readFile(path(QStringLiteral("Ziel/zwei.htm"))), QByteArray(1500, 'z'));

    CPubFileList clState;
    CUploadInfoFile::vLoad(CUploadInfoFile::cStrPath(m_clStrOutput, m_lTarget), clState);
    EXPECT_EQ(clState.iGetCount(), 2);
    EXPECT_NE(pclFiles()->topLevelItem(0)->text(3), QStringLiteral("-"));
    pclControl<QPushButton>("1067")->click();
    EXPECT_TRUE(pclFiles()->selectedItems().isEmpty());

    // A changed file is published again alone.
    cStrWrite(m_clStrOutput, QStringLiteral("zwei.htm"), "kurz");
    vToolbar(64);
    pclControl<QPushButton>("1067")->click();
    ASSERT_EQ(pclFiles()->selectedItems().size(), 1);
    EXPECT_EQ(pclFiles()->selectedItems().value(0)->text(0), QStringLiteral("zwei.htm"));
    EXPECT_EQ(pclFiles()->selectedItems().value(0)->text(3), QStringLiteral("-"));
}

// The list follows the presentation's documents as the tree reports them,
// and a page published before that left the presentation is work to publish:
// the run removes it from the location, with nothing else marked.
TEST_F(CUploadViewTest, TheListFollowsTheDocumentsAndADeletedPageIsRemovedFromTheLocation)
{
    vNotify(DBD_Presentation, 5);
    vChooseLocation(QStringLiteral("Ordner"));
    const auto fnPublish = [this] {
        QString clStrProtocol;
        vInNextDialog([&clStrProtocol](QDialog& clDialog) {
            auto* pclButton = clDialog.findChild<QPushButton*>(QStringLiteral("2"));
            ASSERT_TRUE(fWaitFor([pclButton] { return pclButton->text() == QStringLiteral("&Beenden"); }));
            clStrProtocol = clDialog.findChild<QPlainTextEdit*>(QStringLiteral("1072"))->toPlainText();
            pclButton->click();
        });
        pclControl<QPushButton>("1037")->click();
        return clStrProtocol;
    };
    ASSERT_TRUE(fEnabledSoon("1037"));
    fnPublish();
    ASSERT_TRUE(QFileInfo::exists(path(QStringLiteral("Ziel/zwei.htm"))));
    const auto fnListed = [this] {
        QStringList clStrAryNames;
        for (int i = 0; i < pclFiles()->topLevelItemCount(); ++i)
            clStrAryNames.append(pclFiles()->topLevelItem(i)->text(0));
        return clStrAryNames;
    };
    // Each kind of change to a document: a new page, a renamed one, a deleted one.
    struct SCase {
        const char* pszCase;
        En_KindOfChange eKind;
        const char* pszWrite;
        const char* pszRemove;
        QStringList clStrAryListed;
    };
    const SCase aCases[] = {
        {"neu", KoC_New, "drei.htm", nullptr, {"drei.htm", "index.htm", "zwei.htm"}},
        {"umbenannt", KoC_Modified, "vier.htm", "drei.htm", {"index.htm", "vier.htm", "zwei.htm"}},
        {"gelöscht", KoC_Deleted, nullptr, "vier.htm", {"index.htm", "zwei.htm"}},
    };
    for (const SCase& c : aCases) {
        SCOPED_TRACE(c.pszCase);
        if (c.pszWrite)
            cStrWrite(m_clStrOutput, QString::fromUtf8(c.pszWrite), "<html>neu</html>");
        if (c.pszRemove) {
            ASSERT_TRUE(QFile::remove(QDir(m_clStrOutput).filePath(QString::fromUtf8(c.pszRemove))));
        }
        m_clInterface.vQueueChange(DBD_Document, 7, c.eKind);
        vDataChanged();
        m_clInterface.vClearChanges();
        EXPECT_EQ(fnListed(), c.clStrAryListed);
    }

    // The published page's document goes: nothing new to copy, but its page to remove.
    ASSERT_TRUE(QFile::remove(QDir(m_clStrOutput).filePath(QStringLiteral("zwei.htm"))));
    m_clInterface.vQueueChange(DBD_Document, 8, KoC_Deleted);
    vDataChanged();
    m_clInterface.vClearChanges();
    EXPECT_EQ(fnListed(), QStringList{QStringLiteral("index.htm")});
    pclControl<QPushButton>("1068")->click();
    EXPECT_TRUE(fStatusShows(QStringLiteral("0 von 1 Dateien mit einer Gesamtgröße von 0 Bytes markiert")));
    ASSERT_TRUE(fEnabledSoon("1037"));
    const QString clStrProtocol = fnPublish();
    EXPECT_TRUE(clStrProtocol.contains(QStringLiteral("1 Datei(en) gelöscht"))) << clStrProtocol.toStdString();
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("Ziel/zwei.htm"))));
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("Ziel/index.htm"))));
    CPubFileList clState;
    CUploadInfoFile::vLoad(CUploadInfoFile::cStrPath(m_clStrOutput, m_lTarget), clState);
    EXPECT_FALSE(clState.fContains(QStringLiteral("zwei.htm")));
    // Nothing left to do: the button goes grey again.
    EXPECT_TRUE(fWaitFor([this] { return !pclControl<QPushButton>("1037")->isEnabled(); }));
}

TEST_F(CUploadViewTest, ChangedServerPathEmptiesTheStateFileAndDamagedStateFileIsReported)
{
    vNotify(DBD_Presentation, 5);
    vChooseLocation(QStringLiteral("Ordner"));
    CPubFileList clState;
    CPubFile clRecord;
    clRecord.vSetName(QStringLiteral("index.htm"));
    clState.vAdd(clRecord);
    const QString clStrStateFile = CUploadInfoFile::cStrPath(m_clStrOutput, m_lTarget);
    CUploadInfoFile::vSave(clStrStateFile, clState);
    ASSERT_TRUE(fEnabledSoon("1064"));

    vInNextDialog([this](QDialog& clDialog) {
        EXPECT_EQ(clDialog.objectName(), QStringLiteral("160"));
        clDialog.findChild<QLineEdit*>(QStringLiteral("1077"))->setText(path(QStringLiteral("Neu")));
        clDialog.accept();
    });
    pclControl<QPushButton>("1064")->click();
    EXPECT_TRUE(cStrReports().isEmpty()) << cStrReports().toStdString();
    EXPECT_EQ(cStrScalar(QStringLiteral("SELECT ServerLocalPath FROM PUBLICATION WHERE ID = %1").arg(m_lTarget)), path(QStringLiteral("Neu")));
    CUploadInfoFile::vLoad(clStrStateFile, clState);
    EXPECT_EQ(clState.iGetCount(), 0);
    EXPECT_EQ(pclFiles()->selectedItems().size(), 2);

    QFile clDamaged(clStrStateFile);
    ASSERT_TRUE(clDamaged.open(QIODevice::WriteOnly));
    clDamaged.write("\x05\x00\x00\x00", 4);
    clDamaged.close();
    vToolbar(64);
    vChooseLocation(QStringLiteral("Ordner"));
    EXPECT_TRUE(cStrReports().contains(QStringLiteral("sind beschädigt"))) << cStrReports().toStdString();
    EXPECT_EQ(pclFiles()->selectedItems().size(), 2);
}

TEST_F(CUploadViewTest, PathButtonsOfTheLocationDialogsOpenTheFolderChooser)
{
    QDir().mkpath(path(QStringLiteral("Ziel")));
    QDir().mkpath(path(QStringLiteral("Gewählt")));
    vNotify(DBD_Presentation, 5);

    // A new local location takes the chosen folder.
    QString clStrShownTitle;
    vInNextDialog([this, &clStrShownTitle](QDialog& clKind) {
        EXPECT_EQ(clKind.objectName(), QStringLiteral("167"));
        vInNextDialog([this, &clStrShownTitle](QDialog& clLocal) {
            EXPECT_EQ(clLocal.objectName(), QStringLiteral("168"));
            vInNextDialog([this, &clStrShownTitle](QDialog& clChooser) {
                clStrShownTitle = clChooser.windowTitle();
                EXPECT_EQ(clChooser.objectName(), QStringLiteral("FolderDialog"));
                static_cast<QFileDialog&>(clChooser).setDirectory(path(QStringLiteral("Gewählt")));
                clChooser.accept();
            });
            clLocal.findChild<QPushButton*>(QStringLiteral("1203"))->click();
            EXPECT_EQ(clLocal.findChild<QLineEdit*>(QStringLiteral("1074"))->text(), path(QStringLiteral("Gewählt")));
            clLocal.findChild<QPushButton*>(QStringLiteral("1"))->click();
        });
        clKind.findChild<QPushButton*>(QStringLiteral("1203"))->click();
    });
    pclControl<QPushButton>("1071")->click();
    EXPECT_EQ(clStrShownTitle, QStringLiteral("Verzeichnisauswahl"));
    EXPECT_EQ(lScalar(QStringLiteral("SELECT COUNT(*) FROM PUBLICATION WHERE ServerLocalPath = '%1'").arg(path(QStringLiteral("Gewählt")))), 1);

    // The settings' chooser opens in the location's folder; cancelling it keeps the path.
    vChooseLocation(QStringLiteral("Ordner"));
    ASSERT_TRUE(fEnabledSoon("1064"));
    QString clStrShownFolder;
    vInNextDialog([&clStrShownTitle, &clStrShownFolder](QDialog& clSettings) {
        vInNextDialog([&clStrShownTitle, &clStrShownFolder](QDialog& clChooser) {
            clStrShownTitle = clChooser.windowTitle();
            clStrShownFolder = static_cast<QFileDialog&>(clChooser).directory().absolutePath();
            clChooser.reject();
        });
        clSettings.findChild<QPushButton*>(QStringLiteral("1037"))->click();
        clSettings.reject();
    });
    pclControl<QPushButton>("1064")->click();
    EXPECT_EQ(clStrShownTitle, QStringLiteral("Verzeichnisauswahl lokaler Pfad"));
    EXPECT_EQ(clStrShownFolder, path(QStringLiteral("Ziel")));
    EXPECT_EQ(cStrScalar(QStringLiteral("SELECT ServerLocalPath FROM PUBLICATION WHERE ID = %1").arg(m_lTarget)), path(QStringLiteral("Ziel")));
}

namespace {

// Asks for the list's context menu as the mouse or the keyboard does; when
// told, the menu that opens gets its first item triggered.
void vRequestMenu(QTreeWidget& clList, QContextMenuEvent::Reason eReason, bool fChooseFirst = false)
{
    if (fChooseFirst)
        QTimer::singleShot(0, [] {
            auto* pclMenu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_TRUE(pclMenu);
            pclMenu->actions().value(0)->trigger();
            pclMenu->close();
        });
    QWidget* pclTarget = eReason == QContextMenuEvent::Keyboard ? static_cast<QWidget*>(&clList) : clList.viewport();
    const QPoint clAt(5, 5);
    QContextMenuEvent clEvent(eReason, clAt, pclTarget->mapToGlobal(clAt));
    QApplication::sendEvent(pclTarget, &clEvent);
}

} // namespace

TEST_F(CUploadViewTest, ContextMenuOfMarkedFilesNeedsOneKindOfObjectAndDefersReloadsUntilItsCommandEnds)
{
    m_clDatabase.Execute(QStringLiteral("INSERT INTO DOCUMENT (ID, TemplateId, PresentationId, Name, Source) VALUES (11, 40, 5, 'Start', 'index.htm')"));
    m_clDatabase.Execute(QStringLiteral("INSERT INTO DOCUMENT (ID, TemplateId, PresentationId, Name, Source) VALUES (12, 40, 6, 'Fremd', 'frei.txt')"));
    m_clDatabase.Execute(QStringLiteral("INSERT INTO RESOURCE (Name, Type, Source, ResourceGroupId) VALUES ('zwei', 1, 'zwei.htm', 0)"));
    cStrWrite(m_clStrOutput, QStringLiteral("frei.txt"), "frei");
    vNotify(DBD_Presentation, 5);
    ASSERT_EQ(pclFiles()->topLevelItemCount(), 3);
    const auto vMark = [this](const QStringList& clStrAryNames) {
        pclFiles()->clearSelection();
        for (const QString& clStrName : clStrAryNames)
            pclFiles()->findItems(clStrName, Qt::MatchExactly).value(0)->setSelected(true);
    };

    // Nothing marked: no menu. Another presentation's document is no object of this one.
    const struct {
        QStringList clStrAryMarked;
        const char* pszMessage;
    } aclRefusals[] = {
        {{}, nullptr},
        {{QStringLiteral("frei.txt")}, "Zu den markierten Objekten existiert kein Kontextmenü"},
        {{QStringLiteral("index.htm"), QStringLiteral("zwei.htm")},
         "Es wurden Objekte unterschiedlichen Typs markiert.\nÜber diese kann kein Kontextmenü erstellt und angezeigt werden.\n\n"
         "Reduzieren Sie die Auswahl auf Objekte eines Typs."},
    };
    for (const auto& clCase : aclRefusals) {
        SCOPED_TRACE(clCase.clStrAryMarked.join(u' ').toStdString());
        m_clInteraction.m_aclReports.clear();
        vMark(clCase.clStrAryMarked);
        vRequestMenu(*pclFiles(), QContextMenuEvent::Mouse);
        EXPECT_EQ(cStrReports(), clCase.pszMessage ? QString::fromUtf8(clCase.pszMessage) + u'\n' : QString());
        EXPECT_TRUE(m_clInterface.m_clStrAryMenuEntries.isEmpty());
    }
    EXPECT_EQ(m_clInteraction.m_aclReports.value(0).clStrCaption, QStringLiteral("Kontextmenü nicht verfügbar"));

    // The resource's menu; its command runs while a reload is asked for twice.
    m_clInterface.m_fOfferNodeMenu = true;
    int iRowsDuringCommand = -1;
    m_clInterface.m_fnDuringMenuCommand = [this, &iRowsDuringCommand] {
        cStrWrite(m_clStrOutput, QStringLiteral("neu.htm"), "neu");
        vToolbar(64);
        vNotify(DBD_Presentation, 5);
        iRowsDuringCommand = pclFiles()->topLevelItemCount();
    };
    vMark({QStringLiteral("zwei.htm")});
    vRequestMenu(*pclFiles(), QContextMenuEvent::Keyboard, true);
    ASSERT_TRUE(fWaitFor([this] { return !m_clInterface.m_aiMenuCommands.isEmpty(); }));
    EXPECT_EQ(m_clInterface.m_clStrAryMenuEntries, QStringList{QStringLiteral("6/%1/").arg(lScalar(QStringLiteral("SELECT ID FROM RESOURCE")))});
    EXPECT_EQ(m_clInterface.m_aiMenuCommands, QList<int>{40100});
    EXPECT_EQ(iRowsDuringCommand, 3);
    EXPECT_EQ(pclFiles()->topLevelItemCount(), 4);

    // Two documents go as an id list; once the command is done, reloads run at once again.
    m_clInterface.m_fnDuringMenuCommand = {};
    m_clInterface.m_clStrAryMenuEntries.clear();
    m_clDatabase.Execute(QStringLiteral("INSERT INTO DOCUMENT (ID, TemplateId, PresentationId, Name, Source) VALUES (13, 40, 5, 'Neu', 'neu.htm')"));
    vMark({QStringLiteral("index.htm"), QStringLiteral("neu.htm")});
    vRequestMenu(*pclFiles(), QContextMenuEvent::Mouse, true);
    ASSERT_TRUE(fWaitFor([this] { return m_clInterface.m_aiMenuCommands.size() == 2; }));
    EXPECT_EQ(m_clInterface.m_clStrAryMenuEntries, QStringList{QStringLiteral("3/0/11,13")});
    cStrWrite(m_clStrOutput, QStringLiteral("später.htm"), "später");
    vToolbar(64);
    EXPECT_EQ(pclFiles()->topLevelItemCount(), 5);
}

TEST_F(CUploadViewTest, ActionHelpLocationPublishesIntoTheActionsHelpFolder)
{
    m_clDatabase.Execute(QStringLiteral("INSERT INTO CODING (Name, IsReadOnly) VALUES ('Zähler', false)"));
    m_clDatabase.Execute(QStringLiteral("INSERT INTO CODING (Name, IsReadOnly) VALUES ('Fest', true)"));
    m_clDatabase.Execute(QStringLiteral("INSERT INTO CODING (Name, IsReadOnly, HelpDir) VALUES ('Ausweg', false, '../weg')"));
    vNotify(DBD_Presentation, 5);
    // Runs the dialog through "Aktions&hilfe" with the name and action given; its choices.
    const auto clStrAryRun = [this](const QString& clStrName, const QString& clStrAction) {
        QStringList clStrAryOffered;
        vInNextDialog([&](QDialog& clKind) {
            vInNextDialog([&](QDialog& clHelp) {
                EXPECT_EQ(clHelp.objectName(), QStringLiteral("169"));
                auto* pclActions = clHelp.findChild<QComboBox*>(QStringLiteral("1204"));
                for (int i = 0; i < pclActions->count(); ++i)
                    clStrAryOffered.append(pclActions->itemText(i));
                clHelp.findChild<QLineEdit*>(QStringLiteral("1073"))->setText(clStrName);
                pclActions->setCurrentIndex(pclActions->findText(clStrAction));
                clHelp.findChild<QPushButton*>(QStringLiteral("1"))->click();
            });
            clKind.findChild<QPushButton*>(QStringLiteral("1204"))->click();
        });
        pclControl<QPushButton>("1071")->click();
        return clStrAryOffered;
    };
    const long lLocations = lScalar(QStringLiteral("SELECT COUNT(*) FROM PUBLICATION"));

    // A taken name and a help folder name that leads out of the help folder add nothing.
    EXPECT_EQ(clStrAryRun(QStringLiteral("Ordner"), QStringLiteral("Zähler")), (QStringList{QStringLiteral("Ausweg"), QStringLiteral("Zähler")}));
    EXPECT_TRUE(cStrReports().contains(QStringLiteral("als Publikationsort-Name schon vergeben"))) << cStrReports().toStdString();
    clStrAryRun(QStringLiteral("Hilfe"), QStringLiteral("Ausweg"));
    EXPECT_TRUE(cStrReports().contains(QStringLiteral("kann nicht angelegt werden"))) << cStrReports().toStdString();
    EXPECT_EQ(lScalar(QStringLiteral("SELECT COUNT(*) FROM PUBLICATION")), lLocations);

    clStrAryRun(QStringLiteral("Hilfe"), QStringLiteral("Zähler"));
    const QString clStrHelpDir = cStrScalar(QStringLiteral("SELECT HelpDir FROM CODING WHERE Name='Zähler'"));
    ASSERT_FALSE(clStrHelpDir.isEmpty());
    const QString clStrFolder = QDir(m_clPaths.cStrGetHelpDirectory()).filePath(QStringLiteral("Aktionen/") + clStrHelpDir);
    EXPECT_TRUE(QFileInfo(clStrFolder).isDir());
    const long lNew = lScalar(QStringLiteral("SELECT ID FROM PUBLICATION WHERE Name='Hilfe'"));
    EXPECT_EQ(cStrScalar(QStringLiteral("SELECT ServerLocalPath FROM PUBLICATION WHERE ID=%1").arg(lNew)), clStrFolder);
    EXPECT_EQ(lScalar(QStringLiteral("SELECT Protocol FROM PUBLICATION WHERE ID=%1").arg(lNew)), 1);
    EXPECT_NE(lScalar(QStringLiteral("SELECT DeleteUnknownFiles FROM PUBLICATION WHERE ID=%1").arg(lNew)), 0);
    EXPECT_EQ(lScalar(QStringLiteral("SELECT PublicationId FROM PRESENTATION WHERE ID = 5")), lNew);
}

namespace {

// Opens the FTP wizard through "&Neu" and "&FTP" and runs the steps on it.
void vRunFtpWizard(QPushButton& clNew, std::function<void(QDialog&)> fnSteps)
{
    vInNextDialog([fnSteps](QDialog& clKind) {
        vInNextDialog(fnSteps);
        clKind.findChild<QPushButton*>(QStringLiteral("1202"))->click();
    });
    clNew.click();
}

} // namespace

TEST_F(CUploadViewTest, FtpWizardAsksTheProvidersQuestionsAndAddsTheLocationItsScriptDescribes)
{
    m_clDatabase.Execute(QStringLiteral("INSERT INTO CODING (Name, IsReadOnly) VALUES ('Zähler', false)"));
    m_clDatabase.Execute(QStringLiteral("INSERT INTO CODING (Name, IsReadOnly) VALUES ('Fest', true)"));
    cStrWrite(m_clPaths.cStrGetDatabaseDirectory(), QStringLiteral("Provider.txt"),
              "[Provider]\r\nAnzahl=2\r\n"
              "[Provider1]\r\nName=Netzhaus\r\nParameter=2\r\n"
              "Titel1=Ihre Kundennummer\\n(siehe Vertrag)\r\nStandard1=0815\r\nTyp1=N:1-5\r\n"
              "Titel2=Aktion der Hilfe\r\nTyp2=C:0-40\r\n"
              "Output=ServerAddress=\"ftp\" & P1 & \".example.org\"\\nUserName=\"k\" & P1\\nUserPassword=\"pw\" & P1"
              "\\nPassiveMode=true\\nHttpBaseUrl=HelpDir\r\n"
              "[Provider2]\r\nName=Kaputt\r\nOutput=ServerAddress = (\r\n");
    vNotify(DBD_Presentation, 5);
    const long lLocations = lScalar(QStringLiteral("SELECT COUNT(*) FROM PUBLICATION"));
    auto* pclNew = pclControl<QPushButton>("1071");

    QStringList clStrArySteps;
    vRunFtpWizard(*pclNew, [&](QDialog& clWizard) {
        const auto pclButton = [&clWizard](const char* pszId) { return clWizard.findChild<QPushButton*>(QString::fromLatin1(pszId)); };
        auto* pclAnswer = clWizard.findChild<QLineEdit*>(QStringLiteral("1096"));
        const auto vStep = [&] {
            QString clStrButtons;
            clStrButtons += pclButton("1092")->isEnabled() ? u'Z' : u'-';
            clStrButtons += pclButton("1093")->isEnabled() ? u'W' : u'-';
            clStrButtons += pclButton("1")->isEnabled() ? u'F' : u'-';
            clStrArySteps.append(clWizard.windowTitle() + u'|' + clStrButtons);
        };
        EXPECT_EQ(clWizard.objectName(), QStringLiteral("162"));
        EXPECT_EQ(clWizard.findChild<QComboBox*>(QStringLiteral("1090"))->itemText(1), QStringLiteral("Kaputt"));
        EXPECT_FALSE(pclAnswer->isVisible());
        vStep();
        clWizard.findChild<QLineEdit*>(QStringLiteral("1073"))->setText(QStringLiteral("Ordner"));
        pclButton("1093")->click();
        clWizard.findChild<QLineEdit*>(QStringLiteral("1073"))->setText(QStringLiteral("Netz"));
        pclButton("1093")->click();
        vStep();
        // The empty answer the type refuses shows the provider's default.
        EXPECT_EQ(pclAnswer->text(), QStringLiteral("0815"));
        EXPECT_EQ(clWizard.findChild<QLabel*>(QStringLiteral("1069"))->text(), QStringLiteral("Ihre Kundennummer\r\n(siehe Vertrag)"));
        for (const char* pszRefused : {"12a", "123456"}) {
            pclAnswer->setText(QString::fromLatin1(pszRefused));
            pclButton("1093")->click();
        }
        pclAnswer->setText(QStringLiteral("4711"));
        pclButton("1093")->click();
        vStep();
        for (const char* pszRefused : {"Fehlt", "Fest"}) {
            pclAnswer->setText(QString::fromLatin1(pszRefused));
            pclButton("1")->click();
        }
        pclButton("1092")->click();
        EXPECT_EQ(pclAnswer->text(), QStringLiteral("4711"));
        pclButton("1093")->click();
        pclAnswer->setText(QStringLiteral("Zähler"));
        pclButton("1")->click();
    });
    EXPECT_EQ(clStrArySteps, (QStringList{QStringLiteral("Neuer FTP-Publikationsort: Schritt 1 von 3|-W-"),
                                          QStringLiteral("Neuer FTP-Publikationsort: Schritt 2 von 3|ZW-"),
                                          QStringLiteral("Neuer FTP-Publikationsort: Schritt 3 von 3|Z-F")}));
    EXPECT_EQ(cStrReports(), QStringLiteral("Der von Ihnen gewählte Name ist als Publikationsort-Name schon vergeben. Bitte wählen Sie einen anderen Namen.\n"
                                            "Es sind nur numerische Zeichen gültig\nBitte geben Sie maximal 5 Zeichen ein\n"
                                            "Eine Aktion mit dem Namen \"Fehlt\" ist nicht vorhanden\n"
                                            "Diese Aktion ist schreibgeschützt und kann nicht verändert werden\n"
                                            // "<&Zurück" checks silently, but an action's refusal is always told.
                                            "Diese Aktion ist schreibgeschützt und kann nicht verändert werden\n"))
        << cStrReports().toStdString();
    EXPECT_EQ(m_clInteraction.m_aclReports.value(0).clStrCaption, QStringLiteral("Neuer Publikationsort"));
    EXPECT_EQ(m_clInteraction.m_aclReports.value(1).clStrCaption, QStringLiteral("Eingabefehler"));

    const long lNew = lScalar(QStringLiteral("SELECT ID FROM PUBLICATION WHERE Name='Netz'"));
    ASSERT_NE(lNew, 0);
    EXPECT_EQ(lScalar(QStringLiteral("SELECT PublicationId FROM PRESENTATION WHERE ID = 5")), lNew);
    EXPECT_EQ(pclControl<QComboBox>("1063")->currentText(), QStringLiteral("Netz"));
    auto pclRow = pclRecord(DBD_Publication, lNew);
    auto& clRow = static_cast<CDBPublication&>(*pclRow);
    EXPECT_EQ(clRow.m_clStrServerAddress, QStringLiteral("ftp4711.example.org"));
    EXPECT_EQ(clRow.m_clStrUserName, QStringLiteral("k4711"));
    EXPECT_EQ(clRow.cStrGetUserPassword(), QStringLiteral("pw4711"));
    EXPECT_NE(cStrScalar(QStringLiteral("SELECT UserPassword FROM PUBLICATION WHERE ID=%1").arg(lNew)), QStringLiteral("pw4711"));
    EXPECT_EQ(clRow.m_lProtocol, 2);
    EXPECT_EQ(clRow.m_lServerPort, 21);
    EXPECT_TRUE(clRow.m_fFTPPassiveMode);
    EXPECT_EQ(clRow.m_clStrDefaultDocument, QStringLiteral("default.htm"));
    // The help folder of the action answered, right below the help folder.
    const QString clStrHelpDir = cStrScalar(QStringLiteral("SELECT HelpDir FROM CODING WHERE Name='Zähler'"));
    ASSERT_FALSE(clStrHelpDir.isEmpty());
    const QString clStrHelpFolder = QDir(m_clPaths.cStrGetHelpDirectory()).filePath(clStrHelpDir);
    EXPECT_EQ(clRow.m_clStrHttpBaseUrl, clStrHelpFolder);
    EXPECT_TRUE(QFileInfo(clStrHelpFolder).isDir());

    // A script error is reported and adds nothing.
    m_clInteraction.m_aclReports.clear();
    bool fRejected = false;
    vRunFtpWizard(*pclNew, [&fRejected](QDialog& clWizard) {
        clWizard.findChild<QComboBox*>(QStringLiteral("1090"))->setCurrentIndex(1);
        EXPECT_EQ(clWizard.windowTitle(), QStringLiteral("Neuer FTP-Publikationsort: Schritt 1 von 1"));
        QObject::connect(&clWizard, &QDialog::rejected, [&fRejected] { fRejected = true; });
        clWizard.findChild<QPushButton*>(QStringLiteral("1"))->click();
    });
    EXPECT_TRUE(fRejected);
    EXPECT_FALSE(cStrReports().isEmpty());
    EXPECT_EQ(lScalar(QStringLiteral("SELECT COUNT(*) FROM PUBLICATION")), lLocations + 1);
    EXPECT_EQ(lScalar(QStringLiteral("SELECT PublicationId FROM PRESENTATION WHERE ID = 5")), lNew);
}

TEST_F(CUploadViewTest, TheShippedOwnServerProviderAsksForTheServerAndMakesAPassiveFtpLocation)
{
    ASSERT_TRUE(QFile::copy(QStringLiteral(STAGE_DIR "/Applikationen/Kestrum/Datenbank/Provider.txt"),
                            QDir(m_clPaths.cStrGetDatabaseDirectory()).filePath(QStringLiteral("Provider.txt"))));
    vNotify(DBD_Presentation, 5);
    QStringList clStrAryQuestions;
    vRunFtpWizard(*pclControl<QPushButton>("1071"), [&clStrAryQuestions](QDialog& clWizard) {
        auto* pclProviders = clWizard.findChild<QComboBox*>(QStringLiteral("1090"));
        ASSERT_EQ(pclProviders->count(), 1);
        EXPECT_EQ(pclProviders->itemText(0), QStringLiteral("Eigener FTP-Server"));
        EXPECT_EQ(clWizard.windowTitle(), QStringLiteral("Neuer FTP-Publikationsort: Schritt 1 von 5"));
        clWizard.findChild<QLineEdit*>(QStringLiteral("1073"))->setText(QStringLiteral("Eigener"));
        auto* pclAnswer = clWizard.findChild<QLineEdit*>(QStringLiteral("1096"));
        auto* pclNext = clWizard.findChild<QPushButton*>(QStringLiteral("1093"));
        pclNext->click();
        for (const char* pszAnswer : {"127.0.0.1", "2121", "/htdocs", "nutzer"}) {
            clStrAryQuestions.append(clWizard.findChild<QLabel*>(QStringLiteral("1069"))->text() + u'|' + pclAnswer->text());
            pclAnswer->setText(QString::fromLatin1(pszAnswer));
            (pclNext->isEnabled() ? pclNext : clWizard.findChild<QPushButton*>(QStringLiteral("1")))->click();
        }
    });
    // The questions with their defaults, the line breaks of the file in place.
    ASSERT_EQ(clStrAryQuestions.size(), 4);
    EXPECT_EQ(clStrAryQuestions[0], QStringLiteral("Wie lautet die Adresse des FTP-Servers?\r\n(sein Name oder seine IP-Adresse)|"));
    EXPECT_EQ(clStrAryQuestions[1], QStringLiteral("Auf welchem Port nimmt der Server Verbindungen an?\r\n(üblich ist 21)|21"));
    EXPECT_TRUE(clStrAryQuestions[2].endsWith(QStringLiteral("|/")));
    EXPECT_TRUE(clStrAryQuestions[3].contains(QStringLiteral("Passwort"))) << clStrAryQuestions[3].toStdString();
    EXPECT_TRUE(cStrReports().isEmpty()) << cStrReports().toStdString();

    const long lNew = lScalar(QStringLiteral("SELECT ID FROM PUBLICATION WHERE Name='Eigener'"));
    ASSERT_NE(lNew, 0);
    auto pclRow = pclRecord(DBD_Publication, lNew);
    auto& clRow = static_cast<CDBPublication&>(*pclRow);
    EXPECT_EQ(clRow.m_lProtocol, 2);
    EXPECT_EQ(clRow.m_clStrServerAddress, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(clRow.m_lServerPort, 2121);
    EXPECT_EQ(clRow.m_clStrServerLocalPath, QStringLiteral("/htdocs"));
    EXPECT_EQ(clRow.m_clStrUserName, QStringLiteral("nutzer"));
    EXPECT_TRUE(clRow.cStrGetUserPassword().isEmpty());
    EXPECT_TRUE(clRow.m_fFTPPassiveMode);
    EXPECT_EQ(clRow.m_clStrDefaultDocument, QStringLiteral("default.htm"));
}

TEST_F(CUploadViewTest, FtpWizardWithoutProvidersFinishesOnItsFirstStepAndOpensTheSettings)
{
    vNotify(DBD_Presentation, 5);
    QString clStrSettingsName;
    vRunFtpWizard(*pclControl<QPushButton>("1071"), [&clStrSettingsName](QDialog& clWizard) {
        EXPECT_EQ(clWizard.findChild<QComboBox*>(QStringLiteral("1090"))->count(), 0);
        EXPECT_EQ(clWizard.windowTitle(), QStringLiteral("Neuer FTP-Publikationsort: Schritt 1 von 1"));
        clWizard.findChild<QLineEdit*>(QStringLiteral("1073"))->setText(QStringLiteral("Später"));
        vInNextDialog([&clStrSettingsName](QDialog& clSettings) {
            EXPECT_EQ(clSettings.objectName(), QStringLiteral("160"));
            clStrSettingsName = clSettings.findChild<QLineEdit*>(QStringLiteral("1073"))->text();
            clSettings.reject();
        });
        clWizard.findChild<QPushButton*>(QStringLiteral("1"))->click();
    });
    EXPECT_EQ(clStrSettingsName, QStringLiteral("Später"));
    EXPECT_EQ(lScalar(QStringLiteral("SELECT Protocol FROM PUBLICATION WHERE Name='Später'")), 2);
    EXPECT_EQ(lScalar(QStringLiteral("SELECT ServerPort FROM PUBLICATION WHERE Name='Später'")), 21);
}

TEST_F(CUploadViewTest, ChoosingALocationRenamesTheStartPageToItsDefaultDocumentAndRegeneratesIt)
{
    cStrWrite(m_clPaths.cStrGetTemplateDirectory(), QStringLiteral("seite.htm"), "<html><body>Startseite</body></html>");
    m_clDatabase.Execute(QStringLiteral("INSERT INTO TEMPLATE (ID, Name, Source) VALUES (41, 'Seite', 'seite.htm')"));
    m_clDatabase.Execute(QStringLiteral("INSERT INTO DOCUMENT (ID, TemplateId, PresentationId, Name, Source, Extension, IsStartdocument) "
                                        "VALUES (21, 41, 5, 'Start', 'start.htm', 'htm', true)"));
    lAdd(DBD_Publication, {{"Name", "Willkommen"}, {"Protocol", 1}, {"ServerLocalPath", path(QStringLiteral("W"))},
                           {"DefaultDocument", "willkommen.htm"}});
    vNotify(DBD_Presentation, 5);
    vChooseLocation(QStringLiteral("Willkommen"));
    EXPECT_TRUE(cStrReports().isEmpty()) << cStrReports().toStdString();
    EXPECT_EQ(cStrScalar(QStringLiteral("SELECT Source FROM DOCUMENT WHERE ID=21")), QStringLiteral("willkommen.htm"));
    EXPECT_TRUE(readFile(QDir(m_clStrOutput).filePath(QStringLiteral("willkommen.htm"))).contains("Startseite"));
    EXPECT_FALSE(QFileInfo::exists(QDir(m_clStrOutput).filePath(QStringLiteral("start.htm"))));
    EXPECT_EQ(pclFiles()->findItems(QStringLiteral("willkommen.htm"), Qt::MatchExactly).size(), 1);
    // The renamed page is new to the location: the list marks it.
    ASSERT_EQ(pclFiles()->findItems(QStringLiteral("willkommen.htm"), Qt::MatchExactly).size(), 1);
    EXPECT_TRUE(pclFiles()->findItems(QStringLiteral("willkommen.htm"), Qt::MatchExactly).value(0)->isSelected());
}

TEST_F(CUploadViewTest, TheLocationDialogsNameFieldTakesOnlyNameCharactersOnPaleCyan)
{
    m_clDatabase.Execute(QStringLiteral("INSERT INTO CODING (Name, IsReadOnly) VALUES ('Zähler', false)"));
    vNotify(DBD_Presentation, 5);
    QStringList clStrAryChecked;
    // Types a slash between two letters into the name field and cancels.
    const auto vCheckNameField = [&clStrAryChecked](QDialog& clDialog) {
        auto* pclName = clDialog.findChild<QLineEdit*>(QStringLiteral("1073"));
        ASSERT_NE(pclName, nullptr) << clDialog.objectName().toStdString();
        pclName->clear();
        QTest::keyClicks(pclName, QStringLiteral("a/b"));
        const QColor clBack = clDialog.grab().toImage().pixelColor(pclName->mapTo(&clDialog, QPoint(4, 4)));
        clStrAryChecked.append(QStringLiteral("%1 %2 %3").arg(clDialog.objectName(), pclName->text(), clBack.name()));
        clDialog.reject();
    };
    for (const char* pszKind : {"1203", "1204"}) {
        vInNextDialog([&](QDialog& clKind) {
            vInNextDialog(vCheckNameField);
            clKind.findChild<QPushButton*>(QString::fromLatin1(pszKind))->click();
        });
        pclControl<QPushButton>("1071")->click();
    }
    vRunFtpWizard(*pclControl<QPushButton>("1071"), vCheckNameField);
    vChooseLocation(QStringLiteral("Ordner"));
    ASSERT_TRUE(fEnabledSoon("1064"));
    vInNextDialog(vCheckNameField);
    pclControl<QPushButton>("1064")->click();

    EXPECT_EQ(clStrAryChecked, (QStringList{"168 ab #d0ffff", "169 ab #d0ffff", "162 ab #d0ffff", "160 ab #d0ffff"}));
    EXPECT_EQ(cStrScalar(QStringLiteral("SELECT Name FROM PUBLICATION WHERE ID = %1").arg(m_lTarget)), QStringLiteral("Ordner"));
}

TEST_F(CUploadViewTest, TheTransferDialogLogsIntoTheProtocolWindow)
{
    // Enough files for a protocol beyond the window's bound; the first one cannot be copied
    // (a folder of its name is in the way), so the run stops to ask while the protocol is short.
    for (int i = 0; i < 150; ++i)
        cStrWrite(m_clStrOutput, QStringLiteral("seite-%1-%2.htm").arg(QString(200, u'x'), QString::number(i).rightJustified(3, u'0')), "s");
    cStrWrite(m_clStrOutput, QStringLiteral("aaa.htm"), "a");
    QDir().mkpath(path(QStringLiteral("Ziel/aaa.htm")));
    vNotify(DBD_Presentation, 5);
    vChooseLocation(QStringLiteral("Ordner"));
    pclControl<QPushButton>("1066")->click();
    ASSERT_TRUE(fEnabledSoon("1037"));

    QString clStrShown;
    bool fAsked = false;
    int iCaretAfter = -1;
    int iScrolledAfter = -1;
    vInNextDialog([&](QDialog& clDialog) {
        auto* pclProtocol = clDialog.findChild<QPlainTextEdit*>(QStringLiteral("1072"));
        ASSERT_TRUE(pclProtocol);
        // At the question the user goes up to the protocol's first line, then answers "Ok".
        QTimer clQuestion;
        QObject::connect(&clQuestion, &QTimer::timeout, [&] {
            auto* pclError = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!pclError || pclError->objectName() != QStringLiteral("170"))
                return;
            clQuestion.stop();
            fAsked = true;
            QTest::keyClick(pclProtocol, Qt::Key_Home, Qt::ControlModifier);
            pclError->findChild<QPushButton*>(QStringLiteral("1"))->click();
        });
        clQuestion.start(10);
        auto* pclButton = clDialog.findChild<QPushButton*>(QStringLiteral("2"));
        ASSERT_TRUE(fWaitFor([pclButton] { return pclButton->text() == QStringLiteral("&Beenden"); }));
        clStrShown = pclProtocol->toPlainText();
        iCaretAfter = pclProtocol->textCursor().position();
        iScrolledAfter = pclProtocol->verticalScrollBar()->value();
        pclButton->click();
    });
    pclControl<QPushButton>("1037")->click();
    ASSERT_TRUE(fAsked);
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("Ziel/seite-%1-149.htm").arg(QString(200, u'x')))));
    // The window holds the end of the protocol, within its bound, and stayed where the user went.
    EXPECT_TRUE(clStrShown.endsWith(QStringLiteral("\n152 Datei(en) übertragen\n0 Datei(en) gelöscht\n"
                                                   "1 Datei(en) wurde(n) nicht übertragen\nÜbertragung beendet\n")))
        << clStrShown.right(300).toStdString();
    EXPECT_LE(clStrShown.size() + clStrShown.count(u'\n'), 32767);
    EXPECT_FALSE(clStrShown.contains(QStringLiteral("Kopiere Datei \"aaa.htm\"")));
    EXPECT_EQ(iCaretAfter, 0);
    EXPECT_EQ(iScrolledAfter, 0);
}
