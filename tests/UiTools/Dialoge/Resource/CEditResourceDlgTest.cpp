// The resource edit dialog on a real project database and resource folder:
// the default name, a file chosen in the file dialog with its preview gives
// name and target, OK copies and the record stores, Cancel copies and stores
// nothing, taken and unsafe targets keep OK disabled, an unchanged edit
// copies and asks nothing, a case-only rename renames the file, and a taken
// applet name is offered a numbered one.
#include "UiTools/Dialoge/Resource/CEditResourceDlg.h"

#include "ResourceDialogFixture.h"

#include "Applikationen/Kestrum/Datenbank/DBResource/CDBResource.h"
#include "Applikationen/Kestrum/Datenbank/DBResource/CDBResourceGroup.h"
#include "Applikationen/Kestrum/Datenbank/DBServices/CDBRecordServices.h"
#include "BasicTools/CKestrumPathHandler.h"
#include "UiTools/CFileDialogWithPreview.h"
#include "UiTools/Dialoge/CKestrumNameEdit.h"

#include "support/FileDialogAnswers.h"
#include "support/TypeText.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

class CEditResourceDlgTest : public ResourceDialogFixture {
protected:
    void SetUp() override
    {
        ResourceDialogFixture::SetUp();
        m_clStrFolder = path(QStringLiteral("Ressourcen"));
        QDir().mkpath(m_clStrFolder);
    }
    QString cStrWarning(QWidget& clDialog)
    {
        auto* pclWarning = clDialog.findChild<QLabel*>("1208");
        return pclWarning->isVisible() ? pclWarning->text() : QString();
    }
    static bool fOkEnabled(QWidget& clDialog) { return clDialog.findChild<QPushButton*>("1")->isEnabled(); }
    static void vRetype(QLineEdit* pclEdit, const QString& clStrText)
    {
        pclEdit->setFocus();
        pclEdit->selectAll();
        QTest::keyClick(pclEdit, Qt::Key_Delete);
        vTypeText(pclEdit, clStrText);
    }
    // Clicks "..." and picks the file in the file dialog.
    static void vBrowseTo(QWidget& clDialog, const QString& clStrFile, bool* pfPreview = nullptr)
    {
        vInNextModalWindow([clStrFile, pfPreview](QWidget& clWindow) {
            auto* pclFiles = qobject_cast<CFileDialogWithPreview*>(&clWindow);
            ASSERT_TRUE(pclFiles);
            if (pfPreview)
                *pfPreview = pclFiles->pclGetPreview() != nullptr;
            vTypeIntoFileNameField(*pclFiles, QFileInfo(clStrFile).absoluteFilePath());
            static_cast<QDialog*>(pclFiles)->accept();
        });
        QTest::mouseClick(clDialog.findChild<QPushButton*>("1012"), Qt::LeftButton);
    }
    CEditResourceDlg* pclDialog(const CInteraction::CResourceEdit& clEdit)
    {
        m_pclDialog = std::make_unique<CEditResourceDlg>(&m_clDatabase, &m_clInterface, clEdit, m_clStrFolder);
        m_pclDialog->show();
        return m_pclDialog.get();
    }

    QString m_clStrFolder;
    std::unique_ptr<CEditResourceDlg> m_pclDialog;
};

} // namespace

TEST(CEditResourceDlgNames, TheDefaultTargetNameFitsTheSourceColumn)
{
    struct STargetCase {
        QString clStrFile;
        QString clStrTarget;
    };
    const STargetCase aclCases[] = {
        {QString(60, u'a') + QStringLiteral(".jpeg"), QString(45, u'a') + QStringLiteral(".jpeg")},
        {QStringLiteral("a.b.c.gif"), QStringLiteral("a.b.c.gif")},
        {QString(50, u'x'), QString(50, u'x')},
        {QString(51, u'x'), QString(49, u'x') + u'.'},
        {QStringLiteral("k.") + QString(55, u'e'), QStringLiteral(".") + QString(55, u'e')},
    };
    for (const STargetCase& clCase : aclCases)
        EXPECT_EQ(CEditResourceDlg::cStrDefaultTargetName(clCase.clStrFile), clCase.clStrTarget) << clCase.clStrFile.toStdString();
}

