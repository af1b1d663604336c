// The reparse of a template: label rows following its file, documents
// following the declarations, linked files becoming resources, and failures
// that change nothing.
#include "Applikationen/Kestrum/Applikation/HTMLLexer/CHTMLDocument.h"
#include "Applikationen/Kestrum/Datenbank/DBTemplate/CTemplateResources.h"
#include "BasicTools/CScriptedInteraction.h"
#include "Platform/System/MessageBoxTypes.h"

#include "NeighbourTable.h"
#include "TemplateFolderFixture.h"

#include <QFile>

#include <functional>
#include <tuple>

#include <gtest/gtest.h>

namespace {

// A template folder, a template row over one file, and the actions a label
// may name (the action table as the action records will bring it).
class TemplateReparse : public TemplateFolderFixture {
protected:
    // Builds what the tests share after the base has set up the database. A failed check in here
    // keeps the test body from running on a half-built database. The template row names start.htm,
    // but no such file is written: a test that needs it calls vWrite first.
    void SetUp() override
    {
        TemplateFolderFixture::SetUp();
        CNeighbourTable clActions(&m_clDatabase, "CODING",
                                  {{"Name", dbText, 50}, {"CodingGroupId", dbLong, 4}, {"DependsOnActionLabelAttributes", dbBoolean, 1}});
        ASSERT_TRUE(clActions.fCheckAndOrCreateTable());
        CNeighbourTable clResources(&m_clDatabase, "RESOURCE",
                                    {{"Name", dbText, 50}, {"Description", dbMemo, 0}, {"Type", dbLong, 4}, {"Source", dbText, 50},
                                     {"ResourceGroupId", dbLong, 4}, {"SystemVersion", dbLong, 4}});
        ASSERT_TRUE(clResources.fCheckAndOrCreateTable());
        // The action that documents receive for a label whose declaration names no default.
        m_clDatabase.Execute(QStringLiteral("INSERT INTO CODING (Name, CodingGroupId) VALUES (\"(Keine)\", 0)"));
        // Group 7 is what the label row takes over later when the template names this action with
        // a group binding.
        m_clDatabase.Execute(QStringLiteral("INSERT INTO CODING (Name, CodingGroupId) VALUES (\"Menue\", 7)"));
        m_clDatabase.Execute(QStringLiteral("INSERT INTO CODING (Name, CodingGroupId, DependsOnActionLabelAttributes) "
                                            "VALUES (\"Groesse\", 7, True)"));
        // The IDs are looked up by name, so the tests do not depend on the numbers the database
        // hands out.
        m_lKeine = lScalar(QStringLiteral("SELECT ID FROM CODING WHERE Name = \"(Keine)\""));
        m_lGroesse = lScalar(QStringLiteral("SELECT ID FROM CODING WHERE Name = \"Groesse\""));
        m_lMenue = lScalar(QStringLiteral("SELECT ID FROM CODING WHERE Name = \"Menue\""));
        m_lTemplate = lAdd(DBD_Template, {{"Name", "Start"}, {"Source", "start.htm"}});
    }

