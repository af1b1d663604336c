// The batch capture on a real project database and resource folder: unique
// file names and names within their 50 characters, files picked several at
// a time in the file dialog, renaming after a prefix change, "Erfassen"
// held back without a group or a selection, a typed group made on capture,
// and a copy that fails keeping its row.
#include "UiTools/Dialoge/Resource/CResourceBatchCaptureDlg.h"

#include "ResourceDialogFixture.h"

#include "Applikationen/Kestrum/Datenbank/DBResource/CDBResource.h"
#include "UiTools/CFileDialogWithPreview.h"
#include "UiTools/CListCtrlManager.h"
#include "UiTools/Dialoge/CKestrumNameEdit.h"

#include "support/TypeText.h"
#include "support/RowClick.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

class CResourceBatchCaptureDlgTest : public ResourceDialogFixture {
protected:
    static QStringList clStrAryColumn(CListCtrlManager& clList, int iColumn)
    {
        QStringList clStrAryTexts;
        for (int iRow = 0; iRow < clList.topLevelItemCount(); ++iRow)
            clStrAryTexts << clList.topLevelItem(iRow)->text(iColumn);
        return clStrAryTexts;
    }
};

} // namespace

TEST(CResourceBatchCaptureNames, FileNamesAndNamesAreUniqueWithinFiftyCharacters)
{
    struct SFileCase {
        QString clStrFile;
        QStringList clStrAryTaken;
        QString clStrUnique;
    };
    const SFileCase aclFiles[] = {
        {QStringLiteral("Logo.gif"), {}, QStringLiteral("Logo.gif")},
        {QStringLiteral("Logo.gif"), {QStringLiteral("logo.GIF")}, QStringLiteral("Logo1.gif")},
        {QStringLiteral("Logo.gif"), {QStringLiteral("Logo.gif"), QStringLiteral("LOGO1.gif")}, QStringLiteral("Logo2.gif")},
        {QStringLiteral("Über uns.htm"), {}, QStringLiteral("Ueber_uns.htm")},
        {QStringLiteral("LIESMICH"), {}, QStringLiteral("LIESMICH.")},
        {QString(60, u'a') + QStringLiteral(".jpeg"), {QString(45, u'a') + QStringLiteral(".jpeg")},
         QString(44, u'a') + QStringLiteral("1.jpeg")},
        {QStringLiteral("x.") + QString(60, u'e'), {}, QStringLiteral(".") + QString(60, u'e')},
    };
    for (const SFileCase& clCase : aclFiles)
        EXPECT_EQ(CResourceBatchCaptureDlg::cStrUniqueFileName(clCase.clStrFile, clCase.clStrAryTaken), clCase.clStrUnique)
            << clCase.clStrFile.toStdString();

    struct SNameCase {
        QString clStrText;
        QStringList clStrAryTaken;
        QString clStrUnique;
    };
    const SNameCase aclNames[] = {
        {QStringLiteral("Web Logo"), {QStringLiteral("web logo")}, QStringLiteral("Web Logo 1")},
        {QString(55, u'n'), {}, QString(50, u'n')},
        {QString(55, u'n'), {QString(50, u'n')}, QString(48, u'n') + QStringLiteral(" 1")},
    };
    for (const SNameCase& clCase : aclNames)
        EXPECT_EQ(CResourceBatchCaptureDlg::cStrUniqueName(clCase.clStrText, clCase.clStrAryTaken), clCase.clStrUnique)
            << clCase.clStrText.toStdString();
}