TEST_F(CEditResourceDlgTest, ANewResourceTakesTheChosenFileAndCancelStoresNothing)
{
    lAddResource(QStringLiteral("Neue Ressource"), QStringLiteral("a.gif"));
    lAddResource(QStringLiteral("neue ressource 2"), QStringLiteral("b.gif"));
    const QString clStrPicture = writeFile(QStringLiteral("Bilder/Straßenkarte.gif"), "GIF89a-karte");
    // Through the request, as the record asks; the resource folder is the installation's.
    const QString clStrResources = CDBRecordServices::pcGetKPH()->cStrGetResourceDirectory();
    QFile::remove(clStrResources + QStringLiteral("/Strassenkarte.gif"));

    for (const bool fConfirm : {false, true}) {
        QString clStrCaption, clStrStartName, clStrStartWarning, clStrName, clStrTarget;
        bool fPreview = false;
        bool fOkAfterBrowse = false;
        vInNextModalWindow([&](QWidget& clDialog) {
            clStrCaption = clDialog.windowTitle();
            clStrStartName = clDialog.findChild<CKestrumNameEdit*>("1008")->text();
            clStrStartWarning = cStrWarning(clDialog);
            vBrowseTo(clDialog, clStrPicture, &fPreview);
            clStrName = clDialog.findChild<CKestrumNameEdit*>("1008")->text();
            clStrTarget = clDialog.findChild<QLineEdit*>("1069")->text();
            fOkAfterBrowse = fOkEnabled(clDialog);
            auto* pclDescription = clDialog.findChild<QPlainTextEdit*>("1018");
            vTypeText(pclDescription, QStringLiteral("Übersicht für Fußgänger"));
            QTest::keyClick(pclDescription, Qt::Key_Return);
            vTypeText(pclDescription, QStringLiteral("Maßstab 1:5000"));
            QTest::mouseClick(clDialog.findChild<QPushButton*>(fConfirm ? "1" : "2"), Qt::LeftButton);
        });
        CDBResource clResources(&m_clDatabase);
        clResources.vInit(&m_clDatabase, &m_clInterface);
        const long lId = clResources.lNew(nullptr, 0, RST_Image);
        EXPECT_EQ(clStrCaption, QStringLiteral("Neue Ressource"));
        EXPECT_EQ(clStrStartName, QStringLiteral("Neue Ressource 3"));
        EXPECT_EQ(clStrStartWarning, QStringLiteral("Quelldateiname mit Verzeichnis eingeben oder Button '...' verwenden."));
        EXPECT_TRUE(fPreview) << "the file dialog previews pictures and pages";
        EXPECT_EQ(clStrName, QStringLiteral("Straßenkarte"));
        EXPECT_EQ(clStrTarget, QStringLiteral("Strassenkarte.gif"));
        EXPECT_TRUE(fOkAfterBrowse);
        if (!fConfirm) {
            EXPECT_EQ(lId, 0);
            EXPECT_EQ(lScalar(QStringLiteral("SELECT COUNT(*) FROM RESOURCE")), 2);
            EXPECT_FALSE(QFile::exists(clStrResources + QStringLiteral("/Strassenkarte.gif"))) << "Cancel copies nothing";
            EXPECT_EQ(lScalar(QStringLiteral("SELECT COUNT(*) FROM RESOURCEGROUP WHERE Name = 'Allgemein'")), 0);
            continue;
        }
        ASSERT_GT(lId, 0);
        const QString clStrRow = QStringLiteral(" FROM RESOURCE WHERE ID = %1").arg(lId);
        EXPECT_EQ(cStrText(QStringLiteral("SELECT Name") + clStrRow), QStringLiteral("Straßenkarte"));
        EXPECT_EQ(cStrText(QStringLiteral("SELECT Source") + clStrRow), QStringLiteral("Strassenkarte.gif"));
        EXPECT_EQ(cStrText(QStringLiteral("SELECT Description") + clStrRow), QStringLiteral("Übersicht für Fußgänger\r\nMaßstab 1:5000"));
        EXPECT_EQ(lScalar(QStringLiteral("SELECT Type") + clStrRow), RST_Image);
        EXPECT_EQ(readFile(clStrResources + QStringLiteral("/Strassenkarte.gif")), QByteArray("GIF89a-karte"));
        EXPECT_EQ(cStrText(QStringLiteral("SELECT Name FROM RESOURCEGROUP WHERE ID = (SELECT ResourceGroupId") + clStrRow + u')'),
                  QStringLiteral("Allgemein"))
            << "without any group the general one is made";
    }
    QFile::remove(clStrResources + QStringLiteral("/Strassenkarte.gif"));
}

