// Deletion on a real project database: listed deletion, deletion with all
// dependents after the confirmation, all or nothing, and the text tree of
// what a deletion would remove.
#include "Applikationen/Kestrum/Datenbank/support/ProjectFixture.h"

#include "Applikationen/Kestrum/Datenbank/DB/CDataModelTransaction.h"
#include "BasicTools/CScriptedInteraction.h"
#include "Exception/CKestrumException.h"

#include <QObject>

#include <gtest/gtest.h>

class CDBDeletionTest : public ProjectFixture {
protected:
    // Presentation Firma with a resource link and two documents, each with
    // two action labels of three parameters; a second presentation stays.
    void SetUp() override
    {
        // The base class comes first, because lAdd needs the project database it prepares.
        ProjectFixture::SetUp();
        m_lPresentation = lAdd(DBD_Presentation, {{"Name", "Firma"}});
        m_lOtherPresentation = lAdd(DBD_Presentation, {{"Name", "Verein"}});
        lAdd(DBD_PResource, {{"PresentationId", m_lPresentation}, {"ResourceId", 1}});
        lAdd(DBD_Document, {{"Name", "Fremd"}, {"PresentationId", m_lOtherPresentation}});
        // The loops yield 2 documents, 2 x 2 = 4 labels named "Start 0" to "Impressum 1", and 4 x
        // 3 = 12 parameters. The tests below count on these numbers and names, so a change here
        // has to be carried through to them.
        for (const char* pszDocument : {"Start", "Impressum"}) {
            const long lDocument = lAdd(DBD_Document, {{"Name", pszDocument}, {"PresentationId", m_lPresentation}});
            for (int iLabel = 0; iLabel < 2; ++iLabel) {
                const long lLabel = lAdd(DBD_Variable, {{"Name", QStringLiteral("%1 %2").arg(pszDocument, QString::number(iLabel))}, {"DocumentId", lDocument}});
                for (int iValue = 0; iValue < 3; ++iValue)
                    lAdd(DBD_VariableParameter, {{"VariableId", lLabel}, {"DocumentId", lDocument}});
            }
        }
    }

    long lRows(const char* pszTable) { return lScalar(QStringLiteral("SELECT Count(*) FROM %1").arg(QString::fromUtf8(pszTable))); }

    // Each call opens a new set standing on Firma, so a test can start again after an earlier set
    // was used.
    std::unique_ptr<CDB> pclFirma() { return pclOpen(DBD_Presentation, QStringLiteral("SELECT * FROM PRESENTATION WHERE Name = 'Firma'")); }

    long m_lPresentation = 0;
    long m_lOtherPresentation = 0;
};

TEST_F(CDBDeletionTest, APresentationGoesWithItsLinksDocumentsLabelsAndValuesDocumentsFirst)
{
    auto pclPresentation = pclFirma();
    pclPresentation->vDeleteWithDependents();

    EXPECT_EQ(lRows("PRESENTATION"), 1);
    EXPECT_EQ(lRows("PRESOURCE"), 0);
    EXPECT_EQ(lRows("DOCUMENT"), 1) << "the other presentation's document stays";
    EXPECT_EQ(lRows("VARIABLE"), 0);
    EXPECT_EQ(lRows("VARIABLEPARAMETER"), 0);
    // The sum is one presentation, one link, two documents, four labels and twelve parameters, 20
    // reports in all. It leaves no room for a record reported twice, and as an ASSERT it guards
    // the indexed access below.
    ASSERT_EQ(m_clInterface.m_aclReports.size(), 1u + 1u + 2u + 4u + 12u);
    // The documents must be reported before the presentation they belong to. The order of the
    // remaining reports is left open.
    EXPECT_EQ(m_clInterface.m_aclReports[0].lTable, DBD_Document);
    EXPECT_EQ(m_clInterface.m_aclReports[1].lTable, DBD_Document);
    EXPECT_EQ(m_clInterface.m_aclReports[2].lTable, DBD_Presentation);
    for (const CChangeReport& clReport : m_clInterface.m_aclReports)
        EXPECT_EQ(clReport.lKind, KoC_Deleted);
    EXPECT_FALSE(g_bTransactionOpen);
}

