// The copy of a document into a presentation: the row with template, group
// and meta data but never as start document, a file name free in the
// target, a copy of every action label with its values (the resource group
// of a value included); and a copy that fails half way leaves nothing.
#include "GenerateFixture.h"

#include "../support/BlockedInserts.h"
#include "Platform/System/CException.h"

#include <gtest/gtest.h>

namespace {

// Runs lDuplicate against the project database and compares the rows it stores with their source.
// SetUp turns the generated project's document into a fully filled start document with two labels,
// one of them carrying two values, and adds an empty target presentation. Each test makes a copy
// through the helper and reads the rows afresh, so it judges what was stored and not what an
// object still holds. Labels and values are compared as lists of text lines, which lets one
// comparison cover a whole tree of rows.
class DocumentDuplication : public GenerateFixture {
protected:
    // The base SetUp must run first: the document, the publication and the database handle used
    // below come from it.
    void SetUp() override
    {
        GenerateFixture::SetUp();
        // Every text column gets a value of its own, because the test refuses an empty source; the
        // start flag is set so that a copy which took it over would show.
        m_clDatabase.Execute(QStringLiteral("UPDATE DOCUMENT SET IsStartdocument = True, DocumentGroupId = 3, Title = 'Willkommen', "
                                            "Keywords = 'wir, ihr', Language = 'de', Author = 'Jürgen', Description = 'Vorne' "
                                            "WHERE ID = %1").arg(m_lDocument));
        m_lTarget = lInsert(DBD_Presentation, {{"Name", "Intranet"}, {"Destination", "Intranet"}, {"PublicationId", m_lPublication}});
        const long lPlaceholder = lScalar(QStringLiteral("SELECT ID FROM CODING WHERE Name = '(Keine)'"));
        const long lAnchored = lPageLabel("Kopf", lPlaceholder, true);
        // The value's DocumentId names the source document. The comparison of the lists expects
        // the copy to keep that reference as it is and not to point it at the new document.
        lInsert(DBD_VariableParameter, {{"VariableId", lAnchored}, {"DocumentId", m_lDocument}, {"Value", "Grüße"}, {"Type", 9},
                                        {"CodingParameterId", 17}, {"ResourceGroupId", 5}, {"SourceTableId", 4}});
        // This value leaves three of the reference columns unset, so the copy has to carry unset
        // columns as well as filled ones.
        lInsert(DBD_VariableParameter, {{"VariableId", lAnchored}, {"Value", "zwei"}, {"Type", 1}, {"CodingParameterId", 18}});
        lPageLabel("Fuss", lPlaceholder);
    }
    long lDuplicate(long lTarget, const char* pszName)
    {
        return pclDocument(m_lDocument)->lDuplicate(lTarget, QString::fromUtf8(pszName));
    }
    // "Name|Anchor" of each label and "Value|Type|CodingParameterId|DocumentId|ResourceGroupId|SourceTableId" of each value, in order.
    QStringList clStrAryLabels(long lDocument)
    {
        // The IDs of the label and value rows stay out of the text, since those of a copy must
        // differ. ORDER BY ID makes the order of insertion part of the comparison: a copy that
        // inserts labels or values in another order fails.
        QStringList clStrAry;
        auto pclLabels = pclOpened<CDBVariable>(QStringLiteral("SELECT * FROM VARIABLE WHERE DocumentId = %1 ORDER BY ID").arg(lDocument));
        for (; !pclLabels->IsEOF(); pclLabels->MoveNext()) {
            clStrAry << QStringLiteral("%1|%2|%3").arg(pclLabels->m_clStrName, QString::number(pclLabels->m_fCreatesNamedAnchor),
                                                      QString::number(pclLabels->m_lCodingId));
            auto pclValues = pclOpened<CDBVariableParameter>(
                QStringLiteral("SELECT * FROM VARIABLEPARAMETER WHERE VariableId = %1 ORDER BY ID").arg(pclLabels->m_lID));
            // The two leading blanks mark a value line, so a value that lands under the wrong
            // label changes the list.
            for (; !pclValues->IsEOF(); pclValues->MoveNext())
                clStrAry << QStringLiteral("  %1|%2|%3|%4|%5|%6")
                                .arg(pclValues->m_clStrValue, QString::number(pclValues->m_lType), QString::number(pclValues->m_lCodingParameterId),
                                     QString::number(pclValues->m_lDocumentId), QString::number(pclValues->m_lResourceGroupId),
                                     QString::number(pclValues->m_lSourceTableId));
        }
        return clStrAry;
    }

    long m_lTarget = 0;
};

} // namespace

