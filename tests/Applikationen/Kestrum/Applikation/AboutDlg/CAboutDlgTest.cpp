/*
 * Tests the About dialog, the module list it opens and the version text in its title line, using a
 * temporary installation together with the libraries really loaded into the test process. The
 * fixture creates the folders, points the path handler at them and looks up the loaded Kestrum.so,
 * which two tests then link into the temporary tree. Widgets are found by their numeric object
 * names and operated with simulated mouse clicks. Modal dialogs need their handler registered
 * before the call or click that opens them.
 */
#include "Applikationen/Kestrum/Applikation/AboutDlg/AboutDlgRegistration.h"
#include "Applikationen/Kestrum/Applikation/AboutDlg/CAboutDlg.h"
#include "Applikationen/Kestrum/Applikation/AboutDlg/CModuleEnumerator.h"
#include "Applikationen/Kestrum/Applikation/AboutDlg/CModuleListDlg.h"
#include "Applikationen/Kestrum/Applikation/MenuHandler/CMenuDialogs.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "BasicTools/CFileVersionInfo.h"
#include "BasicTools/CKestrumPathHandler.h"
#include "BasicTools/CScriptedInteraction.h"
#include "support/NextModalDialog.h"
#include "support/TempDirFixture.h"
#include "support/RowClick.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <sqlite3.h>

namespace {

class CAboutDlgTest : public TempDirFixture {
protected:
    void SetUp() override
    {
        // The base class goes first, because path() below relies on its temporary folder.
        TempDirFixture::SetUp();
        // An installation of our own: the container's folder marks its root.
        for (const char* pszFolder : {"Container", "SharedDll", "Applikationen/Manager"})
            QDir().mkpath(path(QString::fromLatin1(pszFolder)));
        // Only the path matters here; the file itself is written by the one test that needs it.
        m_clPaths.vSetModulePath(path(QStringLiteral("Container/Pellmoor")));
        m_clInterface.m_pclPathHandler = &m_clPaths;
        QStringList aclStrModules;
        // Searches the loaded modules for the library's real path. The slash in the suffix keeps
        // out names that merely end in Kestrum.so. Without a match the member stays empty, which
        // the tests that need it assert first.
        CModuleEnumerator().fGetProcessModules(0, aclStrModules);
        for (const QString& clStrModule : std::as_const(aclStrModules))
            if (clStrModule.endsWith(QLatin1String("/Kestrum.so")))
                m_clStrKestrum = clStrModule;
    }

    QTreeWidget* pclList(QDialog& clDialog) { return clDialog.findChild<QTreeWidget*>(QStringLiteral("1064")); }
    // The rows with the name: their column "Geladen".
    static QStringList aclStrLoadedColumn(QTreeWidget* pclRows, const QString& clStrName)
    {
        // Returns one entry per matching row, so comparing with a one-element list checks the
        // value and also that the file is listed just once. An empty list means the file is not
        // shown.
        QStringList aclStrLoaded;
        for (int i = 0; i < pclRows->topLevelItemCount(); ++i)
            if (pclRows->topLevelItem(i)->text(0) == clStrName)
                aclStrLoaded.append(pclRows->topLevelItem(i)->text(1));
        return aclStrLoaded;
    }
    static void vClickRow(QTreeWidget* pclRows, int iRow, Qt::KeyboardModifiers eKeys)
    {
        // Item views receive their mouse events on the viewport, so the click is sent there and
        // not to the tree widget.
        QTest::mouseClick(pclRows->viewport(), Qt::LeftButton, eKeys, clRowClickPoint(pclRows, pclRows->topLevelItem(iRow)));
    }

    CScriptedInteraction m_clInteraction;
    // Declared before the interface that holds a pointer to it, so it is destroyed after it.
    CKestrumPathHandler m_clPaths;
    CApplikationInterface m_clInterface;
    QString m_clStrKestrum;
};

} // namespace

// Commas, with or without blanks, come out as a dot: "1, 0, 2, 3" gives "1.0". A version of only
// two numbers keeps just the first, so "2.0" gives "2", and an empty text stays empty.
TEST_F(CAboutDlgTest, TheTitleTakesTheFirstTwoNumbersOfTheProductVersion)
{
    struct Case {
        const char* pszVersion;
        const char* pszTitle;
    } const aclCases[] = {{"2.0.0.0", "2.0"}, {"1, 0, 2, 3", "1.0"}, {"3,1,4,1", "3.1"}, {"2.0", "2"}, {"", ""}};
    for (const Case& clCase : aclCases)
        EXPECT_EQ(CAboutDlg::cStrTitleVersion(QString::fromLatin1(clCase.pszVersion)), clCase.pszTitle) << clCase.pszVersion;
}

