// "Vorlage austauschen" on a real project database through the window
// interaction: the candidates and their filters with their setting, the
// proposed mapping, the in-place choice, and what OK does to the labels.
#include "UiTools/Dialoge/CExchangeTemplateDlg.h"

#include "Applikationen/Kestrum/Datenbank/support/AddedRecord.h"
#include "Applikationen/Kestrum/Datenbank/support/CMemoryRegistry.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"
#include "Applikationen/Kestrum/Datenbank/DB/CProjectDatabase.h"
#include "Applikationen/Kestrum/Datenbank/DBTemplate/CDBTemplate.h"
#include "BasicTools/CScriptedInteraction.h"
#include "Platform/Dao/CDaoDatabase.h"
#include "Platform/Dao/CDaoRecordset.h"
#include "Platform/Dao/CDaoWorkspace.h"
#include "Platform/System/MessageBoxTypes.h"
#include "UiTools/CWindowInteraction.h"

#include "support/TempDirFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <utility>

namespace {

class CExchangeTemplateDlgTest : public TempDirFixture {
protected:
    void SetUp() override
    {
        CProjectDatabase::vOpen(m_clDatabase, path(QStringLiteral("Kestrum.mdb")));
        m_lOld = lAdd(DBD_Template, {{"Name", "Alt"}, {"Source", QStringLiteral("alt.htm")}, {"TemplateGroupId", 1L}});
        m_lNew = lAdd(DBD_Template, {{"Name", "Neu"}, {"Source", QStringLiteral("neu.htm")}, {"Description", QStringLiteral("Für Größen")}, {"TemplateGroupId", 1L}});
        lAdd(DBD_Template, {{"Name", "Skript"}, {"Source", QStringLiteral("skript.asp")}, {"TemplateGroupId", 1L}});
        lAdd(DBD_Template, {{"Name", "Knapp"}, {"Source", QStringLiteral("knapp.htm")}, {"TemplateGroupId", 1L}});
        for (const char* pszName : {"Fuss", "Menue"})
            m_alOldLabels << lAdd(DBD_TVariable, {{"Name", pszName}, {"TemplateId", m_lOld}});
        for (const char* pszName : {"Fuss", "Kopf", "Menue links"})
            lAdd(DBD_TVariable, {{"Name", pszName}, {"TemplateId", m_lNew}});
        m_lDocument = lAdd(DBD_Document, {{"Name", "Startseite"}, {"TemplateId", m_lOld}, {"PresentationId", 7L}});
        lAdd(DBD_Variable, {{"Name", "Fuss"}, {"DocumentId", m_lDocument}, {"TVariableId", m_alOldLabels[0]}, {"CodingId", 42L}});
        lAdd(DBD_Variable, {{"Name", "Menue"}, {"DocumentId", m_lDocument}, {"TVariableId", m_alOldLabels[1]}, {"CodingId", 43L}});
        m_clInterface.m_pclRegistry = &m_clSettings;
        m_clTemplate.vInit(&m_clDatabase, &m_clInterface);
        m_clTemplate.vOpen(QStringLiteral("SELECT * FROM TEMPLATE WHERE ID=%1").arg(m_lOld));
    }
    void TearDown() override
    {
        m_clTemplate.Close();
        m_clDatabase.Close();
    }

    using CValues = std::initializer_list<std::pair<const char*, COleVariant>>;
    long lAdd(En_DbDataType eTable, CValues aclValues)
    {
        return lAddRecord(m_clDatabase, eTable, aclValues);
    }