    // Replaces the template file as a whole. It is opened without text mode, so line ends stay as
    // given and offsets in the text equal offsets in the file. The file is closed when the
    // function returns, before a reparse reads it. The check in here ends only this helper, not
    // the calling test.
    void vWrite(const QByteArray& baText)
    {
        QFile clFile(path(QStringLiteral("Vorlagen/start.htm")));
        ASSERT_TRUE(clFile.open(QIODevice::WriteOnly | QIODevice::Truncate));
        clFile.write(baText);
    }
    // A file that cannot be opened reads as empty, so a comparison with expected text fails
    // instead of the helper.
    QByteArray baRead()
    {
        QFile clFile(path(QStringLiteral("Vorlagen/start.htm")));
        return clFile.open(QIODevice::ReadOnly) ? clFile.readAll() : QByteArray();
    }
    // Goes the full way through the template file with a new record set each time, so a second run
    // knows only what the first one left in the database and on disk. A failure does not come out
    // as an exception but as a report in m_clInteraction.
    void vReparse()
    {
        CDBTemplate clTemplate(&m_clDatabase);
        clTemplate.vInit(&m_clDatabase, &m_clInterface);
        clTemplate.vOpen(QStringLiteral("SELECT * FROM TEMPLATE WHERE ID = %1").arg(m_lTemplate));
        clTemplate.vUpdateAll();
    }
    // The template's label rows as "name mode action group position".
    QStringList clRows()
    {
        CDaoRecordset clSet(&m_clDatabase);
        // Ordered by position, so the list follows the order of the labels in the file, whatever
        // order the rows were written in.
        clSet.Open(dbOpenSnapshot, QStringLiteral("SELECT Name, BindingMode, DefaultCodingId, DefaultCodingGroupId, Position "
                                                  "FROM TVARIABLE WHERE TemplateId = %1 ORDER BY Position").arg(m_lTemplate));
        QStringList clStrAry;
        for (; !clSet.IsEOF(); clSet.MoveNext()) {
            QString clStr = clSet.GetFieldValue(0).cStrGetText();
            // The four numbers pass through double and back to long, so they print as whole
            // numbers whatever type the column delivers.
            for (int i = 1; i < 5; ++i)
                clStr += u' ' + QString::number(static_cast<long>(clSet.GetFieldValue(i).dGetDouble()));
            clStrAry << clStr;
        }
        return clStrAry;
    }
    // Adds a label row as an earlier reparse could have left it. Mode, action and group are not
    // given and read back as 0, so clRows shows "Kopf 0 0 0 5" for lLabel("Kopf", 5).
    long lLabel(const char* pszName, long lPosition)
    {
        return lAdd(DBD_TVariable, {{"Name", pszName}, {"TemplateId", qlonglong(m_lTemplate)}, {"Position", qlonglong(lPosition)}});
    }

    // Collects the messages a failed reparse would show, so the tests can count and read them. An
    // empty list means that the run went through.
    CScriptedInteraction m_clInteraction;
    long m_lMenue = 0;
    long m_lKeine = 0;
    long m_lGroesse = 0;
    // The row that vReparse, clRows and lLabel work on.
    long m_lTemplate = 0;
};

// Three labels, each with a purpose: the first has a new caption under its old ID "Kopf", the
// second a caption with a slash and a group binding written without quotes, and the third already
// bears the name the first one changes to. So two places end up sharing the row "Titel".
const QByteArray s_baTemplate =
    "<html><body>\r\n"
    "<input type=button id=\"ATV_Kopf\" value=\"Titel\">\r\n"
    "<p>Text</p><input id=\"ATV_Navi\" value=\"Navi gation/1\" DEFAULTACTION=\"Menue\" ACTIONLABELBINDING=group>\r\n"
    "<input id=\"ATV_Titel\" value=\"Titel\">\r\n"
    "</body></html>\r\n";

} // namespace

