// The mixed record list on a real project database: ids once per table, the
// SQL conditions, the walk over relations and the texts of its content.
#include "Applikationen/Kestrum/Datenbank/DB/CMixedRecordList.h"

#include "Applikationen/Kestrum/Datenbank/support/ProjectFixture.h"

#include <gtest/gtest.h>

class CMixedRecordListTest : public ProjectFixture {
protected:
    // One presentation "Firma" with the documents Start and Impressum, each
    // with one action label carrying one parameter, and a resource link.
    void vAddPresentationTree()
    {
        // The id is kept in the fixture so that tests can add further documents to the same
        // presentation later. "Andere" exists to show that a walk starting at "Firma" does not
        // pick up its neighbour.
        m_lPresentation = lAdd(DBD_Presentation, {{"Name", "Firma"}});
        lAdd(DBD_Presentation, {{"Name", "Andere"}});
        lAdd(DBD_PResource, {{"PresentationId", m_lPresentation}, {"ResourceId", 3}});
        for (const char* pszDocument : {"Start", "Impressum"}) {
            const long lDocument = lAdd(DBD_Document, {{"Name", pszDocument}, {"PresentationId", m_lPresentation}});
            const long lLabel = lAdd(DBD_Variable, {{"Name", QStringLiteral("Marke %1").arg(pszDocument)}, {"DocumentId", lDocument}});
            // The parameter refers to its label and to the document as well, so it hangs on two
            // records of the tree but must still be counted once.
            lAdd(DBD_VariableParameter, {{"VariableId", lLabel}, {"DocumentId", lDocument}});
        }
    }

    // Stays 0 until vAddPresentationTree has run; documents added before that would belong to no
    // presentation.
    long m_lPresentation = 0;
};

TEST_F(CMixedRecordListTest, IdsAreListedOnceAndTurnIntoConditions)
{
    for (const char* pszName : {"a", "b", "c"})
        lAdd(DBD_Template, {{"Name", pszName}});
    auto pclTemplates = pclOpen(DBD_Template);
    CMixedRecordList clList;
    // An empty list excludes nothing, so there is no condition at all.
    EXPECT_EQ(clList.cStrDBObjectsAsSQLExclusion(DBD_Template), QString());
    // For inclusion an empty string would let every record through. With true the empty list
    // becomes a condition on id 0 instead; with false the caller gets the empty string.
    EXPECT_EQ(clList.cStrDBObjectsAsSQLInclusion(DBD_Template, QStringLiteral("TemplateId"), true), QStringLiteral("(TemplateId IN (0))"));
    EXPECT_EQ(clList.cStrDBObjectsAsSQLInclusion(DBD_Template, QStringLiteral("TemplateId"), false), QString());
    EXPECT_EQ(clList.pcDBObjects(DBD_Template, pclTemplates.get(), 0), nullptr);

    // Standing on "b" makes the order of adding differ from the order of the records, which the
    // check of clIds[0] relies on.
    pclTemplates->MoveNext();
    clList.vAddDBObject(pclTemplates.get());
    clList.vAddDBObject(pclTemplates.get());
    // Adds the whole set although "b" is listed twice over by now: it keeps its first place and
    // the others follow, giving three ids rather than five. The walk through the set must put the
    // caller's position back.
    clList.vAddDBObjects(pclTemplates.get());
    EXPECT_EQ(pclTemplates->GetName(), QStringLiteral("b")) << "the position stays";
    const MyCArray<long, long> clIds = clList.clArrayDBObjectID(DBD_Template);
    ASSERT_EQ(clIds.GetSize(), 3);
    // Built from the returned array, so the conditions are compared with the list's own order and
    // not with sorted ids.
    const QString clStrIds = QStringLiteral("%1,%2,%3").arg(QString::number(clIds[0]), QString::number(clIds[1]), QString::number(clIds[2]));
    EXPECT_EQ(clList.cStrDBObjectsAsSQLExclusion(DBD_Template), QStringLiteral("(ID NOT IN (%1))").arg(clStrIds));
    EXPECT_EQ(clList.cStrDBObjectsAsSQLInclusion(DBD_Template, QStringLiteral("ID"), true), QStringLiteral("(ID IN (%1))").arg(clStrIds));
    EXPECT_EQ(clIds[0], pclTemplates->GetID()) << "in the order added";

    // The option is passed on to the opened set, which is why CanUpdate is false below.
    auto pclListed = clList.pcDBObjects(DBD_Template, pclTemplates.get(), dbReadOnly);
    ASSERT_NE(pclListed, nullptr);
    EXPECT_EQ(pclListed->GetRecordCount(), 3);
    EXPECT_FALSE(pclListed->CanUpdate());
    // A type number under which nothing is listed gives nullptr, just as the empty list did at the
    // start.
    EXPECT_EQ(clList.pcDBObjects(static_cast<En_DbDataType>(30), pclTemplates.get(), 0), nullptr);
    clList.vRemoveDBObjects(DBD_Template);
    EXPECT_TRUE(clList.clArrayDBObjectID(DBD_Template).isEmpty());
}

