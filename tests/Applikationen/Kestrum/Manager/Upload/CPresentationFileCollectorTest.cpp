// The presentation file collection over a real project database: pages of
// the output folder, data files by the data views' use, and resources by
// every relation, each file once and with the local file it came from.
#include "Applikationen/Kestrum/Manager/Upload/CPresentationFileCollector.h"
#include "Applikationen/Kestrum/Manager/Upload/CPubFileList.h"
#include "Applikationen/Kestrum/Manager/support/ManagerPluginFixture.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// Supplies the rows and files a collection run reads. A test inserts rows with vSql and lResource,
// writes files into the output, resource or data view folder, calls vCollect and compares the
// sorted names. Rows are tied together by literal ids, so a test that changes the id of a
// document, template (40 to 42) or coding (30) has to change the rows that refer to it as well.
class CPresentationFileCollectorTest : public ManagerPluginFixture {
protected:
    void SetUp() override
    {
        // The base set-up has to come first, because the three folders below are derived from what
        // it prepares.
        ManagerPluginFixture::SetUp();
        m_clStrOutput = path(QStringLiteral("Ausgabe"));
        m_clStrResources = m_clPaths.cStrGetResourceDirectory();
        m_clStrDataFiles = m_clPaths.cStrGetSdbDirectory();
    }

    // The statement is run as it stands, so a caller whose value holds an apostrophe must double
    // it beforehand.
    void vSql(const QString& clStrSql) { m_clDatabase.Execute(clStrSql); }

    // Adds a resource row whose name and source are the same text and returns its id. Used as an
    // argument of another statement's arg(), it runs before that statement, so the resource row
    // exists by the time the relation row pointing at it is inserted. With fWithFile false the row
    // has no file behind it.
    long lResource(const QString& clStrSource, long lGroup = 0, bool fWithFile = true)
    {
        // Both places marked %1 are filled by the same argument; the group id goes in as text so
        // that the two values are replaced in one pass.
        vSql(QStringLiteral("INSERT INTO RESOURCE (Name, Type, Source, ResourceGroupId) VALUES ('%1', 1, '%1', %2)")
                 .arg(clStrSource, QString::number(lGroup)));
        // The content carries the file's own name, so two resources differ in their bytes.
        if (fWithFile)
            cStrWrite(m_clStrResources, clStrSource, "resource " + clStrSource.toUtf8());
        // The highest id is that of the row just inserted, as long as ids ascend and nothing else
        // inserts in between.
        return lScalar(QStringLiteral("SELECT MAX(ID) FROM RESOURCE"));
    }

    // Sorting makes the comparison independent of the list's order. Nothing is removed, so a name
    // listed twice would show up twice and fail the test. The order is by character code:
    // "qkClientDB.js" stands before "qkDB2_0.sdb" because C comes before D.
    QStringList clStrAryNames(const CPubFileList& clList) const
    {
        QStringList clStrAryOut;
        for (const CPubFile& clFile : clList)
            clStrAryOut.append(clFile.cStrName());
        clStrAryOut.sort();
        return clStrAryOut;
    }

    // Builds a new collector for each call, so nothing is carried over from one run to the next
    // except what the caller's list already holds. The list is not emptied here; a test may pass a
    // filled one.
    void vCollect(long lPresentationId, CPubFileList& clList)
    {
        CPresentationFileCollector clCollector(&m_clDatabase, &m_clInterface);
        clCollector.vCollectPresentationFiles(lPresentationId, QStringLiteral("Demo"), m_clStrOutput, clList);
    }

    QString m_clStrOutput;
    QString m_clStrResources;
    QString m_clStrDataFiles;
};

} // namespace