TEST_F(TemplateReparse, RowsFollowTheLabelsOfTheFileAndTheFileGetsNormalisedIds)
{
    vWrite(s_baTemplate);
    // The old positions 5 and 9 match nothing in the text, so the positions checked below can come
    // only from the new reading. "Alt" has no label in the file and has to go.
    const long lKopf = lLabel("Kopf", 5);
    const long lAlt = lLabel("Alt", 9);
    lAdd(DBD_Variable, {{"Name", "Kopf"}, {"DocumentId", 1}, {"TVariableId", qlonglong(lKopf)}});
    lAdd(DBD_Variable, {{"Name", "Alt"}, {"DocumentId", 1}, {"TVariableId", qlonglong(lAlt)}});

    vReparse();

    // The streamed text is evaluated only when the check fails, so the access to the first report
    // does not happen on an empty list.
    ASSERT_TRUE(m_clInteraction.m_aclReports.isEmpty()) << m_clInteraction.m_aclReports[0].clStrText.toStdString();
    // The expected positions are the offsets of the opening brackets in the text as it was before
    // saving. "Titel" is also the caption of the third label, but its first place counts.
    const long lTitel = s_baTemplate.indexOf("<input type=button");
    const long lNavi = s_baTemplate.indexOf("<input id=\"ATV_Navi\"");
    // Mode 1 comes from the group binding, the action ID from the name "Menue", and 7 is the group
    // of that action. The slash in the caption has become an underscore.
    EXPECT_EQ(clRows(), (QStringList{QStringLiteral("Titel 0 0 0 %1").arg(lTitel),
                                     QStringLiteral("Navi gation_1 1 %1 7 %2").arg(QString::number(m_lMenue), QString::number(lNavi))}));
    // The renamed label keeps its row and its documents' labels; the removed one takes them along.
    EXPECT_EQ(lScalar(QStringLiteral("SELECT COUNT(*) FROM TVARIABLE WHERE ID = %1").arg(lKopf)), 1);
    // Document 1 had labels for both rows. One is left, and under the new name, so the rename
    // reached the documents and the deletion took its label along.
    EXPECT_EQ(clNames(QStringLiteral("SELECT Name FROM VARIABLE ORDER BY ID")), (QStringList{"Titel"}));

    const QByteArray baFile = baRead();
    // Two spellings pass: the third label as it stood in the text, or an element written anew with
    // its attribute name in capitals.
    EXPECT_TRUE(baFile.contains("id=\"ATV_Titel\" value=\"Titel\"") || baFile.contains("ID=\"ATV_Titel\""))
        << baFile.toStdString();
    // This element had to be rewritten, because both its caption and its ID differ from the
    // normalised name.
    EXPECT_TRUE(baFile.contains("VALUE=\"Navi gation_1\" ID=\"ATV_Navi gation_1\"")) << baFile.toStdString();
    EXPECT_TRUE(baFile.contains("<p>Text</p>"));
    EXPECT_FALSE(baFile.contains("ATV_Kopf"));
    // Searched for in the whole list, since the label changes bring reports of their own and their
    // order is not the point here.
    EXPECT_TRUE(std::find(m_clInterface.m_aclReports.begin(), m_clInterface.m_aclReports.end(),
                          CChangeReport{DBD_Template, m_lTemplate, 2})
                != m_clInterface.m_aclReports.end());

    // A second run leaves the file as it is; the positions follow the text it
    // read, after which a third run finds nothing to do.
    vReparse();
    EXPECT_EQ(baRead(), baFile);
    // Emptied so that just the third run is counted. It may report the template itself, but no
    // label row.
    m_clInterface.m_aclReports.clear();
    vReparse();
    EXPECT_EQ(m_clInterface.m_aclReports, (std::vector<CChangeReport>{{DBD_Template, m_lTemplate, 2}}));
}

