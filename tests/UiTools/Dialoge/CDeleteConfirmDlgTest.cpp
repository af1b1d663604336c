// The deletion confirmation through the window interaction: the count text,
// the details list filled once on first opening and sorted by type, and the
// answers of delete, cancel and Escape.
#include "UiTools/Dialoge/CDeleteConfirmDlg.h"

#include "UiTools/CListCtrlManager.h"
#include "UiTools/CWindowInteraction.h"

#include "Platform/System/MessageBoxTypes.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

CInteraction::CDeleteConfirmation clDeleteConfirmTestRequest(int& iDetailCalls)
{
    CInteraction::CDeleteConfirmation clConfirmation;
    clConfirmation.clStrCaption = QStringLiteral("Löschbestätigung Kestrum");
    clConfirmation.clStrMessage = QStringLiteral("1 Präsentation\r\n2 Dokumente");
    clConfirmation.fnDetails = [&iDetailCalls](QStringList& clStrAryTypes, QStringList& clStrAryNames) {
        ++iDetailCalls;
        clStrAryTypes << QStringLiteral("Präsentation") << QStringLiteral("Dokument") << QStringLiteral("Dokument");
        clStrAryNames << QStringLiteral("Firma") << QStringLiteral("Übersicht") << QStringLiteral("Kontakt");
    };
    return clConfirmation;
}

// Runs the step on the confirmation dialog once it shows.
void vInNextDeleteConfirmDlg(std::function<void(QWidget&)> fnStep)
{
    QTimer::singleShot(0, [fnStep] {
        QWidget* pclModal = QApplication::activeModalWidget();
        ASSERT_TRUE(pclModal);
        fnStep(*pclModal);
    });
}

void vClickDeleteConfirmButton(QWidget& clDialog, const char* pszId)
{
    auto* pclButton = clDialog.findChild<QPushButton*>(QString::fromLatin1(pszId));
    ASSERT_TRUE(pclButton);
    QTest::mouseClick(pclButton, Qt::LeftButton);
}

} // namespace

TEST(CDeleteConfirmDlg, DetailsListEveryObjectOnceAndDeleteAnswersOk)
{
    int iDetailCalls = 0;
    const CInteraction::CDeleteConfirmation clConfirmation = clDeleteConfirmTestRequest(iDetailCalls);
    CWindowInteraction clWindows;
    QString clStrTitle, clStrMessage, clStrButton;
    QStringList clStrAryTypes, clStrAryNames;
    int iCollapsed = 0, iOpened = 0, iClosedAgain = 0;
    bool fListShown = false;
    vInNextDeleteConfirmDlg([&](QWidget& clDialog) {
        clStrTitle = clDialog.windowTitle();
        clStrMessage = clDialog.findChild<QPlainTextEdit*>("1279")->toPlainText();
        auto* pclList = clDialog.findChild<CListCtrlManager*>("1282");
        iCollapsed = clDialog.height();
        vClickDeleteConfirmButton(clDialog, "1275");
        QApplication::processEvents();
        iOpened = clDialog.height();
        fListShown = pclList->isVisible();
        clStrButton = clDialog.findChild<QPushButton*>("1275")->text();
        pclList->vGetAllEntries(nullptr, {&clStrAryTypes, &clStrAryNames});
        vClickDeleteConfirmButton(clDialog, "1275");
        vClickDeleteConfirmButton(clDialog, "1275");
        vClickDeleteConfirmButton(clDialog, "1275");
        QApplication::processEvents();
        iClosedAgain = clDialog.height();
        vClickDeleteConfirmButton(clDialog, "1");
    });
    EXPECT_EQ(clWindows.iConfirmDelete(clConfirmation), IDOK);
    EXPECT_EQ(clStrTitle, QStringLiteral("Löschbestätigung Kestrum"));
    EXPECT_EQ(clStrMessage, QStringLiteral("1 Präsentation\n2 Dokumente"));
    EXPECT_TRUE(fListShown);
    EXPECT_EQ(clStrButton, QStringLiteral("&Details <<"));
    EXPECT_EQ(iOpened, iCollapsed + CDeleteConfirmDlg::s_iDetailsHeight);
    EXPECT_EQ(iClosedAgain, iCollapsed);
    EXPECT_EQ(iDetailCalls, 1) << "the list is filled the first time only";
    EXPECT_EQ(clStrAryTypes, (QStringList{"Dokument", "Dokument", "Präsentation"}));
    EXPECT_EQ(clStrAryNames.size(), 3);
    EXPECT_EQ(clStrAryNames.last(), QStringLiteral("Firma"));
}

TEST(CDeleteConfirmDlg, CancelAndEscapeKeepEverything)
{
    int iDetailCalls = 0;
    const CInteraction::CDeleteConfirmation clConfirmation = clDeleteConfirmTestRequest(iDetailCalls);
    CWindowInteraction clWindows;
    vInNextDeleteConfirmDlg([](QWidget& clDialog) { vClickDeleteConfirmButton(clDialog, "2"); });
    EXPECT_EQ(clWindows.iConfirmDelete(clConfirmation), IDCANCEL);
    vInNextDeleteConfirmDlg([](QWidget& clDialog) { QTest::keyClick(&clDialog, Qt::Key_Escape); });
    EXPECT_EQ(clWindows.iConfirmDelete(clConfirmation), IDCANCEL);
    // Return presses the default button, which deletes.
    vInNextDeleteConfirmDlg([](QWidget& clDialog) { QTest::keyClick(&clDialog, Qt::Key_Return); });
    EXPECT_EQ(clWindows.iConfirmDelete(clConfirmation), IDOK);
    EXPECT_EQ(iDetailCalls, 0);
}

// A long object name at the end of the title is not cut: the window is wide
// enough for the whole title, open or closed.
TEST(CDeleteConfirmDlg, TheWindowIsWideEnoughForItsWholeTitle)
{
    int iDetailCalls = 0;
    CInteraction::CDeleteConfirmation clConfirmation = clDeleteConfirmTestRequest(iDetailCalls);
    const QString aclStrTitles[] = {QStringLiteral("Löschbestätigung Kestrum"),
                                    QStringLiteral("Löschbestätigung Kestrum - [Präsentation 'Firmenauftritt Sommer (Entwurf 2)' - Eigenschaften]")};
    for (const QString& clStrTitle : aclStrTitles) {
        clConfirmation.clStrCaption = clStrTitle;
        CDeleteConfirmDlg clDialog(clConfirmation, nullptr);
        // Window managers draw the title bold, beside an icon and three buttons.
        QFont clBold = clDialog.font();
        clBold.setBold(true);
        const int iTitleBar = clDialog.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &clDialog);
        const int iTitle = QFontMetrics(clBold).horizontalAdvance(clStrTitle) + 4 * iTitleBar;
        EXPECT_GT(clDialog.width(), iTitle) << clStrTitle.toStdString();
        QTest::mouseClick(clDialog.findChild<QPushButton*>(QStringLiteral("1275")), Qt::LeftButton);
        EXPECT_GT(clDialog.minimumWidth(), iTitle) << clStrTitle.toStdString();
    }
}