    // "Name:TVariableId:CodingId" of the document's labels, in name order.
    QStringList clStrAryDocumentLabels()
    {
        CDaoRecordset clSet(&m_clDatabase);
        clSet.Open(dbOpenSnapshot, QStringLiteral("SELECT * FROM VARIABLE WHERE DocumentId=%1 ORDER BY Name").arg(m_lDocument));
        QStringList clStrAryLabels;
        for (; !clSet.IsEOF(); clSet.MoveNext())
            clStrAryLabels << QStringLiteral("%1:%2:%3").arg(clSet.GetFieldValue(QStringLiteral("Name")).cStrGetText(),
                                                             clSet.GetFieldValue(QStringLiteral("TVariableId")).cStrGetText(),
                                                             clSet.GetFieldValue(QStringLiteral("CodingId")).cStrGetText());
        return clStrAryLabels;
    }

    long lDocumentTemplate()
    {
        CDaoRecordset clSet(&m_clDatabase);
        clSet.Open(dbOpenSnapshot, QStringLiteral("SELECT TemplateId FROM DOCUMENT WHERE ID=%1").arg(m_lDocument));
        return long(clSet.GetFieldValue(0).dGetDouble());
    }

    void vRunExchange(std::function<void(CExchangeTemplateDlg&)> fnSteps)
    {
        QTimer::singleShot(0, [fnSteps] {
            auto* pclDialog = qobject_cast<CExchangeTemplateDlg*>(QApplication::activeModalWidget());
            ASSERT_TRUE(pclDialog);
            fnSteps(*pclDialog);
            if (pclDialog->isVisible())
                pclDialog->done(IDCANCEL);
        });
        CWindowInteraction().vExchangeTemplate(m_clTemplate, 0, 7, nullptr);
    }

    static QStringList clStrAryRows(CExchangeTemplateDlg& clDialog)
    {
        auto* pclMapping = clDialog.findChild<QTreeWidget*>("1269");
        QStringList clStrAryRows;
        for (int i = 0; i < pclMapping->topLevelItemCount(); ++i)
            clStrAryRows << pclMapping->topLevelItem(i)->text(0) + u'>' + pclMapping->topLevelItem(i)->text(1);
        return clStrAryRows;
    }

    static QStringList clStrAryCandidates(CExchangeTemplateDlg& clDialog)
    {
        auto* pclList = clDialog.findChild<QListWidget*>("1267");
        QStringList clStrAryNames;
        for (int i = 0; i < pclList->count(); ++i)
            clStrAryNames << pclList->item(i)->text();
        return clStrAryNames;
    }

    CScriptedInteraction m_clUser;
    CMemoryRegistry m_clSettings;
    CApplikationInterface m_clInterface;
    CDaoWorkspace m_clWorkspace;
    CDaoDatabase m_clDatabase{&m_clWorkspace};
    CDBTemplate m_clTemplate{&m_clDatabase};
    long m_lOld = 0, m_lNew = 0, m_lDocument = 0;
    QList<long> m_alOldLabels;
};

} // namespace

TEST_F(CExchangeTemplateDlgTest, ProposesTheMappingAndOkKeepsBindingsAndMakesTheMissingLabel)
{
    QStringList clStrAryShownCandidates, clStrAryFiltered, clStrAryMapping;
    QString clStrDescription;
    vRunExchange([&](CExchangeTemplateDlg& clDialog) {
        clStrAryShownCandidates = clStrAryCandidates(clDialog);
        QTest::mouseClick(clDialog.findChild<QCheckBox*>("1273"), Qt::LeftButton);
        clStrAryFiltered = clStrAryCandidates(clDialog);
        QTest::mouseClick(clDialog.findChild<QCheckBox*>("1273"), Qt::LeftButton);
        clDialog.findChild<QListWidget*>("1267")->setCurrentRow(clStrAryCandidates(clDialog).indexOf("Neu"));
        clStrDescription = clDialog.findChild<QPlainTextEdit*>("1266")->toPlainText();
        clStrAryMapping = clStrAryRows(clDialog);
        QTest::mouseClick(clDialog.findChild<QPushButton*>("1"), Qt::LeftButton);
    });
    EXPECT_EQ(clStrAryShownCandidates, (QStringList{"Knapp", "Neu"})) << "the same file kind only, not itself";
    EXPECT_TRUE(clStrAryFiltered.isEmpty()) << "neither holds both label names";
    EXPECT_EQ(clStrDescription, QStringLiteral("Enthält Aktionsmarken Fuss,Kopf,Menue links. Für Größen"));
    EXPECT_EQ(clStrAryMapping, (QStringList{"Fuss>Fuss", "Menue>Menue links"}));
    EXPECT_TRUE(m_clUser.m_aclReports.isEmpty()) << "nothing is lost, nothing is asked";
    EXPECT_EQ(lDocumentTemplate(), m_lNew);
    const QStringList clStrAryLabels = clStrAryDocumentLabels();
    ASSERT_EQ(clStrAryLabels.size(), 3);
    EXPECT_TRUE(clStrAryLabels[0].startsWith(QStringLiteral("Fuss:")) && clStrAryLabels[0].endsWith(QStringLiteral(":42")));
    EXPECT_TRUE(clStrAryLabels[1].startsWith(QStringLiteral("Kopf:"))) << "made from its declaration";
    EXPECT_TRUE(clStrAryLabels[2].startsWith(QStringLiteral("Menue links:")) && clStrAryLabels[2].endsWith(QStringLiteral(":43")))
        << "the binding follows the label";
}

