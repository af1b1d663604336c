// The resource selection through the record's request on a real project
// database: the type filter and the left-out ids, several rows chosen in row
// order and the record set then holding exactly them, Cancel choosing none,
// a single capture from the dialog proposing the selected row's type and
// selecting the new row when the filter lists it, and the preview's
// address, place and closing.
#include "UiTools/Dialoge/Resource/CSelectResourceDlg.h"

#include "ResourceDialogFixture.h"

#include "Applikationen/Kestrum/Datenbank/DBResource/CDBResource.h"
#include "Applikationen/Kestrum/Datenbank/DBServices/CDBRecordServices.h"
#include "BasicTools/CKestrumPathHandler.h"
#include "UiTools/CListCtrlManager.h"
#include "UiTools/Dialoge/Resource/CEditResourceDlg.h"

#include "support/TypeText.h"
#include "support/RowClick.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Records the help window's requests instead of showing one.
class CPreviewRecordingInteraction : public CAnsweringWindowInteraction {
public:
    bool fShowHelp(const CHelpRequest& clRequest) override
    {
        m_aclShown.append(clRequest);
        m_fOpen = true;
        return true;
    }
    std::optional<QRect> oclGetHelpWindowRect() override { return m_fOpen ? std::optional<QRect>(QRect(0, 0, 300, 200)) : std::nullopt; }
    void vCloseHelpWindow() override
    {
        ++m_iClosed;
        m_fOpen = false;
    }
    QList<CHelpRequest> m_aclShown;
    int m_iClosed = 0;
    bool m_fOpen = false;
};

// The preview servers' port suffixes by server kind.
class CPortInterface : public CApplikationInterface {
public:
    QString cStrGetPortSuffix(char cServerKind) override { return cServerKind == 'H' ? QStringLiteral(":8082") : QStringLiteral(":8081"); }
};

class CSelectResourceDlgTest : public ResourceDialogFixture {
protected:
    void SetUp() override
    {
        ResourceDialogFixture::SetUp();
        CInteraction::pclInstall(&m_clPreviews);
        m_lLogo = lAddResource(QStringLiteral("Logo"), QStringLiteral("logo.gif"), RST_Image);
        m_lScript = lAddResource(QStringLiteral("Menü"), QStringLiteral("menue.js"), RST_Library);
        m_lKarte = lAddResource(QStringLiteral("Straßenkarte"), QStringLiteral("karte.GIF"), RST_Image);
    }
    static QStringList clStrAryRows(CListCtrlManager& clList)
    {
        QStringList clStrAryNames;
        for (int iRow = 0; iRow < clList.topLevelItemCount(); ++iRow)
            clStrAryNames << clList.topLevelItem(iRow)->text(0);
        return clStrAryNames;
    }

    CPreviewRecordingInteraction m_clPreviews;
    long m_lLogo = 0;
    long m_lScript = 0;
    long m_lKarte = 0;
};

} // namespace

TEST_F(CSelectResourceDlgTest, ChosenRowsComeBackInRowOrderAndCancelChoosesNone)
{
    struct SSelectCase {
        bool fMultiple;
        long lType;
        QList<long> alLeaveOut;
        QStringList clStrAryListed;
        QList<int> aiClicked;   // rows clicked, the later ones with Ctrl
        bool fChoose;
        QStringList clStrAryChosen;
    };
    const SSelectCase aclCases[] = {
        {true, 0, {}, {"Logo", "Menü", "Straßenkarte"}, {2, 0}, true, {"Logo", "Straßenkarte"}},
        {true, RST_Image, {}, {"Logo", "Straßenkarte"}, {1}, true, {"Straßenkarte"}},
        {false, 0, {m_lLogo}, {"Menü", "Straßenkarte"}, {0, 1}, true, {"Straßenkarte"}},
        {true, 0, {m_lLogo, m_lScript, m_lKarte}, {}, {}, true, {}},
        {true, 0, {}, {"Logo", "Menü", "Straßenkarte"}, {1}, false, {}},
    };
    for (const SSelectCase& clCase : aclCases) {
        QStringList clStrAryListed;
        vInNextModalWindow([&](QWidget& clDialog) {
            auto* pclList = clDialog.findChild<CListCtrlManager*>("1010");
            pclList->sortByColumn(0, Qt::AscendingOrder);
            clStrAryListed = clStrAryRows(*pclList);
            for (qsizetype i = 0; i < clCase.aiClicked.size(); ++i) {
                QTreeWidgetItem* pclItem = pclList->topLevelItem(clCase.aiClicked[i]);
                QTest::mouseClick(pclList->viewport(), Qt::LeftButton, i == 0 ? Qt::NoModifier : Qt::ControlModifier,
                                  clRowClickPoint(pclList, pclItem));
            }
            QTest::mouseClick(clDialog.findChild<QPushButton*>(clCase.fChoose ? "1" : "2"), Qt::LeftButton);
        });
        CDBResource clResources(&m_clDatabase);
        clResources.vInit(&m_clDatabase, &m_clInterface);
        clResources.vOpen(QStringLiteral("SELECT * FROM RESOURCE WHERE ID = %1").arg(m_lScript));
        CDBResource::CIdList clLeaveOut;
        for (const long lId : clCase.alLeaveOut)
            clLeaveOut.Add(lId);
        const CDBResource::CIdList clChosen =
            clResources.lSelect(clCase.fMultiple, nullptr, &clLeaveOut, static_cast<OP_RESOURCETYPE>(clCase.lType));
        EXPECT_EQ(clStrAryListed, clCase.clStrAryListed);
        QStringList clStrAryHeld;
        for (clResources.MoveFirst(); !clResources.IsEOF(); clResources.MoveNext())
            clStrAryHeld << clResources.m_clStrName;
        EXPECT_EQ(int(clChosen.size()), int(clCase.clStrAryChosen.size()));
        // Without a choice the set stays on what it held.
        EXPECT_EQ(clStrAryHeld, clCase.clStrAryChosen.isEmpty() ? QStringList{QStringLiteral("Menü")} : clCase.clStrAryChosen);
    }
}