// Sets up one resource for each way a presentation can reach it: directly, through a document's
// template, through a label's coding, through a parameter's resource or resource group, and
// through a data view in use. Beside each group stand rows and files that look alike but belong
// elsewhere, so the 14 expected names prove both what is taken and what is left out.
TEST_F(CPresentationFileCollectorTest, CollectsPagesDataFilesAndResourcesOfEveryRelationOnce)
{
    vSql(QStringLiteral("INSERT INTO PRESENTATION (ID, Name, Destination) VALUES (5, 'Demo', 'Ausgabe')"));
    vSql(QStringLiteral("INSERT INTO DOCUMENT (ID, TemplateId, PresentationId, Name, Source) VALUES (11, 40, 5, 'Start', 'index.htm')"));
    vSql(QStringLiteral("INSERT INTO DOCUMENT (ID, TemplateId, PresentationId, Name, Source) VALUES (12, 41, 5, 'Zwei', 'zwei.htm')"));
    // Document 13 belongs to presentation 6. Its template 42 must therefore not count, which keeps
    // foreign.gif out further down.
    vSql(QStringLiteral("INSERT INTO DOCUMENT (ID, TemplateId, PresentationId, Name, Source) VALUES (13, 42, 6, 'Fremd', 'fremd.htm')"));
    const QByteArray baPage = "<html>start</html>";
    cStrWrite(m_clStrOutput, QStringLiteral("index.htm"), baPage);
    cStrWrite(m_clStrOutput, QStringLiteral("zwei.htm"), "<html>2</html>");
    // The hidden file and the state file of an earlier upload lie among the pages but are no
    // pages; neither name is expected in the result.
    cStrWrite(m_clStrOutput, QStringLiteral(".versteckt"), "x");
    cStrWrite(m_clStrOutput, QStringLiteral("@UPLOADINFO_3"), "x");

    vSql(QStringLiteral("INSERT INTO PRESOURCE (ResourceId, PresentationId) VALUES (%1, 5)").arg(lResource(QStringLiteral("linked.gif"))));
    // Templates 40 and 41 both serve documents of presentation 5, so shared.css is reached by two
    // paths and must still be listed once.
    const long lShared = lResource(QStringLiteral("shared.css"));
    vSql(QStringLiteral("INSERT INTO TRESOURCE (ResourceId, TemplateId) VALUES (%1, 40)").arg(lShared));
    vSql(QStringLiteral("INSERT INTO TRESOURCE (ResourceId, TemplateId) VALUES (%1, 41)").arg(lShared));
    vSql(QStringLiteral("INSERT INTO TRESOURCE (ResourceId, TemplateId) VALUES (%1, 42)").arg(lResource(QStringLiteral("foreign.gif"))));
    // Label 21 sits on document 11 and is the link to what follows: its coding 30 leads to
    // action.js, its parameters lead to chosen.jpg, group 8 and the data views.
    vSql(QStringLiteral("INSERT INTO VARIABLE (ID, CodingId, Name, DocumentId) VALUES (21, 30, 'Label', 11)"));
    vSql(QStringLiteral("INSERT INTO CRESOURCE (ResourceId, CodingId) VALUES (%1, 30)").arg(lResource(QStringLiteral("action.js"))));
    vSql(QStringLiteral("INSERT INTO VARIABLEPARAMETER (VariableId, ResourceId, Value) VALUES (21, %1, 'x')").arg(lResource(QStringLiteral("chosen.jpg"))));
    lResource(QStringLiteral("group-a.gif"), 8);
    lResource(QStringLiteral("group-b.gif"), 8);
    // Group 9 is chosen by no parameter, so this file stays out although its row and file exist.
    lResource(QStringLiteral("other-group.gif"), 9);
    // One parameter naming group 8 has to bring in both members, group-a.gif and group-b.gif.
    vSql(QStringLiteral("INSERT INTO VARIABLEPARAMETER (VariableId, ResourceGroupId, Value) VALUES (21, 8, 'x')"));
    // A resource named as a page: the page in the output folder wins.
    vSql(QStringLiteral("INSERT INTO PRESOURCE (ResourceId, PresentationId) VALUES (%1, 5)").arg(lResource(QStringLiteral("index.htm"))));
    // The row is linked but no file is written. The resource is still expected in the list, with
    // size 0 and time 0, rather than being dropped silently.
    vSql(QStringLiteral("INSERT INTO PRESOURCE (ResourceId, PresentationId) VALUES (%1, 5)").arg(lResource(QStringLiteral("missing.wav"), 0, false)));

    // Data view 1 used with "Js", 2 with "Java", 3 with both; 10 is not used.
    vSql(QStringLiteral("INSERT INTO VARIABLEPARAMETER (VariableId, SourceTableId, Value) VALUES (21, 1, 'Js')"));
    vSql(QStringLiteral("INSERT INTO VARIABLEPARAMETER (VariableId, SourceTableId, Value) VALUES (21, 2, 'Java')"));
    vSql(QStringLiteral("INSERT INTO VARIABLEPARAMETER (VariableId, SourceTableId, Value) VALUES (21, 3, 'Js')"));
    vSql(QStringLiteral("INSERT INTO VARIABLEPARAMETER (VariableId, SourceTableId, Value) VALUES (21, 3, 'Java')"));
    // The resource hangs on data view 2 and comes in because label 21 uses that view.
    vSql(QStringLiteral("INSERT INTO SRESOURCE (ResourceId, SourceTableId) VALUES (%1, 2)").arg(lResource(QStringLiteral("view.class"))));
    // The use decides the extension: view 1 with "Js" takes qkDB1_1.js and leaves qkDB1_1.sdb,
    // view 2 with "Java" takes qkDB2_4.sdb and leaves qkDB2_4.js, view 3 takes both. The number
    // must be matched up to the underscore: qkDB10_1.js also begins with "qkDB1" but belongs to
    // view 10, and qkDB1.js has no underscore part at all.
    for (const char* pszName : {"qkDB1_1.js", "qkDB1_1.sdb", "qkDB10_1.js", "qkDB2_4.sdb", "qkDB2_4.js", "qkDB3_1.js", "qkDB3_1.sdb", "qkDB1.js"})
        cStrWrite(m_clStrDataFiles, QString::fromLatin1(pszName), "data");

    CPubFileList clList;
    vCollect(5, clList);
    EXPECT_EQ(clStrAryNames(clList),
              QStringList({"action.js", "chosen.jpg", "group-a.gif", "group-b.gif", "index.htm", "linked.gif", "missing.wav",
                           "qkDB1_1.js", "qkDB2_4.sdb", "qkDB3_1.js", "qkDB3_1.sdb", "shared.css", "view.class", "zwei.htm"}));

    const CPubFile* pclPage = clList.pclFind(QStringLiteral("index.htm"));
    ASSERT_TRUE(pclPage);
    // The path is what tells the page from the resource of the same name. The size cannot, because
    // "<html>start</html>" and "resource index.htm" are both 18 bytes long.
    EXPECT_EQ(pclPage->cStrLocalPath(), QDir(m_clStrOutput).filePath(QStringLiteral("index.htm")));
    EXPECT_EQ(pclPage->lSize(), baPage.size());
    // A time of 0 is what a record without a local file has, as missing.wav shows below.
    EXPECT_NE(pclPage->ulModified(), 0u);
    EXPECT_EQ(pclPage->cStrTypeDescription(), QStringLiteral("Präsentationsdokument"));
    const CPubFile* pclData = clList.pclFind(QStringLiteral("qkDB2_4.sdb"));
    ASSERT_TRUE(pclData);
    // The mark is set by the collector for files from the data view folder; the type description
    // depends on it.
    EXPECT_TRUE(pclData->fIsDataView());
    EXPECT_EQ(pclData->cStrLocalPath(), QDir(m_clStrDataFiles).filePath(QStringLiteral("qkDB2_4.sdb")));
    EXPECT_EQ(clList.pclFind(QStringLiteral("shared.css"))->cStrLocalPath(), QDir(m_clStrResources).filePath(QStringLiteral("shared.css")));
    // A linked resource without a file keeps its record, so the gap remains visible by its zero
    // size and time.
    const CPubFile* pclMissing = clList.pclFind(QStringLiteral("missing.wav"));
    EXPECT_EQ(pclMissing->lSize(), 0);
    EXPECT_EQ(pclMissing->ulModified(), 0u);
}

