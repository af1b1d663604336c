#include "BasicTools/CScriptedInteraction.h"
#include "Platform/System/MessageBoxTypes.h"

#include <gtest/gtest.h>

TEST(CScriptedInteraction, DeleteConfirmationIsRecordedWithItsDetailsAndRefusedUnlessTold)
{
    int iDetailCalls = 0;
    const CInteraction::CDeleteConfirmation clConfirmation{
        QStringLiteral("Löschbestätigung Projekt"), QStringLiteral("1 Präsentation\r\n3 Dokumente"),
        [&](QStringList& clStrAryTypes, QStringList& clStrAryNames) {
            ++iDetailCalls;
            clStrAryTypes << QStringLiteral("Präsentation");
            clStrAryNames << QStringLiteral("Firma");
        }};
    {
        CScriptedInteraction clAnswers;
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