TEST_F(TemplateReparse, AReparseThatFailsLeavesRowsAndFileAsTheyWere)
{
    // A template whose file cannot be written: its folder is gone. The rows
    // have been renamed and deleted by the time the file is saved.
    const long lTemplate = lAdd(DBD_Template, {{"Name", "Verloren"}, {"Source", "fehlt/start.htm"}});
    // One row would be renamed to "Titel" and the other deleted with its document label, so both
    // kinds of change have to be taken back.
    const long lKopf = lAdd(DBD_TVariable, {{"Name", "Kopf"}, {"TemplateId", qlonglong(lTemplate)}, {"Position", 5}});
    const long lAlt = lAdd(DBD_TVariable, {{"Name", "Alt"}, {"TemplateId", qlonglong(lTemplate)}, {"Position", 9}});
    lAdd(DBD_Variable, {{"Name", "Alt"}, {"DocumentId", 1}, {"TVariableId", qlonglong(lAlt)}});
    // Cleared after the rows are set up, so the check below sees only reports from the reparse.
    m_clInterface.m_aclReports.clear();

    // The text is handed over in memory and vReparseTemplate called directly. Reading the file
    // first, as vReparse does, would fail before any step had run and would test nothing of the
    // taking back.
    CHTMLDocument clDocument(true);
    clDocument.vLoadText(s_baTemplate);
    CDBTemplate clTemplate(&m_clDatabase);
    clTemplate.vInit(&m_clDatabase, &m_clInterface);
    clTemplate.vOpen(QStringLiteral("SELECT * FROM TEMPLATE WHERE ID = %1").arg(lTemplate));
    clTemplate.vReparseTemplate(&clDocument);

    ASSERT_EQ(m_clInteraction.m_aclReports.size(), 1);
    EXPECT_FALSE(m_clInterface.m_aclReports.empty());   // the steps ran ...
    EXPECT_EQ(clNames(QStringLiteral("SELECT Name FROM TVARIABLE WHERE TemplateId = %1 ORDER BY ID").arg(lTemplate)),
              (QStringList{"Kopf", "Alt"}));          // ... and were taken back
    // Asked by ID as well, since a row deleted and added again under the same name would pass the
    // comparison of names.
    EXPECT_EQ(lScalar(QStringLiteral("SELECT COUNT(*) FROM TVARIABLE WHERE ID = %1").arg(lKopf)), 1);
    EXPECT_EQ(clNames(QStringLiteral("SELECT Name FROM VARIABLE")), (QStringList{"Alt"}));
    // Saving must not create the missing folder on its own, nor leave a file behind.
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("Vorlagen/fehlt/start.htm"))));
    // The navigation hears of no label change that was taken back.
    EXPECT_FALSE(m_clInterface.m_clAryChangeTable.contains(DBD_TVariable));
    EXPECT_FALSE(m_clInterface.m_clAryChangeTable.contains(DBD_Variable));
}

TEST_F(TemplateReparse, AnUnreadableTemplateChangesNothing)
{
    // With this row present, a missing file taken for a template without labels would show: that
    // case deletes all label rows.
    lLabel("Kopf", 5);
    vReparse();   // no file
    EXPECT_EQ(clRows(), (QStringList{"Kopf 0 0 0 5"}));
    EXPECT_EQ(m_clInteraction.m_aclReports.size(), 1);
}

TEST_F(TemplateReparse, DocumentsGetLabelsForNewDeclarationsAndStricterBindingsRebindThem)
{
    const long lOne = lAdd(DBD_Document, {{"Name", "Eins"}, {"TemplateId", qlonglong(m_lTemplate)}});
    const long lTwo = lAdd(DBD_Document, {{"Name", "Zwei"}, {"TemplateId", qlonglong(m_lTemplate)}});
    // This document uses another template ID and must get no labels; the full list below would
    // show them.
    lAdd(DBD_Document, {{"Name", "Fremd"}, {"TemplateId", qlonglong(m_lTemplate + 1)}});
    // Navi was free; documents One and Two bound it to other actions.
    const long lNavi = lLabel("Navi", 1);
    // Document One already uses the action that becomes the default, so the stricter binding fits
    // and the row can stay.
    const long lOnOne = lAdd(DBD_Variable, {{"Name", "Navi"}, {"DocumentId", qlonglong(lOne)}, {"TVariableId", qlonglong(lNavi)},
                                            {"CodingId", qlonglong(m_lMenue)}});
    // Document Two uses an action the new binding no longer allows. Its row also carries the cache
    // mark, which must not outlive the rebinding.
    lAdd(DBD_Variable, {{"Name", "Navi"}, {"DocumentId", qlonglong(lTwo)}, {"TVariableId", qlonglong(lNavi)},
                        {"CodingId", qlonglong(m_lGroesse)}, {"ValidCache", 1}});
    // The binding goes from free to one action, which is the stricter case. "Neu" names no default
    // action and has no row yet.
    vWrite("<input id=\"ATV_Navi\" value=\"Navi\" DEFAULTACTION=\"Menue\" ACTIONLABELBINDING=\"ACTION\">"
           "<input id=\"ATV_Neu\" value=\"Neu\">");

    vReparse();

    ASSERT_TRUE(m_clInteraction.m_aclReports.isEmpty()) << m_clInteraction.m_aclReports[0].clStrText.toStdString();
    CDaoRecordset clSet(&m_clDatabase);
    clSet.Open(dbOpenSnapshot, QStringLiteral("SELECT ID, Name, DocumentId, CodingId FROM VARIABLE ORDER BY DocumentId, Name"));
    QStringList clStrAry;
    for (; !clSet.IsEOF(); clSet.MoveNext())
        clStrAry << QStringLiteral("%1 %2 %3").arg(clSet.GetFieldValue(1).cStrGetText(), clSet.GetFieldValue(2).cStrGetText(),
                                                   clSet.GetFieldValue(3).cStrGetText());
    // One keeps its row bound to the default action; Two's row is made anew
    // from the defaults; the new label is bound to "(Keine)" in both.
    EXPECT_EQ(clStrAry, (QStringList{QStringLiteral("Navi %1 %2").arg(QString::number(lOne), QString::number(m_lMenue)),
                                     QStringLiteral("Neu %1 %2").arg(QString::number(lOne), QString::number(m_lKeine)),
                                     QStringLiteral("Navi %1 %2").arg(QString::number(lTwo), QString::number(m_lMenue)),
                                     QStringLiteral("Neu %1 %2").arg(QString::number(lTwo), QString::number(m_lKeine))}));
    // The names and actions alone would look the same for a row made anew, so the ID shows that
    // One's row was really kept.
    EXPECT_EQ(lScalar(QStringLiteral("SELECT COUNT(*) FROM VARIABLE WHERE ID = %1").arg(lOnOne)), 1);
    // The one row with the mark was Two's, and the row that takes its place starts without it.
    EXPECT_EQ(lScalar(QStringLiteral("SELECT COUNT(*) FROM VARIABLE WHERE ValidCache = True")), 0);
}

