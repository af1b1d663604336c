// A template generated from a document's page: the file as the generator
// writes it with unbound labels kept or dropped, the row in the chosen (or a
// new) group, the links to the resources the page uses, the label
// declarations of the kept tags, and what becomes of the document; a page
// that cannot be generated or a failure half way leave nothing behind.
#include "GenerateFixture.h"

#include "../support/BlockedInserts.h"
#include "Applikationen/Kestrum/Datenbank/DBTemplateGroup/CDBTemplateGroup.h"
#include "Platform/System/CException.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

using EFate = CDBDocument::ETemplateSourceFate;

// The page with its unbound tag kept, as the new template's label
// declarations were read from it (a tag whose id already names its label
// stays as written).
const char* const s_pszKept = "<HTML><BODY>[<INPUT TYPE=BUTTON ID=ATV_Frei VALUE=Frei>]<b>fest</b></BODY></HTML>";

// Each test starts from one document whose page has an unbound label and a bound one. The three
// resources in use are reached by three different routes, and a fourth by none, so the links of a
// new template show which routes were followed.
class TemplateFromDocument : public GenerateFixture {
protected:
    void SetUp() override
    {
        // Has to run first: the lines below already use the template it provides.
        GenerateFixture::SetUp();
        // The first tag is the one the options keep or drop. The second is bound to the action, so
        // the generated page has the action's text "<b>fest</b>" in its place.
        vWriteTemplate("<HTML><BODY>[<INPUT TYPE=BUTTON ID=ATV_Frei VALUE=Frei>]<INPUT TYPE=BUTTON ID=ATV_Text VALUE=Text></BODY></HTML>");
        m_lPages = lInsert(DBD_TemplateGroup, {{"Name", "Seiten"}, {"Description", "Inhalt"}});
        m_lAction = lNewAction("Text", QStringLiteral("<b>fest</b>"));
        // The resources the page uses: its template's, its action's, one a
        // value names; and one it does not use.
        m_lOfTemplate = lResource("Kopf", "kopf.gif");
        lInsert(DBD_TResource, {{"ResourceId", m_lOfTemplate}, {"TemplateId", m_lTemplate}});
        m_lOfAction = lResource("Stil", "stil.css");
        lInsert(DBD_CResource, {{"ResourceId", m_lOfAction}, {"CodingId", m_lAction}});
        m_lOfValue = lResource("Bild", "bild.gif");
        // The ID is dropped because no test expects it; a link to this resource would make the
        // comparison of links fail.
        lResource("Fremd", "fremd.gif");
        // Kept apart from the rest of the set-up because a test that loses its document has to add
        // the labels again.
        vAddLabels();
    }
    // An unbound label, and one bound to the action with a value naming a resource.
    void vAddLabels()
    {
        // Unbound does not mean an empty reference: the label points at the action row named
        // "(Keine)", whose ID is looked up here.
        lPageLabel("Frei", lScalar(QStringLiteral("SELECT ID FROM CODING WHERE Name = '(Keine)'")));
        lInsert(DBD_VariableParameter, {{"VariableId", lPageLabel("Text", m_lAction)}, {"ResourceId", m_lOfValue}, {"Type", 5}});
    }
    long lResource(const char* pszName, const char* pszSource) { return lInsert(DBD_Resource, {{"Name", pszName}, {"Source", pszSource}}); }
    long lGenerate(const char* pszName, const QString& clStrGroup = QStringLiteral("Seiten"),
                   CDBDocument::NAVMODE eMode = CDBDocument::NAVMODE_KeepUnbound, EFate eFate = EFate::Keep)
    {
        // Opens the document anew on each call, so a test may put another ID into m_lDocument
        // between two calls.
        return pclDocument(m_lDocument)->lGenerateTemplate(QString::fromUtf8(pszName), clStrGroup, eMode, eFate);
    }
    QString clStrTemplateFile(const QString& clStrSource) const { return m_clPaths.cStrGetTemplateDirectory() + u'/' + clStrSource; }
    long lCount(const char* pszTable) { return lScalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(pszTable))); }
    // The rows of the query, each one's columns joined by "|".
    QStringList clStrAryRows(const QString& clStrSql)
    {
        // Joining the cells lets a test compare whole rows as strings, for example
        // "Startseite|start.htm|" followed by the template's ID. A query without rows gives an
        // empty list.
        CDaoRecordset clSet(&m_clDatabase);
        clSet.Open(dbOpenSnapshot, clStrSql);
        QStringList clStrAry;
        for (; !clSet.IsEOF(); clSet.MoveNext()) {
            QStringList clStrAryCells;
            for (int i = 0; i < clSet.GetFieldCount(); ++i)
                clStrAryCells << clSet.GetFieldValue(i).cStrGetText();
            clStrAry << clStrAryCells.join(u'|');
        }
        return clStrAry;
    }

    // As a member it is built before SetUp runs, so the record class is registered before the
    // first template group is inserted.
    CDBRecordClassRegistration<CDBTemplateGroup> m_clTemplateGroupClass{DBD_TemplateGroup};
    long m_lPages = 0;
    long m_lAction = 0;
    long m_lOfTemplate = 0;
    long m_lOfAction = 0;
    long m_lOfValue = 0;
};

} // namespace