TEST_F(DocumentDuplication, TheCopyCarriesTheDocumentAndItsLabelsButIsNoStartDocument)
{
    // Only the file name clashes with the copy to come, not the document name, so the copy must
    // succeed and just move to another file name.
    lInsert(DBD_Document, {{"Name", "Anders"}, {"Source", "Kopie.htm"}, {"PresentationId", m_lTarget}, {"TemplateId", m_lTemplate}});
    const long lCopy = lDuplicate(m_lTarget, "Kopie");
    ASSERT_NE(lCopy, 0);
    auto pclCopy = pclDocument(lCopy);
    // Read after the copy, so the check of the start flag below also proves that the source kept
    // it.
    auto pclSource = pclDocument(m_lDocument);
    EXPECT_EQ(pclCopy->m_clStrName, QStringLiteral("Kopie"));
    EXPECT_EQ(pclCopy->m_lPresentationId, m_lTarget);
    EXPECT_EQ(pclCopy->m_lTemplateId, m_lTemplate);
    EXPECT_EQ(pclCopy->m_lDocumentGroupId, 3);
    for (const auto& [clStrCopy, clStrSource] : {std::pair{pclCopy->m_clStrTitle, pclSource->m_clStrTitle},
                                                 {pclCopy->m_clStrKeywords, pclSource->m_clStrKeywords},
                                                 {pclCopy->m_clStrLanguage, pclSource->m_clStrLanguage},
                                                 {pclCopy->m_clStrAuthor, pclSource->m_clStrAuthor},
                                                 {pclCopy->m_clStrDescription, pclSource->m_clStrDescription},
                                                 {pclCopy->m_clStrExtension, pclSource->m_clStrExtension}}) {
        // Two empty texts would be equal without anything having been copied.
        EXPECT_FALSE(clStrSource.isEmpty());
        EXPECT_EQ(clStrCopy, clStrSource);
    }
    EXPECT_FALSE(pclCopy->m_fIsStartdocument);
    EXPECT_TRUE(pclSource->m_fIsStartdocument);
    // Only the start and the end of the name are fixed here, so the way the free name is numbered
    // may change without breaking this test.
    EXPECT_TRUE(pclCopy->m_clStrSource.startsWith(QStringLiteral("Kopie")) && pclCopy->m_clStrSource.endsWith(QStringLiteral(".htm"))
                && pclCopy->m_clStrSource != QStringLiteral("Kopie.htm"))
        << pclCopy->m_clStrSource.toStdString() << ": the target's documents keep their files";

    const QStringList clStrArySource = clStrAryLabels(m_lDocument);
    // Four lines: the label Kopf, its two values and the label Fuss without one.
    EXPECT_EQ(clStrArySource.size(), 4);
    EXPECT_EQ(clStrAryLabels(lCopy), clStrArySource) << "anchor, action and every value with its resource group";
    // The change is reported for the source document, not for the copy.
    EXPECT_NE(std::find(m_clInterface.m_aclReports.begin(), m_clInterface.m_aclReports.end(),
                        CChangeReport{DBD_Document, m_lDocument, KoC_Modified}),
              m_clInterface.m_aclReports.end());
}

TEST_F(DocumentDuplication, IntoItsOwnPresentationTheFileNameIsNumbered)
{
    // The blank becomes an underscore. The 2 comes from the document name and not from a counter,
    // as no other page uses Startseite_2.htm.
    const long lCopy = lDuplicate(m_lPresentation, "Startseite 2");
    EXPECT_EQ(pclDocument(lCopy)->m_clStrSource, QStringLiteral("Startseite_2.htm"));
    EXPECT_EQ(clStrSource(m_lDocument), QStringLiteral("start.htm"));
}

TEST_F(DocumentDuplication, ACopyThatFailsHalfWayLeavesNothingBehind)
{
    // Both counts are taken before the inserts are blocked and stand for the state that the failed
    // copy has to restore.
    const long lDocuments = lScalar(QStringLiteral("SELECT COUNT(*) FROM DOCUMENT"));
    const long lLabels = lScalar(QStringLiteral("SELECT COUNT(*) FROM VARIABLE"));
    // The row and the first label are copied, then the label's values fail.
    ASSERT_TRUE(fBlockInserts(m_clStrPath, "VARIABLEPARAMETER"));
    // The exception has to reach the caller; the equal counts after it show that the document row
    // and the label stored before the failure are gone again.
    EXPECT_THROW(lDuplicate(m_lTarget, "Kopie"), CException);
    EXPECT_EQ(lScalar(QStringLiteral("SELECT COUNT(*) FROM DOCUMENT")), lDocuments);
    EXPECT_EQ(lScalar(QStringLiteral("SELECT COUNT(*) FROM VARIABLE")), lLabels);
}
