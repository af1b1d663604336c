// "Text editieren" through the window interaction: the pages the flags name
// (the design page with the application's database when the caller has none),
// the text travelling between them, OK and Cancel, and the place and page
// remembered in the settings; and the one-window text editor.
#include "UiTools/Dialoge/CEditTextSheet.h"
#include "UiTools/Dialoge/CTextEditDlg.h"

#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CDefaultSettingsAccess.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/DBSettingIds.h"
#include "BasicTools/CVarDatumArray.h"
#include "Platform/Dao/CDaoDatabase.h"
#include "Platform/System/MessageBoxTypes.h"
#include "Syntaxpane/CHtmlCodeView.h"
#include "UiTools/CWindowInteraction.h"

#include "support/TypeText.h"

#include <QApplication>
#include <QCheckBox>
#include <QHash>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace {

class CEditTextMemorySettings : public CDefaultSettingsAccess {
public:
    void vSetString(int iId, const QString& clStrText) override { m_clValues[iId] = clStrText; }
    void vSetDWord(int iId, std::uint32_t dwValue) override { m_clValues[iId] = QString::number(dwValue); }
    QString cStrGetString(int iId) override { return m_clValues.value(iId); }
    std::uint32_t dwGetDWord(int iId) override { return m_clValues.value(iId).toUInt(); }
    QHash<int, QString> m_clValues;
};

// Answers the request for the project database (4) with the one it is given.
class CProjectInterface : public CApplikationInterface {
public:
    int iRequest(CVarDatumArray* pclRequest) override
    {
        if (pclRequest->GetAt(0)->iGetInt() == 4)
            pclRequest->GetAt(1)->AssignPointer(m_pclDatabase);
        return 0;
    }
    CDaoDatabase* m_pclDatabase = nullptr;
};

class CEditTextSheetTest : public ::testing::Test {
protected:
    void SetUp() override { m_clInterface.m_pclSettings = &m_clSettings; }

    // Edits the text through the window interaction, the steps running on the sheet once it shows.
    bool fEdit(QString& clStrText, int iStartPage, unsigned uiFlags, std::function<void(CEditTextSheet&)> fnSteps)
    {
        QTimer::singleShot(0, [fnSteps] {
            auto* pclSheet = qobject_cast<CEditTextSheet*>(QApplication::activeModalWidget());
            ASSERT_TRUE(pclSheet);
            fnSteps(*pclSheet);
            if (pclSheet->isVisible())
                pclSheet->done(IDCANCEL);
        });
        return CWindowInteraction().fEditTextModal(clStrText, nullptr, iStartPage, uiFlags, nullptr, &m_clInterface);
    }

    static QStringList clStrAryTabs(CEditTextSheet& clSheet)
    {
        auto* pclTabs = clSheet.findChild<QTabWidget*>("12320");
        QStringList clStrAryTabs;
        for (int i = 0; i < pclTabs->count(); ++i)
            clStrAryTabs << (i == pclTabs->currentIndex() ? u'*' + pclTabs->tabText(i) : pclTabs->tabText(i));
        return clStrAryTabs;
    }

    CEditTextMemorySettings m_clSettings;
    CProjectInterface m_clInterface;
};

} // namespace

TEST_F(CEditTextSheetTest, TheFlagsNameThePagesAndTheStartPageOpens)
{
    struct SPagesCase {
        int iStartPage;
        unsigned uiFlags;
        const char* pszStored;   // the remembered place and page
        QStringList clStrAryTabs;
    };
    // A remembered page of no kind leaves the start page; the default one
    // (nothing stored) names the plain page, which wins over the start page.
    const SPagesCase aclCases[] = {
        {1, 7, "30,40,500,300,9", {"*als Fliesstext", "als Quelltext"}},
        {2, 3, "30,40,500,300,9", {"als Fliesstext", "*als Quelltext"}},
        {2, 2, "30,40,500,300,9", {"*als Quelltext"}},
        {1, 1, "30,40,500,300,9", {"*als Fliesstext"}},
        {4, 3, "30,40,500,300,9", {"*als Fliesstext", "als Quelltext"}},
        {2, 3, "", {"*als Fliesstext", "als Quelltext"}},
        {1, 3, "30,40,500,300,1", {"als Fliesstext", "*als Quelltext"}},
        {2, 2, "30,40,500,300,0", {"*als Quelltext"}},
    };
    for (const SPagesCase& clCase : aclCases) {
        m_clSettings.m_clValues[DBSetting::TextEditDialogSettings] = QString::fromLatin1(clCase.pszStored);
        QString clStrText = QStringLiteral("<b>Grüße</b>");
        QStringList clStrAryShown;
        EXPECT_FALSE(fEdit(clStrText, clCase.iStartPage, clCase.uiFlags, [&](CEditTextSheet& clSheet) {
            EXPECT_EQ(clSheet.windowTitle(), QStringLiteral("Text editieren"));
            clStrAryShown = clStrAryTabs(clSheet);
        }));
        EXPECT_EQ(clStrAryShown, clCase.clStrAryTabs) << clCase.iStartPage << ' ' << clCase.uiFlags << ' ' << clCase.pszStored;
    }
}

