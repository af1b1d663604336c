// The name edit's rule while typing, and the group-name dialog on a real
// project database through the window interaction: the message line while
// the name is missing or taken, OK and Cancel, and a template's group with
// a new group made from the dialog.
#include "UiTools/Dialoge/CGroupNameDlg.h"
#include "UiTools/Dialoge/CKestrumNameEdit.h"

#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"
#include "Applikationen/Kestrum/Datenbank/DB/CProjectDatabase.h"
#include "Controls/Tintkit/TintkitColors.h"
#include "Platform/Dao/CDaoDatabase.h"
#include "Platform/Dao/CDaoWorkspace.h"
#include "Platform/System/MessageBoxTypes.h"
#include "UiTools/CWindowInteraction.h"

#include "support/TempDirFixture.h"
#include "support/NextModalDialog.h"
#include "support/TypeText.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

// Types and pastes into a single name edit, then drives the group-name and template-name dialogs
// over a database opened in the test's temporary folder. The dialog calls return only after the
// dialog closes, so a test queues its step with vInNextDialog before making the call. The step
// works the open dialog, stores what it sees in local variables and has to close the dialog
// itself. The checks follow the call, on those variables and on the strings and ids passed by
// reference.
TEST(CKestrumNameEdit, RefusedEditsKeepTextAndCaret)
{
    // One edit: the text and caret it starts from, what is typed key by key or pasted in one go,
    // and the text expected afterwards.
    struct SNameEditCase {
        const char* pszStart;
        int iCaret;
        QString clStrTyped;
        bool fPaste;
        QString clStrResult;
    };
    // A slash is refused; a blank, umlauts, a hyphen, digits and parentheses pass. At the limit of
    // 50 characters typing and pasting differ: 60 pasted characters are refused as a whole and
    // leave the edit empty, while of 51 typed ones the first 50 stay.
    const SNameEditCase aclCases[] = {
        {"Index", 2, QStringLiteral("/"), false, QStringLiteral("Index")},
        {"Index", 5, QStringLiteral(" Straße-1"), false, QStringLiteral("Index Straße-1")},
        {"", 0, QString(60, u'a'), true, QString()},
        {"", 0, QStringLiteral("Über (alt)"), true, QStringLiteral("Über (alt)")},
        {"", 0, QString(51, u'b'), false, QString(50, u'b')},
    };
    for (const SNameEditCase& clCase : aclCases) {
        CKestrumNameEdit clEdit;
        clEdit.show();
        clEdit.setFocus();
        clEdit.vSetAcceptedText(QString::fromUtf8(clCase.pszStart));
        // The caret can stand at 2 or 5 only once the text is there, so the text is set first.
        clEdit.setCursorPosition(clCase.iCaret);
        if (clCase.fPaste) {
            QApplication::clipboard()->setText(clCase.clStrTyped);
            clEdit.paste();
        } else {
            vTypeText(&clEdit, clCase.clStrTyped);
        }
        EXPECT_EQ(clEdit.text(), clCase.clStrResult) << clCase.pszStart << " + " << clCase.clStrTyped.toStdString();
        // Holds for the slash typed at caret 2 and for the refused paste into the empty edit;
        // where text was accepted the caret may move.
        if (clEdit.text() == QString::fromUtf8(clCase.pszStart)) {
            EXPECT_EQ(clEdit.cursorPosition(), clCase.iCaret) << "a refused key leaves the caret";
        }
    }
    // Asked of an edit that was never shown and has no parent, so the colour is the edit's own and
    // comes from no dialog.
    EXPECT_EQ(CKestrumNameEdit().palette().color(QPalette::Base), QColor(0xD0, 0xFF, 0xFF));
}

namespace {

// Gives a test its own project database and makes the real windows answer CInteraction while it
// runs.
class CGroupNameDlgTest : public TempDirFixture {
protected:
    void SetUp() override
    {
        CProjectDatabase::vOpen(m_clDatabase, path(QStringLiteral("Kestrum.mdb")));
        // The install hands back the interaction that was in place, which TearDown needs to
        // restore it.
        m_pclPrevious = CInteraction::pclInstall(&m_clWindows);
    }
    void TearDown() override
    {
        // m_clWindows is destroyed with the fixture, so it must not stay installed beyond the
        // test.
        CInteraction::pclInstall(m_pclPrevious);
        m_clDatabase.Close();
    }

    // Writes one record with the given name straight to the table, without a dialog, and returns
    // its id.
    long lAddNamed(En_DbDataType eTable, const QString& clStrName)
    {
        std::unique_ptr<CDB> pclTable = CDB::GetInstanceFromId(eTable, &m_clDatabase, nullptr);
        pclTable->Open(dbOpenDynaset);
        pclTable->AddNew();
        pclTable->SetFieldValue(QStringLiteral("Name"), COleVariant(clStrName));
        pclTable->Update();
        // After AddNew and Update a DAO recordset still stands where it stood before. Without the
        // move to the last modified record, GetID would not read the new one.
        pclTable->SetBookmark(pclTable->GetLastModifiedBookmark());
        return pclTable->GetID();
    }


