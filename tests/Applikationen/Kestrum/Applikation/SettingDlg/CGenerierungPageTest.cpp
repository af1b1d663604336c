/*
 * Drives the page for user currencies and the record limit as a user would, then checks what is
 * left behind. The tests that open the page first load the shared currency table from the stored
 * setting, then edit controls found by their numeric object names and finish with fApply or
 * reject. Results are read from the settings, the in-memory table, the change flags and, in one
 * test, a script file on disk. Confirmation questions take their answers from a queue, which has
 * to be filled before the click that asks.
 */
#include "SettingSheetFixture.h"

#include "Applikationen/Kestrum/Applikation/SettingDlg/CGenerierungPage.h"
#include "Platform/System/MessageBoxTypes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

class CGenerierungPageTest : public SettingSheetFixture {
protected:
    // Starts from a new table before merging, so currencies left by an earlier sheet do not
    // survive. A test with its own currencies must store them before this call.
    CSettingSheet& clGenerationShown()
    {
        m_clInterface.m_clCurrencies = CCurrencyTable();
        m_clInterface.m_clCurrencies.vMergeUserCurrencies(clSettings().cStrGetString(RNI_UserWaehrungen));
        return clNewSheetShowing(0);
    }
    // The first key replaces the selected old text. Sending single key events lets the edit drop
    // an unwanted character while the rest still arrives.
    void vType(const char* pszEdit, const QString& clStrText)
    {
        auto* pclEdit = pclControl<QLineEdit>(pszEdit);
        pclEdit->selectAll();
        QTest::keyClicks(pclEdit, clStrText);
    }
    void vSelect(const QString& clStrText)
    {
        // findText gives -1 for an unknown entry, which clears the selection instead of failing
        // here.
        auto* pclList = pclControl<QComboBox>("1025");
        pclList->setCurrentIndex(pclList->findText(clStrText));
    }
    void vClick(const char* pszButton) { QTest::mouseClick(pclControl<QPushButton>(pszButton), Qt::LeftButton); }
};

} // namespace

TEST_F(CGenerierungPageTest, RatesAreNormalisedWithADecimalComma)
{
    struct Case {
        const char* pszTyped;
        const char* pszStored;
    } const aclCases[] = {{"0,5", "0,500000"}, {"1,5383", "1,538300"}, {"12", "12,000000"}};
    for (const Case& clCase : aclCases)
        EXPECT_EQ(CGenerierungPage::cStrNormalisedRate(QString::fromLatin1(clCase.pszTyped)), clCase.pszStored);
}

TEST_F(CGenerierungPageTest, AnAddedCurrencyIsValidatedAndStoredOnOk)
{
    CSettingSheet& clSheet = clGenerationShown();
    vSelect(QStringLiteral("Schweizer Franken (CHF)"));
    vType("1108", QStringLiteral("Kr*one"));
    EXPECT_EQ(pclControl<QLineEdit>("1108")->text(), "Krone");
    vType("1109", QStringLiteral("DKK"));
    // A rate of zero is refused with a message, but the name and code stay in their edits, so only
    // the rate is typed again below.
    vType("1110", QStringLiteral("0,000"));
    vClick("1055");
    EXPECT_TRUE(clStrAryMessages().value(0).startsWith("Der von Ihnen angegebene Kurs wird"));
    vType("1110", QStringLiteral("7a,4"));
    EXPECT_EQ(pclControl<QLineEdit>("1110")->text(), "7,4");
    vClick("1055");
    EXPECT_EQ(pclControl<QComboBox>("1025")->currentText(), "Krone (DKK)");
    ASSERT_TRUE(clSheet.fApply());
    // Name, code and rate each end in a carriage return. The untouched franc keeps its stored
    // 1,5383, while the typed 7,4 is saved with six decimals.
    EXPECT_EQ(clSettings().cStrGetString(RNI_UserWaehrungen), "Schweizer Franken\rCHF\r1,5383\rKrone\rDKK\r7,400000\r");
    EXPECT_EQ(clSettings().cStrGetString(RNI_BaseCurrency), "DKK");
    EXPECT_EQ(m_clInterface.m_clCurrencies.m_clStrAryIsoCode.value(13), "DKK");
    // A new base currency regenerates what shows amounts.
    EXPECT_EQ(m_clInterface.m_iRenotified, 1);
}