TEST_F(CMixedRecordListTest, DependentsAreCollectedThroughTheRelationsOnce)
{
    vAddPresentationTree();
    auto pclPresentations = pclOpen(DBD_Presentation);
    CMixedRecordList clList;
    // With false the walk takes the current record, "Firma", and goes down from there: 1 resource
    // link, 2 documents, 2 labels with one parameter apiece.
    clList.vAddDBObjectsAndDependents(pclPresentations.get(), CDB::RELATION_DELETE, false);
    EXPECT_EQ(clList.clArrayDBObjectID(DBD_Presentation).GetSize(), 1) << "only the current one";
    EXPECT_EQ(clList.clArrayDBObjectID(DBD_PResource).GetSize(), 1);
    EXPECT_EQ(clList.clArrayDBObjectID(DBD_Document).GetSize(), 2);
    EXPECT_EQ(clList.clArrayDBObjectID(DBD_Variable).GetSize(), 2);
    EXPECT_EQ(clList.clArrayDBObjectID(DBD_VariableParameter).GetSize(), 2);

    // A set whose first record is listed adds nothing more.
    const long lDocument = lAdd(DBD_Document, {{"Name", "Spät"}, {"PresentationId", m_lPresentation}});
    // With true the call covers the set and not just the current record, yet "Andere" is not added
    // either: "Firma" comes first and is already listed, which ends the walk before it looks at
    // dependents. Hence the late document is missing.
    clList.vAddDBObjectsAndDependents(pclPresentations.get(), CDB::RELATION_DELETE, true);
    EXPECT_EQ(clList.clArrayDBObjectID(DBD_Presentation).GetSize(), 1);
    EXPECT_FALSE(clList.clArrayDBObjectID(DBD_Document).contains(lDocument));
}

TEST_F(CMixedRecordListTest, CountTypesNamesAndTheTreeText)
{
    vAddPresentationTree();
    // A third document without a label. It was added last but sorts between the other two, so the
    // order of adding and the order by name can be told apart below.
    lAdd(DBD_Document, {{"Name", "Neu"}, {"PresentationId", m_lPresentation}});
    auto pclPresentations = pclOpen(DBD_Presentation);
    CMixedRecordList clList;
    clList.vAddDBObjectsAndDependents(pclPresentations.get(), CDB::RELATION_DELETE, false);
    // Action labels and links are not among the kinds the texts describe.
    EXPECT_EQ(clList.clStrGetObjectCountText(pclPresentations.get()).toStdString(), "1 Präsentation\r\n3 Dokumente");

    QStringList clStrAryTypes;
    QStringList clStrAryNames;
    // The two lists run in parallel: entry i of the types belongs to entry i of the names. They
    // follow the order in which the records were listed, so "Start" precedes "Impressum".
    clList.vGetObjectTypeAndNameText(pclPresentations.get(), clStrAryTypes, clStrAryNames);
    EXPECT_EQ(clStrAryTypes, (QStringList{QStringLiteral("Präsentation"), QStringLiteral("Dokument"), QStringLiteral("Dokument"),
                                          QStringLiteral("Dokument")}));
    EXPECT_EQ(clStrAryNames, (QStringList{QStringLiteral("Firma"), QStringLiteral("Start"), QStringLiteral("Impressum"),
                                          QStringLiteral("Neu")}));

    // Unlike the lists above, the tree sorts siblings by name and indents by two spaces per level.
    // Labels appear here, while their parameters and the resource link do not.
    EXPECT_EQ(clList.cStrInfo(), QStringLiteral("Präsentation:Firma\r\n"
                                                "  Dokument:Impressum\r\n"
                                                "    Aktionsmarke:Marke Impressum\r\n"
                                                "  Dokument:Neu\r\n"
                                                "  Dokument:Start\r\n"
                                                "    Aktionsmarke:Marke Start\r\n"));

    CMixedRecordList clTemplatesAndResource;
    for (const char* pszName : {"a", "b"})
        lAdd(DBD_Template, {{"Name", pszName}});
    lAdd(DBD_Resource, {{"Name", "bild.gif"}});
    auto pclTemplates = pclOpen(DBD_Template);
    auto pclResources = pclOpen(DBD_Resource);
    clTemplatesAndResource.vAddDBObjects(pclTemplates.get());
    clTemplatesAndResource.vAddDBObjects(pclResources.get());
    // The resource is counted although the template set is the one passed in, so the argument does
    // not limit the kinds. The count also picks the word: 2 gives the plural, 1 the singular.
    EXPECT_EQ(clTemplatesAndResource.clStrGetObjectCountText(pclTemplates.get()), QStringLiteral("2 Vorlagen\r\n1 Ressource"));
}
