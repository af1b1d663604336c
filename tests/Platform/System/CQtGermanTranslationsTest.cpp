#include "Platform/System/CQtGermanTranslations.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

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

// The file dialog's header of its type column and the type it gives a page, for a folder holding one.
QStringList clStrLstFileDialogType(const QString& clStrFolder)
{
    QFileSystemModel clModel;
    const QModelIndex clRoot = clModel.setRootPath(clStrFolder);
    if (!QTest::qWaitFor([&] { return clModel.rowCount(clRoot) == 1; }))
        return {};
    return {clModel.headerData(2, Qt::Horizontal).toString(), clModel.index(0, 2, clRoot).data().toString()};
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

// Under a locale that is not German (LANG=C.UTF-8) the file dialog still
// names its columns and the files' types in German.
TEST(CQtGermanTranslationsTest, TheFileDialogsTypesReadGermanUnderAnyLocale)
{
    const QTemporaryDir clFolder;
    QFile clPage(clFolder.filePath(QStringLiteral("seite.htm")));
    ASSERT_TRUE(clPage.open(QIODevice::WriteOnly));
    clPage.write("<HTML></HTML>");
    clPage.close();
    const CQtGermanTranslations clQtTexts;
    EXPECT_EQ(clStrLstFileDialogType(clFolder.path()), QStringList({"Typ", "HTML-Dokument"}));
}