// Without documents there are no labels, templates or parameters to follow, and the set of ids to
// look up is empty. The rows below use 0 where a real id would stand, so a lookup that turned the
// empty set into 0, or into no condition at all, would bring in action.js, chosen.jpg or the data
// file.
TEST_F(CPresentationFileCollectorTest, PresentationWithoutDocumentsCollectsItsLinkedResourcesOnly)
{
    vSql(QStringLiteral("INSERT INTO PRESENTATION (ID, Name, Destination) VALUES (5, 'Demo', 'Ausgabe')"));
    // The output folder exists but is empty, so the absence of pages comes from its content and
    // not from a missing folder.
    QDir().mkpath(m_clStrOutput);
    vSql(QStringLiteral("INSERT INTO PRESOURCE (ResourceId, PresentationId) VALUES (%1, 5)").arg(lResource(QStringLiteral("linked.gif"))));
    // Rows that an inclusion over no ids would take if it matched anything.
    vSql(QStringLiteral("INSERT INTO VARIABLE (ID, CodingId, Name, DocumentId) VALUES (21, 30, 'Label', 0)"));
    // This file would arrive through label 21, whose document id is 0.
    vSql(QStringLiteral("INSERT INTO CRESOURCE (ResourceId, CodingId) VALUES (%1, 30)").arg(lResource(QStringLiteral("action.js"))));
    // One row offers two wrong catches: the resource chosen.jpg and, by data view 1 with "Js", the
    // file qkDB1_1.js.
    vSql(QStringLiteral("INSERT INTO VARIABLEPARAMETER (VariableId, ResourceId, SourceTableId, Value) VALUES (0, %1, 1, 'Js')")
             .arg(lResource(QStringLiteral("chosen.jpg"))));
    cStrWrite(m_clStrDataFiles, QStringLiteral("qkDB1_1.js"), "data");

    CPubFileList clList;
    vCollect(5, clList);
    EXPECT_EQ(clStrAryNames(clList), QStringList{QStringLiteral("linked.gif")});
    // Having no documents is a normal state, so the run must not report anything to the user.
    EXPECT_TRUE(m_clInterface.cStrGetInfoText().isEmpty());
}