    // Replaces the name through key events, so the edit's rule and the dialog's message react as
    // they do for a user. The old text is deleted first; an empty name therefore just leaves the
    // edit empty.
    static void vTypeName(QDialog& clDialog, const QString& clStrName)
    {
        auto* pclName = clDialog.findChild<CKestrumNameEdit*>("1071");
        pclName->setFocus();
        pclName->selectAll();
        QTest::keyClick(pclName, Qt::Key_Delete);
        vTypeText(pclName, clStrName);
    }

    CApplikationInterface m_clInterface;
    // Declared before the database, which takes its address; members are destroyed in reverse
    // order, so the workspace outlives the database.
    CDaoWorkspace m_clWorkspace;
    CDaoDatabase m_clDatabase{&m_clWorkspace};
    CWindowInteraction m_clWindows;
    CInteraction* m_pclPrevious = nullptr;
};

} // namespace

// Types three names into one open dialog and records message and OK state after each, then opens
// the dialog again to rename a group.
TEST_F(CGroupNameDlgTest, TheMessageLineHoldsOkBackUntilTheNameIsFree)
{
    lAddNamed(DBD_DocumentGroup, QStringLiteral("Übersicht"));
    struct SMessageCase {
        QString clStrName;
        QString clStrMessage;
    };
    // The stored group is "Übersicht", so "übersicht" counts as taken although its case differs.
    // An empty message means that the line is hidden and OK is enabled.
    const SMessageCase aclCases[] = {
        {QString(), QStringLiteral("Geben Sie einen Namen für eine neue Gruppe ein.")},
        {QStringLiteral("übersicht"), QStringLiteral("Der angegebene Name ist schon vergeben.")},
        {QStringLiteral("Übersicht 2 "), QString()},
    };
    QString clStrCaption;
    QStringList clStrAryMessages;
    QList<bool> afOkEnabled;
    vInNextDialog([&](QDialog& clDialog) {
        clStrCaption = clDialog.windowTitle();
        for (const SMessageCase& clCase : aclCases) {
            vTypeName(clDialog, clCase.clStrName);
            auto* pclMessage = clDialog.findChild<QLabel*>("1208");
            // A hidden label is recorded as an empty string, whatever text it still holds.
            clStrAryMessages << (pclMessage->isVisible() ? pclMessage->text() : QString());
            afOkEnabled << clDialog.findChild<QPushButton*>("1")->isEnabled();
        }
        // The last name typed is the free one, so OK is enabled here and the click ends the
        // dialog.
        vTypeText(clDialog.findChild<QPlainTextEdit*>("1072"), QStringLiteral("Die Seiten für Größen"));
        QTest::mouseClick(clDialog.findChild<QPushButton*>("1"), Qt::LeftButton);
    });
    // Both strings go in empty and the caption is the one for a new group; the second call passes
    // a filled name and gets the caption for editing.
    QString clStrName, clStrDescription;
    EXPECT_TRUE(CInteraction::instance().fEditGroupName(DBD_DocumentGroup, clStrName, clStrDescription, nullptr,
                                                        &m_clDatabase, &m_clInterface));
    EXPECT_EQ(clStrCaption, QStringLiteral("Neue Dokumentengruppe"));
    // value() yields an empty string or false for a missing entry, so a step that never ran fails
    // the comparison instead of reading past the end.
    for (size_t i = 0; i < std::size(aclCases); ++i) {
        EXPECT_EQ(clStrAryMessages.value(int(i)), aclCases[i].clStrMessage) << i;
        EXPECT_EQ(afOkEnabled.value(int(i)), aclCases[i].clStrMessage.isEmpty()) << i;
    }
    EXPECT_EQ(clStrName, QStringLiteral("Übersicht 2")) << "without the blanks at the ends";
    EXPECT_EQ(clStrDescription, QStringLiteral("Die Seiten für Größen"));

    // A rename keeps its own name and Cancel changes nothing.
    clStrName = QStringLiteral("Übersicht");
    clStrDescription = QStringLiteral("alt");
    QString clStrRenameCaption;
    // Starts as the opposite of what is expected, so a step that never ran cannot pass.
    bool fOkForOwnName = false;
    vInNextDialog([&](QDialog& clDialog) {
        clStrRenameCaption = clDialog.windowTitle();
        // The group's own name in capitals is not taken, though the same record blocked
        // "übersicht" for a new group. Escape then has to keep the capitals out of clStrName.
        vTypeName(clDialog, QStringLiteral("ÜBERSICHT"));
        fOkForOwnName = clDialog.findChild<QPushButton*>("1")->isEnabled();
        QTest::keyClick(&clDialog, Qt::Key_Escape);
    });
    EXPECT_FALSE(CInteraction::instance().fEditGroupName(DBD_DocumentGroup, clStrName, clStrDescription, nullptr,
                                                         &m_clDatabase, &m_clInterface));
    EXPECT_EQ(clStrRenameCaption, QStringLiteral("Dokumentengruppe bearbeiten"));
    EXPECT_TRUE(fOkForOwnName);
    EXPECT_EQ(clStrName, QStringLiteral("Übersicht"));
    EXPECT_EQ(clStrDescription, QStringLiteral("alt"));
}