TEST_F(CAboutDlgTest, TheAboutCommandShowsTheApplicationLibrarysVersion)
{
    ASSERT_FALSE(m_clStrKestrum.isEmpty());
    // The link puts the loaded library where the installation keeps its applications, so the
    // dialog's texts can be compared with the version data read from the original path.
    ASSERT_TRUE(QFile::link(m_clStrKestrum, path(QStringLiteral("Applikationen/Kestrum.so"))));
    CFileVersionInfo clVersion;
    ASSERT_TRUE(clVersion.fRead(m_clStrKestrum));
    vRegisterAboutDlg();
    // The handler is set up before fnAboutDlg is called, because the modal call returns only once
    // the dialog is closed. Its last click, on button 1, closes it.
    vInNextDialog([&](QDialog& clDialog) {
        EXPECT_EQ(clDialog.windowTitle(), "BORVANE Telluvo!");
        // The expected text is built from the library's own version data, so the test need not
        // change with a new version.
        EXPECT_EQ(clDialog.findChild<QLabel*>(QStringLiteral("1078"))->text(),
                  clVersion.cStrGetProductName() + QLatin1Char(' ') + CAboutDlg::cStrTitleVersion(clVersion.cStrGetProductVersion()));
        EXPECT_EQ(clDialog.findChild<QLabel*>(QStringLiteral("1084"))->text(), clVersion.cStrGetLegalCopyright());
        EXPECT_EQ(clDialog.findChild<QLabel*>(QStringLiteral("1074"))->text(),
                  QStringLiteral("Für die Datenbankanbindung wird SQLite %1 verwendet.").arg(QLatin1String(sqlite3_libversion())));
        // Nested for the same reason: the click on 40523 opens the module list modally, and its
        // handler has to be waiting by then.
        vInNextDialog([](QDialog& clList) {
            EXPECT_EQ(clList.windowTitle(), "BORVANE Telluvo! - Module");
            QTest::mouseClick(clList.findChild<QPushButton*>(QStringLiteral("1")), Qt::LeftButton);
        });
        QTest::mouseClick(clDialog.findChild<QPushButton*>(QStringLiteral("40523")), Qt::LeftButton);
        QTest::mouseClick(clDialog.findChild<QPushButton*>(QStringLiteral("1")), Qt::LeftButton);
    });
    CMenuDialogs::instance().fnAboutDlg(&m_clInterface, nullptr, nullptr);
    EXPECT_TRUE(m_clInteraction.m_aclReports.isEmpty());
    // The dialog table is shared by the whole process, so the entry is cleared for the tests that
    // follow. The assertions that can leave the test early all stand before the registration.
    CMenuDialogs::instance().fnAboutDlg = nullptr;
}

TEST_F(CAboutDlgTest, TheModuleListShowsLoadedAndInstalledFilesOnce)
{
    ASSERT_FALSE(m_clStrKestrum.isEmpty());
    // The loaded library under another path in the shared folder is the same file.
    ASSERT_TRUE(QFile::link(m_clStrKestrum, path(QStringLiteral("SharedDll/Kestrum.so"))));
    // The text is 13 characters long, which is the size expected in column 3 below.
    writeFile(QStringLiteral("SharedDll/Fremd.so"), "nicht geladen");
    writeFile(QStringLiteral("Applikationen/Manager/Verwalter.so"), "nicht geladen");
    writeFile(QStringLiteral("Applikationen/Manager/Liesmich.txt"), "keine Bibliothek");
    const QString clStrProgram = writeFile(QStringLiteral("Container/Pellmoor"), "#!/bin/sh\n");
    // The program has no .so ending; it gets the execute permission, which Pellmoor.ini beside it
    // is not given, and only the program is expected in the list.
    QFile::setPermissions(clStrProgram, QFile::permissions(clStrProgram) | QFileDevice::ExeOwner);
    writeFile(QStringLiteral("Container/Pellmoor.ini"), "keine Bibliothek");

    CModuleListDlg clDialog(nullptr, &m_clInterface);
    clDialog.show();
    QTreeWidget* pclRows = pclList(clDialog);
    // A single "ja" shows that the link in SharedDll did not add a second row with "nein".
    EXPECT_EQ(aclStrLoadedColumn(pclRows, QStringLiteral("Kestrum.so")), QStringList{"ja"});
    EXPECT_EQ(aclStrLoadedColumn(pclRows, QStringLiteral("Fremd.so")), QStringList{"nein"});
    EXPECT_EQ(aclStrLoadedColumn(pclRows, QStringLiteral("Verwalter.so")), QStringList{"nein"});
    EXPECT_EQ(aclStrLoadedColumn(pclRows, QStringLiteral("Pellmoor")), QStringList{"nein"});
    EXPECT_TRUE(aclStrLoadedColumn(pclRows, QStringLiteral("Liesmich.txt")).isEmpty());
    EXPECT_TRUE(aclStrLoadedColumn(pclRows, QStringLiteral("Pellmoor.ini")).isEmpty());
    // Rows are looked up by name, so the test does not depend on their order. The checks above
    // already ensure that both names occur, so neither block is skipped unnoticed.
    for (int i = 0; i < pclRows->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* pclRow = pclRows->topLevelItem(i);
        if (pclRow->text(0) == QLatin1String("Fremd.so")) {
            EXPECT_EQ(pclRow->text(3), "13");
            EXPECT_EQ(pclRow->text(8), path(QStringLiteral("SharedDll")));
            // A plain text file carries no version data, so its version column stays empty.
            EXPECT_EQ(pclRow->text(2), QString());
        }
        if (pclRow->text(0) == QLatin1String("Kestrum.so")) {
            EXPECT_EQ(pclRow->text(6), "Borvane Telluvo!");
        }
    }
}