TEST_F(CEditResourceDlgTest, TakenUnsafeAndMissingFilesKeepOkDisabled)
{
    lAddResource(QStringLiteral("Logo"), QStringLiteral("logo.gif"));
    const QString clStrFile = writeFile(QStringLiteral("Quelle/neu.gif"), "GIF89a");
    struct SFieldCase {
        QString clStrSource;
        QString clStrTarget;   // null: left as proposed
        QString clStrWarning;
    };
    const SFieldCase aclCases[] = {
        {clStrFile, QStringLiteral("LOGO.gif"), QStringLiteral("Es existiert schon eine Ressource mit diesem Zieldateinamen.")},
        {clStrFile, QStringLiteral(".."), QStringLiteral("Der Zieldateiname ist kein gültiger Dateiname.")},
        {clStrFile, QStringLiteral("Groß.gif"), QStringLiteral("Der Zieldateiname ist kein gültiger Dateiname.")},
        {path(QStringLiteral("Quelle/fehlt.gif")), QString(), QStringLiteral("Die Quelldatei ist nicht vorhanden.")},
        {clStrFile, QStringLiteral("neu2.gif"), QString()},
    };
    for (const SFieldCase& clCase : aclCases) {
        CInteraction::CResourceEdit clEdit;
        CEditResourceDlg* pclEdit = pclDialog(clEdit);
        vRetype(pclEdit->findChild<QLineEdit*>("1066"), clCase.clStrSource);
        pclEdit->vRunPendingSourceCheck();
        if (!clCase.clStrTarget.isNull())
            vRetype(pclEdit->findChild<QLineEdit*>("1069"), clCase.clStrTarget);
        EXPECT_EQ(cStrWarning(*pclEdit), clCase.clStrWarning) << clCase.clStrTarget.toStdString();
        EXPECT_EQ(fOkEnabled(*pclEdit), clCase.clStrWarning.isEmpty()) << clCase.clStrTarget.toStdString();
    }
    // A name another resource has, in any case, is refused too.
    CEditResourceDlg* pclEdit = pclDialog({});
    vRetype(pclEdit->findChild<CKestrumNameEdit*>("1008"), QStringLiteral("LOGO"));
    EXPECT_EQ(cStrWarning(*pclEdit), QStringLiteral("Der Ressourcename in dem Eingabefeld 'Bezeichnung' ist schon vergeben."));
    EXPECT_FALSE(fOkEnabled(*pclEdit));
}

