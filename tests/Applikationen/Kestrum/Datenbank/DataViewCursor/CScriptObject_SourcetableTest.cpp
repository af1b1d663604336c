// The data-view cursor as action scripts use it, over a real SQLite user
// database: records and bindings, filters and the walk over the matching
// records, sorting, the field walk, field values as HTML, and the loader of
// the client-side database.
#include "Applikationen/Kestrum/Datenbank/DataViewCursor/CScriptObject_Sourcetable.h"

#include "Applikationen/Kestrum/Datenbank/DBDocument/ScriptObjects/ScriptObjectsFixture.h"
#include "CursorDataFixture.h"

#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/DBSettingIds.h"

using ScriptObjects::CScriptObject_Action;
using ScriptObjects::CScriptObject_Sourcetable;

// Drives the data-view cursor in two ways over the same five customer records: through whole
// scripts, whose ACTION output is compared as text, and directly through a C++ cursor where the
// test needs its state. Scripts follow the order set-up (Filter, SortAsc, SetFields), Query with a
// start, then Next until it is false. Fields are mostly named by mask bits (1 ID, 2 Name, 4 Ort, 8
// Preis, 16 Aktiv), but the GetField members take column numbers from 0. Both ways share the
// fixture's COMMON and ACTION objects, settings, presentation and document, so changes to these
// reach later calls in the same test.
class SourcetableCursor : public CursorDataFixture<ScriptObjectsFixture> {
protected:
    // The script with "dv" set to the customers' cursor first.
    QString cStrRunOnView(const QString& clStrCode, const QString& clStrSpecSuffix = QString())
    {
        // The suffix lands inside the same quoted argument as the id, so " Js" would give "<id>
        // Js". The code is appended after arg has run, so a percent sign in it is not taken for a
        // placeholder.
        return cStrRun(QStringLiteral("Set dv = COMMON.GetDataview(\"%1%2\")\r\n").arg(QString::number(m_lView), clStrSpecSuffix) + clStrCode);
    }
    // The names of the records Next walks to, each followed by ";".
    QString cStrWalkedNames(const QString& clStrSetUp)
    {
        // The set-up must call Query itself. Next is tested before the first pass, so a walk
        // without matches yields an empty string. Get(2) takes the mask bit of Name, not column 2.
        return cStrRunOnView(clStrSetUp + QStringLiteral("\r\nDo While dv.Next\r\nACTION.Write dv.Get(2) & \";\"\r\nLoop"));
    }
    // A cursor made directly, with the fixture's COMMON and ACTION objects.
    std::unique_ptr<CScriptObject_Sourcetable> pclCursor(const QString& clStrSpec)
    {
        // The cursor works on the fixture's own COMMON and ACTION objects, so a test can read what
        // it wrote from m_clAction afterwards, and the cursor must not outlive the fixture. Both
        // are set before vInitDataView. COMMON is set up anew on each call, but ACTION is not, so
        // tests that check its output reset it themselves.
        m_clCommon.vInit(&m_clDatabase, &m_clApplication, m_pclPresentation.get(), m_pclDocument.get());
        m_clCommon.vReset();
        auto pclCursor = std::make_unique<CScriptObject_Sourcetable>();
        pclCursor->m_pclCommon = &m_clCommon;
        pclCursor->m_pclAction = &m_clAction;
        pclCursor->vInitDataView(clStrSpec, &m_clDatabase, &m_clApplication, m_pclPresentation.get(), m_pclDocument.get());
        return pclCursor;
    }
};

