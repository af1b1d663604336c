// Pictures and hyperlinks in a data view's contents: the data files carry
// the resources' file names and the documents' addresses, the link tables
// SRESOURCE and SDOCUMENT name what the contents refer to, and what refers
// to nothing is warned about once per pass as long as the user asks for no
// more.
#include "DataViewRecordFixture.h"

#include "Applikationen/Kestrum/Datenbank/DBDocument/CDBDocument.h"
#include "Applikationen/Kestrum/Datenbank/DBPresentation/CDBPresentation.h"
#include "Applikationen/Kestrum/Datenbank/DBResource/CDBResource.h"
#include "Applikationen/Kestrum/Datenbank/DBSourceTable/CDataViewRequests.h"
#include "Applikationen/Kestrum/Datenbank/DBVariable/CDBVariable.h"
#include "BasicTools/CKestrumPathHandler.h"
#include "BasicTools/CScriptedInteraction.h"
#include "Exception/CPellmoorException.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// Records each warning; with m_fTick the user ticks "&Warnung nicht mehr anzeigen" every time.
class CRecordingWarnings : public CDataViewRequests {
public:
    CRecordingWarnings() { m_pclPrevious = pclInstall(this); }
    ~CRecordingWarnings() override { pclInstall(m_pclPrevious); }
    // The flag belongs to the caller, and ticking the box sets it through the reference. Later
    // calls with the same flag are dropped without being recorded, so with m_fTick set the number
    // of recorded warnings equals the number of separate flags the caller used.
    void vSuppressibleWarning(const QString& clStrText, bool& fSuppress, QObject*) override
    {
        if (fSuppress)
            return;
        m_clStrAryWarnings << clStrText;
        fSuppress = m_fTick;
    }
    QStringList m_clStrAryWarnings;
    bool m_fTick = false;
    CDataViewRequests* m_pclPrevious;
};

