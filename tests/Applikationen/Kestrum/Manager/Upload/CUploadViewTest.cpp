// The publication manager through the plug-in loaded from its built library:
// the locations a presentation may use, the marks and the status line, and a
// publication to a folder through the transfer dialog, after which the
// state file names what arrived and "Neue ma&rkieren" marks nothing.
#include "Applikationen/Kestrum/Manager/Upload/CPubFileList.h"
#include "Applikationen/Kestrum/Manager/Upload/CUploadInfoFile.h"
#include "Applikationen/Kestrum/Manager/support/ManagerPluginFixture.h"
#include "Applikationen/Kestrum/Manager/support/WaitFor.h"
#include "support/NextModalDialog.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

class CUploadViewTest : public ManagerPluginFixture {
protected:
    void SetUp() override
    {
        ManagerPluginFixture::SetUp();
        m_clDatabase.Execute(QStringLiteral("INSERT INTO PRESENTATION (ID, Name, Destination, PublicationId) VALUES (5, 'Demo', 'demo', 0)"));
        m_lTarget = lAdd(DBD_Publication, {{"Name", "Ordner"}, {"Protocol", 1}, {"ServerLocalPath", path(QStringLiteral("Ziel"))}});
        // A location another presentation uses is not offered.
        const long lForeign = lAdd(DBD_Publication, {{"Name", "Fremd"}, {"Protocol", 1}, {"ServerLocalPath", path(QStringLiteral("F"))}});
        m_clDatabase.Execute(QStringLiteral("INSERT INTO PRESENTATION (ID, Name, Destination, PublicationId) VALUES (6, 'Andere', 'andere', %1)").arg(lForeign));
        vLoadPlugin(UPLOAD_PLUGIN);
        m_clStrOutput = QDir(m_clPaths.cStrGetDocumentDirectory()).filePath(QStringLiteral("demo"));
        cStrWrite(m_clStrOutput, QStringLiteral("index.htm"), "<html>1</html>");
        cStrWrite(m_clStrOutput, QStringLiteral("zwei.htm"), QByteArray(1500, 'z'));
    }

    QTreeWidget* pclFiles() const { return pclControl<QTreeWidget>("1057"); }
    // The status line and the buttons follow a 200 ms timer: its round that shows the text.
    bool fStatusShows(const QString& clStrText) const
    {
        return fWaitFor([this, &clStrText] { return pclControl<QLabel>("1206")->text() == clStrText; });
    }
    bool fEnabledSoon(const char* pszId) const
    {
        return fWaitFor([this, pszId] { return pclControl<QPushButton>(pszId)->isEnabled(); });
    }
    void vChooseLocation(const QString& clStrName)
    {
        auto* pclCombo = pclControl<QComboBox>("1063");
        pclCombo->setCurrentIndex(pclCombo->findText(clStrName));
        emit pclCombo->activated(pclCombo->currentIndex());
    }

    long m_lTarget = 0;
    QString m_clStrOutput;
};

} // namespace

