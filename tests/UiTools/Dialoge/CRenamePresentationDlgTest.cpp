// "Präsentation umbenennen" through its request: the info line says why OK
// is held back while the name is empty, blank or another presentation's, a
// change of case of the own name stays possible, OK answers the typed texts
// and Cancel leaves them; through the record, OK stores the new name with
// its output folder and Cancel stores nothing.
#include "UiTools/Dialoge/CRenamePresentationDlg.h"
#include "UiTools/Dialoge/CKestrumNameEdit.h"

#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/DBPresentation/CDBPresentation.h"
#include "Applikationen/Kestrum/Datenbank/DBServices/CDBRecordServices.h"
#include "BasicTools/CKestrumPathHandler.h"
#include "Platform/System/MessageBoxTypes.h"
#include "UiTools/CWindowInteraction.h"

#include "Resource/ResourceDialogFixture.h"
#include "support/TypeText.h"

#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

// Runs the same typing twice through the interaction, first ended by Cancel and then by OK, and
// compares what the request holds afterwards.
TEST(CRenamePresentationDlg, TheInfoLineHoldsOkBackAndOkAnswersTheTexts)
{
    CWindowInteraction clWindows;
    // CInteraction::instance() is to answer this object, so that the request opens the real
    // dialog. It is a local, so the previous one has to be put back before the test returns.
    CInteraction* pclPrevious = CInteraction::pclInstall(&clWindows);
    CApplikationInterface clInterface;
    QLabel clInfoLine;
    // An old text is in the line beforehand, so the first case shows that the dialog replaces it.
    clInfoLine.setText(QStringLiteral("alt"));
    clInterface.m_pclInfoLine = &clInfoLine;
    struct SNameCase {
        QString clStrName;
        bool fOk;
        QString clStrInfo;
    };
    const QString clStrTaken = QStringLiteral("Der von Ihnen eingegebene Präsentationsname wird bereits verwendet. Bitte wählen Sie einen "
                                              "anderen Namen.");
    // The names are compared without regard to case: "ARCHIV" collides with "Archiv", while "shop"
    // differs from the own name only in case and passes. The last entry has to be a valid one,
    // because its text is still in the field when OK is clicked and is the name expected in the
    // answer.
    const SNameCase aclCases[] = {
        {QString(), false, QStringLiteral("Geben Sie einen Namen für die Präsentation an.")},
        {QStringLiteral("   "), false, QStringLiteral("Geben Sie einen Namen für die Präsentation an.")},
        {QStringLiteral("ARCHIV"), false, clStrTaken},
        {QStringLiteral("Übersicht"), true, QString()},
        {QStringLiteral("shop"), true, QString()},
        {QStringLiteral("Shop"), true, QString()},
        {QStringLiteral("Straßen"), true, QString()},
    };
    for (const bool fConfirm : {false, true}) {
        // Filled inside the callback and checked after the dialog has closed, so they are declared
        // out here.
        QStringList clStrAryInfos;
        QList<bool> afOk;
        QString clStrCaption;
        // Has to be set up before the request, since fRenamePresentation returns only when the
        // dialog is closed. The callback holds references to the locals of this pass, which live
        // until then.
        vInNextModalWindow([&](QWidget& clDialog) {
            clStrCaption = clDialog.windowTitle();
            auto* pclName = clDialog.findChild<CKestrumNameEdit*>("1017");
            for (const SNameCase& clCase : aclCases) {
                pclName->selectAll();
                // Typing alone would replace the selection, but the empty case types nothing;
                // without Delete the former name would stay.
                QTest::keyClick(pclName, Qt::Key_Delete);
                vTypeText(pclName, clCase.clStrName);
                // Text and button are sampled after each name, one entry per case in the order of
                // aclCases.
                clStrAryInfos << clInfoLine.text();
                afOk << clDialog.findChild<QPushButton*>("1")->isEnabled();
            }
            auto* pclDescription = clDialog.findChild<QPlainTextEdit*>("1018");
            pclDescription->setFocus();
            // Puts the cursor behind the given "Waren", so the typing appends to it.
            QTest::keyClick(pclDescription, Qt::Key_End, Qt::ControlModifier);
            vTypeText(pclDescription, QStringLiteral(" für Läden"));
            // Return makes a line break in the description and does not press OK; the answer
            // carries it as CR LF.
            QTest::keyClick(pclDescription, Qt::Key_Return);
            vTypeText(pclDescription, QStringLiteral("Öffnungszeiten"));
            QTest::mouseClick(clDialog.findChild<QPushButton*>(fConfirm ? "1" : "2"), Qt::LeftButton);
        });
        // Built anew in each pass, so the OK pass does not start from values of the Cancel pass.
        // The list of names contains the own name too, which the dialog therefore has to leave out
        // of the comparison.
        CInteraction::CPresentationRename clRename;
        clRename.clStrName = QStringLiteral("Shop");
        clRename.clStrDescription = QStringLiteral("Waren");
        clRename.clStrAryNames = {QStringLiteral("Archiv"), QStringLiteral("Shop")};
        clRename.pclApplicationInterface = &clInterface;
        EXPECT_EQ(CInteraction::instance().fRenamePresentation(clRename, nullptr), fConfirm);
        EXPECT_EQ(clStrCaption, QStringLiteral("Präsentation umbenennen"));
        for (size_t i = 0; i < std::size(aclCases); ++i) {
            // value() answers an empty text for an absent entry, and false in the line below. Had
            // the callback not run, the first case would fail here instead of reading past the
            // end.
            EXPECT_EQ(clStrAryInfos.value(int(i)), aclCases[i].clStrInfo) << aclCases[i].clStrName.toStdString();
            EXPECT_EQ(afOk.value(int(i)), aclCases[i].fOk) << aclCases[i].clStrName.toStdString();
        }
        EXPECT_EQ(clRename.clStrName, fConfirm ? QStringLiteral("Straßen") : QStringLiteral("Shop"));
        EXPECT_EQ(clRename.clStrDescription, fConfirm ? QStringLiteral("Waren für Läden\r\nÖffnungszeiten") : QStringLiteral("Waren"));
        EXPECT_TRUE(clInfoLine.text().isEmpty()) << "the dialog leaves the info line clear";
    }
    CInteraction::pclInstall(pclPrevious);
}