// Follows a template from its preselected group, through a nested dialog that makes a new group,
// to the id of that new group.
TEST_F(CGroupNameDlgTest, ATemplateChoosesItsGroupOrANewOne)
{
    // Zeta is stored before Alpha, so the order Alpha, Zeta in the list comes from sorting. Zeta
    // is also not the first entry, which shows that the id passed in selects it.
    const long lZeta = lAddNamed(DBD_TemplateGroup, QStringLiteral("Zeta"));
    lAddNamed(DBD_TemplateGroup, QStringLiteral("Alpha"));
    QStringList clStrAryGroups;
    QString clStrSelected, clStrNestedCaption;
    bool fGroupShownForGroups = true;
    vInNextDialog([&](QDialog& clDialog) {
        auto* pclGroups = clDialog.findChild<QComboBox*>("1028");
        for (int i = 0; i < pclGroups->count(); ++i)
            clStrAryGroups << pclGroups->itemText(i);
        clStrSelected = pclGroups->currentText();
        // Queued before the click on 1050, because that click returns only when the nested dialog
        // has closed.
        vInNextDialog([&](QDialog& clNested) {
            clStrNestedCaption = clNested.windowTitle();
            // The nested dialog has the group box 1028 too, but hidden, since a group belongs to
            // no other group.
            fGroupShownForGroups = clNested.findChild<QComboBox*>("1028")->isVisible();
            vTypeName(clNested, QStringLiteral("Mitte"));
            QTest::mouseClick(clNested.findChild<QPushButton*>("1"), Qt::LeftButton);
        });
        QTest::mouseClick(clDialog.findChild<QPushButton*>("1050"), Qt::LeftButton);
        // Read after the nested OK, this adds "Mitte" as the third entry and proves that the new
        // group is selected.
        clStrAryGroups << pclGroups->currentText();
        QTest::mouseClick(clDialog.findChild<QPushButton*>("1"), Qt::LeftButton);
    });
    QString clStrName = QStringLiteral("Startseite"), clStrDescription;
    long lGroupId = lZeta;
    EXPECT_TRUE(CInteraction::instance().fEditTemplateName(clStrName, clStrDescription, lGroupId, nullptr, &m_clDatabase,
                                                           &m_clInterface));
    EXPECT_EQ(clStrAryGroups, (QStringList{"Alpha", "Zeta", "Mitte"})) << "sorted, then the new group selected";
    EXPECT_EQ(clStrSelected, QStringLiteral("Zeta"));
    EXPECT_EQ(clStrNestedCaption, QStringLiteral("Neue Vorlagengruppe"));
    EXPECT_FALSE(fGroupShownForGroups);
    // The id of the new group is not known beforehand; it only has to be positive and differ from
    // Zeta's.
    EXPECT_NE(lGroupId, lZeta);
    EXPECT_GT(lGroupId, 0);
}

// Compares the marked name edit with the ordinary description edit as both are painted under the
// default colours.
TEST_F(CGroupNameDlgTest, TheNameEditIsPaleCyanInTheSchemedDialog)
{
    vSetDefaultColors();
    QColor clName;
    QColor clDescription;
    vInNextDialog([&](QDialog& clDialog) {
        // Reads painted pixels instead of the palette, so a colour scheme that paints over the
        // edit's own colour would show.
        const QImage clImage = clDialog.grab().toImage();
        // The point lies 4 pixels in from the edit's corner, to miss its border, and is mapped to
        // the dialog because the image shows the whole dialog.
        const auto clAt = [&](const char* pszId) {
            const QWidget* pclEdit = clDialog.findChild<QWidget*>(QString::fromLatin1(pszId));
            return clImage.pixelColor(pclEdit->mapTo(&clDialog, QPoint(4, 4)));
        };
        clName = clAt("1071");
        clDescription = clAt("1072");
        // Only the colours matter here, so the dialog is dismissed and the call's result is not
        // looked at.
        clDialog.reject();
    });
    QString clStrName, clStrDescription;
    CInteraction::instance().fEditGroupName(DBD_DocumentGroup, clStrName, clStrDescription, nullptr, &m_clDatabase, &m_clInterface);
    EXPECT_EQ(clName, QColor(0xD0, 0xFF, 0xFF)) << "the marked edit";
    EXPECT_EQ(clDescription, QColor(0xFF, 0xFB, 0xE7)) << "an ordinary edit";
}
