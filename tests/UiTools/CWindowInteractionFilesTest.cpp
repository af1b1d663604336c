// The file choice of the window interaction: saving proposes the name in the
// folder given and adds the default extension; Cancel chooses nothing.
#include "UiTools/CWindowInteraction.h"

#include "Dialoge/Resource/ResourceDialogFixture.h"
#include "support/TempDirFixture.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QTest>

namespace {

// The test answers a modal file dialog from inside. The step given to vInNextModalWindow reads the
// dialog's title, folder and proposed name and then ends it, while fChooseFile waits for the
// answer. The first pass leaves with Escape, the second accepts, and both must have shown the same
// proposal. The interaction under test is a local object, so the one installed before is put back
// before it goes out of scope.
class CWindowInteractionFilesTest : public TempDirFixture {};

} // namespace

TEST_F(CWindowInteractionFilesTest, SavingProposesTheNameInTheFolderAndCancelChoosesNothing)
{
    CWindowInteraction clWindows;
    CInteraction* pclPrevious = CInteraction::pclInstall(&clWindows);
    for (const bool fConfirm : {false, true}) {
        QString clStrTitle, clStrFolder, clStrProposed;
        // The step has to be handed over before fChooseFile, which does not return until the
        // dialog is closed. It writes to this pass's strings by reference.
        vInNextModalWindow([&](QWidget& clWindow) {
            auto* pclFiles = qobject_cast<QFileDialog*>(&clWindow);
            ASSERT_TRUE(pclFiles);
            clStrTitle = pclFiles->windowTitle();
            clStrFolder = pclFiles->directory().absolutePath();
            clStrProposed = pclFiles->findChild<QLineEdit*>("fileNameEdit")->text();
            // QFileDialog declares accept() protected, so the call goes through QDialog, where it
            // is public. It is virtual, so the file dialog's own handling still runs.
            if (fConfirm)
                static_cast<QDialog*>(pclFiles)->accept();
            else
                QTest::keyClick(&clWindow, Qt::Key_Escape);
        });
        CInteraction::CFileChoice clChoice;
        clChoice.fSave = true;
        clChoice.clStrTitle = QStringLiteral("Ressourcen exportieren als :");
        clChoice.clStrFilter = QStringLiteral("Ressourcen|*.qkr|Alle Dateien|*.*||");
        clChoice.clStrDefaultExtension = QStringLiteral(".qkr");
        clChoice.clStrFileName = QStringLiteral("Größen");
        clChoice.clStrFolder = path();
        EXPECT_EQ(CInteraction::instance().fChooseFile(clChoice, nullptr), fConfirm);
        EXPECT_EQ(clStrTitle, QStringLiteral("Ressourcen exportieren als :"));
        EXPECT_EQ(clStrFolder, path());
        EXPECT_EQ(clStrProposed, QStringLiteral("Größen"));
        // "Größen" has no extension, so ".qkr" is added to it. After Escape the choice must be
        // empty.
        EXPECT_EQ(clChoice.clStrChosen, fConfirm ? path(QStringLiteral("Größen.qkr")) : QString());
    }
    CInteraction::pclInstall(pclPrevious);
}