TEST_F(SourcetableCursor, NextWalksTheRecordsThatMatchEveryFilter)
{
    // The prices in record order are 150, 80, 220, 120.5 and 99, so "=> 120.5" keeps records one,
    // three and four. "ja" on Aktiv matches Hans, Otto and Karl; Query 2 then starts at the third
    // match, Karl, and Query 3 finds nothing. SetFields 6 holds the bits 2 and 4, so Filter 0 goes
    // to Name. Sorting by Ort puts Karl's empty value first, and the second term Name orders Hans
    // before Otto, who are both in Berlin.
    const struct {
        const char* pszSetUp;
        const char* pszNames;
    } aclCases[] = {
        {"dv.Query 0", "Hans Müller;Eva Meier;Otto Schmidt;Anna Müller;Karl \"Kalle\" Weiß;"},
        {"dv.Filter 2, \"müller\"\r\ndv.Query 0", "Hans Müller;Anna Müller;"},
        // Two filters: both must match.
        {"dv.Filter 2, \"Müller\"\r\ndv.Filter 4, \"Berlin\"\r\ndv.Query 0", "Hans Müller;"},
        {"dv.Filter 8, \"> 100 und < 200\"\r\ndv.Query 0", "Hans Müller;Anna Müller;"},
        {"dv.Filter 8, \"=> 120.5\"\r\ndv.Query 0", "Hans Müller;Otto Schmidt;Anna Müller;"},
        {"dv.Filter 16, \"ja\"\r\ndv.Query 0", "Hans Müller;Otto Schmidt;Karl \"Kalle\" Weiß;"},
        {"dv.Filter 16, \"= nein\"\r\ndv.Query 0", "Eva Meier;Anna Müller;"},
        // A record whose column is empty matches neither a word nor its negation.
        {"dv.Filter 4, \"nicht Berlin\"\r\ndv.Query 0", "Eva Meier;Anna Müller;"},
        {"dv.Filter 2, \"Meier Schmidt\"\r\ndv.Query 0", "Eva Meier;Otto Schmidt;"},
        {"dv.Filter 2, \"(Müller oder Meier) und nicht Anna\"\r\ndv.Query 0", "Hans Müller;Eva Meier;"},
        {"dv.Filter 2, \"\"\"Kalle\"\"\"\r\ndv.Query 0", "Karl \"Kalle\" Weiß;"},
        // Field 0 names the current field of the walk, else the lowest bit of the mask.
        {"dv.SetFields 6\r\ndv.Filter 0, \"Müller\"\r\ndv.Query 0", "Hans Müller;Anna Müller;"},
        // An incomplete expression matches no record; one without criterion changes nothing.
        {"dv.Filter 2, \"Müller oder\"\r\ndv.Query 0", ""},
        {"dv.Filter 8, \"> viel\"\r\ndv.Query 0", ""},
        {"dv.Filter 2, \"=\"\r\ndv.Query 0", "Hans Müller;Eva Meier;Otto Schmidt;Anna Müller;Karl \"Kalle\" Weiß;"},
        // Select empties the criterion; a bit beyond the bindings adds none.
        {"dv.Filter 2, \"Müller\"\r\ndv.Select 2\r\ndv.Query 0", "Hans Müller;Eva Meier;Otto Schmidt;Anna Müller;Karl \"Kalle\" Weiß;"},
        {"dv.Filter 1024, \"Müller\"\r\ndv.Query 0", "Hans Müller;Eva Meier;Otto Schmidt;Anna Müller;Karl \"Kalle\" Weiß;"},
        // The start skips records, or matching records after the first.
        {"dv.Query 2", "Otto Schmidt;Anna Müller;Karl \"Kalle\" Weiß;"},
        {"dv.Filter 16, \"ja\"\r\ndv.Query 2", "Karl \"Kalle\" Weiß;"},
        {"dv.Filter 16, \"ja\"\r\ndv.Query 3", ""},
        {"dv.Query 9", ""},
        // Sort terms apply when the data is opened.
        {"dv.SortDesc 8\r\ndv.Query 0", "Otto Schmidt;Hans Müller;Anna Müller;Karl \"Kalle\" Weiß;Eva Meier;"},
        {"dv.SortAsc 4\r\ndv.SortAsc 2\r\ndv.Filter 16, \"ja\"\r\ndv.Query 0", "Karl \"Kalle\" Weiß;Hans Müller;Otto Schmidt;"},
    };
    // Each row runs as a script of its own. The expected names hold only if no filter, sort term
    // or start of an earlier row carries over.
    for (const auto& clCase : aclCases)
        EXPECT_EQ(cStrWalkedNames(QString::fromUtf8(clCase.pszSetUp)), QString::fromUtf8(clCase.pszNames)) << clCase.pszSetUp;
}

