// The two small questions about resources, through their requests: the type
// correction offers the six types in order and changes nothing when closed
// without OK; the applet conflict names both resources and answers by its
// three buttons, Escape stopping the import; run by the consistency check,
// the correction stores the chosen type and Escape stores none, and a missing
// file is asked for again until a copyable file is picked, Cancel leaving the
// row as it was.
#include "UiTools/Dialoge/Resource/CAppletConflictDlg.h"
#include "UiTools/Dialoge/Resource/CFixResourceTypeDlg.h"

#include "ResourceDialogFixture.h"
#include "support/FileDialogAnswers.h"

#include "Applikationen/Kestrum/Datenbank/DBResource/CDBResource.h"
#include "Applikationen/Kestrum/Datenbank/DBServices/CDBRecordServices.h"
#include "BasicTools/CKestrumPathHandler.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

TEST(CFixResourceTypeDlg, OffersTheSixTypesAndOnlyOkChangesTheType)
{
    CWindowInteraction clWindows;
    CInteraction* pclPrevious = CInteraction::pclInstall(&clWindows);
    struct STypeCase {
        int iDownKeys;
        bool fOk;
        bool fAnswered;
        long lType;
    };
    const STypeCase aclCases[] = {{0, true, true, 1}, {3, true, true, 4}, {9, true, true, 6}, {2, false, false, 99}};
    for (const STypeCase& clCase : aclCases) {
        QStringList clStrAryTypes;
        vInNextModalWindow([&](QWidget& clDialog) {
            auto* pclTypes = clDialog.findChild<QComboBox*>("1000");
            for (int i = 0; i < pclTypes->count(); ++i)
                clStrAryTypes << pclTypes->itemText(i);
            pclTypes->setFocus();
            for (int i = 0; i < clCase.iDownKeys; ++i)
                QTest::keyClick(pclTypes, Qt::Key_Down);
            if (clCase.fOk)
                QTest::mouseClick(clDialog.findChild<QPushButton*>("1"), Qt::LeftButton);
            else
                QTest::keyClick(&clDialog, Qt::Key_Escape);
        });
        long lType = 99;
        EXPECT_EQ(CInteraction::instance().fCorrectResourceType(QStringLiteral("Ressource \"Logo\" (ID : 3)\r\n"), lType, nullptr),
                  clCase.fAnswered);
        EXPECT_EQ(lType, clCase.lType);
        EXPECT_EQ(clStrAryTypes, (QStringList{"1 - Bild (Image)", "2 - Javaprogramm (Applet)", "3 - Sonstiges",
                                              "4 - Audio-/Video (Sound/Movie)", "5 - Bibliothek (JS, VB, CSS)",
                                              "6 - Textbasierte Ressource"}));
    }
    CInteraction::pclInstall(pclPrevious);
}

TEST(CAppletConflictDlg, EachButtonGivesItsAnswerAndEscapeStopsTheImport)
{
    CWindowInteraction clWindows;
    CInteraction* pclPrevious = CInteraction::pclInstall(&clWindows);
    using AC = CInteraction::AppletConflict;
    struct SConflictCase {
        const char* pszButton;   // null: Escape
        AC eAnswer;
    };
    const SConflictCase aclCases[] = {{"3", AC::Overwrite}, {"1", AC::DoNotImport}, {"2", AC::Abort}, {nullptr, AC::Abort}};
    for (const SConflictCase& clCase : aclCases) {
        QString clStrText, clStrCaption;
        vInNextModalWindow([&](QWidget& clDialog) {
            clStrCaption = clDialog.windowTitle();
            clStrText = clDialog.findChild<QPlainTextEdit*>("1023")->toPlainText();
            if (clCase.pszButton)
                QTest::mouseClick(clDialog.findChild<QPushButton*>(clCase.pszButton), Qt::LeftButton);
            else
                QTest::keyClick(&clDialog, Qt::Key_Escape);
        });
        EXPECT_EQ(CInteraction::instance().eDecideAppletConflict(QStringLiteral("Uhr (neu) 100%1"), QStringLiteral("uhr.class"),
                                                                 QStringLiteral("Uhr"), QStringLiteral("Uhr.class")),
                  clCase.eAnswer)
            << (clCase.pszButton ? clCase.pszButton : "Escape");
        EXPECT_EQ(clStrCaption, QStringLiteral("Appletressourcen Konflikt"));
        EXPECT_TRUE(clStrText.startsWith(QStringLiteral("Die folgenden Ressourcen bestehen aus einer Datei gleichen Namens :\n\n"
                                                        "Zu importierende Ressource \"Uhr (neu) 100%1\" und in der Datenbank erfasste "
                                                        "Ressource \"Uhr\"\nmit der Datei :\nUhr.class\n\nDa Applets")))
            << clStrText.toStdString();
    }
    EXPECT_TRUE(CAppletConflictDlg::cStrExplanation(QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("b.class"))
                    .endsWith(QStringLiteral("\"Import abbrechen\"\r\num den Import abzubrechen\r\n")));
    CInteraction::pclInstall(pclPrevious);
}

namespace {

class CFixResourceTypeThroughCheck : public ResourceDialogFixture {};

} // namespace

