// The record class of templates: its file and address, file names from
// names, usage, deletion with the file, and a file name that would lead out
// of the template folder.
#include "BasicTools/CTextOutEdit.h"
#include "Platform/System/CException.h"

#include "TemplateFolderFixture.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// Adds one helper to the folder fixture. The database, the interface that records change reports
// and the folder paths come from the base, and the tests below reach a template through them.
class TemplateRecord : public TemplateFolderFixture {
protected:
    // Gives the caller a record set already opened on the test database. vInit comes before vOpen
    // so that the interface is known by the time rows are read. Without a statement the set covers
    // the rows of the template table, which the tests use to read the first row they added. The
    // caller owns the result; as a local of the test body it is destroyed before the fixture's
    // database.
    std::unique_ptr<CDBTemplate> pclTemplate(const QString& clStrSql = QString())
    {
        auto pcl = std::make_unique<CDBTemplate>(&m_clDatabase);
        pcl->vInit(&m_clDatabase, &m_clInterface);
        pcl->vOpen(clStrSql);
        return pcl;
    }
};

} // namespace

// Runs without the fixture: the record gets a null database and just its source name, so the three
// methods must work from that one field.
TEST(TemplateFileKinds, ExtensionsHtmlConformityAndTheActionFilterFollowTheFileName)
{
    struct Case { const char* pszSource; const char* pszExtension; bool fHtml; const char* pszFilter; };
    // The extension is the text after the last dot, with its letter case kept: "a.b.php4" gives
    // "php4" and "x.Jsp" gives "Jsp". The HTML test ignores case but does not accept "shtml". The
    // filter uses the extension in capitals between spaces; a name without a dot leaves just the
    // two spaces between the stars.
    const Case aCases[] = {
        {"index.HTM", "HTM", true, "(LegalContext LIKE \"* HTM *\")"},
        {"a.b.php4", "php4", true, "(LegalContext LIKE \"* PHP4 *\")"},
        {"readme", "", false, "(LegalContext LIKE \"*  *\")"},
        {"page.shtml", "shtml", false, "(LegalContext LIKE \"* SHTML *\")"},
        {"x.Jsp", "Jsp", true, "(LegalContext LIKE \"* JSP *\")"},
        {"q.a\"b", "a\"b", false, "(LegalContext LIKE \"* A\"\"B *\")"},   // a quote stays inside the value
    };
    for (const Case& c : aCases) {
        // A fresh record per case, so nothing carries over from the file name before it.
        CDBTemplate clTemplate(nullptr);
        clTemplate.m_clStrSource = QString::fromUtf8(c.pszSource);
        EXPECT_EQ(clTemplate.cStrExtension(), QString::fromUtf8(c.pszExtension)) << c.pszSource;
        EXPECT_EQ(clTemplate.fIsHtmlConform(), c.fHtml) << c.pszSource;
        EXPECT_EQ(clTemplate.cStrCodingFilter(), QString::fromUtf8(c.pszFilter)) << c.pszSource;
    }
}

TEST_F(TemplateRecord, ANewTemplatesTableHasItsColumnsAndARecordKnowsItsFileAndAddress)
{
    lAdd(DBD_Template, {{"Name", "Start"}, {"Source", "start.htm"}, {"Description", "Erste Seite"}});
    auto pcl = pclTemplate();
    EXPECT_EQ(pcl->m_clStrDescription, "Erste Seite");
    EXPECT_EQ(pcl->cStrSourcePath(), path(QStringLiteral("Vorlagen/start.htm")));
    // The port suffix is asked of the interface instead of being written out, so the expected
    // address follows whatever the interface returns.
    EXPECT_EQ(pcl->cStrSourceUrl(), "http://localhost" + m_clInterface.cStrGetPortSuffix('T') + "/start.htm");
    EXPECT_EQ(pcl->toString(), QStringLiteral("Vorlage \"Start\" (ID : %1 / Datei : \"start.htm\")\r\n").arg(pcl->m_lID));
    // No row has ID 0, so this set has no current record; toString must still return a text, the
    // one with the question marks, instead of failing.
    auto pclNone = pclTemplate(QStringLiteral("SELECT * FROM TEMPLATE WHERE ID = 0"));
    EXPECT_EQ(pclNone->toString(), QString::fromUtf8("Vorlage \"???\" (ungültig)\r\n"));
}