TEST_F(CUploadViewTest, DefaultLocationOffersNothingAndAFolderLocationPublishesTheNewFiles)
{
    vNotify(DBD_Presentation, 5);
    auto* pclCombo = pclControl<QComboBox>("1063");
    QStringList clStrAryOffered;
    for (int i = 0; i < pclCombo->count(); ++i)
        clStrAryOffered.append(pclCombo->itemText(i));
    EXPECT_FALSE(clStrAryOffered.contains(QStringLiteral("Fremd")));
    EXPECT_TRUE(clStrAryOffered.contains(QStringLiteral("Ordner")));
    ASSERT_EQ(pclFiles()->topLevelItemCount(), 2);
    EXPECT_EQ(pclFiles()->topLevelItem(0)->text(0), QStringLiteral("index.htm"));
    EXPECT_EQ(pclFiles()->topLevelItem(1)->text(1), QStringLiteral("1.500 Bytes"));
    EXPECT_EQ(m_clInterface.m_clButtons.value(64), 2);

    // The default location: nothing marked, nothing to publish or edit.
    EXPECT_TRUE(fStatusShows(QStringLiteral("0 von 2 Dateien mit einer Gesamtgröße von 0 Bytes markiert")));
    EXPECT_FALSE(pclControl<QPushButton>("1037")->isEnabled());
    EXPECT_FALSE(pclControl<QPushButton>("1064")->isEnabled());
    pclControl<QPushButton>("1066")->click();
    EXPECT_TRUE(fStatusShows(QStringLiteral("2 von 2 Dateien mit einer Gesamtgröße von 1.514 Bytes markiert")));
    EXPECT_FALSE(pclControl<QPushButton>("1037")->isEnabled());

    vChooseLocation(QStringLiteral("Ordner"));
    EXPECT_EQ(lScalar(QStringLiteral("SELECT PublicationId FROM PRESENTATION WHERE ID = 5")), m_lTarget);
    EXPECT_EQ(pclFiles()->selectedItems().size(), 2);
    EXPECT_TRUE(fEnabledSoon("1037"));
    EXPECT_TRUE(pclControl<QPushButton>("1064")->isEnabled());

    QString clStrProtocol;
    vInNextDialog([&clStrProtocol](QDialog& clDialog) {
        EXPECT_EQ(clDialog.objectName(), QStringLiteral("159"));
        auto* pclButton = clDialog.findChild<QPushButton*>(QStringLiteral("2"));
        ASSERT_TRUE(fWaitFor([pclButton] { return pclButton->text() == QStringLiteral("&Beenden"); }));
        clStrProtocol = clDialog.findChild<QPlainTextEdit*>(QStringLiteral("1072"))->toPlainText();
        pclButton->click();
    });
    pclControl<QPushButton>("1037")->click();
    EXPECT_TRUE(clStrProtocol.contains(QStringLiteral("2 Datei(en) übertragen"))) << clStrProtocol.toStdString();
    EXPECT_EQ(readFile(path(QStringLiteral("Ziel/zwei.htm"))), QByteArray(1500, 'z'));

    CPubFileList clState;
    CUploadInfoFile::vLoad(CUploadInfoFile::cStrPath(m_clStrOutput, m_lTarget), clState);
    EXPECT_EQ(clState.iGetCount(), 2);
    EXPECT_NE(pclFiles()->topLevelItem(0)->text(3), QStringLiteral("-"));
    pclControl<QPushButton>("1067")->click();
    EXPECT_TRUE(pclFiles()->selectedItems().isEmpty());

    // A changed file is published again alone.
    cStrWrite(m_clStrOutput, QStringLiteral("zwei.htm"), "kurz");
    vToolbar(64);
    pclControl<QPushButton>("1067")->click();
    ASSERT_EQ(pclFiles()->selectedItems().size(), 1);
    EXPECT_EQ(pclFiles()->selectedItems().value(0)->text(0), QStringLiteral("zwei.htm"));
    EXPECT_EQ(pclFiles()->selectedItems().value(0)->text(3), QStringLiteral("-"));
}

TEST_F(CUploadViewTest, ChangedServerPathEmptiesTheStateFileAndDamagedStateFileIsReported)
{
    vNotify(DBD_Presentation, 5);
    vChooseLocation(QStringLiteral("Ordner"));
    CPubFileList clState;
    CPubFile clRecord;
    clRecord.vSetName(QStringLiteral("index.htm"));
    clState.vAdd(clRecord);
    const QString clStrStateFile = CUploadInfoFile::cStrPath(m_clStrOutput, m_lTarget);
    CUploadInfoFile::vSave(clStrStateFile, clState);
    ASSERT_TRUE(fEnabledSoon("1064"));

    vInNextDialog([this](QDialog& clDialog) {
        EXPECT_EQ(clDialog.objectName(), QStringLiteral("160"));
        clDialog.findChild<QLineEdit*>(QStringLiteral("1077"))->setText(path(QStringLiteral("Neu")));
        clDialog.accept();
    });
    pclControl<QPushButton>("1064")->click();
    EXPECT_TRUE(cStrReports().isEmpty()) << cStrReports().toStdString();
    EXPECT_EQ(cStrScalar(QStringLiteral("SELECT ServerLocalPath FROM PUBLICATION WHERE ID = %1").arg(m_lTarget)), path(QStringLiteral("Neu")));
    CUploadInfoFile::vLoad(clStrStateFile, clState);
    EXPECT_EQ(clState.iGetCount(), 0);
    EXPECT_EQ(pclFiles()->selectedItems().size(), 2);

    QFile clDamaged(clStrStateFile);
    ASSERT_TRUE(clDamaged.open(QIODevice::WriteOnly));
    clDamaged.write("\x05\x00\x00\x00", 4);
    clDamaged.close();
    vToolbar(64);
    vChooseLocation(QStringLiteral("Ordner"));
    EXPECT_TRUE(cStrReports().contains(QStringLiteral("sind beschädigt"))) << cStrReports().toStdString();
    EXPECT_EQ(pclFiles()->selectedItems().size(), 2);
}