TEST_F(CExchangeTemplateDlgTest, ALabelMappedToNothingIsAskedForAndCancelKeepsEverything)
{
    for (const int iAnswer : {IDCANCEL, IDOK}) {
        m_clUser.vQueueAnswer(iAnswer);
        QStringList clStrAryAfterChoice;
        bool fOpenAfterAnswer = false;
        vRunExchange([&](CExchangeTemplateDlg& clDialog) {
            clDialog.findChild<QListWidget*>("1267")->setCurrentRow(clStrAryCandidates(clDialog).indexOf("Neu"));
            auto* pclMapping = clDialog.findChild<QTreeWidget*>("1269");
            pclMapping->setCurrentItem(pclMapping->topLevelItem(1));
            QTest::mouseClick(clDialog.findChild<QPushButton*>("1055"), Qt::LeftButton);
            auto* pclChoice = clDialog.findChild<QListWidget*>("1274");
            EXPECT_TRUE(pclChoice->isVisible());
            pclChoice->setCurrentRow(1);   // Fuss, which the first row holds
            QTest::keyClick(pclChoice, Qt::Key_Return);
            clStrAryAfterChoice = clStrAryRows(clDialog);
            QTest::mouseClick(clDialog.findChild<QPushButton*>("1"), Qt::LeftButton);
            fOpenAfterAnswer = clDialog.isVisible();
        });
        EXPECT_EQ(clStrAryAfterChoice, (QStringList{"Fuss>***ignorieren***", "Menue>Fuss"}));
        EXPECT_EQ(fOpenAfterAnswer, iAnswer != IDOK);
        EXPECT_EQ(lDocumentTemplate(), iAnswer == IDOK ? m_lNew : m_lOld) << iAnswer;
    }
    ASSERT_EQ(m_clUser.m_aclReports.size(), 2);
    EXPECT_EQ(m_clUser.m_aclReports[0].clStrCaption, QStringLiteral("Vorlagenaustausch"));
    EXPECT_EQ(m_clUser.m_aclReports[0].clStrText,
              QStringLiteral("Die Aktionsmarkenverknüpfungen\r\n\r\n Fuss\r\n\r\ngehen bei diesem Vorlagenaustausch unwiderbringlich "
                             "verloren. Wollen Sie den Austausch durchführen?"));
    const QStringList clStrAryLabels = clStrAryDocumentLabels();
    ASSERT_EQ(clStrAryLabels.size(), 3);
    EXPECT_TRUE(clStrAryLabels[0].startsWith(QStringLiteral("Fuss:")) && clStrAryLabels[0].endsWith(QStringLiteral(":43")))
        << "the old Menue's binding now on Fuss";
}