TEST_F(CSelectResourceDlgTest, ThePreviewShowsPicturesAndPagesBesideTheDialog)
{
    struct SPreviewCase {
        const char* pszSource;
        bool fPreview;
    };
    const SPreviewCase aclCases[] = {{"a.gif", true}, {"a.b.htm", true}, {"a.GIF", false}, {"a.txt", true},
                                     {"a.png", true}, {"a.class", false}, {"gif", false}, {"a.", false}};
    for (const SPreviewCase& clCase : aclCases)
        EXPECT_EQ(CSelectResourceDlg::fHasPreview(QString::fromUtf8(clCase.pszSource)), clCase.fPreview) << clCase.pszSource;
    EXPECT_EQ(CSelectResourceDlg::clPreviewRect(QRect(100, 50, 400, 300), 1600), QRect(500, 50, 1100, 300));
    EXPECT_EQ(CSelectResourceDlg::clPreviewRect(QRect(1100, 50, 400, 300), 1600), QRect(0, 50, 1100, 300))
        << "near the right edge the preview opens on the left";

    CPortInterface clPorts;
    CSelectResourceDlg clDialog(&m_clDatabase, &clPorts, false, 0, {}, nullptr);
    clDialog.show();
    auto* pclList = clDialog.findChild<CListCtrlManager*>("1010");
    pclList->sortByColumn(0, Qt::AscendingOrder);
    QTest::mouseClick(clDialog.findChild<QCheckBox*>("1049"), Qt::LeftButton);
    QTest::mouseClick(pclList->viewport(), Qt::LeftButton, Qt::NoModifier, clRowClickPoint(pclList, pclList->topLevelItem(2)));
    ASSERT_EQ(m_clPreviews.m_aclShown.size(), 2);
    EXPECT_EQ(m_clPreviews.m_aclShown[0].clStrTopic, QStringLiteral("http://localhost:8081/logo.gif"));
    EXPECT_EQ(m_clPreviews.m_aclShown[0].clStrTitle, QStringLiteral("Ressourcenvorschau"));
    EXPECT_EQ(m_clPreviews.m_aclShown[1].clStrTopic, QStringLiteral("http://localhost:8082/NoPreview.html")) << "karte.GIF";
    // Cleared, the preview closes; ticked again, it shows the selected row.
    QTest::mouseClick(clDialog.findChild<QCheckBox*>("1049"), Qt::LeftButton);
    EXPECT_EQ(m_clPreviews.m_iClosed, 1);
    QTest::mouseClick(clDialog.findChild<QCheckBox*>("1049"), Qt::LeftButton);
    ASSERT_EQ(m_clPreviews.m_aclShown.size(), 3);
    EXPECT_EQ(m_clPreviews.m_aclShown[2].clStrTopic, QStringLiteral("http://localhost:8082/NoPreview.html"));
    QTest::mouseClick(clDialog.findChild<QPushButton*>("2"), Qt::LeftButton);
    EXPECT_EQ(m_clPreviews.m_iClosed, 2) << "Cancel closes the dialog's preview";

    // The help topic takes the window over: the dialog leaves it open.
    CSelectResourceDlg clHelped(&m_clDatabase, &clPorts, false, 0, {}, nullptr);
    clHelped.show();
    // Shortcuts reach the active window only.
    clHelped.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&clHelped));
    QTest::mouseClick(clHelped.findChild<QCheckBox*>("1049"), Qt::LeftButton);
    QTest::keyClick(clHelped.findChild<CListCtrlManager*>("1010"), Qt::Key_F1);
    ASSERT_EQ(m_clPreviews.m_aclShown.size(), 5);
    EXPECT_TRUE(m_clPreviews.m_aclShown[4].clStrTopic.contains(QStringLiteral(".chm::"))) << m_clPreviews.m_aclShown[4].clStrTopic.toStdString();
    QTest::mouseClick(clHelped.findChild<QPushButton*>("1"), Qt::LeftButton);
    EXPECT_EQ(m_clPreviews.m_iClosed, 2);
    EXPECT_EQ(clHelped.alGetChosenIds(), QList<long>{m_lLogo});
}

