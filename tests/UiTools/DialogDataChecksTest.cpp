// The dialog-data checks on German text typed into an edit: a failure shows
// its message with the exclamation icon and puts the focus back on the edit.
#include "UiTools/DialogDataChecks.h"

#include "UiTestPrinters.h"

#include "BasicTools/CScriptedInteraction.h"
#include "Platform/System/MessageBoxTypes.h"
#include "support/TypeText.h"

#include <QApplication>
#include <QLineEdit>
#include <QVBoxLayout>
#include <gtest/gtest.h>

// Each row types a text into one edit, moves the focus to a second and then runs the check. The
// focus can thus be back on the first edit only because the check put it there, and a passing
// check must leave it where it was. The scripted interaction records the report instead of showing
// a box, so a row expects exactly one report or none.
TEST(DialogDataChecks, TypedTextsPassOrFailWithTheirMessage)
{
    enum Check { MinLength, DigitsOnly };
    struct Row {
        Check eCheck;
        QString clStrTyped;
        bool fPasses;
        QString clStrMessage;
    };
    // Length counts characters, not bytes: "Grün" has 4 and fails, though it takes 5 bytes in
    // UTF-8. An empty text is too short but passes as digits, since it holds no wrong character.
    const Row aRows[] = {
        {MinLength, "Größe", true, ""},
        {MinLength, "Grün", false, "Der Name muss mindestens 5 Zeichen lang sein."},
        {MinLength, "", false, "Der Name muss mindestens 5 Zeichen lang sein."},
        {DigitsOnly, "8080", true, ""},
        {DigitsOnly, "", true, ""},
        {DigitsOnly, "80ä0", false, "Die Eingabe darf nur Ziffern enthalten.\nDas Zeichen 'ä' ist keine Ziffer."},
        {DigitsOnly, "-1", false, "Die Eingabe darf nur Ziffern enthalten.\nDas Zeichen '-' ist keine Ziffer."},
    };
    for (const Row& r : aRows) {
        SCOPED_TRACE(r.clStrTyped.toStdString());
        QWidget clDialog;
        auto* pclLayout = new QVBoxLayout(&clDialog);
        // Both edits are made without a parent. Adding them to the layout makes them children of
        // the dialog, which deletes them at the end of the row.
        auto* pclEdit = new QLineEdit;
        auto* pclOther = new QLineEdit;
        pclLayout->addWidget(pclEdit);
        pclLayout->addWidget(pclOther);
        clDialog.show();
        // Focus counts only in the active window. Without this, focusWidget() below could be null
        // whatever the check did.
        QApplication::setActiveWindow(&clDialog);
        pclEdit->setFocus();
        vTypeText(pclEdit, r.clStrTyped);
        ASSERT_EQ(pclEdit->text(), r.clStrTyped);
        pclOther->setFocus();

        // Made anew for each row, so its list of reports starts empty.
        CScriptedInteraction clUser;
        const bool fPassed = r.eCheck == MinLength
                                 ? DDV_MinLength(pclEdit->text(), 5, "Der Name muss mindestens %1 Zeichen lang sein.", pclEdit)
                                 : DDV_DigitsOnly(pclEdit->text(), "Die Eingabe darf nur Ziffern enthalten.",
                                                  "Das Zeichen '%1' ist keine Ziffer.", pclEdit);
        EXPECT_EQ(fPassed, r.fPasses);
        ASSERT_EQ(clUser.m_aclReports.size(), r.fPasses ? 0 : 1);
        if (!r.fPasses) {
            EXPECT_EQ(clUser.m_aclReports[0].clStrText, r.clStrMessage);
            EXPECT_EQ(clUser.m_aclReports[0].uiType, unsigned(MB_OK | MB_ICONEXCLAMATION));
        }
        // After a failure the focus has moved from the second edit back to the checked one.
        EXPECT_EQ(QApplication::focusWidget(), r.fPasses ? pclOther : pclEdit);
    }
}