TEST_F(CDBDeletionTest, TheUserConfirmsWithTheCountAndTheCaptionComesFromTheMainWindow)
{
    struct Case { QString clStrTitle; QString clStrCaption; };
    // The caption keeps the title up to the hyphen, including the blank before it. In the second
    // title the part up to the exclamation mark goes as well, but the no-break space after it
    // stays. A title with no hyphen, or with one at the very start, is taken whole.
    const Case aCases[] = {
        {QStringLiteral("Firma - Telluvo!"), QStringLiteral("Löschbestätigung Firma ")},
        {QString::fromUtf16(u"Telluvo!\u00A0Projekt Firma - Kestrum"), QString::fromUtf16(u"Löschbestätigung \u00A0Projekt Firma ")},
        {QStringLiteral("Telluvo"), QStringLiteral("Löschbestätigung Telluvo")},
        {QStringLiteral("-Telluvo"), QStringLiteral("Löschbestätigung -Telluvo")},
    };
    QObject clMainWindow;
    // A plain QObject will do as main window, because the title is passed as the property
    // windowTitle.
    m_clInterface.m_hMainWnd = &clMainWindow;
    for (const Case& c : aCases) {
        clMainWindow.setProperty("windowTitle", c.clStrTitle);
        // With no answer queued the question counts as cancelled. A new object in each pass starts
        // with an empty report list, so exactly one question is expected.
        CScriptedInteraction clAnswers;
        auto pclPresentation = pclFirma();
        EXPECT_FALSE(pclPresentation->fAskUserBeforeDeleteAllWithDependents());
        ASSERT_EQ(clAnswers.m_aclReports.size(), 1);
        EXPECT_EQ(clAnswers.m_aclReports[0].clStrCaption, c.clStrCaption) << c.clStrTitle.toStdString();
    }
    EXPECT_EQ(lRows("VARIABLEPARAMETER"), 12) << "cancelled: nothing deleted";
    EXPECT_TRUE(m_clInterface.m_aclReports.empty());

    CScriptedInteraction clAnswers;
    // The answer has to be queued before the question is asked, since the call does not return
    // until it has one.
    clAnswers.vQueueAnswer(IDOK);
    auto pclPresentation = pclFirma();
    EXPECT_TRUE(pclPresentation->fAskUserBeforeDeleteAllWithDependents());
    ASSERT_EQ(clAnswers.m_aclReports.size(), 1);
    // The question counts just presentations and documents, in singular or plural. The link,
    // labels and parameters are deleted too but not mentioned.
    EXPECT_EQ(clAnswers.m_aclReports[0].clStrText.toStdString(), "1 Präsentation\r\n2 Dokumente");
    EXPECT_EQ(clAnswers.m_aclReports[0].clStrAryNames,
              (QStringList{QStringLiteral("Firma"), QStringLiteral("Start"), QStringLiteral("Impressum")}));
    EXPECT_EQ(lRows("VARIABLEPARAMETER"), 0);
}

TEST_F(CDBDeletionTest, RecordsWithoutADisplayNameGoWithoutAsking)
{
    CScriptedInteraction clAnswers;
    auto pclLinks = pclOpen(DBD_PResource);
    // The result is false as after a cancel, yet the link is gone. A caller cannot conclude from
    // false that nothing was deleted.
    EXPECT_FALSE(pclLinks->fAskUserBeforeDeleteAllWithDependents());
    EXPECT_TRUE(clAnswers.m_aclReports.isEmpty());
    EXPECT_EQ(lRows("PRESOURCE"), 0);
}