TEST_F(CEditResourceDlgTest, AnEditCopiesOnlyWhatChangedAndACaseChangeRenamesTheFile)
{
    const long lGroup = lAddGroup(QStringLiteral("Bilder"));
    const long lId = lAddResource(QStringLiteral("Logo"), QStringLiteral("Logo.gif"), RST_Image, lGroup);
    writeFile(QStringLiteral("Ressourcen/Logo.gif"), "GIF89a-alt");
    CInteraction::CResourceEdit clEdit;
    clEdit.lId = lId;
    clEdit.clStrName = QStringLiteral("Logo");
    clEdit.clStrSource = QStringLiteral("Logo.gif");
    clEdit.lType = RST_Image;
    clEdit.lGroupId = lGroup;

    // Unchanged: nothing asked, nothing copied, the same values.
    CEditResourceDlg* pclEdit = pclDialog(clEdit);
    EXPECT_EQ(pclEdit->windowTitle(), QStringLiteral("Ressource bearbeiten"));
    EXPECT_EQ(pclEdit->findChild<QLabel*>("1010")->text(), QStringLiteral("Org. &Zieldateiname : Logo.gif"));
    ASSERT_TRUE(fOkEnabled(*pclEdit));
    QTest::mouseClick(pclEdit->findChild<QPushButton*>("1"), Qt::LeftButton);
    EXPECT_EQ(pclEdit->result(), IDOK);
    EXPECT_TRUE(m_clWindows.m_clStrAryAsked.isEmpty());
    EXPECT_EQ(pclEdit->clGetResource().clStrSource, QStringLiteral("Logo.gif"));
    EXPECT_EQ(pclEdit->clGetResource().lGroupId, lGroup);
    EXPECT_EQ(QDir(m_clStrFolder).entryList(QDir::Files), QStringList{QStringLiteral("Logo.gif")});

    // The type given is the one proposed.
    CInteraction::CResourceEdit clMedia = clEdit;
    clMedia.lType = RST_Media;
    EXPECT_EQ(pclDialog(clMedia)->findChild<QComboBox*>("1000")->currentText(), QStringLiteral("Audio-/Video (Sound/Movie)"));
    // A stored type without a name is offered as "Sonstiges": OK stores no invalid type.
    CInteraction::CResourceEdit clBadType = clEdit;
    clBadType.lType = 9;
    pclEdit = pclDialog(clBadType);
    EXPECT_EQ(pclEdit->findChild<QComboBox*>("1000")->currentText(), QStringLiteral("Sonstiges"));
    QTest::mouseClick(pclEdit->findChild<QPushButton*>("1"), Qt::LeftButton);
    EXPECT_EQ(pclEdit->result(), IDOK);
    EXPECT_EQ(pclEdit->clGetResource().lType, RST_Other);

    // Only the case of the target: the file is renamed, nobody is asked.
    pclEdit = pclDialog(clEdit);
    vRetype(pclEdit->findChild<QLineEdit*>("1069"), QStringLiteral("logo.gif"));
    QTest::mouseClick(pclEdit->findChild<QPushButton*>("1"), Qt::LeftButton);
    EXPECT_EQ(pclEdit->result(), IDOK);
    EXPECT_TRUE(m_clWindows.m_clStrAryAsked.isEmpty());
    EXPECT_EQ(pclEdit->clGetResource().clStrSource, QStringLiteral("logo.gif"));
    EXPECT_EQ(QDir(m_clStrFolder).entryList(QDir::Files), QStringList{QStringLiteral("logo.gif")});
    EXPECT_EQ(readFile(m_clStrFolder + QStringLiteral("/logo.gif")), QByteArray("GIF89a-alt"));

    // A new target over an existing file: Cancel in the overwrite question keeps the dialog open.
    writeFile(QStringLiteral("Ressourcen/Neu.gif"), "GIF89a-fremd");
    clEdit.clStrSource = QStringLiteral("logo.gif");
    pclEdit = pclDialog(clEdit);
    vRetype(pclEdit->findChild<QLineEdit*>("1069"), QStringLiteral("Neu.gif"));
    m_clWindows.m_aiAnswers = {IDCANCEL};
    QTest::mouseClick(pclEdit->findChild<QPushButton*>("1"), Qt::LeftButton);
    EXPECT_TRUE(pclEdit->isVisible());
    EXPECT_EQ(m_clWindows.m_clStrAryAsked.value(0), QStringLiteral("Der neue Zieldateiname ist in dem Ressourcenverzeichnis schon "
                                                                   "vorhanden.\r\nSoll die vorhandene Datei überschrieben werden?"));
    // OK overwrites it, and Yes deletes the old file.
    m_clWindows.m_aiAnswers = {IDOK, IDYES};
    QTest::mouseClick(pclEdit->findChild<QPushButton*>("1"), Qt::LeftButton);
    EXPECT_EQ(pclEdit->result(), IDOK);
    EXPECT_EQ(pclEdit->clGetResource().clStrSource, QStringLiteral("Neu.gif"));
    EXPECT_EQ(QDir(m_clStrFolder).entryList(QDir::Files), QStringList{QStringLiteral("Neu.gif")});
    EXPECT_EQ(readFile(m_clStrFolder + QStringLiteral("/Neu.gif")), QByteArray("GIF89a-alt"));
}