TEST_F(SourcetableCursor, FiltersJoinTheirCriteriaUntilSelectEmptiesThem)
{
    auto pclView = pclCursor(QString::number(m_lView));
    pclView->Filter(BitName, QStringLiteral("Müller oder Meier"));
    pclView->Filter(BitPreis, QStringLiteral("> 100"));
    // Each filter's criterion gets its own parentheses before the AND. Without them the OR in the
    // first would lose its grouping, since AND binds tighter, and Müller would match at any price.
    EXPECT_EQ(pclView->cStrFilter(), QStringLiteral("((Name LIKE \"*Müller*\") OR (Name LIKE \"*Meier*\")) AND ((Preis > 100))"));
    // An expression without a criterion must add nothing, not even an empty "AND ()".
    pclView->Filter(BitOrt, QStringLiteral(""));
    EXPECT_EQ(pclView->cStrFilter(), QStringLiteral("((Name LIKE \"*Müller*\") OR (Name LIKE \"*Meier*\")) AND ((Preis > 100))"));
    // Selecting one field drops the criteria of all fields, here also that on Preis, and makes the
    // field the new mask.
    pclView->Select(BitName);
    EXPECT_EQ(pclView->cStrFilter(), QString());
    EXPECT_EQ(pclView->GetMask(), BitName);
}

TEST_F(SourcetableCursor, AQueryThatFindsNothingStaysPending)
{
    auto pclView = pclCursor(QString::number(m_lView));
    // Schmidt matches only the record with index 2. Query(1) asks to skip one match, so Next finds
    // none. Select(0) removes the filter but not the waiting start, which then counts from index 2
    // and leads to index 3, Anna Müller. The Next after that is an ordinary step to index 4.
    pclView->Filter(BitName, QStringLiteral("Schmidt"));
    pclView->Query(1);
    EXPECT_FALSE(pclView->Next());
    pclView->Select(0);
    // Still pending: the start applies from the current record.
    EXPECT_TRUE(pclView->Next());
    EXPECT_EQ(pclView->Get(BitName), QStringLiteral("Anna Müller"));
    EXPECT_EQ(pclView->GetIndex(), 3);
    EXPECT_TRUE(pclView->Next());
    EXPECT_EQ(pclView->GetIndex(), 4);
}