TEST_F(CDBDeletionTest, AFailureOnTheWayTakesEveryDeletionAndItsReportsBack)
{
    // A change queued before the deletion must survive the rollback, so the queue has to return to
    // its earlier state and not simply be emptied.
    m_clInterface.vQueueChange(DBD_Template, 99, KoC_Modified);
    // The failing label belongs to the second document, so a good part of the deletion is already
    // done when the exception comes.
    CTestRecord::s_clStrFailingName = QStringLiteral("Impressum 1");
    auto pclPresentation = pclFirma();
    EXPECT_THROW(pclPresentation->vDeleteWithDependents(), CKestrumException);

    EXPECT_EQ(lRows("PRESENTATION"), 2);
    EXPECT_EQ(lRows("DOCUMENT"), 3);
    EXPECT_EQ(lRows("VARIABLE"), 4);
    EXPECT_EQ(lRows("VARIABLEPARAMETER"), 12);
    // The documents were deleted and reported before the failure; the queue
    // is back to what it held before.
    EXPECT_FALSE(m_clInterface.m_aclReports.empty());
    // The two lists run in parallel, table and id at the same index, so both have to be cut back
    // together.
    EXPECT_EQ(m_clInterface.m_clAryChangeTable, QList<long>{DBD_Template});
    EXPECT_EQ(m_clInterface.m_clAryChangeId, QList<long>{99});
    EXPECT_FALSE(g_bTransactionOpen);
    EXPECT_EQ(m_clWorkspace.iGetTransactionDepth(), 0);
}

TEST_F(CDBDeletionTest, ListedDeletionSkipsMissingIdsAndDeleteAllEmptiesTheSet)
{
    auto pclDocuments = pclOpen(DBD_Document);
    const long lFirst = pclDocuments->GetID();
    // The missing id comes first, so the test also shows that the loop goes on to the next id
    // after skipping one.
    MyCArray<long, long> clIds{9999, lFirst};
    pclDocuments->vDelete(&clIds);
    EXPECT_EQ(lRows("DOCUMENT"), 2);
    const std::vector<CChangeReport> aclExpected = {{DBD_Document, lFirst, KoC_Deleted}};
    // Exactly one report is expected: the skipped id 9999 must not be reported as deleted.
    EXPECT_EQ(m_clInterface.m_aclReports, aclExpected);

    auto pclLabels = pclOpen(DBD_Variable);
    pclLabels->vDeleteAll();
    EXPECT_EQ(lRows("VARIABLE"), 0);
    EXPECT_EQ(lRows("VARIABLEPARAMETER"), 12) << "without dependents";
}

TEST_F(CDBDeletionTest, TheTreeOfWhatADeletionRemoves)
{
    const long lTemplate = lAdd(DBD_Template, {{"Name", "Basis"}});
    m_clDatabase.Execute(QStringLiteral("UPDATE DOCUMENT SET TemplateId = %1 WHERE PresentationId = %2").arg(QString::number(lTemplate), QString::number(m_lPresentation)));
    auto pclTemplates = pclOpen(DBD_Template);
    QString clStrText;
    // The second argument is the starting depth; at 0 the template's own line has no indentation.
    pclTemplates->vGetDeleteRelatingObjects(clStrText, 0);

    auto pclDocuments = pclOpen(DBD_Document, QStringLiteral("SELECT * FROM DOCUMENT WHERE TemplateId > 0 ORDER BY ID"));
    // The expected tree is rebuilt from queries, with four blanks per level: documents 4, labels
    // 8, parameters 12.
    QString clStrExpected = QStringLiteral("TEMPLATE \"Basis\" (ID %1)\r\n").arg(lTemplate);
    for (; !pclDocuments->IsEOF(); pclDocuments->MoveNext()) {
        clStrExpected += QStringLiteral("    ") + pclDocuments->toString();
        auto pclLabels = pclOpen(DBD_Variable, QStringLiteral("SELECT * FROM VARIABLE WHERE DocumentId = %1").arg(pclDocuments->GetID()));
        for (; !pclLabels->IsEOF(); pclLabels->MoveNext()) {
            clStrExpected += QStringLiteral("        ") + pclLabels->toString();
            auto pclValues = pclOpen(DBD_VariableParameter, QStringLiteral("SELECT * FROM VARIABLEPARAMETER WHERE VariableId = %1").arg(pclLabels->GetID()));
            for (; !pclValues->IsEOF(); pclValues->MoveNext())
                clStrExpected += QStringLiteral("            ") + pclValues->toString();
        }
    }
    EXPECT_EQ(clStrText.toStdString(), clStrExpected.toStdString());
    // The expected text was built with the same toString() as the tree, so an error there would
    // cancel out. These literal lines pin down the real wording and the indentation.
    EXPECT_TRUE(clStrText.contains(QStringLiteral("    DOCUMENT \"Start\"")));
    EXPECT_TRUE(clStrText.contains(QStringLiteral("        VARIABLE \"Start 0\"")));
}