TEST_F(TemplateFromDocument, TheOptionsDecideOnTheUnboundLabelsAndTheDocument)
{
    // The order of the cases matters. Keep leaves the document for the next case, Delete takes it
    // and has to put a new one in place, and Rebuild comes last because it replaces the row that
    // m_lDocument names.
    const struct {
        const char* pszName;
        CDBDocument::NAVMODE eMode;
        EFate eFate;
        const char* pszFile;
        QStringList clStrAryDeclarations;
    } aclCases[] = {
        {"Aus Start", CDBDocument::NAVMODE_KeepUnbound, EFate::Keep, s_pszKept,
         {"Frei"}},
        {"Ohne Frei", CDBDocument::NAVMODE_RemoveUnbound, EFate::Delete, "<HTML><BODY>[]<b>fest</b></BODY></HTML>", {}},
        {"Neu gebaut", CDBDocument::NAVMODE_KeepUnbound, EFate::Rebuild,
         s_pszKept, {"Frei"}},
    };
    for (const auto& clCase : aclCases) {
        SCOPED_TRACE(clCase.pszName);
        if (clCase.eFate != EFate::Keep) {
            // Stops the test if the case before left no document, or more than one, since the
            // checks below would then prove nothing.
            ASSERT_EQ(lCount("DOCUMENT"), 1) << "a document to take";
        }
        const long lTemplate = lGenerate(clCase.pszName, QStringLiteral("Seiten"), clCase.eMode, clCase.eFate);
        // Zero is the sign of failure; the reports collected by the dialogs are printed to tell
        // why.
        ASSERT_NE(lTemplate, 0) << clStrReports().toStdString();
        auto pclTemplate = pclOpened<CDBTemplate>(QStringLiteral("SELECT * FROM TEMPLATE WHERE ID = %1").arg(lTemplate));
        EXPECT_EQ(pclTemplate->m_clStrName, QString::fromUtf8(clCase.pszName));
        EXPECT_EQ(pclTemplate->m_clStrDescription, QStringLiteral("Erzeugt aus Dokument Startseite"));
        EXPECT_EQ(pclTemplate->m_lTemplateGroupId, m_lPages);
        // Blanks in the template's name become underscores in its file name: "Aus Start" is stored
        // as "Aus_Start.htm".
        QString clStrMapped = QString::fromUtf8(clCase.pszName).replace(u' ', u'_');
        EXPECT_EQ(pclTemplate->m_clStrSource, clStrMapped + QStringLiteral(".htm"));
        EXPECT_EQ(readFile(clStrTemplateFile(pclTemplate->m_clStrSource)).toStdString(), std::string(clCase.pszFile));
        EXPECT_EQ(clNames(QStringLiteral("SELECT Name FROM TVARIABLE WHERE TemplateId = %1").arg(lTemplate)), clCase.clStrAryDeclarations)
            << "the kept tags are the new template's labels";
        QStringList clStrAryLinked;
        // Listed in the order SetUp inserted them, which has to match the ascending order of the
        // query below. The list is complete, so a link to the unused resource fails too.
        for (const long lId : {m_lOfTemplate, m_lOfAction, m_lOfValue})
            clStrAryLinked << QString::number(lId);
        EXPECT_EQ(clStrAryRows(QStringLiteral("SELECT ResourceId FROM TRESOURCE WHERE TemplateId = %1 ORDER BY ResourceId").arg(lTemplate)),
                  clStrAryLinked);

        // Looked up by name and not by ID, because a rebuilt document is a new row. The template
        // ID in the last column tells the old document from the rebuilt one.
        const QStringList clStrAryDocuments =
            clStrAryRows(QStringLiteral("SELECT Name, Source, TemplateId FROM DOCUMENT WHERE Name = 'Startseite'"));
        switch (clCase.eFate) {
        case EFate::Keep:
            EXPECT_EQ(clStrAryDocuments, QStringList{QStringLiteral("Startseite|start.htm|%1").arg(m_lTemplate)});
            break;
        case EFate::Delete:
            EXPECT_TRUE(clStrAryDocuments.isEmpty());
            EXPECT_EQ(lCount("VARIABLE"), 0) << "the labels go with the document";
            // The next case needs a document again.
            m_lDocument = lInsert(DBD_Document, {{"Name", "Startseite"}, {"Source", "start.htm"}, {"PresentationId", m_lPresentation},
                                                 {"TemplateId", m_lTemplate}, {"Extension", "htm"}});
            // The old labels went with the old document, so the new one needs its own pair before
            // the next case generates from it.
            vAddLabels();
            break;
        case EFate::Rebuild: {
            EXPECT_EQ(clStrAryDocuments, QStringList{QStringLiteral("Startseite|start.htm|%1").arg(lTemplate)})
                << "the old name and file name on the new template";
            const long lRebuilt = lScalar(QStringLiteral("SELECT ID FROM DOCUMENT WHERE Name = 'Startseite'"));
            // The document is made anew and not merely pointed at the new template, so its ID
            // changes.
            EXPECT_NE(lRebuilt, m_lDocument);
            // Only the unbound label comes back: in the new template the bound tag has already
            // been replaced by the action's text, so there is nothing left to declare a label for.
            EXPECT_EQ(clNames(QStringLiteral("SELECT Name FROM VARIABLE WHERE DocumentId = %1").arg(lRebuilt)), QStringList{"Frei"});
            break;
        }
        }
    }
}