TEST_F(CPresentationFileCollectorTest, PagesOfJavaScriptDataViewsTakeTheShippedClientFilesAlong)
{
    // The resource folder as a fresh installation ships it.
    for (const char* pszShipped : {"qkClientDB.js", "qkUtil.js"})
        ASSERT_TRUE(QFile::copy(QStringLiteral(STAGE_DIR "/Applikationen/Kestrum/Ressourcen/") + QLatin1String(pszShipped),
                                QDir(m_clStrResources).filePath(QLatin1String(pszShipped))));
    vSql(QStringLiteral("INSERT INTO PRESENTATION (ID, Name, Destination) VALUES (5, 'Demo', 'Ausgabe')"));
    vSql(QStringLiteral("INSERT INTO DOCUMENT (ID, TemplateId, PresentationId, Name, Source) VALUES (11, 40, 5, 'Start', 'index.htm')"));
    vSql(QStringLiteral("INSERT INTO VARIABLE (ID, CodingId, Name, DocumentId) VALUES (21, 30, 'Label', 11)"));
    cStrWrite(m_clStrDataFiles, QStringLiteral("qkDB2_0.sdb"), "data");
    // The file of view 3 is there from the start, but no parameter uses the view until the second
    // run.
    cStrWrite(m_clStrDataFiles, QStringLiteral("qkDB3_0.js"), "data");
    vSql(QStringLiteral("INSERT INTO VARIABLEPARAMETER (VariableId, SourceTableId, Value) VALUES (21, 2, 'Java')"));

    CPubFileList clList;
    vCollect(5, clList);
    // A Java view alone takes no client files along. The page index.htm is missing from the result
    // as well, because its document row exists but nothing was written to the output folder.
    EXPECT_EQ(clStrAryNames(clList), QStringList({"qkDB2_0.sdb"}));

    vSql(QStringLiteral("INSERT INTO VARIABLEPARAMETER (VariableId, SourceTableId, Value) VALUES (21, 3, 'Js')"));
    // The same list is passed again. What it holds from the first run must not be doubled:
    // qkDB2_0.sdb is expected once. The test inserts no resource row for the two client files, so
    // they come in through the "Js" use alone.
    vCollect(5, clList);
    EXPECT_EQ(clStrAryNames(clList), QStringList({"qkClientDB.js", "qkDB2_0.sdb", "qkDB3_0.js", "qkUtil.js"}));
    const CPubFile* pclClient = clList.pclFind(QStringLiteral("qkClientDB.js"));
    ASSERT_TRUE(pclClient);
    // The client file is a library and not a data view, though it comes in because of one. That is
    // why its type reads "Javascript-Bibliothek" and not "Datensicht-Bibliothek Javascript".
    EXPECT_FALSE(pclClient->fIsDataView());
    EXPECT_EQ(pclClient->cStrTypeDescription(), QStringLiteral("Javascript-Bibliothek"));
    EXPECT_EQ(pclClient->cStrLocalPath(), QDir(m_clStrResources).filePath(QStringLiteral("qkClientDB.js")));
}