TEST_F(CSelectResourceDlgTest, ASingleCaptureDefaultsToTheSelectedTypeAndIsSelectedWhenListed)
{
    const QString clStrResources = CDBRecordServices::pcGetKPH()->cStrGetResourceDirectory();
    const QStringList clStrAryMade = {QStringLiteral("Schaufenster.gif"), QStringLiteral("Kasse.js")};
    for (const QString& clStrFile : clStrAryMade)
        QFile::remove(clStrResources + u'/' + clStrFile);
    const QString clStrPicture = writeFile(QStringLiteral("Quelle/Schaufenster.gif"), "GIF89a");
    const QString clStrScript = writeFile(QStringLiteral("Quelle/Kasse.js"), "var k;");
    // Captures the file in the edit dialog that "Einzelerfassung" opens; the type proposed, optionally changed.
    const auto vCapture = [](QWidget& clSelect, const QString& clStrFile, int iTypeIndex, QString& clStrProposedType) {
        vInNextModalWindow([&clStrProposedType, clStrFile, iTypeIndex](QWidget& clEdit) {
            auto* pclType = clEdit.findChild<QComboBox*>("1000");
            clStrProposedType = pclType->currentText();
            if (iTypeIndex >= 0)
                pclType->setCurrentIndex(iTypeIndex);
            auto* pclSource = clEdit.findChild<QLineEdit*>("1066");
            pclSource->setFocus();
            vTypeText(pclSource, clStrFile);
            static_cast<CEditResourceDlg&>(clEdit).vRunPendingSourceCheck();
            QTest::mouseClick(clEdit.findChild<QPushButton*>("1"), Qt::LeftButton);
        });
        QTest::mouseClick(clSelect.findChild<QPushButton*>("3"), Qt::LeftButton);
    };
    QString clStrFirstType, clStrSecondType;
    QStringList clStrAryAfterFirst, clStrArySelectedAfterFirst, clStrAryAfterSecond, clStrArySelectedAfterSecond;
    vInNextModalWindow([&](QWidget& clDialog) {
        auto* pclList = clDialog.findChild<CListCtrlManager*>("1010");
        pclList->sortByColumn(0, Qt::AscendingOrder);
        const auto clStrArySelected = [pclList] {
            QStringList clStrAryNames;
            for (QTreeWidgetItem* pclItem : pclList->selectedItems())
                clStrAryNames << pclItem->text(0);
            return clStrAryNames;
        };
        QTest::mouseClick(pclList->viewport(), Qt::LeftButton, Qt::NoModifier, clRowClickPoint(pclList, pclList->topLevelItem(1)));
        vCapture(clDialog, clStrPicture, -1, clStrFirstType);
        pclList->sortByColumn(0, Qt::AscendingOrder);
        clStrAryAfterFirst = clStrAryRows(*pclList);
        clStrArySelectedAfterFirst = clStrArySelected();
        // A library does not pass the image filter: not listed, the first row selected.
        vCapture(clDialog, clStrScript, RST_Library - 1, clStrSecondType);
        pclList->sortByColumn(0, Qt::AscendingOrder);
        clStrAryAfterSecond = clStrAryRows(*pclList);
        clStrArySelectedAfterSecond = clStrArySelected();
        QTest::mouseClick(clDialog.findChild<QPushButton*>("1"), Qt::LeftButton);
    });
    CDBResource clResources(&m_clDatabase);
    clResources.vInit(&m_clDatabase, &m_clInterface);
    const long lChosen = clResources.lSelect(nullptr, nullptr, RST_Image);
    EXPECT_EQ(clStrFirstType, QStringLiteral("Bild (Image)"));
    EXPECT_EQ(clStrAryAfterFirst, (QStringList{"Logo", "Schaufenster", "Straßenkarte"}));
    EXPECT_EQ(clStrArySelectedAfterFirst, QStringList{QStringLiteral("Schaufenster")});
    EXPECT_EQ(clStrSecondType, QStringLiteral("Bild (Image)"));
    EXPECT_EQ(clStrAryAfterSecond, clStrAryAfterFirst);
    EXPECT_EQ(clStrArySelectedAfterSecond.size(), 1);
    EXPECT_EQ(lScalar(QStringLiteral("SELECT Type FROM RESOURCE WHERE Name = 'Kasse'")), RST_Library);
    EXPECT_EQ(lChosen, lScalar(QStringLiteral("SELECT ID FROM RESOURCE WHERE Name = '%1'").arg(clStrArySelectedAfterSecond.value(0))));
    for (const QString& clStrFile : clStrAryMade)
        QFile::remove(clStrResources + u'/' + clStrFile);
}