// A fresh installation's script file takes the table: no message, the new
// currency between the markers, the rest of the file as shipped.
TEST_F(CGenerierungPageTest, OkWritesTheTableIntoTheShippedScriptFile)
{
    const QString clStrScript = QDir(m_clPaths.cStrGetResourceDirectory()).filePath(QStringLiteral("qkUtil.js"));
    QDir().mkpath(m_clPaths.cStrGetResourceDirectory());
    // QFile::copy does not overwrite, so a script left from an earlier run would make the copy
    // fail.
    QFile::remove(clStrScript);
    ASSERT_TRUE(QFile::copy(QStringLiteral(SHIPPED_RESOURCE_FOLDER "/qkUtil.js"), clStrScript));
    CSettingSheet& clSheet = clGenerationShown();
    vType("1108", QStringLiteral("Krone"));
    vType("1109", QStringLiteral("DKK"));
    vType("1110", QStringLiteral("7,4"));
    vClick("1055");
    ASSERT_TRUE(clSheet.fApply());
    EXPECT_TRUE(clStrAryMessages().isEmpty()) << qPrintable(clStrAryMessages().join(u'\n'));
    QFile clFile(clStrScript);
    // Opened without QIODevice::Text, so the \r\n line ends reach the comparisons unchanged.
    ASSERT_TRUE(clFile.open(QIODevice::ReadOnly));
    const QByteArray baScript = clFile.readAll();
    EXPECT_TRUE(baScript.startsWith("// qkUtil.js\r\n"));
    EXPECT_TRUE(baScript.contains("// --- Konfigurierbares Array Start\r\nqkCurrFactor[\"BEF\"]= 40.339900;    // Belgische Franc\r\n"));
    // The script takes a decimal point where the page takes a comma: 7,4 becomes 7.400000. The new
    // line is the last one before the end marker.
    EXPECT_TRUE(baScript.endsWith("qkCurrFactor[\"DKK\"]= 7.400000;    // Krone\r\n// --- Konfigurierbares Array Ende\r\n"));
    clFile.close();
    QFile::remove(clStrScript);
}

TEST_F(CGenerierungPageTest, DeletingTheLastUserCurrencyKeepsItDeleted)
{
    CSettingSheet& clSheet = clGenerationShown();
    vSelect(QStringLiteral("Schweizer Franken (CHF)"));
    m_clInteraction.vQueueAnswer(IDYES);
    vClick("1056");
    ASSERT_TRUE(clSheet.fApply());
    // A lone carriage return: an empty setting would read back as the Swiss franc.
    EXPECT_EQ(clSettings().cStrGetString(RNI_UserWaehrungen), "\r");
    // Rebuilds the table from the stored carriage return, as a later start would, and the franc
    // must not come back.
    clGenerationShown();
    EXPECT_EQ(pclControl<QComboBox>("1025")->findText(QStringLiteral("Schweizer Franken (CHF)")), -1);
}

TEST_F(CGenerierungPageTest, ResetWritesTheSettingAtOnceAndCancelKeepsIt)
{
    clSettings().vSetString(RNI_UserWaehrungen, QStringLiteral("Krone\rDKK\r7,4\r"));
    CSettingSheet& clSheet = clGenerationShown();
    EXPECT_NE(pclControl<QComboBox>("1025")->findText(QStringLiteral("Krone (DKK)")), -1);
    m_clInteraction.vQueueAnswer(IDYES);
    vClick("1111");
    EXPECT_EQ(pclControl<QComboBox>("1025")->findText(QStringLiteral("Krone (DKK)")), -1);
    EXPECT_NE(pclControl<QComboBox>("1025")->findText(QStringLiteral("Schweizer Franken (CHF)")), -1);
    clSheet.reject();
    // Reads the registry interface directly, because the accessor would show the default franc in
    // place of an empty value.
    EXPECT_EQ(clSettings().m_clSettings.clGetRegistryInterface().cStrReadString(RNI_UserWaehrungen), "");
}

TEST_F(CGenerierungPageTest, LimitChangesSetTheirBits)
{
    // Against a stored unticked box and a limit of 10, ticking gives 0x1000 and a new number
    // 0x2000, even with the box off; both together give 0x3000.
    struct Case {
        bool fOn;
        const char* pszLimit;
        int iBits;
    } const aclCases[] = {{false, "10", 0}, {true, "10", 0x1000}, {false, "20", 0x2000}, {true, "5", 0x3000}};
    for (const Case& clCase : aclCases) {
        // The previous round's fApply stored its values, so the starting point is restored before
        // the next sheet reads it.
        clSettings().vSetDWord(RNI_LimitRecordsValid, 0);
        clSettings().vSetDWord(RNI_LimitRecords, 10);
        CSettingSheet& clSheet = clGenerationShown();
        pclControl<QCheckBox>("1019")->setChecked(clCase.fOn);
        pclControl<QLineEdit>("1020")->setText(QString::fromLatin1(clCase.pszLimit));
        ASSERT_TRUE(clSheet.fApply());
        EXPECT_EQ(clSheet.m_iChangeFlags, clCase.iBits) << clCase.pszLimit;
    }
}