TEST_F(CAboutDlgTest, KopierenPutsTheTitlesAndTheSelectedRowsOnTheClipboard)
{
    CModuleListDlg clDialog(nullptr, &m_clInterface);
    clDialog.show();
    QTreeWidget* pclRows = pclList(clDialog);
    auto* pclCopy = clDialog.findChild<QPushButton*>(QStringLiteral("1066"));
    // Rows 0 and 2 are selected below, leaving row 1 out between them, which takes at least three
    // rows.
    ASSERT_GE(pclRows->topLevelItemCount(), 3);
    EXPECT_FALSE(pclCopy->isEnabled());
    vClickRow(pclRows, 0, Qt::NoModifier);
    vClickRow(pclRows, 2, Qt::ControlModifier);
    ASSERT_TRUE(pclCopy->isEnabled());
    QTest::mouseClick(pclCopy, Qt::LeftButton);

    // Builds the expected line for a row, or for the captions when iRow is -1. Every column is
    // followed by a tab, the last one too, and the line ends with CR LF.
    const auto cStrLine = [pclRows](int iRow) {
        QString clStrLine;
        for (int iColumn = 0; iColumn < pclRows->columnCount(); ++iColumn)
            clStrLine += (iRow < 0 ? pclRows->headerItem() : pclRows->topLevelItem(iRow))->text(iColumn) + QLatin1Char('\t');
        return clStrLine + QStringLiteral("\r\n");
    };
    EXPECT_EQ(QApplication::clipboard()->text(), cStrLine(-1) + cStrLine(0) + cStrLine(2));
    // The comparison above takes the captions from the widget itself; this one fixes their wording
    // and order. They are nine, so the indexes run from 0 to 8, with the size at 3 and the folder
    // at 8.
    EXPECT_TRUE(QApplication::clipboard()->text().startsWith(
        QStringLiteral("Modulname\tGeladen\tModulversion\tModulgröße (Byte)\tLetzte Änderung\tModulbeschreibung\tProduktname\t"
                       "Produktversion\tModulpfad\t\r\n")));

    // A click with Ctrl on a selected row deselects it, so after both clicks nothing is selected
    // and copying must be disabled again.
    vClickRow(pclRows, 0, Qt::ControlModifier);
    vClickRow(pclRows, 2, Qt::ControlModifier);
    EXPECT_FALSE(pclCopy->isEnabled());
}

TEST_F(CAboutDlgTest, EveryColumnShowsItsCaptionAndItsTextsWhole)
{
    CModuleListDlg clDialog(nullptr, &m_clInterface);
    clDialog.show();
    QTreeWidget* pclRows = pclList(clDialog);
    // Measured with the tree's own font, since widths in another font would say nothing about the
    // rows.
    const QFontMetrics clMetrics(pclRows->font());
    for (int iColumn = 0; iColumn < pclRows->columnCount(); ++iColumn) {
        // The header draws its caption with margins and the sort arrow.
        EXPECT_GE(pclRows->columnWidth(iColumn), pclRows->header()->sectionSizeHint(iColumn)) << iColumn;
        // The column must be strictly wider than the text, as a cell needs some room around it.
        // Column and row are printed on failure, and the loop goes on to report every cell that is
        // too narrow.
        for (int iRow = 0; iRow < pclRows->topLevelItemCount(); ++iRow)
            EXPECT_GT(pclRows->columnWidth(iColumn), clMetrics.horizontalAdvance(pclRows->topLevelItem(iRow)->text(iColumn)))
                << iColumn << " " << iRow;
    }
}