TEST_F(SourcetableCursor, RecordAndBindingMembers)
{
    // The edge cases follow from the numbers passed in. Seven bindings have the numbers 0 to 6, so
    // GetFieldName(7) is empty. 8 / 2 + 1 is a Double in the script and must still work as column
    // 5. GetFieldNr respects case and gives -1 for "ort". From index 1, four MoveNext calls pass
    // 2, 3 and 4 and end at EOF. The mask 10 has the bits 2 and 8: its second set bit is position
    // 4 counted from 1, while a third or a zeroth gives 0. IndexCount(-1) counts all 32 bits.
    const QString clStrOut = cStrRunOnView(QStringLiteral(
        "ACTION.Write dv.GetRecordCount() & \"|\" & dv.GetFieldCount() & \"|\" & dv.GetFieldName(1) & \"|\" & dv.GetFieldName(7) & \"|\"\r\n"
        "ACTION.Write dv.GetFieldType(8 / 2 + 1) & \"|\" & dv.GetFieldType(99) & \"|\" & (dv.GetFieldID(1) > 0) & \"|\" & dv.GetFieldID(-1) & \"|\"\r\n"
        "ACTION.Write dv.GetFieldNr(\"Ort\") & \"|\" & dv.GetFieldNr(\"ort\") & \"|\" & dv.GetFieldNr(\"Fehlt\") & \"|\" & dv.GetFieldNr(\"ID\") & \"|\"\r\n"
        "dv.MoveLast\r\nACTION.Write dv.GetFieldValue(1) & \"|\" & dv.GetIndex() & \"|\"\r\n"
        "dv.MoveFirst\r\ndv.Move 2\r\nACTION.Write dv.GetFieldValue(2) & \"|\"\r\ndv.MovePrev\r\nACTION.Write dv.GetFieldValue(2) & \"|\"\r\n"
        "dv.MoveNext\r\ndv.MoveNext\r\ndv.MoveNext\r\ndv.MoveNext\r\nACTION.Write dv.IsEOF() & \"|\" & dv.IsBOF() & \"|\"\r\n"
        "ACTION.Write dv.MaskToIndex(10, 2) & \"|\" & dv.MaskToIndex(10, 3) & \"|\" & dv.MaskToIndex(10, 0) & \"|\" & dv.IndexCount(10) & \"|\" & dv.IndexCount(-1) & \"|\"\r\n"
        "ACTION.Write dv.GetDatafieldJSLib(2) & \"|\" & dv.GetDatafieldJSArray(2) & \"|\" & dv.GetDatafieldJSLib(9) & \"|\"\r\n"
        "ACTION.Write dv.AsHtml(5, \"a<b\") & \"|\" & dv.AsHtml(9, \"<b>\") & \"|\" & dv.AsJavascript(9, \"x\")"));
    const QString clStrId = QString::number(m_lView);
    // Wahr and Falsch are the texts that script truth values take when joined with "&". Column 9
    // has no binding, so its library name is empty and AsHtml and AsJavascript return their text
    // unchanged, while column 5 escapes it into an image tag.
    EXPECT_EQ(clStrOut, QStringLiteral("5|7|Name||4|0|Wahr|0|2|-1|-1|0|Karl \"Kalle\" Weiß|4|Berlin|Hamburg|Wahr|Falsch|4|0|0|2|32|"
                                       "qkDB%1_2.js|qkDB%1_2||<IMG SRC=\"a&lt;b\" ALT=\"a&lt;b\">|<b>|x")
                            .arg(clStrId));
}

TEST_F(SourcetableCursor, TheRecordLimitEndsTheWalk)
{
    // Both settings are needed: one switches the limit on, the other gives its size. They are set
    // before the script runs and cut the five records to two.
    m_clSettings.m_clValues[DBSetting::LimitRecordsValid] = QStringLiteral("1");
    m_clSettings.m_clValues[DBSetting::LimitRecords] = QStringLiteral("2");
    EXPECT_EQ(cStrWalkedNames(QStringLiteral("ACTION.Write dv.GetRecordCount() & \":\"\r\ndv.Query 0")),
              QStringLiteral("2:Hans Müller;Eva Meier;"));
    // A filtered walk ends there too: the second Müller lies beyond the limit.
    EXPECT_EQ(cStrWalkedNames(QStringLiteral("dv.Filter 2, \"Müller\"\r\ndv.Query 0")), QStringLiteral("Hans Müller;"));
    // The size of 2 stays set, so the full count of 5 shows that the switch alone turns the limit
    // off.
    m_clSettings.m_clValues[DBSetting::LimitRecordsValid] = QStringLiteral("0");
    EXPECT_EQ(cStrRunOnView(QStringLiteral("ACTION.Write dv.GetRecordCount()")), QStringLiteral("5"));
}

TEST_F(SourcetableCursor, TheFieldWalkVisitsTheBitsOfTheMask)
{
    // SetFields 5 holds the bits 1 and 4. Before the walk GetMask gives the lowest bit, 1, not 5;
    // during it the current bit; and after NextField has returned false the lowest again. Get
    // reads the first record although neither Query nor Next was called. The unbound bit 4096 and
    // an empty mask give empty texts and type 0 instead of an error.
    EXPECT_EQ(cStrRunOnView(QStringLiteral("dv.SetFields 5\r\nACTION.Write dv.GetMask() & \":\"\r\n"
                                           "Do While dv.NextField\r\nACTION.Write dv.GetMask() & \"=\" & dv.GetName(0) & \"/\" & dv.GetType(0)"
                                           " & \"/\" & dv.Get(0) & \"/\" & dv.GetHTML(0) & \";\"\r\nLoop\r\n"
                                           "ACTION.Write dv.GetMask() & \"|\" & dv.GetName(0) & \"|\" & dv.GetName(4096) & \"|\" & dv.GetType(4096)\r\n"
                                           "dv.SetFields 0\r\nACTION.Write \"|\" & dv.Get(0) & \"|\" & dv.GetName(0) & \"|\" & dv.NextField()")),
              QStringLiteral("1:1=ID/2/1/;4=Ort/1/Berlin/;1|ID||0|||Falsch"));
}