TEST_F(CEditTextSheetTest, WithoutADatabaseOfTheCallerTheFullSheetHasTheDesignPageOfTheApplicationsDatabase)
{
    CDaoDatabase clProject;
    m_clInterface.m_pclDatabase = &clProject;
    m_clSettings.m_clValues[DBSetting::TextEditDialogSettings] = QStringLiteral("30,40,500,300,9");
    QString clStrText = QStringLiteral("<b>Text</b>");
    QStringList clStrAryShown;
    fEdit(clStrText, 1, 7, [&](CEditTextSheet& clSheet) { clStrAryShown = clStrAryTabs(clSheet); });
    EXPECT_EQ(clStrAryShown, QStringList({"*als Fliesstext", "als Quelltext", "als Entwurf"}));
}

TEST_F(CEditTextSheetTest, EachPageShowsWhatTheOtherLeftAndCancelKeepsTheText)
{
    for (const bool fOk : {false, true}) {
        QString clStrText = QStringLiteral("Anfang");
        QString clStrInSource, clStrBackInPlain;
        const bool fAnswer = fEdit(clStrText, 1, 7, [&](CEditTextSheet& clSheet) {
            auto* pclTabs = clSheet.findChild<QTabWidget*>("12320");
            pclTabs->setCurrentIndex(0);
            auto* pclPlain = clSheet.findChild<QPlainTextEdit*>("1067");
            pclPlain->moveCursor(QTextCursor::End);
            vTypeText(pclPlain, QStringLiteral(" – Straße"));
            pclTabs->setCurrentIndex(1);
            auto* pclSource = clSheet.findChild<CHtmlCodeView*>();
            clStrInSource = pclSource->toPlainText();
            pclSource->moveCursor(QTextCursor::End);
            vTypeText(pclSource, QStringLiteral(" <i>Öl</i>"));
            pclTabs->setCurrentIndex(0);
            clStrBackInPlain = pclPlain->toPlainText();
            pclTabs->setCurrentIndex(1);
            QTest::mouseClick(clSheet.findChild<QPushButton*>(fOk ? "1" : "2"), Qt::LeftButton);
        });
        EXPECT_EQ(clStrInSource, QStringLiteral("Anfang – Straße"));
        EXPECT_TRUE(clStrBackInPlain.startsWith(QStringLiteral("Anfang – Straße <i>Öl</i>"))) << clStrBackInPlain.toStdString();
        EXPECT_EQ(fAnswer, fOk);
        EXPECT_EQ(clStrText.startsWith(QStringLiteral("Anfang – Straße <i>Öl</i>")), fOk) << "Cancel leaves the text";
        if (!fOk) {
            EXPECT_EQ(clStrText, QStringLiteral("Anfang"));
        }
        EXPECT_TRUE(m_clSettings.cStrGetString(DBSetting::TextEditDialogSettings).endsWith(QStringLiteral(",1")))
            << "the page last shown is remembered";
    }
}