// SetUp stores the records that contents can refer to, and lAddLinkView builds a view whose rows
// name them. The two passes are then looked at separately: vUpdate fills the link tables, read
// back by alLinked, and vBuildOnDemand writes the libraries, read back by clLibraryValues. Both
// report through m_clWarnings, so a test that wants the warnings of one pass has to clear the list
// or count on from the last total.
class CDBSourceTableLinksTest : public DataViewRecordFixture {
protected:
    void SetUp() override
    {
        DataViewRecordFixture::SetUp();
        QDir().mkpath(CDB::pcGetKPH()->cStrGetSdbDirectory());
        // The resource can be named by its Name "Logo" or by its file "logo.gif". The document is
        // reached as "Shop.Start", and its label "Kasse Ü" turns into the anchor "Kasse_Ue".
        m_lLogo = lAdd(DBD_Resource, {{"Name", "Logo"}, {"Source", "logo.gif"}, {"Type", 1}});
        m_lPresentation = lAdd(DBD_Presentation, {{"Name", "Shop"}, {"Destination", "shop"}});
        m_lStart = lAdd(DBD_Document, {{"Name", "Start"}, {"PresentationId", m_lPresentation}, {"Source", "start.htm"}});
        lAdd(DBD_Variable, {{"Name", "Kasse Ü"}, {"DocumentId", m_lStart}});
    }
    // A data view over the rows (picture, hyperlink) used by a JavaScript client; its id.
    long lAddLinkView(const QStringList& clStrAryRows)
    {
        QStringList clStrAryStatements{QStringLiteral("CREATE TABLE T (Nr INTEGER, Bild TEXT, Link TEXT)")};
        // The list is flat, picture and hyperlink in turn, so its length must be even. Nr becomes
        // 0, 2, 4 and so on and serves only to keep the order: the fifth pair has Nr 8 and is
        // reported as row 5. The texts go between single quotes, so a caller has to double any
        // apostrophe.
        for (qsizetype i = 0; i < clStrAryRows.size(); i += 2)
            clStrAryStatements << QStringLiteral("INSERT INTO T VALUES (%1, '%2', '%3')").arg(QString::number(i), clStrAryRows[i], clStrAryRows[i + 1]);
        const long lView = lAddView(QStringLiteral("Artikel"), cStrUserDatabase(QStringLiteral("artikel.db"), clStrAryStatements),
                                    QStringLiteral("SELECT * FROM T ORDER BY Nr"));
        // Must come before the two updates, which change bindings that this call creates.
        pclView(lView)->UpdateFieldBindings();
        // Both columns are plain text to the database and are bound with type 1. Type 4 makes a
        // field's values picture references, and type 5 below makes them hyperlinks.
        m_clDatabase.Execute(QStringLiteral("UPDATE FIELDBINDING SET Type = 4 WHERE SourceTableId = %1 AND FieldName = 'Bild'").arg(lView));
        m_clDatabase.Execute(QStringLiteral("UPDATE FIELDBINDING SET Type = 5 WHERE SourceTableId = %1 AND FieldName = 'Link'").arg(lView));
        // Without a client of this kind vBuildOnDemand would write no libraries to read back.
        lAdd(DBD_VariableParameter, {{"SourceTableId", lView}, {"Value", "Js"}});
        return lView;
    }
    // The values of a field's library, unescaped (its name and type left off).
    QStringList clLibraryValues(long lView, long lPosition)
    {
        // The position is the field's place in the query: Nr is 0, Bild 1 and Link 2.
        QFile clFile(QDir(CDB::pcGetKPH()->cStrGetSdbDirectory()).filePath(CDBSourceTable::GetJsLibFileName(lView, lPosition)));
        // EXPECT and not ASSERT, because ASSERT returns without a value and so cannot be used in a
        // function that returns one.
        EXPECT_TRUE(clFile.open(QIODevice::ReadOnly)) << clFile.fileName().toStdString();
        const QString clStrContent = QString::fromLatin1(clFile.readAll());
        // Takes the text between the first quotation mark and the closing one in front of
        // ".split(". A library with the parts "12", "Preis" and "1" gives three, of which the last
        // two are not values, leaving "12".
        const qsizetype iStart = clStrContent.indexOf(u'"') + 1;
        QStringList clStrAryValues = clStrContent.mid(iStart, clStrContent.indexOf(QStringLiteral("\".split(")) - iStart).split(u'\u00A0');
        // An unreadable file still splits into one empty part, and 1 - 2 would be a negative size,
        // so the result is held at 0.
        clStrAryValues.resize(std::max<qsizetype>(0, clStrAryValues.size() - 2));
        // The only escaped characters these tests use.
        for (QString& clStrValue : clStrAryValues)
            clStrValue.replace(QStringLiteral("\\\""), QStringLiteral("\""));
        return clStrAryValues;
    }
    // Repeated ids are not removed, so comparing with a list of one id also shows that several
    // references to the same record give one link.
    QList<long> alLinked(const char* pszTable, const char* pszColumn, long lView)
    {
        CDaoRecordset clSet(&m_clDatabase);
        clSet.Open(dbOpenSnapshot,
                   QStringLiteral("SELECT %1 FROM %2 WHERE SourceTableId = %3 ORDER BY ID").arg(QString::fromLatin1(pszColumn), QString::fromLatin1(pszTable), QString::number(lView)));
        QList<long> alIds;
        for (; !clSet.IsEOF(); clSet.MoveNext())
            alIds << static_cast<long>(clSet.GetFieldValue(0).dGetDouble());
        return alIds;
    }

    const CDBRecordClassRegistration<CDBResource> m_clResourceClass{DBD_Resource};
    const CDBRecordClassRegistration<CDBPresentation> m_clPresentationClass{DBD_Presentation};
    const CDBRecordClassRegistration<CDBDocument> m_clDocumentClass{DBD_Document};
    const CDBRecordClassRegistration<CDBVariable> m_clLabelClass{DBD_Variable};
    CScriptedInteraction m_clInteraction;
    CRecordingWarnings m_clWarnings;
    long m_lLogo = 0;
    long m_lPresentation = 0;
    long m_lStart = 0;
};

} // namespace