// A picture that reaches a page only through a text: a label's multi-line
// text parameter or the constant chosen as a value. What the texts of
// another presentation's labels link, and links elsewhere, stay out.
TEST_F(CPresentationFileCollectorTest, ResourcesThatOnlyATextOfTheLabelsLinksAreCollected)
{
    vSql(QStringLiteral("INSERT INTO PRESENTATION (ID, Name, Destination) VALUES (5, 'Demo', 'Ausgabe')"));
    vSql(QStringLiteral("INSERT INTO DOCUMENT (ID, TemplateId, PresentationId, Name, Source) VALUES (11, 40, 5, 'Start', 'index.htm')"));
    // Label 23 is placed on this document of presentation 6, which makes its text a foreign one.
    vSql(QStringLiteral("INSERT INTO DOCUMENT (ID, TemplateId, PresentationId, Name, Source) VALUES (13, 42, 6, 'Fremd', 'fremd.htm')"));
    cStrWrite(m_clStrOutput, QStringLiteral("index.htm"), "<html><img src=\"ofen.png\"></html>");
    vSql(QStringLiteral("INSERT INTO VARIABLE (ID, CodingId, Name, DocumentId) VALUES (21, 30, 'Text', 11)"));
    vSql(QStringLiteral("INSERT INTO VARIABLE (ID, CodingId, Name, DocumentId) VALUES (23, 30, 'Text', 13)"));
    // All six pictures have a row and a file but no relation row, so a link in a text is the one
    // thing that can decide between them.
    for (const char* pszSource : {"ofen.png", "herd.gif", "kessel.jpg", "tief.gif", "fern.gif", "fremd.gif"})
        lResource(QString::fromLatin1(pszSource));
    // The link stands in the constant's value. The parameter that chooses constant 61 holds just
    // "x", so kessel.jpg is found only if the constant's own text is read.
    vSql(QStringLiteral("INSERT INTO SYSTEM (ID, Name, [Value], Type) VALUES (61, 'Kopf', '<img src=\"kessel.jpg\">', 1)"));
    // The rows cover a tag after a line break, a link in single quotes with the resource folder in
    // front, and a chosen constant. The fourth row holds what must not match: a link into a
    // subfolder, a web address ending in a resource's name, and the bare name in running text. The
    // last row is the foreign label's.
    const struct {
        long lLabel;
        const char* pszValue;
        long lConstant;
    } aclValues[] = {
        {21, "<p>Unser\r\n<img src=\"ofen.png\"></p>", 0},
        {21, "<table background='../Ressourcen/herd.gif'><tr><td>x</td></tr></table>", 0},
        {21, "x", 61},
        {21, "<img src=\"bilder/tief.gif\"><img src=\"http://example.org/fern.gif\"> fern.gif", 0},
        {23, "<img src=\"fremd.gif\">", 0},
    };
    // The apostrophes around the background link are doubled for SQL. A constant of 0 means that
    // the parameter chooses none.
    for (const auto& c : aclValues)
        vSql(QStringLiteral("INSERT INTO VARIABLEPARAMETER (VariableId, SystemId, [Value]) VALUES (%1, %2, '%3')")
                 .arg(QString::number(c.lLabel), QString::number(c.lConstant), QString::fromLatin1(c.pszValue).replace(u'\'', QStringLiteral("''"))));

    CPubFileList clList;
    vCollect(5, clList);
    // Neither tief.gif nor fern.gif appears, although the resource folder has files of exactly
    // those names: the link's path counts, not its last part.
    EXPECT_EQ(clStrAryNames(clList), QStringList({"herd.gif", "index.htm", "kessel.jpg", "ofen.png"}));
    EXPECT_EQ(clList.pclFind(QStringLiteral("ofen.png"))->cStrLocalPath(), QDir(m_clStrResources).filePath(QStringLiteral("ofen.png")));
}