TEST_F(CEditResourceDlgTest, ATakenAppletNameIsOfferedWithANumber)
{
    lAddResource(QStringLiteral("Uhr"), QStringLiteral("Uhr.class"), RST_Applet);
    lAddResource(QStringLiteral("Uhr 2"), QStringLiteral("Uhr_2.class"), RST_Applet);
    const QString clStrApplet = writeFile(QStringLiteral("Quelle/Uhr.class"), "\xCA\xFE\xBA\xBE");
    for (const int iAnswer : {IDOK, IDCANCEL}) {
        m_clWindows.m_clStrAryAsked.clear();
        m_clWindows.m_aiAnswers = {iAnswer};
        CEditResourceDlg* pclEdit = pclDialog({});
        vRetype(pclEdit->findChild<QLineEdit*>("1066"), clStrApplet);
        pclEdit->vRunPendingSourceCheck();
        ASSERT_EQ(m_clWindows.m_clStrAryAsked.size(), 1);
        EXPECT_TRUE(m_clWindows.m_clStrAryAsked[0].startsWith(QStringLiteral("Es existiert schon eine Applet-Ressource (Class-Datei)")));
        EXPECT_EQ(pclEdit->findChild<QLineEdit*>("1069")->text(), iAnswer == IDOK ? QStringLiteral("Uhr_3.class") : QStringLiteral("Uhr.class"));
        EXPECT_EQ(fOkEnabled(*pclEdit), iAnswer == IDOK);
        EXPECT_EQ(pclEdit->findChild<CKestrumNameEdit*>("1008")->text(), QStringLiteral("Uhr 3"));
    }
}

TEST_F(CEditResourceDlgTest, AProposedTargetFollowsTheNextChoiceAnEditedOneStays)
{
    const QString clStrFirst = writeFile(QStringLiteral("Quelle/Frühling.gif"), "GIF89a");
    const QString clStrSecond = writeFile(QStringLiteral("Quelle/Sommer.png"), "\x89PNG");
    const QString clStrThird = writeFile(QStringLiteral("Quelle/Herbst.jpg"), "\xFF\xD8\xFF");
    CEditResourceDlg* pclEdit = pclDialog({});
    auto* pclSource = pclEdit->findChild<QLineEdit*>("1066");
    auto* pclTarget = pclEdit->findChild<QLineEdit*>("1069");
    auto* pclName = pclEdit->findChild<CKestrumNameEdit*>("1008");
    vRetype(pclSource, clStrFirst);
    pclEdit->vRunPendingSourceCheck();
    EXPECT_EQ(pclTarget->text(), QStringLiteral("Fruehling.gif"));
    EXPECT_EQ(pclName->text(), QStringLiteral("Frühling"));
    vRetype(pclSource, clStrSecond);
    pclEdit->vRunPendingSourceCheck();
    EXPECT_EQ(pclTarget->text(), QStringLiteral("Sommer.png")) << "the earlier proposal does not stay behind";
    EXPECT_EQ(pclName->text(), QStringLiteral("Sommer"));
    vRetype(pclTarget, QStringLiteral("Jahreszeit.png"));
    vRetype(pclSource, clStrThird);
    pclEdit->vRunPendingSourceCheck();
    EXPECT_EQ(pclTarget->text(), QStringLiteral("Jahreszeit.png")) << "a target the user typed is his";
}