TEST_F(SourcetableCursor, FieldValuesAsHtmlFollowTheBindingKind)
{
    // The SResource row ties the image to this data view. Values that find it take its Source as
    // SRC and its Description as ALT, whereas "fehlt.gif" has no such row and is used as it stands
    // for both.
    const long lLogo = lInsert(DBD_Resource, {{"Name", "logo"}, {"Source", "bilder/logo.gif"}, {"Description", "Unser \"Logo\""}, {"Type", 1}});
    lInsert(DBD_SResource, {{"SourceTableId", m_lView}, {"ResourceId", lLogo}});
    lInsert(DBD_Document, {{"Name", "Kontakt"}, {"Source", "kontakt.htm"}, {"Title", "Kontakt & mehr"}, {"PresentationId", m_lPresentation},
                           {"TemplateId", m_lTemplate}, {"Extension", "htm"}});
    // The second presentation has its own destination folder, so a link to its document leads
    // through "../alt/". That document has no title, and its link therefore has no TITLE
    // attribute.
    const long lArchive = lInsert(DBD_Presentation, {{"Name", "Archiv"}, {"Destination", "alt"}, {"PublicationId", m_lPublication}});
    lInsert(DBD_Document, {{"Name", "Alt"}, {"Source", "alt.htm"}, {"PresentationId", lArchive}, {"TemplateId", m_lTemplate}, {"Extension", "htm"}});
    // The binding types are changed before the script creates its cursor. They decide what
    // GetTyped returns: Preis as an amount with currency, Name as escaped HTML text.
    vSetBindingType(QStringLiteral("Preis"), FVT_Amount);
    vSetBindingType(QStringLiteral("Name"), FVT_HtmlText);

    // The mask is 106: Name, Preis, the image and the link. The inner loop needs no new SetFields
    // for the next record, because a finished field walk starts again at the lowest bit.
    const QString clStrOut =
        cStrRunOnView(QStringLiteral("dv.SetFields 2 + 8 + 32 + 64\r\ndv.Query 0\r\nDo While dv.Next\r\nDo While dv.NextField\r\n"
                                     "ACTION.Write dv.GetTyped(0) & \"|\"\r\nLoop\r\nACTION.Write Chr(10)\r\nLoop"));
    // The script writes a line feed after each record, so splitting leaves an empty entry after
    // the fifth.
    EXPECT_EQ(clStrOut.split(u'\n'), QStringList({
                                          "Hans M&uuml;ller|150,00 DEM|<IMG SRC=\"bilder/logo.gif\" ALT=\"Unser &quot;Logo&quot;\">|"
                                          "<A HREF=\"kontakt.htm\" TITLE=\"Kontakt &amp; mehr\"> Kontakt </A>|",
                                          "Eva Meier|80,00 DEM|<IMG SRC=\"fehlt.gif\" ALT=\"fehlt.gif\">|<A HREF=\"Kontakt\"> Kontakt </A>|",
                                          "Otto Schmidt|220,00 DEM|<IMG SRC=\"bilder/logo.gif\" ALT=\"Unser &quot;Logo&quot;\">|"
                                          "<A HREF=\"../alt/alt.htm\"> Alt </A>|",
                                          "Anna M&uuml;ller|120,50 DEM|<IMG SRC=\"\" ALT=\"\">|<A HREF=\"Shop.Fehlt\"> Shop.Fehlt </A>|",
                                          "Karl &quot;Kalle&quot; Wei&szlig;|99,00 DEM|<IMG SRC=\"\" ALT=\"\">|<A HREF=\"\">  </A>|",
                                          "",
                                      }));
}