TEST_F(CDBSourceTableLinksTest, PicturesAndHyperlinksBecomeFilesAndAddressesWithAWarningForEachNameThatResolvesToNothing)
{
    // The document's address as the document gives it.
    const QString clStrStart = pclOpen(DBD_Document, QStringLiteral("SELECT * FROM DOCUMENT WHERE ID = %1").arg(m_lStart))->cStrSourceUrl();
    ASSERT_TRUE(clStrStart.startsWith(QStringLiteral("http://localhost")) && clStrStart.endsWith(QStringLiteral("/shop/start.htm")));
    // The first two members are what the user database contains, the last two what the libraries
    // must hold after the build.
    struct SLinkRow {
        const char* pszPicture;
        const char* pszLink;
        QString clStrPicture;
        QString clStrLink;
    };
    // The second row also shows that "->" separates presentation and document just as "." does. In
    // the sixth, the quotation marks belong to the name: if they ended the quoted text of a
    // lookup, the condition would be true for every resource and no warning would come.
    const SLinkRow aclRows[] = {
        {"Logo", "Shop.Start", QStringLiteral("logo.gif"), clStrStart},
        // Names and file names without case; a label gives its anchor.
        {"LOGO.GIF", "shop->START#kasse ü", QStringLiteral("logo.gif"), clStrStart + QStringLiteral("#Kasse_Ue")},
        // Addresses and empty values stay as they are.
        {"http://bilder/a.gif", "mailto:info@shop", QStringLiteral("http://bilder/a.gif"), QStringLiteral("mailto:info@shop")},
        {"", "", QString(), QString()},
        // Nothing of that name: the value stays, except for a missing label.
        {"Fehlt", "Anders.Start", QStringLiteral("Fehlt"), QStringLiteral("Anders.Start")},
        {"Logo\" OR \"\"=\"", "Shop.Weg", QStringLiteral("Logo\" OR \"\"=\""), QStringLiteral("Shop.Weg")},
        {"Logo", "Shop.Start#Nirgends", QStringLiteral("logo.gif"), clStrStart + QStringLiteral("#Nirgends")},
        // A "#" before the separator splits into no reference.
        {"Logo", "#oben.x", QStringLiteral("logo.gif"), QStringLiteral("#oben.x")},
    };
    // Doubles apostrophes because lAddLinkView puts the texts between single quotes. The quotation
    // marks in the sixth row need no such treatment there.
    QStringList clStrAryStatementRows;
    for (const SLinkRow& clRow : aclRows)
        clStrAryStatementRows << QString::fromUtf8(clRow.pszPicture).replace(u'\'', QStringLiteral("''"))
                              << QString::fromUtf8(clRow.pszLink).replace(u'\'', QStringLiteral("''"));
    const long lView = lAddLinkView(clStrAryStatementRows);

    pclView(lView)->vUpdate(lView);
    // Four rows name the logo, by name or by file, yet one link is expected.
    EXPECT_EQ(alLinked("SRESOURCE", "ResourceId", lView), QList<long>{m_lLogo});
    EXPECT_EQ(alLinked("SDOCUMENT", "DocumentId", lView), QList<long>{m_lStart});
    const QString clStrHead = QStringLiteral("Datensicht \"Artikel\", Feld \"%1\", Zeile %2 :\r\n");
    // The warnings come row by row, the picture before the hyperlink. Row 7 is absent: a link
    // needs only the document, and "Shop.Start" exists even though its label does not.
    EXPECT_EQ(m_clWarnings.m_clStrAryWarnings,
              (QStringList{clStrHead.arg(QStringLiteral("Bild"), QStringLiteral("5")) + QStringLiteral("\"Fehlt\" ist kein bekannter Ressourcenname"),
                           clStrHead.arg(QStringLiteral("Link"), QStringLiteral("5")) + QStringLiteral("\"Anders.Start\" ist kein gültiger Präsentationsname"),
                           clStrHead.arg(QStringLiteral("Bild"), QStringLiteral("6"))
                               + QStringLiteral("\"Logo\" OR \"\"=\"\" ist kein bekannter Ressourcenname"),
                           clStrHead.arg(QStringLiteral("Link"), QStringLiteral("6"))
                               + QStringLiteral("\"Shop.Weg\" ist kein gültiger Dokumentenname innerhalb der Präsentation \"Shop\""),
                           clStrHead.arg(QStringLiteral("Link"), QStringLiteral("8")) + QStringLiteral("\"#oben.x\" ist kein gültiger Präsentationsname")}));

    // Emptied so that the next comparison sees the warnings of the file pass alone.
    m_clWarnings.m_clStrAryWarnings.clear();
    pclView(lView)->vBuildOnDemand();
    QStringList clStrAryPictures;
    QStringList clStrAryLinks;
    for (const SLinkRow& clRow : aclRows) {
        clStrAryPictures << clRow.clStrPicture;
        clStrAryLinks << clRow.clStrLink;
    }
    // The empty row has to keep its place in both lists, otherwise the values of later rows would
    // no longer match across the fields' libraries.
    EXPECT_EQ(clLibraryValues(lView, 1), clStrAryPictures);
    EXPECT_EQ(clLibraryValues(lView, 2), clStrAryLinks);
    const QString clStrWrong = QStringLiteral("Der Inhalt \"%1\" ist nicht richtig.\r\n");
    // The file pass is more exact about hyperlinks: it quotes the whole content and then names the
    // part that failed, "Anders" where the link pass said "Anders.Start". It also needs the
    // anchor, so row 7 now adds a sixth warning.
    EXPECT_EQ(m_clWarnings.m_clStrAryWarnings,
              (QStringList{clStrHead.arg(QStringLiteral("Bild"), QStringLiteral("5")) + QStringLiteral("\"Fehlt\" ist kein bekannter Ressourcenname"),
                           clStrHead.arg(QStringLiteral("Link"), QStringLiteral("5")) + clStrWrong.arg(QStringLiteral("Anders.Start"))
                               + QStringLiteral("\"Anders\" ist kein gültiger Präsentationsname"),
                           clStrHead.arg(QStringLiteral("Bild"), QStringLiteral("6"))
                               + QStringLiteral("\"Logo\" OR \"\"=\"\" ist kein bekannter Ressourcenname"),
                           clStrHead.arg(QStringLiteral("Link"), QStringLiteral("6")) + clStrWrong.arg(QStringLiteral("Shop.Weg"))
                               + QStringLiteral("\"Weg\" ist kein gültiger Dokumentenname innerhalb der Präsentation \"Shop\""),
                           clStrHead.arg(QStringLiteral("Link"), QStringLiteral("7")) + clStrWrong.arg(QStringLiteral("Shop.Start#Nirgends"))
                               + QStringLiteral("\"Nirgends\" ist keine gültige Aktionsmarke in dem Dokument \"Shop.Start\""),
                           clStrHead.arg(QStringLiteral("Link"), QStringLiteral("8")) + clStrWrong.arg(QStringLiteral("#oben.x"))
                               + QStringLiteral("\"#oben.x\" ist kein gültiger Präsentationsname")}));
}