TEST_F(CEditResourceDlgTest, ThroughTheRecordANewFileUnderTheOldNameInOtherCaseReplacesIt)
{
    const QString clStrResources = CDBRecordServices::pcGetKPH()->cStrGetResourceDirectory();
    const auto vRemoveFiles = [&] {
        for (const char* pszFile : {"Logo.gif", "logo.gif"})
            QFile::remove(clStrResources + u'/' + QString::fromLatin1(pszFile));
    };
    vRemoveFiles();
    QDir().mkpath(clStrResources);
    const long lId = lAddResource(QStringLiteral("Logo"), QStringLiteral("Logo.gif"), RST_Image, lAddGroup(QStringLiteral("Bilder")));
    writeFile(QStringLiteral("logo-alt.gif"), "GIF89a-alt");
    QFile::copy(path(QStringLiteral("logo-alt.gif")), clStrResources + QStringLiteral("/Logo.gif"));
    const QString clStrNew = writeFile(QStringLiteral("Quelle/logo.gif"), "GIF89a-neu");
    vInNextModalWindow([&](QWidget& clDialog) {
        vRetype(clDialog.findChild<QLineEdit*>("1066"), clStrNew);
        static_cast<CEditResourceDlg&>(clDialog).vRunPendingSourceCheck();
        vRetype(clDialog.findChild<QLineEdit*>("1069"), QStringLiteral("logo.gif"));
        vRetype(clDialog.findChild<CKestrumNameEdit*>("1008"), QStringLiteral("Logo für Größen"));
        QTest::mouseClick(clDialog.findChild<QPushButton*>("1"), Qt::LeftButton);
    });
    CDBResource clResources(&m_clDatabase);
    clResources.vInit(&m_clDatabase, &m_clInterface);
    clResources.vChange(lId);
    const QString clStrRow = QStringLiteral(" FROM RESOURCE WHERE ID = %1").arg(lId);
    EXPECT_EQ(cStrText(QStringLiteral("SELECT Name") + clStrRow), QStringLiteral("Logo für Größen"));
    EXPECT_EQ(cStrText(QStringLiteral("SELECT Source") + clStrRow), QStringLiteral("logo.gif"));
    EXPECT_FALSE(QFile::exists(clStrResources + QStringLiteral("/Logo.gif"))) << "no second file of other case";
    EXPECT_EQ(readFile(clStrResources + QStringLiteral("/logo.gif")), QByteArray("GIF89a-neu"));
    EXPECT_TRUE(m_clWindows.m_clStrAryAsked.isEmpty());
    vRemoveFiles();
}

TEST_F(CEditResourceDlgTest, AFailedCopyKeepsTheDialogOpenAndCancelThenStoresNothing)
{
    const QString clStrGone = writeFile(QStringLiteral("Quelle/Weg.gif"), "GIF89a");
    bool fStillOpen = false;
    vInNextModalWindow([&](QWidget& clDialog) {
        vRetype(clDialog.findChild<QLineEdit*>("1066"), clStrGone);
        static_cast<CEditResourceDlg&>(clDialog).vRunPendingSourceCheck();
        ASSERT_TRUE(fOkEnabled(clDialog));
        QFile::remove(clStrGone);
        QTest::mouseClick(clDialog.findChild<QPushButton*>("1"), Qt::LeftButton);
        fStillOpen = clDialog.isVisible();
        QTest::mouseClick(clDialog.findChild<QPushButton*>("2"), Qt::LeftButton);
    });
    CDBResource clResources(&m_clDatabase);
    clResources.vInit(&m_clDatabase, &m_clInterface);
    EXPECT_EQ(clResources.lNew(nullptr, 0, RST_Image), 0);
    EXPECT_TRUE(fStillOpen);
    EXPECT_EQ(m_clWindows.m_clStrAryReported, QStringList{QStringLiteral("Fehler beim Kopieren der Datei(en)")});
    EXPECT_EQ(lScalar(QStringLiteral("SELECT COUNT(*) FROM RESOURCE")), 0);
    EXPECT_EQ(lScalar(QStringLiteral("SELECT COUNT(*) FROM RESOURCEGROUP")), 0) << "no general group for a resource not made";
}