TEST_F(TemplateFromDocument, TheGroupIsFoundByNameOrMade)
{
    // A null third entry means that the group exists and must be reused. An empty group name is no
    // error but leads to the group "Allgemein".
    const struct {
        const char* pszTemplate;
        const char* pszGroup;
        const char* pszGroupMade;
    } aclCases[] = {{"Eins", "Seiten", nullptr}, {"Zwei", "Neue Gruppe", "Neue Gruppe"}, {"Drei", "", "Allgemein"}};
    for (const auto& clCase : aclCases) {
        SCOPED_TRACE(clCase.pszTemplate);
        // Counted anew in each round, because the second case adds a group that the third must not
        // mistake for its own.
        const long lGroups = lCount("TEMPLATEGROUP");
        const long lTemplate = lGenerate(clCase.pszTemplate, QString::fromUtf8(clCase.pszGroup));
        ASSERT_NE(lTemplate, 0) << clStrReports().toStdString();
        const long lGroup = lScalar(QStringLiteral("SELECT TemplateGroupId FROM TEMPLATE WHERE ID = %1").arg(lTemplate));
        if (!clCase.pszGroupMade) {
            EXPECT_EQ(lGroup, m_lPages);
            EXPECT_EQ(lCount("TEMPLATEGROUP"), lGroups);
            continue;
        }
        EXPECT_EQ(lCount("TEMPLATEGROUP"), lGroups + 1);
        EXPECT_EQ(clStrAryRows(QStringLiteral("SELECT Name, Description FROM TEMPLATEGROUP WHERE ID = %1").arg(lGroup)),
                  QStringList{QString::fromUtf8(clCase.pszGroupMade) + QStringLiteral("|Automatisch generiert")});
    }
}

