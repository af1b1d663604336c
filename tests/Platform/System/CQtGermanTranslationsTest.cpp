#include "Platform/System/CQtGermanTranslations.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include <gtest/gtest.h>
#include <memory>

namespace {

// The texts of an edit's context menu without their shortcuts and separators.
QStringList clStrLstEditMenu()
{
    QLineEdit clEdit;
    const std::unique_ptr<QMenu> pclMenu(clEdit.createStandardContextMenu());
    QStringList clStrLstTexts;
    for (const QAction* pclAction : pclMenu->actions())
        if (!pclAction->isSeparator())
            clStrLstTexts.append(pclAction->text().section(u'\t', 0, 0));
    return clStrLstTexts;
}

QString clStrCancelButton()
{
    QDialogButtonBox clButtons(QDialogButtonBox::Cancel);
    return clButtons.button(QDialogButtonBox::Cancel)->text();
}

} // namespace

TEST(CQtGermanTranslationsTest, QtsOwnTextsReadGermanWhileInstalledAndEnglishAgainAfter)
{
    {
        const CQtGermanTranslations clQtTexts;
        EXPECT_EQ(clStrLstEditMenu(), QStringList({"&Rückgängig", "Wieder&herstellen", "&Ausschneiden", "&Kopieren",
                                                   "Einf&ügen", "Löschen", "Alles auswählen"}));
        EXPECT_EQ(clStrCancelButton(), "Abbrechen");
    }
    EXPECT_EQ(clStrLstEditMenu().value(0), "&Undo");
    EXPECT_EQ(clStrCancelButton(), "Cancel");
}