TEST_F(TemplateReparse, LocalFilesTheTemplateLinksBecomeItsResources)
{
    // Opening a file for writing does not create its folder, so this has to come first.
    QDir().mkpath(path(QStringLiteral("Vorlagen/bilder")));
    // The first two lie inside the template folder, the third beside it, where a template must not
    // reach.
    for (const char* pszFile : {"Vorlagen/bilder/logo.gif", "Vorlagen/vorhanden.gif", "geheim.gif"}) {
        QFile clFile(path(QString::fromUtf8(pszFile)));
        ASSERT_TRUE(clFile.open(QIODevice::WriteOnly));
        clFile.write("GIF89a");
    }
    const long lHandGroup = lAdd(DBD_ResourceGroup, {{"Name", "Eigene"}});
    const long lKnown = lAdd(DBD_Resource, {{"Name", "vorhanden"}, {"Source", "vorhanden.gif"}, {"ResourceGroupId", qlonglong(lHandGroup)}});
    // The link made by hand exists before the run. The file names the same resource, so a reparse
    // that only added links would leave two.
    lAdd(DBD_TResource, {{"ResourceId", qlonglong(lKnown)}, {"TemplateId", qlonglong(m_lTemplate)}});
    // Six links for five outcomes: a local file to capture, one that does not exist, a web
    // address, a file outside the template folder, one already registered, and the first again,
    // which must not be captured twice.
    vWrite("<html><body><img src=\"bilder/logo.gif\"><img src=\"fehlt.gif\"><img src=\"http://example.org/x.gif\">"
           "<img src=\"../geheim.gif\"><img src=\"vorhanden.gif\"><img src=\"bilder/logo.gif\"></body></html>");

    vReparse();

    ASSERT_TRUE(m_clInteraction.m_aclReports.isEmpty()) << m_clInteraction.m_aclReports[0].clStrText.toStdString();
    // The captured file is put into the resource folder, under its bare name without the subfolder
    // "bilder".
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("Ressourcen/logo.gif"))));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("Ressourcen/geheim.gif"))));
    CDaoRecordset clSet(&m_clDatabase);
    clSet.Open(dbOpenSnapshot, QStringLiteral("SELECT Name, Type, ResourceGroupId, SystemVersion, Description FROM RESOURCE WHERE Source = \"logo.gif\""));
    ASSERT_FALSE(clSet.IsEOF());
    EXPECT_EQ(clSet.GetFieldValue(0).cStrGetText(), QStringLiteral("logo_gif"));   // the name follows the object-name rule
    EXPECT_EQ(clSet.GetFieldValue(1).cStrGetText(), "1");
    EXPECT_EQ(clSet.GetFieldValue(2).cStrGetText(),
              QString::number(lScalar(QStringLiteral("SELECT ID FROM RESOURCEGROUP WHERE Name = \"Automatisch erfasste Ressourcen\""))));
    EXPECT_EQ(clSet.GetFieldValue(3).cStrGetText(), "1");
    EXPECT_EQ(clSet.GetFieldValue(4).cStrGetText(),
              QString::fromUtf8("Automatisch erfasst während der Änderungsprüfung der Vorlage \"Start\""));
    // The resource registered by hand and the captured logo; the other links add no row.
    EXPECT_EQ(lScalar(QStringLiteral("SELECT COUNT(*) FROM RESOURCE")), 2);
    // One link per resource, the one made by hand kept.
    EXPECT_EQ(lScalar(QStringLiteral("SELECT COUNT(*) FROM TRESOURCE WHERE TemplateId = %1").arg(m_lTemplate)), 2);

    const QByteArray baFile = baRead();
    // Both places of the logo are rewritten. The new references stand in single quotes, which
    // tells them from the links left as they were, still in double quotes below.
    EXPECT_EQ(baFile.count("'../Ressourcen/logo.gif'"), 2) << baFile.toStdString();
    EXPECT_TRUE(baFile.contains("'../Ressourcen/vorhanden.gif'"));
    EXPECT_TRUE(baFile.contains("src=\"fehlt.gif\""));
    EXPECT_TRUE(baFile.contains("src=\"http://example.org/x.gif\""));
    EXPECT_TRUE(baFile.contains("src=\"../geheim.gif\""));

    // Run again: the captured link is made anew, nothing is captured twice.
    vReparse();
    // The file now names the logo through the resource folder, so this run takes another way to it
    // than the first and must still arrive at the same two resources.
    EXPECT_EQ(lScalar(QStringLiteral("SELECT COUNT(*) FROM RESOURCE")), 2);
    EXPECT_EQ(lScalar(QStringLiteral("SELECT COUNT(*) FROM TRESOURCE WHERE TemplateId = %1").arg(m_lTemplate)), 2);
}