TEST_F(SourcetableCursor, TheArgumentChoosesTheClientDatabaseKind)
{
    // Only one blank followed by the exact word counts. Other case, a second blank or a trailing
    // blank gives no client database instead of an error.
    const struct {
        const char* pszSuffix;
        CScriptObject_Sourcetable::EClientDBKind eKind;
    } aclCases[] = {
        {" Js", CScriptObject_Sourcetable::ClientDB_Js}, {" Java", CScriptObject_Sourcetable::ClientDB_Java},
        {" js", CScriptObject_Sourcetable::ClientDB_None}, {"", CScriptObject_Sourcetable::ClientDB_None},
        {" Js ", CScriptObject_Sourcetable::ClientDB_None}, {"  Js", CScriptObject_Sourcetable::ClientDB_None},
    };
    for (const auto& clCase : aclCases)
        EXPECT_EQ(pclCursor(QString::number(m_lView) + QLatin1String(clCase.pszSuffix))->eClientDBKind(), clCase.eKind) << clCase.pszSuffix;

    // Without a kind the call must return nothing and also leave HEAD empty, so ACTION is reset
    // first to make that check meaningful.
    m_clAction.vReset();
    EXPECT_EQ(pclCursor(QString::number(m_lView))->CreateClientDB(QStringLiteral("db"), 5, QString()), QString());
    EXPECT_EQ(m_clAction.m_clStrOutput[CScriptObject_Action::WriteMode_HEAD], QString());
}

TEST_F(SourcetableCursor, CreateClientDBWritesTheLibrariesOfTheMaskIntoHead)
{
    m_clAction.vReset();
    // INPLACE is chosen as the write mode to show that the loader goes to HEAD regardless: the
    // INPLACE text is still empty at the end. The call that creates the client object comes back
    // as the return value.
    m_clAction.SetWriteMode(QStringLiteral("INPLACE"));
    const QString clStrId = QString::number(m_lView);
    EXPECT_EQ(pclCursor(clStrId + QStringLiteral(" Js"))->CreateClientDB(QStringLiteral("kdb"), 5, QStringLiteral("egal")),
              QStringLiteral("<script language=\"JavaScript1.1\">\r\n kdb=new qkClientDB(); kdb.init(%1);\r\n</script>\r\n").arg(clStrId));
    // The mask 5 has the bits 1 and 4, so the libraries of columns 0 and 2 are loaded, and
    // qkClientDB.js follows them. The third argument, "egal", appears in neither text for this
    // kind.
    EXPECT_EQ(m_clAction.m_clStrOutput[CScriptObject_Action::WriteMode_HEAD],
              QStringLiteral("<script language=\"JavaScript1.1\"> var kdb; var qkBaseCurrency=\"DEM\"; var qkCurrCurrency=\"DEM\"; </script>\r\n"
                             "<script language=\"JavaScript1.1\" src=\"qkDB%1_0.js\" charset=\"windows-1252\"></script>\r\n"
                             "<script language=\"JavaScript1.1\" src=\"qkDB%1_2.js\" charset=\"windows-1252\"></script>\r\n"
                             "<script language=\"JavaScript1.1\" src=\"qkClientDB.js\"></script>\r\n")
                  .arg(clStrId));
    EXPECT_EQ(m_clAction.m_clStrOutput[CScriptObject_Action::WriteMode_INPLACE], QString());
    EXPECT_FALSE(m_clAction.m_fClientDBApplet);
}