TEST_F(CResourceBatchCaptureDlgTest, PickedFilesAreCapturedIntoATypedGroup)
{
    const long lGroup = lAddGroup(QStringLiteral("Bilder"));
    lAddResource(QStringLiteral("Web Logo"), QStringLiteral("logo.GIF"), RST_Image, lGroup);
    writeFile(QStringLiteral("A/Logo.gif"), "GIF89a-a");
    writeFile(QStringLiteral("B/Logo.gif"), "GIF89a-b");
    writeFile(QStringLiteral("A/Menü.js"), "var m;");
    const QString clStrResources = path(QStringLiteral("Ressourcen"));

    CResourceBatchCaptureDlg clDialog(&m_clDatabase, &m_clInterface, clStrResources, 0, RST_Image);
    clDialog.show();
    auto* pclList = clDialog.findChild<CListCtrlManager*>("1009");
    auto* pclCapture = clDialog.findChild<QPushButton*>("1");
    auto* pclGroup = clDialog.findChild<QComboBox*>("1064");
    EXPECT_EQ(clDialog.windowTitle(), QStringLiteral("Sammelerfassung von Ressourcen"));
    EXPECT_EQ(pclGroup->currentText(), QStringLiteral("Bilder"));
    EXPECT_EQ(clDialog.findChild<QComboBox*>("1000")->currentText(), QStringLiteral("Bild (Image)"));
    EXPECT_FALSE(pclCapture->isEnabled()) << "no row yet";
    for (const long lType : {long(RST_Library), long(RST_First)}) {
        CResourceBatchCaptureDlg clOther(&m_clDatabase, &m_clInterface, clStrResources, 0, lType);
        EXPECT_EQ(clOther.findChild<QComboBox*>("1000")->currentText(),
                  lType == RST_Library ? QStringLiteral("Bibliothek (JS, VB, CSS)") : QStringLiteral("Sonstiges"));
    }

    // Two files at once from the file dialog, then one of the same name from elsewhere.
    bool fPreview = false;
    vInNextModalWindow([&](QWidget& clWindow) {
        auto* pclFiles = qobject_cast<CFileDialogWithPreview*>(&clWindow);
        ASSERT_TRUE(pclFiles);
        fPreview = pclFiles->pclGetPreview() != nullptr;
        pclFiles->setDirectory(path(QStringLiteral("A")));
        pclFiles->selectNameFilter(clStrAryNameFilters(QStringLiteral("Alle Dateien (*.*)|*.*||")).value(0));
        auto* pclName = pclFiles->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_TRUE(pclName);
        pclName->setText(QStringLiteral("\"Logo.gif\" \"Menü.js\""));
        static_cast<QDialog*>(pclFiles)->accept();
    });
    QTest::mouseClick(clDialog.findChild<QPushButton*>("1065"), Qt::LeftButton);
    clDialog.vAddFiles({path(QStringLiteral("B/Logo.gif"))});
    EXPECT_TRUE(fPreview);
    EXPECT_EQ(clStrAryColumn(*pclList, 1), (QStringList{"Logo1.gif", "Menue.js", "Logo2.gif"}));
    EXPECT_EQ(clStrAryColumn(*pclList, 0), (QStringList{"Logo", "Menü", "Logo 1"}));
    EXPECT_EQ(clDialog.findChild<QLabel*>("1298")->text(), QStringLiteral("&Zu erfassende Ressourcen (3 von 3)"));

    // A prefix renames every row; "Web Logo" is taken, so the first gets a counter.
    vTypeText(clDialog.findChild<CKestrumNameEdit*>("1062"), QStringLiteral("Web "));
    clDialog.vRunPendingRename();
    EXPECT_EQ(clStrAryColumn(*pclList, 0), (QStringList{"Web Logo 1", "Web Menü", "Web Logo 2"}));

    // Without a group text nothing can be captured; a typed new one is made on capture.
    pclGroup->setFocus();
    pclGroup->lineEdit()->selectAll();
    QTest::keyClick(pclGroup->lineEdit(), Qt::Key_Delete);
    EXPECT_FALSE(pclCapture->isEnabled());
    vTypeText(pclGroup->lineEdit(), QStringLiteral("Größen"));
    ASSERT_TRUE(pclCapture->isEnabled());
    // The second row only: the others stay listed.
    QTest::mouseClick(pclList->viewport(), Qt::LeftButton, Qt::NoModifier, clRowClickPoint(pclList, pclList->topLevelItem(1)));
    QTest::mouseClick(pclCapture, Qt::LeftButton);
    ASSERT_EQ(clDialog.alGetNewIds().size(), 1);
    const QString clStrRow = QStringLiteral(" FROM RESOURCE WHERE ID = %1").arg(clDialog.alGetNewIds()[0]);
    EXPECT_EQ(cStrText(QStringLiteral("SELECT Name") + clStrRow), QStringLiteral("Web Menü"));
    EXPECT_EQ(cStrText(QStringLiteral("SELECT Source") + clStrRow), QStringLiteral("Menue.js"));
    EXPECT_EQ(lScalar(QStringLiteral("SELECT Type") + clStrRow), RST_Image);
    EXPECT_EQ(cStrText(QStringLiteral("SELECT Name FROM RESOURCEGROUP WHERE ID = (SELECT ResourceGroupId") + clStrRow + u')'),
              QStringLiteral("Größen"));
    EXPECT_EQ(cStrText(QStringLiteral("SELECT Description FROM RESOURCEGROUP WHERE Name = 'Größen'")),
              QStringLiteral("Durch Sammelerfassung erstellte Ressourcengruppe"));
    EXPECT_EQ(readFile(clStrResources + QStringLiteral("/Menue.js")), QByteArray("var m;"));
    EXPECT_EQ(clStrAryColumn(*pclList, 1), (QStringList{"Logo1.gif", "Logo2.gif"}));

    // A source that vanished is reported, not captured, and keeps its row.
    QFile::remove(path(QStringLiteral("B/Logo.gif")));
    pclList->selectAll();
    QTest::mouseClick(pclCapture, Qt::LeftButton);
    EXPECT_EQ(m_clWindows.m_clStrAryReported,
              QStringList{QStringLiteral("Fehler während der Sammelerfassung beim Kopieren einer RessourcenDatei\r\n Die betreffende "
                                         "Ressource wird nicht erfasst")});
    ASSERT_EQ(clDialog.alGetNewIds().size(), 2);
    EXPECT_EQ(cStrText(QStringLiteral("SELECT Source FROM RESOURCE WHERE ID = %1").arg(clDialog.alGetNewIds()[1])), QStringLiteral("Logo1.gif"));
    EXPECT_EQ(clStrAryColumn(*pclList, 1), (QStringList{"Logo2.gif"}));
    EXPECT_EQ(readFile(clStrResources + QStringLiteral("/Logo1.gif")), QByteArray("GIF89a-a"));

    // Once the file is back, the kept row is captured too: the caller gets the ids of both captures.
    writeFile(QStringLiteral("B/Logo.gif"), "GIF89a-b");
    pclList->selectAll();
    QTest::mouseClick(pclCapture, Qt::LeftButton);
    ASSERT_EQ(clDialog.alGetNewIds().size(), 3);
    EXPECT_EQ(cStrText(QStringLiteral("SELECT Name FROM RESOURCE WHERE ID = %1").arg(clDialog.alGetNewIds()[2])), QStringLiteral("Web Logo 2"));
    EXPECT_EQ(readFile(clStrResources + QStringLiteral("/Logo2.gif")), QByteArray("GIF89a-b"));
    EXPECT_EQ(pclList->topLevelItemCount(), 0);
    EXPECT_FALSE(pclCapture->isEnabled());
}