TEST_F(CDBSourceTableLinksTest, TickingTheBoxSilencesTheRestOfThePassOnlyAndLinksFollowTheContents)
{
    // Two pictures and two hyperlinks resolve to nothing, so each pass would give four warnings
    // without the tick. The third row is valid and comes after the silenced ones.
    const long lView = lAddLinkView({QStringLiteral("Fehlt"), QStringLiteral("Anders.Start"), QStringLiteral("Weg"), QStringLiteral("Shop.Weg"),
                                     QStringLiteral("Logo"), QStringLiteral("Shop.Start")});
    m_clWarnings.m_fTick = true;
    // Links: one flag for resources, one for presentations and documents.
    pclView(lView)->vUpdate(lView);
    // "Fehlt" and "Anders.Start" are shown, while "Weg" and "Shop.Weg" fall under the flags just
    // set. With separate flags for presentations and documents there would be three.
    EXPECT_EQ(m_clWarnings.m_clStrAryWarnings.size(), 2);
    // Files: one flag per field, again from the start.
    pclView(lView)->vBuildOnDemand();
    // Two more, one for Bild and one for Link: the ticks of the link pass do not carry over.
    EXPECT_EQ(m_clWarnings.m_clStrAryWarnings.size(), 4);
    pclView(lView)->vUpdate(lView);
    // A repeated link pass asks again as well, which takes the total from 4 to 6.
    EXPECT_EQ(m_clWarnings.m_clStrAryWarnings.size(), 6);
    // The tick silences the message, not the work: the valid third row is still linked.
    EXPECT_EQ(alLinked("SRESOURCE", "ResourceId", lView), QList<long>{m_lLogo});
    EXPECT_EQ(alLinked("SDOCUMENT", "DocumentId", lView), QList<long>{m_lStart});

    // Contents that name nothing any more leave no links behind.
    m_clDatabase.Execute(QStringLiteral("UPDATE FIELDBINDING SET Type = 1 WHERE SourceTableId = %1").arg(lView));
    // The rows themselves are unchanged, but with type 1 they are no longer read as references.
    // The pass has to remove the old links and not merely add new ones.
    pclView(lView)->vUpdate(lView);
    EXPECT_TRUE(alLinked("SRESOURCE", "ResourceId", lView).isEmpty());
    EXPECT_TRUE(alLinked("SDOCUMENT", "DocumentId", lView).isEmpty());
}