TEST_F(CFixResourceTypeThroughCheck, TheRepairStoresTheChosenTypeAndEscapeStoresNothing)
{
    const QString clStrResources = CDBRecordServices::pcGetKPH()->cStrGetResourceDirectory();
    QDir().mkpath(clStrResources);
    writeFile(QStringLiteral("karte.gif"), "GIF89a");
    QFile::remove(clStrResources + QStringLiteral("/Karte-Typ.gif"));
    QFile::copy(path(QStringLiteral("karte.gif")), clStrResources + QStringLiteral("/Karte-Typ.gif"));
    const long lId = lAddResource(QStringLiteral("Straßenkarte"), QStringLiteral("Karte-Typ.gif"), 0);
    for (const bool fConfirm : {false, true}) {
        QString clStrAsked;
        vInNextModalWindow([&](QWidget& clDialog) {
            clStrAsked = clDialog.findChild<QLabel*>()->text();
            auto* pclTypes = clDialog.findChild<QComboBox*>("1000");
            pclTypes->setFocus();
            for (int i = 0; i < 3; ++i)
                QTest::keyClick(pclTypes, Qt::Key_Down);
            if (fConfirm)
                QTest::mouseClick(clDialog.findChild<QPushButton*>("1"), Qt::LeftButton);
            else
                QTest::keyClick(&clDialog, Qt::Key_Escape);
        });
        CDBResource clResources(&m_clDatabase);
        clResources.vInit(&m_clDatabase, &m_clInterface);
        EXPECT_FALSE(clResources.CheckTableConsistency(nullptr, nullptr, false));
        EXPECT_TRUE(clStrAsked.contains(QStringLiteral("Straßenkarte"))) << clStrAsked.toStdString();
        EXPECT_EQ(lScalar(QStringLiteral("SELECT Type FROM RESOURCE WHERE ID = %1").arg(lId)), fConfirm ? long(RST_Media) : 0L);
    }
    QFile::remove(clStrResources + QStringLiteral("/Karte-Typ.gif"));
}

TEST_F(CFixResourceTypeThroughCheck, AMissingFileIsAskedForOnceAndCancelLeavesTheRow)
{
    const QString clStrResources = CDBRecordServices::pcGetKPH()->cStrGetResourceDirectory();
    QDir().mkpath(clStrResources);
    QFile::remove(clStrResources + QStringLiteral("/Fehlt.gif"));
    QFile::remove(clStrResources + QStringLiteral("/Ersatz-Karte.gif"));
    const QString clStrReplacement = writeFile(QStringLiteral("Quelle/Ersatz-Karte.gif"), "GIF89a-ersatz");
    const long lId = lAddResource(QStringLiteral("Karte"), QStringLiteral("Fehlt.gif"), RST_Image);
    for (const bool fPick : {false, true}) {
        const CFileDialogAnswers clAnswers({fPick ? clStrReplacement : QString()});
        CDBResource clResources(&m_clDatabase);
        clResources.vInit(&m_clDatabase, &m_clInterface);
        EXPECT_FALSE(clResources.CheckTableConsistency(nullptr, nullptr, false));
        EXPECT_EQ(clAnswers.clStrAryTitles(), QStringList{QStringLiteral("Wählen sie eine RessourcenDatei")}) << "asked once";
        EXPECT_EQ(cStrText(QStringLiteral("SELECT Source FROM RESOURCE WHERE ID = %1").arg(lId)),
                  fPick ? QStringLiteral("Ersatz-Karte.gif") : QStringLiteral("Fehlt.gif"));
    }
    EXPECT_EQ(readFile(clStrResources + QStringLiteral("/Ersatz-Karte.gif")), QByteArray("GIF89a-ersatz"));
    QFile::remove(clStrResources + QStringLiteral("/Ersatz-Karte.gif"));
}

TEST_F(CFixResourceTypeThroughCheck, AMissingFileIsAskedForAgainUntilAFileIsPicked)
{
    const QString clStrResources = CDBRecordServices::pcGetKPH()->cStrGetResourceDirectory();
    QDir().mkpath(clStrResources);
    QFile::remove(clStrResources + QStringLiteral("/Fehlt-auch.gif"));
    QFile::remove(clStrResources + QStringLiteral("/Ersatz-Bild.gif"));
    const QString clStrReplacement = writeFile(QStringLiteral("Quelle/Ersatz-Bild.gif"), "GIF89a-bild");
    // A device is no file to copy (one like /dev/zero would never end).
    const long lId = lAddResource(QStringLiteral("Bild"), QStringLiteral("Fehlt-auch.gif"), RST_Image);
    struct SPicks {
        QStringList clStrAryPaths;   // an empty path: Cancel
        const char* pszSource;
    };
    const SPicks aclCases[] = {
        {{QStringLiteral("/dev/null"), QString()}, "Fehlt-auch.gif"},
        {{QStringLiteral("/dev/null"), clStrReplacement}, "Ersatz-Bild.gif"},
    };
    for (const SPicks& clCase : aclCases) {
        const CFileDialogAnswers clAnswers(clCase.clStrAryPaths);
        CDBResource clResources(&m_clDatabase);
        clResources.vInit(&m_clDatabase, &m_clInterface);
        EXPECT_FALSE(clResources.CheckTableConsistency(nullptr, nullptr, false));
        EXPECT_EQ(clAnswers.iAsked(), 2) << clCase.pszSource;
        EXPECT_EQ(cStrText(QStringLiteral("SELECT Source FROM RESOURCE WHERE ID = %1").arg(lId)), QString::fromLatin1(clCase.pszSource));
    }
    EXPECT_EQ(readFile(clStrResources + QStringLiteral("/Ersatz-Bild.gif")), QByteArray("GIF89a-bild"));
    QFile::remove(clStrResources + QStringLiteral("/Ersatz-Bild.gif"));
}