TEST_F(TemplateRecord, ANewFileNameIsTheInternetFormOfTheNameNumberedWhenTaken)
{
    // Both the plain name and the one numbered 1 are taken, so the search has to go past the first
    // number it tries.
    lAdd(DBD_Template, {{"Name", "A"}, {"Source", "Neue_Seite.htm"}});
    lAdd(DBD_Template, {{"Name", "B"}, {"Source", "Neue_Seite1.htm"}});
    auto pcl = pclTemplate();
    // The space becomes an underscore, and a null extension falls back to "htm". "Neue_Seite.htm"
    // and "Neue_Seite1.htm" exist in the table, which leaves 2 as the first free number.
    EXPECT_EQ(pcl->cStrNameToSource(QString::fromUtf8("Neue Seite"), nullptr), "Neue_Seite2.htm");
    // The umlaut and the sharp s are spelled out in plain letters. No row has this name, so no
    // number is added.
    EXPECT_EQ(pcl->cStrNameToSource(QString::fromUtf8("Größe"), "php"), "Groesse.php");
}

TEST_F(TemplateRecord, UsageListsTheDocumentsByPresentation)
{
    const long lUsed = lAdd(DBD_Template, {{"Name", "Start"}, {"Source", "start.htm"}});
    const long lUnused = lAdd(DBD_Template, {{"Name", "Leer"}, {"Source", "leer.htm"}});
    const long lA = lAdd(DBD_Presentation, {{"Name", "A"}});
    const long lB = lAdd(DBD_Presentation, {{"Name", "B"}});
    // The documents are added in the order A, B, A, so the text can list "Eins" and "Drei"
    // together only if it is grouped by presentation and not by order of entry.
    lAdd(DBD_Document, {{"Name", "Eins"}, {"PresentationId", qlonglong(lA)}, {"TemplateId", qlonglong(lUsed)}});
    lAdd(DBD_Document, {{"Name", "Zwei"}, {"PresentationId", qlonglong(lB)}, {"TemplateId", qlonglong(lUsed)}});
    lAdd(DBD_Document, {{"Name", "Drei"}, {"PresentationId", qlonglong(lA)}, {"TemplateId", qlonglong(lUsed)}});
    auto pcl = pclTemplate();
    // Filled beforehand to show that an unused template leaves the caller's text alone.
    QString clStrText = "vorher";
    EXPECT_FALSE(pcl->fIsUsed(lUnused, clStrText));
    EXPECT_EQ(clStrText, "vorher");
    // The template asked about is given by its ID, so it does not matter on which row the record
    // set stands.
    ASSERT_TRUE(pcl->fIsUsed(lUsed, clStrText));
    EXPECT_EQ(clStrText, QString::fromUtf8("In der Präsentation \"A\" in den Dokument(en)\r\n\tEins\r\n\tDrei\r\n"
                                           "In der Präsentation \"B\" in den Dokument(en)\r\n\tZwei\r\n"));
}

TEST_F(TemplateRecord, ReadingAllTemplatesAndTheGroupName)
{
    const long lGroup = lAdd(DBD_TemplateGroup, {{"Name", "Haupt"}});
    lAdd(DBD_Template, {{"Name", "Start"}, {"Source", "start.htm"}, {"TemplateGroupId", qlonglong(lGroup)}});
    lAdd(DBD_Template, {{"Name", "Frei"}, {"Source", "frei.htm"}});
    auto pcl = pclTemplate();
    MyCArray<long, long> clIds;
    // Both lists start with an old entry. It must be gone afterwards, which shows that
    // vReadAllTemplate empties the lists before filling them.
    clIds.Add(99);
    QStringList clNames{"alt"};
    pcl->vReadAllTemplate(&clIds, &clNames, nullptr);
    EXPECT_EQ(clIds.GetSize(), 2);
    EXPECT_EQ(clNames, (QStringList{"Start", "Frei"}));
    // Set back to the first row, so the group names are read from a known position after the pass
    // over the table.
    pcl->MoveFirst();
    EXPECT_EQ(pcl->clGetTemplateGroupName(), "Haupt");
    pcl->MoveNext();
    // "Frei" was added without a group and gives an empty name, not the group of the row before.
    EXPECT_EQ(pcl->clGetTemplateGroupName(), "");
}

