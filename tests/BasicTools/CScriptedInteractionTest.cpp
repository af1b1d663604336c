// The scripted interaction: recorded confirmations, cancels from the told
// check on and file choices from its queue.
#include "BasicTools/CScriptedInteraction.h"
#include "Platform/System/MessageBoxTypes.h"

#include <gtest/gtest.h>

TEST(CScriptedInteraction, DeleteConfirmationIsRecordedWithItsDetailsAndRefusedUnlessTold)
{
    // Counts how often the details are fetched. Both confirmations in the block fetch them, the
    // refused one as well as the accepted one.
    int iDetailCalls = 0;
    const CInteraction::CDeleteConfirmation clConfirmation{
        QStringLiteral("Löschbestätigung Projekt"), QStringLiteral("1 Präsentation\r\n3 Dokumente"),
        [&](QStringList& clStrAryTypes, QStringList& clStrAryNames) {
            ++iDetailCalls;
            clStrAryTypes << QStringLiteral("Präsentation");
            clStrAryNames << QStringLiteral("Firma");
        }};
    {
        // While this object lives, CInteraction::instance() is answered by it. The block ends its
        // life, so the confirmation after it finds nobody to ask.
        CScriptedInteraction clAnswers;
        // With no answer queued the confirmation is refused, but it is still recorded, which is
        // why two reports exist below.
        EXPECT_EQ(CInteraction::instance().iConfirmDelete(clConfirmation), IDCANCEL);
        clAnswers.vQueueAnswer(IDOK);
        EXPECT_EQ(CInteraction::instance().iConfirmDelete(clConfirmation), IDOK);
        ASSERT_EQ(clAnswers.m_aclReports.size(), 2);
        EXPECT_EQ(clAnswers.m_aclReports[0].clStrCaption, clConfirmation.clStrCaption);
        EXPECT_EQ(clAnswers.m_aclReports[0].clStrText, clConfirmation.clStrMessage);
        EXPECT_EQ(clAnswers.m_aclReports[0].clStrAryNames, QStringList{QStringLiteral("Firma")});
    }
    EXPECT_EQ(iDetailCalls, 2);
    // Without anybody to ask, nothing is deleted.
    EXPECT_EQ(CInteraction::instance().iConfirmDelete(clConfirmation), IDCANCEL);
}

TEST(CScriptedInteraction, CancelsFromTheToldCheckOnAndAnswersFileChoicesFromItsQueue)
{
    {
        CScriptedInteraction clUser;
        // Checks are counted from 1, so the third is the first to report a cancel, and the fourth
        // keeps reporting it.
        clUser.m_iCancelAtCheck = 3;
        QList<bool> afAnswers;
        for (int i = 0; i < 4; ++i)
            afAnswers << CInteraction::instance().fCancelRequested();
        EXPECT_EQ(afAnswers, (QList<bool>{false, false, true, true}));

        CInteraction::CFileChoice clChoice;
        clChoice.clStrTitle = QStringLiteral("Datei");
        // The refused choice is recorded too, so the answered one below is the second entry, at
        // index 1.
        EXPECT_FALSE(CInteraction::instance().fChooseFile(clChoice, nullptr)) << "nothing queued: cancelled";
        clUser.vQueueChosenFile(QStringLiteral("/tmp/a.qkm"));
        EXPECT_TRUE(CInteraction::instance().fChooseFile(clChoice, nullptr));
        EXPECT_EQ(clChoice.clStrChosen, QStringLiteral("/tmp/a.qkm"));
        ASSERT_EQ(clUser.m_aclFileChoices.size(), 2);
        EXPECT_EQ(clUser.m_aclFileChoices[1].clStrTitle, QStringLiteral("Datei"));

        CInteraction::CImportReportPlacement clPlacement;
        // The report text is recorded even though no answer is set. The false result tells the
        // caller that no placement came back.
        EXPECT_FALSE(CInteraction::instance().fShowImportReport(QStringLiteral("Bericht"), clPlacement, nullptr));
        EXPECT_EQ(clUser.m_aclStrImportReports, QStringList{QStringLiteral("Bericht")});
        // Once an answer is set, the call returns true and writes the details flag and the
        // rectangle into the placement passed in.
        clUser.m_oclImportReportAnswer = CInteraction::CImportReportPlacement{true, QRect(10, 20, 300, 200)};
        EXPECT_TRUE(CInteraction::instance().fShowImportReport(QStringLiteral("Bericht"), clPlacement, nullptr));
        EXPECT_TRUE(clPlacement.fDetails);
        EXPECT_EQ(clPlacement.clRect, QRect(10, 20, 300, 200));

        CInteraction::CPresentationChoice clPresentation;
        // Only the names are filled in here. The cancel text checked at the end of the block is
        // therefore not supplied by this test.
        clPresentation.clStrAryNames = QStringList{QStringLiteral("Firma")};
        // As with files, an empty queue means cancelled, and the refused request still counts as
        // the first of the two recorded choices.
        EXPECT_FALSE(CInteraction::instance().fChoosePresentation(clPresentation, nullptr)) << "nothing queued: import cancelled";
        clUser.vQueueChosenPresentation(QStringLiteral("Firma"));
        EXPECT_TRUE(CInteraction::instance().fChoosePresentation(clPresentation, nullptr));
        EXPECT_EQ(clPresentation.clStrChosen, QStringLiteral("Firma"));
        ASSERT_EQ(clUser.m_aclPresentationChoices.size(), 2);
        EXPECT_EQ(clUser.m_aclPresentationChoices[0].clStrCancel, QStringLiteral("Import abbrechen"));
    }
    // Without a scripted user nothing is ever cancelled and nothing chosen.
    EXPECT_FALSE(CInteraction::instance().fCancelRequested());
    // A fresh choice after the scripted user is gone: the file queued earlier was for that user
    // and cannot answer here.
    CInteraction::CFileChoice clChoice;
    EXPECT_FALSE(CInteraction::instance().fChooseFile(clChoice, nullptr));
}