TEST_F(TemplateReparse, ALinkIntoTheResourceFolderNamesItsResourceWhereverTheTemplateWasRead)
{
    // A registered resource and a file nobody registered, both in the
    // resource folder; the template reads them in the form pages use.
    for (const char* pszFile : {"Ressourcen/kachel.png", "Ressourcen/fremd.gif"}) {
        QFile clFile(path(QString::fromUtf8(pszFile)));
        ASSERT_TRUE(clFile.open(QIODevice::WriteOnly));
        // Each file holds its own path as content, so the comparison of bytes further down would
        // notice a file overwritten by another.
        clFile.write(QByteArray("Bild ") + pszFile);
    }
    const long lHandGroup = lAdd(DBD_ResourceGroup, {{"Name", "Eigene"}});
    const long lKachel = lAdd(DBD_Resource, {{"Name", "Kachel"}, {"Source", "kachel.png"}, {"ResourceGroupId", qlonglong(lHandGroup)}});
    // Four links: a registered file, an unregistered one with the folder in small letters, a
    // missing one, and one that enters the resource folder only to step out of it again.
    const QByteArray baText = "<html><body><img src=\"../Ressourcen/kachel.png\"><img src=\"../ressourcen/fremd.gif\">"
                              "<img src=\"../Ressourcen/fehlt.gif\"><img src=\"../Ressourcen/../geheim.gif\"></body></html>";
    // The file really exists where the last link leads, so its absence from the resources is due
    // to its place and not to a missing file.
    QFile clSecret(path(QStringLiteral("geheim.gif")));
    ASSERT_TRUE(clSecret.open(QIODevice::WriteOnly));
    clSecret.write("GIF89a");
    clSecret.close();

    struct Case {
        const char* pszName;
        std::function<void()> fnReparse;
    };
    // The order counts. The second case moves the template folder and the third moves it back, so
    // the file read after the loop is the one the third case wrote and reparsed.
    const Case aCases[] = {
        {"a local file in a folder of its own, taken as the template",
         [&] {
             QDir().mkpath(path(QStringLiteral("Heim/Seiten")));
             QFile clFile(path(QStringLiteral("Heim/Seiten/kachel.htm")));
             ASSERT_TRUE(clFile.open(QIODevice::WriteOnly));
             clFile.write(baText);
             clFile.close();
             CHTMLDocument clLocal(true);
             // Seen from this folder, "../Ressourcen" would be "Heim/Ressourcen", which does not
             // exist. The links can be found only if they are taken as pointing to the real
             // resource folder.
             ASSERT_TRUE(clLocal.fLoad(path(QStringLiteral("Heim/Seiten/kachel.htm"))));
             CDBTemplate clTemplate(&m_clDatabase);
             clTemplate.vInit(&m_clDatabase, &m_clInterface);
             clTemplate.vOpen(QStringLiteral("SELECT * FROM TEMPLATE WHERE ID = %1").arg(m_lTemplate));
             clTemplate.vReparseTemplate(&clLocal);
         }},
        {"a template folder moved away from the resource folder",
         [&] {
             QDir().mkpath(path(QStringLiteral("Anderswo/Vorlagen")));
             // Here too the relative path leads nowhere on disk, since "Anderswo" has no resource
             // folder.
             m_clPaths.vSetTemplateDirectory(path(QStringLiteral("Anderswo/Vorlagen")));
             QFile clFile(path(QStringLiteral("Anderswo/Vorlagen/start.htm")));
             ASSERT_TRUE(clFile.open(QIODevice::WriteOnly));
             clFile.write(baText);
             clFile.close();
             vReparse();
         }},
        {"the template folder beside the resource folder",
         [&] {
             m_clPaths.vSetTemplateDirectory(path(QStringLiteral("Vorlagen")));
             vWrite(baText);
             vReparse();
         }},
    };
    for (const Case& c : aCases) {
        // The links are emptied for each case, so those found afterwards come from its own run.
        // The resources stay: the first case registers fremd.gif, and the later ones must find
        // that row instead of adding another.
        m_clDatabase.Execute(QStringLiteral("DELETE FROM TRESOURCE"));
        c.fnReparse();

        ASSERT_TRUE(m_clInteraction.m_aclReports.isEmpty()) << c.pszName << ": " << m_clInteraction.m_aclReports[0].clStrText.toStdString();
        EXPECT_EQ(clNames(QStringLiteral("SELECT Source AS Name FROM RESOURCE WHERE ID IN (SELECT ResourceId FROM TRESOURCE WHERE TemplateId = %1) "
                                         "ORDER BY Source").arg(m_lTemplate)),
                  (QStringList{"fremd.gif", "kachel.png"})) << c.pszName;
        // One resource was there before and one is captured. The missing file and the one outside
        // add none, nor do the repeated runs.
        EXPECT_EQ(lScalar(QStringLiteral("SELECT COUNT(*) FROM RESOURCE")), 2) << c.pszName;
        // The unregistered file joins the group for captured resources, although it already lies
        // in the resource folder.
        EXPECT_EQ(lScalar(QStringLiteral("SELECT ResourceGroupId FROM RESOURCE WHERE Source = \"fremd.gif\"")),
                  lScalar(QStringLiteral("SELECT ID FROM RESOURCEGROUP WHERE Name = \"Automatisch erfasste Ressourcen\"")))
            << c.pszName;
        // The same ID as at the start: the registered resource is used as it is and not replaced.
        EXPECT_EQ(lScalar(QStringLiteral("SELECT ID FROM RESOURCE WHERE Source = \"kachel.png\"")), lKachel) << c.pszName;
        // The files stay where they are, with their bytes.
        QFile clKachel(path(QStringLiteral("Ressourcen/kachel.png")));
        ASSERT_TRUE(clKachel.open(QIODevice::ReadOnly)) << c.pszName;
        EXPECT_EQ(clKachel.readAll(), QByteArray("Bild Ressourcen/kachel.png")) << c.pszName;
        QFile clFremd(path(QStringLiteral("Ressourcen/fremd.gif")));
        ASSERT_TRUE(clFremd.open(QIODevice::ReadOnly)) << c.pszName;
        EXPECT_EQ(clFremd.readAll(), QByteArray("Bild Ressourcen/fremd.gif")) << c.pszName;
        EXPECT_FALSE(QFile::exists(path(QStringLiteral("Ressourcen/geheim.gif")))) << c.pszName;
        EXPECT_EQ(lScalar(QStringLiteral("SELECT COUNT(*) FROM RESOURCE WHERE Source = \"geheim.gif\"")), 0) << c.pszName;
    }
    // The template written into the template folder links the resource folder as pages read it.
    const QByteArray baFile = baRead();
    // This link was right already and keeps its double quotes.
    EXPECT_TRUE(baFile.contains("src=\"../Ressourcen/kachel.png\"")) << baFile.toStdString();
    // The folder written in small letters has been replaced by the form pages use, in the single
    // quotes of a rewritten link.
    EXPECT_TRUE(baFile.contains("src='../Ressourcen/fremd.gif'")) << baFile.toStdString();
}