TEST_F(CExchangeTemplateDlgTest, TheFiltersAreStoredBeforeTheQuestionAndReadAgain)
{
    // The group the templates are in.
    ASSERT_EQ(lAdd(DBD_TemplateGroup, {{"Name", "Haupt"}}), 1);
    lAdd(DBD_TemplateGroup, {{"Name", "Andere"}});
    constexpr int s_iFilterSetting = 30;
    m_clSettings.m_clValues[s_iFilterSetting] = QStringLiteral("1,0,0,Haupt");
    m_clUser.vQueueAnswer(IDCANCEL);
    QString clStrShownGroup, clStrStoredAtQuestion;
    bool fShownGroupFilter = false;
    vRunExchange([&](CExchangeTemplateDlg& clDialog) {
        clStrShownGroup = clDialog.findChild<QComboBox*>("1271")->currentText();
        auto* pclGroupFilter = clDialog.findChild<QCheckBox*>("1270");
        fShownGroupFilter = pclGroupFilter->isChecked();
        QTest::mouseClick(pclGroupFilter, Qt::LeftButton);
        clDialog.findChild<QListWidget*>("1267")->setCurrentRow(clStrAryCandidates(clDialog).indexOf("Neu"));
        auto* pclMapping = clDialog.findChild<QTreeWidget*>("1269");
        pclMapping->setCurrentItem(pclMapping->topLevelItem(1));
        QTest::mouseClick(clDialog.findChild<QPushButton*>("1055"), Qt::LeftButton);
        auto* pclChoice = clDialog.findChild<QListWidget*>("1274");
        pclChoice->setCurrentRow(0);   // ***ignorieren***
        QTest::keyClick(pclChoice, Qt::Key_Return);
        // The question about the lost binding is answered with Cancel.
        QTest::mouseClick(clDialog.findChild<QPushButton*>("1"), Qt::LeftButton);
        clStrStoredAtQuestion = m_clSettings.m_clValues.value(s_iFilterSetting);
    });
    EXPECT_EQ(clStrShownGroup, QStringLiteral("Haupt"));
    EXPECT_TRUE(fShownGroupFilter);
    EXPECT_EQ(m_clUser.m_aclReports.size(), 1);
    EXPECT_EQ(clStrStoredAtQuestion, QStringLiteral("0,0,0,Haupt"));
    EXPECT_EQ(lDocumentTemplate(), m_lOld) << "nothing exchanged";
}

TEST_F(CExchangeTemplateDlgTest, ADocumentLabelFollowsItsOwnDeclarationWhateverLabelsTheDocumentLacks)
{
    // The document lost its label Fuss: its first label in name order is Menue.
    CDaoRecordset clLabels(&m_clDatabase);
    clLabels.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM VARIABLE WHERE DocumentId=%1 AND Name='Fuss'").arg(m_lDocument));
    ASSERT_FALSE(clLabels.IsEOF());
    clLabels.Delete();
    clLabels.Close();
    vRunExchange([&](CExchangeTemplateDlg& clDialog) {
        clDialog.findChild<QListWidget*>("1267")->setCurrentRow(clStrAryCandidates(clDialog).indexOf("Neu"));
        QTest::mouseClick(clDialog.findChild<QPushButton*>("1"), Qt::LeftButton);
    });
    const QStringList clStrAryLabels = clStrAryDocumentLabels();
    ASSERT_EQ(clStrAryLabels.size(), 3) << clStrAryLabels.join(u' ').toStdString();
    EXPECT_FALSE(clStrAryLabels[0].endsWith(QStringLiteral(":43"))) << "Fuss is made new, not Menue's binding";
    EXPECT_TRUE(clStrAryLabels[1].startsWith(QStringLiteral("Kopf:")));
    EXPECT_TRUE(clStrAryLabels[2].startsWith(QStringLiteral("Menue links:")) && clStrAryLabels[2].endsWith(QStringLiteral(":43")));
}