TEST_F(CEditTextSheetTest, ThePlainPageKeepsTheTextsLineEnds)
{
    struct SLineEndCase {
        QString clStrText;
        QString clStrTyped;   // at the end of the plain page; empty: only looked at
        QString clStrResult;
    };
    const SLineEndCase aclCases[] = {
        {"<p>Eins</p>\r\n<p>Zwei</p>\r\n", "", "<p>Eins</p>\r\n<p>Zwei</p>\r\n"},
        {"<p>Eins</p>\r\n<p>Zwei</p>", "!", "<p>Eins</p>\r\n<p>Zwei</p>!"},
        {"<p>Eins</p>\n<p>Zwei</p>", "!", "<p>Eins</p>\n<p>Zwei</p>!"},
    };
    m_clSettings.m_clValues[DBSetting::TextEditDialogSettings] = QStringLiteral("30,40,500,300,9");
    for (const SLineEndCase& clCase : aclCases) {
        QString clStrText = clCase.clStrText;
        // Plain page, source page, plain page again, then OK.
        EXPECT_TRUE(fEdit(clStrText, 1, 3, [&](CEditTextSheet& clSheet) {
            auto* pclTabs = clSheet.findChild<QTabWidget*>("12320");
            auto* pclPlain = clSheet.findChild<QPlainTextEdit*>("1067");
            if (!clCase.clStrTyped.isEmpty()) {
                pclPlain->moveCursor(QTextCursor::End);
                vTypeText(pclPlain, clCase.clStrTyped);
            }
            pclTabs->setCurrentIndex(1);
            pclTabs->setCurrentIndex(0);
            QTest::mouseClick(clSheet.findChild<QPushButton*>("1"), Qt::LeftButton);
        }));
        EXPECT_EQ(clStrText, clCase.clStrResult) << clCase.clStrText.toStdString();

        CTextEditDlg clDialog(clCase.clStrText);
        clDialog.show();
        QTest::mouseClick(clDialog.findChild<QCheckBox*>("1201"), Qt::LeftButton);
        auto* pclPlain = clDialog.findChild<QPlainTextEdit*>("1208");
        if (!clCase.clStrTyped.isEmpty()) {
            pclPlain->moveCursor(QTextCursor::End);
            vTypeText(pclPlain, clCase.clStrTyped);
        }
        QTest::mouseClick(clDialog.findChild<QPushButton*>("1"), Qt::LeftButton);
        EXPECT_EQ(clDialog.cStrGetText(), clCase.clStrResult) << clCase.clStrText.toStdString();
    }
}

TEST_F(CEditTextSheetTest, AStoredPlaceOutsideTheScreenIsIgnoredButItsPageIsShown)
{
    struct SPlaceCase {
        const char* pszStored;
        bool fMoved;
        const char* pszCurrent;
    };
    const SPlaceCase aclCases[] = {
        {"30,40,500,300,1", true, "als Quelltext"},
        {"0,40,500,300,1", false, "als Quelltext"},
        {"30,40,99999,300,0", false, "als Fliesstext"},
        {"", true, "als Fliesstext"},   // the default place
    };
    for (const SPlaceCase& clCase : aclCases) {
        m_clSettings.m_clValues[DBSetting::TextEditDialogSettings] = QString::fromLatin1(clCase.pszStored);
        QString clStrText;
        QRect clPlace;
        QString clStrCurrent;
        fEdit(clStrText, 1, 3, [&](CEditTextSheet& clSheet) {
            clPlace = clSheet.geometry();
            auto* pclTabs = clSheet.findChild<QTabWidget*>("12320");
            clStrCurrent = pclTabs->tabText(pclTabs->currentIndex());
        });
        const QRect clStored = QString::fromLatin1(clCase.pszStored).isEmpty() ? QRect(40, 58, 737, 492) : QRect(30, 40, 500, 300);
        EXPECT_EQ(clPlace == clStored, clCase.fMoved) << clCase.pszStored;
        EXPECT_EQ(clStrCurrent, QString::fromLatin1(clCase.pszCurrent)) << clCase.pszStored;
    }
}

TEST(CTextEditDlg, TheTextTravelsBetweenSourceAndPlainEditAndCancelAnswersNothing)
{
    struct SEditCase {
        QString clStrStart;
        bool fSwitchToPlain;
        bool fOk;
        QString clStrResult;
    };
    const SEditCase aclCases[] = {
        {"", false, true, ""},
        {"<b>Grüße</b>", false, true, "<b>Grüße</b>!"},
        {"<b>Grüße</b>", true, true, "<b>Grüße</b>!"},
        {"<b>Grüße</b>", true, false, ""},
    };
    for (const SEditCase& clCase : aclCases) {
        CTextEditDlg clDialog(clCase.clStrStart);
        clDialog.show();
        EXPECT_TRUE(clDialog.findChild<QCheckBox*>("1201")->isChecked()) << "the source editor comes first";
        auto* pclSource = clDialog.findChild<CHtmlCodeView*>();
        QPlainTextEdit* pclTyped = pclSource;
        if (clCase.fSwitchToPlain) {
            QTest::mouseClick(clDialog.findChild<QCheckBox*>("1201"), Qt::LeftButton);
            pclTyped = clDialog.findChild<QPlainTextEdit*>("1208");
            EXPECT_TRUE(pclTyped->isVisible());
            EXPECT_EQ(pclTyped->toPlainText(), clCase.clStrStart);
        }
        if (!clCase.clStrStart.isEmpty()) {
            pclTyped->moveCursor(QTextCursor::End);
            vTypeText(pclTyped, QStringLiteral("!"));
        }
        QTest::mouseClick(clDialog.findChild<QPushButton*>(clCase.fOk ? "1" : "2"), Qt::LeftButton);
        EXPECT_EQ(clDialog.cStrGetText(), clCase.clStrResult) << clCase.clStrStart.toStdString() << clCase.fSwitchToPlain;
    }
}