// The limit is 255 characters of the answered text, in which a line break takes two, though the
// edit field holds it as one.
TEST(CRenamePresentationDlg, TheDescriptionTakesNoMoreThanItsColumnHolds)
{
    CInteraction::CPresentationRename clRename;
    clRename.clStrName = QStringLiteral("Shop");
    // 248 letters, CR LF and one b make 251, which leaves room for four. Of "ärgerlich" only
    // "ärge" fits.
    clRename.clStrDescription = QString(248, u'a') + QStringLiteral("\r\nb");
    CRenamePresentationDlg clDialog(clRename);
    clDialog.show();
    auto* pclDescription = clDialog.findChild<QPlainTextEdit*>("1018");
    pclDescription->setFocus();
    QTest::keyClick(pclDescription, Qt::Key_End, Qt::ControlModifier);
    vTypeText(pclDescription, QStringLiteral("ärgerlich"));
    EXPECT_EQ(clDialog.cStrGetDescription(), QString(248, u'a') + QStringLiteral("\r\nbärge")) << "a line break counts two";
    // The limit has to hold for typing at the front too: a full text must not push out its last
    // character to make room for the x.
    QTest::keyClick(pclDescription, Qt::Key_Home, Qt::ControlModifier);
    vTypeText(pclDescription, QStringLiteral("x"));
    EXPECT_EQ(clDialog.cStrGetDescription().size(), 255);
    EXPECT_TRUE(clDialog.cStrGetDescription().startsWith(u'a')) << "the refused key changes nothing";
}

namespace {

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class CRenamePresentationThroughRecord : public ResourceDialogFixture {};

} // namespace

// Here the record starts the dialog itself, so row and folder are checked together.
TEST_F(CRenamePresentationThroughRecord, OkStoresTheNameAndMovesTheFolderCancelStoresNothing)
{
    m_clDatabase.Execute(QStringLiteral("INSERT INTO PRESENTATION (Name, Destination) VALUES ('Shop', 'Shop')"));
    const long lId = lScalar(QStringLiteral("SELECT MAX(ID) FROM PRESENTATION"));
    CDBPresentation clPresentations(&m_clDatabase);
    clPresentations.vInit(&m_clDatabase, &m_clInterface);
    const QString clStrDocuments = CDBRecordServices::pcGetKPH()->cStrGetDocumentDirectory();
    // vRemoveFolders deletes recursively below this directory. With an empty path it would work on
    // /Shop at the root of the file system, so the test stops first.
    ASSERT_FALSE(clStrDocuments.isEmpty());
    // Clears the old and the new folder, before the test because of leftovers from an earlier run
    // and after it to leave none.
    const auto vRemoveFolders = [&] {
        for (const char* pszFolder : {"Shop", "Schuhlaeden"})
            QDir(clStrDocuments + u'/' + QString::fromLatin1(pszFolder)).removeRecursively();
    };
    vRemoveFolders();
    // The folder named in Destination must exist, so that there is something to move.
    ASSERT_TRUE(QDir().mkpath(clStrDocuments + QStringLiteral("/Shop")));
    const QString clStrRow = QStringLiteral(" FROM PRESENTATION WHERE ID = %1").arg(lId);
    // Cancel comes first because it needs the original row and folder; the OK pass changes both.
    for (const bool fConfirm : {false, true}) {
        vInNextModalWindow([&](QWidget& clDialog) {
            auto* pclName = clDialog.findChild<CKestrumNameEdit*>("1017");
            pclName->selectAll();
            vTypeText(pclName, QStringLiteral("Schuhläden"));
            vTypeText(clDialog.findChild<QPlainTextEdit*>("1018"), QStringLiteral("Größen für Füße"));
            QTest::mouseClick(clDialog.findChild<QPushButton*>(fConfirm ? "1" : "2"), Qt::LeftButton);
        });
        // Returns once the callback has closed the dialog; what follows reads the row from the
        // database, not from the record.
        clPresentations.vChange(lId, nullptr);
        EXPECT_EQ(cStrText(QStringLiteral("SELECT Name") + clStrRow), fConfirm ? QStringLiteral("Schuhläden") : QStringLiteral("Shop"));
        EXPECT_EQ(cStrText(QStringLiteral("SELECT Description") + clStrRow), fConfirm ? QStringLiteral("Größen für Füße") : QString());
        const QString clStrDestination = cStrText(QStringLiteral("SELECT Destination") + clStrRow);
        // The folder name is derived from the new name with the umlaut written out: "Schuhläden"
        // gives Schuhlaeden.
        EXPECT_EQ(clStrDestination, fConfirm ? QStringLiteral("Schuhlaeden") : QStringLiteral("Shop"));
        EXPECT_TRUE(QDir(clStrDocuments + u'/' + clStrDestination).exists());
        // After OK the old folder must be gone, which tells a move from a copy.
        EXPECT_EQ(QDir(clStrDocuments + QStringLiteral("/Shop")).exists(), !fConfirm);
    }
    vRemoveFolders();
}