TEST_F(CDBSourceTableLinksTest, ALinkRebuildThatFailsKeepsTheLinksItWasToReplace)
{
    const long lView = lAddLinkView({QStringLiteral("Logo"), QStringLiteral("Shop.Start")});
    pclView(lView)->vUpdate(lView);
    // The link must exist first, or the check after the failure would have nothing to keep.
    ASSERT_EQ(alLinked("SRESOURCE", "ResourceId", lView), QList<long>{m_lLogo});

    // The document links can no longer be written once the resource links are replaced.
    m_clDatabase.Execute(QStringLiteral("DROP TABLE SDOCUMENT"));
    try {
        pclView(lView)->vUpdate(lView);
        // Reached only when no exception came. Without it the test would pass silently, because
        // the check in the handler would simply be skipped.
        ADD_FAILURE() << "the rebuild did not fail";
    } catch (const CPellmoorException& e) {
        EXPECT_TRUE(e.cStrGetFullText().contains(QStringLiteral("Fehler beim Aktualisieren der Datenbanklinks einer Datensicht")))
            << e.cStrGetFullText().toStdString();
    }
    // Exactly one id means that the link was neither lost nor entered twice when the rebuild broke
    // off.
    EXPECT_EQ(alLinked("SRESOURCE", "ResourceId", lView), QList<long>{m_lLogo});
}

TEST_F(CDBSourceTableLinksTest, ADocumentLinkThatCannotBeWrittenSaysSo)
{
    CDBSDocument clLinks(&m_clDatabase);
    clLinks.vInit(&m_clDatabase, nullptr);
    // The document comes first, then the view. The test creates no view, so 7 and 8 are simply ids
    // to tell the entries apart. This first call shows that writing works while the table is
    // there, so the later failure comes from dropping it.
    const long lLink = clLinks.lNew(m_lStart, 7);
    EXPECT_GT(lLink, 0);
    EXPECT_EQ(alLinked("SDOCUMENT", "DocumentId", 7), QList<long>{m_lStart});

    m_clDatabase.Execute(QStringLiteral("DROP TABLE SDOCUMENT"));
    try {
        clLinks.lNew(m_lStart, 8);
        ADD_FAILURE() << "the link was not refused";
    } catch (const CPellmoorException& e) {
        EXPECT_TRUE(e.cStrGetMessageText().startsWith(QStringLiteral("Fehler beim Anlegen eines SDOCUMENT>-Eintrags\r\n")))
            << e.cStrGetMessageText().toStdString();
    }
    // After the failure the record set must not be left open.
    EXPECT_FALSE(clLinks.IsOpen());
}