TEST(TemplateResources, ACapturedFilesTypeFollowsTheKindOfLinkThatNamesIt)
{
    struct Case { unsigned char bLinkKind; long lType; };
    // The kinds 1 to 7 have a type of their own choosing; 0 and 8 lie just outside that range and
    // show that any unlisted kind gets type 3. Several kinds share a type, so the type does not
    // lead back to the kind.
    const Case aCases[] = {{1, 1}, {2, 4}, {3, 2}, {4, 2}, {5, 5}, {6, 5}, {7, 5}, {0, 3}, {8, 3}};
    // The kind is cast for the message, because an unsigned char would be printed as a character
    // and not as a number.
    for (const Case& c : aCases)
        EXPECT_EQ(CTemplateResources::lResourceType(c.bLinkKind), c.lType) << int(c.bLinkKind);
}

TEST_F(TemplateReparse, AFailureIsReportedAsTheTemplatesWithItsCauseAndChangesNothing)
{
    vWrite(s_baTemplate);
    // The row to be renamed, at a position that differs from the text, so any step that was kept
    // would show in clRows.
    lLabel("Kopf", 5);
    // The template text names "Menue" as a default action, so the reparse needs this table and
    // fails inside its own work, not while reading the file.
    m_clDatabase.Execute(QStringLiteral("DROP TABLE CODING"));   // the default action cannot be looked up
    vReparse();

    // Exactly one report: the failure must not be shown a second time on its way out.
    ASSERT_EQ(m_clInteraction.m_aclReports.size(), 1);
    const CScriptedInteraction::Report& clReport = m_clInteraction.m_aclReports[0];
    EXPECT_TRUE(clReport.fException);
    EXPECT_TRUE(clReport.clStrText.startsWith(QStringLiteral("Fehler bei Änderungserfassung der Vorlage \"Start\"")))
        << clReport.clStrText.toStdString();
    // The heading names the template, and a line break separates it from the cause.
    EXPECT_GT(clReport.clStrText.count(u'\n'), 0) << "the cause follows";
    EXPECT_EQ(clReport.uiType, unsigned(MB_OK | MB_ICONHAND));
    EXPECT_EQ(clRows(), (QStringList{"Kopf 0 0 0 5"}));
    // The file must be the same byte for byte, so not even the normalised IDs may have been
    // written before the failure.
    EXPECT_EQ(baRead(), s_baTemplate);
}
