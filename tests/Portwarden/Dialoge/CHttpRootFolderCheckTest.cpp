// The root-folder check of the server with real folders in a temporary
// folder: the questions it asks for a missing folder and for a path that is
// no folder, the creation on OK, a failed creation, and Cancel.
#include "Portwarden/Dialoge/CHttpRootFolderCheck.h"
#include "Portwarden/Dialoge/CHttpSvrDoc.h"

#include "BasicTools/CScriptedInteraction.h"

#include "support/TempDirFixture.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class CHttpRootFolderCheckTest : public TempDirFixture {};

} // namespace

TEST_F(CHttpRootFolderCheckTest, AsksUntilTheRootIsAFolderOrTheUserCancels)
{
    writeFile(QStringLiteral("datei"), "kein Ordner");
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("vorhanden"))));
    struct SAnswer {
        CHttpRootFolderDlg::EKind eAsked;
        QString clStrAnswer;   // null: Cancel
    };
    struct SRootCase {
        QString clStrRoot;
        QList<SAnswer> aclAnswers;
        QString clStrResult;
        int iReports;
    };
    const QString clStrNew = path(QStringLiteral("neu/unten"));
    const SRootCase aclCases[] = {
        {path(QStringLiteral("vorhanden")), {}, path(QStringLiteral("vorhanden")), 0},
        {clStrNew, {{CHttpRootFolderDlg::MissingFolder, clStrNew}}, clStrNew, 0},
        {path(QStringLiteral("fehlt")), {{CHttpRootFolderDlg::MissingFolder, QString()}}, path(QStringLiteral("fehlt")), 0},
        {path(QStringLiteral("datei")), {{CHttpRootFolderDlg::NotAFolder, path(QStringLiteral("vorhanden"))}}, path(QStringLiteral("vorhanden")), 0},
        {path(QStringLiteral("fehlt2")),
         {{CHttpRootFolderDlg::MissingFolder, path(QStringLiteral("datei/darunter"))}, {CHttpRootFolderDlg::MissingFolder, QString()}},
         path(QStringLiteral("fehlt2")), 1},
    };
    for (const SRootCase& clCase : aclCases) {
        CScriptedInteraction clUser;
        CHttpSvrDoc clDoc(path(QStringLiteral("log")));
        clDoc.vSetRootFolder(clCase.clStrRoot);
        int iAsked = 0;
        CHttpRootFolderCheck::vRun(clDoc, nullptr, [&](CHttpRootFolderDlg::EKind eKind, QString& clStrFolder) {
            if (iAsked >= clCase.aclAnswers.size()) {
                ADD_FAILURE() << "asked once more for " << clCase.clStrRoot.toStdString();
                return false;
            }
            const SAnswer& clAnswer = clCase.aclAnswers[iAsked++];
            EXPECT_EQ(eKind, clAnswer.eAsked) << clCase.clStrRoot.toStdString();
            if (clAnswer.clStrAnswer.isNull())
                return false;
            clStrFolder = clAnswer.clStrAnswer;
            return true;
        });
        EXPECT_EQ(iAsked, clCase.aclAnswers.size()) << clCase.clStrRoot.toStdString();
        EXPECT_EQ(clDoc.cStrGetRootFolder(), clCase.clStrResult) << clCase.clStrRoot.toStdString();
        ASSERT_EQ(clUser.m_aclReports.size(), clCase.iReports) << clCase.clStrRoot.toStdString();
        if (clCase.iReports > 0) {
            EXPECT_EQ(clUser.m_aclReports[0].clStrText, QStringLiteral("Create Directory failed"));
            EXPECT_EQ(clUser.m_aclReports[0].clStrCaption, path(QStringLiteral("datei/darunter")));
        }
    }
    EXPECT_TRUE(QFileInfo(clStrNew).isDir()) << "OK creates the folder entered";
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("fehlt")))) << "Cancel creates nothing";
}

TEST_F(CHttpRootFolderCheckTest, TheDialogOffersTheFolderAndAnswersWhatWasEntered)
{
    CHttpSvrDoc clDoc(path(QStringLiteral("log")));
    clDoc.vSetRootFolder(path(QStringLiteral("fehlt")));
    QString clStrText, clStrShown;
    int iDialogs = 0;
    std::function<void()> fnAnswer = [&] {
        auto* pclDialog = qobject_cast<CHttpRootFolderDlg*>(QApplication::activeModalWidget());
        ASSERT_TRUE(pclDialog);
        ++iDialogs;
        clStrText = pclDialog->findChild<QLabel*>()->text();
        auto* pclFolder = pclDialog->findChild<QLineEdit*>("Folder");
        clStrShown = QDir::fromNativeSeparators(pclFolder->text());
        pclFolder->setText(path(QStringLiteral("gewählt")));
        QTest::mouseClick(pclDialog->findChild<QPushButton*>("1"), Qt::LeftButton);
    };
    QTimer::singleShot(0, fnAnswer);
    CHttpRootFolderCheck::vRun(clDoc, nullptr);
    EXPECT_EQ(iDialogs, 1);
    EXPECT_EQ(clStrText, QStringLiteral("The specified HTTP Root directory does not exist.\nEnter a new folder or select OK to create it."));
    EXPECT_EQ(clStrShown, path(QStringLiteral("fehlt")));
    EXPECT_EQ(clDoc.cStrGetRootFolder(), path(QStringLiteral("gewählt")));
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("gewählt"))).isDir());
}