TEST_F(TemplateFromDocument, APageThatCannotBeMadeOrAFailureHalfWayLeaveNothing)
{
    const long lTemplates = lCount("TEMPLATE");
    const long lGroups = lCount("TEMPLATEGROUP");
    // Used after both failures, so an early and a late one must leave the same state. The counts
    // above are the yardstick; the single resource link is the one SetUp made, and the document
    // must survive although its deletion was asked for.
    const auto vExpectNothingMade = [&] {
        EXPECT_EQ(lCount("TEMPLATE"), lTemplates);
        EXPECT_EQ(lCount("TEMPLATEGROUP"), lGroups);
        EXPECT_EQ(lCount("TRESOURCE"), 1);
        EXPECT_FALSE(QFile::exists(clStrTemplateFile(QStringLiteral("Kaputt.htm"))));
        EXPECT_EQ(lCount("DOCUMENT"), 1);
    };
    // The document's template file is gone: the page cannot be generated, which is reported.
    const QByteArray baTemplate = readFile(clStrTemplateFile(QStringLiteral("seite.htm")));
    ASSERT_TRUE(QFile::remove(clStrTemplateFile(QStringLiteral("seite.htm"))));
    // A new group and the deletion of the document are asked for on purpose: if either were done
    // before the page is known to work, the counts would show it. This failure is told by a zero
    // result and a report, not by an exception.
    EXPECT_EQ(lGenerate("Kaputt", QStringLiteral("Eigene Gruppe"), CDBDocument::NAVMODE_KeepUnbound, EFate::Delete), 0);
    EXPECT_FALSE(m_clDialogs.m_aclReports.empty());
    vExpectNothingMade();

    // The page is written, then the resource links fail.
    vWriteTemplate(baTemplate);
    // From here on the page itself can be generated, but links to its resources cannot be stored.
    // The failure thus comes late, when the file, the group and the template row may already exist
    // and have to be undone.
    ASSERT_TRUE(fBlockInserts(m_clStrPath, "TRESOURCE"));
    // Unlike the missing page above, a database failure reaches the caller as an exception.
    EXPECT_THROW(lGenerate("Kaputt", QStringLiteral("Eigene Gruppe"), CDBDocument::NAVMODE_KeepUnbound, EFate::Delete), CException);
    vExpectNothingMade();
}

TEST_F(TemplateFromDocument, AFileThatWasThereBeforeStaysWhenNoTemplateIsMade)
{
    // A file of that name lies in the folder; no template row names it.
    QDir().mkpath(m_clPaths.cStrGetTemplateDirectory());
    // This is the very name a template called "Kaputt" would get, so the clean-up after a failure
    // could hit this file.
    QFile clStray(clStrTemplateFile(QStringLiteral("Kaputt.htm")));
    ASSERT_TRUE(clStray.open(QIODevice::WriteOnly));
    clStray.write("fremd");
    // Closing writes the buffered bytes to disk, so the file has its content before the generator
    // runs.
    clStray.close();
    // Without its template file the document's page cannot be generated, so the call below fails
    // and returns zero.
    ASSERT_TRUE(QFile::remove(clStrTemplateFile(QStringLiteral("seite.htm"))));
    EXPECT_EQ(lGenerate("Kaputt"), 0);
    // Comparing the content and not just the existence shows that the file was neither removed nor
    // overwritten: undoing a failed attempt may only take away what that attempt made.
    EXPECT_EQ(readFile(clStrTemplateFile(QStringLiteral("Kaputt.htm"))), QByteArray("fremd"));
}