TEST_F(TemplateRecord, DeletingATemplateDeletesItsFileAndTheCheckRepairsNames)
{
    // The file has to exist at first, or its absence after the deletion would prove nothing. It is
    // closed at once because Windows does not delete a file that is still open.
    QFile clFile(path(QStringLiteral("Vorlagen/weg.htm")));
    ASSERT_TRUE(clFile.open(QIODevice::WriteOnly));
    clFile.close();
    const long lId = lAdd(DBD_Template, {{"Name", "Weg/1"}, {"Source", "weg.htm"}});
    lAdd(DBD_Template, {{"Name", "Gut"}, {"Source", "gut.htm"}});

    CTextOutEdit clProtocol;
    auto pclCheck = pclTemplate();
    // The check is called on a closed record set, not on the rows pclTemplate opened.
    pclCheck->Close();
    // The result is false although a name is repaired, so the repair has to be looked up in the
    // table: "Weg/1" becomes "Weg_1", while "Gut" stays as it is.
    EXPECT_FALSE(pclCheck->CheckTableConsistency(&clProtocol, nullptr, false));
    EXPECT_EQ(clNames("SELECT Name FROM TEMPLATE ORDER BY ID"), (QStringList{"Weg_1", "Gut"}));

    // Opened on exactly one row, so that Delete takes the template with the file and leaves "Gut"
    // in the table.
    auto pcl = pclTemplate(QStringLiteral("SELECT * FROM TEMPLATE WHERE ID = %1").arg(lId));
    pcl->Delete();
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("Vorlagen/weg.htm"))));
    EXPECT_EQ(clNames("SELECT Name FROM TEMPLATE ORDER BY ID"), (QStringList{"Gut"}));
    // The last report must name the deleted row by table and ID, so the ID has to be held beyond
    // the deletion of the row.
    EXPECT_EQ(m_clInterface.m_aclReports.back(), (CChangeReport{DBD_Template, lId, 3}));
}

TEST_F(TemplateRecord, AFileNameLeadingOutOfTheTemplateFolderReachesNoFileThere)
{
    // A project database or an archive may carry any Source: a template
    // never reads, writes or deletes a file outside its folder through it.
    const QString clStrOutside = writeFile(QStringLiteral("draussen.htm"), "<html><body>draussen</body></html>");
    const QString clStrAbsolute = writeFile(QStringLiteral("absolut.htm"), "<html><body>absolut</body></html>");
    // Three ways out of the folder: a parent step with a slash, one with a backslash, and a full
    // path. The two outside files stay the same through all rounds, so damage done in one round
    // would still show in the next.
    for (const QString& clStrSource : {QStringLiteral("../draussen.htm"), QStringLiteral("..\\draussen.htm"), clStrAbsolute}) {
        SCOPED_TRACE(clStrSource.toStdString());
        const long lId = lAdd(DBD_Template, {{"Name", "Fremd"}, {"Source", clStrSource}});
        auto pcl = pclTemplate(QStringLiteral("SELECT * FROM TEMPLATE WHERE ID = %1").arg(lId));
        // An empty path is the sign that the name was refused; callers must not take it for a
        // file.
        EXPECT_EQ(pcl->cStrSourcePath(), QString());
        // Both outside files contain "body", so a replacement that got through would alter their
        // bytes and fail the comparisons below. The refusal must come as a CFileException and not
        // pass in silence.
        EXPECT_THROW(pcl->vReplaceResourceReferences(QStringLiteral("body"), QStringLiteral("leib")), CFileException);
        // The row goes; the file it names stays where it is.
        pcl->Delete();
        EXPECT_EQ(clNames(QStringLiteral("SELECT Name FROM TEMPLATE WHERE ID = %1").arg(lId)), QStringList());
        EXPECT_EQ(readFile(clStrOutside), "<html><body>draussen</body></html>");
        EXPECT_EQ(readFile(clStrAbsolute), "<html><body>absolut</body></html>");
    }
}