TEST_F(SourcetableCursor, TheAppletIsPutIntoThePageOnce)
{
    m_clAction.vReset();
    const QString clStrId = QString::number(m_lView);
    // The page never waits for an applet that no browser runs: it connects only when the applet is there.
    const QString clStrInterface =
        QStringLiteral("<script language=\"JavaScript1.1\">\r\n if (typeof(document.applets[\"qkClientDB\"]) != \"undefined\""
                       " && typeof(document.applets[\"qkClientDB\"].getInterface) != \"undefined\") {"
                       " j=document.applets[\"qkClientDB\"].getInterface(); j.init(%1); }\r\n</script>\r\n")
            .arg(clStrId);
    // This flag of the document decides whether the applet tag is written. While it is false, the
    // returned text holds the tag, with the third argument between its start and end, followed by
    // the script that connects to it.
    m_pclDocument->m_fClientDbOnPage = false;
    EXPECT_EQ(pclCursor(clStrId + QStringLiteral(" Java"))->CreateClientDB(QStringLiteral("j"), 5, QStringLiteral("<param name=a value=1>")),
              QStringLiteral("<applet archive=\"qkClientDB.jar\" code=\"qkClientDB.class\" Name=\"qkClientDB\" width=0 height=0>"
                             " <param name=a value=1> </applet>\r\n")
                  + clStrInterface);
    // The cursor reports the new applet through ACTION. The document's flag is a separate one,
    // which the test sets by hand below. HEAD gets only the variables here, since the applet kind
    // loads no libraries per column.
    EXPECT_TRUE(m_clAction.m_fClientDBApplet);
    EXPECT_EQ(m_clAction.m_clStrOutput[CScriptObject_Action::WriteMode_HEAD],
              QStringLiteral("<script language=\"JavaScript1.1\"> var j; var qkBaseCurrency=\"DEM\"; var qkCurrCurrency=\"DEM\"; </script>\r\n"));
    // Once the page generator recorded the applet, the next label only connects to it.
    m_pclDocument->m_fClientDbOnPage = true;
    EXPECT_EQ(pclCursor(clStrId + QStringLiteral(" Java"))->CreateClientDB(QStringLiteral("j"), 5, QString()),
              clStrInterface);
}

TEST_F(SourcetableCursor, ACursorWithoutItsDataViewHasNoBindingsAndReportsItsData)
{
    // GetDataview returns an object even for an unknown id, and its field members and Next answer
    // with empty, 0 and Falsch. Only asking for the data raises the error. On Error Resume Next
    // comes after those calls so that an error in them would end the script rather than go
    // unnoticed.
    const QString clStrOut = cStrRun(QStringLiteral("Set dv = COMMON.GetDataview(\"999\")\r\n"
                                                    "ACTION.Write dv.GetFieldName(0) & \"|\" & dv.GetFieldType(0) & \"|\" & dv.Next() & \"|\"\r\n"
                                                    "On Error Resume Next\r\nn = dv.GetRecordCount()\r\nACTION.Write Err.Description"));
    EXPECT_EQ(clStrOut, QStringLiteral("|0|Falsch|Die Datensicht #999 gibt es nicht."));
}

TEST_F(SourcetableCursor, ThePresentationsRecordLimitCapsTheRecordCount)
{
    // The cursor is made before the limits change and is asked three times, so each count must
    // follow the presentation's current values. A limit of 3 cuts five records to 3, a limit of 10
    // leaves 5, and with type 0 the limit of 3 has no effect.
    auto pclView = pclCursor(QString::number(m_lView));
    m_pclPresentation->m_lLimitationType = 1;
    m_pclPresentation->m_lRecordCountLimit = 3;
    EXPECT_EQ(pclView->GetRecordCount(), 3);
    m_pclPresentation->m_lRecordCountLimit = 10;
    EXPECT_EQ(pclView->GetRecordCount(), 5);
    m_pclPresentation->m_lLimitationType = 0;
    m_pclPresentation->m_lRecordCountLimit = 3;
    EXPECT_EQ(pclView->GetRecordCount(), 5);
}

TEST_F(SourcetableCursor, AMoveTheDataRefusesReachesTheScriptAsAnError)
{
    // The first MoveNext after MoveLast steps to EOF and is allowed, so it stands before On Error
    // Resume Next, where an error would end the script. The second has nowhere to go; its error
    // must carry a number and a description and leave the cursor at EOF.
    EXPECT_EQ(cStrRunOnView(QStringLiteral("dv.MoveLast\r\ndv.MoveNext\r\nOn Error Resume Next\r\ndv.MoveNext\r\n"
                                           "ACTION.Write (Err.Number <> 0) & \"|\" & (Err.Description <> \"\") & \"|\" & dv.IsEOF()")),
              QStringLiteral("Wahr|Wahr|Wahr"));
}
